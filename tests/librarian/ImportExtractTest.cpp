// Finding and unpacking single-patch messages, import runs over a folder of
// real files, and extracting patches to files.

#include "librarian/ImportExtract.h"

#include "model/BankRecords.h"
#include "model/SysExCodec.h"

#include "MapsFixture.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace tw {
namespace {

using test::MapsFixture;
using test::name16;

// Runs work on a thread that has given up the superuser's rights to pass over
// file permissions (capabilities belong to a thread), so that a read-only
// folder is read-only to it also when the tests run as root. False when the
// rights could not be given up; work has not run then.
bool withoutPermissionOverride(const std::function<void()>& work) {
    // Written by the thread and read after the join, which orders the two accesses, so no lock is
    // needed.
    bool dropped = false;
    std::thread thread([&] {
        // A process id of 0 means the calling thread. The raw system calls change that thread
        // alone, so the rest of the test run keeps its rights and nothing has to be given back.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        // Version 3 splits the 64 capability bits over two 32-bit structures. The kernel fills
        // both, so a single structure would be overrun.
        std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> data{};
        if (::syscall(SYS_capget, &header, data.data()) != 0) {
            return;
        }
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            // The current sets were read first, so clearing three bits leaves the others as they
            // were. The kernel checks permissions against the effective set, so the permitted one
            // can stay.
            data[CAP_TO_INDEX(cap)].effective &= ~CAP_TO_MASK(cap);
        }
        if (::syscall(SYS_capset, &header, data.data()) != 0) {
            return;
        }
        // Set before the work starts, so the result tells whether the rights were dropped and says
        // nothing about how the work went.
        dropped = true;
        work();
    });
    thread.join();
    return dropped;
}

// The characters a path may hold for its text to be its bytes as they stand.
const std::string asciiCharacters = [] {
    std::string all;
    for (int c = 0x20; c < 0x7F; ++c) {
        all.push_back(static_cast<char>(c));
    }
    return all;
}();

// A patch record named and filled with a pattern that has bytes of every size.
PatchImage patchRecord(const std::string& name, int seed = 1) {
    // Records count from 1: byte 0 stays zero, bytes 1 to 16 are the name and the pattern starts
    // at 17. Because 37 is odd, 256 bytes in a row run through all 256 values. Byte 17 with seed 1
    // is 640 & 0xFF = 0x80, which already needs its top bit packed.
    PatchImage record{};
    for (int b = 17; b <= patchDataSize; ++b) {
        record[static_cast<std::size_t>(b)] =
            static_cast<std::uint8_t>((b * 37 + seed * 11) & 0xFF);
    }
    const std::string padded = name16(name);
    for (int i = 0; i < 16; ++i) {
        record[static_cast<std::size_t>(1 + i)] = static_cast<std::uint8_t>(padded[i]);
    }
    return record;
}

Bytes sevenBit(const PatchImage& record) {
    Bytes midi(patchMidiSize);
    // Skips the unused byte 0. Each group of up to seven bytes gets a leading byte with their top
    // bits, so 576 data bytes become 82 groups of 8 and a last one of 3, which is 659.
    EXPECT_EQ(packSevenBit(std::span(record).subspan(1), midi), patchMidiSize);
    return midi;
}

// A patch message: F0 42 3n 46, the function code, the rest of the header, the
// data and F7.
Bytes patchMessage(const PatchImage& record, std::uint8_t function = 0x40, bool eightByte = false,
                   int channel = 0) {
    // With this six-byte header a message has 6 + 659 + 1 = 666 bytes. The eight-byte form adds
    // two zeros and has 668.
    Bytes message{0xF0, 0x42, static_cast<std::uint8_t>(0x30 + channel), 0x46, function, 0x01};
    if (eightByte) {
        message.insert(message.end(), {0x00, 0x00});
    }
    const Bytes midi = sevenBit(record);
    message.insert(message.end(), midi.begin(), midi.end());
    message.push_back(0xF7);
    return message;
}

