#include "burn_plan.h"

#include <algorithm>
#include <array>
#include <bit>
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

// The receivers whose printing the plan keeps. A set of their shifts has
// bit r set while receiver r is in figures.
constexpr std::array<Receiver, 3> Receivers{StartedInLetters, StartedInFigures, UnshiftingOnSpace};
constexpr int Unshifting = 2;  // the receiver that unshifts on space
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

// Whether the work prints on a receiver that unshifts on space as on the one
// that does not, started in letters too: then a plan must keep it so.
bool UnshiftPrintsRight(const PromBytes& work) {
    return PrintedBy(UnshiftingOnSpace, work) == PrintedBy(StartedInLetters, work);
}

// The fillers among the codes an image sends: the codes that are not the
// work's next one. A LTRS or FIGS of the work that the image sends later
// than one of its own could be either: the work's code is taken as the
// first. Nothing when the image sends a code that is neither the work's nor
// a filler, or leaves some of the work's codes unsent.
std::optional<std::vector<Filler>> FillersAmong(const std::vector<std::uint8_t>& workCodes,
                                                const PromBytes& image) {
    std::vector<Filler> fillers;
    std::size_t sent = 0;
    for (const ReadCode& read : AnswerbackReading::OfImage(image)) {
        if (!read.Sent()) break;
        if (sent < workCodes.size() && read.code == workCodes[sent])
            ++sent;
        else if (read.code == LettersCode || read.code == FiguresCode)
            fillers.push_back({read.address, read.code});
        else
            return std::nullopt;
    }
    if (sent < workCodes.size()) return std::nullopt;
    return fillers;
}

// What a receiver prints, without the shifts, which print nothing.
std::string PrintedText(const Receiver& receiver, const PromBytes& image) {
    std::string printed = PrintedBy(receiver, image);
    std::erase_if(printed, [](char c) { return c == LettersSymbol || c == FiguresSymbol; });
    return printed;
}

// The byte that `code` makes at an address of the chip, keeping bits 7 to 5.
std::uint8_t WithCode(std::uint8_t chip, std::uint8_t code) {
    return static_cast<std::uint8_t>((chip & UpperBits) | code);
}

constexpr int Unreached = std::numeric_limits<int>::max();

// A state of the search: `sent` of the work's codes are sent at the
// addresses before this one, and the receivers are in `shifts`.
struct State {
    int bits = Unreached;  // the fewest bits burnt to get here
    int fromSent = 0;
    unsigned fromShifts = 0;
    std::uint8_t code = 0;  // what the address before this one sends
};

// The search over the addresses of the chip. Every code sends one address
// further, so the first address where a way can end gives the shortest
// plan; of the ways that end there, the one that burns the fewest bits.
class Search {
public:
    Search(const PromBytes& work, const PromBytes& chip, BlankBits kind)
        : codes_(SentCodes(work)),
          n_(static_cast<int>(codes_.size())),
          chip_(chip),
          kind_(kind),
          states_(PromSize + 1) {
        unsigned shifts = StartShifts();
        for (const std::uint8_t code : codes_) {
            workSteps_.push_back(StepOf(code, shifts));
            shifts = workSteps_.back().shiftsAfter;
        }
        unshiftPrintsRight_ = UnshiftPrintsRight(work);
        states_[0][0][StartShifts()].bits = 0;
    }

