/*
 * Checks a rendered code sheet against the data it should show, once through its text and once
 * through its pixels. ExpectSheetText searches the extracted text for the sheet's strings and
 * table rows. ExpectHoles works from the colours: BlobsOf groups touching pixels, TapesOn turns
 * pale yellow blobs into strips and the dark blobs inside them into holes, and the holes are then
 * sorted into tape rows and elements and compared with the table. Hole positions are in points
 * from the page's top left, with y growing downwards, while blob boxes stay in pixels.
 */
#include "sheet_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <regex>
#include <vector>

namespace corvane::test {

namespace {

// pdftotext drops the spaces at a line's end.
std::string TrimmedRight(std::string text) { return text.erase(text.find_last_not_of(' ') + 1); }

// Puts a backslash before each regex special character, as $& stands for the match: $1F becomes
// \$1F and is then matched literally.
std::string Escaped(const std::string& text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, special, R"(\$&)");
}

}  // namespace

void ExpectSheetText(const RenderedPage& page, const CodeSheet& sheet) {
    const std::string& text = page.text;
    EXPECT_NE(text.find(sheet.Name), std::string::npos) << sheet.Name;
    EXPECT_NE(text.find(sheet.Date), std::string::npos) << sheet.Date;
    if (!sheet.Text.empty()) {
        EXPECT_NE(text.find(TrimmedRight(sheet.Text)), std::string::npos) << sheet.Text;
    }
    for (const std::string& line : sheet.Printed) {
        if (!line.empty()) {
            EXPECT_NE(text.find(TrimmedRight(line)), std::string::npos) << line;
        }
    }
    for (const SheetRow& row : sheet.Rows) {
        // An empty symbol drops its own gap as well, since two gaps in a row would ask for at
        // least two whitespace characters. The last group keeps a code such as 101 from matching
        // the start of 1011.
        const std::string pattern = Escaped(row.Address) + R"(\s+)" +
                                    (row.Symbol.empty() ? "" : Escaped(row.Symbol) + R"(\s+)") +
                                    Escaped(row.Meaning) + R"(\s+)" + row.Code + R"((\s|$))";
        EXPECT_TRUE(std::regex_search(text, std::regex(pattern))) << "no row " << pattern;
    }
    for (const std::string& record : sheet.HexRecords)
        EXPECT_NE(text.find(record), std::string::npos) << record;
    EXPECT_NE(text.find(sheet.Checksum), std::string::npos) << sheet.Checksum;
}

namespace {

struct Point {
    double x, y;
};

double Dot(Point a, Direction d) { return a.x * d.x + a.y * d.y; }
Point Minus(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }

// A pixel's size in points.
double PointsPerPixel(const RenderedPage& page) { return 72 / page.dpi; }

// Pixels that touch each other (sideways or at a corner) and all pass `in`.
struct Blob {
    int left, top, right, bottom;  // pixels, the last inclusive
    long area = 0;
    double sumX = 0, sumY = 0;
};

// Scans row by row and flood-fills from each unseen pixel that passes, with a stack of its own
// rather than recursion, whose depth could reach the number of pixels in the blob.
template <typename In>
std::vector<Blob> BlobsOf(const RenderedPage& page, In in) {
    std::vector<Blob> blobs;
    std::vector<bool> seen(static_cast<std::size_t>(page.width) * page.height);
    std::vector<std::pair<int, int>> todo;
    for (int y0 = 0; y0 < page.height; ++y0)
        for (int x0 = 0; x0 < page.width; ++x0) {
            if (seen[y0 * page.width + x0] || !in(x0, y0)) continue;
            Blob b{x0, y0, x0, y0};
            seen[y0 * page.width + x0] = true;
            todo.push_back({x0, y0});
            while (!todo.empty()) {
                const auto [x, y] = todo.back();
                todo.pop_back();
                b = {std::min(b.left, x),
                     std::min(b.top, y),
                     std::max(b.right, x),
                     std::max(b.bottom, y),
                     b.area + 1,
                     b.sumX + x,
                     b.sumY + y};
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= page.width || ny >= page.height) continue;
                        if (seen[ny * page.width + nx] || !in(nx, ny)) continue;
                        // Marked when pushed, not when popped: a pixel with several neighbours in
                        // the blob would otherwise be pushed and counted more than once.
                        seen[ny * page.width + nx] = true;
                        todo.push_back({nx, ny});
                    }
            }
            blobs.push_back(b);
        }
    return blobs;
}

// A hole on the page: its centre, and how wide it is across, in points.
struct Hole {
    Point centre;
    double diameter;
};

struct Tape {
    Blob strip;
    std::vector<Hole> holes;
};

