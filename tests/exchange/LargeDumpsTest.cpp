/*
 * Builds dumps of known content with its own 7-bit encoder and drives the large-dump code through
 * recognition, bank loading, saving and sending. A test puts a dump into the fixture's held
 * record, which the object under test reads at each call, then checks the outcome in the shared
 * buffers, load flags, screen state and the logs of user-interface and service calls. Because data
 * bytes are computed from their position, a bank can be checked by knowing only where it starts in
 * the dump. Two last groups of tests cover splitting a message into pieces and taking in a
 * received block, without the fixture.
 */
#include "exchange/LargeDumps.h"

#include "platform/midi/LoopbackBackend.h"
#include "platform/midi/MidiPorts.h"

#include "ExchangeFixture.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using Bytes8 = std::vector<std::uint8_t>;

// The 7-bit form worked out here on its own: each group of up to seven bytes
// led by a byte whose bit b is bit 7 of the group's byte b + 1.
Bytes8 toSevenBit(const Bytes8& data) {
    // The result holds n data bytes plus one lead byte per started group of seven. For example
    // {0x80, 0x01} becomes {0x01, 0x00, 0x01}: bit 0 of the lead carries the high bit of the first
    // byte.
    Bytes8 out;
    for (std::size_t at = 0; at < data.size(); at += 7) {
        std::uint8_t lead = 0;
        // The last group may be short and still gets a lead byte: 6656 bytes make 950 full groups
        // and one of 6, so 951 leads and 7607 bytes in all.
        const std::size_t n = std::min<std::size_t>(7, data.size() - at);
        for (std::size_t b = 0; b < n; ++b) {
            lead |= static_cast<std::uint8_t>(((data[at + b] >> 7) & 1) << b);
        }
        out.push_back(lead);
        for (std::size_t b = 0; b < n; ++b) {
            out.push_back(static_cast<std::uint8_t>(data[at + b] & 0x7F));
        }
    }
    return out;
}

// A value for every data position (counted from 1) that differs between
// neighbouring banks and uses the high bit.
std::uint8_t valueAt(int position) {
    // The quotient by 301 is what tells banks apart. Bank sizes such as 73728 are multiples of
    // 256, so the product alone repeats from bank to bank: position 1 gives 37, while 73729 gives
    // 37 + 244 = 281, stored as 25.
    return static_cast<std::uint8_t>((position * 37 + position / 301) & 0xFF);
}

// A whole dump: F0, the rest of a header of h bytes, the 7-bit form of n data
// bytes, F7.
Bytes8 makeDump(int headerLength, int dataBytes, std::uint8_t function) {
    Bytes8 data(static_cast<std::size_t>(dataBytes));
    for (int p = 1; p <= dataBytes; ++p) {
        data[static_cast<std::size_t>(p - 1)] = valueAt(p);
    }
    Bytes8 dump{0xF0, 0x42, 0x30, 0x46, function};
    // Pads the five fixed bytes with zeros up to the header length. The length must be at least 5,
    // since resize would otherwise cut off bytes already written.
    dump.resize(static_cast<std::size_t>(headerLength), 0x00);
    const Bytes8 seven = toSevenBit(data);
    dump.insert(dump.end(), seven.begin(), seven.end());
    dump.push_back(0xF7);
    return dump;
}

// The dumps and their data sizes: 8 + 7-bit of 147456 + 1 = 168531;
// 7 + 7-bit of 160064 + 1 = 182939; 9 + 7-bit of 6656 + 1 = 7617.
Bytes8 allProgramDump() {
    return makeDump(8, 147456, 0x4C);
}
Bytes8 allDataDump() {
    return makeDump(7, 160064, 0x50);
}
Bytes8 allMultiDump() {
    return makeDump(9, 6656, 0x4D);
}
// Settings dumps carry filler instead of encoded data, as only their length and the byte at index
// 5 matter here. At 483 bytes that byte decides the kind: 0 gives Global, 1 gives MIDI.
Bytes8 settingsDump(int length, std::uint8_t byte6) {
    Bytes8 dump(static_cast<std::size_t>(length), 0x05);
    dump[0] = 0xF0;
    dump[5] = byte6;
    dump.back() = 0xF7;
    return dump;
}

