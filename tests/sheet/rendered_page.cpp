/*
 * Reads a PDF back by running poppler's command-line tools and parsing what they print. RenderPdf
 * runs pdfinfo, pdftotext and pdftoppm in turn, each through Output with the path wrapped by
 * Quoted, and fills one page object from the results. The first step that fails puts a message in
 * `problem` and returns nothing, so a half-filled page never gets out. GreyAt and FindWord are
 * lookups in the finished object.
 */
#include "rendered_page.h"

#include <cstdio>
#include <regex>
#include <sstream>

namespace corvane::test {

namespace {

// Single quotes keep the shell from expanding the text; a quote inside it closes the string, adds
// an escaped quote and opens the string again, so a'b becomes 'a'\''b'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs a shell command; its standard output, or nothing when it fails.
std::optional<std::string> Output(const std::string& command) {
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string output;
    char buffer[4096];
    while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // The exit status is known only after the pipe is closed, so a tool that fails midway loses
    // its partial output too.
    if (pclose(pipe) != 0) return std::nullopt;
    return output;
}

std::string Unescaped(std::string text) {
    // The ampersand's entity comes last: &amp;lt; has to end as &lt;, and decoding it first would
    // go on to give <.
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities)
        for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
            text.replace(at, std::string_view(entity).size(), plain);
    return text;
}

}  // namespace

int RenderedPage::GreyAt(int x, int y) const {
    const std::uint8_t* c = Pixel(x, y);
    // The weights add up to 1000, so white gives 255000 / 1000 = 255.
    return (299 * c[0] + 587 * c[1] + 114 * c[2]) / 1000;
}

const Word* RenderedPage::FindWord(const std::string& text) const {
    for (const Word& w : words)
        if (w.text == text) return &w;
    return nullptr;
}

std::optional<RenderedPage> RenderPdf(const std::string& pdf, double dpi, std::string& problem) {
    RenderedPage page;
    const auto info = Output("pdfinfo " + Quoted(pdf));
    std::smatch m;
    if (!info || !std::regex_search(*info, m, std::regex(R"(Pages:\s+(\d+))"))) {
        problem = "pdfinfo cannot read " + pdf;
        return std::nullopt;
    }
    page.pages = std::stoi(m[1]);
    if (std::regex_search(*info, m, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"))) {
        page.widthPt = std::stod(m[1]);
        page.heightPt = std::stod(m[2]);
    }
    const auto text = Output("pdftotext -layout " + Quoted(pdf) + " -");
    const auto boxes = Output("pdftotext -bbox -f 1 -l 1 " + Quoted(pdf) + " -");
    if (!text || !boxes) {
        problem = "pdftotext cannot read " + pdf;
        return std::nullopt;
    }
    page.text = *text;
    const std::regex word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (std::sregex_iterator i(boxes->begin(), boxes->end(), word), end; i != end; ++i) {
        const std::smatch& w = *i;
        page.words.push_back(
            {Unescaped(w[5]), std::stod(w[1]), std::stod(w[2]), std::stod(w[3]), std::stod(w[4])});
    }

    // pdftoppm writes a colour PPM (P6) of the first page to its output.
    const auto ppm = Output("pdftoppm -r " + std::to_string(static_cast<int>(dpi)) + " -f 1 -l 1 " +
                            Quoted(pdf));
    int maxValue = 0;
    std::istringstream in(ppm.value_or(""));
    std::string magic;
    in >> magic >> page.width >> page.height >> maxValue;
    // Exactly one whitespace byte ends the PPM header; left unread, it would shift every colour
    // channel by one byte.
    in.get();
    // A failed pdftoppm leaves the stream empty and so the magic too, and is caught here along
    // with a bad header.
    if (magic != "P6" || maxValue != 255 || page.width <= 0 || page.height <= 0) {
        problem = "pdftoppm cannot render " + pdf;
        return std::nullopt;
    }
    page.rgb.resize(static_cast<std::size_t>(page.width) * page.height * 3);
    in.read(reinterpret_cast<char*>(page.rgb.data()),
            static_cast<std::streamsize>(page.rgb.size()));
    if (!in) {
        problem = "pdftoppm gave a short image of " + pdf;
        return std::nullopt;
    }
    page.dpi = dpi;
    return page;
}

}  // namespace corvane::test
