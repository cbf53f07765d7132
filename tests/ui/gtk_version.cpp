/*
 * Gives the window tests one set of functions over two generations of GTK. The two font helpers
 * are shared, while the preprocessor picks one of two bodies for the rest, so a change in one
 * branch usually needs its match in the other. The GTK 2 branch mostly passes the question on to
 * the library. The GTK 3 branch has to allow for the window's scale, run the main loop until
 * frames are painted, and send keys through the X server. Nothing is remembered between calls.
 */
#include "gtk_version.h"

#include <cmath>
#include <memory>
#include <vector>

#if GTK_MAJOR_VERSION > 2
#include <gdk/gdkx.h>

#include <string>

#include "x_input.h"
#endif

namespace corvane::test {

// The description belongs to the widget's Pango context, so callers must not free it.
const PangoFontDescription* FontOf(GtkWidget* widget) {
    return pango_context_get_font_description(gtk_widget_get_pango_context(widget));
}

int PixelHeightOf(GtkWidget* widget) {
    const PangoFontDescription* font = FontOf(widget);
    // Pango stores sizes as whole numbers, PANGO_SCALE to the unit; the unit is a pixel if the
    // size is absolute, else a point.
    const double size = double(pango_font_description_get_size(font)) / PANGO_SCALE;
    if (pango_font_description_get_size_is_absolute(font)) return int(std::lround(size));
    const double dpi = pango_cairo_context_get_resolution(gtk_widget_get_pango_context(widget));
    // A point is 1/72 inch: 12 points at 96 dpi give 12 * 96 / 72 = 16 pixels.
    return int(std::lround(size * dpi / 72));
}

#if GTK_MAJOR_VERSION == 2

GdkPixbuf* ScreenPixels(GdkWindow* window, int x, int y, int width, int height) {
    // The first null makes GDK allocate the pixbuf, the second takes the window's own colormap.
    return gdk_pixbuf_get_from_drawable(nullptr, window, nullptr, x, y, 0, 0, width, height);
}

int ScreenWidth() { return gdk_screen_get_width(gdk_screen_get_default()); }
int ScreenHeight() { return gdk_screen_get_height(gdk_screen_get_default()); }

void DrawPending() { gdk_window_process_all_updates(); }

bool SimulateKey(GtkWidget* window, guint keyval, GdkModifierType modifiers) {
    GdkWindow* w = gtk_widget_get_window(window);
    // With -1, -1 GDK puts the pointer at the window's centre. A press that fails ends the call
    // with no release sent.
    return gdk_test_simulate_key(w, -1, -1, keyval, modifiers, GDK_KEY_PRESS) &&
           gdk_test_simulate_key(w, -1, -1, keyval, modifiers, GDK_KEY_RELEASE);
}

int ScaleOf(GtkWidget*) { return 1; }

int LayoutLeftInWindow(GtkWidget* label) {
    int x = 0;
    gtk_label_get_layout_offsets(GTK_LABEL(label), &x, nullptr);
    return x;
}

TextColours TextColoursOf(GtkWidget* label) {
    const GdkColor& c = gtk_widget_get_style(label)->fg[GTK_STATE_NORMAL];
    // GdkColor has 16 bits a channel; the high byte is kept, so 65535 becomes 255.
    const int rgb[3] = {c.red >> 8, c.green >> 8, c.blue >> 8};
    TextColours colours{};
    for (int i = 0; i < 3; ++i) colours.focused[i] = colours.unfocused[i] = rgb[i];
    return colours;
}

bool LandscapePrintedUpright() { return true; }

std::string GtkCancelCaption() {
    GtkStockItem cancel;
    return gtk_stock_lookup(GTK_STOCK_CANCEL, &cancel) ? cancel.label : "_Cancel";
}

#else

GdkPixbuf* ScreenPixels(GdkWindow* window, int x, int y, int width, int height) {
    // GTK 3 reads the window in pixels of the layout and scales them down;
    // the device's own pixels come from a surface of the window's scale.
    const int scale = gdk_window_get_scale_factor(window);
    if (scale == 1) return gdk_pixbuf_get_from_window(window, x, y, width, height);
    cairo_surface_t* surface =
        gdk_window_create_similar_image_surface(window, CAIRO_FORMAT_RGB24, width, height, scale);
    cairo_t* cr = cairo_create(surface);
    // Shifted back by x and y, so that the wanted corner of the window lands on the surface's
    // origin.
    gdk_cairo_set_source_window(cr, window, -x, -y);
    cairo_paint(cr);
    cairo_destroy(cr);
    // From here the surface counts its real pixels: 100 by 50 at scale 2 is read as 200 by 100.
    // With the scale left on, the read below would not match that size.
    cairo_surface_set_device_scale(surface, 1, 1);
    GdkPixbuf* pixels = gdk_pixbuf_get_from_surface(surface, 0, 0, width * scale, height * scale);
    cairo_surface_destroy(surface);
    return pixels;
}

namespace {
// Monitor 0 stands for the whole screen here; further monitors do not widen it.
GdkRectangle Monitor() {
    GdkRectangle area{};
    gdk_monitor_get_geometry(gdk_display_get_monitor(gdk_display_get_default(), 0), &area);
    return area;
}
}  // namespace

int ScreenWidth() { return Monitor().width; }
int ScreenHeight() { return Monitor().height; }

void DrawPending() {
    // GTK 3 draws at the next frame of each window's frame clock: ask every
    // window shown for a frame, and wait until each has painted it.
    struct Frame {
        GdkFrameClock* clock;
        gulong handler;
        bool painted;
    };
    // The signal handlers keep raw pointers to the frames, so each frame has its own allocation
    // and stays put when the vector grows.
    std::vector<std::unique_ptr<Frame> > frames;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* l = toplevels; l; l = l->next) {
        GtkWidget* window = GTK_WIDGET(l->data);
        // An unmapped window paints no frame, and waiting for one would use up the whole time
        // limit.
        GdkFrameClock* clock =
            gtk_widget_get_mapped(window) ? gtk_widget_get_frame_clock(window) : nullptr;
        if (!clock) continue;
        // The extra reference keeps the clock valid if its window goes away while the main loop
        // runs below.
        auto frame = std::make_unique<Frame>(Frame{GDK_FRAME_CLOCK(g_object_ref(clock)), 0, false});
        frame->handler = g_signal_connect_swapped(
            clock, "after-paint", G_CALLBACK(+[](Frame* f) { f->painted = true; }), frame.get());
        gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_PAINT);
        frames.push_back(std::move(frame));
    }
    g_list_free(toplevels);
    bool late = false;
    // Limits the wait to one second, and also wakes the blocking iteration below when no other
    // event arrives.
    const guint timer = g_timeout_add(
        1000,
        [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &late);
    const auto allPainted = [&] {
        for (const auto& f : frames)
            if (!f->painted) return false;
        return true;
    };
    while (!allPainted() && !late) g_main_context_iteration(nullptr, TRUE);
    // A timer that has fired has removed itself. One still pending must go now, since it points at
    // a local variable.
    if (!late) g_source_remove(timer);
    for (const auto& f : frames) {
        g_signal_handler_disconnect(f->clock, f->handler);
        g_object_unref(f->clock);
    }
}

