// A form: a top-level window with an optional main menu over a client area,
// built from a declared layout and scaled to the screen; and the event loop
// that shows the main form.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "component.h"
#include "control.h"
#include "layout.h"
#include "menu.h"

typedef struct _GtkWidget GtkWidget;

namespace corvane::ui {

class Button;

class Form : public Component {
public:
    // Builds every control and menu entry of `def`; its handlers are member
    // functions of the form's class. The form starts hidden.
    explicit Form(const FormDef& def);
    ~Form() override;

    // Shows the form, or brings it to the front when it is already shown. A
    // form that was hidden opens with the focus on the first control of its
    // tab order, every time.
    void Show();
    void Hide();
    bool Visible() const;

    std::string Caption() const;
    // The window title; bytes that are not UTF-8 show as U+FFFD.
    void SetCaption(std::string_view caption);

    // A control or menu entry of the layout by name; T is its class.
    template <class T>
    T& Find(std::string_view name) const {
        auto* found = dynamic_cast<T*>(FindComponent(name));
        if (!found) Missing(name);
        return *found;
    }

    // Closing the main form ends the event loop; closing another hides it.
    void MakeMainForm() { isMainForm_ = true; }
    bool IsMainForm() const { return isMainForm_; }

    // The control (or the form itself) whose key handler gets the keys typed
    // now: the one that owns the focused widget.
    Component& KeyTarget();

    // Runs the handler of a Ctrl shortcut; false when the form has none for
    // the key or its handler leaves the key to the focused widget.
    bool RunShortcut(char key);

    // Escape: presses the form's cancel button; false when it has none.
    bool Cancel();

    // Handed the local files of a drop; empty when the form takes none.
    std::function<void(const DroppedFiles&)> OnDropFiles;

private:
    friend GtkWidget* Widget(const Form& form);
    friend GtkWidget* ClientArea(const Form& form);
    friend GtkWidget* MenuBar(const Form& form);
    void AddControl(const ControlDef& def, const Font& formFont);
    void SetFocusOrder();
    void FitButtonCaptions();
    void BindMenu(const FormDef& def);
    NotifyEvent Bound(const ClickBinding& binding);
    KeyPressEvent Bound(const KeyBinding& binding);
    std::function<bool()> Bound(const ShortcutBinding& binding);
    std::function<void(const DroppedFiles&)> Bound(const DropFilesBinding& binding);
    void AcceptFileDrops(std::function<void(const DroppedFiles&)> handler);
    Component* FindComponent(std::string_view name) const;
    [[noreturn]] static void Missing(std::string_view name);

    GtkWidget* window_;
    GtkWidget* client_;
    std::unique_ptr<MainMenu> menu_;
    std::vector<std::unique_ptr<Control>> controls_;
    Button* cancelButton_ = nullptr;
    std::vector<int> tabOrders_;  // of controls_, by index
    std::vector<std::pair<char, std::function<bool()>>> shortcuts_;
    bool isMainForm_ = false;
};

// Shows the main form and handles events until it is closed.
void Run(Form& mainForm);

// Calls `call` once, as soon as `form` is on the screen (from the event
// loop, so it may open a modal window).
void WhenShown(Form& form, NotifyEvent call);

namespace detail {
[[noreturn]] void HandlerOfAnotherClass(const Form& form);
}

template <class Owner>
Owner& FormAs(Form& form) {
    auto* owner = dynamic_cast<Owner*>(&form);
    if (!owner) detail::HandlerOfAnotherClass(form);
    return *owner;
}

}  // namespace corvane::ui
