/*
 * Picks the model's converter for a patch, multiset or arpeggiator pattern by its kind, in either
 * direction between the current values and the 8-bit image in the data buffers.
 */
#include "exchange/ItemCodec.h"

#include "model/CheckLog.h"
#include "model/DataBuffers.h"
#include "model/Packing.h"
#include "model/Tables.h"
#include "model/ValueSets.h"

namespace tw {

void packItem(const ModelTables& tables, const ValueSets& values, DataBuffers& buffers, int kind) {
    switch (kind) {
    case kindPatch:
        PATCHtoDATA(tables, values.patchCurrent, buffers.patchData);
        break;
    case kindMultiset:
        MULTItoDATA(tables, values.multiCurrent, buffers.multiData);
        break;
    case kindArpPattern:
        ARPtoDATA(tables, values.arpCurrent, buffers.arpData);
        break;
    // Bank kinds and kindNone end here, leaving values and image untouched without any report.
    default:
        break;
    }
}

// Overwrites the current values from the image packItem fills; the values being edited are lost.
void decodeItem(const ModelTables& tables, const DataBuffers& buffers, ValueSets& values,
                CheckLog& log, int kind) {
    switch (kind) {
    case kindPatch:
        DATAtoPATCH(tables, buffers.patchData, values.patchCurrent, log);
        break;
    case kindMultiset:
        DATAtoMULTI(tables, buffers.multiData, values.multiCurrent, log);
        break;
    case kindArpPattern:
        DATAtoARP(tables, buffers.arpData, values.arpCurrent, log);
        break;
    default:
        break;
    }
}

} // namespace tw