// The paper tape is drawn in a pale yellow; the page and the table are
// white and grey.
bool TapeColoured(const std::uint8_t* c) { return c[0] > 200 && c[0] - c[2] > 30; }

std::vector<Tape> TapesOn(const RenderedPage& page) {
    const double point = PointsPerPixel(page);
    std::vector<Tape> tapes;
    const auto minimum = static_cast<long>(page.dpi * page.dpi / 4);  // a quarter inch square
    for (const Blob& b :
         BlobsOf(page, [&](int x, int y) { return TapeColoured(page.Pixel(x, y)); }))
        if (b.area >= minimum) tapes.push_back({b, {}});
    // A dark blob counts as a hole if its box lies strictly inside a strip's box, which leaves out
    // text and lines beside the tape or across its edge.
    for (const Blob& b : BlobsOf(page, [&](int x, int y) { return page.GreyAt(x, y) < 128; })) {
        // The half moves from a pixel's index to its middle: at 144 dpi a mean column of 99.5
        // gives (99.5 + 0.5) * 0.5 = 50 points. The diameter is that of a circle of equal area, so
        // 163 pixels at 200 dpi are about 14.4 pixels, or 5.2 points, across.
        const Point centre{(b.sumX / b.area + 0.5) * point, (b.sumY / b.area + 0.5) * point};
        for (Tape& t : tapes)
            if (b.left > t.strip.left && b.right < t.strip.right && b.top > t.strip.top &&
                b.bottom < t.strip.bottom)
                t.holes.push_back({centre, 2 * std::sqrt(b.area / M_PI) * point});
    }
    return tapes;
}

// A tape row found on the page.
struct TapeRow {
    Point feed;
    std::array<bool, 5> punched{};
    bool matched = false;
};

}  // namespace

