#include "ExchangeFixture.h"

#include "exchange/FileOpener.h"
#include "exchange/HeldDump.h"
#include "model/SysExCodec.h"
#include "platform/Files.h"
#include "platform/Folders.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace tw {
namespace {

// The help context the loaders' boxes carry. The questions about unsaved work and the box for a
// missing recent file carry 0 instead, so their tests pass that explicitly.
constexpr int loadHelp = 65;

Bytes header(std::initializer_list<std::uint8_t> bytes) {
    return Bytes(bytes);
}

struct FileOpenerTest : test::ExchangeFixture {
    FileOpenerTest() {
        // The program folder is created but the music folder is just named, and home stays unset.
        // The dialog test relies on this to bring the fallback folders into being one after
        // another.
        folders.program = dir / "program";
        folders.music = dir / "music";
        std::filesystem::create_directories(folders.program);
        screen.currentScreen = screenPatch;
    }

    // The 7-bit data of a default item renamed, as the instrument sends it.
    Bytes itemData(int kind, const std::string& name) {
        // Works on a copy, so that resetting the item to its defaults and renaming it leaves the
        // editor's values alone. Tests compare those values before and after a load.
        ValueSets v = values;
        v.updateCurrentDefaults(kind);
        std::span<std::int16_t> current =
            kind == kindPatch      ? std::span<std::int16_t>(v.patchCurrent)
            : kind == kindMultiset ? std::span<std::int16_t>(v.multiCurrent)
                                   : std::span<std::int16_t>(v.arpCurrent);
        for (std::size_t i = 0; i < 16; ++i) {
            current[i + 1] = static_cast<std::int16_t>(
                i < name.size() ? static_cast<unsigned char>(name[i]) : ' ');
        }
        // Separate buffers keep the built message out of the fixture's own. The item has to be
        // packed first, because the conversion to 7-bit data reads the packed image, and the
        // result is copied out before these buffers go away.
        auto source = std::make_unique<DataBuffers>();
        packItem(tables, v, *source, kind);
        DATAtoMIDI(*source, kind);
        auto data = source->midiData(kind);
        return Bytes(data.begin(), data.end());
    }

    // Header, data, F7.
    static Bytes message(Bytes head, const Bytes& data) {
        head.insert(head.end(), data.begin(), data.end());
        head.push_back(0xF7);
        return head;
    }

    // The function code is a parameter so that the same data can be sent under an accepted code,
    // 0x40 or 0x4C for a patch, or under one the loader refuses. The multiset and pattern builders
    // work the same way.
    Bytes patchMessage(const std::string& name, std::uint8_t function = 0x40) {
        return message(header({0xF0, 0x42, 0x30, 0x46, function, 0x00}), itemData(kindPatch, name));
    }
    Bytes multiMessage(const std::string& name, std::uint8_t function = 0x49) {
        return message(header({0xF0, 0x42, 0x30, 0x46, function, 0x00}),
                       itemData(kindMultiset, name));
    }
    Bytes arpMessage(const std::string& name, std::uint8_t function = 0x6B) {
        return message(header({0xF0, 0x42, 0x30, 0x46, function, 0x00}),
                       itemData(kindArpPattern, name));
    }
    // Bank messages with the bank letter and data bytes counting up.
    static Bytes bankMessage(Bytes head, std::size_t dataBytes) {
        Bytes data(dataBytes);
        for (std::size_t i = 0; i < dataBytes; ++i) {
            // Values stay between 0 and 126, so the data can hold neither F0 nor F7 and the
            // message has one start and one end. Byte 100 holds 100, which a later test uses to
            // check where the data begins.
            data[i] = static_cast<std::uint8_t>(i % 127);
        }
        return message(std::move(head), data);
    }
    // The bank letter, 0 for A and 1 for B, is added to 0x10 in the sixth byte. A multibank has a
    // zero there and the letter in the seventh byte. The arpeggiator has a single bank and takes
    // no letter.
    static Bytes patchBank(int letter, std::uint8_t function = 0x4C) {
        return bankMessage(header({0xF0, 0x42, 0x30, 0x46, function,
                                   static_cast<std::uint8_t>(0x10 + letter), 0x00, 0x00}),
                           patchBankMidiSize);
    }
    static Bytes multiBank(int letter, std::uint8_t function = 0x4D) {
        return bankMessage(header({0xF0, 0x42, 0x30, 0x46, function, 0x00,
                                   static_cast<std::uint8_t>(0x10 + letter), 0x00, 0x00}),
                           multiBankMidiSize);
    }
    static Bytes arpBank(std::uint8_t function = 0x69) {
        return bankMessage(header({0xF0, 0x42, 0x30, 0x46, function, 0x10, 0x00}), arpBankMidiSize);
    }

    std::filesystem::path write(const std::string& name, const Bytes& bytes) {
        auto file = dir / name;
        EXPECT_TRUE(writeFileAtomic(file, std::span<const std::uint8_t>(bytes)));
        return file;
    }

    // Opens a file through the open dialog.
    void open(const std::filesystem::path& file) {
        // The answer must be queued before the call, because the dialog takes it while the call
        // runs. Index 0 asks for the dialog, while 1 and up name an entry of the recent files.
        ui.answerFile(file);
        opener.openSysExFile(0);
    }

    void expectOneBox(const std::string& title, const std::string& text, MsgIcon icon,
                      int help = loadHelp) {
        const auto boxes = ui.boxes();
        // A failed ASSERT leaves this helper but not the test that called it. It stands here to
        // keep the lines below from reading a box that is not there.
        ASSERT_EQ(boxes.size(), 1u) << text;
        EXPECT_EQ(boxes[0].title, title);
        EXPECT_EQ(boxes[0].text, text);
        EXPECT_EQ(boxes[0].icon, icon);
        EXPECT_EQ(boxes[0].helpContext, help);
    }

