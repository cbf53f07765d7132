// The About and manual windows as the real GTK windows show them: how they
// look at the screen's resolution (in English, and again in Italian: the
// texts expected are the catalogue's), what the manual says, and how the
// Help menu, Dismiss and the window manager's close button show and hide
// them.
#include <gtk/gtk.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "build_tree.h"
#include "gtk_version.h"
#include "main_window.h"
#include "subprocess.h"
#include "toolkit/application.h"
#include "toolkit_state.h"
#include "translation.h"
#include "x_server.h"

namespace corvane::test {
namespace {

// One element per line, without its newline. The comparison is exact, so a line of two spaces and
// an empty line are not interchangeable. A new menu entry needs its line in the manual itself,
// under its menu's heading, and the same line here.
const char* const TheManual[] = {
    "File menu",
    "  Load BIN file: loads a BIN, Intel HEX or S-record file, such as a chip read.",
    "    It also loads a tape (.ls, .tape) of piTelex or WinTlx: its first 32 codes.",
    "  Save BIN file:  If not done encodes the text and writes a BIN file.",
    "  Export IHEX file: If not done encodes the text and writes a HEX INTEL file.",
    "  Export S-record file: the same, as a Motorola S-record file.",
    "  Verify chip read: compares a chip read back with the image a save writes.",
    "  Print code sheet: prints the text, its 32 bytes and their tape on a page.",
    "  Export sound (WAV): writes the answerback as the line sends it, as WAV.",
    "  Export tape: writes the codes sent as a tape, as piTelex plays it (.ls).",
    "  Answerback for telex software: piTelex's wru_id and WinTlx's text.",
    "  Check answerback: lists what the checks of telex practice find in the text.",
    "  Encode: encodes the text in ITA 2 code (italian version).",
    "  Dump: show the content of the PROM buffer in hex.",
    "  Exit: closes down the program.",
    "  ",
    "Options menu",
    "  FIGS after space: puts FIGURES before a figure that follows a space.",
    "  Sound at 45.45 baud: Export sound sends at 45.45 baud instead of 50.",
    "  Sound on high tones (2125/2295 Hz): instead of 1275/1445 Hz.",
    "  Wiring: the bit that holds element 1 of a code, and whether marks read 0.",
    "  Code table: Italian ITA 2, or US TTY (the figures that minimodem reads).",
    "  ",
    "Help menu",
    "  Manual: Displays what you are reading now.",
    "  About: Displays information on program version and author.",
    "  ",
    "Verify window",
    "  Copy: copies the report.",
    "  Plan, blank 0: saves the image to burn onto the used chip (blank bits 0).",
    "  Plan, blank 1: the same for a chip whose blank bits read 1.",
    "",
    "Usage",
    "  Type the text you want to encode. Max length is 32 characters.",
    "  The character count is displayed at the right of the text. The",
    "  background is normally green but turns red at 32th character,",
    "  when no more characters are accepted.",
    "  Backspace erases the last character entered.",
    "  In the text string the non-printing characters are shown as",
    "  follows:",
    "    LETTERS ]",
    "    FIGURES [",
    "    CR <",
    "    LF ^",
    "  Also some printing characters without ASCII equivalent are",
    " represented by other characters:",
    "    WRU *",
    "    BELL ~",
    "    DEGREES |",
    "  The insertion of the LETTERS and FIGURES codes is automatic;",
    "  if you type Q7ZXW the program enters ]Q[7]ZXW, which later will be",
    "  encoded as",
    "  <LETTERS>Q<FIGURES>7<LETTERS>ZXW",
    "  Some characters must be entered with the on-screen buttons.",
    "  At the end encode the text and then save it. If a file is saved",
    "  without first encoding it, the encoding pass is automatically",
    "  invoked. The encoding zeroes the unused bytes, so that the PROM",
    "  content transmission can stop after sending the last character.",
    "  A file loaded and saved before any edit keeps its own bytes.",
    "  The checksum under the buttons is the sum of the bytes a save writes.",
    "  Ctrl+V types the text on the clipboard; Ctrl+C copies the text.",
    "  Escape closes this window, and the others beside the main one.",
};

// GTK hands over an allocated copy of the text, which is copied again into the string and then
// freed. FALSE leaves out text marked invisible.
std::string TextOf(ui::Memo& memo) {
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(TextWidget(memo)));
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    std::string result = text;
    g_free(text);
    return result;
}

// A control's rectangle in its window (which has no menu bar: the client
// area fills it).
ui::Rect RectIn(const ui::Form& window, GtkWidget* widget) {
    // GTK translates coordinates only between realized widgets, so the tests open a window before
    // they measure in it.
    int x = 0, y = 0;
    gtk_widget_translate_coordinates(widget, ClientArea(window), 0, 0, &x, &y);
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    return {x, y, a.width, a.height};
}

class HelpWindowTest : public MainWindowTest {
protected:
    // The main form holds both help windows from the start, so a test can ask about them before
    // they are first shown.
    TFABOUT& About() { return *form->FABOUT; }
    TFMAN& Manual() { return *form->FMAN; }

