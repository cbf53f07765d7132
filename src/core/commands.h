// The commands that the shell and the window both run: each one runs here,
// once, and gives its result, which the shell prints and the window shows.
// The options that shape them are one model too, which the shell builds
// from its command line and the window from its Options menu.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answerback_checks.h"
#include "burn_plan.h"
#include "chip_read.h"
#include "chip_verify.h"
#include "line_sound.h"
#include "prom_image.h"
#include "wiring.h"
#include "work.h"

namespace corvane {

// What the commands are asked to do besides their files: the typing
// options, which a work is typed under (Work::TypeUnder), and the others.
struct CommandOptions : TypingOptions {
    LineSignal signal;                  // the sound's speed and tones
    BlankBits blank = BlankBits::Zero;  // the kind of chip a plan is for
    ReadingOptions reading;             // the chip's wiring and the code table
};

// The options' values as the command line writes them ("50" or "45.45",
// "low" or "high", "0" or "1"); nothing for any other.
std::optional<LineBaud> BaudNamed(std::string_view value);
std::optional<LineTones> TonesNamed(std::string_view value);
std::optional<BlankBits> BlankNamed(std::string_view value);

// A file loaded into a work: whether it was, why not, and what the load
// tells the user besides the text.
struct LoadResult {
    bool loaded = false;
    std::string error;
    // What the file holds beyond $1F, then the addresses of its bytes that
    // the text does not show as they are (a padding of FF read as LTRS, bits
    // 7 to 5 set, bytes after the end), which a save keeps as they are until
    // the text is edited; empty when there is nothing to tell.
    std::string note;
    // A wiring through which the file starts as an answerback, when it does
    // not through the work's own (the note says what it reads so).
    std::optional<Wiring> betterWiring;
};

// Loads `path` into `work` (Work::Load), or a tape (a name of IsTapeName)
// in the element order of the work's wiring, whose note then also tells the
// feed skipped and the codes left out; the work is unchanged when it cannot
// be loaded.
LoadResult LoadWork(Work& work, const std::string& path);

// Writes the tape of what a save of the work writes (WriteTapeFile), in the
// element order of the work's wiring; false with the reason in `error` on a
// failure.
bool WriteWorkTape(const std::string& path, const Work& work, std::string* error = nullptr);

// What --decode prints of a loaded work: its text, the four lines of the
// dump and the checksum of its image, each ended by a line end.
// The checksum line is the same in every language, for scripts to read.
std::string DecodeListing(const Work& work);

// A chip read compared with the image that a save of the work writes: the
// verdict once, and the report of it; or why the read cannot be had.
struct VerifyResult {
    bool read = false;
    std::string error;
    ChipVerdict verdict;
    std::vector<std::string> report;  // line by line (ChipReadReport)
};

// Reads the chip read at `path` (ReadImageFile) and judges it; `readName`
// is the file as the user is shown it.
VerifyResult VerifyChip(const PromBytes& image, const std::string& path, std::string_view readName,
                        const ReadingOptions& reading = {});

// Writes a plan's image as a save writes an image, in the format that the
// name asks for; false with the reason in `error` on a failure.
bool WritePlan(const std::string& path, const BurnPlan& plan, std::string* error = nullptr);

// The findings of the checks of telex practice on the work's text.
std::vector<Finding> CheckWork(const Work& work);

// Writes the sound of what a save of the work writes, as the options ask;
// false with the reason in `error` on a failure.
bool WriteWorkSound(const std::string& path, const Work& work, const CommandOptions& options,
                    std::string* error = nullptr);

}  // namespace corvane
