#include "image_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <string_view>

#include "bin_file.h"
#include "errno_text.h"
#include "file_path.h"
#include "file_reader.h"
#include "intel_hex.h"
#include "s_record.h"
#include "stream_name.h"
#include "translation.h"
#include "utf8.h"

namespace corvane {

namespace {

constexpr std::size_t ChunkSize = 64 * 1024;

// Whether `path` ends in `extension` (in capitals) in any case.
bool EndsWithFolded(std::string_view path, std::string_view extension) {
    if (path.size() < extension.size()) return false;
    const std::string_view end = path.substr(path.size() - extension.size());
    for (std::size_t i = 0; i < end.size(); ++i)
        if (FoldCase(static_cast<unsigned char>(end[i])) != char32_t(extension[i])) return false;
    return true;
}

// Whether a file of `size` bytes named `path` is a chip read by its name or
// size: a name ending in .bin, or a size that is a power of two from 32
// bytes up, as a chip's is, unless the name is that of a text format.
bool SaysChipRead(std::string_view path, std::uint64_t size) {
    if (EndsWithFolded(path, ".BIN")) return true;
    if (FormatOfName(path) != ImageFormat::Bin) return false;
    return size >= PromSize && (size & (size - 1)) == 0;
}

// Tells the format from the file's first characters as they come, and
// hands each piece to the reader of the format. The BIN reader takes every
// piece too: a file that does not read whole as text records, or looks
// like a text, is still read as BIN when its name or size says that it is
// a chip read. Of the blanks before the first record only their line ends
// are counted: the text readers need nothing more of them.
class FormatSniffer {
public:
    explicit FormatSniffer(std::string_view path) : path_(path) {}

    // False once the file is refused whatever follows: the rest need not be
    // read.
    bool Add(std::string_view piece) {
        bin_.AddBytes(piece);
        // Once the records are refused, the rest counts only for a BIN read.
        if (records_) return records_->AddText(piece) || FormatOfName(path_) == ImageFormat::Bin;
        for (std::size_t i = 0; i < piece.size() && undecided_; ++i) Look(piece, i);
        return true;
    }

    std::optional<ChipRead> Finish(std::string& why) {
        const bool chipRead = SaysChipRead(path_, bin_.Size());
        if (records_) {
            if (auto read = records_->Finish()) return read;
            why = Filled(
                hex_ ? _("not a valid Intel HEX file: %s") : _("not a valid S-record file: %s"),
                {records_->Error()});
            if (!chipRead) return std::nullopt;
            auto read = bin_.Finish(true);
            if (!read) return std::nullopt;  // too short for a chip read: the text's reason
            why.clear();
            // TRANSLATORS: %s is why the records are refused, such as
            // "line 1: malformed record".
            read->note = ReadAsChipRead() + " " +
                         Filled(hex_ ? _("It could also be a broken Intel HEX file, as its first "
                                         "character other than a blank is \":\" (%s).")
                                     : _("It could also be a broken S-record file, as its first "
                                         "characters other than blanks are S and a digit (%s)."),
                                {records_->Error()});
            return read;
        }
        const BinReader::Looks looks = bin_.Look();
        auto read = bin_.Finish(chipRead);
        if (!read) {
            why = bin_.Error();
        } else if (looks == BinReader::Looks::Text) {
            read->note = ReadAsChipRead() + " " +
                         _("It could also be a text file, as its bytes are all printable "
                           "characters, tabs and line ends.");
        } else if (looks == BinReader::Looks::Utf16Text) {
            read->note = ReadAsChipRead() + " " +
                         _("It could also be a text in UTF-16, as it starts with a byte-order "
                           "mark and holds only characters of a text.");
        }
        return read;
    }

private:
    // The first sentence of a note: why the file is read as a chip read.
    std::string ReadAsChipRead() const {
        if (EndsWithFolded(path_, ".BIN"))
            return _("The file is read as a chip read (BIN), as its name ends in .bin.");
        // TRANSLATORS: %s is the file's size in bytes, such as 32 or 2048.
        return Filled(_("The file is read as a chip read (BIN), as its size, %s bytes, is that "
                        "of a chip."),
                      {std::to_string(bin_.Size())});
    }