// Builds a file of 114 filler bytes, a two-byte count, a table of four-byte lengths and then the
// messages without gaps. Count and lengths have their low byte first, so 666 = 0x029A is stored as
// 9A 02 00 00. Only the low bytes are filled in, which limits the count to 255 and each length to
// 65535.
Bytes container(const std::vector<Bytes>& messages) {
    Bytes file(114, 0x20);
    file.push_back(static_cast<std::uint8_t>(messages.size()));
    file.push_back(0);
    for (const Bytes& m : messages) {
        const auto n = static_cast<std::uint32_t>(m.size());
        file.insert(file.end(), {static_cast<std::uint8_t>(n & 0xFF),
                                 static_cast<std::uint8_t>(n >> 8 & 0xFF), 0, 0});
    }
    for (const Bytes& m : messages) {
        file.insert(file.end(), m.begin(), m.end());
    }
    return file;
}

// The block the import should take from a message with this header length.
ImportBlock blockOf(const Bytes& message, std::size_t header) {
    // The block counts from 1 as well, and the closing F7 is copied along with the data. After a
    // six-byte header, the 659 data bytes fill 1 to 659 and F7 lands at 660, while the rest stays
    // zero.
    ImportBlock block{};
    std::copy(message.begin() + static_cast<std::ptrdiff_t>(header), message.end(),
              block.begin() + 1);
    return block;
}

// A patch is accepted as a plain message, inside a larger file or inside a container, with
// function 40h or 4Ch. A channel other than 0 is accepted too, while function 49h and a changed
// maker byte are not.
TEST(FindPatchBlock, PlainFilesAndContainers) {
    const Bytes plain = patchMessage(patchRecord("Plain"));
    Bytes padded(700, 0x00);
    std::copy(plain.begin(), plain.end(), padded.begin() + 10); // F0 at 11, F7 at 676
    Bytes span667(700, 0x00);
    span667[20] = 0xF0;
    // F0 and F7 stand 666 apart, a span of 667 bytes. That lies between the two valid lengths, 666
    // and 668, and must match neither.
    span667[20 + 666] = 0xF7;
    const Bytes eight = patchMessage(patchRecord("Eight"), 0x40, true);
    Bytes noF0 = plain;
    noF0[0] = 0x00;
    // Padded to 700 bytes like the good case, so that the missing F0 is the difference that counts
    // and not the file's size.
    Bytes noF0Padded(700, 0x00);
    std::copy(noF0.begin(), noF0.end(), noF0Padded.begin());
    const Bytes other(20, 0x11);
    const Bytes second = container({other, plain});
    Bytes pastEnd = container({other, plain});
    // The whole container has 116 + 8 + 20 + 666 = 810 bytes, and its second message starts at
    // 144. With 10 bytes cut off, that message would run to 810 in a file of 800.
    pastEnd.resize(pastEnd.size() - 10);
    pastEnd.resize(800, 0x00); // the table now claims the patch past the end
    pastEnd[116 + 4] = 0x9A;   // 666 + 0x100
    Bytes tooMany = container({plain});
    // Offset 114 holds the count. A count of 11 is refused even though the one message inside is
    // good.
    tooMany[114] = 11;

    // When a patch is expected, message is the one to be found and header the number of bytes
    // before its data, 6 or 8. Together they give the expected block through blockOf.
    struct Case {
        const char* what;
        Bytes file;
        bool found;
        Bytes message;
        std::size_t header;
    };
    const Case cases[] = {
        {"666 bytes", plain, true, plain, 6},
        {"message at offset 10", padded, true, plain, 6},
        {"only a 667-byte span", span667, false, {}, 0},
        {"668-byte message", eight, true, eight, 8},
        {"function 4Ch", patchMessage(patchRecord("AllProg"), 0x4C), true,
         patchMessage(patchRecord("AllProg"), 0x4C), 6},
        {"function 49h", patchMessage(patchRecord("Multi"), 0x49), false, {}, 0},
        {"channel 5", patchMessage(patchRecord("Ch5"), 0x40, false, 5), true,
         patchMessage(patchRecord("Ch5"), 0x40, false, 5), 6},
        {"no F0", noF0Padded, false, {}, 0},
        {"container, second message", second, true, plain, 6},
        {"container past its end", pastEnd, false, {}, 0},
        {"container of 11", tooMany, false, {}, 0},
        {"foreign header",
         [] {
             Bytes m = patchMessage(patchRecord("Foreign"));
             // Length, F0 and F7 remain right, so the refusal rests on the header byte alone.
             m[1] = 0x41;
             return m;
         }(),
         false,
         {},
         0},
    };
    for (const Case& c : cases) {
        const PatchBlock found = findPatchBlock(c.file);
        EXPECT_EQ(found.found, c.found) << c.what;
        if (c.found) {
            EXPECT_EQ(found.block, blockOf(c.message, c.header)) << c.what;
        }
    }
}

