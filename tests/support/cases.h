// Tables of test cases, and the seed of randomized ones.
#pragma once

#include <cstdlib>
#include <iostream>
#include <string>

namespace corvane::test {

// Names each case of a table after its `name` field.
inline constexpr auto CaseName = [](const auto& info) { return std::string(info.param.name); };

// The seed of a randomized run: `fixed`, so that every run is the same,
// unless CORVANE_TEST_SEED picks another. Printed, so that a failed run can
// be repeated.
inline unsigned TestSeed(unsigned fixed) {
    const char* chosen = std::getenv("CORVANE_TEST_SEED");
    const unsigned seed = chosen ? static_cast<unsigned>(std::strtoul(chosen, nullptr, 10)) : fixed;
    std::cout << "random seed " << seed << " (CORVANE_TEST_SEED=" << seed << " repeats this run)\n";
    return seed;
}

}  // namespace corvane::test
