// Editing on screen: real key events and clicks reach the editor wherever
// the focus is, and the strip, the counter and the dump view show the result.
#include <gdk/gdkkeysyms.h>

#include "main_window.h"
#include "toolkit_state.h"

namespace corvane::test {
namespace {

// Base of the fixtures below. Its tests describe the text by what the strip shows: ']' and '[' are
// the shifts to letters and figures, and a closing '_' follows the last symbol and is not counted.
class EditingTest : public MainWindowTest {
protected:
    GtkWidget* MenuEntry(const char* name) const { return Widget(form->Find<ui::MenuItem>(name)); }
    // Copies the lines as they stand at the call, so a test that acts on the view again has to
    // call it again.
    std::vector<std::string> DumpLines() const {
        std::vector<std::string> lines;
        for (int i = 0; i < LineCount(form->MDUMP); ++i) lines.push_back(LineOf(form->MDUMP, i));
        return lines;
    }
};

TEST_F(EditingTest, StartState) {
    EXPECT_EQ(form->Caption(), "Corvane/200 ZERO Zuzar");
    EXPECT_EQ(Strip(), "_");
    EXPECT_EQ(Counter(), "0");
    // The counter's state is also its colour, read from one pixel near its corner.
    EXPECT_EQ(PixelAt(Widget(form->LCOUNT), 1, 1), CounterGreen);
    EXPECT_EQ(LineCount(form->MDUMP), 0);
    EXPECT_EQ(FocusedName(), "MDUMP");
}

// Where the focus is when the user types.
enum class Focused { Window, DumpView, Button };

// Each TEST_P of this class runs once for each Focused value. SetUp places the focus and TearDown
// checks that the test left it there.
class KeysTest : public EditingTest, public ::testing::WithParamInterface<Focused> {
protected:
    // The base's SetUp runs first, since the switch needs `form`.
    void SetUp() override {
        EditingTest::SetUp();
        switch (GetParam()) {
            case Focused::Window: gtk_window_set_focus(GTK_WINDOW(Widget(*form)), nullptr); break;
            case Focused::DumpView: gtk_widget_grab_focus(ui::AccessibleWidget(form->MDUMP)); break;
            case Focused::Button: gtk_widget_grab_focus(ui::AccessibleWidget(form->BLF)); break;
        }
        Settle();
    }
    // Typing never moves the focus, inserts into the dump view or presses a
    // focused button.
    void TearDown() override {
        // These checks run after each KeysTest, so a test that types '^' or fills the dump view
        // can't use this class. They come before the base's TearDown because they still read
        // `form`.
        EXPECT_EQ(LineCount(form->MDUMP), 0);
        EXPECT_EQ(Strip().find('^'), std::string::npos) << "the focused LF button was pressed";
        // Indexed by the value of Focused: the names must keep the order of its enumerators.
        const char* focused[] = {"nothing", "MDUMP", "BLF"};
        EXPECT_EQ(FocusedName(), focused[static_cast<int>(GetParam())]);
        EditingTest::TearDown();
    }
};

TEST_P(KeysTest, TypingBuildsTheTextWithShiftSymbols) {
    // Five keys make eight symbols, since a shift goes in where the set changes: ']' before Q, '['
    // before 7, ']' before Z. X and W are letters like Z and need none.
    Type("q7zxw");
    EXPECT_EQ(Strip(), "]Q[7]ZXW_");
    EXPECT_EQ(Counter(), "8");
    // BackSpace takes off one symbol, the W; the shift before Z stays.
    PressKey(GDK_KEY_BackSpace);
    EXPECT_EQ(Strip(), "]Q[7]ZX_");
    EXPECT_EQ(Counter(), "7");
}

TEST_P(KeysTest, KeysOutsideTheSymbolSetChangeNothing) {
    Type("a");
    for (const guint key :
         {GDK_KEY_exclam, GDK_KEY_numbersign, GDK_KEY_underscore, GDK_KEY_Escape, GDK_KEY_Delete})
        PressKey(key);
    // Return and KP_Enter press a focused button (below), and are no symbol.
    if (GetParam() != Focused::Button)
        for (const guint key : {GDK_KEY_Return, GDK_KEY_KP_Enter}) PressKey(key);
    EXPECT_EQ(Strip(), "]A_");
    EXPECT_EQ(Counter(), "2");
    PressKey(GDK_KEY_space);  // a symbol, and it presses no button either
    EXPECT_EQ(Strip(), "]A _");
}

// Return and KP_Enter press the focused button, as Space does in other
// programs (here Space is a symbol).
TEST_F(EditingTest, ReturnAndEnterPressTheFocusedButton) {
    // Built on EditingTest because the '^' expected here would fail the TearDown of KeysTest.
    Type("a");
    gtk_widget_grab_focus(ui::AccessibleWidget(form->BLF));
    Settle();
    PressKey(GDK_KEY_Return);
    // Polled, not read at once: GTK emits the click of a button activated by key only after a
    // short delay.
    EXPECT_TRUE(SettleUntil([&] { return Strip() == "]A^_"; })) << Strip();
    PressKey(GDK_KEY_KP_Enter);
    EXPECT_TRUE(SettleUntil([&] { return Strip() == "]A^^_"; })) << Strip();
    EXPECT_EQ(FocusedName(), "BLF");
}

TEST_P(KeysTest, TheTextStopsAt32SymbolsWithTheCounterRed) {
    // The shift takes one of the 32 places, so 31 of the 40 letters fit and the last nine are
    // dropped.
    Type(std::string(40, 'a'));
    EXPECT_EQ(Strip(), "]" + std::string(31, 'A') + "_");
    EXPECT_EQ(Counter(), "32");
    EXPECT_EQ(PixelAt(Widget(form->LCOUNT), 1, 1), CounterRed);
    // The red goes with the full text only: one symbol fewer, 31, and the counter is green again.
    PressKey(GDK_KEY_BackSpace);
    EXPECT_EQ(Counter(), "31");
    EXPECT_EQ(PixelAt(Widget(form->LCOUNT), 1, 1), CounterGreen);
}

// The returned word ends the test's name, as in Focus/KeysTest.<test>/DumpView, and so must differ
// for each value.
INSTANTIATE_TEST_SUITE_P(Focus, KeysTest,
                         ::testing::Values(Focused::Window, Focused::DumpView, Focused::Button),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Focused::Window: return "Window";
                                 case Focused::DumpView: return "DumpView";
                                 case Focused::Button: return "Button";
                             }
                             return "";
                         });