TEST(UnpackPatchBlock, GivesBackThePackedRecord) {
    const PatchImage record = patchRecord("Round trip", 3);
    const Bytes message = patchMessage(record);
    ImportBlock block = blockOf(message, 6);
    PatchImage unpacked{};
    // No returned lines means there was nothing to report. The pattern has many bytes with the top
    // bit set, so the group bytes are really put to use here.
    EXPECT_TRUE(unpackPatchBlock(block, unpacked).empty());
    EXPECT_EQ(unpacked, record);
}

// Byte 1 leads the first group and its bit i belongs to byte 2 + i, so bit 1 means byte 3. That
// byte is already 133, and adding 128 would give 261, so it is kept at 133 and reported. Byte 657
// leads the last group, whose data ends at 659, so its bit 2 points at 660 and is ignored with a
// line.
TEST(UnpackPatchBlock, HighBitsThatDoNotFitAreReported) {
    ImportBlock block{};
    block[1] = 0x02;   // bit 1: data byte at 3
    block[3] = 0x85;   // already has bit 7
    block[4] = 0x90;   // bit 7 without its group bit: kept, no line
    block[657] = 0x84; // bit 2 of the last group: byte 660, past the data; bit 7 not read
    block[658] = 0x01;
    PatchImage record{};
    const auto lines = unpackPatchBlock(block, record);
    EXPECT_EQ(lines, (std::vector<std::string>{"!    MIDI byte 3 high value 261 changed to 133",
                                               "!    MIDI byte 660 hiBits present (ignored)"}));
    // Leading bytes do not appear in the record, so positions move down by the number of leads
    // passed: byte 3 becomes 2 after one lead, and byte 658 becomes 575 after 83.
    EXPECT_EQ(record[2], 0x85);
    EXPECT_EQ(record[3], 0x90);
    EXPECT_EQ(record[575], 0x01); // byte 658 is data byte 575
}

// Runs imports from real files in a folder into bank A, which starts out full of patches named Pad
// 0 and so on. Progress lines are kept in lines, and the requests to refresh the undo menu or
// clear a selection in calls, so tests can check what was asked for and in which order.
struct ImportTest : MapsFixture {
    std::filesystem::path folder = tp.dir / "patches";
    std::vector<std::string> lines;
    std::vector<std::string> calls;
    ImportRun run{p.exchange, p.loadCycle};

    ImportTest() {
        std::filesystem::create_directories(folder);
        nameBank(kindBankA, "Pad");
        run.onProgress = [this](const std::string& line) { lines.push_back(line); };
        p.services.onUpdateUndoBankMenu = [this](int op) {
            calls.push_back("undo " + std::to_string(op));
        };
        p.services.onClearBankSelection = [this](int b) {
            calls.push_back("selection " + std::to_string(b));
        };
    }

