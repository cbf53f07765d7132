// What the tests demand of a plan for a used chip, judged from outside with
// the tests' own teleprinter and bit arithmetic, and a blind search of their
// own for the shortest plan on small cases.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "teleprinter.h"

namespace corvane::test {

// A burn sets bits on a chip whose blank bits read 0, clears them on one
// whose blank bits read 1.
enum class ChipKind { BlankZero, BlankOne };

// What a teleprinter prints, without LTRS and FIGS, which print nothing.
inline std::string PrintedText(MachineShift start, const PromBytes& image,
                               bool unshiftOnSpace = false) {
    std::string printed;
    for (const char c : PrintedBy(start, image, unshiftOnSpace))
        if (c != '[' && c != ']') printed += c;
    return printed;
}

// The receivers that must print the same: one started in letters, one in
// figures (as after WRU), and one started in letters that unshifts on space.
struct TestReceiver {
    MachineShift start;
    bool unshiftOnSpace;
    const char* name;
};
inline constexpr TestReceiver TestReceivers[] = {
    {MachineShift::Letters, false, "a receiver started in letters"},
    {MachineShift::Figures, false, "a receiver started in figures"},
    {MachineShift::Letters, true, "a receiver that unshifts on space"},
};

// The codes a teleprinter sends from the image, up to its end.
inline std::vector<int> SentCodes(const PromBytes& image) {
    std::vector<int> codes;
    for (const auto byte : image) {
        if ((byte & 0x1F) == 0) break;
        codes.push_back(byte & 0x1F);
    }
    return codes;
}

inline bool IsShift(int code) { return code == 0x1F || code == 0x1B; }

// Why some receiver does not print from `image` what it prints from `work`,
// or "" when every one prints the same.
inline std::string PrintFault(const PromBytes& work, const PromBytes& image) {
    for (const TestReceiver& r : TestReceivers) {
        const std::string got = PrintedText(r.start, image, r.unshiftOnSpace),
                          wanted = PrintedText(r.start, work, r.unshiftOnSpace);
        if (got != wanted)
            return std::string(r.name) + " prints \"" + got + "\" for \"" + wanted + "\"";
    }
    return "";
}

// The runs of LTRS and FIGS before, between and after the other codes sent.
inline std::vector<std::string> ShiftRunsOf(const PromBytes& image) {
    std::vector<std::string> runs(1);
    for (const int code : SentCodes(image)) {
        if (IsShift(code))
            runs.back() += code == 0x1F ? 'L' : 'F';
        else
            runs.emplace_back();
    }
    return runs;
}

// The most characters that two strings have in common, in order.
inline int CommonInOrder(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return 0;
    if (a.back() == b.back())
        return 1 + CommonInOrder(a.substr(0, a.size() - 1), b.substr(0, b.size() - 1));
    return std::max(CommonInOrder(a.substr(0, a.size() - 1), b),
                    CommonInOrder(a, b.substr(0, b.size() - 1)));
}

// The image's LTRS and FIGS that cannot count as the work's own: between two
// of the other codes, those beyond the most the two have in common in order.
inline int FillerCount(const PromBytes& work, const PromBytes& image) {
    const auto workRuns = ShiftRunsOf(work), imageRuns = ShiftRunsOf(image);
    int fillers = 0;
    for (std::size_t i = 0; i < imageRuns.size() && i < workRuns.size(); ++i)
        fillers += static_cast<int>(imageRuns[i].size()) - CommonInOrder(workRuns[i], imageRuns[i]);
    return fillers;
}

// The work's own LTRS and FIGS that the image does not send.
inline int LeftOutCount(const PromBytes& work, const PromBytes& image) {
    const auto shifts = [](const PromBytes& bytes) {
        int count = 0;
        for (const int code : SentCodes(bytes)) count += IsShift(code);
        return count;
    };
    return shifts(work) - (shifts(image) - FillerCount(work, image));
}

// Why `plan` is no plan to burn onto `chip` for `work`, or "" when it is one.
inline std::string PlanFault(const PromBytes& work, const PromBytes& chip, ChipKind kind,
                             const PromBytes& plan) {
    for (int a = 0; a < 32; ++a) {
        const int lost = kind == ChipKind::BlankZero ? chip[a] & ~plan[a] : plan[a] & ~chip[a];
        if (lost) return "a burn cannot make byte " + std::to_string(a);
        if ((chip[a] ^ plan[a]) & 0xE0) return "bits 7 to 5 changed at " + std::to_string(a);
    }
    for (std::size_t a = SentCodes(plan).size() + 1; a < 32; ++a)
        if (plan[a] != chip[a]) return "byte " + std::to_string(a) + " after the end changed";
    return PrintFault(work, plan);
}

// The codes sent up to the plan's end.
inline int PlanLength(const PromBytes& plan) { return static_cast<int>(SentCodes(plan).size()); }

inline int BitsBurnt(const PromBytes& chip, const PromBytes& plan) {
    int bits = 0;
    for (int a = 0; a < 32; ++a) bits += std::popcount(static_cast<unsigned>(chip[a] ^ plan[a]));
    return bits;
}

// A burn can make byte `a` of the chip hold `code` in bits 4 to 0, bits 7
// to 5 kept.
inline bool Burnable(const PromBytes& chip, ChipKind kind, int a, int code) {
    const int wanted = (chip[a] & 0xE0) | code;
    return (kind == ChipKind::BlankZero ? chip[a] & ~wanted : wanted & ~chip[a]) == 0;
}

inline int BitsToBurn(const PromBytes& chip, int a, int code) {
    return std::popcount(static_cast<unsigned>((chip[a] & 0x1F) ^ code));
}

struct BlindBest {
    int length = 0;
    int bits = 0;     // the fewest bits burnt by a plan of that length
    int fillers = 0;  // the fewest fillers of those
};

// Every image that sends, at each address before `forcedFrom`, one of the
// work's codes, a filler or the end, and keeps the chip's bytes from
// `forcedFrom` on (the caller's chip allows a burn nothing else there): the
// best of those that are plans, if any.
inline std::optional<BlindBest> BlindSearch(const PromBytes& work, const PromBytes& chip,
                                            ChipKind kind, int forcedFrom) {
    std::set<int> alphabet{0, 0x1F, 0x1B};
    for (const int code : SentCodes(work)) alphabet.insert(code);
    std::optional<BlindBest> best;
    PromBytes image = chip;
    const auto judge = [&] {
        if (!PlanFault(work, chip, kind, image).empty()) return;
        const BlindBest found{PlanLength(image), BitsBurnt(chip, image), FillerCount(work, image)};
        if (!best || std::tie(found.length, found.bits, found.fillers) <
                         std::tie(best->length, best->bits, best->fillers))
            best = found;
    };
    std::function<void(int)> from = [&](int a) {
        if (a == forcedFrom) return judge();
        for (const int code : alphabet) {
            if (!Burnable(chip, kind, a, code)) continue;
            image[a] = static_cast<std::uint8_t>((chip[a] & 0xE0) | code);
            if (code == 0)
                judge();
            else
                from(a + 1);
            image[a] = chip[a];
        }
    };
    from(0);
    return best;
}

// The fewest codes, and of those the fewest bits burnt, of any plan for a
// whole chip: a search through every code at every address that the chip
// can take, which follows each receiver's shift and stops a way as soon as
// a receiver prints a character other than the work's next one. A way is
// remembered by where it stands: the address, how many characters are
// printed, and the three receivers' shifts.
inline std::optional<BlindBest> ShortestPlan(const PromBytes& work, const PromBytes& chip,
                                             ChipKind kind) {
    std::vector<std::string> wanted;
    for (const TestReceiver& r : TestReceivers)
        wanted.push_back(PrintedText(r.start, work, r.unshiftOnSpace));
    const int characters = static_cast<int>(wanted[0].size());
    std::map<std::tuple<int, int, int>, std::optional<BlindBest>> known;
    std::function<std::optional<BlindBest>(int, int, int)> best = [&](int a, int printed,
                                                                      int figures) {
        const auto key = std::make_tuple(a, printed, figures);
        if (const auto it = known.find(key); it != known.end()) return it->second;
        std::optional<BlindBest> result;
        if (printed == characters && (a == 32 || Burnable(chip, kind, a, 0)))
            result = BlindBest{0, a == 32 ? 0 : BitsToBurn(chip, a, 0), 0};
        for (int code = 1; a < 32 && code < 32; ++code) {
            if (!Burnable(chip, kind, a, code)) continue;
            int after = 0;
            bool right = true;
            for (int r = 0; r < 3; ++r) {
                bool inFigures = figures >> r & 1;
                if (code == 0x1F) inFigures = false;
                if (code == 0x1B) inFigures = true;
                const char c = (inFigures ? FiguresCase : LettersCase)[code];
                if (!IsShift(code) && (printed == characters || c != wanted[r][printed]))
                    right = false;
                if (code == 0x04 && TestReceivers[r].unshiftOnSpace) inFigures = false;
                after |= inFigures << r;
            }
            if (!right) continue;
            const auto rest = best(a + 1, printed + (IsShift(code) ? 0 : 1), after);
            if (!rest) continue;
            const BlindBest found{rest->length + 1, rest->bits + BitsToBurn(chip, a, code), 0};
            if (!result ||
                std::tie(found.length, found.bits) < std::tie(result->length, result->bits))
                result = found;
        }
        known[key] = result;
        return result;
    };
    return best(0, 0, 0b010);
}

}  // namespace corvane::test