TEST_F(EditingTest, TabMovesTheFocusThroughTheButtonsInTheirOrder) {
    gtk_widget_grab_focus(ui::AccessibleWidget(form->MDUMP));
    std::vector<std::string> order;
    for (int i = 0; i < 7; ++i) {
        PressKey(GDK_KEY_Tab);
        order.push_back(FocusedName());
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"BLF", "BCR", "BFIGS", "BLTRS", "BWRU", "BBEL", "BDEG"}));
    // Tab entered no symbol, and passing over the buttons pressed none of them.
    EXPECT_EQ(Strip(), "_");
}

TEST_F(EditingTest, AltFOpensTheFileMenu) {
    GtkWidget* file = MenuEntry("MenuItem1");
    PressKey(GDK_KEY_f, GDK_MOD1_MASK);
    EXPECT_TRUE(SettleUntil(
        [&] { return gtk_widget_get_mapped(gtk_menu_item_get_submenu(GTK_MENU_ITEM(file))); }));
    // The F went to the menu alone; as a typed letter it would show as "]F_".
    EXPECT_EQ(Strip(), "_");
}

// Options, FIGS after space: a check entry that the editor follows from the
// next key on, leaving the text typed so far as it is.
TEST_F(EditingTest, FigsAfterSpaceEntryTurnsTheOptionOnAndOff) {
    GtkWidget* entry = MenuEntry("MFIGSSPACE");
    ASSERT_TRUE(GTK_IS_CHECK_MENU_ITEM(entry));
    EXPECT_FALSE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(entry)));
    Type("1 2");
    EXPECT_EQ(Strip(), "[1 2_");
    gtk_menu_item_activate(GTK_MENU_ITEM(entry));
    Settle();
    EXPECT_TRUE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(entry)));
    EXPECT_EQ(Strip(), "[1 2_");
    // With the option on, the 3 after a space gets a '[' although the text is in figures already.
    Type(" 3 ");
    // The button follows the option too: after the space it enters "[*", which brings the text to
    // ten symbols.
    Click(Widget(form->BWRU));
    EXPECT_EQ(Strip(), "[1 2 [3 [*_");
    EXPECT_EQ(Counter(), "10");
    gtk_menu_item_activate(GTK_MENU_ITEM(entry));
    Settle();
    EXPECT_FALSE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(entry)));
    // Off again, so the 4 after a space gets no shift.
    Type(" 4");
    EXPECT_EQ(Strip(), "[1 2 [3 [* 4_");
}