// Stands in for the program's side of sending. With out left null it acts as a program without an
// output, yet still counts the attempt, so a test can tell "never tried" from "tried and got
// nothing".
struct FakeSender : DumpSendServices {
    MIDIOutput* out = nullptr;
    int opens = 0;
    std::string sentText;
    MIDIOutput* midiOutOpen() override {
        ++opens;
        if (out) {
            // An open port is closed before the device number changes, so the following OpenPort
            // starts afresh with the new number.
            if (out->PortState() > 0) {
                out->ClosePort();
            }
            out->setDeviceNumber(-1);
            out->OpenPort();
        }
        return out;
    }
    void setSentStatusText(const std::string& text) override { sentText = text; }
};

// The member order matters: held and sender are declared before dumps because members are built in
// declaration order and dumps is constructed from both.
struct LargeDumpsTest : test::ExchangeFixture {
    HeldDump held;
    FakeSender sender;
    LargeDumps dumps{context, cycle, held, sender};

    void hold(const Bytes8& dump, int origin) {
        held.miscDump = dump;
        // The length is stored apart from the bytes, so a test can make the two disagree
        // afterwards. The name field is left as it was.
        held.miscDumpLength = static_cast<std::int32_t>(dump.size());
        held.miscOrigin = origin;
    }
    static std::array<bool, largeDumpPartCount> tick(std::initializer_list<int> parts) {
        // The braces start every flag as false, so parts not listed count as unticked.
        std::array<bool, largeDumpPartCount> t{};
        for (int p : parts) {
            t[static_cast<std::size_t>(p)] = true;
        }
        return t;
    }
    // True when the bank holds the dump's data positions first.. in order.
    static bool holdsFrom(std::span<const std::uint8_t> bank, int first) {
        for (std::size_t i = 0; i < bank.size(); ++i) {
            if (bank[i] != valueAt(first + static_cast<int>(i))) {
                return false;
            }
        }
        return true;
    }
    bool called(const std::string& call) const {
        return std::find(services.calls.begin(), services.calls.end(), call) !=
               services.calls.end();
    }
};

// Every kind of large dump with what the program says and does with it.
struct KindCase {
    Bytes8 dump;
    const char* kind;
    int header;
    // Indexed by the part constants: two program banks, two multi banks, then the pattern bank. An
    // empty initialiser, as for the settings dumps, means no part can be extracted.
    std::array<bool, largeDumpPartCount> parts;
    const char* saveTitle;
    const char* saveName;
    const char* question;
};

const std::vector<KindCase>& kindCases() {
    // Built once on first use and then shared by reference, so the big dumps are not encoded again
    // for each test that loops over the kinds.
    static const std::vector<KindCase> cases{
        {settingsDump(483, 0),
         "Global",
         6,
         {},
         "Save Global (sent from Z1)",
         "D-Global.syx",
         "Replace global settings in Korg Z1. Are you sure?"},
        {settingsDump(483, 1),
         "MIDI",
         6,
         {},
         "Save MIDI (sent from Z1)",
         "D-MIDI.syx",
         "Replace MIDI settings in Korg Z1. Are you sure?"},
        {settingsDump(966, 0),
         "Global and MIDI",
         6,
         {},
         "Save Global and MIDI (sent from Z1)",
         "D-Global MIDI.syx",
         "Replace global and MIDI settings in Korg Z1. Are you sure?"},
        {allMultiDump(),
         "All Multi",
         9,
         {false, false, true, true, false},
         "Save All Multi (sent from Z1)",
         "D-All Multi.syx",
         "Replace both multi banks in Korg Z1. Are you sure?"},
        {allProgramDump(),
         "All Program",
         8,
         {true, true, false, false, false},
         "Save All Program (sent from Z1)",
         "D-All Program.syx",
         "Replace all patches in Korg Z1. Are you sure?"},
        {allDataDump(),
         "All Data",
         7,
         {true, true, true, true, true},
         "Save All Data (sent from Z1)",
         "D-All Data.syx",
         "Completely replace data in Korg Z1. Are you sure?"},
    };
    return cases;
}

