// How the core tests show a whole Coder.
#pragma once

#include <ostream>
#include <string>

#include "coder.h"

namespace corvane {

// Shows a whole Coder when a test compares two of them.
inline void PrintTo(const Coder& coder, std::ostream* os) {
    *os << "text \"" << coder.AutoresponseText << "\", count " << coder.CharCount << ", shift "
        << coder.ShiftState << ", encoded " << coder.Encoded << ", name \"" << coder.FileBaseName
        << "\", strip \"" << coder.Display().Strip << "\", counter \"" << coder.Display().Counter
        << "\"" << (coder.Display().CounterRed ? " red" : " green") << ", image";
    for (auto byte : coder.PromImage) *os << ' ' << int{byte};
}
}  // namespace corvane
