// The start of every test program that starts the toolkit: a home folder of
// its own (so that GTK's list of recent files never touches the user's) and
// settings in memory,
// GTK and GLib warnings made fatal, a short double-click time, then the
// tests.
#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>

#include "sandbox.h"
#include "toolkit/application.h"

namespace {

// Two clicks this close make a double click, and a third one within twice
// the time a triple click: short, so that tests never wait long between
// double clicks. Clicks sent through XTEST come within a millisecond.
constexpr long DoubleClickMs = 100;

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const corvane::test::Sandbox home;
    for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        setenv(variable, home.Path().c_str(), 1);
    // Settings that GTK keeps through GSettings (GTK 3's file chooser) stay
    // in the test's memory, not in the user's, and need no session bus.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    corvane::ui::Initialize(argc, argv);
    // A GTK or GLib warning or critical is a fault of ours: stop there.
    g_log_set_always_fatal(GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING));
    g_object_set(gtk_settings_get_default(), "gtk-double-click-time", gint(DoubleClickMs), nullptr);
    return RUN_ALL_TESTS();
}
