/*
 * Exercises the file layer on real files in temporary folders, together with the text helpers for
 * paths, lines, fields and numbers. Many tests write with writeFileAtomic and then read the result
 * back by another route, so the writer and the readers check each other. Failures are expected as
 * return values (false, nullopt, -1 or an empty string) and not as exceptions. Two tests lower the
 * process's file size limit to make a write fail; one puts the old state back, the other works in
 * a child process.
 */
#include "platform/Files.h"
#include "platform/PathText.h"

#include "TempDir.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw {
namespace {

using test::TempDir;

// A failed read becomes a visible text, so a comparison tells a missing file from an empty one.
std::string readText(const std::filesystem::path& p) {
    auto b = readFileBytes(p);
    return b ? std::string(b->begin(), b->end()) : std::string("<missing>");
}

TEST(PathText, ShowsAPathsCharactersAsLatin1WhereLatin1HasThem) {
    // "Größe" in UTF-8 becomes its Latin-1 bytes F6 and DF.
    EXPECT_EQ(pathText("/home/Gr\xC3\xB6\xC3\x9F"
                       "e/a.syx"),
              "/home/Gr\xF6\xDF"
              "e/a.syx");
    EXPECT_EQ(pathText("\xC2\xA0\xC3\xBF"), "\xA0\xFF"); // the first and last above ASCII
    EXPECT_EQ(pathText("\xCE\xA9mega"), "?mega");        // Greek capital omega
    EXPECT_EQ(pathText("\xE2\x82\xAC"), "?");            // the euro sign, three bytes
    EXPECT_EQ(pathText("\xF0\x9F\x8E\xB9"), "?");        // four bytes
    EXPECT_EQ(pathText("a\xF6"
                       "b"),
              "a?b");                      // not UTF-8
    EXPECT_EQ(pathText("\xC3"), "?");      // cut short
    // C0 can never start a UTF-8 character, so each of the two bytes is replaced by itself.
    EXPECT_EQ(pathText("\xC0\xAF"), "??"); // an overlong "/"
    EXPECT_EQ(pathText(""), "");
}

TEST(PathText, SplitsCharactersNotBytes) {
    const auto chars = utf8Characters("a\xC3\xB6\xE2\x82\xAC\xF0\x9F\x8E\xB9\xFF");
    // Fatal, since the indexing below needs all five entries: eleven bytes make characters of 1,
    // 2, 3 and 4 bytes and one stray byte.
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_EQ(chars[0], "a");
    EXPECT_EQ(chars[1], "\xC3\xB6");
    EXPECT_EQ(chars[2], "\xE2\x82\xAC");
    EXPECT_EQ(chars[3], "\xF0\x9F\x8E\xB9");
    // A byte that is not UTF-8 counts as a character of its own and is kept as it is; only
    // pathText turns it into "?".
    EXPECT_EQ(chars[4], "\xFF");
}

TEST(ReadFile, AReadErrorGivesNothingAndIsNotThrown) {
    const std::filesystem::path unreadable = "/proc/self/mem"; // every read fails, also for root
    // Systems without /proc have no such file, so the test is skipped there instead of failing.
    if (!fileExists(unreadable)) {
        GTEST_SKIP() << "no file here that exists and cannot be read";
    }
    EXPECT_EQ(readFileBytes(unreadable), std::nullopt);
    RecordFile records;
    EXPECT_FALSE(records.open(unreadable, 60));
    EXPECT_FALSE(records.isOpen());
}

TEST(AtomicWrite, ReplacesContentAndLeavesNoTemporaryFile) {
    TempDir dir;
    auto target = dir / "Z1set.dat";
    ASSERT_TRUE(writeFileAtomic(target, std::string_view("old")));
    // The second write meets an existing target, so it tests replacing and not just creating.
    ASSERT_TRUE(writeFileAtomic(target, std::string_view("new contents")));
    EXPECT_EQ(readText(target), "new contents");
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) {
        ++entries;
    }
    // Only the target may remain; a temporary file left behind would make it 2.
    EXPECT_EQ(entries, 1);
}

