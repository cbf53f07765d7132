// The toolkit's GTK 2 side: styles set in the widgets' own GtkStyle, drawing
// on expose events.
#include "gtk_common.h"
#include "native_shared.h"

namespace corvane::ui {

namespace {

// The pixel field stays 0, as only the channels are used here. The factor 257 maps the full range
// exactly: 255 * 257 = 65535.
GdkColor ToGdkColor(Color color) {
    // 8-bit channels to GDK's 16-bit ones: 0xAB becomes 0xABAB.
    return GdkColor{0, static_cast<guint16>(color.Red * 257),
                    static_cast<guint16>(color.Green * 257),
                    static_cast<guint16>(color.Blue * 257)};
}

}  // namespace

// GTK copies the description into the widget's modified style, so it is freed here straight after
// the call.
void ApplyFont(GtkWidget* widget, const Font& font) {
    PangoFontDescription* desc = FontDescription(font);
    gtk_widget_modify_font(widget, desc);
    pango_font_description_free(desc);
}

// Changes the normal state alone; a widget that is insensitive or under the pointer keeps the
// theme's colour for that state. SetTextColour has the same limit.
void SetBackground(GtkWidget* widget, Color color) {
    const GdkColor c = ToGdkColor(color);
    gtk_widget_modify_bg(widget, GTK_STATE_NORMAL, &c);
}

void SetTextColour(GtkWidget* widget, Color color) {
    const GdkColor c = ToGdkColor(color);
    gtk_widget_modify_fg(widget, GTK_STATE_NORMAL, &c);
}

void ShowMessageIcon(GtkWidget*, const char*) {}

// Names the button so that the style rule below matches it, then measures the frame that the style
// leaves. With a thickness of 2 and a focus line of 1, the inset on that axis is 3 pixels a side.
Insets UseTightPadding(GtkWidget* button) {
    // Buttons of a layout are small for their captions: the caption gets all
    // the room inside the bevel and the focus line.
    static const bool parsed = [] {
        // Parsed once for the whole process, by the static's initialiser. The rule goes by widget
        // name, so a button that never came through here keeps its theme padding.
        gtk_rc_parse_string(
            "style \"corvane-button\" {\n"
            "  GtkButton::inner-border = {0, 0, 0, 0}\n"
            "  GtkWidget::focus-padding = 0\n"
            "}\n"
            "widget \"*.corvane-button\" style \"corvane-button\"\n");
        return true;
    }();
    (void)parsed;
    gtk_widget_set_name(button, "corvane-button");
    // The style must be resolved under the new name before it is read: gtk_widget_get_style
    // returns whatever style is attached at that moment.
    gtk_widget_ensure_style(button);
    gint focusLine = 0;
    gtk_widget_style_get(button, "focus-line-width", &focusLine, nullptr);
    const GtkStyle* style = gtk_widget_get_style(button);
    return {style->xthickness + focusLine, style->ythickness + focusLine};
}

void AlignText(GtkWidget* label, float x, float y) {
    gtk_misc_set_alignment(GTK_MISC(label), x, y);
}

GtkWidget* NewColumn() { return gtk_vbox_new(FALSE, 0); }

void SetFocusChain(GtkWidget* container, const std::vector<GtkWidget*>& chain) {
    GList* list = ListOf(chain);
    gtk_container_set_focus_chain(GTK_CONTAINER(container), list);
    // Frees the list's links only: GTK has taken its own copy of the chain, and the widgets were
    // never owned by it.
    g_list_free(list);
}

namespace {

// An expose event brings no Cairo context, so one is made for the widget's window and clipped to
// the region that needs repainting. Returning TRUE ends the signal, which keeps the widget's
// default handler from drawing as well.
gboolean Exposed(GtkWidget* widget, GdkEventExpose* event, gpointer data) {
    const auto& drawer = *static_cast<const Drawer*>(data);
    cairo_t* cr = gdk_cairo_create(gtk_widget_get_window(widget));
    gdk_cairo_region(cr, event->region);
    cairo_clip(cr);
    drawer.draw(widget, cr, drawer.data);
    cairo_destroy(cr);
    return TRUE;
}

}  // namespace

void ConnectDraw(GtkWidget* widget, DrawFunction draw, gpointer data) {
    ConnectDrawer(widget, "expose-event", G_CALLBACK(Exposed), {draw, data});
}

// GTK 2 has no window scaling, so callers that divide by this factor, as Picture does, draw
// unchanged.
int ScaleFactor(GtkWidget*) { return 1; }

namespace {

void SizeRequest(GtkWidget* widget, GtkRequisition* requisition) {
    HooksOf(widget).wantedSize(widget, requisition->width, requisition->height);
}

// The edge is painted first and the parent class's handler runs after it, so children drawn by
// that handler lie on top. The frame starts at the allocation's own x and y, not at (0, 0).
gboolean Expose(GtkWidget* widget, GdkEventExpose* event) {
    if (HooksOf(widget).raised(widget) && gtk_widget_is_drawable(widget)) {
        GtkAllocation a;
        gtk_widget_get_allocation(widget, &a);
        gtk_paint_shadow(gtk_widget_get_style(widget), gtk_widget_get_window(widget),
                         GTK_STATE_NORMAL, GTK_SHADOW_OUT, &event->area, widget, "frame", a.x, a.y,
                         a.width, a.height);
    }
    return ParentClassOf(widget)->expose_event(widget, event);
}

}  // namespace

void UseContainerHooks(GtkWidgetClass* klass, const ContainerHooks& hooks) {
    KeepHooks(klass, hooks);
    klass->size_request = SizeRequest;
    klass->expose_event = Expose;
}

// The answer is dropped because the call itself matters: GTK 2 stores the requisition in the child
// while computing it.
void AskSize(GtkWidget* child) {
    GtkRequisition ignored;
    gtk_widget_size_request(child, &ignored);
}

void RefuseDrops(GtkWidget* widget) { gtk_drag_dest_unset(widget); }

GtkWidget* NewFileChooser(const char* title, GtkWidget* parent, bool save) {
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        title, GTK_WINDOW(parent),
        save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, GTK_STOCK_CANCEL,
        GTK_RESPONSE_CANCEL, save ? GTK_STOCK_SAVE : GTK_STOCK_OPEN, GTK_RESPONSE_ACCEPT, nullptr);
    // Takes effect only where the desktop's settings ask for the alternative order; the confirming
    // button then comes first. The list of responses ends with -1.
    gtk_dialog_set_alternative_button_order(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT,
                                            GTK_RESPONSE_CANCEL, -1);
    return dialog;
}

// The strings are lookup keys into GTK's catalogue and must match it to the letter, double spaces
// included, or they come back untranslated. The cancel text is a stock id, not a caption; GTK 2's
// dialog buttons accept either.
ReplaceQuestionTexts ReplaceQuestion() {
    return {g_dgettext("gtk20", "A file named \"%s\" already exists.  Do you want to replace it?"),
            g_dgettext("gtk20",
                       "The file already exists in \"%s\".  Replacing it will overwrite its "
                       "contents."),
            GTK_STOCK_CANCEL, g_dgettext("gtk20", "_Replace")};
}

}  // namespace corvane::ui
