// The windows in the user's language. Each case runs the test again in a
// child under one locale, which walks the main window and its menus, the open
// and save dialogs, a message, About and the manual, and writes down every
// text they show; the parent judges them: exactly the English texts under C,
// POSIX, US English, a language without a catalogue and a locale that is not
// installed; Italian under Italian; and under the pseudo-translation, no text
// that did not come from the catalogue. The locales are compiled for the
// tests (tests/i18n/compile-locales), not taken from the machine.
#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "build_tree.h"
#include "dialog_answers.h"
#include "gtk_version.h"
#include "main_window.h"
#include "sandbox.h"
#include "subprocess.h"

namespace corvane::test {
namespace {

constexpr const char* TextMark = "text: ";

// A locale, as the entries a child's environment gets: the compiled
// locales unless it names its own LOCPATH, and no LANGUAGE unless it names
// one. LC_ALL and LC_MESSAGES are emptied, so that the developer's own do not
// win.
std::vector<std::string> Locale(std::vector<std::string> entries) {
    for (const std::string& fallback :
         {"LOCPATH=" + std::string(build_tree::TestLocales), std::string("LANGUAGE=")}) {
        const std::string_view name(fallback.data(), fallback.find('=') + 1);
        if (std::none_of(entries.begin(), entries.end(),
                         [&](const std::string& e) { return e.starts_with(name); }))
            entries.emplace_back(fallback);
    }
    entries.insert(entries.end(), {"LC_ALL=", "LC_MESSAGES="});
    return entries;
}

void Note(std::vector<std::string>& texts, const char* text) {
    if (text && *text) texts.emplace_back(text);
}

// The texts of a widget and everything in it, submenus too: labels, text
// views line by line, and what a screen reader says.
void CollectTexts(GtkWidget* widget, std::vector<std::string>& texts) {
    if (GTK_IS_LABEL(widget)) Note(texts, gtk_label_get_text(GTK_LABEL(widget)));
    if (GTK_IS_TEXT_VIEW(widget)) {
        GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(widget));
        GtkTextIter start, end;
        gtk_text_buffer_get_bounds(buffer, &start, &end);
        gchar* all = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
        gchar** lines = g_strsplit(all, "\n", -1);
        for (gchar** line = lines; *line; ++line) Note(texts, *line);
        g_strfreev(lines);
        g_free(all);
    }
    AtkObject* accessible = gtk_widget_get_accessible(widget);
    Note(texts, atk_object_get_name(accessible));
    Note(texts, atk_object_get_description(accessible));
    if (GTK_IS_MENU_ITEM(widget))
        if (GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(widget)))
            CollectTexts(submenu, texts);
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(
            GTK_CONTAINER(widget),
            [](GtkWidget* child, gpointer data) {
                CollectTexts(child, *static_cast<std::vector<std::string>*>(data));
            },
            &texts);
}

void CollectWindow(const ui::Form& window, std::vector<std::string>& texts) {
    Note(texts, window.Caption().c_str());
    CollectTexts(Widget(window), texts);
}

void CollectDialogs(const std::vector<SeenDialog>& seen, std::vector<std::string>& texts) {
    for (const SeenDialog& dialog : seen) {
        Note(texts, dialog.title.c_str());
        Note(texts, dialog.text.c_str());
        for (const SeenFilter& filter : dialog.filters) Note(texts, filter.name.c_str());
    }
}

// Entries of one menu (or of the menu bar) that share a mnemonic key, and
// so within each submenu.
void FindSharedMnemonics(GtkWidget* shell, std::vector<std::string>& shared) {
    std::map<guint, std::string> taken;
    GList* items = gtk_container_get_children(GTK_CONTAINER(shell));
    for (GList* item = items; item; item = item->next) {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(item->data));
        if (!child || !GTK_IS_LABEL(child)) continue;
        const std::string caption = gtk_label_get_text(GTK_LABEL(child));
        const guint key = gdk_keyval_to_lower(gtk_label_get_mnemonic_keyval(GTK_LABEL(child)));
        if (key != GDK_KEY_VoidSymbol) {
            if (taken.count(key)) shared.push_back(taken[key] + " and " + caption);
            taken[key] = caption;
        }
        if (GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(item->data)))
            FindSharedMnemonics(submenu, shared);
    }
    g_list_free(items);
}

