#include "layout_box.h"

#include <algorithm>
#include <cmath>

#include "native.h"

namespace corvane::ui {

namespace {

struct Item {
    GtkWidget* widget;
    Placement placement;
};

struct BoxData {
    int designWidth = 0;
    int designHeight = 0;
    bool bevel = false;
    std::vector<Item> items;
};

// One axis of an unaligned child: anchored sides keep their distance to the
// parent's edges; with neither side anchored the centre keeps its fraction.
void Place(bool nearAnchor, bool farAnchor, int designPos, int designSize, int designParent,
           int parent, int& pos, int& size) {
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
            case Align::alClient: break;  // after the edges
            case Align::alNone:
                Place(p.anchors & akLeft, p.anchors & akRight, p.bounds.Left, p.bounds.Width,
                      designWidth, width, r.Left, r.Width);
                Place(p.anchors & akTop, p.anchors & akBottom, p.bounds.Top, p.bounds.Height,
                      designHeight, height, r.Top, r.Height);
                if (p.rightTo >= 0 && std::size_t(p.rightTo) < i) {
                    const Rect& s = rects[p.rightTo];
                    r.Left = s.Left + s.Width - r.Width;
                }
                break;
        }
    }
    for (std::size_t i = 0; i < placements.size(); ++i)
        if (placements[i].align == Align::alClient) rects[i] = free;
    for (Rect& r : rects) {
        r.Width = std::max(r.Width, 0);
        r.Height = std::max(r.Height, 0);
    }
    return rects;
}

}  // namespace corvane::ui

// The GObject type, in C style.
namespace {

struct CorvaneLayoutBox {
    GtkFixed fixed;
    corvane::ui::BoxData* data;
};
struct CorvaneLayoutBoxClass {
    GtkFixedClass parent_class;
};

G_DEFINE_TYPE(CorvaneLayoutBox, corvane_layout_box, GTK_TYPE_FIXED)

corvane::ui::BoxData& DataOf(GtkWidget* widget) {
    return *reinterpret_cast<CorvaneLayoutBox*>(widget)->data;
}

void corvane_layout_box_init(CorvaneLayoutBox* box) { box->data = new corvane::ui::BoxData; }

void Finalize(GObject* object) {
    delete reinterpret_cast<CorvaneLayoutBox*>(object)->data;
    G_OBJECT_CLASS(corvane_layout_box_parent_class)->finalize(object);
}

void WantedSize(GtkWidget* widget, int& width, int& height) {
    // Children are asked too (GTK expects it before allocation), but the box
    // wants only its design size: nothing in it sizes itself.
    for (const auto& item : DataOf(widget).items) corvane::ui::AskSize(item.widget);
    width = DataOf(widget).designWidth;
    height = DataOf(widget).designHeight;
}

bool Raised(GtkWidget* widget) { return DataOf(widget).bevel; }

constexpr corvane::ui::ContainerHooks Hooks{WantedSize, Raised};

void SizeAllocate(GtkWidget* widget, GtkAllocation* allocation) {
    gtk_widget_set_allocation(widget, allocation);
    const auto& data = DataOf(widget);
    std::vector<corvane::ui::Placement> placements;
    std::vector<GtkWidget*> widgets;
    for (const auto& item : data.items) {
        placements.push_back(item.placement);
        widgets.push_back(item.widget);
    }
    const auto rects = corvane::ui::Arrange(placements, data.designWidth, data.designHeight,
                                            allocation->width, allocation->height);
    // A box has no window of its own: children are placed in its parent's.
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        GtkAllocation child{allocation->x + rects[i].Left, allocation->y + rects[i].Top,
                            std::max(rects[i].Width, 1), std::max(rects[i].Height, 1)};
        gtk_widget_size_allocate(widgets[i], &child);
    }
}

void Remove(GtkContainer* container, GtkWidget* child) {
    auto& items = DataOf(GTK_WIDGET(container)).items;
    const int gone = corvane::ui::LayoutBoxIndexOf(GTK_WIDGET(container), child);
    if (gone >= 0) {
        items.erase(items.begin() + gone);
        // Siblings are named by index: those after the removed one move up.
        for (auto& item : items) {
            int& to = item.placement.rightTo;
            if (to == gone)
                to = -1;
            else if (to > gone)
                --to;
        }
    }
    GTK_CONTAINER_CLASS(corvane_layout_box_parent_class)->remove(container, child);
}

void corvane_layout_box_class_init(CorvaneLayoutBoxClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = Finalize;
    corvane::ui::UseContainerHooks(GTK_WIDGET_CLASS(klass), Hooks);
    GTK_WIDGET_CLASS(klass)->size_allocate = SizeAllocate;
    GTK_CONTAINER_CLASS(klass)->remove = Remove;
}

}  // namespace

namespace corvane::ui {

GtkWidget* LayoutBoxNew(int designWidth, int designHeight, bool bevel) {
    auto* box = static_cast<GtkWidget*>(g_object_new(corvane_layout_box_get_type(), nullptr));
    DataOf(box) = BoxData{designWidth, designHeight, bevel, {}};
    return box;
}

int LayoutBoxIndexOf(GtkWidget* box, GtkWidget* child) {
    const auto& items = DataOf(box).items;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].widget == child) return static_cast<int>(i);
    return -1;
}

void LayoutBoxAdd(GtkWidget* box, GtkWidget* child, const Placement& placement) {
    DataOf(box).items.push_back({child, placement});
    gtk_fixed_put(GTK_FIXED(box), child, placement.bounds.Left, placement.bounds.Top);
}

}  // namespace corvane::ui
