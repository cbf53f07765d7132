#include "file_dialog.h"

#include <gtk/gtk.h>

#include <vector>

#include "file_path.h"
#include "form.h"
#include "gtk_common.h"
#include "native.h"
#include "utf8.h"
#include "widgets.h"

namespace corvane::ui {

namespace {

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const auto end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// GTK matches a pattern against the name it shows, which for a name that is
// not valid UTF-8 ends in " (invalid encoding)": such a file.bin would be
// hidden by "*.bin". So the pattern is matched against the file's own name.
gboolean MatchesName(const GtkFileFilterInfo* info, gpointer pattern) {
    const char* path = info->filename ? info->filename : info->display_name;
    if (!path) return FALSE;
    // The pattern matcher needs UTF-8.
    return g_pattern_match_simple(static_cast<const char*>(pattern),
                                  ValidUtf8(Taken(g_path_get_basename(path))).c_str());
}

void AddFilters(GtkFileChooser* chooser, std::string_view filter) {
    const auto parts = Split(filter, '|');
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        GtkFileFilter* entry = gtk_file_filter_new();
        gtk_file_filter_set_name(entry, parts[i].c_str());
        for (const std::string& pattern : Split(parts[i + 1], ';')) {
            // In GTK "*.*" matches only names with a dot; it is meant as
            // every file.
            gtk_file_filter_add_custom(entry,
                                       static_cast<GtkFileFilterFlags>(
                                           GTK_FILE_FILTER_FILENAME | GTK_FILE_FILTER_DISPLAY_NAME),
                                       MatchesName,
                                       g_strdup(pattern == "*.*" ? "*" : pattern.c_str()), g_free);
        }
        gtk_file_chooser_add_filter(chooser, entry);  // the first one added is shown
    }
}

struct ExtensionRequest {
    GtkWidget* dialog;
    std::string extension;
};

// An emission hook runs before the chooser's own response handler, which
// asks whether to replace an existing file: so the question is asked about
// the name with its extension. A name that is a folder is left alone, for the
// chooser to open it.
gboolean AddDefaultExtension(GSignalInvocationHint*, guint, const GValue* params, gpointer data) {
    const auto& request = *static_cast<const ExtensionRequest*>(data);
    if (g_value_get_object(&params[0]) != request.dialog ||
        g_value_get_int(&params[1]) != GTK_RESPONSE_ACCEPT)
        return TRUE;
    auto* chooser = GTK_FILE_CHOOSER(request.dialog);
    const std::string path = Taken(gtk_file_chooser_get_filename(chooser));
    if (path.empty() || HasExtension(path) || g_file_test(path.c_str(), G_FILE_TEST_IS_DIR))
        return TRUE;
    // The name box holds the name relative to the folder shown, in UTF-8.
    std::string folder = Taken(gtk_file_chooser_get_current_folder(chooser));
    if (!folder.ends_with('/')) folder += '/';
    const std::string typed = path.starts_with(folder) ? path.substr(folder.size()) : path;
    gtk_file_chooser_set_current_name(chooser,
                                      (EditableFileName(typed) + request.extension).c_str());
    return TRUE;
}

// The file is taken as the answer comes: a folder that the chooser is still
// loading can clear its selection before the dialog's loop returns.
void KeepChosenFile(GtkDialog* dialog, gint response, gpointer chosen) {
    if (response == GTK_RESPONSE_ACCEPT)
        *static_cast<std::string*>(chosen) =
            Taken(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)));
}

// The chooser's own question whether to replace a file, for a file that the
// chooser cannot name itself; true for Replace.
bool AskToReplace(GtkWidget* chooser, const std::string& path) {
    const ReplaceQuestionTexts texts = ReplaceQuestion();
    GtkWidget* question = gtk_message_dialog_new(
        GTK_WINDOW(chooser), GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, texts.question,
        DisplayFileName(NameOf(path)).c_str());
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(question), texts.detail,
                                             DisplayFileName(NameOf(FolderOf(path))).c_str());
    gtk_dialog_add_button(GTK_DIALOG(question), texts.cancel, GTK_RESPONSE_CANCEL);
    gtk_dialog_add_button(GTK_DIALOG(question), texts.replace, GTK_RESPONSE_ACCEPT);
    gtk_dialog_set_default_response(GTK_DIALOG(question), GTK_RESPONSE_ACCEPT);
    const bool replace = gtk_dialog_run(GTK_DIALOG(question)) == GTK_RESPONSE_ACCEPT;
    gtk_widget_destroy(question);
    return replace;
}

}  // namespace

FileDialog::FileDialog(const FileDialogDef& def, Form& owner, bool save)
    : Component(def.name),
      Title(Translated(def.title)),
      InitialDir(def.initialDir),
      DefaultExt(def.defaultExt),
      Filter(Translated(def.filter)),
      OverwritePrompt(def.overwritePrompt),
      owner_(owner),
      save_(save) {}

bool FileDialog::Execute() {
    GtkWidget* dialog = NewFileChooser(Title.c_str(), Widget(owner_), save_);
    auto* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    AddFilters(chooser, Filter);

    const std::string folder = Taken(g_canonicalize_filename(InitialDir.c_str(), nullptr));
    gtk_file_chooser_set_current_folder(chooser, folder.c_str());
    const std::string proposed = NameOf(FileName);
    if (save_) {
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, OverwritePrompt);
        gtk_file_chooser_set_current_name(chooser, EditableFileName(proposed).c_str());
    } else if (!proposed.empty()) {
        const std::string path = folder + "/" + proposed;
        if (g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR))
            gtk_file_chooser_select_filename(chooser, path.c_str());
    }

    ExtensionRequest request{dialog, DefaultExt};
    const guint response = g_signal_lookup("response", GTK_TYPE_DIALOG);
    const gulong hook =
        save_ && !DefaultExt.empty()
            ? g_signal_add_emission_hook(response, 0, AddDefaultExtension, &request, nullptr)
            : 0;
    std::string answered;
    g_signal_connect_after(dialog, "response", G_CALLBACK(KeepChosenFile), &answered);
    std::string path;
    for (;;) {
        answered.clear();
        const bool chosen = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT;
        path = chosen ? answered : "";
        // The name box holds UTF-8: a proposed name that is not, taken as
        // the box shows it, means the file of that name as the file system
        // has it, which the chooser could neither name nor ask about.
        const std::string boxed = Taken(g_filename_from_utf8(EditableFileName(proposed).c_str(), -1,
                                                             nullptr, nullptr, nullptr));
        if (!save_ || path.empty() || boxed == proposed || NameOf(path) != boxed ||
            FolderOf(path) != folder)
            break;
        path = FolderOf(path) + "/" + proposed;
        if (!OverwritePrompt || !g_file_test(path.c_str(), G_FILE_TEST_EXISTS) ||
            AskToReplace(dialog, path))
            break;
    }
    if (hook) g_signal_remove_emission_hook(response, hook);
    gtk_widget_destroy(dialog);
    if (path.empty()) return false;
    // A name typed in the open dialog that names no file may mean the file
    // with the default extension; a link that leads nowhere is its own fault.
    if (!save_ && !HasExtension(path) && !g_file_test(path.c_str(), G_FILE_TEST_EXISTS) &&
        !g_file_test(path.c_str(), G_FILE_TEST_IS_SYMLINK))
        path += DefaultExt;
    FileName = path;
    return true;
}

std::string EditableFileName(std::string_view fileName) {
    return Taken(g_filename_display_name(std::string(fileName).c_str()));
}

std::string DisplayFileName(std::string_view fileName) {
    return ShownName(EditableFileName(fileName));
}

}  // namespace corvane::ui