    // Returns the file name, so a test can create its files right inside the list it hands to the
    // run.
    std::string patchFile(const std::string& file, const std::string& name) {
        EXPECT_TRUE(writeFileAtomic(folder / file, patchMessage(patchRecord(name))));
        return file;
    }
    std::string junkFile(const std::string& file, std::size_t size) {
        EXPECT_TRUE(writeFileAtomic(folder / file, Bytes(size, 0x55)));
        return file;
    }
    std::string nameAt(int bank, int n) const {
        // The result is dereferenced unchecked, so the bank must be loaded and the position valid.
        return *getBankPatchName(p.buffers, p.load, bank, n);
    }
    void runAll(const std::vector<std::string>& names) {
        ASSERT_TRUE(run.begin(folder, names));
        int steps = 0;
        while (run.step()) {
            // Bounds the loop, so a run that never ends fails the test instead of hanging it.
            ASSERT_LT(++steps, 1000);
        }
        EXPECT_FALSE(run.active());
    }
};

TEST_F(ImportTest, EachFileGetsItsLineAndTheNextPatch) {
    run.doSetup();
    // The two junk files fail at different checks. With 665 bytes one is a byte shorter than the
    // smallest message and is refused for its size, while 700 bytes pass that check but hold no
    // message. Neither uses up a patch, so the second good file goes to A001.
    runAll({patchFile("one.syx", "Good One"), junkFile("short.syx", 665), junkFile("junk.syx", 700),
            patchFile("two.syx", "Good Two")});
    EXPECT_EQ(lines,
              (std::vector<std::string>{"one.syx loaded", "A000 Good One has replaced Pad 0",
                                        "!    short.syx is not a Z1 patch file",
                                        "!    junk.syx looks doubtful - not loaded",
                                        "two.syx loaded", "A001 Good Two has replaced Pad 1"}));
    EXPECT_EQ(*getBankPatch(p.buffers, kindBankA, 1), patchRecord("Good Two"));
    EXPECT_EQ(run.importStartPatch[0], 2);
    EXPECT_EQ(run.importedCount, 2);
    EXPECT_EQ(run.startPatchList().at(1), "A001 " + name16("Good Two"));
}

TEST_F(ImportTest, TheLastPatchEndsTheRun) {
    run.doSetup();
    // Five files meet two free places, 126 and 127. Each import gives two lines and the ending a
    // fifth, and the start patch stays at 127 instead of moving past the bank.
    run.chooseStartPatch(126);
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) {
        names.push_back(patchFile("p" + std::to_string(i) + ".syx", "New " + std::to_string(i)));
    }
    runAll(names);
    EXPECT_EQ(nameAt(kindBankA, 126), name16("New 0"));
    EXPECT_EQ(nameAt(kindBankA, 127), name16("New 1"));
    EXPECT_EQ(lines.back(), "!    Import terminated - final patch");
    EXPECT_EQ(lines.size(), 5u);
    EXPECT_EQ(run.importStartPatch[0], 127);
    EXPECT_EQ(run.importedCount, 2);
}

TEST_F(ImportTest, AtMost128FilesAreTaken) {
    run.doSetup();
    std::vector<std::string> names;
    for (int i = 0; i < 130; ++i) {
        char file[16];
        std::snprintf(file, sizeof file, "f%03d.syx", i);
        // The two files past the limit are good patches, so taking either would raise
        // importedCount above 0. The first 128 are junk that fills no place, which shows that the
        // limit is on files and not on the bank being full.
        names.push_back(i < 128 ? junkFile(file, 900) : patchFile(file, "Late"));
    }
    runAll(names);
    EXPECT_EQ(lines.size(), 128u);
    EXPECT_EQ(lines.back(), "!    f127.syx is not a Z1 patch file");
    EXPECT_EQ(run.importedCount, 0);
}

