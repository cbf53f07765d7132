#include "application.h"

#include <gtk/gtk.h>

#include <cmath>
#include <cstdlib>

#include "form.h"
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

}  // namespace

void Initialize(int& argc, char**& argv) {
    gtk_init(&argc, &argv);
    screenDpi = ReadScreenDpi();
}

int ScreenDpi() { return screenDpi; }

int Scaled(int designPixels) {
    return static_cast<int>(std::lround(static_cast<double>(designPixels) * screenDpi / DesignDpi));
}

void Run(Form& mainForm) {
    mainForm.MakeMainForm();
    mainForm.Show();
    gtk_main();
}

void ProcessMessages() {
    while (gtk_events_pending()) gtk_main_iteration();
}

void Terminate(int status) {
    gdk_flush();
    std::exit(status);
}

}  // namespace corvane::ui
