// What a chip read holds: the image at addresses $00 to $1F, and what a read
// of a bigger chip, or of a window of addresses, holds beyond them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "prom_image.h"

namespace corvane {

// What the bytes beyond $1F are.
enum class BeyondKind {
    None,      // the file holds no byte beyond $1F
    Zeros,     // all 00
    Ones,      // all FF: blank bytes of an EPROM
    Repeated,  // the image again at every 32 addresses: upper address lines not connected
    Other,
};

struct BytesBeyond {
    std::uint64_t count = 0;
    BeyondKind kind = BeyondKind::None;

    bool operator==(const BytesBeyond&) const = default;
};

struct ChipRead {
    PromBytes image{};
    BytesBeyond beyond;
    // Why a file that could also be a text is read as a chip read (BIN), in
    // sentences for the user; empty for any other.
    std::string note = {};

    bool operator==(const ChipRead&) const = default;
};

// Takes the bytes beyond $1F one at a time, in any order of addresses, and
// keeps only what tells their kind: nothing grows with the file.
class BeyondTally {
public:
    void Add(std::uint64_t address, std::uint8_t byte);
    // Their count and kind, against the image at $00 to $1F.
    BytesBeyond Of(const PromBytes& image) const;

private:
    static constexpr int Unseen = -1, Mixed = -2;
    std::uint64_t count_ = 0;
    bool allZero_ = true, allOnes_ = true;
    // For each address modulo 32: the one byte found there, or Unseen or Mixed.
    std::array<int, PromSize> residue_ = [] {
        std::array<int, PromSize> unseen;
        unseen.fill(Unseen);
        return unseen;
    }();
};

// The sentence that tells the user what is beyond $1F (translated); empty
// when nothing is.
std::string BeyondNote(const BytesBeyond& beyond);

}  // namespace corvane
