#include "dialog_answers.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <algorithm>
#include <cstring>

#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/menu.h"
#include "toolkit/widgets.h"

namespace corvane::test {

namespace {

constexpr guint TickMs = 20;
constexpr gint64 StepTimeoutUs = 20 * G_USEC_PER_SEC;   // a dialog that never comes
constexpr gint64 StrangerGraceUs = 3 * G_USEC_PER_SEC;  // a dialog nobody expects

std::string Taken(gchar* text) {
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

bool IsChooser(GtkWidget* w) { return GTK_IS_FILE_CHOOSER_DIALOG(w); }

// A file dialog shows the busy cursor while it loads a folder.
bool FolderLoaded(GtkWidget* chooser) {
    return gtk_widget_get_realized(chooser) &&
           !gdk_window_get_cursor(gtk_widget_get_window(chooser));
}
bool IsPrintDialog(GtkWidget* w) { return GTK_IS_PRINT_UNIX_DIALOG(w); }

// The question whether to replace a file is a message dialog over the
// chooser or the print dialog; the program's message box stands over the
// main window.
bool IsQuestion(GtkWidget* w) {
    GtkWindow* parent = gtk_window_get_transient_for(GTK_WINDOW(w));
    return GTK_IS_MESSAGE_DIALOG(w) && parent &&
           (IsChooser(GTK_WIDGET(parent)) || IsPrintDialog(GTK_WIDGET(parent)));
}

bool IsMessageBox(GtkWidget* w) { return GTK_IS_MESSAGE_DIALOG(w) && !IsQuestion(w); }

bool Fits(Step::Kind kind, GtkWidget* w) {
    switch (kind) {
        case Step::Kind::Choose:
        case Step::Kind::Cancel: return IsChooser(w);
        case Step::Kind::Replace:
        case Step::Kind::KeepOld: return IsQuestion(w);
        case Step::Kind::DismissMessage:
        case Step::Kind::PressButton: return IsMessageBox(w);
        case Step::Kind::PrintToFile:
        case Step::Kind::CancelPrint: return IsPrintDialog(w);
    }
    return false;
}

std::vector<GtkWidget*> VisibleDialogs() {
    std::vector<GtkWidget*> dialogs;
    GList* all = gtk_window_list_toplevels();
    for (GList* l = all; l; l = l->next) {
        auto* w = GTK_WIDGET(l->data);
        if (GTK_IS_DIALOG(w) && gtk_widget_get_visible(w)) dialogs.push_back(w);
    }
    g_list_free(all);
    return dialogs;
}

void FindNameBox(GtkWidget* w, gpointer found) {
    auto& box = *static_cast<GtkWidget**>(found);
    if (box) return;
    if (std::strcmp(G_OBJECT_TYPE_NAME(w), "GtkFileChooserEntry") == 0 &&
        gtk_widget_get_mapped(w)) {
        box = w;
    } else if (GTK_IS_CONTAINER(w)) {
        gtk_container_forall(GTK_CONTAINER(w), FindNameBox, found);
    }
}

// The name proposed in a save dialog's name box. The box may already have
// completed it inline from a file of the folder (a selected tail that the
// next key replaces): that tail is the chooser's suggestion, not the name.
std::string NameBoxText(GtkWidget* chooser) {
    GtkWidget* box = nullptr;
    FindNameBox(chooser, &box);
    if (!box) return "";
    std::string text = gtk_entry_get_text(GTK_ENTRY(box));
    gint start = 0, end = 0;
    if (gtk_editable_get_selection_bounds(GTK_EDITABLE(box), &start, &end) &&
        end == gtk_entry_get_text_length(GTK_ENTRY(box)) && start > 0)
        text.resize(g_utf8_offset_to_pointer(text.c_str(), start) - text.c_str());
    return text;
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (GDir* dir = g_dir_open(folder.c_str(), 0, nullptr)) {
        while (const char* name = g_dir_read_name(dir)) names.emplace_back(name);
        g_dir_close(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Each filter as GTK applies it to the files of the folder shown.
std::vector<SeenFilter> Filters(GtkFileChooser* chooser, const std::string& folder) {
    std::vector<SeenFilter> seen;
    GSList* filters = gtk_file_chooser_list_filters(chooser);
    for (GSList* l = filters; l; l = l->next) {
        auto* filter = GTK_FILE_FILTER(l->data);
        SeenFilter s{gtk_file_filter_get_name(filter), {}};
        for (const std::string& name : FilesIn(folder)) {
            const std::string path = folder + "/" + name;
            const std::string display = Taken(g_filename_display_name(name.c_str()));
            GtkFileFilterInfo info{};
            info.contains =
                GtkFileFilterFlags(GTK_FILE_FILTER_FILENAME | GTK_FILE_FILTER_DISPLAY_NAME);
            info.filename = path.c_str();
            info.display_name = display.c_str();
            if (gtk_file_filter_filter(filter, &info)) s.shows.push_back(name);
        }
        seen.push_back(s);
    }
    g_slist_free(filters);
    return seen;
}

void PickFilter(GtkFileChooser* chooser, const std::string& name) {
    GSList* filters = gtk_file_chooser_list_filters(chooser);
    for (GSList* l = filters; l; l = l->next)
        if (name == gtk_file_filter_get_name(GTK_FILE_FILTER(l->data)))
            gtk_file_chooser_set_filter(chooser, GTK_FILE_FILTER(l->data));
    g_slist_free(filters);
}

constexpr const char* FilePrinter = "Print to File";

void FindTreeView(GtkWidget* w, gpointer found) {
    auto& view = *static_cast<GtkWidget**>(found);
    if (view) return;
    if (GTK_IS_TREE_VIEW(w)) {
        view = w;
    } else if (GTK_IS_CONTAINER(w)) {
        gtk_container_forall(GTK_CONTAINER(w), FindTreeView, found);
    }
}

// Selects a printer in the print dialog's list as a click would; false while
// the list does not show it yet.
bool SelectPrinter(GtkWidget* dialog, const char* name) {
    GtkWidget* view = nullptr;
    FindTreeView(dialog, &view);
    if (!view) return false;
    GtkTreeModel* model = gtk_tree_view_get_model(GTK_TREE_VIEW(view));
    GtkTreeIter row;
    for (bool more = gtk_tree_model_get_iter_first(model, &row); more;
         more = gtk_tree_model_iter_next(model, &row)) {
        for (int column = 0; column < gtk_tree_model_get_n_columns(model); ++column) {
            // The list keeps each printer in a column of plain objects.
            if (!g_type_is_a(gtk_tree_model_get_column_type(model, column), G_TYPE_OBJECT))
                continue;
            GObject* object = nullptr;
            gtk_tree_model_get(model, &row, column, &object, -1);
            const bool found = object && GTK_IS_PRINTER(object) &&
                               std::strcmp(gtk_printer_get_name(GTK_PRINTER(object)), name) == 0;
            if (object) g_object_unref(object);
            if (found) {
                gtk_tree_selection_select_iter(gtk_tree_view_get_selection(GTK_TREE_VIEW(view)),
                                               &row);
                return true;
            }
        }
    }
    return false;
}

// The widgets of the file printer's option: the folder button and the name
// box (GTK 2), or the button that opens a file dialog for it (GTK 3).
struct FileOption {
    GtkWidget* folder = nullptr;
    GtkWidget* name = nullptr;
    GtkWidget* choose = nullptr;
};

void FindFileOption(GtkWidget* w, FileOption& found, bool inOption = false) {
    inOption = inOption || std::strcmp(G_OBJECT_TYPE_NAME(w), "GtkPrinterOptionWidget") == 0;
    if (inOption && GTK_IS_FILE_CHOOSER(w) && !found.folder) {
        found.folder = w;
    } else if (inOption && GTK_IS_ENTRY(w) && !found.name && gtk_widget_get_mapped(w)) {
        found.name = w;
    } else if (inOption && GTK_IS_BUTTON(w) && !GTK_IS_TOGGLE_BUTTON(w) && !found.choose &&
               gtk_widget_get_mapped(w)) {
        found.choose = w;
    } else if (GTK_IS_CONTAINER(w)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(w));
        for (GList* l = children; l; l = l->next)
            FindFileOption(GTK_WIDGET(l->data), found, inOption);
        g_list_free(children);
    }
}

// A file dialog open over `parent`, if any.
GtkWidget* ChooserOver(GtkWidget* parent) {
    GtkWidget* found = nullptr;
    GList* all = gtk_window_list_toplevels();
    for (GList* l = all; l && !found; l = l->next) {
        auto* w = GTK_WIDGET(l->data);
        if (IsChooser(w) && gtk_widget_get_visible(w) &&
            gtk_window_get_transient_for(GTK_WINDOW(w)) == GTK_WINDOW(parent))
            found = w;
    }
    g_list_free(all);
    return found;
}

bool PrinterIs(GtkWidget* dialog, const char* name) {
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(dialog));
    return printer && std::strcmp(gtk_printer_get_name(printer), name) == 0;
}

// The file that the print dialog would print to.
std::string OutputPath(GtkWidget* dialog) {
    GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(GTK_PRINT_UNIX_DIALOG(dialog));
    const char* uri = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI);
    std::string path = uri ? Taken(g_filename_from_uri(uri, nullptr, nullptr)) : "";
    g_object_unref(settings);
    return path;
}

// The buttons of a dialog's button row, left to right.
std::vector<GtkWidget*> ButtonsOf(GtkWidget* dialog) {
    GtkWidget* ok = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    std::vector<GtkWidget*> buttons;
    if (!ok) return buttons;
    GList* children = gtk_container_get_children(GTK_CONTAINER(gtk_widget_get_parent(ok)));
    for (GList* l = children; l; l = l->next)
        if (GTK_IS_BUTTON(l->data) && gtk_widget_get_visible(GTK_WIDGET(l->data)))
            buttons.push_back(GTK_WIDGET(l->data));
    g_list_free(children);
    // As they show: the list of a box need not be in that order.
    std::sort(buttons.begin(), buttons.end(), [](GtkWidget* a, GtkWidget* b) {
        GtkAllocation left, right;
        gtk_widget_get_allocation(a, &left);
        gtk_widget_get_allocation(b, &right);
        return left.x < right.x;
    });
    return buttons;
}

// A button's caption as it shows, without its access key's underline (GTK 2
// names its OK button by the stock item, "gtk-ok").
std::string CaptionOf(GtkWidget* button) {
    const char* label = gtk_button_get_label(GTK_BUTTON(button));
    std::string caption;
    for (const char* c = label ? label : ""; *c; ++c)
        if (*c != '_' || !gtk_button_get_use_underline(GTK_BUTTON(button)))
            caption += *c;
        else if (c[1] == '_')
            caption += *++c;
    return caption;
}

std::string TextOf(GtkWidget* message, const char* property = "text") {
    gchar* text = nullptr;
    g_object_get(message, property, &text, nullptr);
    return Taken(text);
}

}  // namespace

struct DialogAnswers::State {
    std::vector<Step> steps;
    std::size_t next = 0;
    int phase = 0;
    bool recorded = false;         // the dialog of the step under way is in `seen`
    bool asked = false;            // the print dialog's file is asked for
    bool askedFolder = false;      // the folder of its file dialog is asked for
    GtkWidget* current = nullptr;  // the dialog of the step under way; a weak pointer
    std::vector<SeenDialog> seen;
    std::string problem;
    gint64 stepStarted = g_get_monotonic_time();
    gint64 strangerSince = 0;
    guint source = 0;

