#include "burn_plan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <limits>

#include "answerback_reading.h"
#include "checksum.h"
#include "dump.h"
#include "symbol_table.h"
#include "translation.h"

namespace corvane {

std::uint8_t StuckBits(std::uint8_t chip, std::uint8_t wanted, BlankBits kind) {
    return static_cast<std::uint8_t>(kind == BlankBits::Zero ? chip & ~wanted : wanted & ~chip);
}

namespace {

// The receivers that must print from a plan what they print from the work.
// A set of their shifts has bit r set while receiver r is in figures.
constexpr std::array<Receiver, 3> Receivers{StartedInLetters, StartedInFigures, UnshiftingOnSpace};
constexpr int ShiftSets = 1 << Receivers.size();

constexpr unsigned StartShifts() {
    unsigned shifts = 0;
    for (std::size_t r = 0; r < Receivers.size(); ++r)
        if (Receivers[r].shift == shFigures) shifts |= 1u << r;
    return shifts;
}

// What every receiver prints for `code` from `shifts`, and their shifts after.
struct Step {
    std::array<char, Receivers.size()> printed{};
    unsigned shiftsAfter = 0;

    bool PrintsAs(const Step& other) const { return printed == other.printed; }
};

Step StepOf(std::uint8_t code, unsigned shifts) {
    Step step;
    for (std::size_t r = 0; r < Receivers.size(); ++r) {
        Receiver receiver = Receivers[r];
        receiver.shift = shifts >> r & 1 ? shFigures : shLetters;
        step.printed[r] = receiver.Receive(code);
        if (receiver.shift == shFigures) step.shiftsAfter |= 1u << r;
    }
    return step;
}

bool IsShiftCode(std::uint8_t code) { return code == LettersCode || code == FiguresCode; }

// What a receiver prints, without the shifts, which print nothing.
std::string PrintedText(const Receiver& receiver, const PromBytes& image,
                        const ReadingOptions& options) {
    std::string printed = PrintedBy(receiver, image, options);
    std::erase_if(printed, [](char c) { return c == LettersSymbol || c == FiguresSymbol; });
    return printed;
}

// The codes an image sends: those other than LTRS and FIGS, and the runs of
// shift codes before, between and after them (one run more than the others).
struct ShiftRuns {
    std::vector<std::uint8_t> others;
    std::vector<std::vector<ShiftCode>> runs{{}};