    // Asks the program and the X side: the form must call itself visible, and its GDK window must
    // be mapped along with its ancestors. A window never realized has no GDK window, hence the
    // null check before the last call.
    static bool OnScreen(const ui::Form& window) {
        GdkWindow* w = gtk_widget_get_window(Widget(window));
        return window.Visible() && w && gdk_window_is_viewable(w);
    }

    // Chooses Help, Manual (MMAN) or Help, About (MABOUT) and waits until its
    // window is on screen.
    void Open(const char* item, const ui::Form& window) {
        // Activates the entry directly, without opening the menu or moving the pointer. A failed
        // ASSERT in this helper returns from the helper alone; the calling test goes on.
        gtk_menu_item_activate(GTK_MENU_ITEM(Widget(form->Find<ui::MenuItem>(item))));
        ASSERT_TRUE(SettleUntil([&] { return OnScreen(window); })) << item;
    }

    // What the window manager does when the user clicks into a window.
    static void FocusOn(const ui::Form& window) {
        // Focus changes arrive as events, so the helper waits until GTK itself reports the window
        // as focused. Keys sent earlier could go to another window.
        Focus(Widget(window));
        ASSERT_TRUE(SettleUntil([&] {
            return gtk_window_has_toplevel_focus(GTK_WINDOW(Widget(window)));
        })) << window.Name();
    }
};

// Where a help window puts its controls at `dpi`, from its declared
// layout: the window at its design size scaled, a control at the bottom or
// the top across the whole width, any other where it is declared.
struct HelpLayout {
    // Held by reference: the form definition must outlive this struct.
    const ui::FormDef& layout;
    int dpi;