TEST(AtomicWrite, FailurePartWayKeepsTheOldFileAndLeavesNoTemporary) {
    // A file size limit makes the write fail part way through, as a full disk
    // would, whoever runs the test.
    TempDir dir;
    auto target = dir / "bank.syx";
    ASSERT_TRUE(writeFileAtomic(target, std::string_view("old bank")));
    std::string big(84270, 'x');
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write returns an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards without special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    // The result is kept and checked further down, once the limit and the handler are restored,
    // because both apply to the whole test process.
    bool ok = writeFileAtomic(target, std::string_view(big), &error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(readText(target), "old bank");
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(AtomicWrite, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
    // Run in a child of its own: the signal's disposition and the limit are
    // the whole process's.
    TempDir dir;
    const auto target = dir / "bank.syx";
    ASSERT_TRUE(writeFileAtomic(target, std::string_view("old bank")));
    // The default handling is set first, so only ignoreFileSizeLimitSignal() can keep the child
    // alive; if the signal ended it, there would be no exit code 0. Expectations failing in a
    // child would not reach the parent, so all conditions are folded into that exit code.
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_DFL);
            ignoreFileSizeLimitSignal();
            struct rlimit small {};
            ::getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = 4096;
            ::setrlimit(RLIMIT_FSIZE, &small);
            std::string error;
            const bool ok =
                writeFileAtomic(target, std::string_view(std::string(84270, 'x')), &error);
            std::size_t entries = 0;
            for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) {
                ++entries;
            }
            const bool clean = !ok && error.find("File too large") != std::string::npos &&
                               entries == 1 && readText(target) == "old bank";
            std::_Exit(clean ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(AtomicWrite, FailsWhenTheTargetCannotBeReplaced) {
    TempDir dir;
    std::string error;
    // A folder in the way, and a missing folder.
    std::filesystem::create_directory(dir / "bank.syx");
    // A file cannot take the place of a folder, and the folder has to survive the attempt.
    EXPECT_FALSE(writeFileAtomic(dir / "bank.syx", std::string_view("x"), &error));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "bank.syx"));
    // The missing parent folder is not created; the write fails and gives a reason.
    EXPECT_FALSE(writeFileAtomic(dir / "missing" / "x.dat", std::string_view("x"), &error));
    EXPECT_FALSE(error.empty());
}

TEST(AtomicWrite, KeepsThePermissionsOfTheReplacedFile) {
    TempDir dir;
    auto target = dir / "list.txt";
    ASSERT_TRUE(writeFileAtomic(target, std::string_view("a")));
    ::chmod(target.c_str(), 0640);
    // Mode 0640 is set between the two writes, so the second must carry it over to the new
    // content.
    ASSERT_TRUE(writeFileAtomic(target, std::string_view("b")));
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask drops the file type bits, which st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(TextWriter, EndsEveryLineWithCrLfByteForByte) {
    TempDir dir;
    TextWriter w;
    // E9 must reach the file as that single byte, with no conversion to UTF-8.
    w.line("Patch\xE9");
    w.line();
    w.line(" 3");
    ASSERT_TRUE(w.save(dir / "t.txt"));
    EXPECT_EQ(readText(dir / "t.txt"), std::string("Patch\xE9\r\n\r\n 3\r\n"));
}

TEST(TextReader, ReadsLinesWithAnyLineEnd) {
    // CR LF counts as one line end, and a lone LF or a lone CR each as one too.
    TextReader r(std::string("one\r\ntwo\nthree\rfour"));
    EXPECT_EQ(r.readLine(), "one");
    EXPECT_EQ(r.readLine(), "two");
    EXPECT_EQ(r.readLine(), "three");
    EXPECT_FALSE(r.atEnd());
    EXPECT_EQ(r.readLine(), "four");
    EXPECT_TRUE(r.atEnd());
    // Reading past the end gives an empty line and does not count: the line number stays 4.
    EXPECT_EQ(r.readLine(), "");
    EXPECT_EQ(r.lineNumber(), 4);
}

TEST(TextReader, KeepsBlankLinesAndTrailingBlanks) {
    // The last CR LF closes the second line and does not open a third, empty one.
    TextReader r(std::string("\r\n  x  \r\n"));
    EXPECT_EQ(r.readLine(), "");
    EXPECT_EQ(r.readLine(), "  x  ");
    EXPECT_TRUE(r.atEnd());
}

TEST(TextReader, FieldsEndAtCommaOrLineEndWithLeadingBlanksSkipped) {
    struct Case {
        const char* text;
        std::vector<std::string> fields;
    };
    // A line end separates fields just as a comma does. Blanks after a value stay ("12 "), while a
    // comma inside quotes does not split and the quotes are dropped.
    const Case cases[] = {
        {"1,2,3\r\n", {"1", "2", "3"}},
        {"  12 ,  -7\r\n", {"12 ", "-7"}},
        {"a\r\nb,c\r\n", {"a", "b", "c"}},
        {"\"A000, Init\",5\r\n", {"A000, Init", "5"}},
        {",x\r\n", {"", "x"}},
        {"last", {"last"}},
    };
    for (const Case& c : cases) {
        TextReader r{std::string(c.text)};
        std::vector<std::string> got;
        // The loop has to ask atEnd(), since an empty string is also a valid field, as in ",x".
        while (!r.atEnd()) {
            got.push_back(r.readField());
        }
        EXPECT_EQ(got, c.fields) << c.text;
    }
}

TEST(TextReader, MixesLinesAndFields) {
    TextReader r(std::string("7,8\r\nrest of line\r\n9\r\n"));
    EXPECT_EQ(r.readField(), "7");
    // Reading the last field of a line also consumes its line end; otherwise readLine() would
    // return the empty rest of this line.
    EXPECT_EQ(r.readField(), "8");
    EXPECT_EQ(r.readLine(), "rest of line");
    EXPECT_EQ(r.readField(), "9");
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(r.readField(), "");
}

TEST(ParseLeadingInteger, Cases) {
    EXPECT_EQ(parseLeadingInteger("42"), 42);
    // Parsing skips leading blanks and stops at the first character that is not a digit.
    EXPECT_EQ(parseLeadingInteger("  -99x"), -99);
    EXPECT_EQ(parseLeadingInteger("+5"), 5);
    EXPECT_EQ(parseLeadingInteger(""), std::nullopt);
    EXPECT_EQ(parseLeadingInteger("-"), std::nullopt);
    EXPECT_EQ(parseLeadingInteger("abc"), std::nullopt);
    // A number too large for the result gives nothing; it is neither wrapped nor cut to the
    // maximum.
    EXPECT_EQ(parseLeadingInteger("99999999999999999999999"), std::nullopt);
}

TEST(RecordFile, ReadsRecordsByNumberAndEmptyPastTheEnd) {
    TempDir dir;
    // 125 bytes make two whole records of 60; the 5 left over do not count as a record.
    std::string data = std::string(60, 'a') + std::string(60, 'b') + "short";
    ASSERT_TRUE(writeFileAtomic(dir / "Z1pe.dat", std::string_view(data)));
    RecordFile f;
    ASSERT_TRUE(f.open(dir / "Z1pe.dat", 60));
    EXPECT_EQ(f.recordCount(), 2);
    EXPECT_EQ(f.record(1), std::string(60, 'a'));
    EXPECT_EQ(f.record(2), std::string(60, 'b'));
    // Records count from 1, and any number outside 1 to 2 gives an empty string, zero and
    // negatives included.
    EXPECT_EQ(f.record(3), "");
    EXPECT_EQ(f.record(0), "");
    EXPECT_EQ(f.record(-4), "");
}

TEST(RecordFile, MissingFileReadsEmpty) {
    TempDir dir;
    RecordFile f;
    EXPECT_FALSE(f.open(dir / "none.dat", 60));
    // A record may still be asked for after a failed open.
    EXPECT_EQ(f.record(1), "");
}

TEST(Files, LengthExistsAndReadOnly) {
    TempDir dir;
    auto p = dir / "x.syx";
    // -1 keeps a missing file apart from an empty one, whose length is 0; a folder gives -1 as
    // well.
    EXPECT_EQ(fileLength(p), -1);
    EXPECT_FALSE(fileExists(p));
    EXPECT_FALSE(clearReadOnly(p));
    ASSERT_TRUE(writeFileAtomic(p, std::string_view("12345")));
    EXPECT_EQ(fileLength(p), 5);
    ::chmod(p.c_str(), 0444);
    EXPECT_TRUE(clearReadOnly(p));
    struct stat st {};
    ::stat(p.c_str(), &st);
    // The mode bit is checked instead of trying a write, because root could write to a read-only
    // file anyway.
    EXPECT_TRUE(st.st_mode & S_IWUSR);
    EXPECT_EQ(fileLength(dir.path()), -1);
}

} // namespace
} // namespace tw

