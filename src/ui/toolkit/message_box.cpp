#include "message_box.h"

#include <gtk/gtk.h>

#include <string>

#include "file_dialog.h"
#include "file_path.h"
#include "form.h"
#include "gtk_common.h"
#include "native.h"
#include "widgets.h"

namespace corvane::ui {

namespace {

// The most characters of a message's detail: about a dozen lines.
constexpr std::size_t MaxDetail = 600;

// The response of the button that a note may have beside OK.
constexpr gint ActionResponse = 1;

// Runs the box until it is answered; true when its answer was the action.
bool Show(Form& owner, GtkMessageType type, const char* iconName, std::string_view text,
          std::string_view detail, std::string_view action = {}) {
    GtkWidget* box =
        gtk_message_dialog_new(GTK_WINDOW(Widget(owner)),
                               GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                               type, GTK_BUTTONS_OK, "%s", std::string(text).c_str());
    if (!action.empty()) {
        // The action goes left of OK, which stays the default: Enter
        // changes nothing.
        GtkWidget* button =
            gtk_dialog_add_button(GTK_DIALOG(box), MnemonicOf(action).c_str(), ActionResponse);
        gtk_box_reorder_child(GTK_BOX(gtk_widget_get_parent(button)), button, 0);
        gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
    }
    ShowMessageIcon(box, iconName);
    if (!detail.empty()) {
        // A name or URI of any length: its middle left out, so that the box
        // and its button stay on the screen.
        gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(box), "%s",
                                                 Shortened(detail, MaxDetail).c_str());
        // A long file name has no spaces to break at: it breaks anywhere,
        // so that the box stays on the screen.
        GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(box));
        GList* labels = gtk_container_get_children(GTK_CONTAINER(area));
        for (GList* label = labels; label; label = label->next)
            if (GTK_IS_LABEL(label->data))
                gtk_label_set_line_wrap_mode(GTK_LABEL(label->data), PANGO_WRAP_WORD_CHAR);
        g_list_free(labels);
    }
    // The name the program gave itself; without one, GTK's, from the
    // executable's file name, which need not be UTF-8.
    const char* program = g_get_application_name();
    gtk_window_set_title(GTK_WINDOW(box), DisplayFileName(program ? program : "").c_str());
    gtk_window_set_position(GTK_WINDOW(box), GTK_WIN_POS_CENTER_ON_PARENT);
    const bool acted = gtk_dialog_run(GTK_DIALOG(box)) == ActionResponse;
    gtk_widget_destroy(box);
    return acted;
}

}  // namespace

void ShowMessage(Form& owner, std::string_view text, std::string_view detail) {
    Show(owner, GTK_MESSAGE_ERROR, "dialog-error", text, detail);
}

void ShowFileError(Form& owner, std::string_view text, std::string_view fileName,
                   std::string_view reason) {
    ShowMessage(owner, text, DisplayFileName(fileName) + ": " + std::string(reason));
}

void ShowNote(Form& owner, std::string_view text) {
    Show(owner, GTK_MESSAGE_INFO, "dialog-information", text, {});
}

bool ShowNote(Form& owner, std::string_view text, std::string_view action) {
    return Show(owner, GTK_MESSAGE_INFO, "dialog-information", text, {}, action);
}

}  // namespace corvane::ui