    void Follow(GtkWidget* dialog) {
        Forget();
        current = dialog;
        g_object_add_weak_pointer(G_OBJECT(current), reinterpret_cast<gpointer*>(&current));
    }
    void Forget() {
        if (current)
            g_object_remove_weak_pointer(G_OBJECT(current), reinterpret_cast<gpointer*>(&current));
        current = nullptr;
    }
    void StepDone() {
        Forget();
        ++next;
        phase = 0;
        recorded = asked = askedFolder = false;
        stepStarted = g_get_monotonic_time();
    }
    void Fail(const std::string& what) {
        if (problem.empty()) problem = what;
        Forget();
        next = steps.size();
    }

    void Record(GtkWidget* dialog) {
        SeenDialog s;
        s.title = gtk_window_get_title(GTK_WINDOW(dialog));
        if (IsChooser(dialog)) {
            auto* chooser = GTK_FILE_CHOOSER(dialog);
            s.folder = Taken(gtk_file_chooser_get_current_folder(chooser));
            if (gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_SAVE)
                s.proposed = NameBoxText(dialog);
            s.filters = Filters(chooser, s.folder);
        } else if (IsPrintDialog(dialog)) {
            s.proposed = OutputPath(dialog);
        } else {
            s.text = TextOf(dialog);
            s.detail = TextOf(dialog, "secondary-text");
            for (GtkWidget* button : ButtonsOf(dialog)) s.buttons.push_back(CaptionOf(button));
        }
        seen.push_back(s);
    }