namespace tw {
namespace {

TEST(ReadLimits, AWholeReadRefusesALongerFileAndAPrefixReadStopsAtTheLimit) {
    test::TempDir dir;
    const auto p = dir / "ten.bin";
    ASSERT_TRUE(writeFileAtomic(p, std::string_view("0123456789")));
    // A limit equal to the file's length still reads it; one byte less refuses the whole file
    // instead of cutting it.
    EXPECT_EQ(readFileBytes(p, 10), Bytes({'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}));
    EXPECT_FALSE(readFileBytes(p, 9).has_value());
    EXPECT_EQ(readFilePrefix(p, 4), Bytes({'0', '1', '2', '3'}));
    EXPECT_EQ(readFilePrefix(p, 20)->size(), 10u);
    EXPECT_FALSE(readFilePrefix(dir / "missing", 4).has_value());

    // The text reader treats its limit as a prefix: it opens the longer file and ends after 3
    // bytes.
    auto reader = TextReader::open(p, 3);
    ASSERT_TRUE(reader.has_value());
    EXPECT_EQ(reader->readLine(), "012");
    EXPECT_TRUE(reader->atEnd());

    RecordFile records;
    // Ten bytes hold three whole records of 3, but the last argument stops at 2, so record 3
    // ("678") reads as empty.
    ASSERT_TRUE(records.open(p, 3, 2));
    EXPECT_EQ(records.recordCount(), 2);
    EXPECT_EQ(records.record(2), "345");
    EXPECT_EQ(records.record(3), "");
}

} // namespace
} // namespace tw