    bool called(const std::string& call) const {
        return std::find(services.calls.begin(), services.calls.end(), call) !=
               services.calls.end();
    }

    Folders folders;
    HeldDump held;
    // The opener is built from the context, the cycle, the folders and the held dump, so it has to
    // be declared after them. Its services are the fixture's own, which puts its calls into the
    // same list as those of the cycle.
    FileOpener opener{context, cycle, folders, services, services, held};
};

TEST_F(FileOpenerTest, APatchFileLoadsThroughTheWholeLifeCycle) {
    const auto file = write("Brass.syx", patchMessage("Brass 1"));
    open(file);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(cycle.patchName, "Brass 1");
    EXPECT_EQ(load.patchFilePath, file);
    EXPECT_TRUE(load.loadedFlags[kindPatch]);
    EXPECT_TRUE(load.savedFlags[kindPatch]);
    EXPECT_FALSE(load.changedFlags[kindPatch]);
    // After a load the current, loaded and last sets are equal. Together with the saved flag and
    // the cleared changed flag this marks the patch as untouched, so that replacing it needs no
    // question.
    EXPECT_EQ(values.patchLoaded, values.patchCurrent);
    EXPECT_EQ(values.patchLast, values.patchCurrent);
    EXPECT_EQ(paths.sysexFolder, dir.path().string());
    ASSERT_EQ(services.recent.size(), 1u);
    EXPECT_EQ(services.recent.front(), file.string());
    EXPECT_TRUE(called("screen 1"));
}

TEST_F(FileOpenerTest, EveryItemMessageIsFoundInsideOtherBytes) {
    struct Case {
        const char* what;
        Bytes before;
        Bytes message;
        Bytes after;
        int kind;
        const char* name;
    };
    Bytes long668 = patchMessage("Long Patch");
    // The extra bytes go in right behind the six header bytes and turn the 666 byte message into
    // one of 668. With 32 bytes around it the file has 700, still a patch's length. The multiset
    // grows from 245 to 248 in the same way.
    long668.insert(long668.begin() + 6, {0x01, 0x02}); // two bytes not interpreted
    Bytes long248 = multiMessage("Long Multi");
    long248.insert(long248.begin() + 6, {0x01, 0x02, 0x03});
    const Case cases[] = {
        {"668 patch after 32 bytes", Bytes(32, 0x00), long668, {}, kindPatch, "Long Patch"},
        {"668 patch before 32 bytes", {}, long668, Bytes(32, 0x00), kindPatch, "Long Patch"},
        {"4C patch", {}, patchMessage("All Prog", 0x4C), {}, kindPatch, "All Prog"},
        {"248 multiset", {}, long248, Bytes(49, 0x00), kindMultiset, "Long Multi"},
        {"4D multiset", {}, multiMessage("All Multi", 0x4D), {}, kindMultiset, "All Multi"},
        {"pattern in 364 bytes",
         Bytes(64, 0x00),
         arpMessage("Run Up"),
         {},
         kindArpPattern,
         "Run Up"},
        {"69 pattern", {}, arpMessage("Arp Code", 0x69), {}, kindArpPattern, "Arp Code"},
    };
    for (const Case& c : cases) {
        Bytes file = c.before;
        file.insert(file.end(), c.message.begin(), c.message.end());
        file.insert(file.end(), c.after.begin(), c.after.end());
        // The fake list does not drop duplicates and the cases reuse one file name, so the list
        // has to be emptied for the count of one to speak for this case.
        services.recent.clear();
        ui.clear();
        open(write("item.syx", file));
        EXPECT_TRUE(ui.boxes().empty()) << c.what;
        EXPECT_EQ(services.recent.size(), 1u) << c.what;
        const std::string name = c.kind == kindPatch      ? cycle.patchName
                                 : c.kind == kindMultiset ? cycle.multisetName
                                                          : cycle.arpPatternName;
        EXPECT_EQ(name, c.name) << c.what;
        EXPECT_EQ(load.filePath(static_cast<DataKind>(c.kind)), dir / "item.syx") << c.what;
    }
}

TEST_F(FileOpenerTest, AContainerOfAShortMessageAndAMultisetLoadsTheMultiset) {
    Bytes file(114, 0x00);
    // After 114 leading bytes come the count, 2, in two bytes and then one four-byte length for
    // each message, low byte first: 30 and 245. The messages follow back to back, so the loader
    // has to step over 30 bytes to reach the multiset.
    file.insert(file.end(), {0x02, 0x00, 30, 0, 0, 0, 245, 0, 0, 0});
    Bytes other(30, 0x05);
    other.front() = 0xF0;
    other.back() = 0xF7;
    file.insert(file.end(), other.begin(), other.end());
    const Bytes multi = multiMessage("Split");
    file.insert(file.end(), multi.begin(), multi.end());
    open(write("container.syx", file));
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(cycle.multisetName, "Split");
    EXPECT_EQ(services.recent.size(), 1u);
}

TEST_F(FileOpenerTest, BadContainersAndMissingMessagesBringTheLoadersBoxes) {
    struct Case {
        const char* what;
        Bytes file;
        const char* title;
        const char* text;
    };
    // Writes the same length for each message and just its low two bytes, which is enough here:
    // 300 becomes 2C 01 00 00 and 40000 becomes 40 9C 00 00. The length need not match the message
    // given, and the bad cases use that.
    auto containerOf = [](std::uint8_t count, std::uint32_t length, const Bytes& m, Bytes pad) {
        Bytes file(114, 0x00);
        file.push_back(count);
        file.push_back(0x00);
        for (int i = 0; i < count; ++i) {
            file.insert(file.end(), {static_cast<std::uint8_t>(length & 0xFF),
                                     static_cast<std::uint8_t>(length >> 8), 0, 0});
        }
        file.insert(file.end(), m.begin(), m.end());
        file.insert(file.end(), pad.begin(), pad.end());
        return file;
    };
    const Bytes multi = multiMessage("Split");
    Bytes twoMultis = multi;
    twoMultis.insert(twoMultis.end(), multi.begin(), multi.end());
    // Eleven lengths of 245 with one message: the count is refused first.
    Bytes eleven = containerOf(11, 245, multi, {});
    // A length past the file's end.
    Bytes beyond = containerOf(1, 300, multi, {});
    // A length above what the multiset loader holds.
    Bytes tooLong = containerOf(1, 40000, multi, {});
    // Files of zeros show that the length alone chooses the loader and with it the title of the
    // box: 700 bytes go to the patch loader, 250 to the multiset loader and 300 to the pattern
    // loader. The texts differ by cause, "Problem loading" for a container with bad entries and
    // "Could not find" where no message turns up.
    const Case cases[] = {
        {"count 11", eleven, "Load (Single) Multiset", "Problem loading multiset file"},
        {"past the end", beyond, "Load (Single) Multiset", "Problem loading multiset file"},
        {"too long", tooLong, "Load (Single) Multiset", "Problem loading multiset file"},
        {"no patch", Bytes(700, 0x00), "Load Patch", "Could not find patch data in file"},
        {"no multiset", Bytes(250, 0x00), "Load (Single) Multiset",
         "Could not find multiset data in file"},
        {"no pattern", Bytes(300, 0x00), "Load (Single) Arp Pattern",
         "Could not find arp pattern data in file"},
        {"no bank", Bytes(84270, 0x00), "Load Bank", "Could not find bank data in file"},
        {"no multi bank", Bytes(3814, 0x00), "Load multibank",
         "Could not find multibank data in file"},
        {"no arp bank", Bytes(5860, 0x00), "Load Arpeggiator",
         "Could not find arpeggiator data in file"},
        // Two multisets in a container are 614 bytes: a global or MIDI length.
        {"two multisets", containerOf(2, 245, twoMultis, {}), "Loading Global/MIDI",
         "Could not find Z1 data in file"},
    };
    for (const Case& c : cases) {
        ui.clear();
        services.recent.clear();
        const ValueSets before = values;
        open(write("bad.syx", c.file));
        expectOneBox(c.title, c.text, MsgIcon::Critical);
        EXPECT_TRUE(services.recent.empty()) << c.what;
        EXPECT_EQ(values.multiCurrent, before.multiCurrent) << c.what;
        EXPECT_EQ(values.patchCurrent, before.patchCurrent) << c.what;
        EXPECT_FALSE(load.loadedFlags[kindBankA]) << c.what;
        // The busy state has to end on the failing paths too, or the program would go on looking
        // occupied after the box is closed.
        EXPECT_FALSE(ui.busy) << c.what;
    }
}

// Each file has the right length and a well-formed message, but a function code of another kind.
// The message is found and then refused, which gives "Problem loading" and not "Could not find".
// Values, loaded flags and the patch's path must come through unchanged.
TEST_F(FileOpenerTest, RefusedFunctionCodesLeaveTheItemAsItWas) {
    struct Case {
        Bytes file;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {patchMessage("X", 0x49), "Load Patch", "Problem loading patch file"},
        {multiMessage("X", 0x40), "Load (Single) Multiset", "Problem loading multiset file"},
        {arpMessage("X", 0x49), "Load (Single) Arp Pattern", "Problem loading arp pattern file"},
        {patchBank(0, 0x40), "Load Bank", "Problem loading bank file"},
        {multiBank(0, 0x49), "Load multibank", "Problem loading multibank file"},
        {arpBank(0x6B), "Load Arpeggiator", "Problem loading arpeggiator file"},
    };
    for (const Case& c : cases) {
        ui.clear();
        services.recent.clear();
        const ValueSets before = values;
        const LoadState flags = load;
        open(write("refused.syx", c.file));
        expectOneBox(c.title, c.text, MsgIcon::Critical);
        EXPECT_EQ(values.patchCurrent, before.patchCurrent) << c.text;
        EXPECT_EQ(values.multiCurrent, before.multiCurrent) << c.text;
        EXPECT_EQ(values.arpCurrent, before.arpCurrent) << c.text;
        EXPECT_EQ(load.loadedFlags, flags.loadedFlags) << c.text;
        EXPECT_EQ(load.patchFilePath, flags.patchFilePath) << c.text;
        EXPECT_TRUE(services.recent.empty()) << c.text;
    }
}

// This query works on the bytes alone and needs no opener. A refused function code or a file
// without a message gives no bank at all, not a default one, and asking does not mark a bank as
// loaded.
TEST_F(FileOpenerTest, TheBankAFileNamesIsKnownBeforeLoading) {
    EXPECT_EQ(FileOpener::bankNamedInFile(patchBank(0)), kindBankA);
    EXPECT_EQ(FileOpener::bankNamedInFile(patchBank(1)), kindBankB);
    EXPECT_EQ(FileOpener::bankNamedInFile(patchBank(1, 0x40)), std::nullopt);
    EXPECT_EQ(FileOpener::bankNamedInFile(Bytes(84270, 0x00)), std::nullopt);
    EXPECT_FALSE(load.loadedFlags[kindBankA]);
    EXPECT_FALSE(load.loadedFlags[kindBankB]);
}

TEST_F(FileOpenerTest, BanksGoToTheBankTheirMessageNames) {
    struct Case {
        Bytes file;
        int bank;
        int otherBank;
        std::size_t dataBytes;
    };
    const Case cases[] = {
        {patchBank(1), kindBankB, kindBankA, patchBankMidiSize},
        {patchBank(0), kindBankA, kindBankB, patchBankMidiSize},
        {multiBank(1), kindMultiBankB, kindMultiBankA, multiBankMidiSize},
        {multiBank(0), kindMultiBankA, kindMultiBankB, multiBankMidiSize},
        {arpBank(), kindArpBank, kindArpBank, arpBankMidiSize},
    };
    for (const Case& c : cases) {
        // Bank A is made current before each case, so the files for bank B show that the message
        // decides where the data goes and not the bank in use.
        buffers.currentBank = kindBankA;
        buffers.currentMultiBank = kindMultiBankA;
        load.loadedFlags = {};
        ui.clear();
        services.recent.clear();
        const auto file = write("bank.syx", c.file);
        open(file);
        EXPECT_TRUE(ui.boxes().empty()) << c.bank;
        EXPECT_TRUE(load.loadedFlags[c.bank]) << c.bank;
        // The arpeggiator has no second bank and names itself as the other one, so the check has
        // to be skipped for it.
        if (c.otherBank != c.bank) {
            EXPECT_FALSE(load.loadedFlags[c.otherBank]) << c.bank;
        }
        EXPECT_EQ(load.filePath(static_cast<DataKind>(c.bank)), file) << c.bank;
        const auto data = buffers.midiData(c.bank);
        ASSERT_EQ(data.size(), c.dataBytes);
        // The byte at position 100 is 100 again only if the header was left out of the buffer.
        // Data starting a few bytes early or late would show another number.
        EXPECT_EQ(data[100], 100 % 127) << c.bank;
        EXPECT_EQ(services.recent.size(), 1u) << c.bank;
        EXPECT_FALSE(ui.busy);
    }
    // The last case is the arpeggiator bank. Both current banks were set to A at the top of that
    // round, so this shows that loading arpeggiator data does not move them.
    EXPECT_EQ(buffers.currentBank, kindBankA);
    EXPECT_EQ(buffers.currentMultiBank, kindMultiBankA);
}

TEST_F(FileOpenerTest, CancelAtTheBankQuestionChangesNothing) {
    struct Case {
        Bytes file;
        int bank;
        const char* question;
    };
    const Case cases[] = {
        {patchBank(1), kindBankB, "Save current Bank B first?"},
        {multiBank(0), kindMultiBankA, "Save current Multi Bank A first?"},
        {arpBank(), kindArpBank, "Save current arpeggiator bank first?"},
    };
    for (const Case& c : cases) {
        load.loadedFlags[c.bank] = true;
        load.changedFlags[c.bank] = true;
        load.filePath(static_cast<DataKind>(c.bank)) = "old.syx";
        buffers.currentBank = kindBankA;
        auto midi = buffers.midiBuffer(c.bank);
        // Fills the buffer with a value the counting data would not leave throughout. If the
        // loader copied the file's bytes before asking, Cancel could not bring the old ones back,
        // and the check below would see it.
        std::fill(midi.begin(), midi.end(), 0x55);
        ui.clear();
        services.recent.clear();
        ui.answer(resultCancel);
        open(write("bank.syx", c.file));
        expectOneBox(c.bank == kindArpBank ? "New Arpeggiator Bank"
                     : c.bank == kindBankB ? "New Bank"
                                           : "New Multi Bank",
                     c.question, MsgIcon::None, 0);
        EXPECT_TRUE(load.changedFlags[c.bank]);
        EXPECT_EQ(load.filePath(static_cast<DataKind>(c.bank)), "old.syx");
        EXPECT_EQ(buffers.currentBank, kindBankA);
        EXPECT_TRUE(std::all_of(midi.begin(), midi.end(), [](auto b) { return b == 0x55; }));
        EXPECT_TRUE(services.recent.empty());
        EXPECT_FALSE(ui.busy);
    }
}

// For a bank the header is read first, since it tells which bank would be replaced. With a refused
// function code there is nothing to replace, so no question appears and the changed mark stays.
TEST_F(FileOpenerTest, ABankWithABadHeaderAsksNoQuestion) {
    load.changedFlags[kindBankB] = true;
    open(write("bank.syx", patchBank(1, 0x40)));
    expectOneBox("Load Bank", "Problem loading bank file", MsgIcon::Critical);
    EXPECT_TRUE(load.changedFlags[kindBankB]);
}

TEST_F(FileOpenerTest, ASingleItemsQuestionComesBeforeTheFileIsSearched) {
    // A patch received from the instrument is always asked about.
    load.loadedFlags[kindPatch] = true;
    // The patch is loaded but not held in a file, and that is enough for the question even though
    // its changed flag is not set.
    load.savedFlags[kindPatch] = false;
    cycle.patchName = "Received";
    load.patchFilePath = "old.syx";
    const ValueSets before = values;
    // The file holds zeros and no patch, but its 700 bytes already say which kind it would
    // replace. Cancel ends the load before the search, so the box about missing data does not
    // appear.
    ui.answer(resultCancel);
    open(write("bad.syx", Bytes(700, 0x00)));
    expectOneBox("New Patch", "Save Received first?", MsgIcon::None, 0);
    EXPECT_EQ(values.patchCurrent, before.patchCurrent);
    EXPECT_EQ(load.patchFilePath, "old.syx");
    EXPECT_TRUE(services.recent.empty());

    // No: the search runs, and its box follows the question.
    ui.clear();
    ui.answer(resultNo);
    load.changedFlags[kindPatch] = true;
    open(write("bad.syx", Bytes(700, 0x00)));
    const auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Save Received first?");
    EXPECT_EQ(boxes[1].text, "Could not find patch data in file");
    // Answering No gives up the changes at once, so the changed mark is gone even though the
    // search then fails. The path still names the old file, because it moves with a successful
    // load.
    EXPECT_FALSE(load.changedFlags[kindPatch]);
    EXPECT_EQ(load.patchFilePath, "old.syx");
}

TEST_F(FileOpenerTest, UnrecognisedLengthsAreRefusedWithTheirSize) {
    // Several of these lie at the edge of a range: 298 and 299 fall between a multiset file of 297
    // bytes and a pattern message of 300, 664 and 665 just below a patch message of 666, and 965
    // just below a dump of 966. Filling the file with F0 gives the search many possible starts,
    // yet the length is refused before any of them counts.
    for (std::size_t length : {0u, 298u, 299u, 449u, 664u, 665u, 867u, 965u}) {
        ui.clear();
        paths.sysexFolder = "elsewhere";
        const ValueSets before = values;
        open(write("odd.syx", Bytes(length, 0xF0)));
        expectOneBox("Open Z1 SysEx file",
                     "File may be non-Z1 (size " + std::to_string(length) + ")",
                     MsgIcon::Information);
        // The folder of the chosen file is remembered even when the file itself is refused, so the
        // next dialog starts there.
        EXPECT_EQ(paths.sysexFolder, dir.path().string());
        EXPECT_EQ(values.patchCurrent, before.patchCurrent);
        EXPECT_TRUE(services.recent.empty());
    }
}

// Peak resident memory of this process so far, in bytes.
std::int64_t peakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::int64_t>(usage.ru_maxrss) * 1024;
}

