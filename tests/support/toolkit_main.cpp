// The start of every test program that starts the toolkit: a home folder of
// its own (so that GTK's list of recent files never touches the user's) and
// settings in memory, GTK and GLib warnings made fatal, a short double-click
// time, the build's catalogues in the environment's language (or the one
// --test-locale names), then the tests.
#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "build_tree.h"
#include "sandbox.h"
#include "toolkit/application.h"
#include "translation.h"

namespace {

// Two clicks this close make a double click, and a third one within twice
// the time a triple click: short, so that tests never wait long between
// double clicks. Clicks sent through XTEST come within a millisecond.
constexpr long DoubleClickMs = 100;

constexpr std::string_view TestLocaleOption = "--test-locale=";

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const corvane::test::Sandbox home;
    for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        setenv(variable, home.Path().c_str(), 1);
    // Settings that GTK keeps through GSettings (GTK 3's file chooser) stay
    // in the test's memory, not in the user's, and need no session bus.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    // --test-locale=it_IT.UTF-8 runs the tests in that locale, one of those
    // compiled for the tests, whatever the developer's own is.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!arg.starts_with(TestLocaleOption)) continue;
        setenv("LOCPATH", corvane::test::build_tree::TestLocales, 1);
        setenv("LANG", std::string(arg.substr(TestLocaleOption.size())).c_str(), 1);
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) unsetenv(variable);
    }
    // The build's catalogues, in the language of the environment.
    corvane::StartTranslation(corvane::test::build_tree::Catalogues);
    corvane::ui::Initialize(argc, argv);
    // A GTK or GLib warning or critical is a fault of ours: stop there.
    g_log_set_always_fatal(GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING));
    g_object_set(gtk_settings_get_default(), "gtk-double-click-time", gint(DoubleClickMs), nullptr);
    return RUN_ALL_TESTS();
}