    ui::Rect Client() const {
        return {0, 0, AtDpi(layout.clientWidth, dpi), AtDpi(layout.clientHeight, dpi)};
    }
    // Looks the control up by name and ignores its declared left, top and width when it is
    // aligned. For a bottom control the top edge comes from the scaled sizes: a client height of
    // 300 and a control height of 40 put it at 260, so it meets the lower edge whatever the
    // rounding.
    ui::Rect Of(const char* name) const {
        const ui::ControlDef& control = Declared(layout, name);
        const ui::Rect& d = control.bounds;
        const int width = Client().Width, height = AtDpi(d.Height, dpi);
        switch (control.align) {
            case ui::Align::alTop: return {0, 0, width, height};
            case ui::Align::alBottom: return {0, Client().Height - height, width, height};
            // Position and size are scaled one by one, so each is rounded for itself.
            default: return {AtDpi(d.Left, dpi), AtDpi(d.Top, dpi), AtDpi(d.Width, dpi), height};
        }
    }
};

// Runs at 96, 144 and 192 dpi.
class HelpWindowLookTest : public HelpWindowTest {
protected:
    // Asks for the resolution at each call, so the same test follows whatever screen it runs on.
    static HelpLayout AboutLayout() { return {FABOUTLayout, ScreenDpi()}; }
    static HelpLayout ManualLayout() { return {FMANLayout, ScreenDpi()}; }
};

TEST_F(HelpWindowLookTest, HiddenAtStartThenCentredAtTheirSize) {
    struct Case {
        const char* item;
        const ui::Form& window;
        const char* title;
        ui::Rect client;
    };
    // The titles go through the catalogue, so one table serves both languages. The windows are
    // references: their state is read in the loop, not when the table is built.
    const Case cases[] = {
        {"MABOUT", About(), _("About CorvaneCoder"), AboutLayout().Client()},
        {"MMAN", Manual(), _("A very small manual"), ManualLayout().Client()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Has to come before Open. On the second round About is still open, but the manual must
        // not have come up with it.
        EXPECT_FALSE(c.window.Visible());
        Open(c.item, c.window);
        EXPECT_EQ(c.window.Caption(), c.title);
        // Neither window may block the main one while it is open.
        EXPECT_FALSE(gtk_window_get_modal(GTK_WINDOW(Widget(c.window))));
        // The client area is measured against itself, so the origin is 0, 0 and the comparison is
        // really about its size.
        EXPECT_EQ(RectIn(c.window, ClientArea(c.window)), c.client);
        GtkAllocation window;
        gtk_widget_get_allocation(Widget(c.window), &window);
        // Window and client area must be equally large: no menu bar or border may take room
        // between them.
        EXPECT_EQ(window.width, c.client.Width);
        EXPECT_EQ(window.height, c.client.Height);

        int x = 0, y = 0;
        gdk_window_get_origin(gtk_widget_get_window(Widget(c.window)), &x, &y);
        // One pixel of tolerance covers an odd remainder: 1024 - 401 = 623, whose half is 311.5,
        // while the integer division gives 311.
        EXPECT_NEAR(x, (ScreenWidth() - window.width) / 2, 1);
        EXPECT_NEAR(y, (ScreenHeight() - window.height) / 2, 1);
    }
    EXPECT_TRUE(OnScreen(*form));
}

TEST_F(HelpWindowLookTest, ControlsWhereDesigned) {
    // Both windows are opened first, because the loop below measures controls in either of them.
    Open("MABOUT", About());
    Open("MMAN", Manual());
    struct Case {
        const ui::Form& window;
        const ui::Control& control;
        HelpLayout layout;
    };
    const Case cases[] = {
        {About(), About().Image1, AboutLayout()},   {About(), About().Label1, AboutLayout()},
        {About(), About().Label2, AboutLayout()},   {About(), About().Label3, AboutLayout()},
        {About(), About().Label4, AboutLayout()},   {About(), About().Button1, AboutLayout()},
        {Manual(), Manual().Memo1, ManualLayout()}, {Manual(), Manual().Button1, ManualLayout()},
    };
    for (const Case& c : cases) {
        // The live control's own name finds its declaration, so a control renamed on one side
        // alone shows up here as well.
        EXPECT_EQ(RectIn(c.window, Widget(c.control)), c.layout.Of(c.control.Name().c_str()))
            << c.window.Name() << "." << c.control.Name();
    }
    EXPECT_EQ(About().Button1.Caption(), _("Dismiss"));
    EXPECT_EQ(Manual().Button1.Caption(), _("Dismiss"));
}

// Every line of each label lies whole inside the label and centred, in the
// designed font, or where that font is too wide for the box (this machine's
// "Sans" is wider than the designer's) in a smaller size of it.
TEST_F(HelpWindowLookTest, AboutTextsWholeAndCentred) {
    struct Case {
        const ui::Label& label;
        const char* text;  // null: any text
        int lines;
        // In pixels at the design resolution; the checks scale it with ui::Scaled before
        // comparing.
        int designHeight;
        bool bold;
        // Allows a smaller font than designed. A label without it must match the scaled height
        // exactly.
        bool mayShrink;
    };
    // Only the second label may shrink. The third and fourth are merely required to have some
    // text; the version in the fourth has a test of its own.
    const Case cases[] = {
        {About().Label1, "Corvane ZERO Zuzar", 1, 27, true, false},
        {About().Label2,
         _("A little program to encode the 32 characters of the\n"
           "Corvane/200 italian army teletypewriter autoresponse PROM"),
         2, 21, false, true},
        {About().Label3, nullptr, 1, 18, false, false},
        {About().Label4, nullptr, 1, 18, false, false},
    };
    Open("MABOUT", About());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.Name());
        if (c.text) {
            EXPECT_EQ(c.label.Caption(), c.text);
        }
        EXPECT_FALSE(c.label.Caption().empty());

        GtkWidget* text = TextWidget(c.label);
        const PangoFontDescription* font = FontOf(text);
        // Fitting a text may change the size of the font, but neither its family nor its weight.
        EXPECT_STREQ(pango_font_description_get_family(font), "Sans");
        EXPECT_EQ(pango_font_description_get_weight(font) == PANGO_WEIGHT_BOLD, c.bold);
        const int pixels = PixelHeightOf(text);
        if (c.mayShrink) {
            // Shrinking stops at two thirds: with a scaled height of 21, sizes from 14 to 21 pass.
            // A text that needs less than that would be too small beside the design.
            EXPECT_LE(pixels, ui::Scaled(c.designHeight));
            EXPECT_GE(pixels, ui::Scaled(c.designHeight) * 2 / 3);
        } else {
            EXPECT_EQ(pixels, ui::Scaled(c.designHeight));
        }

        GtkAllocation box;
        gtk_widget_get_allocation(text, &box);
        int x = 0, y = 0;
        gtk_label_get_layout_offsets(GTK_LABEL(text), &x, &y);
        PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(text));
        // Counts lines after layout, so a text that wraps in a box too narrow for it is noticed:
        // the second label would then have three lines instead of two.
        EXPECT_EQ(pango_layout_get_line_count(layout), c.lines);
        PangoLayoutIter* line = pango_layout_get_iter(layout);
        // A Pango layout has at least one line, so the body can run before the first step of the
        // iterator.
        do {
            PangoRectangle extent;
            // Takes the logical rectangle, which spans the font's full line height, rather than
            // the ink of the letters that happen to be there.
            pango_layout_iter_get_line_extents(line, nullptr, &extent);
            // Converts from Pango units in place. As the first argument the rectangle is rounded
            // outwards, so it still covers the whole line.
            pango_extents_to_pixels(&extent, nullptr);
            const int left = x + extent.x - box.x;
            const int right = box.x + box.width - (x + extent.x + extent.width);
            EXPECT_GE(left, 0);
            EXPECT_GE(right, 0);
            // Two pixels of slack: 101 spare pixels can only split as 50 and 51, and rounding the
            // extents outwards may shift either side too.
            EXPECT_NEAR(left, right, 2);
            EXPECT_GE(y + extent.y, box.y);
            EXPECT_LE(y + extent.y + extent.height, box.y + box.height);
        } while (pango_layout_iter_next_line(line));
        pango_layout_iter_free(line);
    }
}

