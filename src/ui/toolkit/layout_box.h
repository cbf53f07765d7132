// Toolkit-internal: the container that places a form's or a panel's children
// by alignment and anchors, like the forms' designer placed them.
#pragma once

#include <gtk/gtk.h>

#include "arrange.h"

namespace corvane::ui {

// A box that asks for its design size (scaled) and, if `bevel`, draws a
// raised edge like a panel.
GtkWidget* LayoutBoxNew(int designWidth, int designHeight, bool bevel);
void LayoutBoxAdd(GtkWidget* box, GtkWidget* child, const Placement& placement);
// The place of `child` among the box's children, or -1.
int LayoutBoxIndexOf(GtkWidget* box, GtkWidget* child);

}  // namespace corvane::ui