// File, Check answerback... shows the findings in a window of their own,
// for the text as it stood; typing on does not change them.
TEST_F(EditingTest, CheckWindowShowsTheFindings) {
    // Shifts count as symbols: ']' and "CORVANE" are 1 to 8, the space 9, "[12" 10 to 12, the next
    // space 13. Only that one is reported, as the space at 9 has a '[' after it.
    Type("corvane 12 34");
    gtk_menu_item_activate(GTK_MENU_ITEM(MenuEntry("MCHECK")));
    ASSERT_TRUE(SettleUntil([&] { return form->FCHECK->Visible(); }));
    // Reads the memo anew at each call, so the same lambda serves before and after the typing and
    // for the second check.
    auto lines = [&] {
        std::vector<std::string> shown;
        for (int i = 0; i < LineCount(form->FCHECK->Memo1); ++i)
            shown.push_back(LineOf(form->FCHECK->Memo1, i));
        return shown;
    };
    const std::vector<std::string> findings = {
        "It does not start with CR LF: the far machine prints it at the end of the line it was "
        "on",
        "'3' '4' after the space at symbol 13: a receiver that unshifts on space prints 'E' 'R'"};
    EXPECT_EQ(lines(), findings);
    EXPECT_EQ(form->FCHECK->Caption(), "Checks of telex practice");
    Type(" 5");
    EXPECT_EQ(lines(), findings);
    Click(Widget(form->FCHECK->Button1));
    // The window has to be gone before the second check, or the wait for it below would succeed at
    // once on the old one.
    EXPECT_TRUE(SettleUntil([&] { return !form->FCHECK->Visible(); }));

    // Starts over with an empty text; what was typed above would bring its findings back. The new
    // text opens with CR LF and has no space, so neither finding applies.
    form->FormCreate();
    Click(Widget(form->BCR));
    Click(Widget(form->BLF));
    Type("zero");
    gtk_menu_item_activate(GTK_MENU_ITEM(MenuEntry("MCHECK")));
    ASSERT_TRUE(SettleUntil([&] { return form->FCHECK->Visible(); }));
    EXPECT_EQ(lines(), std::vector<std::string>{"The checks find nothing."});
}

struct ButtonCase {
    const char* name;
    std::string fresh;  // the text after one click on an empty text
    // Only one place is left then, so a button that enters a shift and a symbol gets no further
    // than the shift.
    std::string at31;   // what one click appends to 31 symbols in letters
};

// CR and LF need no shift, even on an empty text; the last three are figures, and their '[' comes
// first.
const ButtonCase ButtonCases[] = {
    {"BLTRS", "]", "]"}, {"BFIGS", "[", "["}, {"BCR", "<", "<"},   {"BLF", "^", "^"},
    {"BWRU", "[*", "["}, {"BBEL", "[~", "["}, {"BDEG", "[|", "["},
};

class ButtonsTest : public EditingTest, public ::testing::WithParamInterface<ButtonCase> {
protected:
    GtkWidget* Button() const { return Widget(form->Find<ui::Button>(GetParam().name)); }
};

TEST_P(ButtonsTest, AClickAppendsItsSymbols) {
    Click(Button());
    EXPECT_EQ(Strip(), GetParam().fresh + "_");
    // Each character of `fresh` stands for one symbol, so its length is the count.
    EXPECT_EQ(Counter(), std::to_string(GetParam().fresh.size()));
    EXPECT_EQ(PixelAt(Widget(form->LCOUNT), 1, 1), CounterGreen);
}

TEST_P(ButtonsTest, OnAFullTextOnlyWhatFits) {
    // The shift and 30 letters make 31 symbols, one short of full.
    const std::string start = "]" + std::string(30, 'A');
    Type(std::string(30, 'a'));
    ASSERT_EQ(Strip(), start + "_");
    Click(Button());
    EXPECT_EQ(Strip(), start + GetParam().at31 + "_");
    EXPECT_EQ(Counter(), "32");
    EXPECT_EQ(PixelAt(Widget(form->LCOUNT), 1, 1), CounterRed);
    // On a full text a click changes nothing, whichever button it is.
    Click(Button());
    EXPECT_EQ(Strip(), start + GetParam().at31 + "_");
    EXPECT_EQ(Counter(), "32");
    EXPECT_EQ(PixelAt(Widget(form->LCOUNT), 1, 1), CounterRed);
}