TEST_F(ImportTest, NoFileSelectedIsRefused) {
    run.doSetup();
    EXPECT_FALSE(run.begin(folder, {}));
    EXPECT_EQ(ui.boxTexts(),
              std::vector<std::string>{"Import to Bank: Please select files to import"});
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(ui.boxes()[0].helpContext, 0);
}

TEST_F(ImportTest, StopEndsTheRunAfterTheCurrentFile) {
    run.doSetup();
    ASSERT_TRUE(run.begin(
        folder, {patchFile("a.syx", "A"), patchFile("b.syx", "B"), patchFile("c.syx", "C")}));
    // Each step handles one file. The stop takes effect at the next step, which adds the closing
    // line and loads nothing, so b.syx never reaches the bank.
    EXPECT_TRUE(run.step());
    run.stop();
    EXPECT_FALSE(run.step());
    EXPECT_EQ(lines, (std::vector<std::string>{"a.syx loaded", "A000 A has replaced Pad 0",
                                               "!    Import terminated by user"}));
    EXPECT_EQ(nameAt(kindBankA, 1), name16("Pad 1"));
}

TEST_F(ImportTest, AnUnreadableFileEndsTheRunAndKeepsWhatWasDone) {
    run.doSetup();
    // The second file is never created. The failure ends the run, so the good third file is not
    // loaded, but the first import stays in the bank.
    runAll({patchFile("a.syx", "A"), "gone.syx", patchFile("b.syx", "B")});
    EXPECT_EQ(ui.boxTexts(), std::vector<std::string>{"Import to Bank: Problem reading file " +
                                                      (folder / "gone.syx").string()});
    EXPECT_EQ(nameAt(kindBankA, 0), name16("A"));
    EXPECT_EQ(nameAt(kindBankA, 1), name16("Pad 1"));
}

// A path is the file system's UTF-8; the box shows its characters.
TEST_F(ImportTest, TheBoxShowsANonAsciiFolderAsItsCharacters) {
    // The expected text uses the temporary folder's path as it stands, which is right only if that
    // path is plain ASCII.
    ASSERT_EQ(tp.dir.path().string().find_first_not_of(asciiCharacters), std::string::npos);
    // The literal is split because a hex escape takes in all hex digits that follow, and e is one.
    // In the box the UTF-8 pairs C3 B6 and C3 9F become the single bytes F6 and DF.
    folder = tp.dir / "Gr\xC3\xB6\xC3\x9F"
                      "e";
    std::filesystem::create_directories(folder);
    run.doSetup();
    runAll({patchFile("a.syx", "A"), "gone.syx"});
    EXPECT_EQ(ui.boxTexts(), std::vector<std::string>{"Import to Bank: Problem reading file " +
                                                      tp.dir.path().string() +
                                                      "/Gr\xF6\xDF"
                                                      "e/gone.syx"});
}

TEST_F(ImportTest, PressingImportAgainGoesOnAndDoneCountsEveryRun) {
    nameBank(kindBankB, "Bass");
    // Naming the banks may leave flags set. Starting from unchanged and saved, the flags at the
    // end show what the import did.
    p.load.changedFlags = {};
    p.load.savedFlags[kindBankA] = true;
    run.doSetup();
    runAll({patchFile("a.syx", "A")});
    // No start patch is chosen between the runs, so this one continues at patch 1, where the first
    // left off.
    runAll({patchFile("b.syx", "B")});
    EXPECT_EQ(nameAt(kindBankA, 1), name16("B"));
    // The last run, into bank B, imports nothing.
    run.chooseBank(kindBankB);
    runAll({junkFile("j.syx", 700)});
    // This count belongs to the last run alone. Done must still mark bank A as changed and reset
    // the undo entry, because the earlier runs imported into it.
    EXPECT_EQ(run.importedCount, 0);
    screenCalls.clear();
    run.done();
    EXPECT_TRUE(p.load.changedFlags[kindBankA]);
    EXPECT_FALSE(p.load.savedFlags[kindBankA]);
    EXPECT_EQ(p.buffers.currentBank, kindBankB);
    // The list was not cleared before, so it also shows that the runs made no such calls
    // themselves. Both come from done, the selection first.
    EXPECT_EQ(calls, (std::vector<std::string>{"selection 3", "undo 0"}));
    EXPECT_EQ(screenCalls, std::vector<std::string>{"screen 3"});
}

