#include "dump.h"

#include <cstdio>
#include <utility>

#include "translation.h"

namespace corvane {

std::string HexByte(unsigned byte) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", byte & 0xFF);
    return text;
}

std::string HexAddress(int address) { return "$" + HexByte(static_cast<unsigned>(address)); }

namespace {

// The runs of addresses one after the other: the first and last of each.
std::vector<std::pair<int, int>> RunsOf(const std::vector<int>& addresses) {
    std::vector<std::pair<int, int>> runs;
    for (const int address : addresses) {
        if (!runs.empty() && address == runs.back().second + 1)
            runs.back().second = address;
        else
            runs.emplace_back(address, address);
    }
    return runs;
}

}  // namespace

std::string AddressRanges(const std::vector<int>& addresses) {
    std::string out;
    for (const auto& [first, last] : RunsOf(addresses)) {
        if (!out.empty()) out += ", ";
        // TRANSLATORS: a range of PROM addresses as an item of a list of
        // addresses and ranges, such as "$08 to $1F" in "$03, $08 to $1F";
        // the sentences that hold such a list say "at", "addresses" or the
        // like before it, so the range takes no preposition of its own
        // (Italian: "$08-$1F").
        out += first == last
                   ? HexAddress(first)
                   : Filled(C_("address list", "%s to %s"), {HexAddress(first), HexAddress(last)});
    }
    return out;
}

std::string AboutAddresses(const std::vector<int>& addresses, const char* one, const char* run,
                           const char* list, std::optional<std::string_view> lead) {
    const auto runs = RunsOf(addresses);
    const bool single = runs.size() == 1 && runs[0].first == runs[0].second;
    const char* form = runs.size() != 1 ? list : single ? one : run;
    std::vector<std::string> values;
    if (lead) values.emplace_back(*lead);
    if (runs.size() != 1) {
        values.push_back(AddressRanges(addresses));
    } else {
        values.push_back(HexAddress(runs[0].first));
        if (!single) values.push_back(HexAddress(runs[0].second));
    }
    const auto at = [&](std::size_t i) -> std::string_view {
        return i < values.size() ? std::string_view(values[i]) : std::string_view();
    };
    return Filled(form, {at(0), at(1), at(2)});
}

std::string Indented(std::string_view line, int depth) {
    return std::string(static_cast<std::size_t>(2 * depth), ' ') + std::string(line);
}

std::vector<std::string> DumpLines(const PromBytes& image) {
    constexpr int BytesPerLine = 8;
    std::vector<std::string> lines{""};
    for (int start = 0; start < PromSize; start += BytesPerLine) {
        std::string line = HexAddress(start) + "  ";
        for (int i = start; i < start + BytesPerLine; ++i) line += HexByte(image[i]) + " ";
        lines.push_back(line);
    }
    return lines;
}

}  // namespace corvane