struct Walk {
    std::vector<std::string> texts;
    std::vector<std::string> sharedMnemonics;  // "Encode and Exit": each with E
    bool gtkTranslated = false;                // GTK's own texts follow the locale too
    std::string proposed;                      // the name a fresh work's save proposes
};

constexpr const char* SharedMark = "shared mnemonic: ";
constexpr const char* ProposedMark = "proposed: ";  // the save dialog's first name

class LanguageTest : public MainWindowTest {
protected:
    // In the child: every window, dialog and message, in a fixed order; the
    // texts go to standard output for the parent.
    void WalkAndWriteDown() {
        std::vector<std::string> texts;
        CollectWindow(*form, texts);
        CollectDialogs(RunMenuEntry(*form, "MLOAD", {CancelDialog()}), texts);
        CollectDialogs(
            RunMenuEntry(*form, "MLOAD",
                         {Choose(ChildFolder().string(), "short.bin"), DismissMessage()}),
            texts);
        const auto save = RunMenuEntry(*form, "MSAVEBIN", {CancelDialog()});
        CollectDialogs(save, texts);
        if (!save.empty()) std::printf("%s%s\n", ProposedMark, save.front().proposed.c_str());
        // No one may create a file in /proc: the save fails, with its message.
        CollectDialogs(
            RunMenuEntry(*form, "MSAVEBIN", {Choose("/proc", "call.bin"), DismissMessage()}),
            texts);
        CollectDialogs(RunMenuEntry(*form, "MSAVEIHEX", {CancelDialog()}), texts);
        for (const char* item : {"MABOUT", "MMAN"})
            gtk_menu_item_activate(GTK_MENU_ITEM(Widget(form->Find<ui::MenuItem>(item))));
        Settle();
        CollectWindow(*form->FABOUT, texts);
        CollectWindow(*form->FMAN, texts);
        std::vector<std::string> shared;
        FindSharedMnemonics(MenuBar(*form), shared);
        for (const std::string& pair : shared) std::printf("%s%s\n", SharedMark, pair.c_str());
        for (std::string text : texts) {
            for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos;)
                text.replace(at, 1, "\\n");
            std::printf("%s%s\n", TextMark, text.c_str());
        }
        if (GtkCancelCaption() != "_Cancel") std::printf("gtk translated\n");
        std::fflush(stdout);
    }

    // In the parent: the walk under `locale`.
    Walk WalkUnder(const std::vector<std::string>& locale) {
        Sandbox folder;
        std::ofstream(folder / "short.bin") << "short";
        const RerunResult child = RerunThisTest({.folder = folder.Path(), .env = Locale(locale)});
        EXPECT_TRUE(child.passed) << child.output;
        Walk walk;
        std::size_t at = 0;
        for (std::size_t end; (end = child.output.find('\n', at)) != std::string::npos;
             at = end + 1) {
            const std::string line = child.output.substr(at, end - at);
            if (line.starts_with(TextMark))
                walk.texts.push_back(line.substr(std::string_view(TextMark).size()));
            if (line.starts_with(SharedMark))
                walk.sharedMnemonics.push_back(line.substr(std::string_view(SharedMark).size()));
            if (line.starts_with(ProposedMark))
                walk.proposed = line.substr(std::string_view(ProposedMark).size());
            if (line == "gtk translated") walk.gtkTranslated = true;
        }
        EXPECT_GT(walk.texts.size(), 60u) << "the walk saw too little:\n" << child.output;
        return walk;
    }
};

