#pragma once
// Whole-file byte access, text files with CR LF line ends, fields, fixed-length
// records, and atomic writes: every file is written to a temporary file beside
// the target and renamed over it only when complete, so a failed write leaves
// the old file whole.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

using Bytes = std::vector<std::uint8_t>;

// No file the program reads whole comes near this; a longer one is outside
// input that would only cost memory.
inline constexpr std::int64_t defaultReadLimit = 16 * 1024 * 1024;

// The whole file, or std::nullopt when it cannot be read or is longer than
// `maxLength` bytes (its length is looked at before anything is read, so a huge
// file costs neither time nor memory).
std::optional<Bytes> readFileBytes(const std::filesystem::path& path,
                                   std::int64_t maxLength = defaultReadLimit);

// The first `maxLength` bytes of the file (all of a shorter one), or
// std::nullopt when it cannot be read. For files of which only a known number
// of lines or records is ever used.
std::optional<Bytes> readFilePrefix(const std::filesystem::path& path, std::int64_t maxLength);

// The file's length in bytes, or -1 when it does not exist or is not a file.
std::int64_t fileLength(const std::filesystem::path& path);

bool fileExists(const std::filesystem::path& path);

// Writes the bytes atomically. On failure the old file (if any) is unchanged,
// no temporary file is left behind and `error` (when given) says why.
bool writeFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                     std::string* error = nullptr);
bool writeFileAtomic(const std::filesystem::path& path, std::string_view data,
                     std::string* error = nullptr);

// A file size limit (ulimit -f) would end the whole program with SIGXFSZ in
// the middle of a save; with the signal ignored the write fails with EFBIG and
// the save reports it. Called once at start.
void ignoreFileSizeLimitSignal();

// Copies a file over another, atomically.
bool copyFileAtomic(const std::filesystem::path& from, const std::filesystem::path& to,
                    std::string* error = nullptr);

// Gives the owner write permission back (the classic "clear the read-only
// attribute" before a program file is rewritten). False when the file is missing.
bool clearReadOnly(const std::filesystem::path& path);

// Builds a text file line by line, each line ended by CR LF, byte for byte.
class TextWriter {
public:
    void line(std::string_view text = {});
    const std::string& contents() const { return text_; }
    bool save(const std::filesystem::path& path, std::string* error = nullptr) const;

private:
    std::string text_;
};

// Reads text line by line or field by field. A line ends at CR LF, LF or CR.
// A field ends at a comma or at the line end; leading blanks are skipped and a
// field in double quotes runs to the closing quote.
class TextReader {
public:
    explicit TextReader(std::string text) : text_(std::move(text)) {}
    // Reads at most the file's first `maxLength` bytes: the program's text
    // files are read for a known number of lines or fields, so what lies
    // beyond is never looked at.
    static std::optional<TextReader> open(const std::filesystem::path& path,
                                          std::int64_t maxLength = defaultReadLimit);

    bool atEnd() const { return pos_ >= text_.size(); }
    // The next line without its line end; "" at the end.
    std::string readLine();
    // The next field; "" at the end.
    std::string readField();
    // Lines read so far (a line counts once something of it was read).
    int lineNumber() const { return line_; }

private:
    void skipLineEnd();
    std::string text_;
    std::size_t pos_ = 0;
    int line_ = 0;
    bool inLine_ = false;
};

// Reads a whole number at the start of a text (leading blanks skipped, an
// optional sign); std::nullopt when there is none or it does not fit.
std::optional<long long> parseLeadingInteger(std::string_view text);

// A file of fixed-length records read by record number (1-based). A record
// past the end of a short file, or any record of a file that is not open,
// reads as "". A file that is missing or cannot be read does not open.
class RecordFile {
public:
    // Holds at most `maxRecords` records: a longer file's rest is not read.
    bool open(const std::filesystem::path& path, std::size_t recordLength,
              std::int64_t maxRecords = defaultReadLimit);
    void close();
    bool isOpen() const { return open_; }
    std::string record(std::int64_t number) const;
    std::int64_t recordCount() const;

private:
    std::string data_;
    std::size_t length_ = 0;
    bool open_ = false;
};

} // namespace tw