TEST_F(HelpWindowLookTest, PictureIsTheAboutJpegFillingItsControl) {
    Open("MABOUT", About());
    const ui::Picture& image = About().Image1;

    GError* error = nullptr;
    GdkPixbuf* file = gdk_pixbuf_new_from_file(ABOUT_PICTURE, &error);
    // The message is read only when the load has failed, which is when GDK has set the error.
    ASSERT_TRUE(file) << error->message;
    const ui::Rect box = AboutLayout().Of("Image1");
    // What the control shows is the file stretched over it.
    GdkPixbuf* stretched =
        gdk_pixbuf_scale_simple(file, box.Width, box.Height, GDK_INTERP_BILINEAR);
    // The stretched pixbuf has pixels of its own, so the file's can be released already.
    g_object_unref(file);
    GdkPixbuf* shown = Pixbuf(image);
    EXPECT_EQ(gdk_pixbuf_get_width(shown), box.Width);
    // Height and channel count stop the test when they differ, as the row reads below depend on
    // them. A wrong width is reported and handled by `same`.
    ASSERT_EQ(gdk_pixbuf_get_height(shown), box.Height);
    ASSERT_EQ(gdk_pixbuf_get_n_channels(shown), gdk_pixbuf_get_n_channels(stretched));
    // Copies just the pixels of a row. Rows may be padded up to the rowstride, for example 303
    // bytes of pixels in a row of 304, and the padding may differ between two equal pictures.
    const auto row = [&](GdkPixbuf* p, int y) {
        return std::string(reinterpret_cast<const char*>(gdk_pixbuf_get_pixels(p)) +
                               y * gdk_pixbuf_get_rowstride(p),
                           gdk_pixbuf_get_width(p) * gdk_pixbuf_get_n_channels(p));
    };
    // Starts false when the widths differ, and the loop ends at the first row that does not match.
    bool same = gdk_pixbuf_get_width(shown) == box.Width;
    for (int y = 0; same && y < box.Height; ++y) same = row(shown, y) == row(stretched, y);
    EXPECT_TRUE(same) << "the built-in picture is not resources/about.jpg";
    g_object_unref(stretched);

    // The control's X window holds that picture to its edges: the light tape
    // across the dark panel, not an empty area.
    Settle();
    GdkPixbuf* screen =
        ScreenPixels(gtk_widget_get_window(Widget(image)), 0, 0, box.Width, box.Height);
    ASSERT_TRUE(screen);
    // Sums the differences of all samples and keeps the extremes seen on screen. A JPEG has no
    // alpha channel, hence three bytes a pixel; each pixbuf is walked by its own rowstride.
    long difference = 0;
    int darkest = 255, lightest = 0;
    for (int row = 0; row < box.Height; ++row) {
        const guchar* a = gdk_pixbuf_get_pixels(shown) + row * gdk_pixbuf_get_rowstride(shown);
        const guchar* b = gdk_pixbuf_get_pixels(screen) + row * gdk_pixbuf_get_rowstride(screen);
        for (int i = 0; i < box.Width * 3; ++i) {
            difference += std::abs(a[i] - b[i]);
            darkest = std::min<int>(darkest, b[i]);
            lightest = std::max<int>(lightest, b[i]);
        }
    }
    g_object_unref(screen);
    // Allows an average difference of a hundredth of a level per sample: a picture of 200 by 100
    // has 60000 samples and may differ by 600 in total.
    EXPECT_LE(difference, box.Width * box.Height * 3 / 100) << "the screen differs from the pixbuf";
    // An area of one flat colour would give 0 here; the picture must span more than half of the 0
    // to 255 range.
    EXPECT_GT(lightest - darkest, 128);
}

