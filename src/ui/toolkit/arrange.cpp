/*
 * Computes child rectangles in two passes. The first walks the placements in order: children
 * aligned to the top or bottom each cut a strip off the free area, so their order decides the
 * stacking, while unaligned ones are placed by their anchors against the whole box, whatever the
 * strips took. The second raises negative sizes to zero.
 */
#include "arrange.h"

#include <algorithm>
#include <cmath>

namespace corvane::ui {

namespace {

// One axis of an unaligned child: anchored sides keep their distance to the
// parent's edges; with neither side anchored the centre keeps its fraction.
void Place(bool nearAnchor, bool farAnchor, int designPos, int designSize, int designParent,
           int parent, int& pos, int& size) {
    // With a design parent of 200 and a child at 10, 50 wide, the far gap is 140. In a parent of
    // 300, both anchors give size 150, the far one alone gives position 110, and neither gives a
    // centre of 52.5, so position 28.
    const int farGap = designParent - (designPos + designSize);
    size = designSize;
    if (nearAnchor && farAnchor) {
        pos = designPos;
        size = std::max(0, parent - farGap - designPos);
    } else if (nearAnchor) {
        pos = designPos;
    } else if (farAnchor) {
        pos = parent - farGap - designSize;
    } else {
        const double centre = (designPos + designSize / 2.0) * parent / std::max(1, designParent);
        pos = static_cast<int>(std::lround(centre - designSize / 2.0));
    }
}

}  // namespace

std::vector<Rect> Arrange(const std::vector<Placement>& placements, int designWidth,
                          int designHeight, int width, int height) {
    std::vector<Rect> rects(placements.size());
    Rect free{0, 0, width, height};
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const Placement& p = placements[i];
        Rect& r = rects[i];
        switch (p.align) {
            case Align::alTop:
                r = {free.Left, free.Top, free.Width, p.bounds.Height};
                free.Top += p.bounds.Height;
                free.Height -= p.bounds.Height;
                break;
            case Align::alBottom:
                r = {free.Left, free.Top + free.Height - p.bounds.Height, free.Width,
                     p.bounds.Height};
                free.Height -= p.bounds.Height;
                break;
            case Align::alNone:
                Place(p.anchors & akLeft, p.anchors & akRight, p.bounds.Left, p.bounds.Width,
                      designWidth, width, r.Left, r.Width);
                Place(p.anchors & akTop, p.anchors & akBottom, p.bounds.Top, p.bounds.Height,
                      designHeight, height, r.Top, r.Height);
                // Moves the child without resizing it. Only an earlier sibling counts, as the
                // rectangle of a later one is not yet worked out.
                if (p.rightTo >= 0 && std::size_t(p.rightTo) < i) {
                    const Rect& s = rects[p.rightTo];
                    r.Left = s.Left + s.Width - r.Width;
                }
                break;
        }
    }
    for (Rect& r : rects) {
        r.Width = std::max(r.Width, 0);
        r.Height = std::max(r.Height, 0);
    }
    return rects;
}

}  // namespace corvane::ui