int ScaleOf(GtkWidget* widget) { return gtk_widget_get_scale_factor(widget); }

TextColours TextColoursOf(GtkWidget* label) {
    GtkStyleContext* style = gtk_widget_get_style_context(label);
    // The save and restore pair leaves the label's own style state as it was.
    const auto colourIn = [style](GtkStateFlags state, int(&rgb)[3]) {
        gtk_style_context_save(style);
        gtk_style_context_set_state(style, state);
        GdkRGBA c;
        gtk_style_context_get_color(style, state, &c);
        gtk_style_context_restore(style);
        rgb[0] = int(std::lround(c.red * 255));
        rgb[1] = int(std::lround(c.green * 255));
        rgb[2] = int(std::lround(c.blue * 255));
    };
    TextColours colours{};
    colourIn(GTK_STATE_FLAG_NORMAL, colours.focused);
    colourIn(GTK_STATE_FLAG_BACKDROP, colours.unfocused);
    return colours;
}

int LayoutLeftInWindow(GtkWidget* label) {
    int x = 0;
    gtk_label_get_layout_offsets(GTK_LABEL(label), &x, nullptr);
    GtkAllocation allocation;
    gtk_widget_get_allocation(label, &allocation);
    return allocation.x + x;
}

bool LandscapePrintedUpright() { return false; }

// GTK 3 has no stock items: its own buttons take the caption from its
// catalogue, as the program's file dialogs do.
std::string GtkCancelCaption() { return g_dgettext("gtk30", "_Cancel"); }

bool SimulateKey(GtkWidget* window, guint keyval, GdkModifierType modifiers) {
    Display* display = gdk_x11_get_default_xdisplay();
    x::Focus(display, GDK_WINDOW_XID(gtk_widget_get_window(window)));
    const gunichar typed = gdk_keyval_to_unicode(keyval);
    bool sent = false;
    // A visible character without modifiers is sent as text. Space, Return and combinations go by
    // key name: control and shift with Home make "ctrl+shift+Home".
    if (modifiers == 0 && g_unichar_isgraph(typed)) {
        // GLib writes the UTF-8 bytes without a terminator; the zeroed array supplies it.
        char text[8] = {};
        g_unichar_to_utf8(typed, text);
        sent = x::Type(display, text);
    } else {
        std::string combination;
        if (modifiers & GDK_CONTROL_MASK) combination += "ctrl+";
        if (modifiers & GDK_MOD1_MASK) combination += "alt+";
        if (modifiers & GDK_SHIFT_MASK) combination += "shift+";
        sent = x::PressKey(display, combination + gdk_keyval_name(keyval));
    }
    // Returns once the server has processed the requests; False keeps the events already queued.
    XSync(display, False);
    return sent;
}

#endif

}  // namespace corvane::test
