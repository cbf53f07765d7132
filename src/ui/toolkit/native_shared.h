// What the two GTKs' own files, native_gtk2.cpp and native_gtk3.cpp, share.
#pragma once

#include <gtk/gtk.h>

#include <vector>

#include "native.h"

namespace corvane::ui {

struct Drawer {
    DrawFunction draw;
    gpointer data;
};
// Connects `handler` to `signal`, handing it a copy of `drawer` that lives
// as long as the connection.
void ConnectDrawer(GtkWidget* widget, const char* signal, GCallback handler, Drawer drawer);
// The hooks of a container class, kept with its type.
void KeepHooks(GtkWidgetClass* klass, const ContainerHooks& hooks);
const ContainerHooks& HooksOf(GtkWidget* widget);
GtkWidgetClass* ParentClassOf(GtkWidget* widget);
// A list of widgets for GTK, which the caller frees with g_list_free.
GList* ListOf(const std::vector<GtkWidget*>& widgets);

}  // namespace corvane::ui
