// A PDF file read back as a reader sees it, through poppler's tools: its
// pages, its text and the colours of its first page.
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
    int width = 0, height = 0;      // pixels
    std::vector<std::uint8_t> rgb;  // three bytes a pixel, row by row from the top left

    // The colour of a pixel, one byte a channel.
    const std::uint8_t* Pixel(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    }
    // A pixel's grey level: 0 black, 255 white.
    int GreyAt(int x, int y) const;
    // The first word that reads `text`, if any.
    const Word* FindWord(const std::string& text) const;
};

// Renders `pdf` at `dpi`; nothing (and a message in `problem`) when a tool
// fails.
std::optional<RenderedPage> RenderPdf(const std::string& pdf, double dpi, std::string& problem);

}  // namespace corvane::test
