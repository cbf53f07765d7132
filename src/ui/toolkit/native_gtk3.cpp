// The toolkit's GTK 3 side: the looks of our own controls set through style
// sheets, drawing with Cairo on "draw".
#include <cstdio>
#include <string>

#include "gtk_common.h"
#include "native_shared.h"

namespace corvane::ui {

namespace {

// The program's own controls are sized by their layouts, not by the theme:
// the theme's paddings and least sizes would clip the captions of small
// buttons. Only widgets that carry this class are touched; the dialogs keep
// the desktop's theme.
constexpr const char* OwnClass = "corvane";
constexpr const char* OwnStyleSheet =
    "button.corvane { padding: 0; min-width: 0; min-height: 0; }\n";

void UseOwnStyleSheet() {
    static const bool added = [] {
        GtkCssProvider* sheet = gtk_css_provider_new();
        gtk_css_provider_load_from_data(sheet, OwnStyleSheet, -1, nullptr);
        gtk_style_context_add_provider_for_screen(gdk_screen_get_default(),
                                                  GTK_STYLE_PROVIDER(sheet),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        g_object_unref(sheet);
        return true;
    }();
    (void)added;
}

// A style sheet of one widget's own, one per `aspect` (font, background,
// text colour), replaced whenever that aspect changes.
void Restyle(GtkWidget* widget, const char* aspect, const std::string& rules) {
    auto* sheet = static_cast<GtkCssProvider*>(g_object_get_data(G_OBJECT(widget), aspect));
    if (!sheet) {
        sheet = gtk_css_provider_new();
        gtk_style_context_add_provider(gtk_widget_get_style_context(widget),
                                       GTK_STYLE_PROVIDER(sheet),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        g_object_set_data_full(G_OBJECT(widget), aspect, sheet, g_object_unref);
    }
    const std::string css = "* { " + rules + " }";
    gtk_css_provider_load_from_data(sheet, css.c_str(), -1, nullptr);
}

std::string Rgb(Color color) {
    char text[32];
    std::snprintf(text, sizeof text, "rgb(%d, %d, %d)", color.Red, color.Green, color.Blue);
    return text;
}

}  // namespace

void ApplyFont(GtkWidget* widget, const Font& font) {
    // A style sheet gives sizes in points (its px are points too, at 96 to
    // the inch), which GTK draws at the screen's resolution: the points of
    // `font.Height` screen pixels at that resolution.
    const double dpi = pango_cairo_context_get_resolution(gtk_widget_get_pango_context(widget));
    char size[G_ASCII_DTOSTR_BUF_SIZE];  // with a point whatever the locale's decimal mark
    g_ascii_formatd(size, sizeof size, "%.4f", font.Height * 72.0 / (dpi > 0 ? dpi : 96));
    Restyle(widget, "corvane-font",
            std::string("font-family: \"") + font.Name + "\"; font-size: " + size +
                "pt; font-weight: " + (font.Bold ? "bold" : "normal") + "; font-style: normal;");
}

void SetBackground(GtkWidget* widget, Color color) {
    Restyle(widget, "corvane-background",
            "background-color: " + Rgb(color) + "; background-image: none;");
}

void SetTextColour(GtkWidget* widget, Color color) {
    Restyle(widget, "corvane-text-colour", "color: " + Rgb(color) + ";");
}

void ShowMessageIcon(GtkWidget* messageBox, const char* iconName) {
    GtkWidget* icon = gtk_image_new_from_icon_name(iconName, GTK_ICON_SIZE_DIALOG);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(messageBox), icon);
    G_GNUC_END_IGNORE_DEPRECATIONS
    gtk_widget_show(icon);
}

Insets UseTightPadding(GtkWidget* button) {
    UseOwnStyleSheet();
    GtkStyleContext* style = gtk_widget_get_style_context(button);
    gtk_style_context_add_class(style, OwnClass);
    GtkBorder border, padding;
    gtk_style_context_get_border(style, GTK_STATE_FLAG_NORMAL, &border);
    gtk_style_context_get_padding(style, GTK_STATE_FLAG_NORMAL, &padding);
    return {std::max(border.left + padding.left, border.right + padding.right),
            std::max(border.top + padding.top, border.bottom + padding.bottom)};
}

void AlignText(GtkWidget* label, float x, float y) {
    gtk_label_set_xalign(GTK_LABEL(label), x);
    gtk_label_set_yalign(GTK_LABEL(label), y);
}

GtkWidget* NewColumn() { return gtk_box_new(GTK_ORIENTATION_VERTICAL, 0); }

void SetFocusChain(GtkWidget* container, const std::vector<GtkWidget*>& chain) {
    GList* list = ListOf(chain);
    // GTK 3.24 deprecates the focus chain for GTK 4, which orders focus
    // differently; in GTK 3 it is still the one way to give an order.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_container_set_focus_chain(GTK_CONTAINER(container), list);
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_list_free(list);
}

namespace {

gboolean Drawn(GtkWidget* widget, cairo_t* cr, gpointer data) {
    const auto& drawer = *static_cast<const Drawer*>(data);
    drawer.draw(widget, cr, drawer.data);
    return TRUE;
}

}  // namespace

void ConnectDraw(GtkWidget* widget, DrawFunction draw, gpointer data) {
    ConnectDrawer(widget, "draw", G_CALLBACK(Drawn), {draw, data});
}

int ScaleFactor(GtkWidget* widget) { return gtk_widget_get_scale_factor(widget); }

namespace {

void PreferredWidth(GtkWidget* widget, gint* minimum, gint* natural) {
    int width = 0, height = 0;
    HooksOf(widget).wantedSize(widget, width, height);
    *minimum = *natural = width;
}

void PreferredHeight(GtkWidget* widget, gint* minimum, gint* natural) {
    int width = 0, height = 0;
    HooksOf(widget).wantedSize(widget, width, height);
    *minimum = *natural = height;
}

gboolean Draw(GtkWidget* widget, cairo_t* cr) {
    if (HooksOf(widget).raised(widget)) {
        GtkStyleContext* style = gtk_widget_get_style_context(widget);
        gtk_style_context_save(style);
        gtk_style_context_add_class(style, GTK_STYLE_CLASS_FRAME);
        gtk_render_frame(style, cr, 0, 0, gtk_widget_get_allocated_width(widget),
                         gtk_widget_get_allocated_height(widget));
        gtk_style_context_restore(style);
    }
    return ParentClassOf(widget)->draw(widget, cr);
}

}  // namespace

void UseContainerHooks(GtkWidgetClass* klass, const ContainerHooks& hooks) {
    KeepHooks(klass, hooks);
    klass->get_preferred_width = PreferredWidth;
    klass->get_preferred_height = PreferredHeight;
    klass->draw = Draw;
}

void AskSize(GtkWidget* child) {
    GtkRequisition ignored;
    gtk_widget_get_preferred_size(child, &ignored, nullptr);
}

void RefuseDrops(GtkWidget* widget) {
    gtk_drag_dest_unset(widget);
    // A text view that is destroyed sets its drop targets once more, which
    // GTK 3 only allows on a drop target: make it one again just before.
    g_signal_connect(widget, "destroy", G_CALLBACK(+[](GtkWidget* w, gpointer) {
                         gtk_drag_dest_set(w, GtkDestDefaults(0), nullptr, 0, GdkDragAction(0));
                     }),
                     nullptr);
}

GtkWidget* NewFileChooser(const char* title, GtkWidget* parent, bool save) {
    // GTK 3 has no stock buttons: the captions in GTK's own translations.
    return gtk_file_chooser_dialog_new(
        title, GTK_WINDOW(parent),
        save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN,
        g_dgettext("gtk30", "_Cancel"), GTK_RESPONSE_CANCEL,
        g_dgettext("gtk30", save ? "_Save" : "_Open"), GTK_RESPONSE_ACCEPT, nullptr);
}

ReplaceQuestionTexts ReplaceQuestion() {
    return {g_dgettext("gtk30", "A file named “%s” already exists.  Do you want to replace it?"),
            g_dgettext("gtk30",
                       "The file already exists in “%s”.  Replacing it will overwrite its "
                       "contents."),
            g_dgettext("gtk30", "_Cancel"), g_dgettext("gtk30", "_Replace")};
}

}  // namespace corvane::ui
