/*
 * Defines a GtkFixed subclass that places its children through Arrange instead of at fixed
 * coordinates. It keeps its own list of children with their placements beside the one GtkFixed
 * holds; LayoutBoxAdd and Remove change both together. Siblings refer to each other by index in
 * that list, so its order matters. Each allocation works out the rectangles afresh from the design
 * size, so repeated resizing adds up no rounding.
 */
#include "layout_box.h"

#include <algorithm>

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

}  // namespace

}  // namespace corvane::ui

// The GObject type, in C style.
namespace {

struct CorvaneLayoutBox {
    // The parent instance must stay the first member: GObject casts the same pointer to either
    // type.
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

// GObject allocates the instance without running C++ constructors, so the C++ members live in a
// separate object.
void corvane_layout_box_init(CorvaneLayoutBox* box) { box->data = new corvane::ui::BoxData; }

// The data lasts until here because destroying the box removes its children first, and Remove
// still reads the list.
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
    // The parent's handler is not called, as it would put the children at their fixed positions;
    // so the allocation is stored here.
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
        // With the box at x 100, a child whose Left is 12 goes to x 112. A width or height of zero
        // or less becomes 1.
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
            // After entry 1 is removed, a rightTo of 1 becomes -1, 3 becomes 2 and 0 stays.
            int& to = item.placement.rightTo;
            if (to == gone)
                to = -1;
            else if (to > gone)
                --to;
        }
    }
    // Runs even for a child not in the list, and comes last because it may free the child.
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
    // Replaces the whole data, list included, so it must come before the first LayoutBoxAdd.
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
