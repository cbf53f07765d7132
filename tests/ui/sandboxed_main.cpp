// The window tests' start: a home folder of their own, so that GTK's list of
// recent files never touches the user's, then the toolkit, then the tests.
#include <gtest/gtest.h>

#include <cstdlib>

#include "sandbox.h"
#include "toolkit/application.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const corvane::test::TempFolder home;
    for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        setenv(variable, home.Path().c_str(), 1);
    corvane::ui::Initialize(argc, argv);
    return RUN_ALL_TESTS();
}