TEST_F(LargeDumpsTest, EachLengthHasItsKindHeaderAndParts) {
    for (const KindCase& c : kindCases()) {
        hold(c.dump, miscReceived);
        const LargeDumpSetup setup = dumps.doSetup();
        EXPECT_EQ(setup.kindText, c.kind);
        EXPECT_EQ(largeDumpHeaderLength(static_cast<std::int64_t>(c.dump.size())), c.header);
        EXPECT_EQ(setup.parts, c.parts) << c.kind;
        // Extraction is offered only when the dump holds at least one bank, so the three settings
        // kinds must report it as hidden.
        const bool anyPart = std::find(c.parts.begin(), c.parts.end(), true) != c.parts.end();
        EXPECT_EQ(setup.extractVisible, anyPart);
        EXPECT_EQ(setup.saveSendCaption, std::string("Save ") + c.kind);
        // The same bytes with the other origin: a received dump is offered for saving, one from a
        // file for sending.
        hold(c.dump, miscFromFile);
        EXPECT_EQ(dumps.doSetup().saveSendCaption, std::string("Send ") + c.kind + " to Z1");
    }
}

TEST_F(LargeDumpsTest, AllDataGivesEachBankFromItsOwnPositions) {
    struct Case {
        int part;
        DataKind kind;
        int first; // data position of the bank's first byte
    };
    // Each start is the previous start plus the size of the bank before it: 1 + 73728 = 73729, +
    // 73728 = 147457, + 3328 = 150785, + 3328 = 154113. That leaves 5952 of the 160064 bytes for
    // the pattern bank.
    for (const Case& c :
         {Case{partBankA, kindBankA, 1}, Case{partBankB, kindBankB, 73729},
          Case{partMultiBankA, kindMultiBankA, 147457},
          Case{partMultiBankB, kindMultiBankB, 150785}, Case{partArpBank, kindArpBank, 154113}}) {
        DataBuffers fresh;
        // Every round starts from empty buffers and cleared flags. Without this, banks loaded in
        // earlier rounds would fail the check below that the others are still zero.
        buffers = fresh;
        load = LoadState{};
        hold(allDataDump(), miscReceived);
        dumps.doProcessLoad(tick({c.part}));
        EXPECT_TRUE(holdsFrom(buffers.image(c.kind), c.first)) << c.part;
        EXPECT_TRUE(load.loadedFlags[c.kind]);
        EXPECT_FALSE(load.changedFlags[c.kind]);
        EXPECT_TRUE(load.savedFlags[c.kind]);
        // The other banks are left as they were.
        for (DataKind other : {kindBankA, kindBankB, kindMultiBankA, kindMultiBankB, kindArpBank}) {
            if (other != c.kind) {
                const auto bank = buffers.image(other);
                EXPECT_TRUE(std::all_of(bank.begin(), bank.end(), [](auto b) { return b == 0; }));
                EXPECT_FALSE(load.loadedFlags[other]);
            }
        }
    }
}

