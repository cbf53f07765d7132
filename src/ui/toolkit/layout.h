// Declared layouts: a form's controls and menu as tables of data, with sizes
// at the design resolution, that one builder turns into widgets.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "component.h"

namespace corvane::ui {

// Sizes, positions and font heights in a layout are pixels at this
// resolution; the builder scales them to the screen.
inline constexpr int DesignDpi = 192;

// The room between a memo's frame and its text, left and right, at the
// design resolution: the same in every window and on either GTK.
inline constexpr int TextMargin = 12;

struct Color {
    std::uint8_t Red = 0, Green = 0, Blue = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color clBlack{0, 0, 0};
inline constexpr Color clSkyBlue{166, 202, 240};
inline constexpr Color clGreen{0, 128, 0};
inline constexpr Color clRed{255, 0, 0};
inline constexpr Color clYellow{255, 255, 0};

// A font by family name and character height in pixels; a null name means
// the form's own font.
struct Font {
    const char* Name = nullptr;
    int Height = 0;
    bool Bold = false;
};

struct Rect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Aligned controls take a whole edge of what their parent has left, in the
// order declared.
enum class Align { alNone, alTop, alBottom };

// Anchored sides keep their distance to the parent's edge when it resizes. A
// control with neither a left nor a right anchor keeps its centre at the same
// fraction of the parent's width (and likewise vertically).
enum Anchors : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

enum class Alignment { taLeftJustify, taCenter };  // horizontal, of a label's text
enum class TextLayout { tlTop, tlCenter };         // vertical, of a label's text
enum class ControlKind { Label, Memo, Panel, Button, Picture };

class Form;

// A handler: a member function of the form that the layout is built into,
// made by On<>. It is called on the form itself.
struct ClickBinding {
    void (*call)(Form& form) = nullptr;
};
struct KeyBinding {
    void (*call)(Form& form, Component& sender, char32_t& key) = nullptr;
};

// A shortcut's handler: false leaves the key to the focused widget.
struct ShortcutBinding {
    bool (*call)(Form& form) = nullptr;
};
// What a drop on a form brought: the local paths of its files, in the order
// given, and each URI that names no local file, with why.
struct DroppedFiles {
    struct Refused {
        std::string uri, reason;
    };
    std::vector<std::string> fileNames;
    std::vector<Refused> refused;
};
struct DropFilesBinding {
    void (*call)(Form& form, const DroppedFiles& dropped) = nullptr;
};

// The form a handler runs on, as the class that declares the handler; a
// layout that binds a handler of another class to a form is a fault.
template <class Owner>
Owner& FormAs(Form& form);

template <auto Method>
struct Binding;
template <class Owner, void (Owner::*Method)()>
struct Binding<Method> {
    static constexpr ClickBinding value{[](Form& form) { (FormAs<Owner>(form).*Method)(); }};
};
template <class Owner, void (Owner::*Method)(Component&, char32_t&)>
struct Binding<Method> {
    static constexpr KeyBinding value{[](Form& form, Component& sender, char32_t& key) {
        (FormAs<Owner>(form).*Method)(sender, key);
    }};
};

template <class Owner, bool (Owner::*Method)()>
struct Binding<Method> {
    static constexpr ShortcutBinding value{
        [](Form& form) { return (FormAs<Owner>(form).*Method)(); }};
};
template <class Owner, void (Owner::*Method)(const DroppedFiles&)>
struct Binding<Method> {
    static constexpr DropFilesBinding value{
        [](Form& form, const DroppedFiles& dropped) { (FormAs<Owner>(form).*Method)(dropped); }};
};

// On<&TForm1::BLTRSClick> binds a handler in a layout table.
template <auto Method>
inline constexpr auto On = Binding<Method>::value;

struct ControlDef {
    ControlKind kind = ControlKind::Label;
    const char* name = "";
    const char* parent = nullptr;  // the name of a panel; null for the form itself
    Align align = Align::alNone;
    unsigned anchors = akLeft | akTop;
    const char* anchorRightTo = nullptr;  // right side follows this sibling's right edge
    Rect bounds{};                        // left, top, width, height in the parent
    const char* caption = "";
    const char* picture = nullptr;  // a picture's JPEG: its path among the program's resources
    Font font{};
    std::optional<Color> color{};      // opaque background; none: the theme's
    std::optional<Color> fontColor{};  // none: the theme's
    Alignment alignment = Alignment::taLeftJustify;
    TextLayout layout = TextLayout::tlTop;
    const char* accessibleName = nullptr;         // what a screen reader calls it; none: its text
    const char* accessibleDescription = nullptr;  // what a screen reader says it shows
    bool wordWrap = false;                        // a label's text breaks into lines at its width
    int textClearRight = 0;  // a label's text keeps off this many pixels at its box's right,
                             // which a control lying over them covers
    bool readOnly = false;   // a memo the user reads and selects in, but cannot edit
    bool cancel = false;     // a button that Escape presses, wherever the focus is
    int tabOrder = -1;       // focus order among siblings; -1: not in the order
    ClickBinding onClick{};
    ClickBinding onDblClick{};
    KeyBinding onKeyPress{};
};

// A menu entry; entries without a parent are the menus of the bar. In a
// caption "&" marks the mnemonic letter; the caption "-" is a separator.
struct MenuItemDef {
    const char* name = "";
    const char* parent = nullptr;
    const char* caption = "";
    ClickBinding onClick{};
    bool check = false;  // a check entry, unchecked at start: a click turns it on or off
};

// A key pressed with Ctrl, such as Ctrl+V, anywhere in the form.
struct ShortcutDef {
    char key;  // a lower-case letter
    ShortcutBinding onPress{};
};

// How a form shows a button caption that its button is too small for in the
// declared font (a wider "Sans" than the designer's, a coarser screen).
enum class ButtonCaptions {
    // In the declared font all the same.
    asDeclared,
    // The buttons of each panel in one size: the largest in which every
    // caption is whole.
    fitEachRow,
};

struct FormDef {
    const char* name = "";
    const char* caption = "";
    int clientWidth = 0;  // below the menu bar
    int clientHeight = 0;
    Font font{};  // the default for controls that name no font of their own
    ButtonCaptions buttonCaptions = ButtonCaptions::asDeclared;
    std::span<const ControlDef> controls{};
    const char* menuName = nullptr;
    std::span<const MenuItemDef> menu{};
    KeyBinding onKeyPress{};  // keys typed while the form itself has the focus
    std::span<const ShortcutDef> shortcuts{};
    // Local files dragged from a file manager and dropped on the form
    // (anywhere, the dump view included); none: the form takes no drops.
    DropFilesBinding onDropFiles{};
};

}  // namespace corvane::ui