    // One tick of a step on its dialog; true when the step is done.
    bool Advance(const Step& step, GtkWidget* dialog) {
        if (step.kind == Step::Kind::PrintToFile) return AdvancePrint(step, dialog);
        if (!recorded) {
            // A file dialog is recorded once it shows its first folder.
            if (IsChooser(dialog) &&
                Taken(gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(dialog))).empty())
                return false;
            Record(dialog);
            recorded = true;
        }
        switch (step.kind) {
            case Step::Kind::Choose: return AdvanceChoice(step, dialog);
            case Step::Kind::Cancel:
                // Closed once its folder has loaded, as a user who sees it
                // would: GTK 2's file dialog, closed while it still loads
                // one, can outlive its list (its own lookups of the places
                // hold it) and then load the folder into the list destroyed.
                if (IsChooser(dialog) && !FolderLoaded(dialog)) return false;
                gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
                break;
            case Step::Kind::KeepOld:
                gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
                break;
            case Step::Kind::Replace:
                gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
                break;
            case Step::Kind::DismissMessage:
                gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
                break;
            case Step::Kind::PressButton: {
                const auto buttons = ButtonsOf(dialog);
                const auto button = std::find_if(buttons.begin(), buttons.end(), [&](GtkWidget* b) {
                    return CaptionOf(b) == step.name;
                });
                if (button == buttons.end()) {
                    Fail("no button \"" + step.name + "\" in the box \"" + TextOf(dialog) + "\"");
                    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
                    return true;
                }
                gtk_button_clicked(GTK_BUTTON(*button));
                break;
            }
            case Step::Kind::CancelPrint:
                gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
                break;
            case Step::Kind::PrintToFile: break;
        }
        return true;
    }

