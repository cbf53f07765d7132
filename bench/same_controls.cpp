// A second yardstick for the start-up benchmark: the program's main window at
// 96 dpi as it first shows, written straight on GTK (2 or 3, as the build),
// without our toolkit: no declared layout, no caption fitting. The menu bar
// with every entry of File, Options (its check entries) and Help; the strip
// and the counter in DejaVu Sans Mono Bold on their colours, the dump view in
// DejaVu Sans Mono, the checksum line in Sans, the seven code buttons on a
// raised panel with their captions in the size that the program fits them
// to at 96 dpi (on GTK 3 without the theme's padding, as the program's);
// the accessible names and descriptions, the window icon (the same PNG
// picture) and the drop target for files. What the program takes above it
// is its own doing; what this window takes above the bare one is what these
// controls and fonts cost in GTK.
#include <gtk/gtk.h>

#include <cstdio>

namespace {

struct Look {
    const char* font;  // family
    int pixels;
    bool bold;
    const char* background;  // or nullptr
    const char* text;        // or nullptr
};

#if GTK_MAJOR_VERSION == 2
void Style(GtkWidget* widget, GtkWidget* box, const Look& look) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, look.font);
    pango_font_description_set_weight(font, look.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(font, look.pixels * PANGO_SCALE);
    gtk_widget_modify_font(widget, font);
    pango_font_description_free(font);
    GdkColor colour;
    if (look.background && gdk_color_parse(look.background, &colour))
        gtk_widget_modify_bg(box, GTK_STATE_NORMAL, &colour);
    if (look.text && gdk_color_parse(look.text, &colour))
        gtk_widget_modify_fg(widget, GTK_STATE_NORMAL, &colour);
}
#else
// A style sheet of the widget's own, in points at 96 dpi.
void AddSheet(GtkWidget* widget, const char* rules) {
    GtkCssProvider* sheet = gtk_css_provider_new();
    gtk_css_provider_load_from_data(sheet, rules, -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(sheet),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(sheet);
}

void Style(GtkWidget* widget, GtkWidget* box, const Look& look) {
    char rules[256];
    std::snprintf(rules, sizeof rules,
                  "* { font-family: \"%s\"; font-size: %gpt; font-weight: %s; }", look.font,
                  look.pixels * 72.0 / 96, look.bold ? "bold" : "normal");
    AddSheet(widget, rules);
    if (look.background) {
        std::snprintf(rules, sizeof rules, "* { background-color: %s; background-image: none; }",
                      look.background);
        AddSheet(box, rules);
    }
    if (look.text) {
        std::snprintf(rules, sizeof rules, "* { color: %s; }", look.text);
        AddSheet(widget, rules);
    }
}
#endif

void Name(GtkWidget* widget, const char* name, const char* description = nullptr) {
    AtkObject* accessible = gtk_widget_get_accessible(widget);
    if (name) atk_object_set_name(accessible, name);
    if (description) atk_object_set_description(accessible, description);
}

GtkWidget* Label(const char* text, const Look& look, float x, const char* name) {
    GtkWidget* box = gtk_event_box_new();
    GtkWidget* label = gtk_label_new(text);
#if GTK_MAJOR_VERSION == 2
    gtk_misc_set_alignment(GTK_MISC(label), x, 0.5f);
#else
    gtk_label_set_xalign(GTK_LABEL(label), x);
#endif
    Style(label, box, look);
    gtk_container_add(GTK_CONTAINER(box), label);
    Name(label, name);
    return box;
}

void Menu(GtkWidget* bar, const char* title, const char* const* entries) {
    GtkWidget* menu = gtk_menu_new();
    for (const char* const* entry = entries; *entry; ++entry) {
        // "-" a separator, "+" before a caption a check entry.
        GtkWidget* item = **entry == '-'   ? gtk_separator_menu_item_new()
                          : **entry == '+' ? gtk_check_menu_item_new_with_mnemonic(*entry + 1)
                                           : gtk_menu_item_new_with_mnemonic(*entry);
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    }
    GtkWidget* item = gtk_menu_item_new_with_mnemonic(title);
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), menu);
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), item);
}

void SetIcon(const char* pngFile) {
    gchar* png = nullptr;
    gsize size = 0;
    if (!g_file_get_contents(pngFile, &png, &size, nullptr)) return;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
    const bool read =
        gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(png), size, nullptr);
    if (gdk_pixbuf_loader_close(loader, nullptr) && read)
        gtk_window_set_default_icon(gdk_pixbuf_loader_get_pixbuf(loader));
    g_object_unref(loader);
    g_free(png);
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    SetIcon(CORVANE_ICON_PNG);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Same controls");
#if GTK_MAJOR_VERSION == 2
    GtkWidget* column = gtk_vbox_new(FALSE, 0);
#else
    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