    PlanSearch Run() {
        PlanSearch search;
        for (int address = 0; address <= PromSize && Reached(address); ++address) {
            search.blockedAt = address;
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
        return StuckBits(chip_[address], WithCode(chip_[address], code), kind_) == 0;
    }

    int BitsToBurn(int address, std::uint8_t code) const {
        return std::popcount(
            static_cast<unsigned>(chip_[address] ^ WithCode(chip_[address], code)));
    }

    // Whether every receiver that must print the work prints at `step` what
    // it prints at the work's code `index`.
    bool PrintsAsTheWork(const Step& step, int index) const {
        for (std::size_t r = 0; r < Receivers.size(); ++r)
            if ((r != Unshifting || unshiftPrintsRight_) &&
                step.printed[r] != workSteps_[index].printed[r])
                return false;
        return true;
    }

    bool Reached(int address) const {
        for (const auto& bySent : states_[address])
            for (const State& state : bySent)
                if (state.bits != Unreached) return true;
        return false;
    }

    // The shifts of the way that has sent all the work's codes and ends at
    // `address` having burnt the fewest bits, if there is one.
    std::optional<unsigned> BestEnd(int address) const {
        if (address < PromSize && !Burnable(address, 0)) return std::nullopt;
        std::optional<unsigned> best;
        for (unsigned shifts = 0; shifts < ShiftSets; ++shifts)
            if (states_[address][n_][shifts].bits <
                (best ? states_[address][n_][*best].bits : Unreached))
                best = shifts;
        return best;
    }

    void Reach(int address, int sent, unsigned shifts, const State& from) {
        State& to = states_[address][sent][shifts];
        if (from.bits < to.bits) to = from;
    }

    // Every way on from `address`: the work's next code, where the chip
    // can take it and every receiver prints it as from the work, or a
    // filler, which prints nothing and only sets the shift.
    void Advance(int address) {
        for (int sent = 0; sent <= n_; ++sent) {
            for (unsigned shifts = 0; shifts < ShiftSets; ++shifts) {
                const int bits = states_[address][sent][shifts].bits;
                if (bits == Unreached) continue;
                if (sent < n_ && Burnable(address, codes_[sent])) {
                    const Step step = StepOf(codes_[sent], shifts);
                    if (PrintsAsTheWork(step, sent))
                        Reach(
                            address + 1, sent + 1, step.shiftsAfter,
                            {bits + BitsToBurn(address, codes_[sent]), sent, shifts, codes_[sent]});
                }
                for (const std::uint8_t filler : {LettersCode, FiguresCode})
                    if (Burnable(address, filler))
                        Reach(address + 1, sent, StepOf(filler, shifts).shiftsAfter,
                              {bits + BitsToBurn(address, filler), sent, shifts, filler});
            }
        }
    }

    // The plan of the way that ends at `end` in `shifts`, followed back.
    BurnPlan Traced(int end, unsigned shifts) const {
        BurnPlan plan;
        plan.image = chip_;
        plan.length = end;
        plan.workLength = n_;
        if (end < PromSize) plan.image[end] = WithCode(chip_[end], 0);
        for (int address = end, sent = n_; address > 0; --address) {
            const State& state = states_[address][sent][shifts];
            plan.image[address - 1] = WithCode(chip_[address - 1], state.code);
            sent = state.fromSent;
            shifts = state.fromShifts;
        }
        plan.fillers = FillersAmong(codes_, plan.image).value();
        for (int address = 0; address < PromSize; ++address)
            if (plan.image[address] != chip_[address])
                plan.burns.push_back({address, chip_[address], plan.image[address]});
        return plan;
    }

    // states_[address][sent][shifts]: `sent` of the work's codes are sent
    // at the addresses before `address`, and the receivers are in `shifts`.
    using Column = std::array<std::array<State, ShiftSets>, PromSize + 1>;

    std::vector<std::uint8_t> codes_;
    int n_;
    const PromBytes& chip_;
    BlankBits kind_;
    std::vector<Step> workSteps_;  // what each receiver prints from the work
    bool unshiftPrintsRight_ = true;
    std::vector<Column> states_;
};

}  // namespace

PlanSearch PlanBurn(const PromBytes& work, const PromBytes& chip, BlankBits kind) {
    if (auto fillers = FillersSent(work, chip)) {
        BurnPlan plan;
        plan.image = chip;
        plan.length = AnswerbackReading::OfImage(chip).Length();
        plan.workLength = plan.length - static_cast<int>(fillers->size());
        plan.fillers = std::move(*fillers);
        return {plan, plan.length};
    }
    return Search(work, chip, kind).Run();
}

std::optional<std::vector<Filler>> FillersSent(const PromBytes& work, const PromBytes& chip) {
    auto fillers = FillersAmong(SentCodes(work), chip);
    if (!fillers) return std::nullopt;
    const bool unshiftPrintsRight = UnshiftPrintsRight(work);
    for (std::size_t r = 0; r < Receivers.size(); ++r)
        if ((r != Unshifting || unshiftPrintsRight) &&
            PrintedText(Receivers[r], chip) != PrintedText(Receivers[r], work))
            return std::nullopt;
    return fillers;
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
        // TRANSLATORS: two numbers of codes, such as "it sends 10 codes, 2 more
        // than the work".
        Filled(_("it sends %s codes, %s more than the work"),
               {std::to_string(plan.length), std::to_string(plan.ExtraCodes())}),
        Filled(_("plan's checksum: %s"), {ChecksumText(plan.image)}),
    };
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
