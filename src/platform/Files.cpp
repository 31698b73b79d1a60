/*
 * Files are handled whole: reading pulls a bounded number of bytes into memory, and the text and
 * record readers then work on that copy with the file already closed. Both public read calls share
 * one helper and differ only in whether a file over the limit is refused or cut off. Saving and
 * copying all end in the byte version of writeFileAtomic, which reports failure through its return
 * value and an optional message. File system errors come back as empty results, -1 or false, so
 * callers must check them.
 */
#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace tw {
namespace fs = std::filesystem;

namespace {

// Up to `maxLength` bytes from the start; `whole` asks for the whole file, so
// a longer one is refused before anything is read.
std::optional<Bytes> readUpTo(const fs::path& path, std::int64_t maxLength, bool whole) {
    std::error_code ec;
    // Folders, pipes and devices are turned away before the open, which could otherwise block or
    // give no usable length. A negative limit is refused here because it would become a huge size
    // in the cast below.
    if (!fs::is_regular_file(path, ec) || maxLength < 0) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // The length as the open file has it; a file that grows meanwhile is
    // still read no further than the limit. A read error inside the stream's
    // buffer may be thrown rather than flagged.
    try {
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        in.seekg(0, std::ios::beg);
        if (size < 0 || !in) {
            return std::nullopt;
        }
        if (whole && size > maxLength) {
            return std::nullopt;
        }
        Bytes data(static_cast<std::size_t>(std::min<std::int64_t>(size, maxLength)));
        in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
        // Reaching the end early sets only the eof and fail flags, so bad() singles out real read
        // errors. A file that shrank after it was measured is therefore accepted, and gcount trims
        // the buffer to what arrived.
        if (in.bad()) {
            return std::nullopt;
        }
        data.resize(static_cast<std::size_t>(in.gcount()));
        return data;
    } catch (const std::ios_base::failure&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<Bytes> readFileBytes(const fs::path& path, std::int64_t maxLength) {
    return readUpTo(path, maxLength, true);
}

std::optional<Bytes> readFilePrefix(const fs::path& path, std::int64_t maxLength) {
    return readUpTo(path, maxLength, false);
}

std::int64_t fileLength(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        return -1;
    }
    auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

bool fileExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

namespace {

// Returns false in every case, so a caller can set the message and leave in one statement; a null
// error just drops the text.
bool fail(std::string* error, const std::string& what) {
    if (error) {
        *error = what;
    }
    return false;
}

// write may take only part of the data, so the loop moves on by what was accepted. EINTR means
// nothing was written yet and the same piece is tried again. On false, errno still holds the
// reason.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool writeFileAtomic(const fs::path& path, std::span<const std::uint8_t> data, std::string* error) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        return fail(error, path.string() + " is a folder");
    }
    fs::path dir = path.parent_path();
    if (dir.empty()) {
        dir = ".";
    }
    // The temporary file lies in the target's own folder because rename cannot move a file between
    // file systems. mkstemp overwrites the six X characters in place, hence the writable,
    // zero-terminated copy.
    std::string tmpl = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        return fail(error, std::string("cannot create a file in ") + dir.string() + ": " +
                               std::strerror(errno));
    }
    // Keep the permissions of the file we replace; a new file gets the usual ones.
    struct stat st {};
    mode_t mode = 0666;
    if (::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, so it is put back at once. With a mask of 022,
        // a new file gets 0666 & ~022 = 0644; without the fchmod below it would keep mkstemp's
        // owner-only mode.
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = writeAll(fd, data.data(), data.size());
    int saved = errno;
    ok = ok && ::fchmod(fd, mode) == 0;
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file. A failed step skips the later ones, but the descriptor is closed in any
    // case.
    ok = ok && ::fsync(fd) == 0;
    if (::close(fd) != 0) {
        ok = false;
    }
    if (ok && ::rename(name.data(), path.c_str()) == 0) {
        return true;
    }
    saved = errno ? errno : saved;
    ::unlink(name.data());
    return fail(error, std::string("cannot write ") + path.string() + ": " + std::strerror(saved));
}

bool writeFileAtomic(const fs::path& path, std::string_view data, std::string* error) {
    return writeFileAtomic(
        path, std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()), error);
}

void ignoreFileSizeLimitSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

// The source is in memory before the target is touched, so both paths may name the same file. A
// source above defaultReadLimit fails as unreadable, and the target keeps its own permissions.
bool copyFileAtomic(const fs::path& from, const fs::path& to, std::string* error) {
    auto data = readFileBytes(from);
    if (!data) {
        return fail(error, "cannot read " + from.string());
    }
    return writeFileAtomic(to, std::span<const std::uint8_t>(*data), error);
}

bool clearReadOnly(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        return false;
    }
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
    return !ec;
}

