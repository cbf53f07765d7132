// Replays editor commands on a fresh Work and prints what the text strip and
// the counter show after each, so a test driving the real window can compare.
// Commands, one a line, as RunWorkCommand takes them: "key N" (N a Unicode
// code point), "LTRS", "FIGS", "CR", "LF", "WRU", "BELL", "DEG", "ENC",
// "load PATH", "FIGSSPACE on" or "FIGSSPACE off".
// Output, one a line: strip TAB counter TAB ("red" or "green"), each as
// soon as its command is read, for a test that chooses its next command
// by what the window shows.
#include <iostream>
#include <string>

#include "work.h"
#include "work_commands.h"

int main() {
    corvane::Work work;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!corvane::test::RunWorkCommandLine(work, line)) {
            std::cerr << "unknown command: " << line << "\n";
            return 2;
        }
        const corvane::EditorDisplay display = work.Display();
        std::cout << display.Strip << '\t' << display.Counter << '\t'
                  << (display.CounterRed ? "red" : "green") << std::endl;  // one at a time
    }
    return 0;
}
