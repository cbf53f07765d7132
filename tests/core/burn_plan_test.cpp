// The plan for a used chip, judged from outside: the tests' own teleprinter
// and bit arithmetic over thousands of random pairs of work and chip, the
// tests' own searches for the shortest plan (blind on small cases, through
// every code on whole chips), and the cases restorers meet, each with the
// plan worked out by hand.
#include "burn_plan.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "cases.h"
#include "image_of.h"
#include "plan_oracle.h"

namespace corvane {

// Shows a filler when a test compares two lists of them.
void PrintTo(const Filler& filler, std::ostream* os) {
    *os << "$" << std::hex << filler.address << (filler.code == LettersCode ? " LTRS" : " FIGS");
}

void PrintTo(const ShiftsApart& apart, std::ostream* os) {
    *os << "fillers " << ::testing::PrintToString(apart.fillers) << ", left out "
        << ::testing::PrintToString(apart.leftOut);
}

namespace {

using test::ChipKind;
using test::HexBytes;
using test::ImageOf;

ChipKind KindOf(BlankBits kind) {
    return kind == BlankBits::Zero ? ChipKind::BlankZero : ChipKind::BlankOne;
}

const char* NameOf(BlankBits kind) { return kind == BlankBits::Zero ? "blank 0" : "blank 1"; }

// What the plan says of itself agrees with its image.
void ExpectPlanDescribesItsImage(const PromBytes& work, const PromBytes& chip,
                                 const BurnPlan& plan) {
    EXPECT_EQ(plan.length, test::PlanLength(plan.image));
    EXPECT_EQ(plan.workLength, static_cast<int>(test::SentCodes(work).size()));
    EXPECT_EQ(static_cast<int>(plan.fillers.size()), test::FillerCount(work, plan.image));
    EXPECT_EQ(static_cast<int>(plan.leftOut.size()), test::LeftOutCount(work, plan.image));
    EXPECT_EQ(plan.ExtraCodes(),
              static_cast<int>(plan.fillers.size()) - static_cast<int>(plan.leftOut.size()));
    const auto inOrder = [](const std::vector<ShiftCode>& codes, const PromBytes& image,
                            int length) {
        int previous = -1;
        for (const ShiftCode& code : codes) {
            EXPECT_GT(code.address, previous);
            EXPECT_LT(code.address, length);
            EXPECT_TRUE(test::IsShift(code.code));
            EXPECT_EQ(image[code.address] & 0x1F, code.code);
            previous = code.address;
        }
    };
    inOrder(plan.fillers, plan.image, plan.length);
    inOrder(plan.leftOut, work, plan.workLength);
    std::vector<Burn> burns;
    for (int a = 0; a < PromSize; ++a)
        if (plan.image[a] != chip[a]) burns.push_back({a, chip[a], plan.image[a]});
    EXPECT_EQ(plan.burns, burns);
}

// Random codes 01 to 1F, zeros after; now and then one with bits 7 to 5
// set, as a loaded work or a read EPROM can have them.
PromBytes RandomAnswerback(std::mt19937& random, int maxLength) {
    PromBytes image{};
    const int length = std::uniform_int_distribution<int>(0, maxLength)(random);
    const bool upper = random() % 8 == 0;
    for (int a = 0; a < length; ++a) {
        image[a] = static_cast<std::uint8_t>(1 + random() % 31);
        if (upper) image[a] |= static_cast<std::uint8_t>(random() & 0xE0);
    }
    return image;
}

// A chip that held something else: another answerback, a random image, or
// the work itself with a few bits gone wrong and a code slipped in.
PromBytes RandomChip(std::mt19937& random, const PromBytes& work) {
    PromBytes chip{};
    switch (random() % 4) {
        case 0:
            for (auto& byte : chip) byte = static_cast<std::uint8_t>(random());
            break;
        case 1: chip = RandomAnswerback(random, 32); break;
        case 2: {
            chip = RandomAnswerback(random, 12);
            // A chip that was never burnt past its text reads FF there.
            if (random() % 2)
                for (auto& byte : chip)
                    if (byte == 0) byte = 0xFF;
            break;
        }
        default: {
            chip = work;
            for (int flips = random() % 4; flips > 0; --flips)
                chip[random() % PromSize] ^= static_cast<std::uint8_t>(1u << (random() % 5));
            const int at = static_cast<int>(random() % PromSize);
            for (int a = PromSize - 1; a > at; --a) chip[a] = chip[a - 1];
            chip[at] = static_cast<std::uint8_t>(random() % 32);
            break;
        }
    }
    return chip;
}

// The plan for every pair is burnable, prints what the work prints from
// either shift, ends, and keeps bits 7 to 5.
TEST(BurnPlanProperty, EveryPlanHoldsForRandomPairs) {
    std::mt19937 random(test::TestSeed(34));
    for (const BlankBits kind : {BlankBits::Zero, BlankBits::One}) {
        int plans = 0;
        const int pairs = 6000;
        for (int pair = 0; pair < pairs; ++pair) {
            const PromBytes work = RandomAnswerback(random, 24);
            const PromBytes chip = RandomChip(random, work);
            const PlanSearch search = PlanBurn(work, chip, kind);
            const auto context = [&] {
                return std::string(NameOf(kind)) + ", work" + HexBytes(work) + ", chip" +
                       HexBytes(chip);
            };
            // Whether the chip as it is sends the work's answerback.
            ASSERT_EQ(PrintsAsTheWork(work, chip).has_value(), test::PrintFault(work, chip).empty())
                << context() << ": " << test::PrintFault(work, chip);
            if (!search.plan) {
                ASSERT_GE(search.blockedAt, 0) << context();
                ASSERT_LE(search.blockedAt, PromSize) << context();
                continue;
            }
            ++plans;
            ASSERT_EQ(test::PlanFault(work, chip, KindOf(kind), search.plan->image), "")
                << context() << ", plan" << HexBytes(search.plan->image);
            ExpectPlanDescribesItsImage(work, chip, *search.plan);
            // Burnt and read back, it sends the work's answerback with its
            // fillers, leaving out what it leaves out.
            EXPECT_EQ(PrintsAsTheWork(work, search.plan->image),
                      (ShiftsApart{search.plan->fillers, search.plan->leftOut}));
            if (::testing::Test::HasFailure()) FAIL() << context();
        }
        std::cout << NameOf(kind) << ": " << plans << " plans for " << pairs << " pairs\n";
        // The pairs are drawn so that a good share of them have a plan.
        EXPECT_GT(plans, pairs / 8) << NameOf(kind);
    }
}

// On small cases the blind search sees every image that could be a plan:
// the chip allows a burn only one code from address 6 on (LTRS on a chip
// whose blank bits read 0, the end on the other). Its shortest plan is
// the plan's length, with as few bits burnt and as few fillers, and where
// it finds none the search finds none either.
TEST(BurnPlanProperty, ShortestAsABlindSearchFindsIt) {
    constexpr int Forced = 6;
    std::mt19937 random(test::TestSeed(3434));
    for (const BlankBits kind : {BlankBits::Zero, BlankBits::One}) {
        int plans = 0, none = 0;
        for (int pair = 0; pair < 400; ++pair) {
            const PromBytes work = RandomAnswerback(random, 4);
            PromBytes chip = RandomChip(random, work);
            for (int a = Forced; a < PromSize; ++a)
                chip[a] = kind == BlankBits::Zero
                              ? static_cast<std::uint8_t>(chip[a] | 0x1F)
                              : static_cast<std::uint8_t>(a == Forced ? chip[a] & 0xE0 : chip[a]);
            const auto blind = test::BlindSearch(work, chip, KindOf(kind), Forced);
            const PlanSearch search = PlanBurn(work, chip, kind);
            const std::string context =
                std::string(NameOf(kind)) + ", work" + HexBytes(work) + ", chip" + HexBytes(chip);
            ASSERT_EQ(search.plan.has_value(), blind.has_value()) << context;
            if (!blind) {
                ++none;
                continue;
            }
            ++plans;
            // A chip that sends the work already is burnt no more, even
            // where a burn would make it shorter.
            if (test::PrintFault(work, chip).empty()) {
                ASSERT_EQ(search.plan->image, chip) << context;
                continue;
            }
            ASSERT_EQ(search.plan->length, blind->length) << context;
            ASSERT_EQ(test::BitsBurnt(chip, search.plan->image), blind->bits) << context;
            ASSERT_EQ(static_cast<int>(search.plan->fillers.size()), blind->fillers) << context;
        }
        std::cout << NameOf(kind) << ": " << plans << " plans, " << none << " without\n";
        EXPECT_GT(plans, 40) << NameOf(kind);
        EXPECT_GT(none, 40) << NameOf(kind);
    }
}

// On whole chips, the tests' own search through every code at every address
// finds a plan where the search finds one, as short and burning as few
// bits; a chip that prints the work already is its own plan.
TEST(BurnPlanProperty, ShortestAsASearchThroughEveryCodeFindsIt) {
    std::mt19937 random(test::TestSeed(4040));
    for (const BlankBits kind : {BlankBits::Zero, BlankBits::One}) {
        int same = 0, none = 0, own = 0;
        const int pairs = 1500;
        for (int pair = 0; pair < pairs; ++pair) {
            const PromBytes work = RandomAnswerback(random, 24);
            const PromBytes chip = RandomChip(random, work);
            const PlanSearch search = PlanBurn(work, chip, kind);
            const std::string context =
                std::string(NameOf(kind)) + ", work" + HexBytes(work) + ", chip" + HexBytes(chip);
            if (test::PrintFault(work, chip).empty()) {
                ASSERT_TRUE(search.plan) << context;
                ASSERT_EQ(search.plan->image, chip) << context;
                ++own;
                continue;
            }
            const auto shortest = test::ShortestPlan(work, chip, KindOf(kind));
            ASSERT_EQ(search.plan.has_value(), shortest.has_value())
                << context << (search.plan ? ", plan" + HexBytes(search.plan->image) : "");
            if (!shortest) {
                ++none;
                continue;
            }
            ASSERT_EQ(search.plan->length, shortest->length)
                << context << ", plan" << HexBytes(search.plan->image);
            ASSERT_EQ(test::BitsBurnt(chip, search.plan->image), shortest->bits)
                << context << ", plan" << HexBytes(search.plan->image);
            ++same;
        }
        std::cout << NameOf(kind) << ": " << same << " plans as short as the oracle's, " << none
                  << " pairs without a plan, " << own << " chips their own plan, of " << pairs
                  << "\n";
        EXPECT_GT(same, pairs / 16) << NameOf(kind);
        EXPECT_GT(none, pairs / 8) << NameOf(kind);
    }
}

// A chip that sends the work's answerback already is burnt no more: one
// that holds it, one with bits 7 to 5 and a byte after the end set, and one
// that sends fillers too, though a burn could end it earlier.
TEST(BurnPlan, ChipThatSendsTheWorkIsItsOwnPlan) {
    const PromBytes work = EncodeText("<^]CORVANE ZERO");
    PromBytes chip = work;
    for (int a = 0; a < PromSize; ++a) chip[a] |= 0xA0;
    chip[20] = 0x17;  // after the end
    for (const PromBytes& read : {work, chip, EncodeText("<^]CORVANE ZERO]]]")}) {
        for (const BlankBits kind : {BlankBits::Zero, BlankBits::One}) {
            const PlanSearch search = PlanBurn(work, read, kind);
            ASSERT_TRUE(search.plan) << NameOf(kind);
            EXPECT_EQ(search.plan->image, read) << NameOf(kind);
            EXPECT_TRUE(search.plan->burns.empty()) << NameOf(kind);
            ExpectPlanDescribesItsImage(work, read, *search.plan);
        }
    }
}

// Whether every receiver prints from a chip read what it prints from the
// work, and which shift codes the read sends apart from the work's own or
// leaves out.
TEST(PrintsAsTheWork, OnlyWhereEveryReceiverPrintsTheWork) {
    const PromBytes work = EncodeText("]Q[7 [1"), redundant = EncodeText("]Q]W[7[8");
    // Bits 7 to 5, and bytes after the end, are not read.
    PromBytes unread = work;
    for (auto& byte : unread) byte |= 0xE0;
    const std::tuple<PromBytes, PromBytes, std::optional<ShiftsApart>> reads[] = {
        {work, work, ShiftsApart{}},
        {work, unread, ShiftsApart{}},
        // FIGS again before 7, LTRS and FIGS before 1: they print nothing.
        {work, EncodeText("]Q[[7 ][1"), ShiftsApart{{{3, FiguresCode}, {6, LettersCode}}, {}}},
        {work, EncodeText("]Q[7 [1]"), ShiftsApart{{{7, LettersCode}}, {}}},
        // LTRS after FIGS: 7 prints as U.
        {work, EncodeText("]Q[]7 [1"), std::nullopt},
        {work, EncodeText("]Q[7 [2"), std::nullopt},
        {work, EncodeText("]Q[7 "), std::nullopt},
        // Without FIGS after the space, a receiver that unshifts on space
        // prints Q for 1.
        {work, EncodeText("]Q[7 1"), std::nullopt},
        // The work's second LTRS and second FIGS print nothing, and set no
        // shift that is not set already.
        {redundant, EncodeText("]QW[78"), ShiftsApart{{}, {{2, LettersCode}, {6, FiguresCode}}}},
        {redundant, EncodeText("]Q[]W[7[8"), ShiftsApart{{{2, FiguresCode}}, {}}},
        {redundant, EncodeText("]Q[W[78"), std::nullopt},
    };
    for (const auto& [from, chip, apart] : reads) {
        EXPECT_EQ(PrintsAsTheWork(from, chip), apart) << HexBytes(from) << " /" << HexBytes(chip);
        // The other way round: the same answer, the fillers and the codes
        // left out changing places.
        const auto back = PrintsAsTheWork(chip, from);
        ASSERT_EQ(back.has_value(), apart.has_value()) << HexBytes(chip) << " /" << HexBytes(from);
        if (back) {
            EXPECT_EQ(back->fillers.size(), apart->leftOut.size());
            EXPECT_EQ(back->leftOut.size(), apart->fillers.size());
        }
    }
}

// A case a restorer meets, with the plan for each kind of chip worked out
// by hand: the image (nothing when there is none), the fillers, and where
// every way is blocked when there is no plan.
struct ExpectedPlan {
    std::optional<PromBytes> image;
    std::vector<Filler> fillers;
    int blockedAt = 0;
    std::vector<ShiftCode> leftOut = {};  // the work's own, at its addresses
};

struct RestorerCase {
    const char* name;
    PromBytes work, chip;
    ExpectedPlan blankZero, blankOne;
};

void PrintTo(const RestorerCase& c, std::ostream* os) { *os << c.name; }

class RestorerCases : public ::testing::TestWithParam<RestorerCase> {};

TEST_P(RestorerCases, PlanForEachKind) {
    const RestorerCase& c = GetParam();
    for (const BlankBits kind : {BlankBits::Zero, BlankBits::One}) {
        const ExpectedPlan& expected = kind == BlankBits::Zero ? c.blankZero : c.blankOne;
        const PlanSearch search = PlanBurn(c.work, c.chip, kind);
        ASSERT_EQ(search.plan.has_value(), expected.image.has_value()) << NameOf(kind);
        if (!expected.image) {
            EXPECT_EQ(search.blockedAt, expected.blockedAt) << NameOf(kind);
            continue;
        }
        EXPECT_EQ(HexBytes(search.plan->image), HexBytes(*expected.image)) << NameOf(kind);
        EXPECT_EQ(search.plan->fillers, expected.fillers) << NameOf(kind);
        EXPECT_EQ(search.plan->leftOut, expected.leftOut) << NameOf(kind);
        EXPECT_EQ(test::PlanFault(c.work, c.chip, KindOf(kind), search.plan->image), "")
            << NameOf(kind);
        ExpectPlanDescribesItsImage(c.work, c.chip, *search.plan);
    }
}

constexpr std::uint8_t L = LettersCode, F = FiguresCode;

// The leading bytes given, then the chip's own.
PromBytes Over(PromBytes chip, std::initializer_list<std::uint8_t> leading) {
    std::copy(leading.begin(), leading.end(), chip.begin());
    return chip;
}

// clang-format off
const RestorerCase RestorerTable[] = {
    // M (07) burnt where N (06) belongs. Blank at 0, bit 0 stays: A takes
    // FIGS and M LTRS, then A N E follow, burning fewer bits than two LTRS
    // before N E would. Blank at 1, M is cleared to N.
    {"OneLetterChanged", EncodeText("]CORVANE"), EncodeText("]CORVAME"),
     {ImageOf({L, 0x0E, 0x03, 0x0A, 0x0F, F, L, 0x18, 0x06, 0x10}), {{5, F}, {6, L}}},
     {EncodeText("]CORVANE"), {}}},
    // Blank at 1, the chip's 00 after its text cannot take the space.
    {"LongerTextOnShorter", EncodeText("]CORVANE ZERO"), EncodeText("]CORVANE"),
     {EncodeText("]CORVANE ZERO"), {}},
     {std::nullopt, {}, 8}},
    // Blank at 0, " ZERO" cannot be cleared: fillers up to the chip's
    // blank, FIGS where it burns fewer bits than LTRS (the space takes LTRS
    // only). Blank at 1, the space is cleared to the end.
    {"ShorterTextOnLonger", EncodeText("<^]CORVANE"), EncodeText("<^]CORVANE ZERO"),
     {ImageOf({0x02, 0x08, L, 0x0E, 0x03, 0x0A, 0x0F, 0x18, 0x06, 0x10, L, F, F, F, F}),
      {{10, L}, {11, F}, {12, F}, {13, F}, {14, F}}},
     {ImageOf({0x02, 0x08, L, 0x0E, 0x03, 0x0A, 0x0F, 0x18, 0x06, 0x10, 0x00, 0x11, 0x10, 0x0A,
               0x03}),
      {}}},
    // FIGS 1 where U N was: blank at 0, U and N cannot become FIGS, O can.
    // Blank at 1, U cannot become FIGS nor a filler.
    {"FigureWhereALetterWas", EncodeText("]CORVANE [1"), EncodeText("]CORVANE UNO"),
     {ImageOf({L, 0x0E, 0x03, 0x0A, 0x0F, 0x18, 0x06, 0x10, 0x04, L, L, F, 0x1D}),
      {{9, L}, {10, L}}},
     {std::nullopt, {}, 9}},
    // The chip has FIGS before LTRS, and M for N. Blank at 1 it can keep
    // LTRS only behind its FIGS, a filler; then M is cleared to N. Blank at
    // 0, FIGS stays a filler too (no bit burnt), and A N E move on behind
    // FIGS LTRS, as in OneLetterChanged.
    {"FigsFillerOnBlankOne", EncodeText("<^]CORVANE"), EncodeText("<^[]CORVAME"),
     {ImageOf({0x02, 0x08, F, L, 0x0E, 0x03, 0x0A, 0x0F, F, L, 0x18, 0x06, 0x10}),
      {{2, F}, {8, F}, {9, L}}},
     {ImageOf({0x02, 0x08, F, L, 0x0E, 0x03, 0x0A, 0x0F, 0x18, 0x06, 0x10}), {{2, F}}}},
    // Never burnt, blank at 1: all FF. Blank at 0, every address stays
    // LTRS, and no code of the work finds room; blank at 1, bits 7 to 5
    // stay set. Then "]C" ends at $02, where O cannot go on a chip blank
    // at 1.
    {"NoWay", EncodeText("]CORVANE"), test::AllOf(0xFF),
     {std::nullopt, {}, PromSize},
     {Over(test::AllOf(0xFF), {0xFF, 0xEE, 0xE3, 0xEA, 0xEF, 0xF8, 0xE6, 0xF0, 0xE0}), {}}},
    {"NoWayOnAShorterText", EncodeText("]CORVANE"), EncodeText("]C"),
     {EncodeText("]CORVANE"), {}},
     {std::nullopt, {}, 2}},
    // Blank at 0, no byte before $05 can take CR, and only shift codes
    // find room there: the LTRS at $04 serves as the work's own after CR,
    // which is left out. Blank at 1, after $00 only 18, 10, 08 or the end
    // can be made of 18.
    {"ShiftBeforeCrServesTheWorksOwn", EncodeText("<]V[3"),
     ImageOf({0x1F, 0x18, 0x0F, 0x18, 0x0C}),
     {ImageOf({L, F, L, F, L, 0x02, 0x0F, F, 0x10}), {{0, L}, {1, F}, {2, L}, {3, F}, {4, L}}, 0,
      {{1, L}}},
     {std::nullopt, {}, 1}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Restorers, RestorerCases, ::testing::ValuesIn(RestorerTable),
                         test::CaseName);

}  // namespace
}  // namespace corvane
