/*
 * Runs GTK's print operation for a single page and carries the user's choices from one run to the
 * next. Execute sets up the operation from the kept settings and page setup, and GTK calls back
 * into DrawPage and KeepPage while it runs. Settings are taken over only after a run that was
 * applied, the page setup as soon as printing begins.
 */
#include "print_dialog.h"

#include <gtk/gtk.h>

#include "form.h"
#include "gtk_common.h"
#include "widgets.h"

namespace corvane::ui {

struct PrintDialog::Kept {
    GtkPrintSettings* settings = nullptr;
    GtkPageSetup* page = nullptr;
    ~Kept() {
        if (settings) g_object_unref(settings);
        if (page) g_object_unref(page);
    }
};

namespace {

// file:///folder/FileName, the folder taken from the last file printed to.
std::string OutputUri(GtkPrintSettings* settings, const std::string& fileName) {
    std::string folder;
    if (const char* last = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI)) {
        const std::string path = Taken(g_filename_from_uri(last, nullptr, nullptr));
        if (!path.empty()) folder = Taken(g_path_get_dirname(path.c_str()));
    }
    if (folder.empty()) folder = Taken(g_get_current_dir());
    const std::string path = Taken(g_build_filename(folder.c_str(), fileName.c_str(), nullptr));
    return Taken(g_filename_to_uri(path.c_str(), nullptr, nullptr));
}

// The page number is ignored, as there is only one page. Without a callback the page stays blank.
void DrawPage(GtkPrintOperation*, GtkPrintContext* context, gint, gpointer data) {
    auto& dialog = *static_cast<PrintDialog*>(data);
    if (dialog.OnDrawPage)
        dialog.OnDrawPage(gtk_print_context_get_cairo_context(context),
                          gtk_print_context_get_width(context),
                          gtk_print_context_get_height(context));
}

// The paper the user chose, for the next run.
void KeepPage(GtkPrintOperation*, GtkPrintContext* context, gpointer data) {
    // `data` is the Kept object here, not the dialog as in DrawPage. The setup is copied so that
    // it outlasts the operation.
    auto& kept = *static_cast<PrintDialog::Kept*>(data);
    if (kept.page) g_object_unref(kept.page);
    kept.page = gtk_page_setup_copy(gtk_print_context_get_page_setup(context));
}

}  // namespace

PrintDialog::PrintDialog(const char* name, Form& owner) : Component(name), owner_(owner) {}

// Defined here because Kept is incomplete in the header, and unique_ptr needs the full type to
// delete it.
PrintDialog::~PrintDialog() = default;

PrintDialog::Result PrintDialog::Execute() {
    if (!kept_) kept_ = std::make_unique<Kept>();
    if (!kept_->settings) kept_->settings = gtk_print_settings_new();
    // Replaces the file name in the kept settings but reuses their folder, so this must come
    // before the settings are handed to the operation.
    if (!FileName.empty())
        gtk_print_settings_set(kept_->settings, GTK_PRINT_SETTINGS_OUTPUT_URI,
                               OutputUri(kept_->settings, FileName).c_str());

    GtkPrintOperation* operation = gtk_print_operation_new();
    gtk_print_operation_set_n_pages(operation, 1);
    // The page is drawn in points, whatever the printer's resolution.
    gtk_print_operation_set_unit(operation, GTK_UNIT_POINTS);
    gtk_print_operation_set_job_name(operation, JobName.c_str());
    // Paper size and orientation are chosen in the dialog itself.
    gtk_print_operation_set_embed_page_setup(operation, TRUE);
    gtk_print_operation_set_print_settings(operation, kept_->settings);
    if (kept_->page) gtk_print_operation_set_default_page_setup(operation, kept_->page);
    g_signal_connect(operation, "draw-page", G_CALLBACK(DrawPage), this);
    g_signal_connect(operation, "begin-print", G_CALLBACK(KeepPage), kept_.get());

    GError* error = nullptr;
    const GtkPrintOperationResult result = gtk_print_operation_run(
        operation, GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG, GTK_WINDOW(Widget(owner_)), &error);
    // The new settings belong to the operation, so they get a reference of their own before the
    // operation is released below. After a cancelled or failed run the old ones stay.
    if (result == GTK_PRINT_OPERATION_RESULT_APPLY) {
        g_object_unref(kept_->settings);
        kept_->settings =
            GTK_PRINT_SETTINGS(g_object_ref(gtk_print_operation_get_print_settings(operation)));
    }
    // The error's text is dropped; the caller learns of a failure through the result alone.
    if (error) g_error_free(error);
    g_object_unref(operation);
    switch (result) {
        case GTK_PRINT_OPERATION_RESULT_APPLY:
        case GTK_PRINT_OPERATION_RESULT_IN_PROGRESS: return Result::Printed;
        case GTK_PRINT_OPERATION_RESULT_CANCEL: return Result::Cancelled;
        default: return Result::Failed;
    }
}

}  // namespace corvane::ui
