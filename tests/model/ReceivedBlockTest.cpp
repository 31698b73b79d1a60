/*
 * Checks how a received SysEx block is recognised and copied into the buffers. STRINGtoMIDI is
 * tested first: the block's length selects the form, the header must then fit that form, and the
 * data after the header goes to the buffer of the item or of the chosen bank. The tests follow the
 * outcome, kind and channel it returns, as well as the status texts and message boxes recorded by
 * ScriptedUi. isLargeDump is tested separately on five further lengths, each tied to one function
 * code.
 */
#include "model/ReceivedBlock.h"

#include "ScriptedUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace tw {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::ScriptedUi;
using test::UiEvent;

// A whole block: F0 42 (2Fh + channel) 46 code, filler up to the header's end,
// data bytes counting up below 80h, and F7 last.
Bytes makeBlock(std::size_t length, std::size_t headerBytes, std::uint8_t code,
                std::uint8_t channelByte = 0x35) {
    // The length must be at least 5, because the first five bytes are written unconditionally.
    // Header bytes after the code stay 0.
    Bytes block(length, 0x00);
    block[0] = 0xF0;
    block[1] = 0x42;
    block[2] = channelByte;
    block[3] = 0x46;
    block[4] = code;
    for (std::size_t i = headerBytes; i + 1 < length; ++i) {
        // Neighbouring bytes differ by 7 modulo 128, so data copied from a wrong offset does not
        // match: index 6 gives 45, index 7 gives 52.
        block[i] = static_cast<std::uint8_t>((i * 7 + 3) & 0x7F);
    }
    block[length - 1] = 0xF7;
    return block;
}

// Length minus headerBytes is the size of the target buffer, with the final F7 included. Both
// forms of one item agree in it: 245 - 6 and 248 - 9 are 239, 666 - 6 and 668 - 8 are 660.
struct Form {
    std::size_t length;
    std::size_t headerBytes;
    std::set<int> codes;
    DataKind target;
    const char* converting; // "" for the single items
    const char* converted;
};

const Form forms[] = {
    {245, 6, {0x49, 0x4D}, kindMultiset, "", ""},
    {248, 9, {0x49, 0x4D}, kindMultiset, "", ""},
    {300, 6, {0x6B, 0x69}, kindArpPattern, "", ""},
    {666, 6, {0x40, 0x4C}, kindPatch, "", ""},
    {668, 8, {0x40, 0x4C}, kindPatch, "", ""},
    {3814, 9, {0x4D}, kindMultiBankA, "Converting multibank data", "Converted multibank data"},
    {5860,
     7,
     {0x69},
     kindArpBank,
     "Converting arpeggiator bank data",
     "Converted arpeggiator bank data"},
    {84270, 8, {0x4C}, kindBankA, "Converting bank data", "Converted bank data"},
};

TEST(STRINGtoMIDI, PatchBlockFillsThePatchBufferAndGivesTheChannel) {
    auto buffers = std::make_unique<DataBuffers>();
    ScriptedUi ui;
    const Bytes block = makeBlock(666, 6, 0x40);
    const BlockAcceptance result = STRINGtoMIDI(block, *buffers, ui);
    EXPECT_EQ(result.outcome, BlockOutcome::accepted);
    EXPECT_EQ(result.kind, kindPatch);
    // The default channel byte 0x35 less 0x2F is 6.
    EXPECT_EQ(result.channel, 6);
    // Block bytes 7..666 go to positions 1..660, the F7 last.
    for (std::size_t p = 1; p <= 660; ++p) {
        // The block counts from 0 and the buffer from 1: position 1 takes index 6 and position 660
        // takes index 665.
        ASSERT_EQ(buffers->patchMidi[p], block[p + 5]) << p;
    }
    EXPECT_EQ(buffers->patchMidi[660], 0xF7);
    EXPECT_TRUE(ui.events.empty());

    // The longer form has two more header bytes, so position p now takes index p + 7. It goes into
    // the same buffer and replaces the first block's data.
    const Bytes longForm = makeBlock(668, 8, 0x4C);
    EXPECT_EQ(STRINGtoMIDI(longForm, *buffers, ui).outcome, BlockOutcome::accepted);
    EXPECT_EQ(buffers->patchMidi[1], longForm[8]);
    EXPECT_EQ(buffers->patchMidi[659], longForm[666]);
}

