#include "dump.h"

#include <cstdio>

namespace corvane {

std::vector<std::string> DumpLines(const PromBytes& image) {
    constexpr int BytesPerLine = 8;
    std::vector<std::string> lines{""};
    for (int start = 0; start < PromSize; start += BytesPerLine) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "$%02X  ", (DumpBase + start) & 0xFF);
        std::string line = buffer;
        for (int i = start; i < start + BytesPerLine; ++i) {
            std::snprintf(buffer, sizeof buffer, "%02X ", image[i]);
            line += buffer;
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace corvane
