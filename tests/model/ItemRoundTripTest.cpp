// Values survive the whole road to the instrument and back: values -> 8-bit
// image -> 7-bit SysEx data -> image -> values, for every item.
#include "model/CheckLog.h"
#include "model/DataBuffers.h"
#include "model/Packing.h"
#include "model/SysExCodec.h"

#include "BuiltModel.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// A field holds a row's whole range when the range fits its width: negative
// values need the full byte.
bool fieldHoldsRange(const ParamDef& row) {
    const int width = (row.EndB & 7) - (row.StartB & 7) + 1;
    if (row.Min < 0) {
        return width == 8 && row.Min >= -128 && row.Max <= 127;
    }
    return row.Max < (1 << width);
}

enum class Fill { defaults, minimum, maximum };

// Fills the rows that always belong to the item (rows 1..last); the rows of the
// oscillator models and effect types follow the selectors those rows hold.
template <class Values, std::size_t N>
void fill(Values& v, const std::array<ParamDef, N>& rows, std::size_t last, Fill how) {
    for (std::size_t r = 1; r <= last && r < N; ++r) {
        if (rows[r].StartB == 0 || !fieldHoldsRange(rows[r])) {
            continue;
        }
        if (how == Fill::minimum) {
            v[r] = rows[r].Min;
        } else if (how == Fill::maximum) {
            v[r] = rows[r].Max;
        }
    }
}

TEST(ItemRoundTrip, ValuesComeBackThroughTheSevenBitForm) {
    const auto& model = test::builtModel();
    const auto& t = model.tables;
    for (Fill how : {Fill::defaults, Fill::minimum, Fill::maximum}) {
        ValueSets v = model.values;
        v.updateCurrentDefaults(kindPatch);
        v.updateCurrentDefaults(kindMultiset);
        v.updateCurrentDefaults(kindArpPattern);
        fill(v.patchCurrent, t.patchParams, 463, how);
        fill(v.multiCurrent, t.multiParams, 223, how);
        fill(v.arpCurrent, t.arpParams, arpParamCount, how);

        DataBuffers out;
        PATCHtoDATA(t, v.patchCurrent, out.patchData);
        MULTItoDATA(t, v.multiCurrent, out.multiData);
        ARPtoDATA(t, v.arpCurrent, out.arpData);
        EXPECT_EQ(DATAtoMIDI(out, kindPatch), patchMidiSize);
        EXPECT_EQ(DATAtoMIDI(out, kindMultiset), multiMidiSize);
        EXPECT_EQ(DATAtoMIDI(out, kindArpPattern), arpMidiSize);

        DataBuffers in;
        CheckLog log;
        for (int kind : {kindPatch, kindMultiset, kindArpPattern}) {
            auto from = out.midiData(kind);
            std::copy(from.begin(), from.end(), in.midiBuffer(kind).begin());
            MIDItoDATA(in, kind, log);
        }
        EXPECT_EQ(in.patchData, out.patchData);
        EXPECT_EQ(in.multiData, out.multiData);
        EXPECT_EQ(in.arpData, out.arpData);

        ValueSets back = model.values;
        back.updateCurrentDefaults(kindPatch);
        back.updateCurrentDefaults(kindMultiset);
        back.updateCurrentDefaults(kindArpPattern);
        DATAtoPATCH(t, in.patchData, back.patchCurrent, log);
        DATAtoMULTI(t, in.multiData, back.multiCurrent, log);
        DATAtoARP(t, in.arpData, back.arpCurrent, log);
        EXPECT_EQ(log.checkMessageCount, 0) << log.checkMessages[1];
        EXPECT_EQ(back.patchCurrent, v.patchCurrent);
        EXPECT_EQ(back.multiCurrent, v.multiCurrent);
        EXPECT_EQ(back.arpCurrent, v.arpCurrent);
    }
}

} // namespace
} // namespace tw