// With nothing imported, the selection is still cleared but no undo call follows, so what could be
// undone before remains.
TEST_F(ImportTest, DoneWithoutAnImportLeavesTheUndoRing) {
    run.doSetup();
    run.done();
    EXPECT_EQ(calls, std::vector<std::string>{"selection 2"});
}

TEST_F(ImportTest, TheDialogPresetsALoadedBank) {
    p.load.loadedFlags[kindBankA] = false;
    nameBank(kindBankB, "Bass");
    // The current bank is the one that is not loaded, so the setup has to move to bank B instead
    // of following the current bank.
    p.buffers.currentBank = kindBankA;
    run.doSetup();
    EXPECT_EQ(run.importBank, kindBankB);
    EXPECT_FALSE(run.bankOptionVisible(kindBankA));
    EXPECT_TRUE(run.bankOptionVisible(kindBankB));
    EXPECT_EQ(run.startPatchList().at(0), "B000 " + name16("Bass 0"));
}

struct ExtractTest : MapsFixture {
    std::filesystem::path out = tp.dir / "out";

    ExtractTest() {
        std::filesystem::create_directories(out);
        // Patches 2 and 7 share a name to force numbering. The name with a zero byte is given with
        // its length, since a plain literal would end at that byte, and the last one holds E9, a
        // Latin-1 letter.
        nameBank(kindBankB, "Bass",
                 {{2, "Twin"}, {7, "Twin"}, {9, std::string("A\0B\x1F\x7F", 5)}, {11, "Caf\xE9"}});
        // With this format and an empty prefix for bank B, a file is named after its patch alone.
        p.settings.systemSettings.fileNameFormat = 0;
        p.settings.systemSettings.fileNamePrefixes[1] = "";
        // Gives the editor contents that can be recognised, so tests can tell that an extraction
        // leaves them alone.
        p.buffers.patchData = patchRecord("Editor");
    }
    int extract(const std::vector<int>& positions) {
        return extractToFiles(p.exchange, p.folders, kindBankB, positions);
    }
    Bytes expectedFile(int n) const {
        // Six header bytes, 659 packed bytes and F7 make 666, the same form findPatchBlock accepts
        // as a plain file.
        Bytes file{0xF0, 0x42, 0x30, 0x46, 0x40, 0x01};
        const Bytes midi = sevenBit(*getBankPatch(p.buffers, kindBankB, n));
        file.insert(file.end(), midi.begin(), midi.end());
        file.push_back(0xF7);
        return file;
    }
};

TEST_F(ExtractTest, SameNamesGetNumbersAndEveryFileIsASinglePatch) {
    // The folder is all that is taken from the dialog's answer. The typed name is dropped because
    // every file is named after its patch.
    ui.answerFile(out / "typed name.syx");
    EXPECT_EQ(extract({2, 5, 7}), 3);
    EXPECT_EQ(readFileBytes(out / "Twin.syx"), expectedFile(2));
    EXPECT_EQ(readFileBytes(out / "Twin (2).syx"), expectedFile(7));
    EXPECT_EQ(readFileBytes(out / "Bass 5.syx"), expectedFile(5));
    EXPECT_FALSE(fileExists(out / "typed name.syx"));
    EXPECT_EQ(ui.status, "3 files saved");
    EXPECT_EQ(ui.statusColour, colourResult);
    // The last patch extracted, 7 in bank B, becomes the current slot, although the editor's data
    // stays as it was.
    EXPECT_EQ(p.screen.currentPatchSlot, 128 + 7);
    EXPECT_EQ(p.buffers.patchData, patchRecord("Editor"));
    EXPECT_EQ(p.settings.paths.extractFolder, out.string());
    ASSERT_EQ(ui.events.front().kind, test::UiEvent::Busy);
    for (const auto& e : ui.events) {
        if (e.kind == test::UiEvent::SaveDialog) {
            EXPECT_EQ(e.file.title, "Extract patches - save 3 files");
            EXPECT_EQ(e.file.fileName, "Twin.syx");
            EXPECT_EQ(e.file.filter, "SysEx files (*.syx)|*.syx");
        }
    }
    EXPECT_FALSE(ui.busy);
}

