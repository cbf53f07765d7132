// Toolkit-internal: the container that places a form's or a panel's children
// by alignment and anchors, like the forms' designer placed them.
#pragma once

#include <gtk/gtk.h>

#include <vector>

#include "layout.h"

namespace corvane::ui {

// Where a child goes; sizes already scaled to the screen.
struct Placement {
    Align align = Align::alNone;
    unsigned anchors = akLeft | akTop;
    Rect bounds{};                 // in a parent of the box's design size
    GtkWidget* rightTo = nullptr;  // a sibling whose right edge the right side follows
};

// The children's rectangles in a box of `width` x `height` whose design size
// was `designWidth` x `designHeight`, in the order the children were added.
std::vector<Rect> Arrange(const std::vector<Placement>& placements,
                          const std::vector<GtkWidget*>& widgets, int designWidth, int designHeight,
                          int width, int height);

// A box that asks for its design size (scaled) and, if `bevel`, draws a
// raised edge like a panel.
GtkWidget* LayoutBoxNew(int designWidth, int designHeight, bool bevel);
void LayoutBoxAdd(GtkWidget* box, GtkWidget* child, const Placement& placement);

}  // namespace corvane::ui