TEST_F(LargeDumpsTest, AllProgramLoadsBothBanksAndEndsOnBankB) {
    hold(allProgramDump(), miscReceived);
    dumps.doProcessLoad(tick({partBankA, partBankB}));
    EXPECT_TRUE(holdsFrom(buffers.image(kindBankA), 1));
    EXPECT_TRUE(holdsFrom(buffers.image(kindBankB), 73729));
    EXPECT_EQ(buffers.currentBank, kindBankB);
    const std::vector<std::string> bankB{"highlight 3", "selection 3", "screen 3", "sendmenu 3",
                                         "undo 0"};
    // The five calls must appear next to each other and in this order. Together with the check on
    // the last call, this shows that bank B is the bank left on screen.
    auto at = std::search(services.calls.begin(), services.calls.end(), bankB.begin(), bankB.end());
    EXPECT_NE(at, services.calls.end());
    EXPECT_EQ(services.calls.back(), "undo 0");
    EXPECT_TRUE(called("import"));
    EXPECT_TRUE(called("selection 2"));
    EXPECT_FALSE(ui.busy);
}

TEST_F(LargeDumpsTest, MultibankBOfAllMultiShowsTheMultiScreen) {
    hold(allMultiDump(), miscFromFile);
    dumps.doProcessLoad(tick({partMultiBankB}));
    // Bank B starts at 3328 + 1 here, because an all-multi dump has no program banks ahead of it.
    // In an all-data dump the same bank starts at 150785.
    EXPECT_TRUE(holdsFrom(buffers.image(kindMultiBankB), 3329));
    EXPECT_EQ(buffers.currentMultiBank, kindMultiBankB);
    EXPECT_EQ(screen.multiScreenItem, 2);
    EXPECT_TRUE(called("screen 4"));
    EXPECT_TRUE(called("sendmenu 7"));
    EXPECT_TRUE(load.loadedFlags[kindMultiBankB]);
    EXPECT_FALSE(load.loadedFlags[kindMultiBankA]);
}

TEST_F(LargeDumpsTest, PatternBankShowsTheArpeggiatorScreen) {
    hold(allDataDump(), miscReceived);
    dumps.doProcessLoad(tick({partArpBank}));
    EXPECT_EQ(screen.arpScreenItem, 1);
    EXPECT_TRUE(called("screen 5"));
    EXPECT_TRUE(called("highlight 8"));
    EXPECT_TRUE(called("sendmenu 8"));
}

TEST_F(LargeDumpsTest, NothingTickedDoesNothingNotEvenTheUnpacking) {
    hold(allProgramDump(), miscReceived);
    // The pattern bank is not part of an all-program dump: its tick counts for nothing.
    dumps.doProcessLoad(tick({partArpBank}));
    EXPECT_FALSE(dumps.processMiscOKFlag);
    // Unpacking would have set this to 168523 for the held dump, so zero shows that the load
    // stopped before that step.
    EXPECT_EQ(buffers.miscMidiLength, 0);
    EXPECT_TRUE(services.calls.empty());
    EXPECT_FALSE(load.loadedFlags[kindArpBank]);
    EXPECT_FALSE(ui.busy);
}

TEST_F(LargeDumpsTest, CancelAtSaveFirstSkipsThatBankOnly) {
    hold(allProgramDump(), miscReceived);
    load.changedFlags[kindBankA] = true;
    // A marker in bank A's storage, which would be overwritten if the cancelled bank were copied
    // after all.
    buffers.patchBankData[0][1] = 0x99;
    ui.answer(resultCancel);
    dumps.doProcessLoad(tick({partBankA, partBankB}));
    // Exactly one question is expected: bank B has no unsaved changes and is replaced without
    // asking.
    ASSERT_EQ(ui.boxTexts(), (std::vector<std::string>{"New Bank: Save current Bank A first?"}));
    EXPECT_EQ(buffers.patchBankData[0][1], 0x99);
    EXPECT_TRUE(load.changedFlags[kindBankA]);
    EXPECT_TRUE(holdsFrom(buffers.image(kindBankB), 73729));
    EXPECT_TRUE(load.loadedFlags[kindBankB]);
    // Cancel applies to one bank and not to the whole load, so the unpacking still counts as
    // successful.
    EXPECT_TRUE(dumps.processMiscOKFlag);
}