// In patch 9 the zero byte between the letters becomes a blank, and the control characters at the
// end vanish with the padding, which leaves A B. The byte E9 is written to the file system as C3
// A9.
TEST_F(ExtractTest, ControlCharactersAreBlankedAndLatin1NamesBecomeUtf8) {
    ui.answerFile(out / "x.syx");
    EXPECT_EQ(extract({9, 11}), 2);
    EXPECT_TRUE(fileExists(out / "A B.syx"));
    EXPECT_TRUE(fileExists(out / "Caf\xC3\xA9.syx"));
}

// The save dialog asks nothing of its own: the one question covers every
// file of the run, in the number of the files that exist.
TEST_F(ExtractTest, FilesThatExistAreReplacedOnlyAfterOneQuestion) {
    struct Case {
        std::vector<std::string> existing;
        const char* question;
    };
    const Case cases[] = {
        {{"Twin.syx"}, "Extract from bank: 1 of these files exists already. Replace it?"},
        {{"Twin.syx", "Bass 5.syx"},
         "Extract from bank: 2 of these files exist already. Replace them?"},
        {{"Twin.syx", "Bass 5.syx", "Bass 6.syx"},
         "Extract from bank: 3 of these files exist already. Replace them?"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        for (const std::string& file : c.existing) {
            writeText(out / file, "mine");
        }
        ui.clear();
        ui.answerFile(out / "x.syx");
        // Answering No cancels the whole run, including the files that would not have replaced
        // anything.
        ui.answer(resultNo);
        EXPECT_EQ(extract({2, 5, 6}), 0);
        EXPECT_EQ(ui.boxTexts(), std::vector<std::string>{c.question});
        EXPECT_EQ(ui.boxes().at(0).buttons, MsgButtons::YesNo);
        for (const auto& e : ui.events) {
            if (e.kind == test::UiEvent::SaveDialog) {
                EXPECT_FALSE(e.file.confirmOverwrite) << c.question;
            }
        }
        for (const std::string& file : c.existing) {
            EXPECT_EQ(readText(out / file), "mine") << file;
        }
        // After No, Bass 6.syx may exist only in the third case, where it was there before the
        // run.
        EXPECT_EQ(fileExists(out / "Bass 6.syx"), c.existing.size() == 3);
        ui.clear();
        ui.answerFile(out / "x.syx");
        ui.answer(resultYes);
        EXPECT_EQ(extract({2, 5, 6}), 3);
        EXPECT_EQ(readFileBytes(out / "Twin.syx"), expectedFile(2));
        EXPECT_EQ(readFileBytes(out / "Bass 6.syx"), expectedFile(6));
        EXPECT_EQ(ui.status, "3 files saved");
    }
}

TEST_F(ExtractTest, AnUnwritableFolderSaysSoAndTouchesNothing) {
    writeText(out / "blocker", "a file where the folder should be");
    // The chosen folder is really a file, so nothing can be created in it, whatever rights the
    // user has. Two patches are asked for but one box appears, so the run stops at the first
    // failure.
    ui.answerFile(out / "blocker" / "x.syx");
    EXPECT_EQ(extract({2, 5}), 0);
    EXPECT_EQ(ui.boxTexts(), std::vector<std::string>{"Extract from bank: Problem saving file\r\n" +
                                                      (out / "blocker" / "Twin.syx").string()});
    EXPECT_EQ(ui.boxes()[0].helpContext, 235);
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Information);
    EXPECT_EQ(p.buffers.patchData, patchRecord("Editor"));
    EXPECT_FALSE(ui.busy);
}

