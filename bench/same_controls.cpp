// A second yardstick for the start-up benchmark: the program's main window at
// 96 dpi (a menu bar with its entries, the strip and the counter in DejaVu
// Sans Mono Bold, the dump view in DejaVu Sans Mono, seven code buttons)
// written straight on GTK 2, without our toolkit: no declared layout, no
// caption fitting. What the program takes above it is its own doing; what
// this window takes above the bare one is what these controls and fonts
// cost in GTK.
#include <gtk/gtk.h>

namespace {

PangoFontDescription* Font(const char* family, bool bold) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family);
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(font, 16 * PANGO_SCALE);
    return font;
}

GtkWidget* ColouredLabel(const char* text, const PangoFontDescription* font, const char* colour) {
    GtkWidget* box = gtk_event_box_new();
    GtkWidget* label = gtk_label_new(text);
    gtk_widget_modify_font(label, const_cast<PangoFontDescription*>(font));
    GdkColor background;
    gdk_color_parse(colour, &background);
    gtk_widget_modify_bg(box, GTK_STATE_NORMAL, &background);
    gtk_container_add(GTK_CONTAINER(box), label);
    return box;
}

void Menu(GtkWidget* bar, const char* title, const char* const* entries) {
    GtkWidget* menu = gtk_menu_new();
    for (const char* const* entry = entries; *entry; ++entry)
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), **entry == '-'
                                                        ? gtk_separator_menu_item_new()
                                                        : gtk_menu_item_new_with_mnemonic(*entry));
    GtkWidget* item = gtk_menu_item_new_with_mnemonic(title);
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), menu);
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), item);
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Same controls");
    GtkWidget* column = gtk_vbox_new(FALSE, 0);
    gtk_container_add(GTK_CONTAINER(window), column);

    GtkWidget* bar = gtk_menu_bar_new();
    static const char* const file[] = {"_Load BIN file",
                                       "_Save BIN file",
                                       "_Export IHEX file",
                                       "_Print code sheet...",
                                       "_Encode",
                                       "Dump",
                                       "-",
                                       "_Exit",
                                       nullptr};
    static const char* const help[] = {"_Manual", "_About", nullptr};
    Menu(bar, "_File", file);
    Menu(bar, "Help", help);
    gtk_box_pack_start(GTK_BOX(column), bar, FALSE, FALSE, 0);

    GtkWidget* client = gtk_fixed_new();
    gtk_widget_set_size_request(client, 338, 192);
    gtk_box_pack_start(GTK_BOX(column), client, TRUE, TRUE, 0);
    PangoFontDescription* bold = Font("DejaVu Sans Mono", true);
    GtkWidget* strip = ColouredLabel("_", bold, "#A6CAF0");
    gtk_widget_set_size_request(strip, 314, 22);
    gtk_fixed_put(GTK_FIXED(client), strip, 0, 0);
    GtkWidget* counter = ColouredLabel("0", bold, "#008000");
    gtk_widget_set_size_request(counter, 24, 22);
    gtk_fixed_put(GTK_FIXED(client), counter, 314, 0);
    pango_font_description_free(bold);

    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER,
                                   GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_IN);
    GtkWidget* dump = gtk_text_view_new();
    PangoFontDescription* mono = Font("DejaVu Sans Mono", false);
    gtk_widget_modify_font(dump, mono);
    pango_font_description_free(mono);
    gtk_text_view_set_editable(GTK_TEXT_VIEW(dump), FALSE);
    gtk_container_add(GTK_CONTAINER(scrolled), dump);
    gtk_widget_set_size_request(scrolled, 338, 116);
    gtk_fixed_put(GTK_FIXED(client), scrolled, 0, 22);

    static const char* const captions[] = {"LTRS", "FIGS", "CR", "LF", "WRU", "BELL", "\u00B0"};
    int left = 20;
    for (const char* caption : captions) {
        GtkWidget* button = gtk_button_new_with_label(caption);
        gtk_widget_set_size_request(button, 40, 40);
        gtk_fixed_put(GTK_FIXED(client), button, left, 145);
        left += 43;
    }

    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
