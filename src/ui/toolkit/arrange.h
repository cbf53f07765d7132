// Where the children of a form or a panel go, by alignment and anchors, like
// the forms' designer placed them; the layout box applies it.
#pragma once

#include <vector>

#include "layout.h"

namespace corvane::ui {

// Where a child goes; sizes already scaled to the screen.
struct Placement {
    Align align = Align::alNone;
    unsigned anchors = akLeft | akTop;
    Rect bounds{};     // in a parent of the box's design size
    int rightTo = -1;  // an earlier sibling, by index, whose right edge the right side follows
};

// The children's rectangles in a box of `width` x `height` whose design size
// was `designWidth` x `designHeight`, in the order the children were added.
std::vector<Rect> Arrange(const std::vector<Placement>& placements, int designWidth,
                          int designHeight, int width, int height);

}  // namespace corvane::ui
