// The picture control in a form of its own: it stays stretched over the
// whole control when the form resizes it.
#include "toolkit/picture.h"

#include "main_window.h"
#include "toolkit/application.h"
#include "toolkit/form.h"

namespace corvane::test {
namespace {

// Anchored on all four sides, so it grows with the form.
const ui::ControlDef Controls[] = {
    {.kind = ui::ControlKind::Picture,
     .name = "Image1",
     .anchors = ui::akLeft | ui::akTop | ui::akRight | ui::akBottom,
     .bounds = {20, 20, 160, 120},
     .picture = "/org/corvanecoder/CorvaneCoder/about.jpg"},
};
const ui::FormDef Layout{.name = "Form",
                         .caption = "Picture",
                         .clientWidth = 200,
                         .clientHeight = 160,
                         .controls = Controls};

// The main window is there too, as in every window test; the toolkit has
// started for it.
class PictureTest : public MainWindowTest {};

TEST_F(PictureTest, StaysStretchedOverItsControl) {
    ui::Form window(Layout);
    const auto& image = window.Find<ui::Picture>("Image1");
    const auto size = [&] {
        return std::pair(gdk_pixbuf_get_width(Pixbuf(image)), gdk_pixbuf_get_height(Pixbuf(image)));
    };
    const auto control = [&] {
        GtkAllocation a;
        gtk_widget_get_allocation(Widget(image), &a);
        return std::pair(a.width, a.height);
    };
    window.Show();
    ASSERT_TRUE(SettleUntil([&] { return gtk_widget_get_mapped(Widget(image)); }));
    EXPECT_EQ(size(), std::pair(ui::Scaled(160), ui::Scaled(120)));
    EXPECT_EQ(size(), control());

    // Wider by 100 and higher by 30 screen pixels: so is the picture.
    gtk_window_resize(GTK_WINDOW(Widget(window)), ui::Scaled(200) + 100, ui::Scaled(160) + 30);
    ASSERT_TRUE(SettleUntil([&] { return size().first == ui::Scaled(160) + 100; }));
    EXPECT_EQ(size(), std::pair(ui::Scaled(160) + 100, ui::Scaled(120) + 30));
    EXPECT_EQ(size(), control());
}

}  // namespace
}  // namespace corvane::test
