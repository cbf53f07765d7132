#include "dump.h"

#include <cstdio>

namespace corvane {

std::string HexByte(unsigned byte) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", byte & 0xFF);
    return text;
}

std::string HexAddress(int address) { return "$" + HexByte(static_cast<unsigned>(address)); }

std::vector<std::string> DumpLines(const PromBytes& image) {
    constexpr int BytesPerLine = 8;
    std::vector<std::string> lines{""};
    for (int start = 0; start < PromSize; start += BytesPerLine) {
        std::string line = HexAddress(DumpBase + start) + "  ";
        for (int i = start; i < start + BytesPerLine; ++i) line += HexByte(image[i]) + " ";
        lines.push_back(line);
    }
    return lines;
}

}  // namespace corvane
