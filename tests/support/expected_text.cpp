/*
 * Reads an expected text from its file, first overwriting that file when the environment asks for
 * it.
 */
#include "expected_text.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace corvane::test {

std::string ExpectedText(const std::string& name, const std::string& actual) {
    const std::string path = std::string(CORVANE_EXPECTED_TEXTS) + "/" + name;
    // The temporary stream closes when this statement ends, so the read below sees everything
    // written.
    if (const char* regenerate = std::getenv("CORVANE_REGENERATE_EXPECTED");
        regenerate && std::string(regenerate) == "1")
        std::ofstream(path, std::ios::binary) << actual;
    std::ifstream file(path, std::ios::binary);
    if (!file) return "(no expected text at " + path + ")";
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace corvane::test