    // The print dialog: the file printer is picked from the list once the
    // printers have loaded, then the paper, the file and the format.
    bool AdvancePrint(const Step& step, GtkWidget* dialog) {
        auto* print = GTK_PRINT_UNIX_DIALOG(dialog);
        switch (phase) {
            case 0:
                if (!SelectPrinter(dialog, FilePrinter) || !PrinterIs(dialog, FilePrinter))
                    return false;
                NextPhase();
                return false;
            case 1:
                // The file printer's options follow its selection.
                if (OutputPath(dialog).empty()) return false;
                Record(dialog);
                if (!step.paper.empty()) {
                    GtkPageSetup* page = gtk_page_setup_new();
                    GtkPaperSize* paper = gtk_paper_size_new(step.paper.c_str());
                    gtk_page_setup_set_paper_size_and_default_margins(page, paper);
                    gtk_page_setup_set_orientation(page, step.landscape
                                                             ? GTK_PAGE_ORIENTATION_LANDSCAPE
                                                             : GTK_PAGE_ORIENTATION_PORTRAIT);
                    gtk_print_unix_dialog_set_page_setup(print, page);
                    gtk_paper_size_free(paper);
                    g_object_unref(page);
                }
                NextPhase();
                return false;
            case 2:
                // As a user would: the folder in "Save in folder", the name
                // in "Name"; or, where the file is one button, the file in
                // the file dialog that it opens.
                if (GtkWidget* chooser = ChooserOver(dialog)) {
                    if (!step.name.empty()) ChooseFile(chooser, step.name);
                    return false;
                }
                if (!step.name.empty() && !asked) {
                    asked = true;
                    const std::string folder = Taken(g_path_get_dirname(step.name.c_str()));
                    const std::string base = Taken(g_path_get_basename(step.name.c_str()));
                    FileOption option;
                    FindFileOption(dialog, option);
                    if (option.folder)
                        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(option.folder),
                                                            folder.c_str());
                    if (option.name) gtk_entry_set_text(GTK_ENTRY(option.name), base.c_str());
                    if (!option.folder && !option.name && option.choose)
                        gtk_button_clicked(GTK_BUTTON(option.choose));
                }
                if (!step.name.empty() && OutputPath(dialog) != step.name) return false;
                NextPhase();
                return false;
            default:
                // From an idle call, not from this tick: printing over a file
                // runs its question in a loop of its own, which must find the
                // answers' tick free to answer it.
                g_idle_add(
                    [](gpointer d) {
                        gtk_dialog_response(GTK_DIALOG(d), GTK_RESPONSE_OK);
                        g_object_unref(d);
                        return G_SOURCE_REMOVE;
                    },
                    g_object_ref(dialog));
                return true;
        }
    }

