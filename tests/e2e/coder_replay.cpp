// Replays editor commands on a fresh Work and prints what the text strip and
// the counter show after each, so a test driving the real window can compare.
// Commands, one a line: "key N" (N a Unicode code point), "ltrs", "figs",
// "cr", "lf", "wru", "bell", "deg", "encode", "load PATH".
// Output, one a line: strip TAB counter TAB ("red" or "green").
#include <iostream>
#include <string>

#include "work.h"

int main() {
    corvane::Work work;
    std::string line;
    while (std::getline(std::cin, line)) {
        const auto space = line.find(' ');
        const std::string command = line.substr(0, space);
        const std::string argument = space == std::string::npos ? "" : line.substr(space + 1);
        if (command == "key") {
            work.KeyPress(static_cast<char32_t>(std::stoul(argument)));
        } else if (command == "ltrs") {
            work.PressLtrs();
        } else if (command == "figs") {
            work.PressFigs();
        } else if (command == "cr") {
            work.PressCr();
        } else if (command == "lf") {
            work.PressLf();
        } else if (command == "wru") {
            work.PressWru();
        } else if (command == "bell") {
            work.PressBell();
        } else if (command == "deg") {
            work.PressDegrees();
        } else if (command == "encode") {
            work.Encode();
        } else if (command == "load") {
            work.Load(argument);
        } else {
            std::cerr << "unknown command: " << line << "\n";
            return 2;
        }
        const corvane::EditorDisplay display = work.Display();
        std::cout << display.Strip << '\t' << display.Counter << '\t'
                  << (display.CounterRed ? "red" : "green") << '\n';
    }
    return 0;
}