    void Look(std::string_view piece, std::size_t i) {
        const char c = piece[i];
        if (bom_.Take(c)) return;
        if (bom_.Broken()) {
            undecided_ = false;  // part of a byte-order mark starts a BIN file
            return;
        }
        if (sSeen_) {
            undecided_ = false;
            if (c >= '0' && c <= '9')
                Start(std::make_unique<SRecordReader>(), "S", piece.substr(i));
        } else if (c == '\n') {
            ++lineEnds_;
        } else if (c == ':') {
            hex_ = true;
            undecided_ = false;
            Start(std::make_unique<HexReader>(), "", piece.substr(i));
        } else if (c == 'S') {
            sSeen_ = true;
        } else if (c != ' ' && c != '\t' && c != '\r') {
            undecided_ = false;  // BIN
        }
    }

    void Start(std::unique_ptr<RecordTextReader> reader, std::string_view before,
               std::string_view rest) {
        records_ = std::move(reader);
        records_->SkipLines(lineEnds_);
        if (records_->AddText(before)) records_->AddText(rest);
    }

    std::string_view path_;
    BinReader bin_;
    std::unique_ptr<RecordTextReader> records_;
    BomAtStart bom_;
    bool undecided_ = true, sSeen_ = false, hex_ = false;
    std::uint64_t lineEnds_ = 0;
};

}  // namespace

ImageFormat FormatOfName(std::string_view path) {
    const auto endsWith = [path](std::string_view extension) {
        return EndsWithFolded(path, extension);
    };
    if (endsWith(".HEX") || endsWith(".IHX") || endsWith(".IHEX")) return ImageFormat::IntelHex;
    if (endsWith(".S19") || endsWith(".SREC") || endsWith(".MOT")) return ImageFormat::SRecord;
    if (endsWith(".S28")) return ImageFormat::SRecord24;
    if (endsWith(".S37")) return ImageFormat::SRecord32;
    return ImageFormat::Bin;
}

bool WriteImageFile(const std::string& path, const PromBytes& image, ImageFormat format,
                    std::string* error, std::string_view name) {
    const std::string header = name.empty() ? BaseNameOf(path) : std::string(name);
    switch (format) {
        case ImageFormat::IntelHex: return WriteHexFile(path, image, error);
        case ImageFormat::SRecord:
            return WriteSRecordFile(path, image, header, SRecordAddress::Bits16, error);
        case ImageFormat::SRecord24:
            return WriteSRecordFile(path, image, header, SRecordAddress::Bits24, error);
        case ImageFormat::SRecord32:
            return WriteSRecordFile(path, image, header, SRecordAddress::Bits32, error);
        case ImageFormat::Bin: break;
    }
    return WriteBinFile(path, image, error);
}

namespace {

// Why a file too large to be a chip read is refused.
std::string TooLargeText() {
    return Filled(_("larger than %s MiB, more than any chip read can be"),
                  {std::to_string(LargestRead / (1024 * 1024))});
}

}  // namespace

std::optional<ChipRead> ReadImageFile(const std::string& path, std::string* error) {
    std::string why;
    std::optional<ChipRead> read;
    // A stream is read as it comes (standard input through its own
    // descriptor, which may be a socket); any other name must be a regular
    // file, opened without blocking so that a FIFO cannot hang the program.
    const bool stream = StreamOf(path).has_value();
    const int fd = path == StandardInput
                       ? fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0)
                       : open(path.c_str(), O_RDONLY | O_CLOEXEC | (stream ? 0 : O_NONBLOCK));
    if (fd < 0) {
        why = ErrnoText(errno);
    } else {
        struct stat st;
        if (fstat(fd, &st) != 0) {
            why = ErrnoText(errno);
        } else if (S_ISDIR(st.st_mode)) {
            why = ErrnoText(EISDIR);
        } else if (!S_ISREG(st.st_mode) && !stream) {
            why = _("not a regular file");
        } else if (S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) > LargestRead) {
            // Told before a byte is read: a disk image takes no time.
            why = TooLargeText();
        } else {
            FileReader file(fd);
            FormatSniffer sniffer(path);
            bool more = true;
            std::uint64_t total = 0;
            for (std::string piece; more && file.ReadMore(piece, ChunkSize); piece.clear()) {
                // A file of the kernel's that tells no size, or a stream.
                total += piece.size();
                if (total > LargestRead) break;
                more = sniffer.Add(piece);
            }
            if (file.Errno() != 0)
                why = ErrnoText(file.Errno());
            else if (total > LargestRead)
                why = TooLargeText();
            else
                read = sniffer.Finish(why);
        }
        if (close(fd) != 0 && why.empty()) {
            why = ErrnoText(errno);
            read.reset();
        }
    }
    if (error) *error = why;
    return read;
}

}  // namespace corvane
