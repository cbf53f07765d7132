// A fixture with the real main window shown on the test's own X server, and
// the means to send it real input and read what it shows.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "toolkit/layout.h"
#include "toolkit/widgets.h"
#include "ucoder.h"

namespace corvane::test {

struct Rgb {
    int Red, Green, Blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);
// The counter's colours: green while the text has room, red when it is full.
constexpr Rgb CounterGreen{0, 128, 0}, CounterRed{255, 0, 0};
std::ostream& operator<<(std::ostream& out, const ui::Rect& r);

// A length of a window's design at `dpi`, rounded half up.
int AtDpi(int designPixels, int dpi);
// The control `name` as a window's layout declares it.
const ui::ControlDef& Declared(const ui::FormDef& layout, std::string_view name);

// Handles events until the X server has nothing more for us.
void Settle();
// Handles events as they come until `done` holds; false after `timeoutMs`.
bool SettleUntil(const std::function<bool()>& done, int timeoutMs = 3000);

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Key events sent through the X server to the window, reaching
    // whatever widget has the focus.
    void Type(std::string_view text);
    void PressKey(guint keyval, GdkModifierType modifiers = GdkModifierType(0));
    // Real pointer clicks (XTEST) at the middle of a widget.
    void Click(GtkWidget* widget);
    void DoubleClick(GtkWidget* widget);

    // A widget's rectangle in the client area (under the menu bar).
    ui::Rect RectOf(GtkWidget* widget) const;
    // The colour on screen at a point of a widget.
    Rgb PixelAt(GtkWidget* widget, int x, int y) const;
    // Whether any pixel of a widget is close to `colour`.
    bool Shows(GtkWidget* widget, Rgb colour) const;

    std::string Strip() const { return form->Label1.Caption(); }
    std::string Counter() const { return form->LCOUNT.Caption(); }
    std::string FocusedName() const;

    std::unique_ptr<TForm1> form;

private:
    std::chrono::steady_clock::time_point lastDoubleClick_{};
    GdkPixbuf* Capture(GtkWidget* widget, int x, int y, int width, int height) const;
    void PointAt(GtkWidget* widget) const;
};

}  // namespace corvane::test