// About names the version that `corvanecoder --version` prints after the
// program's name.
TEST_F(HelpWindowTest, AboutShowsTheVersionOfTheVersionOption) {
    // The C locale keeps the program's output untranslated, so the prefix checked below is fixed.
    const ProgramResult run = RunProgram({build_tree::Program, "--version"}, {"LC_ALL=C"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.output.starts_with("corvanecoder ")) << run.output;
    // The prefix with its space is 13 characters long. For "corvanecoder 1.0.0" the newline is at
    // 18, so 18 - 13 = 5 characters are taken. Without a newline the count is huge and substr
    // takes the rest.
    const std::string version = run.output.substr(13, run.output.find('\n') - 13);
    ASSERT_FALSE(version.empty());
    const std::string shown = About().Label4.Caption();
    // The space before the version matters: without it "11.0.0" would pass for "1.0.0".
    EXPECT_TRUE(shown.ends_with(" " + version)) << shown;
    EXPECT_NE(shown, version);  // said in words too: "Version 1.0.0"
}

TEST_F(HelpWindowTest, ManualHoldsItsLinesExactly) {
    ui::Memo& memo = Manual().Memo1;
    std::string expected;
    // The last line gets a newline too, so the memo's text must end with one.
    for (const char* line : TheManual) expected += std::string(line) + "\n";
    EXPECT_EQ(TextOf(memo), expected);
    // The empty line after that final newline must not be counted. The ASSERT also keeps the index
    // into TheManual within its bounds below.
    ASSERT_EQ(LineCount(memo), static_cast<int>(std::size(TheManual)));
    for (int i = 0; i < LineCount(memo); ++i)
        EXPECT_EQ(LineOf(memo, i), TheManual[i]) << "line " << i + 1;
    // Read-only for the user; the program can still set the text through the buffer.
    EXPECT_FALSE(gtk_text_view_get_editable(GTK_TEXT_VIEW(TextWidget(memo))));
}

// Keys typed in the manual change nothing: not the manual, which is for
// reading, nor the autoresponse text, the strip, the counter, the dump view
// or the main window's title.
TEST_F(HelpWindowTest, TypingInTheManualChangesNothing) {
    // Gives the main window something to lose. The program puts the LETTERS mark in front, so two
    // keys make the three symbols "]AB".
    Type("ab");
    ASSERT_EQ(form->Answerback.Text(), "]AB");
    const std::string title = form->Caption();

    Open("MMAN", Manual());
    FocusOn(Manual());
    ui::Memo& memo = Manual().Memo1;
    // Without the focus in the memo the keys would go elsewhere and the test would prove nothing.
    ASSERT_TRUE(memo.Focused());
    // A letter, a figure, an erasing key, a line break and a tab: in the main window such keys
    // could add to the text or remove from it.
    PressKeys({"q", "7", "BackSpace", "z", "Return", "Tab"});
    // Lets the program handle the keys first; checking at once could pass before they have had any
    // effect.
    Settle();

    ASSERT_EQ(LineCount(memo), static_cast<int>(std::size(TheManual)));
    for (int i = 0; i < LineCount(memo); ++i) EXPECT_EQ(LineOf(memo, i), TheManual[i]);

    EXPECT_EQ(form->Answerback.Text(), "]AB");
    EXPECT_EQ(form->Answerback.SymbolCount(), 3);
    EXPECT_EQ(Strip(), "]AB_");
    EXPECT_EQ(Counter(), "3");
    EXPECT_EQ(LineCount(form->MDUMP), 0);
    EXPECT_EQ(form->Caption(), title);
    EXPECT_TRUE(OnScreen(*form));
}

TEST_F(HelpWindowTest, AboutTwiceLeavesOneAboutWindowInFront) {
    // The stacking order is asked for these three windows, and the last one in the result is on
    // top.
    const std::vector<GtkWidget*> ours{Widget(*form), Widget(About()), Widget(Manual())};
    // Remembered to show that the second Open raises the existing window instead of building
    // another.
    GtkWidget* const aboutWindow = Widget(About());

    Open("MABOUT", About());
    Open("MMAN", Manual());  // now the manual lies over it
    ASSERT_EQ(StackingOrder(ours).back(), Widget(Manual()));
    Open("MABOUT", About());

    EXPECT_EQ(StackingOrder(ours),
              (std::vector<GtkWidget*>{Widget(*form), Widget(Manual()), Widget(About())}));
    EXPECT_TRUE(SettleUntil([&] { return HasInputFocus(Widget(About())); }));
    EXPECT_EQ(Widget(About()), aboutWindow);
    int shown = 0;
    // GTK lists hidden toplevels too, so the loop also checks visibility. The list is freed
    // afterwards, but its widgets are not ours to release.
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* w = toplevels; w; w = w->next)
        if (gtk_widget_get_visible(GTK_WIDGET(w->data)) &&
            gtk_window_get_title(GTK_WINDOW(w->data)) == std::string("About CorvaneCoder"))
            ++shown;
    g_list_free(toplevels);
    EXPECT_EQ(shown, 1);
}