TEST_F(FileOpenerTest, AHugeFileIsRefusedByItsLengthWithoutBeingRead) {
    // A sparse file of 5 GiB: no disk space, but reading it whole would take
    // 5 GB of memory (or end the program when there is less).
    const std::int64_t length = 5LL * 1024 * 1024 * 1024;
    const auto file = dir / "huge.syx";
    {
        const int fd = ::open(file.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        // Setting the length without writing leaves a hole that takes no disk blocks, while the
        // file still reports 5368709120 bytes. That is more than 32 bits can hold, so the size in
        // the box also shows that the length is not cut.
        ASSERT_EQ(::ftruncate(fd, length), 0);
        ::close(fd);
    }
    const auto brass = write("Brass.syx", patchMessage("Brass 1"));
    // Loading an ordinary patch first gives the test an item that must survive the refusal. It
    // also puts the memory of a normal load into the peak before the first measurement.
    open(brass);
    ui.clear();
    const ValueSets before = values;
    const std::int64_t memoryBefore = peakMemory();
    open(file);
    expectOneBox("Open Z1 SysEx file", "File may be non-Z1 (size 5368709120)",
                 MsgIcon::Information);
    EXPECT_LT(peakMemory() - memoryBefore, 64LL * 1024 * 1024);
    EXPECT_EQ(values.patchCurrent, before.patchCurrent);
    EXPECT_EQ(load.patchFilePath, brass);
    EXPECT_EQ(cycle.patchName, "Brass 1");
    EXPECT_EQ(services.recent.size(), 1u);
}

TEST_F(FileOpenerTest, LargeDumpsAreHeldAndShownNotAddedToTheRecentFiles) {
    struct Case {
        std::size_t size;
        std::uint8_t function;
        std::uint8_t byte6;
        const char* name;
    };
    const Case cases[] = {
        {483, 0x51, 0, "Global"},          {483, 0x51, 1, "MIDI"},
        {966, 0x51, 2, "Global and MIDI"}, {7617, 0x4D, 0, "All Multi"},
        {168531, 0x4C, 0, "All Program"},  {182939, 0x50, 0, "All Data"},
    };
    for (const Case& c : cases) {
        Bytes dump(c.size, 0x00);
        dump[0] = 0xF0;
        dump[1] = 0x42;
        dump[2] = 0x30;
        dump[3] = 0x46;
        dump[4] = c.function;
        // A global and a MIDI dump share the length of 483 and the code 0x51. The sixth byte
        // separates them, 0 for global and 1 for MIDI, and a 2 goes with the 966 bytes of both
        // together.
        dump[5] = c.byte6;
        dump.back() = 0xF7;
        Bytes file(10, 0x00); // before the message, inside the kind's range
        file.insert(file.end(), dump.begin(), dump.end());
        services.calls.clear();
        ui.clear();
        open(write("dump.syx", file));
        EXPECT_TRUE(ui.boxes().empty()) << c.name;
        EXPECT_EQ(held.miscDumpName, c.name);
        EXPECT_EQ(held.miscDumpLength, static_cast<std::int32_t>(c.size));
        // The held dump must equal the message alone, so the ten bytes put in front of it are
        // dropped and the length counts from F0 to F7.
        EXPECT_EQ(held.miscDump, dump) << c.name;
        EXPECT_EQ(held.miscOrigin, miscFromFile);
        EXPECT_TRUE(called("largedump")) << c.name;
        EXPECT_TRUE(services.recent.empty()) << c.name;
        EXPECT_FALSE(ui.busy);
    }
}

TEST_F(FileOpenerTest, AFailedLargeDumpKeepsTheHeldOne) {
    held.miscDump = {0xF0, 0xF7};
    held.miscDumpLength = 2;
    held.miscDumpName = "Global";
    held.miscOrigin = miscReceived;
    // An F0 .. F7 span of the size starting nowhere, then bytes that end
    // without F7: nothing of 966 bytes.
    Bytes file(1000, 0x00);
    // Counted from the start of the file, the 966th byte is F7, so a span of the right size ends
    // correctly but begins with 00. A search that looked at the end alone would take it.
    file[965] = 0xF7;
    open(write("dump.syx", file));
    expectOneBox("Loading Global and MIDI", "Could not find Z1 data in file", MsgIcon::Critical);
    EXPECT_EQ(held.miscDumpLength, 2);
    EXPECT_EQ(held.miscDumpName, "Global");
    EXPECT_EQ(held.miscOrigin, miscReceived);
    EXPECT_FALSE(called("largedump"));
}

TEST_F(FileOpenerTest, AForeignMessageOfALargeDumpsLengthIsNotTaken) {
    struct Case {
        const char* what;
        std::size_t size;
        Bytes head;
        const char* title;
    };
    const Case cases[] = {
        {"another maker", 483, {0xF0, 0x41, 0x10, 0x42, 0x12}, "Loading Global/MIDI"},
        {"another model", 7617, {0xF0, 0x42, 0x30, 0x47, 0x4D}, "Loading All Multi"},
        {"a bank's function code", 168531, {0xF0, 0x42, 0x30, 0x46, 0x50}, "Loading All Program"},
        {"no channel", 182939, {0xF0, 0x42, 0x40, 0x46, 0x50}, "Loading All Data"},
    };
    // Each head differs from an accepted one in a single respect: the maker's byte, the model's
    // byte, a function code that belongs to another length, or a third byte outside 0x30 to 0x3F.
    // Length, F0 and F7 are right, so the header itself has to be compared.
    for (const Case& c : cases) {
        held.miscDump = {0xF0, 0xF7};
        held.miscDumpLength = 2;
        held.miscDumpName = "Global";
        held.miscOrigin = miscReceived;
        services.calls.clear();
        ui.clear();
        Bytes file(c.size, 0x00);
        std::copy(c.head.begin(), c.head.end(), file.begin());
        file.back() = 0xF7;
        open(write("foreign.syx", file));
        expectOneBox(c.title, "Could not find Z1 data in file", MsgIcon::Critical);
        // The extra parentheses keep the macro from reading the comma between the braces as the
        // start of another argument.
        EXPECT_EQ(held.miscDump, (Bytes{0xF0, 0xF7})) << c.what;
        EXPECT_EQ(held.miscDumpLength, 2) << c.what;
        EXPECT_EQ(held.miscDumpName, "Global") << c.what;
        EXPECT_EQ(held.miscOrigin, miscReceived) << c.what;
        EXPECT_FALSE(called("largedump")) << c.what;
        EXPECT_FALSE(ui.busy);
    }
}

TEST_F(FileOpenerTest, ADeletedRecentFileIsReportedAndLeavesTheList) {
    const std::string gone = (dir / "gone.syx").string();
    paths.recentFiles[3] = gone;
    services.recent = {gone};
    // The folder is set to a marker because a recent file that cannot be opened must not change
    // it, unlike a file that opens and is then refused for its length.
    paths.sysexFolder = "unchanged";
    opener.openSysExFile(3);
    expectOneBox("Open Z1 SysEx file",
                 "Korg Tonewright cannot open file:\r\n\r\n" + gone +
                     "\r\n\r\nThe file may have been moved or deleted.",
                 MsgIcon::Exclamation, 0);
    EXPECT_TRUE(services.recent.empty());
    EXPECT_EQ(paths.sysexFolder, "unchanged");
}

TEST_F(FileOpenerTest, TheBoxForAMissingRecentFileShowsItsPathsCharacters) {
    // The literal is split because a hex escape takes all the hex digits that follow, and the
    // letter e would be read as part of it. On the way to the box C3 B6 becomes F6 and C3 9F
    // becomes DF, one byte per character.
    const std::string gone = (dir / "Gr\xC3\xB6\xC3\x9F"
                                    "e.syx")
                                 .string(); // UTF-8
    paths.recentFiles[1] = gone;
    opener.openSysExFile(1);
    const std::string shown = (dir / "Gr\xF6\xDF"
                                     "e.syx")
                                  .string(); // shown as Latin-1
    expectOneBox("Open Z1 SysEx file",
                 "Korg Tonewright cannot open file:\r\n\r\n" + shown +
                     "\r\n\r\nThe file may have been moved or deleted.",
                 MsgIcon::Exclamation, 0);
}

TEST_F(FileOpenerTest, ARecentFileOpensWithoutTheDialogOrAMIDIReset) {
    const auto file = write("Brass.syx", patchMessage("Brass 1"));
    paths.recentFiles[1] = file.string();
    opener.openSysExFile(1);
    EXPECT_EQ(cycle.patchName, "Brass 1");
    EXPECT_FALSE(called("resetmidi"));
    // No answer was queued for a dialog, and the events show that none was asked for. The MIDI
    // reset belongs to the menu's Open, which this path does not pass through.
    EXPECT_TRUE(std::none_of(ui.events.begin(), ui.events.end(), [](const test::UiEvent& e) {
        return e.kind == test::UiEvent::OpenDialog;
    }));
}

TEST_F(FileOpenerTest, TheOpenDialogStartsAtTheScreensFileOrTheFolders) {
    // Cancel changes nothing; Open resets the MIDI ports first.
    ui.answerFile(std::nullopt);
    opener.mnuOpen();
    ASSERT_FALSE(services.calls.empty());
    EXPECT_EQ(services.calls.front(), "resetmidi");
    ASSERT_EQ(ui.events.size(), 1u);
    const FileDialogSpec first = ui.events[0].file;
    EXPECT_EQ(first.title, "Open Z1 SysEx file");
    EXPECT_EQ(first.filter, "SysEx files (*.syx)|*.syx");
    EXPECT_EQ(first.fileName, "");
    EXPECT_EQ(first.initialDir, dir.path());

    // The multi screen offers the single multiset's file, whatever it shows.
    screen.currentScreen = screenMulti;
    screen.multiScreenItem = 2;
    load.multisetFilePath = dir / "Split.syx";
    load.multiBankBFilePath = dir / "MB.syx";
    ui.clear();
    ui.answerFile(std::nullopt);
    opener.openSysExFile(0);
    EXPECT_EQ(ui.events.at(0).file.fileName, (dir / "Split.syx").string());
    // When the screen's item has a file, the dialog gets its full path as the file name and no
    // starting folder. The path already says where to begin, and the stored folder comes into play
    // when there is no such file.
    EXPECT_TRUE(ui.events.at(0).file.initialDir.empty());

    // No sysex folder: the music folder, else the home folder (never the
    // hidden program folder while there is a folder of the user's).
    screen.currentScreen = screenBankA;
    paths.sysexFolder = (dir / "missing").string();
    ui.clear();
    ui.answerFile(std::nullopt);
    opener.openSysExFile(0);
    // The folders are tried from the last resort upward. Neither music nor home exists yet, so the
    // program folder is left. Creating home and then music moves the start each time, which gives
    // the order music, home, program.
    EXPECT_EQ(ui.events.at(0).file.initialDir, folders.program);
    folders.home = dir / "home";
    std::filesystem::create_directories(folders.home);
    ui.clear();
    ui.answerFile(std::nullopt);
    opener.openSysExFile(0);
    EXPECT_EQ(ui.events.at(0).file.initialDir, folders.home);
    std::filesystem::create_directories(folders.music);
    ui.clear();
    ui.answerFile(std::nullopt);
    opener.openSysExFile(0);
    EXPECT_EQ(ui.events.at(0).file.initialDir, folders.music);
    // The fallback serves this one dialog. The stored folder keeps its value, so it is used again
    // once it exists.
    EXPECT_EQ(paths.sysexFolder, (dir / "missing").string());
}

TEST_F(FileOpenerTest, NewReplacesTheScreensItemWithTheDefaults) {
    values.patchCurrent[31] = 9;
    load.savedFlags[kindPatch] = true;
    load.loadedFlags[kindPatch] = true;
    values.patchLoaded = values.patchCurrent;
    // Frame 1 shows subsection 0 and is not redrawn, while frame 2 shows 12 and gets its headers
    // set up again. The expected list below therefore names frame 2 alone.
    services.frameSubsects = {{1, 0}, {2, 12}};
    load.patchFilePath = "kept.syx";
    opener.mnuNew();
    EXPECT_EQ(values.patchCurrent, values.patchDefaults);
    EXPECT_EQ(values.patchLoaded, values.patchDefaults);
    EXPECT_EQ(values.patchLast, values.patchDefaults);
    // New changes the values but not the path, which goes on naming the earlier file.
    EXPECT_EQ(load.patchFilePath, "kept.syx");
    const std::vector<std::string> expected{"postnew 1", "frame 2 0 12"};
    EXPECT_EQ(services.calls, expected);

    // The multi screen replaces the single multiset whatever it shows.
    screen.currentScreen = screenMulti;
    screen.multiScreenItem = 2;
    services.multiFrameSubsects = {{1, 3}, {2, 5}};
    services.calls.clear();
    opener.mnuNew();
    const std::vector<std::string> multi{"postnew 4", "multiframe 1 0 3", "multiframe 2 0 5"};
    EXPECT_EQ(services.calls, multi);

    screen.currentScreen = screenArp;
    services.calls.clear();
    opener.mnuNew();
    EXPECT_EQ(services.calls, std::vector<std::string>{"postnew 5"});

    // On the bank screens New does nothing at all: there is no question, no change and no call to
    // the services.
    for (int bankScreen : {screenBankA, screenBankB}) {
        screen.currentScreen = bankScreen;
        services.calls.clear();
        opener.mnuNew();
        EXPECT_TRUE(services.calls.empty());
    }
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(FileOpenerTest, CancelAtNewKeepsTheItem) {
    load.loadedFlags[kindPatch] = true;
    load.savedFlags[kindPatch] = false;
    values.patchCurrent[31] = 9;
    cycle.patchName = "Mine";
    ui.answer(resultCancel);
    opener.mnuNew();
    expectOneBox("New Patch", "Save Mine first?", MsgIcon::None, 0);
    EXPECT_EQ(values.patchCurrent[31], 9);
    // Cancel must come before the follow-up steps as well. One recorded call would mean that the
    // screen was set up for a new item while the old one is still in place.
    EXPECT_TRUE(services.calls.empty());
}

} // namespace
} // namespace tw

