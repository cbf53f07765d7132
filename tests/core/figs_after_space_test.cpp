// "FIGS after space" against the tests' teleprinter model: over
// thousands of random key and button sequences with the option on, the
// image prints exactly the strip's symbols on a machine that starts in
// letters, on one that starts in figures, and on receivers that return to
// letters after every space.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "cases.h"
#include "teleprinter.h"
#include "work.h"
#include "work_commands.h"

namespace corvane {
namespace {

TEST(FigsAfterSpaceProperty, ImagePrintsTheStripOnEveryReceiver) {
    std::mt19937 random(test::TestSeed(20261217));
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const std::string keys = "aqz19-.*~|   \b\b\b<^[]";
    for (int session = 0; session < 3000; ++session) {
        Work work;
        const TypingOptions options{.figsAfterSpace = true};
        work.TypeUnder(options);
        std::string script;
        const int steps = 1 + pick(40);
        for (int step = 0; step < steps; ++step) {
            test::TakeRandomStep(work, pick, 5, keys, script);
        }
        const PromBytes image = EncodeText(work.Text());
        for (const auto start : {test::MachineShift::Letters, test::MachineShift::Figures})
            for (const bool unshift : {false, true})
                ASSERT_EQ(test::PrintedBy(start, image, unshift), work.Text())
                    << "keys \"" << script << "\", starting in "
                    << (start == test::MachineShift::Figures ? "figures" : "letters")
                    << (unshift ? ", unshifting on space" : "");
    }
}

// The model's receiver that unshifts on space.
TEST(TeleprinterModel, UnshiftingOnSpacePrintsFiguresAsLetters) {
    const PromBytes image = EncodeText("[12 34]AB");
    EXPECT_EQ(test::PrintedBy(test::MachineShift::Letters, image), "[12 34]AB");
    EXPECT_EQ(test::PrintedBy(test::MachineShift::Letters, image, true), "[12 ER]AB");
    EXPECT_EQ(test::PrintedBy(test::MachineShift::Figures, EncodeText("1 2"), true), "1 W");
}

}  // namespace
}  // namespace corvane
