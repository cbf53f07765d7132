/*
 * Carries a drawing callback through a signal connection, and a container class's hooks through
 * its GType, to where GTK's C callbacks can find them.
 */
#include "native_shared.h"

namespace corvane::ui {

void ConnectDrawer(GtkWidget* widget, const char* signal, GCallback handler, Drawer drawer) {
    // The closure's destroy notification frees the copy when the connection ends.
    g_signal_connect_data(
        widget, signal, handler, new Drawer(drawer),
        [](gpointer data, GClosure*) { delete static_cast<Drawer*>(data); }, GConnectFlags(0));
}

namespace {
GQuark HooksKey() { return g_quark_from_static_string("corvane-hooks"); }
}  // namespace

void KeepHooks(GtkWidgetClass* klass, const ContainerHooks& hooks) {
    // Stores the address alone, so `hooks` must outlive every widget of the type.
    g_type_set_qdata(G_TYPE_FROM_CLASS(klass), HooksKey(), const_cast<ContainerHooks*>(&hooks));
}

const ContainerHooks& HooksOf(GtkWidget* widget) {
    // Type data is not inherited: a derived class needs its own KeepHooks call.
    return *static_cast<const ContainerHooks*>(g_type_get_qdata(G_OBJECT_TYPE(widget), HooksKey()));
}

GtkWidgetClass* ParentClassOf(GtkWidget* widget) {
    return GTK_WIDGET_CLASS(g_type_class_peek_parent(G_OBJECT_GET_CLASS(widget)));
}

GList* ListOf(const std::vector<GtkWidget*>& widgets) {
    GList* list = nullptr;
    for (GtkWidget* widget : widgets) list = g_list_append(list, widget);
    return list;
}

}  // namespace corvane::ui