namespace tw {
namespace {

TEST_F(FileOpenerTest, LoadsKeepTheReplacementOrder) {
    // A patch held in a file and edited: the previously loaded set takes the
    // edited values before the question, the new values follow the load.
    load.loadedFlags[kindPatch] = true;
    load.savedFlags[kindPatch] = true;
    // The current and loaded sets start out equal, and the edit to value 31 makes them differ.
    // That difference brings the question, since the patch is marked as saved and its changed flag
    // was not set.
    values.updateCurrentDefaults(kindPatch);
    values.updateLoaded(kindPatch);
    values.patchCurrent[31] = 3;
    cycle.patchName = "Edited";
    log.checkMessageCount = 4;
    ui.answer(resultNo);
    open(write("Brass.syx", patchMessage("Brass 1")));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "Save Edited first?");
    // The 3 is the edited value, so the edits reach the previously loaded set even though the
    // answer was No. The new patch then brings its default for the same value.
    EXPECT_EQ(values.patchPrevLoaded[31], 3);
    EXPECT_EQ(log.checkMessageCount, 0);
    EXPECT_EQ(values.patchCurrent[31], values.patchDefaults[31]);
    // The order is part of the check. The file enters the recent list last, once the screen has
    // been set up, and a load that stops earlier leaves no entry there.
    const std::vector<std::string> single{"scheme 1=9", "highlight 1", "screen 1", "sendmenu 1",
                                          "recent 1"};
    EXPECT_EQ(services.calls, single);

