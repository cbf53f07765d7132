// The component layer's own rules, for what the main window does not show:
// every alignment and anchor, wrapped labels, secondary forms, captions.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "main_window.h"  // printers of rectangles
#include "toolkit/application.h"
#include "toolkit/arrange.h"
#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/memo.h"

namespace corvane::test {
namespace {

using ui::Align;
using ui::Rect;

// One control designed in a 100 x 50 box, and the rectangle it must have once the box has doubled
// both ways.
struct ArrangeCase {
    const char* what;
    ui::Placement placement;
    Rect wide;  // in a 200 x 100 box designed as 100 x 50
};

// An anchored side keeps its designed distance from the box's edge. For "right" that is 100 - (70
// + 20) = 10, so the left becomes 200 - 10 - 20 = 170. With both sides anchored the width takes up
// the growth: 80 + 100 = 180. With neither, the centre at 40 + 10 = 50 is half of 100, so it moves
// to 100 and the left to 90.
const ArrangeCase ArrangeCases[] = {
    {"top", {Align::alTop, ui::akLeft | ui::akTop, {0, 0, 100, 10}}, {0, 0, 200, 10}},
    {"bottom", {Align::alBottom, ui::akLeft | ui::akTop, {0, 40, 100, 10}}, {0, 90, 200, 10}},
    {"left and top", {Align::alNone, ui::akLeft | ui::akTop, {10, 5, 20, 10}}, {10, 5, 20, 10}},
    {"right", {Align::alNone, ui::akRight | ui::akTop, {70, 5, 20, 10}}, {170, 5, 20, 10}},
    {"left and right",
     {Align::alNone, ui::akLeft | ui::akRight | ui::akTop, {10, 5, 80, 10}},
     {10, 5, 180, 10}},
    {"bottom anchor",
     {Align::alNone, ui::akLeft | ui::akBottom, {10, 30, 20, 10}},
     {10, 80, 20, 10}},
    {"top and bottom",
     {Align::alNone, ui::akLeft | ui::akTop | ui::akBottom, {10, 5, 20, 40}},
     {10, 5, 20, 90}},
    // Neither side anchored: the centre keeps its fraction of the size.
    {"no horizontal anchor", {Align::alNone, ui::akTop, {40, 5, 20, 10}}, {90, 5, 20, 10}},
};

TEST(ArrangeTest, AlignmentsAndAnchorsAfterAResize) {
    for (const ArrangeCase& c : ArrangeCases) {
        const auto rects = ui::Arrange({c.placement}, 100, 50, 200, 100);
        EXPECT_EQ(rects.at(0), c.wide) << c.what;
        const auto same = ui::Arrange({c.placement}, 100, 50, 100, 50);
        // At the design size an unaligned control must come back exactly as declared. Aligned ones
        // are checked at that size in the next test.
        if (c.placement.align == Align::alNone) {
            EXPECT_EQ(same.at(0), c.placement.bounds) << c.what;
        }
    }
}

// The second top control starts at 10, where the first ends, and the bottom one at 50 - 10 = 40.
TEST(ArrangeTest, EdgesStackInTheOrderDeclared) {
    const std::vector<ui::Placement> placements{
        {Align::alTop, ui::akLeft | ui::akTop, {0, 0, 100, 10}},
        {Align::alTop, ui::akLeft | ui::akTop, {0, 10, 100, 5}},
        {Align::alBottom, ui::akLeft | ui::akTop, {0, 40, 100, 10}},
    };
    const auto rects = ui::Arrange(placements, 100, 50, 100, 50);
    EXPECT_EQ(rects[0], (Rect{0, 0, 100, 10}));
    EXPECT_EQ(rects[1], (Rect{0, 10, 100, 5}));
    EXPECT_EQ(rects[2], (Rect{0, 40, 100, 10}));
}

// The counter's rule: the right side follows an earlier sibling's right
// edge, not the parent's.
TEST(ArrangeTest, RightSideFollowsASibling) {
    // The last value of the second placement is the index of the sibling it follows, here the
    // first in the list.
    const std::vector<ui::Placement> placements{
        {Align::alNone, ui::akLeft | ui::akTop, {10, 0, 50, 10}},
        {Align::alNone, ui::akRight | ui::akTop, {30, 0, 20, 10}, 0},
    };
    const auto rects = ui::Arrange(placements, 100, 50, 200, 100);
    // The sibling is anchored left, so its right edge stays at 10 + 50 = 60 and the control starts
    // at 60 - 20 = 40. The designed gap of 10 between the two right edges is not kept; following
    // the parent would have given 130.
    EXPECT_EQ(rects[1], (Rect{40, 0, 20, 10}));
}

// A small secondary window, like an About box.
class ProbeForm : public ui::Form {
public:
    // Defined only after ProbeControls, which in turn needs Button1Click declared.
    ProbeForm();
    void Button1Click() { Hide(); }
};

// The caption is long and its font large so that the label has to wrap. The button's bounds
// already lie where its alignment puts them: 150 + 50 is the client height of 200.
const ui::ControlDef ProbeControls[] = {
    {.kind = ui::ControlKind::Label,
     .name = "Label1",
     .bounds = {8, 8, 200, 120},
     .caption = "A long caption that cannot stand on one line of two hundred pixels",
     .font = {"Sans", 27, true},
     .alignment = ui::Alignment::taCenter,
     .wordWrap = true},
    {.kind = ui::ControlKind::Button,
     .name = "Button1",
     .align = Align::alBottom,
     .bounds = {0, 150, 400, 50},
     .caption = "Dismiss",
     .onClick = ui::On<&ProbeForm::Button1Click>},
};

ProbeForm::ProbeForm()
    : Form({.name = "FPROBE",
            .caption = "Probe",
            .clientWidth = 400,
            .clientHeight = 200,
            .font = {"Sans", 21, false},
            .controls = ProbeControls}) {}

class SecondaryFormTest : public ::testing::Test {
protected:
    // Shows the form and waits until it is on the screen.
    static void ShowAndWait(ProbeForm& form) {
        form.Show();
        // Mapping goes through the X server, so it is not done when Show returns. A failed ASSERT
        // leaves only this function, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE to
        // stop as well.
        ASSERT_TRUE(SettleUntil([&] {
            GdkWindow* w = gtk_widget_get_window(Widget(form));
            return w && gdk_window_is_viewable(w);
        })) << "the form was never mapped";
        Settle();
    }
};

TEST_F(SecondaryFormTest, AWrappedLabelBreaksAtItsWidth) {
    ProbeForm form;
    ASSERT_NO_FATAL_FAILURE(ShowAndWait(form));
    auto& label = form.Find<ui::Label>("Label1");
    PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(TextWidget(label)));
    EXPECT_GT(pango_layout_get_line_count(layout), 1);
    int width, height;
    pango_layout_get_pixel_size(layout, &width, &height);
    // The layout measures in screen pixels, so the designed width is scaled first. More than one
    // line alone would not show that the text breaks within the label.
    EXPECT_LE(width, ui::Scaled(200));
}

TEST_F(SecondaryFormTest, ClosingOrDismissingHidesTheSameWindow) {
    ProbeForm form;
    ASSERT_NO_FATAL_FAILURE(ShowAndWait(form));
    GtkWidget* window = Widget(form);
    GdkEvent* close = gdk_event_new(GDK_DELETE);
    // Freeing the event drops a reference to its window, so the event is given one of its own.
    close->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
    gtk_main_do_event(close);
    gdk_event_free(close);
    EXPECT_TRUE(SettleUntil([&] { return !form.Visible(); }));
    ASSERT_NO_FATAL_FAILURE(ShowAndWait(form));
    EXPECT_TRUE(form.Visible());
    // The same widget as before the close shows that the window was hidden and shown again, not
    // destroyed and rebuilt.
    EXPECT_EQ(Widget(form), window);
    // This runs the click handler before it returns, so the form must be hidden at once, with no
    // waiting.
    gtk_button_clicked(GTK_BUTTON(Widget(form.Find<ui::Button>("Button1"))));
    EXPECT_FALSE(form.Visible());
}

TEST_F(SecondaryFormTest, CaptionsThatAreNotUtf8ShowReplacementCharacters) {
    ProbeForm form;
    // In UTF-8 the byte E9 opens a sequence of three, which the full stop cannot continue. That
    // one byte becomes one replacement character and the rest of the caption stays.
    form.SetCaption("Corvane - caf\xE9.bin");
    EXPECT_EQ(form.Caption(), "Corvane - caf\uFFFD.bin");
    auto& label = form.Find<ui::Label>("Label1");
    // FF occurs nowhere in UTF-8; a control's caption follows the same rule as the form's.
    label.SetCaption("\xFF");
    EXPECT_EQ(label.Caption(), "\uFFFD");
}

}  // namespace
}  // namespace corvane::test