TEST_F(LargeDumpsTest, NoAtSaveFirstReplacesTheChangedBank) {
    hold(allDataDump(), miscReceived);
    load.changedFlags[kindMultiBankA] = true;
    ui.answer(resultNo);
    dumps.doProcessLoad(tick({partMultiBankA}));
    EXPECT_EQ(ui.boxTexts(),
              (std::vector<std::string>{"New Multi Bank: Save current Multi Bank A first?"}));
    EXPECT_TRUE(holdsFrom(buffers.image(kindMultiBankA), 147457));
    // Answering No gives up the edits, so the changed flag must be cleared along with the replaced
    // contents.
    EXPECT_FALSE(load.changedFlags[kindMultiBankA]);
    EXPECT_EQ(screen.multiScreenItem, 1);
}

TEST_F(LargeDumpsTest, ExtractionCopiesOnlyDataUnpackedFromThisDump) {
    hold(allProgramDump(), miscReceived);
    // Data an earlier dump left behind, never unpacked from this one.
    std::fill(buffers.miscData.begin(), buffers.miscData.end(), 0x77);
    dumps.doExtract(partBankA);
    EXPECT_EQ(buffers.patchBankData[0][1], 0);
    dumps.doMiscData();
    // Only the header is taken off. The remaining 168523 bytes are 147456 data bytes, 21066 lead
    // bytes and the closing F7.
    EXPECT_EQ(buffers.miscMidiLength, 168531 - 8);
    dumps.doExtract(partBankA);
    EXPECT_TRUE(holdsFrom(buffers.image(kindBankA), 1));
    // A part the dump does not hold copies nothing.
    dumps.doExtract(partArpBank);
    EXPECT_EQ(buffers.arpBankData[1], 0);
}