    // A bank: the question names the message's bank, then the post-load steps.
    load.changedFlags[kindBankB] = true;
    services.calls.clear();
    ui.clear();
    ui.answer(resultNo);
    open(write("Bank.syx", patchBank(1)));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "Save current Bank B first?");
    const std::vector<std::string> bank{"scheme 3=9", "import",     "highlight 3", "selection 3",
                                        "screen 3",   "sendmenu 3", "undo 0",      "recent 1"};
    EXPECT_EQ(services.calls, bank);
    EXPECT_EQ(buffers.currentBank, kindBankB);
}

TEST_F(FileOpenerTest, FilesTheProgramSavesOpenAgain) {
    struct Case {
        int kind;
        int screen;
    };
    const Case cases[] = {{kindPatch, screenPatch},      {kindMultiset, screenMulti},
                          {kindArpPattern, screenArp},   {kindBankB, screenBankB},
                          {kindMultiBankB, screenMulti}, {kindArpBank, screenArp}};
    for (const Case& c : cases) {
        values.updateCurrentDefaults(c.kind);
        load.loadedFlags[c.kind] = true;
        auto image = buffers.image(c.kind);
        for (std::size_t i = 0; i < image.size() && c.kind != kindPatch && c.kind != kindMultiset &&
                                c.kind != kindArpPattern;
             ++i) {
            // Multiplying by 7 runs through all 256 byte values, so many of them have the top bit
            // set. That bit is what the 7-bit message has to carry separately, and a fault in
            // either direction would change the image.
            image[i] = static_cast<std::uint8_t>(i * 7);
        }
        const auto file = dir / ("saved" + std::to_string(c.kind) + ".syx");
        ui.answerFile(file);
        ASSERT_TRUE(savers.saveKind(c.kind, saveModeSaveAs)) << c.kind;
        // A single item's image is packed from its values by the save.
        const Bytes saved(image.begin(), image.end());
        // The image is wiped after its copy is taken, so the comparison below can succeed only
        // with bytes that came back from the file. The changed flags are cleared as well, or the
        // load might stop at a question.
        std::fill(image.begin(), image.end(), 0);
        load.changedFlags = {};
        services.recent.clear();
        ui.clear();
        screen.currentScreen = c.screen;
        open(file);
        EXPECT_TRUE(ui.boxes().empty()) << c.kind;
        EXPECT_TRUE(std::equal(image.begin(), image.end(), saved.begin())) << c.kind;
        EXPECT_EQ(load.filePath(static_cast<DataKind>(c.kind)), file) << c.kind;
        EXPECT_EQ(services.recent.size(), 1u) << c.kind;
    }
    EXPECT_EQ(cycle.patchName, "Init Patch");
}

