// The commands that the tests' replays give a Work by name, one dispatch for
// all of them: the core's scripted tests, the fuzz target and the replay
// program that the end-to-end test compares the window with.
#pragma once

#include <string>
#include <string_view>

#include "work.h"

namespace corvane::test {

struct WorkCommand {
    std::string_view name;
    void (Work::*run)();
};

// The seven on-screen buttons, then the Encode command.
inline constexpr WorkCommand WorkCommands[] = {
    {"LTRS", &Work::PressLtrs},   {"FIGS", &Work::PressFigs}, {"CR", &Work::PressCr},
    {"LF", &Work::PressLf},       {"WRU", &Work::PressWru},   {"BELL", &Work::PressBell},
    {"DEG", &Work::PressDegrees}, {"ENC", &Work::Encode}};
inline constexpr int ButtonCount = 7;

// Runs the command `name` with its argument: one of WorkCommands; "key N",
// a key by its code point; "load PATH"; "FIGSSPACE on" or "FIGSSPACE off",
// the option FIGS after space. False for a name that is none of them.
inline bool RunWorkCommand(Work& work, std::string_view name, std::string_view argument = {}) {
    for (const WorkCommand& command : WorkCommands) {
        if (command.name != name) continue;
        (work.*command.run)();
        return true;
    }
    if (name == "key") {
        work.KeyPress(static_cast<char32_t>(std::stoul(std::string(argument))));
    } else if (name == "load") {
        work.Load(std::string(argument));
    } else if (name == "FIGSSPACE") {
        static constexpr TypingOptions On{.figsAfterSpace = true}, Off{};
        work.TypeUnder(argument == "on" ? On : Off);
    } else {
        return false;
    }
    return true;
}

// The same for a line "NAME" or "NAME ARGUMENT".
inline bool RunWorkCommandLine(Work& work, std::string_view line) {
    const auto space = line.find(' ');
    return RunWorkCommand(work, line.substr(0, space),
                          space == std::string_view::npos ? "" : line.substr(space + 1));
}

// One step of a random session: about once in `buttonOdds` one of the
// buttons, else one of `keys` ("\b" is backspace), by what `pick(n)` draws
// from 0 to n - 1. The step is added to `script` as Play reads it ("{LTRS}",
// a key, "\b").
template <class Pick>
void TakeRandomStep(Work& work, Pick& pick, int buttonOdds, std::string_view keys,
                    std::string& script) {
    if (pick(buttonOdds) == 0) {
        const WorkCommand& button = WorkCommands[pick(ButtonCount)];
        (work.*button.run)();
        script += "{" + std::string(button.name) + "}";
    } else {
        const char key = keys[pick(static_cast<int>(keys.size()))];
        work.KeyPress(static_cast<unsigned char>(key));
        script += key == '\b' ? std::string("\\b") : std::string(1, key);
    }
}

}  // namespace corvane::test