TEST(STRINGtoMIDI, EveryLengthAcceptsExactlyItsFunctionCodes) {
    auto buffers = std::make_unique<DataBuffers>();
    for (const Form& form : forms) {
        for (int code = 0; code < 256; ++code) {
            SCOPED_TRACE(::testing::Message() << form.length << " code " << code);
            // This is a view into buffers, so what STRINGtoMIDI writes is visible through it. The
            // bank forms expect bank A because the chosen bank is left as DataBuffers sets it up.
            auto buffer = buffers->midiBuffer(form.target);
            // 0xEE cannot come from makeBlock's data, which stays below 80h except for the F7, so
            // an untouched buffer can be told from a written one.
            std::fill(buffer.begin(), buffer.end(), 0xEE);
            ScriptedUi ui;
            const Bytes block =
                makeBlock(form.length, form.headerBytes, static_cast<std::uint8_t>(code), 0x3F);
            const BlockAcceptance result = STRINGtoMIDI(block, *buffers, ui);
            // The channel is given for a refused code too: 0x3F - 0x2F = 16.
            EXPECT_EQ(result.channel, 16);
            const bool accepted = form.codes.count(code) != 0;
            if (accepted) {
                ASSERT_EQ(result.outcome, BlockOutcome::accepted);
                EXPECT_EQ(result.kind, form.target);
                ASSERT_EQ(buffer.size(), form.length - form.headerBytes);
                EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(),
                                       block.begin() + static_cast<long>(form.headerBytes)));
                EXPECT_TRUE(ui.boxes().empty());
            } else {
                ASSERT_EQ(result.outcome, BlockOutcome::headerRefused);
                EXPECT_EQ(result.kind, kindNone);
                EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(),
                                        [](std::uint8_t b) { return b == 0xEE; }));
                ASSERT_EQ(ui.boxes().size(), 1u);
                EXPECT_EQ(ui.status, "");
            }
            // For a bank the converting text is the first event even when the code is refused; the
            // refusal then leaves the status empty.
            if (*form.converting != '\0') {
                ASSERT_FALSE(ui.events.empty());
                EXPECT_EQ(ui.events[0].kind, UiEvent::Status);
                EXPECT_EQ(ui.events[0].text, form.converting);
                EXPECT_EQ(ui.events[0].colour, 0x8000u);
                if (accepted) {
                    EXPECT_EQ(ui.status, form.converted);
                }
            }
            // A single item that is accepted causes no event, and the colour stays 0. A refusal
            // sets the colour even though its status text is empty.
            EXPECT_EQ(ui.statusColour, ui.events.empty() ? 0u : 0x8000u);
        }
    }
}

