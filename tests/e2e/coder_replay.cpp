// Replays editor commands on a fresh Coder and prints what the text strip and
// the counter show after each, so a test driving the real window can compare.
// Commands, one a line: "key N" (N a Unicode code point), "ltrs", "figs",
// "cr", "lf", "wru", "bell", "deg", "encode", "load PATH".
// Output, one a line: strip TAB counter TAB ("red" or "green").
#include <iostream>
#include <string>

#include "coder.h"

int main() {
    corvane::Coder coder;
    std::string line;
    while (std::getline(std::cin, line)) {
        const auto space = line.find(' ');
        const std::string command = line.substr(0, space);
        const std::string argument = space == std::string::npos ? "" : line.substr(space + 1);
        if (command == "key") {
            coder.KeyPress(static_cast<char32_t>(std::stoul(argument)));
        } else if (command == "ltrs") {
            coder.PressLtrs();
        } else if (command == "figs") {
            coder.PressFigs();
        } else if (command == "cr") {
            coder.PressCr();
        } else if (command == "lf") {
            coder.PressLf();
        } else if (command == "wru") {
            coder.PressWru();
        } else if (command == "bell") {
            coder.PressBell();
        } else if (command == "deg") {
            coder.PressDegrees();
        } else if (command == "encode") {
            coder.Encode();
        } else if (command == "load") {
            coder.LoadBin(argument);
        } else {
            std::cerr << "unknown command: " << line << "\n";
            return 2;
        }
        const corvane::EditorDisplay display = coder.Display();
        std::cout << display.Strip << '\t' << display.Counter << '\t'
                  << (display.CounterRed ? "red" : "green") << '\n';
    }
    return 0;
}
