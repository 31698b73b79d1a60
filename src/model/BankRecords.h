#pragma once
// Record access to the banks: one patch, multiset or arpeggiator pattern copied
// out of its bank or stored into a slot, the names of stored items, and the
// characteristic bytes of a bank patch.
//
// Bank codes are DataKind values (patch banks kindBankA/kindBankB, multi banks
// kindMultiBankA/kindMultiBankB; the one arpeggiator bank needs none). A bank
// code or slot outside its range is refused: std::nullopt or false, and nothing
// is read or written.

#include "model/DataBuffers.h"
#include "model/Images.h"
#include "model/LoadState.h"

#include <optional>
#include <string>

namespace tw {

// The characteristic bytes of a patch, by selector of getBankPatchByte.
enum PatchByteSelector : int {
    selectMasterFxType = 1,
    selectPatchCategory = 2,
    selectUserGroup = 3,
    selectOsc1Type = 4,
    selectOsc2Type = 5,
    selectFx1Type = 6,
    selectFx2Type = 7,
    selectFilter1Type = 8,
    selectFilter2Type = 9,
    selectLinkedPattern = 10,
};

// Copies of a bank's items (positions 1..size of the image, element 0 unused).
std::optional<PatchImage> getBankPatch(const DataBuffers& buffers, int bank, int slot);
std::optional<MultiImage> getBankMulti(const DataBuffers& buffers, int bank, int slot);
std::optional<ArpImage> getBankPattern(const DataBuffers& buffers, int slot);

// Store an item into a slot; the bank's changed flag is set when any byte of the
// slot really changes, and never cleared. False when the bank or slot is refused.
bool setBankPatch(DataBuffers& buffers, LoadState& state, int bank, int slot,
                  const PatchImage& record);
bool setBankMulti(DataBuffers& buffers, LoadState& state, int bank, int slot,
                  const MultiImage& record);
bool setBankPattern(DataBuffers& buffers, LoadState& state, int slot, const ArpImage& record);

// The 16 name bytes of a stored item, untrimmed; "No patch (nnn)" for a patch or
// multi bank that is not loaded, "No pattern (nnn)" for the arpeggiator bank.
// getBankPatchName gives "" for a slot above 127, loaded or not.
std::optional<std::string> getBankPatchName(const DataBuffers& buffers, const LoadState& state,
                                            int bank, int slot);
std::optional<std::string> getBankMultiName(const DataBuffers& buffers, const LoadState& state,
                                            int bank, int slot);
std::optional<std::string> getBankPatternName(const DataBuffers& buffers, const LoadState& state,
                                              int slot);

// The byte of a bank patch chosen by a PatchByteSelector, as stored (0..255);
// 0 for any other selector.
std::optional<int> getBankPatchByte(const DataBuffers& buffers, int bank, int slot, int selector);

} // namespace tw