TEST(STRINGtoMIDI, RefusedHeaderShowsTheBoxAndStillGivesTheChannel) {
    auto buffers = std::make_unique<DataBuffers>();
    ScriptedUi ui;
    // 0x49 is a valid code for the lengths 245 and 248, but not for 666.
    const BlockAcceptance result = STRINGtoMIDI(makeBlock(666, 6, 0x49), *buffers, ui);
    EXPECT_EQ(result.outcome, BlockOutcome::headerRefused);
    EXPECT_EQ(result.channel, 6);
    const auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Converting MIDI Data");
    EXPECT_EQ(boxes[0].text, "Problem with SysEx header");
    EXPECT_EQ(boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(boxes[0].buttons, MsgButtons::OK);
    EXPECT_EQ(boxes[0].helpContext, 65);
    EXPECT_EQ(ui.status, "");
    EXPECT_EQ(ui.statusColour, 0x8000u);
    EXPECT_EQ(buffers->patchMidi, PatchMidi{});
}

TEST(STRINGtoMIDI, ChannelByteOutsideItsRangeIsRefusedAndGivesNoChannel) {
    auto buffers = std::make_unique<DataBuffers>();
    // The valid bytes are 0x30..0x3F for channels 1..16. 0x2F and 0x40 lie just outside and would
    // give 0 and 17.
    for (std::uint8_t channelByte : {0x00, 0x2F, 0x40}) {
        ScriptedUi ui;
        const auto result = STRINGtoMIDI(makeBlock(666, 6, 0x40, channelByte), *buffers, ui);
        EXPECT_EQ(result.outcome, BlockOutcome::headerRefused);
        EXPECT_EQ(result.channel, std::nullopt);
    }
    ScriptedUi ui;
    EXPECT_EQ(STRINGtoMIDI(makeBlock(666, 6, 0x40, 0x30), *buffers, ui).channel, 1);
}

TEST(STRINGtoMIDI, OtherLengthsChangeNothing) {
    auto buffers = std::make_unique<DataBuffers>();
    // Several of these lie one byte away from a valid length; 667 falls between the two patch
    // forms.
    for (std::size_t length : {0, 5, 244, 667, 669, 84269, 84271}) {
        ScriptedUi ui;
        // makeBlock needs five bytes, so the empty block is built directly.
        Bytes block = length >= 5 ? makeBlock(length, 6, 0x40) : Bytes(length, 0xF0);
        const BlockAcceptance result = STRINGtoMIDI(block, *buffers, ui);
        EXPECT_EQ(result.outcome, BlockOutcome::wrongLength) << length;
        // With a wrong length the channel is not reported, although all but the shortest blocks
        // carry a valid channel byte.
        EXPECT_EQ(result.channel, std::nullopt);
        EXPECT_TRUE(ui.events.empty());
    }
    EXPECT_EQ(buffers->patchMidi, PatchMidi{});
}

TEST(STRINGtoMIDI, BanksGoToTheChosenBank) {
    auto buffers = std::make_unique<DataBuffers>();
    ScriptedUi ui;
    // The two choices are independent: one directs patch banks, the other multi banks. Index 1 of
    // the bank arrays is bank B.
    buffers->currentBank = kindBankB;
    buffers->currentMultiBank = kindMultiBankB;
    const Bytes bank = makeBlock(84270, 8, 0x4C);
    const Bytes multiBank = makeBlock(3814, 9, 0x4D);
    EXPECT_EQ(STRINGtoMIDI(bank, *buffers, ui).kind, kindBankB);
    EXPECT_EQ(STRINGtoMIDI(multiBank, *buffers, ui).kind, kindMultiBankB);
    EXPECT_EQ(buffers->patchBankMidi[1][1], bank[8]);
    // The last position is 84270 - 8 = 84262 and holds the F7, so a 0 at the same place in bank A
    // shows that nothing was written there.
    EXPECT_EQ(buffers->patchBankMidi[1][84262], 0xF7);
    EXPECT_EQ(buffers->multiBankMidi[1][3805], 0xF7);
    EXPECT_EQ(buffers->patchBankMidi[0][84262], 0x00);
    EXPECT_EQ(buffers->multiBankMidi[0][3805], 0x00);
}

TEST(STRINGtoMIDI, ABankCodeThatIsNoBankIsRefused) {
    auto buffers = std::make_unique<DataBuffers>();
    ScriptedUi ui;
    // Length and header are valid here; only the chosen target is not a bank, which gives noTarget
    // instead of headerRefused.
    buffers->currentBank = kindPatch;
    const BlockAcceptance result = STRINGtoMIDI(makeBlock(84270, 8, 0x4C), *buffers, ui);
    EXPECT_EQ(result.outcome, BlockOutcome::noTarget);
    EXPECT_EQ(result.kind, kindNone);
    EXPECT_EQ(buffers->patchMidi, PatchMidi{});
    EXPECT_EQ(buffers->patchBankMidi[0][84262], 0x00);
}

// A message of a large dump's length: F0 42 3n 46, the function code and the
// byte after it, zeros, F7.
std::vector<std::uint8_t> largeMessage(std::size_t length, std::uint8_t function) {
    // Unlike makeBlock this leaves the data zero, since the tests that use it look only at whether
    // the message is recognised. The length must be at least 5.
    std::vector<std::uint8_t> m(length, 0x00);
    m[0] = 0xF0;
    m[1] = 0x42;
    m[2] = 0x3F;
    m[3] = 0x46;
    m[4] = function;
    m.back() = 0xF7;
    return m;
}

TEST(LargeDumps, EachLengthTakesItsOwnFunctionCodeOnly) {
    const std::pair<std::size_t, std::uint8_t> forms[] = {
        {483, 0x51}, {966, 0x51}, {7617, 0x4D}, {168531, 0x4C}, {182939, 0x50}};
    // Includes the codes of the other forms, so a code that is right for one length is also tried
    // with the rest. 0x52 belongs to none of the forms listed here.
    const std::uint8_t codes[] = {0x40, 0x49, 0x4C, 0x4D, 0x50, 0x51, 0x69, 0x6B, 0x52};
    for (const auto& [length, function] : forms) {
        for (std::uint8_t code : codes) {
            EXPECT_EQ(isLargeDump(largeMessage(length, code)), code == function)
                << length << " with " << int(code);
        }
    }
}

TEST(LargeDumps, ForeignMessagesAndOtherLengthsAreNone) {
    // Each call starts from a fresh valid message of 483 bytes and changes one byte, so a refusal
    // can only be due to that byte.
    auto changed = [](std::size_t at, std::uint8_t value) {
        auto m = largeMessage(483, 0x51);
        m[at] = value;
        return m;
    };
    EXPECT_TRUE(isLargeDump(changed(2, 0x30)));    // any channel 1..16
    EXPECT_FALSE(isLargeDump(changed(1, 0x41)));   // another maker
    EXPECT_FALSE(isLargeDump(changed(2, 0x40)));   // no channel
    EXPECT_FALSE(isLargeDump(changed(3, 0x47)));   // another model
    EXPECT_FALSE(isLargeDump(changed(0, 0x00)));   // no F0
    EXPECT_FALSE(isLargeDump(changed(482, 0x00))); // no final F7
    EXPECT_FALSE(isLargeDump(largeMessage(484, 0x51)));
    // This has the length and code of a patch block, which STRINGtoMIDI accepts, but it is no
    // large dump.
    EXPECT_FALSE(isLargeDump(largeMessage(666, 0x40)));
    // An empty message is simply not a large dump.
    EXPECT_FALSE(isLargeDump({}));
}

} // namespace
} // namespace tw
