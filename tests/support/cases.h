// Tables of test cases.
#pragma once

#include <string>

namespace corvane::test {

// Names each case of a table after its `name` field.
inline constexpr auto CaseName = [](const auto& info) { return std::string(info.param.name); };

}  // namespace corvane::test
