#include "main_window.h"

#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>

#include <chrono>
#include <cmath>

#include "gtk_version.h"
#include "toolkit/application.h"

namespace corvane::test {

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.Red << ", " << c.Green << ", " << c.Blue << ")";
}

std::ostream& operator<<(std::ostream& out, const ui::Rect& r) {
    return out << "{" << r.Left << ", " << r.Top << ", " << r.Width << " x " << r.Height << "}";
}

int AtDpi(int designPixels, int dpi) {
    return (designPixels * dpi + ui::DesignDpi / 2) / ui::DesignDpi;
}

const ui::ControlDef& Declared(const ui::FormDef& layout, std::string_view name) {
    for (const ui::ControlDef& control : layout.controls)
        if (name == control.name) return control;
    ADD_FAILURE() << name << " is not in the layout of " << layout.name;
    return layout.controls.front();
}

namespace {

// Where a widget's top-left corner is on the screen.
void RootOrigin(GtkWidget* widget, int& x, int& y) {
    gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
    if (!gtk_widget_get_has_window(widget)) {
        GtkAllocation a;
        gtk_widget_get_allocation(widget, &a);
        x += a.x;
        y += a.y;
    }
}

}  // namespace

void MainWindowTest::SetUp() {
    form = std::make_unique<TForm1>();
    form->Show();
    ASSERT_TRUE(SettleUntil([this] {
        GdkWindow* w = gtk_widget_get_window(Widget(*form));
        return w && gdk_window_is_viewable(w);
    })) << "the main window was never mapped";
    Settle();
}

void MainWindowTest::TearDown() {
    form.reset();
    Settle();
}

void Settle() {
    for (;;) {
        DrawPending();
        // A round trip: whatever the server sent us is queued now.
        gdk_display_sync(gdk_display_get_default());
        if (!gtk_events_pending()) return;
        while (gtk_events_pending()) gtk_main_iteration();
    }
}

bool SettleUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Most conditions follow an event; a short tick wakes the loop for the
    // few that follow the clock or another process.
    const guint tick = g_timeout_add(
        5, [](gpointer) -> gboolean { return TRUE; }, nullptr);
    bool held = false;
    for (;;) {
        Settle();
        held = done();
        if (held || std::chrono::steady_clock::now() > end) break;
        g_main_context_iteration(nullptr, TRUE);  // sleeps until an event or the tick
    }
    g_source_remove(tick);
    return held;
}

void MainWindowTest::PressKey(guint keyval, GdkModifierType modifiers) {
    // A key event through the X server to the window, which hands it to its
    // focus widget as GTK does with typed keys.
    ASSERT_TRUE(SimulateKey(Widget(*form), keyval, modifiers));
    Settle();
}

void MainWindowTest::Type(std::string_view text) {
    for (const char c : text) PressKey(gdk_unicode_to_keyval(static_cast<guchar>(c)));
}

void MainWindowTest::PointAt(GtkWidget* widget) const {
    int x, y;
    RootOrigin(widget, x, y);
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    Display* display = gdk_x11_get_default_xdisplay();
    XTestFakeMotionEvent(display, -1, x + a.width / 2, y + a.height / 2, CurrentTime);
}

void MainWindowTest::Click(GtkWidget* widget) {
    PointAt(widget);
    Display* display = gdk_x11_get_default_xdisplay();
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    Settle();
}

void MainWindowTest::DoubleClick(GtkWidget* widget) {
    // A click within twice the double-click time of an earlier double click
    // makes it a triple click: after one, wait until that time has passed
    // (the tests' own setting keeps it short).
    gint doubleClickMs = 0;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &doubleClickMs, nullptr);
    const auto ready = lastDoubleClick_ + std::chrono::milliseconds(2 * doubleClickMs + 20);
    ASSERT_TRUE(SettleUntil([&] { return std::chrono::steady_clock::now() >= ready; }));
    PointAt(widget);
    Display* display = gdk_x11_get_default_xdisplay();
    for (int i = 0; i < 2; ++i) {
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
    }
    Settle();
    lastDoubleClick_ = std::chrono::steady_clock::now();
}

ui::Rect MainWindowTest::RectOf(GtkWidget* widget) const {
    int x = 0, y = 0;
    gtk_widget_translate_coordinates(widget, ClientArea(*form), 0, 0, &x, &y);
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    return {x, y, a.width, a.height};
}

GdkPixbuf* MainWindowTest::Capture(GtkWidget* widget, int x, int y, int width, int height) const {
    // What the window shows: its children draw into the toplevel's X window.
    int wx = 0, wy = 0;
    gtk_widget_translate_coordinates(widget, Widget(*form), 0, 0, &wx, &wy);
    return ScreenPixels(gtk_widget_get_window(Widget(*form)), wx + x, wy + y, width, height);
}

Rgb MainWindowTest::PixelAt(GtkWidget* widget, int x, int y) const {
    GdkPixbuf* pixel = Capture(widget, x, y, 1, 1);
    const guchar* p = gdk_pixbuf_get_pixels(pixel);
    const Rgb colour{p[0], p[1], p[2]};
    g_object_unref(pixel);
    return colour;
}

bool MainWindowTest::Shows(GtkWidget* widget, Rgb colour) const {
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    GdkPixbuf* shot = Capture(widget, 0, 0, a.width, a.height);
    const int stride = gdk_pixbuf_get_rowstride(shot);
    const int channels = gdk_pixbuf_get_n_channels(shot);
    const guchar* pixels = gdk_pixbuf_get_pixels(shot);
    bool found = false;
    for (int y = 0; y < a.height && !found; ++y)
        for (int x = 0; x < a.width && !found; ++x) {
            const guchar* p = pixels + y * stride + x * channels;
            found = std::abs(p[0] - colour.Red) < 16 && std::abs(p[1] - colour.Green) < 16 &&
                    std::abs(p[2] - colour.Blue) < 16;
        }
    g_object_unref(shot);
    return found;
}

std::string MainWindowTest::FocusedName() const {
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(Widget(*form)));
    for (const ui::Control* c : std::initializer_list<const ui::Control*>{
             &form->MDUMP, &form->BLTRS, &form->BFIGS, &form->BCR, &form->BLF, &form->BWRU,
             &form->BBEL, &form->BDEG})
        if (c->Focused()) return c->Name();
    return focus ? G_OBJECT_TYPE_NAME(focus) : "nothing";
}

}  // namespace corvane::test