// Dismiss (a real click on the button) and the window manager's close both
// only hide the window; the Help entry brings back the same one, as the user
// left it.
TEST_F(HelpWindowTest, ClosedWindowsComeBackTheSame) {
    struct Case {
        const char* item;
        const ui::Form& window;
        const ui::Button& dismiss;
    };
    const Case cases[] = {
        {"MABOUT", About(), About().Button1},
        {"MMAN", Manual(), Manual().Button1},
    };
    // This buffer serves as the marker in the About rounds too: closing either window must leave
    // the manual's text alone.
    GtkTextBuffer* manual = gtk_text_view_get_buffer(GTK_TEXT_VIEW(TextWidget(Manual().Memo1)));
    for (const Case& c : cases) {
        // Two windows and two ways to close them make four rounds, each starting with the window
        // hidden.
        for (const bool byWindowManager : {false, true}) {
            SCOPED_TRACE(std::string(c.item) + (byWindowManager ? ", closed" : ", dismissed"));
            Open(c.item, c.window);
            GtkWidget* const window = Widget(c.window);
            // The address of a control inside the window is kept too, to tell a window shown again
            // from one filled with new controls.
            const ui::Control* const button = &c.window.Find<ui::Control>("Button1");
            // The marker is set through the buffer, which works although the view refuses typing.
            // A manual that was filled again on reopening would lose it.
            gtk_text_buffer_set_text(manual, "edited", -1);

            if (byWindowManager)
                RequestClose(window);
            else
                Click(Widget(c.dismiss));
            // Both ways of closing take effect through the main loop, so the test waits for the
            // unmapping before it checks the form.
            ASSERT_TRUE(SettleUntil([&] { return !gtk_widget_get_mapped(window); }));
            EXPECT_FALSE(c.window.Visible());
            // Closing a help window must not take the main window, and with it the program, along.
            EXPECT_TRUE(OnScreen(*form));

            Open(c.item, c.window);
            EXPECT_EQ(Widget(c.window), window);
            EXPECT_EQ(&c.window.Find<ui::Control>("Button1"), button);
            EXPECT_EQ(TextOf(Manual().Memo1), "edited");
            // Hidden directly for the next round, whose Open would otherwise find the window
            // already on screen and prove nothing.
            gtk_widget_hide(window);
        }
    }
}

