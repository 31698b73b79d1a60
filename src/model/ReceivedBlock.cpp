/*
 * Recognises a received dump by its exact length, checks its header and copies the bytes behind it
 * into the 7-bit buffer of the item or bank it belongs to. STRINGtoMIDI finds the row of
 * blockForms with the block's length, compares the header's dump kind with the kinds that row
 * accepts, and lets targetKind choose the buffer. The copied data stays in its packed form;
 * unpacking is a separate step. isLargeDump only classifies a message and copies nothing.
 */
#include "model/ReceivedBlock.h"

#include "model/SysExCodec.h"

#include <algorithm>
#include <array>
#include <string>

namespace tw {

namespace {

constexpr int sysExHeaderHelp = 65;

enum class Target { patch, multiset, pattern, patchBank, multiBank, arpBank };

struct BlockForm {
    std::size_t length;
    // Bytes skipped before the data. Two lengths for one target differ only in this: 245 - 6 and
    // 248 - 9 both leave 239 bytes, 666 - 6 and 668 - 8 both leave 660.
    std::size_t headerBytes;
    DumpKind accepted[2];
    Target target;
    // Status texts of the bank forms, before and after the copy.
    const char* converting;
    const char* converted;
};

// Each length's second accepted kind repeats the first where only one is taken.
constexpr std::array<BlockForm, 8> blockForms{{
    {245, 6, {dumpSingleMulti, dumpAllMulti}, Target::multiset, nullptr, nullptr},
    {248, 9, {dumpSingleMulti, dumpAllMulti}, Target::multiset, nullptr, nullptr},
    {300, 6, {dumpSingleArp, dumpArpeggiator}, Target::pattern, nullptr, nullptr},
    {666, 6, {dumpPatch, dumpAllProgram}, Target::patch, nullptr, nullptr},
    {668, 8, {dumpPatch, dumpAllProgram}, Target::patch, nullptr, nullptr},
    {3814,
     9,
     {dumpAllMulti, dumpAllMulti},
     Target::multiBank,
     "Converting multibank data",
     "Converted multibank data"},
    {5860,
     7,
     {dumpArpeggiator, dumpArpeggiator},
     Target::arpBank,
     "Converting arpeggiator bank data",
     "Converted arpeggiator bank data"},
    {84270,
     8,
     {dumpAllProgram, dumpAllProgram},
     Target::patchBank,
     "Converting bank data",
     "Converted bank data"},
}};

// Single items have a fixed kind; a bank goes to the bank currently chosen in buffers, and the
// result is kindNone when that choice is not a bank of the dump's sort.
DataKind targetKind(Target target, const DataBuffers& buffers) {
    switch (target) {
    case Target::patch:
        return kindPatch;
    case Target::multiset:
        return kindMultiset;
    case Target::pattern:
        return kindArpPattern;
    case Target::patchBank:
        return patchBankIndex(buffers.currentBank) >= 0 ? buffers.currentBank : kindNone;
    case Target::multiBank:
        return multiBankIndex(buffers.currentMultiBank) >= 0 ? buffers.currentMultiBank : kindNone;
    case Target::arpBank:
        return kindArpBank;
    }
    return kindNone;
}

} // namespace

BlockAcceptance STRINGtoMIDI(std::span<const std::uint8_t> block, DataBuffers& buffers, Ui& ui) {
    BlockAcceptance result;
    const auto form = std::find_if(blockForms.begin(), blockForms.end(),
                                   [&](const BlockForm& f) { return f.length == block.size(); });
    // The outcome is still its default, wrongLength. Beyond this point the block has at least 245
    // bytes, so the reads of its first five bytes stay inside it.
    if (form == blockForms.end()) {
        return result;
    }
    if (form->converting != nullptr) {
        ui.setStatus(form->converting, colourResult);
        ui.refresh();
    }
    // The channel is taken before the header is judged, so a refused block sets it too.
    if (block[2] >= 0x30 && block[2] <= 0x3F) {
        // 0x30 stands for channel 1, so 0x34 gives 0x34 - 0x2F = 5.
        result.channel = block[2] - 0x2F;
    }
    const DumpKind kind = checkSysExHeader(block.first(5));
    if (kind != form->accepted[0] && kind != form->accepted[1]) {
        result.outcome = BlockOutcome::headerRefused;
        ui.messageBox(makeBox("Converting MIDI Data", "Problem with SysEx header",
                              MsgIcon::Critical, MsgButtons::OK, sysExHeaderHelp));
        ui.setStatus("", colourResult);
        return result;
    }
    const DataKind target = targetKind(form->target, buffers);
    const std::span<std::uint8_t> buffer = buffers.midiBuffer(target);
    const std::span<const std::uint8_t> data = block.subspan(form->headerBytes);
    // Tested before the copy, so a buffer too small for the data is left unchanged. A larger one
    // is filled from its start and keeps its remaining bytes.
    if (buffer.size() < data.size()) {
        result.outcome = BlockOutcome::noTarget;
        ui.setStatus("", colourResult);
        return result;
    }
    std::copy(data.begin(), data.end(), buffer.begin());
    if (form->converted != nullptr) {
        ui.setStatus(form->converted, colourResult);
    }
    result.outcome = BlockOutcome::accepted;
    result.kind = target;
    return result;
}

bool isLargeDump(std::span<const std::uint8_t> message) {
    DumpKind expected = dumpNotRecognised;
    switch (message.size()) {
    case globalOrMidiDumpSize:
    case globalAndMidiDumpSize:
        expected = dumpGlobalOrMidi;
        break;
    case allMultiDumpSize:
        expected = dumpAllMulti;
        break;
    case allProgramDumpSize:
        expected = dumpAllProgram;
        break;
    case allDataDumpSize:
        expected = dumpAllZ1;
        break;
    default:
        return false;
    }
    // Only a listed length gets here, so first(5) and back() have bytes to read, and expected no
    // longer holds dumpNotRecognised, which a foreign header would match.
    return checkSysExHeader(message.first(5)) == expected && message.back() == 0xF7;
}

} // namespace tw
