// A drag source as a file manager makes one: a small window that offers the
// given URIs as text/uri-list and drags them, with real pointer input
// (XTEST), to a point on the screen, where it drops them.
//   drag_source X Y URI...
// Exits 0 once the drop is done and the target has taken the data; 1 when
// that does not happen within 20 seconds.
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

std::vector<gchar*> uris;
GdkDragContext* drag = nullptr;
bool dataTaken = false, ended = false;

void DataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer) {
    gtk_selection_data_set_uris(data, uris.data());
    dataTaken = true;
}

// Handles events, sleeping in the main loop between them, until `done` holds;
// false when it still does not after `limitMs`.
bool Until(const std::function<bool()>& done, guint limitMs = 20000) {
    bool late = false;
    const guint timer = g_timeout_add(
        limitMs,
        [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &late);
    while (!done() && !late) g_main_context_iteration(nullptr, TRUE);
    if (!late) g_source_remove(timer);
    return done();
}

void MoveTo(Display* x, int px, int py) {
    XTestFakeMotionEvent(x, -1, px, py, CurrentTime);
    XSync(x, False);
}

int Fail(const char* what) {
    std::fprintf(stderr, "drag_source: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    if (argc < 4) return Fail("usage: drag_source X Y URI...");
    const int targetX = std::atoi(argv[1]), targetY = std::atoi(argv[2]);
    for (int i = 3; i < argc; ++i) uris.push_back(argv[i]);
    uris.push_back(nullptr);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "drag source");
    gtk_window_move(GTK_WINDOW(window), 0, 0);
    GtkWidget* box = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(box), gtk_label_new("files"));
    gtk_widget_set_size_request(box, 120, 80);
    gtk_container_add(GTK_CONTAINER(window), box);
    static const GtkTargetEntry uriList[] = {{const_cast<gchar*>("text/uri-list"), 0, 0}};
    gtk_drag_source_set(box, GDK_BUTTON1_MASK, uriList, 1, GDK_ACTION_COPY);
    g_signal_connect(box, "drag-data-get", G_CALLBACK(DataGet), nullptr);
    g_signal_connect(box, "drag-begin",
                     G_CALLBACK(+[](GtkWidget*, GdkDragContext* c, gpointer) { drag = c; }),
                     nullptr);
    g_signal_connect(box, "drag-end",
                     G_CALLBACK(+[](GtkWidget*, GdkDragContext*, gpointer) { ended = true; }),
                     nullptr);
    gtk_widget_show_all(window);
    if (!Until([&] { return gtk_widget_get_mapped(box) && gtk_widget_get_window(box); }))
        return Fail("the window did not show");

    Display* x = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    gint sx, sy;
    gdk_window_get_origin(gtk_widget_get_window(box), &sx, &sy);
    sx += 60, sy += 40;
    MoveTo(x, sx, sy);
    XTestFakeButtonEvent(x, 1, True, CurrentTime);
    XSync(x, False);
    // Past the drag threshold, step by step, until GTK starts the drag.
    for (int step = 1; !drag && step <= 40; ++step) {
        MoveTo(x, sx + 2 * step, sy + 2 * step);
        Until([] { return !gtk_events_pending(); });
    }
    if (!drag) return Fail("the drag did not start");
    // Over the target until it says that it takes the drop.
    for (int step = 0; step <= 10; ++step) {
        MoveTo(x, sx + (targetX - sx) * step / 10, sy + (targetY - sy) * step / 10);
        Until([] { return !gtk_events_pending(); });
    }
    // Each move asks the target again; its answer comes back as events.
    const auto accepted = [] {
        return gdk_drag_context_get_dest_window(drag) && gdk_drag_context_get_selected_action(drag);
    };
    for (int moves = 1; !accepted(); ++moves) {
        if (moves > 200) return Fail("the target did not take the drag");
        MoveTo(x, targetX + moves % 2, targetY);
        Until(accepted, 100);
    }
    XTestFakeButtonEvent(x, 1, False, CurrentTime);
    XSync(x, False);
    if (!Until([] { return ended && dataTaken; })) return Fail("the target did not take the data");
    std::puts("dropped");
    return 0;
}
