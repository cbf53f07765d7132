/*
 * Turns GTK widgets into X window ids and sends Xlib requests about them over GDK's own default
 * display connection, the one GTK itself uses.
 */
#include "x_server.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "x_input.h"

namespace corvane::test {

namespace {

Display* XDisplay() { return gdk_x11_get_default_xdisplay(); }

// The widget must be realized, as it has no GdkWindow before that.
Window XWindowOf(GtkWidget* widget) { return GDK_WINDOW_XID(gtk_widget_get_window(widget)); }

}  // namespace

void Focus(GtkWidget* window) { x::Focus(XDisplay(), XWindowOf(window)); }

bool HasInputFocus(GtkWidget* window) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(XDisplay(), &focus, &revert);
    // Testing for realized first makes an unrealized window give false without reaching XWindowOf.
    return gtk_widget_get_realized(window) && focus == XWindowOf(window);
}

void RequestClose(GtkWidget* window) {
    Display* display = XDisplay();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = XWindowOf(window);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends this to the client that created the window, so GTK
    // sees it only once its events are processed.
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XFlush(display);
}

void PressKeys(std::initializer_list<const char*> keysyms) {
    for (const char* name : keysyms) x::PressKey(XDisplay(), name);
}

std::vector<GtkWidget*> StackingOrder(const std::vector<GtkWidget*>& windows) {
    Display* display = XDisplay();
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // Lists only the root's direct children, bottom first; a window reparented into a frame would
    // not be found.
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    std::vector<GtkWidget*> order;
    for (unsigned i = 0; i < count; ++i)
        for (GtkWidget* w : windows)
            if (gtk_widget_get_mapped(w) && XWindowOf(w) == children[i]) order.push_back(w);
    if (children) XFree(children);
    return order;
}

}  // namespace corvane::test
