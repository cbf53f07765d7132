// Small helpers shared by the core tests.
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

namespace testing {

// Names each case of a table after its `name` field.
inline constexpr auto CaseName = [](const auto& info) { return std::string(info.param.name); };

}  // namespace testing
}  // namespace corvane
