#pragma once
// Packing the values of an item into its 8-bit data image, and decoding the
// image back into values with range correction recorded in the check log.
// Each row's field is the run of bits StartB % 8 .. EndB % 8 of byte
// StartB / 8 of the image; a negative value is stored as value + 256.

#include "model/CheckLog.h"
#include "model/Images.h"

#include <cstdint>

namespace tw {

struct ModelTables;

// The value of bits startBit..endBit (positions 0..7, 0 the least significant)
// of the byte, bit startBit having weight 1.
std::int16_t getBits(std::uint8_t byte, int startBit, int endBit);
// The byte with bits startBit..endBit replaced by the low bits of value; the
// other bits keep their state.
std::uint8_t setBits(std::uint8_t byte, int startBit, int endBit, int value);

// Write the rows of the item that are in force (the always-present rows and
// the rows of the selected oscillator models and effect types) into the image.
// Only those rows' bits change; every other bit of the image keeps its state.
void PATCHtoDATA(const ModelTables& t, const PatchValues& patchCurrent, PatchImage& patchData);
void MULTItoDATA(const ModelTables& t, const MultiValues& multiCurrent, MultiImage& multiData);
void ARPtoDATA(const ModelTables& t, const ArpValues& arpCurrent, ArpImage& arpData);

// Read the rows in force from the image into the current values, in the same
// order as packing, so that a selector is decoded and corrected before it
// selects its group. A value outside its row's range is set to the nearest
// bound and the change is recorded in the log. Rows not in force keep their
// values.
void DATAtoPATCH(const ModelTables& t, const PatchImage& patchData, PatchValues& patchCurrent,
                 CheckLog& log);
void DATAtoMULTI(const ModelTables& t, const MultiImage& multiData, MultiValues& multiCurrent,
                 CheckLog& log);
void DATAtoARP(const ModelTables& t, const ArpImage& arpData, ArpValues& arpCurrent, CheckLog& log);

} // namespace tw
