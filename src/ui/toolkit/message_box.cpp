#include "message_box.h"

#include <gtk/gtk.h>

#include <string>

#include "file_dialog.h"
#include "form.h"
#include "widgets.h"

namespace corvane::ui {

void ShowMessage(Form& owner, std::string_view text) {
    GtkWidget* box =
        gtk_message_dialog_new(GTK_WINDOW(Widget(owner)),
                               GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                               GTK_MESSAGE_OTHER, GTK_BUTTONS_OK, "%s", std::string(text).c_str());
    // GTK takes the program's name from the executable's; as a file name it
    // need not be UTF-8.
    const char* program = g_get_prgname();
    gtk_window_set_title(GTK_WINDOW(box), DisplayFileName(program ? program : "").c_str());
    gtk_window_set_position(GTK_WINDOW(box), GTK_WIN_POS_CENTER_ON_PARENT);
    gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
}

}  // namespace corvane::ui