    bool AdvanceChoice(const Step& step, GtkWidget* dialog) {
        auto* chooser = GTK_FILE_CHOOSER(dialog);
        const bool save = gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_SAVE;
        const std::string folder = Taken(g_canonicalize_filename(step.folder.c_str(), nullptr));
        const std::string path = folder + "/" + step.name;
        const bool there = Taken(gtk_file_chooser_get_current_folder(chooser)) == folder;
        switch (phase) {
            case 0:
                if (!step.filter.empty()) PickFilter(chooser, step.filter);
                NextPhase();
                return false;
            case 1:
                // A folder asked for while the first one still loads is
                // lost: ask once the first has loaded.
                if (!FolderLoaded(dialog)) return false;
                gtk_file_chooser_set_current_folder(chooser, folder.c_str());
                NextPhase();
                return false;
            case 2:
                // Chosen once the asked folder has loaded, which would clear
                // a choice made before.
                if (!there || !FolderLoaded(dialog)) return false;
                if (save)
                    gtk_file_chooser_set_current_name(chooser, step.name.c_str());
                else
                    gtk_file_chooser_select_filename(chooser, path.c_str());
                NextPhase();
                return false;
            default:
                if (!save && Taken(gtk_file_chooser_get_filename(chooser)) != path) return false;
                gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
                return true;
        }
    }

    // The file dialog of the print dialog's file: its folder, once shown,
    // then the name.
    void ChooseFile(GtkWidget* dialog, const std::string& path) {
        auto* chooser = GTK_FILE_CHOOSER(dialog);
        const std::string folder = Taken(g_path_get_dirname(path.c_str()));
        if (Taken(gtk_file_chooser_get_current_folder(chooser)) != folder ||
            !FolderLoaded(dialog)) {
            if (!askedFolder && FolderLoaded(dialog)) {
                askedFolder = true;
                gtk_file_chooser_set_current_folder(chooser, folder.c_str());
            }
            return;
        }
        gtk_file_chooser_set_current_name(chooser,
                                          Taken(g_path_get_basename(path.c_str())).c_str());
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    }

    void NextPhase() {
        ++phase;
        asked = askedFolder = false;
    }