TEST_F(ExtractTest, AReadOnlyFolderSaysSoAndTouchesNothing) {
    writeText(out / "Twin.syx", "mine");
    // Read and search rights remain, so the existing Twin.syx is still noticed and asked about,
    // but no entry can be added, renamed or removed.
    std::filesystem::permissions(out, std::filesystem::perms::owner_read |
                                          std::filesystem::perms::owner_exec);
    ui.answerFile(out / "x.syx");
    ui.answer(resultYes);
    int written = -1;
    const bool dropped = withoutPermissionOverride([&] { written = extract({2, 5}); });
    // Restored before the assertion that could leave the test, so the folder can be cleaned up in
    // any case.
    std::filesystem::permissions(out, std::filesystem::perms::owner_all);
    ASSERT_TRUE(dropped);
    EXPECT_EQ(written, 0);
    // The last box is the one that counts, because the question about replacing Twin.syx comes
    // before it.
    EXPECT_EQ(ui.boxTexts().back(),
              "Extract from bank: Problem saving file\r\n" + (out / "Twin.syx").string());
    EXPECT_EQ(readText(out / "Twin.syx"), "mine");
    EXPECT_FALSE(fileExists(out / "Bass 5.syx"));
}

// The status line and the box show a path's characters, not its UTF-8 bytes.
TEST_F(ExtractTest, ANonAsciiFolderIsShownAsItsCharacters) {
    ASSERT_EQ(tp.dir.path().string().find_first_not_of(asciiCharacters), std::string::npos);
    const std::filesystem::path folder = tp.dir / "Gr\xC3\xB6\xC3\x9F"
                                                  "e";
    const std::string shown = tp.dir.path().string() + "/Gr\xF6\xDF"
                                                       "e";
    std::filesystem::create_directories(folder);
    ui.answerFile(folder / "x.syx");
    EXPECT_EQ(extract({2, 5}), 2);
    std::vector<std::string> saving;
    for (const auto& e : ui.events) {
        // Picks out the lines shown while a file is being written, since the closing result uses
        // another colour.
        if (e.kind == test::UiEvent::Status && e.colour == colourWaiting) {
            saving.push_back(e.text);
        }
    }
    EXPECT_EQ(saving, (std::vector<std::string>{"Saving " + shown + "/Twin.syx",
                                                "Saving " + shown + "/Bass 5.syx"}));
    ui.clear();
    writeText(folder / "blocker", "a file where the folder should be");
    ui.answerFile(folder / "blocker" / "x.syx");
    EXPECT_EQ(extract({2}), 0);
    EXPECT_EQ(ui.boxTexts(), std::vector<std::string>{"Extract from bank: Problem saving file\r\n" +
                                                      shown + "/blocker/Twin.syx"});
}

// Both calls return before the busy state or the dialog, so the user sees nothing at all.
TEST_F(ExtractTest, NothingHappensWithoutASelectionOrALoadedBank) {
    EXPECT_EQ(extract({}), 0);
    p.load.loadedFlags[kindBankB] = false;
    EXPECT_EQ(extract({1}), 0);
    EXPECT_TRUE(ui.events.empty());
}

TEST_F(ExtractTest, CancelInTheDialogWritesNothing) {
    // An empty answer stands for a cancelled dialog. The busy state must be ended on this way out
    // too.
    ui.answerFile(std::nullopt);
    EXPECT_EQ(extract({2}), 0);
    EXPECT_FALSE(ui.busy);
    EXPECT_TRUE(std::filesystem::is_empty(out));
}

} // namespace
} // namespace tw