// A menu of the menu bar, with its entries, as the program shows them: the
// captions without their mnemonic marks.
struct ShownMenu {
    std::string title;
    // In menu order, without separators and other items that have no caption.
    std::vector<std::string> entries;
};

// A separator has no label as its child and yields an empty string. GTK returns a label's text
// without the mnemonic underscore, so "_Exit" reads "Exit".
std::string CaptionOf(GtkWidget* item) {
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(item));
    return child && GTK_IS_LABEL(child) ? gtk_label_get_text(GTK_LABEL(child)) : "";
}

// Each call for children returns a new list that is freed here, while the widgets stay with their
// containers. A title without a submenu is kept with no entries, which the test below reports.
std::vector<ShownMenu> MenusOf(GtkWidget* bar) {
    std::vector<ShownMenu> menus;
    GList* titles = gtk_container_get_children(GTK_CONTAINER(bar));
    for (GList* title = titles; title; title = title->next) {
        ShownMenu menu{CaptionOf(GTK_WIDGET(title->data)), {}};
        GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(title->data));
        GList* items = submenu ? gtk_container_get_children(GTK_CONTAINER(submenu)) : nullptr;
        for (GList* item = items; item; item = item->next)
            if (const std::string caption = CaptionOf(GTK_WIDGET(item->data)); !caption.empty())
                menu.entries.push_back(caption);
        g_list_free(items);
        menus.push_back(menu);
    }
    g_list_free(titles);
    return menus;
}

// Runs in English and again in Italian: the manual names every entry of
// every menu, read from the menu bar itself, each on a line of its own under
// the heading that names its menu, as "  Entry: what it does" (an entry
// that opens a dialog or window drops its "...").
TEST_F(HelpWindowTest, ManualNamesEveryMenuEntryUnderItsMenu) {
    // Read from the window and not from TheManual, so the check also holds for a translated
    // manual.
    std::vector<std::string> lines;
    for (int i = 0; i < LineCount(Manual().Memo1); ++i) lines.push_back(LineOf(Manual().Memo1, i));
    // A heading starts at the left margin: "Options menu" is one, while "  Exit: ...", a line of
    // two spaces and an empty line are not.
    const auto heading = [](const std::string& line) {
        return !line.empty() && line.front() != ' ';
    };
    const std::vector<ShownMenu> menus = MenusOf(MenuBar(*form));
    // With no menus found the loop below would pass without checking anything.
    ASSERT_GE(menus.size(), 3u);
    for (const ShownMenu& menu : menus) {
        SCOPED_TRACE(menu.title);
        ASSERT_FALSE(menu.entries.empty());
        // The title need only occur in the heading: "File" is found in "File menu". The first
        // heading that matches is taken.
        const auto title = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return heading(line) && line.find(menu.title) != std::string::npos;
        });
        // Must stop the test here, as stepping past the end of the vector in the next statement
        // would be undefined.
        ASSERT_NE(title, lines.end()) << "no heading names the menu";
        // The section runs to the next heading, or to the end of the manual for the last one. An
        // entry described under another menu therefore does not count.
        const auto end = std::find_if(title + 1, lines.end(), heading);
        // Copied, because the dots are cut from it: "Verify chip read..." becomes "Verify chip
        // read".
        for (std::string entry : menu.entries) {
            if (entry.ends_with("...")) entry.resize(entry.size() - 3);
            EXPECT_NE(std::find_if(title + 1, end,
                                   [&](const std::string& line) {
                                       // The colon makes the whole name count, so "Export" alone
                                       // would not match "  Export tape: ...". Lines that continue
                                       // a description are indented by four spaces and do not
                                       // match either.
                                       return line.starts_with("  " + entry + ":");
                                   }),
                      end)
                << "the manual does not name " << entry << " under " << *title;
        }
    }
}

}  // namespace
}  // namespace corvane::test
