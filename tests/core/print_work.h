// How the core tests show a whole Work.
#pragma once

#include <ostream>
#include <string>

#include "work.h"

namespace corvane {

// Shows a whole Work when a test compares two of them.
inline void PrintTo(const Work& work, std::ostream* os) {
    *os << "text \"" << work.Text() << "\", count " << work.SymbolCount() << ", shift "
        << work.Shift() << ", encoded " << work.Encoded() << ", name \"" << work.BaseName()
        << "\", strip \"" << work.Display().Strip << "\", counter \"" << work.Display().Counter
        << "\"" << (work.Display().CounterRed ? " red" : " green") << ", image";
    for (auto byte : work.Image()) *os << ' ' << int{byte};
}
}  // namespace corvane