TEST_F(LargeDumpsTest, ADumpWhoseLengthDoesNotFitItsBytesIsRefused) {
    Bytes8 dump = allProgramDump();
    hold(dump, miscReceived);
    // The origin stays "received", so the refused save below is due to the length and not to where
    // the dump came from. The 500-byte dump is marked as from a file for the same reason, as it is
    // tested with sending.
    held.miscDump.resize(1000); // the length claims more than is held
    EXPECT_FALSE(dumps.usable());
    EXPECT_EQ(dumps.doSetup().kindText, "");
    EXPECT_FALSE(dumps.doSetup().offersSave);
    dumps.doProcessLoad(tick({partBankA}));
    EXPECT_FALSE(load.loadedFlags[kindBankA]);
    EXPECT_FALSE(dumps.miscSave());
    hold(settingsDump(500, 0), miscFromFile); // no large dump is 500 bytes
    EXPECT_FALSE(dumps.usable());
    EXPECT_FALSE(dumps.miscSend());
    // Unusable dumps are turned away silently, without a question or an error box.
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(LargeDumpsTest, SaveWritesTheReceivedDumpByteForByte) {
    Bytes8 dump = allMultiDump();
    hold(dump, miscReceived);
    const auto target = dir / "sub" / "multis.syx";
    std::filesystem::create_directories(target.parent_path());
    // An existing file at the target makes the test cover replacement: none of the old text may
    // remain in the result.
    writeFileAtomic(target, std::string_view("old contents"));
    ui.answerFile(target);
    EXPECT_TRUE(dumps.miscSave());
    EXPECT_EQ(readFileBytes(target).value_or(Bytes8{}), dump);
    EXPECT_EQ(paths.sysexFolder, target.parent_path().string());
    const FileDialogSpec& spec = ui.events.back().file;
    EXPECT_EQ(spec.title, "Save All Multi (sent from Z1)");
    EXPECT_EQ(spec.filter, "SysEx files (*.syx)|*.syx");
    // The suggested path still lies in dir, because the dialog was filled in before the chosen
    // "sub" folder became the new SysEx folder.
    EXPECT_EQ(spec.fileName, (dir.path() / "D-All Multi.syx").string());
    // Nothing else changes.
    EXPECT_TRUE(services.calls.empty());
    EXPECT_EQ(load.loadedFlags, LoadState{}.loadedFlags);
}

TEST_F(LargeDumpsTest, SaveTitleAndNameFollowTheKind) {
    for (const KindCase& c : kindCases()) {
        hold(c.dump, miscReceived);
        paths.sysexFolder = dir.path().string();
        // No file chosen stands for a cancelled dialog: the save returns false, and the folder
        // must still be empty after all kinds.
        ui.answerFile(std::nullopt);
        EXPECT_FALSE(dumps.miscSave());
        EXPECT_EQ(ui.events.back().file.title, c.saveTitle);
        EXPECT_EQ(ui.events.back().file.fileName, (dir.path() / c.saveName).string());
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(LargeDumpsTest, AFailedSaveSaysSoAndKeepsTheOldFile) {
    hold(settingsDump(483, 0), miscReceived);
    // The folder "missing" is never created, so the write cannot succeed and the error box must
    // appear.
    const auto target = dir / "missing" / "global.syx";
    ui.answerFile(target);
    EXPECT_FALSE(dumps.miscSave());
    const auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Save Global (sent from Z1)");
    EXPECT_EQ(boxes[0].text, "Problem saving file");
    EXPECT_EQ(boxes[0].icon, MsgIcon::Information);
    EXPECT_EQ(boxes[0].helpContext, 70);
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(LargeDumpsTest, SaveOnlyReceivedAndSendOnlyFromAFile) {
    hold(allMultiDump(), miscFromFile);
    EXPECT_FALSE(dumps.miscSave());
    EXPECT_FALSE(dumps.doSetup().offersSave);
    hold(allMultiDump(), miscReceived);
    EXPECT_FALSE(dumps.miscSend());
    EXPECT_FALSE(dumps.doSetup().offersSend);
    // The wrong origin is refused before any dialog or question opens, and before the output is
    // touched.
    EXPECT_TRUE(ui.events.empty());
    EXPECT_EQ(sender.opens, 0);
}

TEST_F(LargeDumpsTest, SendAsksFirstWithTheKindsQuestion) {
    for (const KindCase& c : kindCases()) {
        hold(c.dump, miscFromFile);
        // A leftover name shows that the send clears the field as it begins: it is empty even
        // after the answer No.
        held.miscDumpName = "before";
        ui.answer(resultNo);
        bool unloaded = false;
        EXPECT_FALSE(dumps.miscSend([&] { unloaded = true; }));
        const MessageBoxSpec box = ui.boxes().back();
        EXPECT_EQ(box.title, std::string("Send ") + c.kind + " (loaded from file)");
        EXPECT_EQ(box.text, c.question);
        EXPECT_EQ(box.buttons, MsgButtons::YesNo);
        EXPECT_EQ(box.icon, MsgIcon::Question);
        EXPECT_EQ(box.helpContext, 65);
        // No: nothing sent, the dialog stays.
        EXPECT_FALSE(unloaded);
        EXPECT_EQ(held.miscDumpName, "");
        EXPECT_EQ(sender.opens, 0);
        // The bytes must be untouched after No, since the channel is written into the dump only
        // for a confirmed send.
        EXPECT_EQ(held.miscDump, c.dump);
    }
}

TEST_F(LargeDumpsTest, ConfirmedSendGoesOutWholeOnTheOutputChannel) {
    // The test keeps its own pointer to the loopback that the MIDI system also uses, so it can run
    // the delivery and read back what arrived.
    auto loop = std::make_shared<midi::LoopbackBackend>();
    auto system = std::make_shared<MidiSystem>(std::vector<std::shared_ptr<midi::Backend>>{loop});
    MIDIOutput out(system);
    sender.out = &out;
    int finished = 0;
    out.SendFinished = [&] { ++finished; };
    settings.midiOutChannel = 5;
    Bytes8 dump = allMultiDump();
    hold(dump, miscFromFile);
    ui.answer(resultYes);
    bool unloaded = false;
    EXPECT_TRUE(dumps.miscSend([&] {
        unloaded = true;
        EXPECT_TRUE(ui.status.empty()); // the dialog goes before anything is shown
    }));
    EXPECT_TRUE(unloaded);
    EXPECT_EQ(ui.status, "Sending All Multi (loaded from file)");
    EXPECT_EQ(ui.statusColour, 0x40C0u);
    EXPECT_EQ(ui.message, "7617 bytes on MIDI channel 5");
    EXPECT_EQ(sender.sentText, "All Multi data has been sent");
    // The call returns while the transfer is still under way, so the busy state is still on at
    // this point.
    EXPECT_TRUE(ui.busy);
    EXPECT_EQ(held.miscDumpName, "All Multi");
    // The held dump keeps the channel byte it was sent with.
    dump[2] = 0x34;
    EXPECT_EQ(held.miscDump, dump);
    loop->runUntilIdle();
    // Comparing all 7617 bytes shows that nothing was lost, doubled or reordered on the way out.
    EXPECT_EQ(loop->ownPortBytes(), dump);
    out.processEvents();
    EXPECT_EQ(finished, 1);
}

TEST_F(LargeDumpsTest, SendWithoutAnyOutputGivesThePointerBack) {
    hold(settingsDump(966, 0), miscFromFile);
    ui.answer(resultYes);
    // The result is true even though nothing could be sent: it reports that the user confirmed.
    // The busy state must be off again, as no transfer will end it later.
    EXPECT_TRUE(dumps.miscSend());
    EXPECT_EQ(sender.opens, 1);
    EXPECT_FALSE(ui.busy);
}

TEST(LargeDumpPieces, PiecesOfAThousandBytesTheLastOneShorter) {
    struct Case {
        std::size_t length;
        std::size_t whole;
        std::size_t last;
    };
    // The field whole counts the pieces before the last one. 2000 bytes therefore give one of
    // these plus a last piece of 1000, with no empty piece at the end.
    for (const Case& c :
         {Case{7617, 7, 617}, Case{483, 0, 483}, Case{182939, 182, 939}, Case{2000, 1, 1000}}) {
        const Bytes8 message(c.length, 0x01);
        const auto pieces = splitIntoPieces(message, 1000);
        ASSERT_EQ(pieces.size(), c.whole + 1) << c.length;
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].size(), 1000u);
            // Pieces are views into the message and not copies, so the message must outlive them.
            EXPECT_EQ(pieces[i].data(), message.data() + i * 1000);
        }
        EXPECT_EQ(pieces.back().size(), c.last);
    }
    // A piece size of zero yields no pieces; no progress through the message would be possible
    // with it.
    EXPECT_TRUE(splitIntoPieces(Bytes8(10, 0), 0).empty());
}

TEST(LargeDumpReceive, AReceivedBlockBecomesTheHeldDump) {
    HeldDump held;
    std::string block(483, '\x10');
    block[0] = '\xF0';
    // This byte makes a 483-byte block a MIDI settings dump, which is why the name is expected to
    // be "MIDI" below.
    block[5] = '\x01';
    block.back() = '\xF7';
    miscReceive(held, block);
    EXPECT_EQ(held.miscDumpLength, 483);
    ASSERT_EQ(held.miscDump.size(), 483u);
    // The block arrives as char, which may be signed, so the held copy must give 0xF0 as an
    // unsigned byte and not a negative value.
    EXPECT_EQ(held.miscDump[0], 0xF0);
    EXPECT_EQ(held.miscDump[482], 0xF7);
    EXPECT_EQ(held.miscDumpName, "MIDI");
}

} // namespace
} // namespace tw
