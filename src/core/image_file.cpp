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
#include "work.h"

namespace corvane {

namespace {

constexpr std::size_t ChunkSize = 64 * 1024;

// Tells the format from the file's first characters as they come, and
// hands each piece to the reader of the format. Until the format is told,
// the pieces go to the BIN reader too, and of the blanks before the first
// record only their line ends are counted: the text readers need nothing
// more of them.
class FormatSniffer {
public:
    // False once the reader refused the file: the rest need not be read.
    bool Add(std::string_view piece) {
        if (records_) return records_->AddText(piece);
        bin_.AddBytes(piece);
        if (!undecided_) return true;
        for (std::size_t i = 0; i < piece.size() && undecided_; ++i) Look(piece, i);
        return records_ ? records_->Error().empty() : true;
    }

    std::optional<ChipRead> Finish(std::string& why) {
        if (!records_) {
            auto read = bin_.Finish();
            if (!read) why = bin_.Error();
            return read;
        }
        auto read = records_->Finish();
        if (!read)
            why = Filled(
                hex_ ? _("not a valid Intel HEX file: %s") : _("not a valid S-record file: %s"),
                {records_->Error()});
        return read;
    }

private:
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

    BinReader bin_;
    std::unique_ptr<RecordTextReader> records_;
    BomAtStart bom_;
    bool undecided_ = true, sSeen_ = false, hex_ = false;
    std::uint64_t lineEnds_ = 0;
};

}  // namespace

ImageFormat FormatOfName(std::string_view path) {
    const auto endsWith = [path](std::string_view extension) {
        if (path.size() < extension.size()) return false;
        const std::string_view end = path.substr(path.size() - extension.size());
        for (std::size_t i = 0; i < end.size(); ++i)
            if (FoldCase(static_cast<unsigned char>(end[i])) != char32_t(extension[i]))
                return false;
        return true;
    };
    if (endsWith(".HEX")) return ImageFormat::IntelHex;
    if (endsWith(".S19") || endsWith(".SREC") || endsWith(".MOT")) return ImageFormat::SRecord;
    return ImageFormat::Bin;
}

bool WriteImageFile(const std::string& path, const PromBytes& image, ImageFormat format,
                    std::string* error, std::string_view name) {
    switch (format) {
        case ImageFormat::IntelHex: return WriteHexFile(path, image, error);
        case ImageFormat::SRecord:
            return WriteSRecordFile(path, image, name.empty() ? BaseNameOf(path) : name, error);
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
            FormatSniffer sniffer;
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
