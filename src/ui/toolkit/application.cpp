#include "application.h"

#include <gtk/gtk.h>

#include <cmath>
#include <cstdlib>

#include "gtk_common.h"
#include "layout.h"

namespace corvane::ui {

namespace {

constexpr int UnknownDpi = 96;
int screenDpi = UnknownDpi;

int ReadScreenDpi() {
    // GTK reports the resolution (XSETTINGS Xft/DPI, then the Xft.dpi
    // resource, then the screen's physical size) only once its settings exist.
    gtk_settings_get_default();
    const double dpi = gdk_screen_get_resolution(gdk_screen_get_default());
    return dpi > 0 ? static_cast<int>(std::lround(dpi)) : UnknownDpi;
}

GOptionContext* WindowOptionsContext(GOptionGroup*& group) {
    GOptionContext* context = g_option_context_new(nullptr);
    g_option_context_set_ignore_unknown_options(context, TRUE);
    g_option_context_set_help_enabled(context, FALSE);
    group = gtk_get_option_group(FALSE);  // FALSE: no display yet
    g_option_context_add_group(context, group);
    return context;
}

// The windows' icon, a PNG picture built into the program. Not the icon
// theme's: loading the theme's index took a fifth of the window's start,
// and its scalable icon brings the SVG renderer. Read as PNG straight away:
// guessing the type would load the MIME database.
void SetDefaultIcon(std::span<const unsigned char> png) {
    if (GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr)) {
        const bool read = gdk_pixbuf_loader_write(loader, png.data(), png.size(), nullptr);
        if (gdk_pixbuf_loader_close(loader, nullptr) && read)
            gtk_window_set_default_icon(gdk_pixbuf_loader_get_pixbuf(loader));
        g_object_unref(loader);
    }
}

void TakeIdentity(const Identity& identity) {
    if (identity.name) g_set_application_name(identity.name);
    if (identity.id) {
        // GTK names the windows' class (and on Wayland the application)
        // after the program's name: the desktop id, so that the desktop ties
        // the windows to the desktop entry.
        g_set_prgname(identity.id);
        gdk_set_program_class(identity.id);
    }
    if (!identity.iconPng.empty()) SetDefaultIcon(identity.iconPng);
}

}  // namespace

void StartLoadingFonts() { pango_cairo_font_map_get_default(); }

bool TakeWindowOptions(int& argc, char**& argv, std::string& error) {
    GOptionGroup* group;
    GOptionContext* context = WindowOptionsContext(group);
    GError* failure = nullptr;
    const bool taken = g_option_context_parse(context, &argc, &argv, &failure);
    if (!taken) {
        error = failure->message;
        g_error_free(failure);
    }
    g_option_context_free(context);
    return taken;
}

std::string WindowOptionsHelp() {
    GOptionGroup* group;
    GOptionContext* context = WindowOptionsContext(group);
    std::string text = Taken(g_option_context_get_help(context, FALSE, group));
    g_option_context_free(context);
    // Only the option lines, without GLib's usage line and the group's title.
    const auto title = text.find("\n\n");
    const auto options = title == std::string::npos ? title : text.find('\n', title + 2);
    return options == std::string::npos ? text : text.substr(options + 1);
}

void Initialize(int& argc, char**& argv, const Identity& identity) {
    gtk_init(&argc, &argv);
    TakeIdentity(identity);
    screenDpi = ReadScreenDpi();
}

int Scaled(int designPixels) {
    return static_cast<int>(std::lround(static_cast<double>(designPixels) * screenDpi / DesignDpi));
}

void Terminate(int status) {
    gdk_display_sync(gdk_display_get_default());
    std::exit(status);
}

}  // namespace corvane::ui