// Unison Detune (row 27, 0..99) is bits 184..191: byte 23 of the image. In the
// 7-bit form byte 23 is the second of the group of bytes 22..28, whose leading
// byte is at data position 25, so it stands at data position 27: byte 32 of
// the file, after the six header bytes.
TEST_F(FileOpenerTest, UnisonDetuneSavedToAFileLoadsBackWithAnEmptyCheckLog) {
    constexpr std::size_t unisonDetune = 27;
    constexpr std::size_t fileByte = 32;
    for (int value : {99, 0, 1, 50}) {
        SCOPED_TRACE(value);
        values.updateCurrentDefaults(kindPatch);
        values.patchCurrent[unisonDetune] = static_cast<std::int16_t>(value);
        load.loadedFlags[kindPatch] = true;
        const auto file = dir / ("detune" + std::to_string(value) + ".syx");
        ui.answerFile(file);
        ASSERT_TRUE(savers.saveKind(kindPatch, saveModeSaveAs));
        const Bytes saved = readFileBytes(file).value_or(Bytes{});
        ASSERT_EQ(saved.size(), 666u);
        EXPECT_EQ(saved[fileByte], value);

        // Another value in the editor, unchanged since its load.
        values.patchCurrent[unisonDetune] = 7;
        values.patchLoaded[unisonDetune] = 7;
        log.record("left over from an earlier load");
        services.calls.clear();
        ui.clear();
        open(file);
        EXPECT_TRUE(ui.boxes().empty());
        EXPECT_EQ(log.checkMessageCount, 0) << log.checkMessages[1];
        EXPECT_EQ(values.patchCurrent[unisonDetune], value);
        EXPECT_EQ(values.patchLoaded[unisonDetune], value);
        EXPECT_FALSE(called("check 1 Init Patch"));
    }

    // The same file holding 120 at that byte: the load corrects it to 0 and
    // logs it, read as a full byte above the maximum, 120 - 256.
    Bytes bad = readFileBytes(dir / "detune50.syx").value_or(Bytes{});
    ASSERT_EQ(bad.size(), 666u);
    bad[fileByte] = 120;
    services.calls.clear();
    open(write("detune120.syx", bad));
    ASSERT_EQ(log.checkMessageCount, 1);
    EXPECT_EQ(log.checkMessages[1], "Unison Detune (27) value changed from -136 to 0");
    EXPECT_EQ(values.patchCurrent[unisonDetune], 0);
    EXPECT_TRUE(called("check 1 Init Patch"));
}

} // namespace
} // namespace tw