// Returns the direction across the tape towards element 1, or nothing when there is no tape or too
// few feed holes. GoogleTest's ASSERT macros need a function that returns void, so failures that
// leave nothing to go on with are reported and returned from by hand.
std::optional<Direction> ExpectHoles(const RenderedPage& page, const CodeSheet& sheet) {
    const std::vector<Tape> tapes = TapesOn(page);
    EXPECT_FALSE(tapes.empty()) << "no tape on the page";
    std::optional<Direction> toElement1;
    std::vector<TapeRow> rows;
    double pitch = 0;
    for (const Tape& t : tapes) {
        SCOPED_TRACE("the tape at pixel " + std::to_string(t.strip.left) + ", " +
                     std::to_string(t.strip.top));
        // Rows follow each other along the strip's length.
        const bool upright = t.strip.bottom - t.strip.top > t.strip.right - t.strip.left;
        const Direction along = upright ? Direction{0, 1} : Direction{1, 0};
        const Direction across = upright ? Direction{1, 0} : Direction{0, 1};
        // Every row has a feed hole, the smallest holes; a code hole is 0.072
        // in across, a feed hole 0.046 in.
        if (t.holes.empty()) {
            ADD_FAILURE() << "no holes in the tape";
            return std::nullopt;
        }
        double smallest = t.holes[0].diameter;
        for (const Hole& h : t.holes) smallest = std::min(smallest, h.diameter);
        std::vector<Point> feeds;
        std::vector<Hole> codes;
        for (const Hole& h : t.holes) {
            // The limit is about 1.3 * 0.046 = 0.06 in, between feed and code holes; being
            // relative, it holds at any drawing scale.
            if (h.diameter < 1.3 * smallest)
                feeds.push_back(h.centre);
            else
                codes.push_back(h);
        }
        std::sort(feeds.begin(), feeds.end(),
                  [&](Point a, Point b) { return Dot(a, along) < Dot(b, along); });
        if (feeds.size() < 2) {
            ADD_FAILURE() << feeds.size() << " feed holes";
            return std::nullopt;
        }
        // 0.1 in between rows, and between the tracks of a row.
        const double tapePitch = (Dot(feeds.back(), along) - Dot(feeds.front(), along)) /
                                 static_cast<double>(feeds.size() - 1);
        for (std::size_t i = 1; i < feeds.size(); ++i)
            EXPECT_NEAR(Dot(Minus(feeds[i], feeds[i - 1]), along), tapePitch, 0.1 * tapePitch);
        for (const Hole& h : t.holes) {
            const bool feed = h.diameter < 1.3 * smallest;
            EXPECT_NEAR(h.diameter / tapePitch, feed ? 0.46 : 0.72, 0.08)
                << (feed ? "feed" : "code") << " hole at " << h.centre.x << ", " << h.centre.y;
        }
        EXPECT_TRUE(pitch == 0 || std::abs(pitch - tapePitch) < 0.05 * pitch);
        pitch = tapePitch;

        // Element 1's edge of the tape is the one farther from the feed
        // holes: three tracks lie on its side of them, two on the other.
        const double point = PointsPerPixel(page);
        const double low = (upright ? t.strip.left : t.strip.top) * point;
        const double high = ((upright ? t.strip.right : t.strip.bottom) + 1) * point;
        const double feedAt = Dot(feeds.front(), across);
        // With feed holes 28.2 points from the low edge and 21 from the high one, element 1 is
        // towards the low edge and the sign is -1; the difference of 7.2 points is one track of
        // 0.1 in.
        const double sign = feedAt - low > high - feedAt ? -1 : 1;
        const Direction toOne{sign * across.x, sign * across.y};
        EXPECT_NEAR(std::abs((feedAt - low) - (high - feedAt)), tapePitch, 0.1 * tapePitch)
            << "the feed holes are not one track off the middle";
        if (toElement1) {
            EXPECT_EQ(toElement1->x, toOne.x);
            EXPECT_EQ(toElement1->y, toOne.y);
        }
        toElement1 = toOne;

        for (const Point& feed : feeds) {
            EXPECT_NEAR(Dot(feed, across), feedAt, 0.1 * tapePitch) << "a feed hole off its track";
            rows.push_back({feed});
        }
        // Tracks from the feed hole towards element 1: 3, 2 and 1 are
        // elements 1, 2 and 3; -1 and -2 are elements 4 and 5.
        for (const Hole& h : codes) {
            const auto row = std::find_if(feeds.begin(), feeds.end(), [&](Point f) {
                return std::abs(Dot(Minus(h.centre, f), along)) < tapePitch / 2;
            });
            if (row == feeds.end()) {
                ADD_FAILURE() << "a code hole beside no feed hole";
                continue;
            }
            const double tracks = Dot(Minus(h.centre, *row), toOne) / tapePitch;
            const int track = static_cast<int>(std::lround(tracks));
            EXPECT_NEAR(tracks, track, 0.15) << "a code hole off its track";
            if (track == 0 || track < -2 || track > 3) {
                ADD_FAILURE() << "a code hole on track " << track;
                continue;
            }
            // A zero-based index. The feed track, 0, lies between elements 3 and 4, so the two
            // sides need different offsets: track 3 gives 0, 1 gives 2, -1 gives 3 and -2 gives 4.
            const int element = track > 0 ? 3 - track : 2 - track;
            // This tape's rows are the last ones added, in the order of `feeds`: with 16 rows from
            // an earlier tape and 16 from this one, the sixth feed hole is row 32 - 16 + 5 = 21.
            rows[rows.size() - feeds.size() + (row - feeds.begin())].punched[element] = true;
        }
    }
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(PromSize)) << "feed holes";
    if (!toElement1 || rows.empty()) return std::nullopt;

    // Each table row's tape row: the one level with its address, the
    // nearest on element 1's side of the address.
    for (int i = 0; i < PromSize; ++i) {
        const Word* address = page.FindWord(sheet.Rows[i].Address);
        EXPECT_NE(address, nullptr) << sheet.Rows[i].Address;
        if (!address) continue;
        const Point centre{(address->xMin + address->xMax) / 2,
                           (address->yMin + address->yMax) / 2};
        const Direction across = *toElement1, along{across.y, -across.x};
        TapeRow* beside = nullptr;
        for (TapeRow& row : rows) {
            const Point offset = Minus(row.feed, centre);
            // Keeps rows level with the address whose feed hole lies on the side of it away from
            // element 1. With element 1 to the left, an address at x = 100 skips a feed hole at 40
            // (+60) and takes one at 160 (-60) over one at 300 (-200): the greatest negative
            // offset is the nearest.
            if (std::abs(Dot(offset, along)) >= pitch / 2 || Dot(offset, across) >= 0) continue;
            if (!beside || Dot(offset, across) > Dot(Minus(beside->feed, centre), across))
                beside = &row;
        }
        EXPECT_NE(beside, nullptr) << "no tape row beside " << sheet.Rows[i].Address;
        if (!beside) continue;
        // A tape row may serve one address only; with as many tape rows as addresses, each then
        // has its own partner.
        EXPECT_FALSE(beside->matched) << sheet.Rows[i].Address;
        beside->matched = true;
        for (int e = 0; e < 5; ++e)
            EXPECT_EQ(beside->punched[e], sheet.Rows[i].Holes[e])
                << "row " << sheet.Rows[i].Address << " element " << e + 1;
    }
    return toElement1;
}

}  // namespace corvane::test