void TextWriter::line(std::string_view text) {
    text_.append(text);
    text_.append("\r\n");
}

bool TextWriter::save(const fs::path& path, std::string* error) const {
    return writeFileAtomic(path, std::string_view(text_), error);
}

std::optional<TextReader> TextReader::open(const fs::path& path, std::int64_t maxLength) {
    auto data = readFilePrefix(path, maxLength);
    if (!data) {
        return std::nullopt;
    }
    return TextReader(std::string(data->begin(), data->end()));
}

// CR LF counts as one line end, so "a\r\n\r\nb" has one blank line between a and b. Clearing
// inLine_ makes the next read count a new line.
void TextReader::skipLineEnd() {
    if (pos_ < text_.size() && text_[pos_] == '\r') {
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n') {
            ++pos_;
        }
    } else if (pos_ < text_.size() && text_[pos_] == '\n') {
        ++pos_;
    }
    inLine_ = false;
}

// After readField has taken part of a line, this returns the rest of it without counting the line
// twice. A blank line also gives "", so only atEnd tells it from the end of the text.
std::string TextReader::readLine() {
    if (atEnd()) {
        return {};
    }
    if (!inLine_) {
        ++line_;
    }
    std::size_t end = text_.find_first_of("\r\n", pos_);
    if (end == std::string::npos) {
        end = text_.size();
    }
    std::string result = text_.substr(pos_, end - pos_);
    pos_ = end;
    skipLineEnd();
    return result;
}

std::string TextReader::readField() {
    if (atEnd()) {
        return {};
    }
    if (!inLine_) {
        ++line_;
        inLine_ = true;
    }
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) {
        ++pos_;
    }
    std::string result;
    if (pos_ < text_.size() && text_[pos_] == '"') {
        std::size_t close = text_.find('"', pos_ + 1);
        std::size_t lineEnd = text_.find_first_of("\r\n", pos_ + 1);
        // A quoted field never runs past its line: without a closing quote before the line end, it
        // takes the rest of the line.
        if (close == std::string::npos || (lineEnd != std::string::npos && close > lineEnd)) {
            close = lineEnd == std::string::npos ? text_.size() : lineEnd;
            result = text_.substr(pos_ + 1, close - pos_ - 1);
            pos_ = close;
        } else {
            result = text_.substr(pos_ + 1, close - pos_ - 1);
            pos_ = close + 1;
        }
        // Whatever stands between the closing quote and the separator is dropped.
        while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' &&
               text_[pos_] != '\n') {
            ++pos_;
        }
    } else {
        std::size_t end = text_.find_first_of(",\r\n", pos_);
        if (end == std::string::npos) {
            end = text_.size();
        }
        result = text_.substr(pos_, end - pos_);
        pos_ = end;
    }
    // Only a comma keeps the reader inside the line. From "Lead, 1" x,5 with the quotes in the
    // text, the first call gives Lead, 1 and the second gives 5.
    if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
    } else {
        skipLineEnd();
    }
    return result;
}

std::optional<long long> parseLeadingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || text[i] < '0' || text[i] > '9') {
        return std::nullopt;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Tests before multiplying, since signed overflow is undefined. With a limit of 127, 12
        // followed by 7 would pass as 12 <= 120 / 10, while 12 followed by 8 would fail as 12 >
        // 119 / 10.
        if (value > (std::numeric_limits<long long>::max() - (text[i] - '0')) / 10) {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

bool RecordFile::open(const fs::path& path, std::size_t recordLength, std::int64_t maxRecords) {
    close();
    length_ = recordLength;
    const auto length = static_cast<std::int64_t>(std::max<std::size_t>(recordLength, 1));
    // Capping the count before multiplying keeps the product within defaultReadLimit and on a
    // record boundary: 100-byte records allow 167772 of them, or 16777200 bytes. The length of at
    // least 1 avoids dividing by zero.
    const std::int64_t limit = std::min(maxRecords, defaultReadLimit / length) * length;
    auto data = readFilePrefix(path, limit);
    if (!data) {
        return false; // missing or unreadable: nothing is open
    }
    data_.assign(data->begin(), data->end());
    open_ = true;
    return true;
}

void RecordFile::close() {
    data_.clear();
    open_ = false;
}

std::string RecordFile::record(std::int64_t number) const {
    if (!open_ || length_ == 0 || number < 1 || number > recordCount()) {
        return {};
    }
    return data_.substr(static_cast<std::size_t>(number - 1) * length_, length_);
}

// An incomplete record at the end is not counted: 250 bytes in records of 100 give 2, and
// record(3) returns "".
std::int64_t RecordFile::recordCount() const {
    return length_ == 0 ? 0 : static_cast<std::int64_t>(data_.size() / length_);
}

} // namespace tw