    void Tick() {
        const gint64 now = g_get_monotonic_time();
        const auto dialogs = VisibleDialogs();
        if (next < steps.size()) {
            const Step& step = steps[next];
            if (!current || !gtk_widget_get_visible(current)) {
                Forget();
                for (GtkWidget* d : dialogs)
                    if (Fits(step.kind, d)) {
                        Follow(d);
                        break;
                    }
            }
            if (current && Advance(step, current)) {
                StepDone();
                return;
            }
            if (now - stepStarted > StepTimeoutUs) {
                std::string where;
                if (current && IsChooser(current))
                    where = " in folder " +
                            Taken(gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(current)));
                Fail("step " + std::to_string(next + 1) +
                     (current ? " got stuck at phase " + std::to_string(phase) + where
                              : ": its dialog never came"));
            }
            if (current) return;
        }
        // A dialog that no step expects, once it stayed a while; after a
        // problem every dialog is cancelled so that the command returns.
        std::vector<GtkWidget*> strangers;
        for (GtkWidget* d : dialogs)
            if (d != current && (next >= steps.size() || !Fits(steps[next].kind, d)))
                strangers.push_back(d);
        if (strangers.empty()) {
            strangerSince = 0;
            return;
        }
        if (strangerSince == 0) strangerSince = now;
        if (problem.empty() && now - strangerSince < StrangerGraceUs) return;
        for (GtkWidget* d : strangers) {
            if (problem.empty()) {
                const std::string what = IsChooser(d)
                                             ? std::string("a file dialog \"") +
                                                   gtk_window_get_title(GTK_WINDOW(d)) + "\""
                                             : "a message \"" + TextOf(d) + "\"";
                Fail("unexpected dialog: " + what);
            }
            gtk_dialog_response(GTK_DIALOG(d), GTK_RESPONSE_CANCEL);
        }
    }
};

DialogAnswers::DialogAnswers(std::vector<Step> steps) : state_(std::make_unique<State>()) {
    state_->steps = std::move(steps);
    state_->source = g_timeout_add(
        TickMs,
        [](gpointer state) -> gboolean {
            static_cast<State*>(state)->Tick();
            return TRUE;
        },
        state_.get());
}

DialogAnswers::~DialogAnswers() {
    g_source_remove(state_->source);
    state_->Forget();
}

bool DialogAnswers::Finished() const {
    return state_->problem.empty() && state_->next == state_->steps.size();
}

std::string DialogAnswers::Problem() const {
    if (!state_->problem.empty()) return state_->problem;
    if (state_->next < state_->steps.size())
        return "step " + std::to_string(state_->next + 1) + " was never taken";
    return "";
}

const std::vector<SeenDialog>& DialogAnswers::Seen() const { return state_->seen; }

Step Choose(std::string folder, std::string name, std::string filter) {
    return {Step::Kind::Choose, std::move(folder), std::move(name), std::move(filter)};
}
Step CancelDialog() { return {Step::Kind::Cancel, "", "", ""}; }
Step ReplaceFile() { return {Step::Kind::Replace, "", "", ""}; }
Step KeepOldFile() { return {Step::Kind::KeepOld, "", "", ""}; }
Step DismissMessage() { return {Step::Kind::DismissMessage, "", "", ""}; }
Step PressButton(std::string caption) {
    return {Step::Kind::PressButton, "", std::move(caption), ""};
}
Step PrintToFile(std::string path, std::string paper, bool landscape) {
    return {Step::Kind::PrintToFile, "", std::move(path), "", std::move(paper), landscape};
}
Step CancelPrint() { return {Step::Kind::CancelPrint, "", "", ""}; }

void HandlePendingEvents() {
    while (gtk_events_pending()) gtk_main_iteration();
}

std::vector<SeenDialog> RunMenuEntry(const ui::Form& form, const char* item,
                                     std::vector<Step> steps) {
    DialogAnswers answers(std::move(steps));
    gtk_menu_item_activate(GTK_MENU_ITEM(ui::Widget(form.Find<ui::MenuItem>(item))));
    // The entry runs its command from the event loop, once activated.
    HandlePendingEvents();
    EXPECT_TRUE(answers.Finished()) << item << ": " << answers.Problem();
    return answers.Seen();
}

std::vector<SeenDialog> ClickButton(const ui::Button& button, std::vector<Step> steps) {
    DialogAnswers answers(std::move(steps));
    gtk_button_clicked(GTK_BUTTON(ui::Widget(button)));
    HandlePendingEvents();
    EXPECT_TRUE(answers.Finished()) << button.Name() << ": " << answers.Problem();
    return answers.Seen();
}

}  // namespace corvane::test