INSTANTIATE_TEST_SUITE_P(Each, ButtonsTest, ::testing::ValuesIn(ButtonCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One dump: an empty line, then 32 bytes in rows of eight, each row ending in a space. The eight
// symbols of "]Q[7]ZXW" fill the first row exactly.
const std::vector<std::string> DumpOfQ7zxw{
    "",
    "$00  1F 1D 1B 1C 1F 11 17 19 ",
    "$08  00 00 00 00 00 00 00 00 ",
    "$10  00 00 00 00 00 00 00 00 ",
    "$18  00 00 00 00 00 00 00 00 ",
};

TEST_F(EditingTest, EncodeAndDumpAppendTheImage) {
    Type("q7zxw");
    gtk_menu_item_activate(GTK_MENU_ITEM(MenuEntry("MHDUMP")));  // not encoded yet: zeros
    gtk_menu_item_activate(GTK_MENU_ITEM(MenuEntry("MENCODE")));
    gtk_menu_item_activate(GTK_MENU_ITEM(MenuEntry("MHDUMP")));
    Settle();
    std::vector<std::string> expected{
        "", "$00  00 00 00 00 00 00 00 00 ", "$08  00 00 00 00 00 00 00 00 ",
        "$10  00 00 00 00 00 00 00 00 ", "$18  00 00 00 00 00 00 00 00 "};
    // Twice, because MENCODE appends a dump of its own and MHDUMP then repeats it: three dumps of
    // five lines in all.
    expected.insert(expected.end(), DumpOfQ7zxw.begin(), DumpOfQ7zxw.end());
    expected.insert(expected.end(), DumpOfQ7zxw.begin(), DumpOfQ7zxw.end());
    EXPECT_EQ(DumpLines(), expected);
    EXPECT_EQ(Strip(), "]Q[7]ZXW_");
    EXPECT_TRUE(form->Answerback.Encoded());
    // An edit makes the encoded image out of date, and the flag drops with the first key.
    Type("a");
    EXPECT_FALSE(form->Answerback.Encoded());
}

// CR and LF are the same in both shifts: typed, they enter their codes with
// no FIGS before them, as their buttons do.
TEST_F(EditingTest, TypedCrAndLfEnterTheirCodesWithNoShiftBefore) {
    Type("<^");
    EXPECT_EQ(Strip(), "<^_");
    EXPECT_EQ(Counter(), "2");
    gtk_menu_item_activate(GTK_MENU_ITEM(MenuEntry("MENCODE")));
    Settle();
    ASSERT_EQ(DumpLines().size(), 5u);
    EXPECT_EQ(DumpLines()[1], "$00  02 08 00 00 00 00 00 00 ");
    // A typed ']' enters the shift itself, and the '<' after it again gets none.
    Type("a1]<");
    EXPECT_EQ(Strip(), "<^]A[1]<_");
}

TEST_F(EditingTest, TheDumpViewIsReadOnlyButSelectable) {
    // Gives the view some text, as an empty buffer could not have a selection.
    gtk_menu_item_activate(GTK_MENU_ITEM(MenuEntry("MHDUMP")));
    Settle();
    GtkTextView* view = GTK_TEXT_VIEW(TextWidget(form->MDUMP));
    EXPECT_FALSE(gtk_text_view_get_editable(view));
    // Ctrl+A is left to the view, which selects everything.
    gtk_widget_grab_focus(ui::AccessibleWidget(form->MDUMP));
    PressKey(GDK_KEY_a, GDK_CONTROL_MASK);
    EXPECT_TRUE(gtk_text_buffer_get_has_selection(gtk_text_view_get_buffer(view)));
    EXPECT_EQ(LineCount(form->MDUMP), 5);
    // Ctrl+A did not reach the editor as the letter A.
    EXPECT_EQ(Strip(), "_");
}

TEST_F(EditingTest, ADoubleClickClearsTheDumpView) {
    DoubleClick(Widget(form->MDUMP));  // harmless on an empty view
    EXPECT_EQ(LineCount(form->MDUMP), 0);
    gtk_menu_item_activate(GTK_MENU_ITEM(MenuEntry("MHDUMP")));
    gtk_menu_item_activate(GTK_MENU_ITEM(MenuEntry("MHDUMP")));
    Settle();
    // Two dumps of five lines. Asserted so that the zero below can only come from the double
    // click.
    ASSERT_EQ(LineCount(form->MDUMP), 10);
    DoubleClick(Widget(form->MDUMP));
    EXPECT_EQ(LineCount(form->MDUMP), 0);
    EXPECT_EQ(Strip(), "_");
}

}  // namespace
}  // namespace corvane::test
