// A PDF file read back as a reader sees it, through poppler's tools: its
// pages, its text and the pixels of its first page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane::test {

struct Word {
    std::string text;
    double xMin, yMin, xMax, yMax;  // points, from the page's top left
};

struct RenderedPage {
    int pages = 0;
    double widthPt = 0, heightPt = 0;  // the first page's size
    std::string text;                  // pdftotext -layout
    std::vector<Word> words;           // the first page's words with their boxes
    double dpi = 0;
    int width = 0, height = 0;  // pixels
    std::vector<std::uint8_t> grey;

    // The grey level (0 black, 255 white) at a point of the page, in points.
    int GreyAt(double xPt, double yPt) const;
    // The first word that reads `text`, if any.
    const Word* FindWord(const std::string& text) const;
};

// Renders `pdf` at `dpi`; nothing (and a message in `problem`) when a tool
// fails.
std::optional<RenderedPage> RenderPdf(const std::string& pdf, double dpi, std::string& problem);

}  // namespace corvane::test