TEST_F(LanguageTest, EnglishExactlyUnderEveryOtherLocale) {
    if (IsRerun()) return WalkAndWriteDown();
    const Walk english = WalkUnder({"LANG=C"});
    EXPECT_NE(std::find(english.texts.begin(), english.texts.end(), "Can't open file"),
              english.texts.end());
    EXPECT_NE(std::find(english.texts.begin(), english.texts.end(), "Can't save file"),
              english.texts.end());
    EXPECT_NE(std::find(english.texts.begin(), english.texts.end(), "Load BIN file"),
              english.texts.end());
    EXPECT_EQ(english.sharedMnemonics, std::vector<std::string>{});
    EXPECT_EQ(english.proposed, "Noname.bin");
    const std::vector<std::string> locales[] = {
        {"LANG=POSIX"},
        {"LANG=en_US.UTF-8"},
        // Italian first, then a language without a catalogue of ours.
        {"LANG=it_IT.UTF-8", "LANGUAGE=de"},
        // A locale that is not installed, though a catalogue is there.
        {"LANG=it_IT.UTF-8", "LOCPATH=/nonexistent"},
    };
    for (const auto& locale : locales) {
        SCOPED_TRACE(locale.front() + (locale.size() > 1 ? " " + locale.back() : ""));
        EXPECT_EQ(WalkUnder(locale).texts, english.texts);
    }
}

TEST_F(LanguageTest, ItalianUnderItalian) {
    if (IsRerun()) return WalkAndWriteDown();
    const Walk english = WalkUnder({"LANG=C"});
    for (const auto& locale : {std::vector<std::string>{"LANG=it_IT.UTF-8"},
                               std::vector<std::string>{"LANG=en_US.UTF-8", "LANGUAGE=it"}}) {
        SCOPED_TRACE(locale.back());
        const Walk italian = WalkUnder(locale);
        EXPECT_TRUE(italian.gtkTranslated) << "GTK's own texts are not in Italian";
        EXPECT_EQ(italian.sharedMnemonics, std::vector<std::string>{});
        EXPECT_EQ(italian.proposed, "Senza nome.bin");
        const std::set<std::string> shown(italian.texts.begin(), italian.texts.end());
        for (const char* text :
             {"Carica file BIN", "Salva file BIN", "Esporta file IHEX",
              "Stampa scheda dei codici...", "Codifica", "Esci", "Aiuto", "Manuale", "Informazioni",
              "Impossibile aprire il file", "Impossibile salvare il file",
              "File BIN, HEX, S-record e nastri", "Tutti i file", "Salva come...",
              "Informazioni su CorvaneCoder", "Un manuale molto breve", "Menu File", "Chiudi",
              "Cambio lettere: ciò che segue si stampa in lettere"})
            EXPECT_TRUE(shown.count(text)) << text;
        // The same windows, dialogs and lines, in other words.
        EXPECT_EQ(italian.texts.size(), english.texts.size());
        std::vector<std::string> both;
        std::set_intersection(shown.begin(), shown.end(), english.texts.begin(),
                              english.texts.end(), std::back_inserter(both));
        for (const std::string& text : both)
            EXPECT_TRUE(text.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos ||
                        text == "File" || text == "corvanecoder" || text.starts_with("Corvane"))
                << "still in English: " << text;
    }
}

// Under the pseudo-translation every text of the catalogue is in «»: a text
// without them never went through it. Only names and what the user's work
// shows may stand without.
TEST_F(LanguageTest, PseudoTranslationFindsNoTextLeftOut) {
    if (IsRerun()) return WalkAndWriteDown();
    const std::set<std::string> data = {
        "Corvane/200 ZERO Zuzar",  // the window title: the machine's name
        "Corvane ZERO Zuzar",      // About: the program's name
        "_",                       // the strip's cursor mark
        "0",                       // the counter
        "\u00B0",                  // the degree button
        g_get_application_name(),  // the message box's title: the program's name
    };
    const Walk pseudo = WalkUnder({"LANG=it_IT.UTF-8", "LANGUAGE=en@pseudo"});
    std::set<std::string> judged;
    for (const std::string& text : pseudo.texts) {
        if (data.count(text) || text.find_first_not_of(" ") == std::string::npos) continue;
        if (text.starts_with("$")) continue;  // the dump's lines
        EXPECT_TRUE(text.starts_with("\u00AB") && text.ends_with("\u00BB"))
            << "not through the catalogue: " << text;
        judged.insert(text);
    }
    // The walk met the menus, both messages, the save dialog, About and the
    // manual: a walk that saw none of them judged nothing.
    for (const char* text : {"Load BIN file", "Can't open file", "Can't save file", "Save as...",
                             "About CorvaneCoder", "A very small manual"})
        EXPECT_TRUE(judged.count("\u00AB" + std::string(text) + "\u00BB")) << text;
}

}  // namespace
}  // namespace corvane::test