    ShiftRuns(const PromBytes& image, const ReadingOptions& options) {
        for (const ReadCode& read : AnswerbackReading::OfImage(image, shUnset, options)) {
            if (!read.Sent()) break;
            if (IsShiftCode(read.code)) {
                runs.back().push_back({read.address, read.code});
            } else {
                others.push_back(read.code);
                runs.emplace_back();
            }
        }
    }
};

// The most shift codes that a run of the work's and one of the image's
// have in common, in order: the work's others are left out, the image's
// others are fillers.
void MatchRun(const std::vector<ShiftCode>& work, const std::vector<ShiftCode>& image,
              ShiftsApart& apart) {
    const std::size_t w = work.size(), m = image.size();
    // kept[i][j]: the most codes kept of work[i...] and image[j...].
    std::vector<std::vector<int>> kept(w + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = w; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            kept[i][j] = work[i].code == image[j].code ? kept[i + 1][j + 1] + 1
                                                       : std::max(kept[i + 1][j], kept[i][j + 1]);
    std::size_t i = 0, j = 0;
    while (i < w || j < m) {
        if (i < w && j < m && work[i].code == image[j].code &&
            kept[i][j] == kept[i + 1][j + 1] + 1) {
            ++i;
            ++j;
        } else if (j == m || (i < w && kept[i + 1][j] >= kept[i][j + 1])) {
            apart.leftOut.push_back(work[i++]);
        } else {
            apart.fillers.push_back(image[j++]);
        }
    }
}

// The byte that `code` makes at an address of the chip through its wiring,
// keeping bits 7 to 5.
std::uint8_t WithCode(std::uint8_t chip, std::uint8_t code, const Wiring& wiring) {
    return wiring.ByteOf(code, chip);
}

constexpr int Unreached = std::numeric_limits<int>::max();

// A state of the search: `sent` of the work's codes are sent or left out at
// the addresses before this one, and the receivers are in `shifts`.
struct State {
    int bits = Unreached;  // the fewest bits burnt to get here
    int fillers = 0;       // of those ways, the fewest fillers
    int fromSent = 0;
    unsigned fromShifts = 0;
    std::uint8_t code = 0;  // what the address before this one sends
    bool leftOut = false;   // the work's shift code `fromSent` is left out here

    bool Reached() const { return bits != Unreached; }
    bool BetterThan(const State& other) const {
        return bits < other.bits || (bits == other.bits && fillers < other.fillers);
    }
};

// The search over the addresses of the chip. Every code sends one address
// further, so the first address where a way can end gives the shortest
// plan; of the ways that end there, the one that burns the fewest bits,
// then the one with the fewest fillers.
class Search {
public:
    Search(const PromBytes& work, const PromBytes& chip, BlankBits kind,
           const ReadingOptions& options)
        : work_(work),
          options_(options),
          codes_(SentCodes(work, options)),
          n_(static_cast<int>(codes_.size())),
          chip_(chip),
          kind_(kind),
          states_(PromSize + 1) {
        unsigned shifts = StartShifts();
        for (const std::uint8_t code : codes_) {
            workSteps_.push_back(StepOf(code, shifts));
            shifts = workSteps_.back().shiftsAfter;
        }
        states_[0][0][StartShifts()].bits = 0;
    }

    PlanSearch Run() {
        PlanSearch search;
        for (int address = 0; address <= PromSize && Reached(address); ++address) {
            search.blockedAt = address;
            LeaveOut(address);
            if (const auto shifts = BestEnd(address)) {
                search.plan = Traced(address, *shifts);
                break;
            }
            if (address < PromSize) Advance(address);
        }
        return search;
    }

private:
    bool Burnable(int address, std::uint8_t code) const {
        return StuckBits(chip_[address], WithCode(chip_[address], code, options_.wiring), kind_) ==
               0;
    }

    int BitsToBurn(int address, std::uint8_t code) const {
        return std::popcount(static_cast<unsigned>(
            chip_[address] ^ WithCode(chip_[address], code, options_.wiring)));
    }

    bool Reached(int address) const {
        for (const auto& bySent : states_[address])
            for (const State& state : bySent)
                if (state.Reached()) return true;
        return false;
    }

    // The shifts of the best way that has sent all the work's codes and
    // ends at `address`, if there is one.
    std::optional<unsigned> BestEnd(int address) const {
        if (address < PromSize && !Burnable(address, 0)) return std::nullopt;
        std::optional<unsigned> best;
        for (unsigned shifts = 0; shifts < ShiftSets; ++shifts)
            if (states_[address][n_][shifts].Reached() &&
                (!best || states_[address][n_][shifts].BetterThan(states_[address][n_][*best])))
                best = shifts;
        return best;
    }

    void Reach(int address, int sent, unsigned shifts, const State& from) {
        State& to = states_[address][sent][shifts];
        if (from.BetterThan(to)) to = from;
    }

    // The work's shift codes left out at `address`: they send nothing, so
    // the way stays at the address, in the same shifts.
    void LeaveOut(int address) {
        for (int sent = 0; sent < n_; ++sent) {
            if (!IsShiftCode(codes_[sent])) continue;
            for (unsigned shifts = 0; shifts < ShiftSets; ++shifts) {
                const State& state = states_[address][sent][shifts];
                if (!state.Reached()) continue;
                Reach(address, sent + 1, shifts,
                      {state.bits, state.fillers, sent, shifts, 0, true});
            }
        }
    }

    // Every way on from `address`: the work's next code, where the chip can
    // take it and every receiver prints it as from the work (a shift code
    // prints nothing), or a filler, which only sets the shift.
    void Advance(int address) {
        for (int sent = 0; sent <= n_; ++sent) {
            for (unsigned shifts = 0; shifts < ShiftSets; ++shifts) {
                const State& state = states_[address][sent][shifts];
                if (!state.Reached()) continue;
                if (sent < n_ && Burnable(address, codes_[sent])) {
                    const Step step = StepOf(codes_[sent], shifts);
                    if (step.PrintsAs(workSteps_[sent]))
                        Reach(address + 1, sent + 1, step.shiftsAfter,
                              {state.bits + BitsToBurn(address, codes_[sent]), state.fillers, sent,
                               shifts, codes_[sent]});
                }
                for (const std::uint8_t filler : {LettersCode, FiguresCode})
                    if (Burnable(address, filler))
                        Reach(address + 1, sent, StepOf(filler, shifts).shiftsAfter,
                              {state.bits + BitsToBurn(address, filler), state.fillers + 1, sent,
                               shifts, filler});
            }
        }
    }

    // The plan of the way that ends at `end` in `shifts`, followed back.
    BurnPlan Traced(int end, unsigned shifts) const {
        BurnPlan plan;
        plan.image = chip_;
        plan.length = end;
        plan.workLength = n_;
        if (end < PromSize) plan.image[end] = WithCode(chip_[end], 0, options_.wiring);
        for (int address = end, sent = n_;;) {
            const State& state = states_[address][sent][shifts];
            if (!state.leftOut) {
                if (address == 0) break;
                --address;
                plan.image[address] = WithCode(chip_[address], state.code, options_.wiring);
            }
            sent = state.fromSent;
            shifts = state.fromShifts;
        }
        ShiftsApart apart = PrintsAsTheWork(work_, plan.image, options_).value();
        plan.fillers = std::move(apart.fillers);
        plan.leftOut = std::move(apart.leftOut);
        for (int address = 0; address < PromSize; ++address)
            if (plan.image[address] != chip_[address])
                plan.burns.push_back({address, chip_[address], plan.image[address]});
        return plan;
    }

    // states_[address][sent][shifts]
    using Column = std::array<std::array<State, ShiftSets>, PromSize + 1>;

    const PromBytes& work_;
    ReadingOptions options_;
    std::vector<std::uint8_t> codes_;
    int n_;
    const PromBytes& chip_;
    BlankBits kind_;
    std::vector<Step> workSteps_;  // what each receiver prints from the work
    std::vector<Column> states_;
};

}  // namespace

PlanSearch PlanBurn(const PromBytes& work, const PromBytes& chip, BlankBits kind,
                    const ReadingOptions& options) {
    if (auto apart = PrintsAsTheWork(work, chip, options)) {
        BurnPlan plan;
        plan.image = chip;
        plan.length = AnswerbackReading::OfImage(chip, shUnset, options).Length();
        plan.workLength = AnswerbackReading::OfImage(work, shUnset, options).Length();
        plan.fillers = std::move(apart->fillers);
        plan.leftOut = std::move(apart->leftOut);
        return {plan, plan.length};
    }
    return Search(work, chip, kind, options).Run();
}

std::optional<ShiftsApart> PrintsAsTheWork(const PromBytes& work, const PromBytes& image,
                                           const ReadingOptions& options) {
    const ShiftRuns workRuns(work, options), imageRuns(image, options);
    if (workRuns.others != imageRuns.others) return std::nullopt;
    for (const Receiver& receiver : Receivers)
        if (PrintedText(receiver, image, options) != PrintedText(receiver, work, options))
            return std::nullopt;
    ShiftsApart apart;
    for (std::size_t run = 0; run < workRuns.runs.size(); ++run)
        MatchRun(workRuns.runs[run], imageRuns.runs[run], apart);
    return apart;
}

std::string FillersText(const std::vector<Filler>& fillers) {
    std::string text;
    // A run of one filler at addresses one after the other is one range.
    for (std::size_t i = 0; i < fillers.size();) {
        std::vector<int> run{fillers[i].address};
        std::size_t next = i + 1;
        while (next < fillers.size() && fillers[next].code == fillers[i].code &&
               fillers[next].address == run.back() + 1)
            run.push_back(fillers[next++].address);
        PromBytes code{};
        code[0] = fillers[i].code;
        // TRANSLATORS: a filler code and its address, such as "LTRS at $06",
        // or the first and the last of its addresses, such as "LTRS at $08
        // to $1F"; the list that holds them joins them by ", ".
        text +=
            (text.empty() ? "" : ", ") + AboutAddresses(run, _("%s at %s"), _("%s at %s to %s"),
                                                        _("%s at %s"),  // a run is never a list
                                                        AnswerbackReading::OfImage(code)[0].Name());
        i = next;
    }
    return text;
}

namespace {

// How many codes the plan sends, against the work.
std::string CodesLine(const BurnPlan& plan) {
    const std::string length = std::to_string(plan.length),
                      extra = std::to_string(std::abs(plan.ExtraCodes()));
    // TRANSLATORS: %s is a number of codes, such as "it sends 10 codes, as
    // many as the work".
    if (plan.ExtraCodes() == 0)
        return Filled(_("it sends %s codes, as many as the work"), {length});
    if (plan.ExtraCodes() < 0)
        // TRANSLATORS: two numbers of codes, such as "it sends 10 codes, 2
        // fewer than the work".
        return Filled(_("it sends %s codes, %s fewer than the work"), {length, extra});
    // TRANSLATORS: two numbers of codes, such as "it sends 10 codes, 2 more
    // than the work".
    return Filled(_("it sends %s codes, %s more than the work"), {length, extra});
}

}  // namespace

std::vector<std::string> PlanLines(const PlanSearch& search) {
    if (!search.plan) {
        if (search.blockedAt == PromSize)
            return {
                _("no plan: the work's codes and the fillers they need do not fit in the 32 "
                  "bytes")};
        // TRANSLATORS: %s is an address such as $09.
        return {Filled(_("no plan: every way is blocked at %s"), {HexAddress(search.blockedAt)})};
    }
    const BurnPlan& plan = *search.plan;
    const std::string fillers = FillersText(plan.fillers);
    std::vector<std::string> lines{
        fillers.empty() ? _("no fillers: the work's codes at their own addresses")
                        : Filled(_("fillers, which print nothing: %s"), {fillers}),
        CodesLine(plan),
        Filled(_("plan's checksum: %s"), {ChecksumText(plan.image)}),
    };
    if (!plan.leftOut.empty())
        // TRANSLATORS: %s names shift codes of the work and their addresses,
        // such as "LTRS at $01".
        lines.insert(lines.begin() + 1,
                     Filled(_("the work's shift codes left out, which print nothing there: %s"),
                            {FillersText(plan.leftOut)}));
    if (plan.burns.empty()) {
        lines.emplace_back(_("nothing to burn: the chip is its own plan"));
        return lines;
    }
    lines.emplace_back(_("bytes to burn:"));
    for (const Burn& burn : plan.burns)
        // TRANSLATORS: an address, the byte the chip holds there and the
        // byte it holds after the burn: "$05: chip 18, burnt 1B".
        lines.push_back(
            Indented(Filled(_("%s: chip %s, burnt %s"),
                            {HexAddress(burn.address), HexByte(burn.chip), HexByte(burn.burnt)})));
    return lines;
}

}  // namespace corvane
