/*
 * Turns an image into tape bytes and back. Writing takes the codes the image sends, lays each out
 * in the wiring's element order and hands the whole tape to WriteFileSafely. Reading feeds a
 * regular file in pieces to a TapeReader, which keeps its counts, its first error and the image
 * between AddBytes calls; Finish, called after the last piece, gives the result. Both directions
 * go through TapeWiring, so a mark is 1 on tape even for an inverted chip.
 */
#include "tape.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "answerback_reading.h"
#include "errno_text.h"
#include "file_reader.h"
#include "safe_write.h"
#include "translation.h"
#include "work.h"

namespace corvane {

namespace {

// A tape holds a mark as 1 whatever the chip's wiring; only the element
// order is the wiring's.
Wiring TapeWiring(Wiring wiring) { return Wiring{wiring.elementOneAtBit0, false}; }

}  // namespace

bool IsTapeName(std::string_view path) {
    const auto endsWith = [path](std::string_view extension) {
        // Also keeps the subtraction below from wrapping; a path that is nothing but the extension
        // is no tape.
        if (path.size() <= extension.size()) return false;
        const std::string_view end = path.substr(path.size() - extension.size());
        for (std::size_t i = 0; i < end.size(); ++i)
            if (FoldCase(static_cast<unsigned char>(end[i])) != char32_t(extension[i]))
                return false;
        return true;
    };
    return endsWith(".LS") || endsWith(".TAPE");
}

std::string TapeOf(const PromBytes& image, Wiring wiring) {
    const std::vector<std::uint8_t> codes = SentCodes(image, ReadingOptions{wiring});
    const Wiring onTape = TapeWiring(wiring);
    std::string tape;
    if (codes.empty()) return tape;
    // The far end's shift is not known before the first shift: piTelex
    // prints such codes as ambiguous.
    if (codes.front() != LettersCode && codes.front() != FiguresCode)
        tape += static_cast<char>(onTape.ByteOf(LettersCode));
    for (const std::uint8_t code : codes) tape += static_cast<char>(onTape.ByteOf(code));
    return tape;
}

bool WriteTapeFile(const std::string& path, const PromBytes& image, Wiring wiring,
                   std::string* error) {
    const std::string tape = TapeOf(image, wiring);
    if (tape.empty()) {
        if (error) *error = _("the work sends no code: a tape needs at least one");
        return false;
    }
    return WriteFileSafely(path, tape, error);
}

void TapeReader::AddBytes(std::string_view bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        const std::uint64_t offset = offset_++;
        // After the first bad byte the rest is only counted, so the error keeps naming that byte,
        // by its offset from 0 over all pieces.
        if (!error_.empty()) continue;
        if (byte > CodeBits) {
            char shown[8];
            std::snprintf(shown, sizeof shown, "%02X", byte);
            error_ = Filled(_("the byte at offset %s is %s hex: a tape holds five-bit codes, 00 "
                              "to 1F, one a byte"),
                            {std::to_string(offset), shown});
            continue;
        }
        // Bytes 00 00 18 00 05 give a feed of 2 and three codes: the 00 after the 18 is stored as
        // a code.
        if (codes_ == 0 && byte == 0) {
            ++read_.feed;  // blank tape before the first code
            continue;
        }
        if (codes_ < PromSize)
            read_.image[codes_] = TapeWiring(wiring_).CodeOf(byte);
        else
            ++read_.leftOut;
        ++codes_;
    }
}

std::optional<TapeRead> TapeReader::Finish() {
    // offset_ counts blank bytes too, so it tells a file of no bytes from one of only 00.
    if (error_.empty() && codes_ == 0)
        error_ = offset_ == 0 ? _("an empty tape: it holds no code")
                              : _("a blank tape: it holds only 00 bytes, no code");
    if (!error_.empty()) return std::nullopt;
    return read_;
}

std::optional<TapeRead> ReadTapeFile(const std::string& path, Wiring wiring, std::string* error) {
    std::string why;
    std::optional<TapeRead> read;
    // Non-blocking, so that a FIFO cannot hang the program.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    // fstat runs only on an open descriptor, so errno is still that of the call that failed.
    if (fd < 0 || fstat(fd, &st) != 0) {
        why = ErrnoText(errno);
    } else if (!S_ISREG(st.st_mode)) {
        // Opening a folder read-only succeeds, so it is caught here and given the EISDIR text.
        why = S_ISDIR(st.st_mode) ? ErrnoText(EISDIR) : _("not a regular file");
    } else {
        FileReader file(fd);
        TapeReader tape(wiring);
        for (std::string piece; file.ReadMore(piece, 64 * 1024); piece.clear())
            tape.AddBytes(piece);
        // Checked before Finish, which would pass off the codes read before a failure as a whole
        // tape.
        if (file.Errno() != 0) {
            why = ErrnoText(file.Errno());
        } else {
            read = tape.Finish();
            if (!read) why = tape.Error();
        }
    }
    // Closes on every path that opened the file. An earlier reason is kept; a failed close alone
    // turns a good read into a failure.
    if (fd >= 0 && close(fd) != 0 && why.empty()) {
        why = ErrnoText(errno);
        read.reset();
    }
    // Also set on success, to the empty string, which clears an older message.
    if (error) *error = why;
    return read;
}

std::string TapeNote(const TapeRead& read) {
    std::string note;
    if (read.feed > 0)
        note = Filled(ngettext("The tape starts with %s blank byte (00) of feed, which is skipped.",
                               "The tape starts with %s blank bytes (00) of feed, which are "
                               "skipped.",
                               read.feed),
                      {std::to_string(read.feed)});
    if (read.leftOut > 0) {
        if (!note.empty()) note += " ";
        // The singular has one %s, so Filled leaves the second value unused.
        note += Filled(ngettext("The tape holds %s code more than the 32 of a chip: the image "
                                "takes the first 32 and leaves out the last one.",
                                "The tape holds %s codes more than the 32 of a chip: the image "
                                "takes the first 32 and leaves out the last %s.",
                                read.leftOut),
                       {std::to_string(read.leftOut), std::to_string(read.leftOut)});
    }
    return note;
}

}  // namespace corvane
