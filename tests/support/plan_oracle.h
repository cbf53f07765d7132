// What the tests demand of a plan for a used chip, judged from outside with
// the tests' own teleprinter and bit arithmetic, and a blind search of their
// own for the shortest plan on small cases.
#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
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

// Why the teleprinter does not print the work's answerback from `image`,
// sending the work's codes and only LTRS and FIGS between them, or "" when
// it does.
inline std::string PrintFault(const PromBytes& work, const PromBytes& image) {
    const std::vector<int> sent = SentCodes(image), workSent = SentCodes(work);
    // The work's codes in order, and only LTRS and FIGS between them.
    std::size_t matched = 0;
    for (const int code : sent) {
        if (matched < workSent.size() && code == workSent[matched])
            ++matched;
        else if (!IsShift(code))
            return "it sends a code the work does not send";
    }
    if (matched != workSent.size()) return "it leaves some of the work's codes unsent";
    for (const auto start : {MachineShift::Letters, MachineShift::Figures})
        if (PrintedText(start, image) != PrintedText(start, work))
            return "it prints \"" + PrintedText(start, image) + "\" for \"" +
                   PrintedText(start, work) + "\"";
    const auto unshifting = [](const PromBytes& bytes) {
        return PrintedText(MachineShift::Letters, bytes, true);
    };
    if (unshifting(work) == PrintedText(MachineShift::Letters, work) &&
        unshifting(image) != unshifting(work))
        return "a receiver that unshifts on space prints \"" + unshifting(image) + "\"";
    return "";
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

struct BlindBest {
    int length = 0;
    int bits = 0;  // the fewest bits burnt by a plan of that length
};

// Every image that sends, at each address before `forcedFrom`, one of the
// work's codes, a filler or the end, and keeps the chip's bytes from
// `forcedFrom` on (the caller's chip allows a burn nothing else there): the
// best of those that are plans, if any.
inline std::optional<BlindBest> BlindSearch(const PromBytes& work, const PromBytes& chip,
                                            ChipKind kind, int forcedFrom) {
    std::set<int> alphabet{0, 0x1F, 0x1B};
    for (const int code : SentCodes(work)) alphabet.insert(code);
    const auto burnable = [&](int a, int code) {
        const int wanted = (chip[a] & 0xE0) | code;
        return (kind == ChipKind::BlankZero ? chip[a] & ~wanted : wanted & ~chip[a]) == 0;
    };
    std::optional<BlindBest> best;
    PromBytes image = chip;
    const auto judge = [&] {
        if (!PlanFault(work, chip, kind, image).empty()) return;
        const BlindBest found{PlanLength(image), BitsBurnt(chip, image)};
        if (!best || found.length < best->length ||
            (found.length == best->length && found.bits < best->bits))
            best = found;
    };
    std::function<void(int)> from = [&](int a) {
        if (a == forcedFrom) return judge();
        for (const int code : alphabet) {
            if (!burnable(a, code)) continue;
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

}  // namespace corvane::test
