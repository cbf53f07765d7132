// The main window's geometry, fonts and colours at the screen's resolution:
// each test runs at 96, 144 and 192 dpi, on a server of that resolution.
#include <array>
#include <string_view>

#include "gtk_version.h"
#include "main_window.h"
#include "toolkit/application.h"
#include "toolkit_state.h"
#include "ucoder.h"

namespace corvane::test {
namespace {

struct Look {
    ui::Rect client, strip, counter, dump, status, panel;
    std::array<ui::Rect, 7> buttons;  // LTRS, FIGS, CR, LF, WRU, BELL, degrees
    int fontPixels;
};

const ui::ControlDef& Declared(std::string_view name) { return test::Declared(Form1Layout, name); }

// The main window at `dpi`, from its declared layout: the strip and the dump
// take the top in turn, the checksum's line and the panel the bottom, the
// counter keeps to the strip's right end and the buttons sit in the panel.
Look LookAt(int dpi) {
    const auto height = [&](const char* name) { return AtDpi(Declared(name).bounds.Height, dpi); };
    Look look{};
    look.client = {0, 0, AtDpi(Form1Layout.clientWidth, dpi), AtDpi(Form1Layout.clientHeight, dpi)};
    const int width = look.client.Width;
    look.strip = {0, 0, width, height("Label1")};
    const int counterWidth = AtDpi(Declared("LCOUNT").bounds.Width, dpi);
    look.counter = {width - counterWidth, 0, counterWidth, height("LCOUNT")};
    look.dump = {0, look.strip.Height, width, height("MDUMP")};
    look.status = {0, look.client.Height - height("LCHECKSUM"), width, height("LCHECKSUM")};
    look.panel = {0, look.status.Top - height("Panel1"), width, height("Panel1")};
    const char* buttons[] = {"BLTRS", "BFIGS", "BCR", "BLF", "BWRU", "BBEL", "BDEG"};
    for (std::size_t i = 0; i < look.buttons.size(); ++i) {
        const ui::Rect design = Declared(buttons[i]).bounds;
        look.buttons[i] = {AtDpi(design.Left, dpi), look.panel.Top + AtDpi(design.Top, dpi),
                           AtDpi(design.Width, dpi), AtDpi(design.Height, dpi)};
    }
    look.fontPixels = AtDpi(Declared("Label1").font.Height, dpi);
    return look;
}

constexpr Rgb SkyBlue{166, 202, 240}, Yellow{255, 255, 0};

class LookTest : public MainWindowTest {
protected:
    Look Expected() const { return LookAt(ScreenDpi()); }
    std::array<GtkWidget*, 7> Buttons() const {
        return {Widget(form->BLTRS), Widget(form->BFIGS), Widget(form->BCR), Widget(form->BLF),
                Widget(form->BWRU),  Widget(form->BBEL),  Widget(form->BDEG)};
    }
    void ExpectFont(GtkWidget* widget, const char* family, bool bold, int pixels) {
        SCOPED_TRACE(G_OBJECT_TYPE_NAME(widget));
        const PangoFontDescription* desc = FontOf(widget);
        EXPECT_STREQ(pango_font_description_get_family(desc), family);
        EXPECT_EQ(pango_font_description_get_weight(desc),
                  bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        EXPECT_EQ(PixelHeightOf(widget), pixels);
        // The font really found on this machine, not a fallback.
        PangoFont* font = pango_context_load_font(gtk_widget_get_pango_context(widget), desc);
        ASSERT_NE(font, nullptr);
        PangoFontDescription* loaded = pango_font_describe(font);
        EXPECT_STREQ(pango_font_description_get_family(loaded),
                     std::string_view(family) == "Sans" ? "DejaVu Sans" : family);
        pango_font_description_free(loaded);
        g_object_unref(font);
    }
};

TEST_F(LookTest, GeometryAtTheScreenResolution) {
    const Look look = Expected();
    EXPECT_EQ(RectOf(ClientArea(*form)), look.client);
    EXPECT_EQ(RectOf(Widget(form->Label1)), look.strip);
    EXPECT_EQ(RectOf(Widget(form->LCOUNT)), look.counter);
    EXPECT_EQ(RectOf(Widget(form->MDUMP)), look.dump);
    EXPECT_EQ(RectOf(Widget(form->Panel1)), look.panel);
    EXPECT_EQ(RectOf(Widget(form->LCHECKSUM)), look.status);
    const auto buttons = Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(RectOf(buttons[i]), look.buttons[i])
            << gtk_button_get_label(GTK_BUTTON(buttons[i]));

    // The menu bar sits above the client area; the window is centred.
    GtkAllocation window;
    gtk_widget_get_allocation(Widget(*form), &window);
    EXPECT_EQ(window.width, look.client.Width);
    EXPECT_GT(window.height, look.client.Height);
    int x, y;
    gdk_window_get_origin(gtk_widget_get_window(Widget(*form)), &x, &y);
    EXPECT_NEAR(x, (ScreenWidth() - window.width) / 2, 1);
    EXPECT_NEAR(y, (ScreenHeight() - window.height) / 2, 1);
}

TEST_F(LookTest, FontsArePixelHeightsAtTheScreenResolution) {
    const int px = Expected().fontPixels;
    ExpectFont(TextWidget(form->Label1), "DejaVu Sans Mono", true, px);
    ExpectFont(TextWidget(form->LCOUNT), "DejaVu Sans Mono", true, px);
    ExpectFont(TextWidget(form->MDUMP), "DejaVu Sans Mono", false, px);
    // The code buttons' captions share one size: the form's font, or the
    // largest smaller size in which every caption fits inside its button.
    const int captionPx = PixelHeightOf(gtk_bin_get_child(GTK_BIN(Widget(form->BLTRS))));
    EXPECT_LE(captionPx, px);
    EXPECT_GE(captionPx, px * 3 / 4) << "captions shrunk more than they need";
    for (GtkWidget* button : Buttons()) {
        GtkWidget* caption = gtk_bin_get_child(GTK_BIN(button));
        ExpectFont(caption, "Sans", false, captionPx);
        int width = 0, height = 0;
        pango_layout_get_pixel_size(gtk_label_get_layout(GTK_LABEL(caption)), &width, &height);
        GtkAllocation inside;
        gtk_widget_get_allocation(caption, &inside);
        EXPECT_LE(width, inside.width) << gtk_label_get_text(GTK_LABEL(caption)) << " is cut";
    }
}

TEST_F(LookTest, ColoursOfStripAndCounter) {
    // The strip's top rows are above its vertically centred text.
    const ui::Rect strip = RectOf(Widget(form->Label1));
    EXPECT_EQ(PixelAt(Widget(form->Label1), strip.Width / 2, 1), SkyBlue);
    EXPECT_EQ(PixelAt(Widget(form->LCOUNT), 1, 1), CounterGreen);
    EXPECT_TRUE(Shows(Widget(form->LCOUNT), Yellow)) << "the counter's text is not yellow";

    Type(std::string(32, 'a'));
    ASSERT_EQ(Counter(), "32");
    EXPECT_EQ(PixelAt(Widget(form->LCOUNT), 1, 1), CounterRed);
    EXPECT_TRUE(Shows(Widget(form->LCOUNT), Yellow));
}

// The strip's text is black on its sky blue, whether or not the window has
// the focus, as the toolkit's style for the label gives it.
TEST_F(LookTest, StripTextStaysBlackUnfocused) {
    const TextColours colours = TextColoursOf(TextWidget(form->Label1));
    EXPECT_EQ((Rgb{colours.focused[0], colours.focused[1], colours.focused[2]}), (Rgb{0, 0, 0}));
    EXPECT_EQ((Rgb{colours.unfocused[0], colours.unfocused[1], colours.unfocused[2]}),
              (Rgb{0, 0, 0}));
}

// The whole answerback in sight: at 32 symbols the last one and the cursor
// mark lie left of the counter, as GTK's own layout of the strip places them.
TEST_F(LookTest, FullTextEndsLeftOfTheCounter) {
    Type(std::string(32, 'a'));
    ASSERT_EQ(Counter(), "32");
    DrawPending();
    GtkWidget* text = TextWidget(form->Label1);
    PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(text));
    const std::string shown = pango_layout_get_text(layout);
    ASSERT_EQ(shown, "]" + std::string(31, 'A') + "_");
    const ui::Rect strip = RectOf(Widget(form->Label1)), counter = RectOf(Widget(form->LCOUNT));
    const int left = strip.Left + LayoutLeftInWindow(text);
    for (const std::size_t index : {shown.size() - 2, shown.size() - 1}) {
        PangoRectangle glyph;
        pango_layout_index_to_pos(layout, static_cast<int>(index), &glyph);
        const int glyphRight = left + PANGO_PIXELS_CEIL(glyph.x + glyph.width);
        EXPECT_LE(glyphRight, counter.Left) << "'" << shown[index] << "' runs under the counter";
        EXPECT_GE(left + PANGO_PIXELS_FLOOR(glyph.x), strip.Left);
    }
    // Made smaller only as far as the strip needs.
    EXPECT_GT(PixelHeightOf(text), Expected().fontPixels * 3 / 4);
}

TEST_F(LookTest, WideningStretchesStripDumpAndPanel) {
    const Look look = Expected();
    const int wide = 2 * look.client.Width;
    GtkAllocation window;
    gtk_widget_get_allocation(Widget(*form), &window);
    gtk_window_resize(GTK_WINDOW(Widget(*form)), wide, window.height);
    ASSERT_TRUE(SettleUntil([&] { return RectOf(ClientArea(*form)).Width == wide; }));

    EXPECT_EQ(RectOf(ClientArea(*form)), (ui::Rect{0, 0, wide, look.client.Height}));
    EXPECT_EQ(RectOf(Widget(form->Label1)), (ui::Rect{0, 0, wide, look.strip.Height}));
    EXPECT_EQ(RectOf(Widget(form->LCOUNT)),
              (ui::Rect{wide - look.counter.Width, 0, look.counter.Width, look.counter.Height}));
    EXPECT_EQ(RectOf(Widget(form->MDUMP)), (ui::Rect{0, look.dump.Top, wide, look.dump.Height}));
    EXPECT_EQ(RectOf(Widget(form->Panel1)), (ui::Rect{0, look.panel.Top, wide, look.panel.Height}));
    // Buttons anchored to the top only keep their share of the width: with
    // the width doubled, each centre is twice as far from the left.
    const auto buttons = Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const ui::Rect r = RectOf(buttons[i]);
        const ui::Rect design = look.buttons[i];
        EXPECT_NEAR(r.Left + r.Width / 2.0, 2 * (design.Left + design.Width / 2.0), 1.0);
        EXPECT_EQ(r.Top, design.Top);
        EXPECT_EQ(r.Width, design.Width);
        EXPECT_EQ(r.Height, design.Height);
    }
    EXPECT_EQ(PixelAt(Widget(form->LCOUNT), 1, 1), CounterGreen);
}

// Where a memo's first character starts, in pixels from the left edge of
// the text view, and from the memo's outer edge (its frame included).
struct TextStart {
    int inView, inMemo;
};
TextStart TextStartOf(const ui::Memo& memo) {
    GtkTextView* view = GTK_TEXT_VIEW(TextWidget(memo));
    GtkTextIter first;
    gtk_text_buffer_get_start_iter(gtk_text_view_get_buffer(view), &first);
    GdkRectangle at;
    gtk_text_view_get_iter_location(view, &first, &at);
    TextStart start{};
    int y = 0;
    gtk_text_view_buffer_to_window_coords(view, GTK_TEXT_WINDOW_WIDGET, at.x, at.y, &start.inView,
                                          &y);
    gtk_widget_translate_coordinates(GTK_WIDGET(view), Widget(memo), start.inView, y, &start.inMemo,
                                     &y);
    return start;
}

// The text of the dump view, and of the checks' and the verify's windows,
// keeps off the frame by the same margin: 6 pixels at 96 dpi, on either
// toolkit.
TEST_F(LookTest, TheTextOfEveryMemoKeepsOneMargin) {
    Type("q7");
    gtk_menu_item_activate(GTK_MENU_ITEM(Widget(form->Find<ui::MenuItem>("MENCODE"))));
    form->FCHECK->ShowFindings(CheckWork(form->Answerback));
    VerifyResult verify;
    verify.read = true;
    verify.report = {"Chip read: chip.bin", "Checksum: 00D3"};
    form->FVERIFY->ShowResult(verify, "chip.bin", form->Options);
    ASSERT_TRUE(SettleUntil([&] {
        return LineCount(form->MDUMP) == 5 &&
               gtk_widget_get_mapped(TextWidget(form->FCHECK->Memo1)) &&
               gtk_widget_get_mapped(TextWidget(form->FVERIFY->Memo1));
    }));
    DrawPending();
    const TextStart dump = TextStartOf(form->MDUMP);
    EXPECT_GE(dump.inView, AtDpi(12, ScreenDpi()));
    for (const ui::Memo* memo : {&form->FCHECK->Memo1, &form->FVERIFY->Memo1}) {
        const TextStart start = TextStartOf(*memo);
        EXPECT_EQ(start.inView, dump.inView) << memo->Name();
        EXPECT_EQ(start.inMemo, dump.inMemo) << memo->Name();
    }
}

// Under GDK_SCALE=2 (GTK 3) a pixel of the layout is two of the screen: at
// 96 dpi the window shows, in the screen's own pixels, the design of 192 dpi,
// its fonts drawn at their full size. Run by the GTK 3 build with GDK_SCALE=2.
class ScaledLookTest : public LookTest {};

TEST_F(ScaledLookTest, TwiceTheScaleShowsTheFinerDesign) {
    const int scale = ScaleOf(Widget(*form));
    if (scale == 1) GTEST_SKIP() << "runs under GDK_SCALE=2 on GTK 3";
    const Look fine = LookAt(ScreenDpi() * scale);
    // Each length is the finer design's within the rounding of the coarser.
    const auto expectNear = [&](GtkWidget* widget, const ui::Rect& design) {
        const ui::Rect r = RectOf(widget);
        const ui::Rect shown{r.Left * scale, r.Top * scale, r.Width * scale, r.Height * scale};
        SCOPED_TRACE(G_OBJECT_TYPE_NAME(widget));
        EXPECT_NEAR(shown.Left, design.Left, 2);
        EXPECT_NEAR(shown.Top, design.Top, 2);
        EXPECT_NEAR(shown.Width, design.Width, 2);
        EXPECT_NEAR(shown.Height, design.Height, 2);
    };
    expectNear(ClientArea(*form), fine.client);
    expectNear(Widget(form->Label1), fine.strip);
    expectNear(Widget(form->LCOUNT), fine.counter);
    expectNear(Widget(form->MDUMP), fine.dump);
    expectNear(Widget(form->Panel1), fine.panel);
    const auto buttons = Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) expectNear(buttons[i], fine.buttons[i]);
    for (GtkWidget* text :
         {TextWidget(form->Label1), TextWidget(form->LCOUNT), TextWidget(form->MDUMP)})
        EXPECT_EQ(PixelHeightOf(text) * scale, fine.fontPixels);
    // The counter as the screen shows it: its pixels at the screen's own
    // size, green with yellow text.
    GdkPixbuf* counter = ScreenPixels(gtk_widget_get_window(Widget(*form)),
                                      RectOf(Widget(form->LCOUNT)).Left, 0, 4, 4);
    ASSERT_TRUE(counter);
    EXPECT_EQ(gdk_pixbuf_get_width(counter), 4 * scale);
    g_object_unref(counter);
    EXPECT_EQ(PixelAt(Widget(form->LCOUNT), 1, 1), CounterGreen);
    EXPECT_TRUE(Shows(Widget(form->LCOUNT), Yellow));
}

}  // namespace
}  // namespace corvane::test