#endif
    gtk_container_add(GTK_CONTAINER(window), column);

    GtkWidget* bar = gtk_menu_bar_new();
    static const char* const file[] = {"_Load BIN file",
                                       "_Save BIN file",
                                       "Export _IHEX file",
                                       "Export S-_record file",
                                       "_Verify chip read...",
                                       "_Print code sheet...",
                                       "Export sound (_WAV)...",
                                       "_Check answerback...",
                                       "_Encode",
                                       "_Dump",
                                       "-",
                                       "E_xit",
                                       nullptr};
    static const char* const options[] = {"+_FIGS after space", "-", "+Sound at 45.45 _baud",
                                          "+Sound on _high tones (2125/2295 Hz)", nullptr};
    static const char* const help[] = {"_Manual", "_About", nullptr};
    Menu(bar, "_File", file);
    Menu(bar, "_Options", options);
    Menu(bar, "_Help", help);
    gtk_box_pack_start(GTK_BOX(column), bar, FALSE, FALSE, 0);

    GtkWidget* client = gtk_fixed_new();
    gtk_widget_set_size_request(client, 338, 212);
    gtk_box_pack_start(GTK_BOX(column), client, TRUE, TRUE, 0);
    const Look strip{"DejaVu Sans Mono", 16, true, "#A6CAF0", "#000000"};
    GtkWidget* text = Label("_", strip, 0.0f, "Autoresponse text");
    gtk_widget_set_size_request(text, 314, 23);
    gtk_fixed_put(GTK_FIXED(client), text, 0, 0);
    const Look counter{"DejaVu Sans Mono", 16, true, "#008000", "#FFFF00"};
    GtkWidget* count = Label("0", counter, 0.5f, "Symbol count");
    gtk_widget_set_size_request(count, 24, 23);
    gtk_fixed_put(GTK_FIXED(client), count, 314, 0);

    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER,
                                   GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_IN);
    GtkWidget* dump = gtk_text_view_new();
    Style(dump, dump, {"DejaVu Sans Mono", 16, false, nullptr, nullptr});
    gtk_text_view_set_editable(GTK_TEXT_VIEW(dump), FALSE);
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(dump), GTK_WRAP_WORD);
    Name(dump, "PROM dump");
    gtk_container_add(GTK_CONTAINER(scrolled), dump);
    gtk_widget_set_size_request(scrolled, 338, 116);
    gtk_fixed_put(GTK_FIXED(client), scrolled, 0, 23);

    GtkWidget* panel = gtk_frame_new(nullptr);
    gtk_frame_set_shadow_type(GTK_FRAME(panel), GTK_SHADOW_OUT);
    gtk_widget_set_size_request(panel, 338, 46);
    gtk_fixed_put(GTK_FIXED(client), panel, 0, 145);
    GtkWidget* buttons = gtk_fixed_new();
    gtk_container_add(GTK_CONTAINER(panel), buttons);
    static const struct {
        const char* caption;
        const char* description;
        const char* name = nullptr;
    } codes[] = {
        {"LTRS", "Letters shift: what follows prints as letters"},
        {"FIGS", "Figures shift: what follows prints as figures"},
        {"CR", "Carriage return"},
        {"LF", "Line feed"},
        {"WRU", "Who are you: asks the other teleprinter for its answerback"},
        {"BELL", "Rings the bell of the teleprinter"},
        {"\u00B0", "The degree sign", "DEGREES"},
    };
#if GTK_MAJOR_VERSION == 2
    constexpr int captionPixels = 13;
#else
    // The program's buttons go without the theme's padding, which leaves
    // their captions more room.
    constexpr int captionPixels = 15;
    GtkCssProvider* tight = gtk_css_provider_new();
    gtk_css_provider_load_from_data(
        tight, "button.tight { padding: 0; min-width: 0; min-height: 0; }", -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(tight),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(tight);
#endif
    int left = 20;
    for (const auto& code : codes) {
        GtkWidget* button = gtk_button_new_with_label(code.caption);
#if GTK_MAJOR_VERSION == 3
        gtk_style_context_add_class(gtk_widget_get_style_context(button), "tight");
#endif
        Style(gtk_bin_get_child(GTK_BIN(button)), button,
              {"Sans", captionPixels, false, nullptr, nullptr});
        Name(button, code.name, code.description);
        gtk_widget_set_size_request(button, 40, 40);
        gtk_fixed_put(GTK_FIXED(buttons), button, left, 0);
        left += 43;
    }

    GtkWidget* checksum =
        Label("Checksum: 0000", {"Sans", 12, false, nullptr, nullptr}, 0.5f, "Checksum");
    gtk_widget_set_size_request(checksum, 338, 20);
    gtk_fixed_put(GTK_FIXED(client), checksum, 0, 192);

    static const GtkTargetEntry uriList[] = {{const_cast<gchar*>("text/uri-list"), 0, 0}};
    gtk_drag_dest_set(window, GTK_DEST_DEFAULT_ALL, uriList, 1, GDK_ACTION_COPY);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
