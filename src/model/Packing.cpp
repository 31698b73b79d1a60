#include "model/Packing.h"

#include "model/Tables.h"

#include <span>
#include <string>

namespace tw {

namespace {

// A run of rows converted only while their Sect equals
// (value of the selector row + offset) * 10.
struct TypeGroup {
    int first;
    int last;
    int selectorRow;
    int offset;
};

struct ItemLayout {
    int alwaysLast; // rows 1..alwaysLast are always converted
    std::span<const TypeGroup> groups;
};

constexpr TypeGroup patchGroups[] = {
    {464, 754, 174, 33},   // OSC1 model
    {1040, 1191, 188, 64}, // OSC2 model
    {800, 1003, 359, 46},  // FX1 type
    {1192, 1343, 360, 73}, // FX2 type
    {1004, 1039, 361, 61}, // master effect type
};
constexpr TypeGroup multiGroups[] = {
    {224, 427, 179, 12}, // FX1 type
    {464, 615, 180, 30}, // FX2 type
    {428, 463, 181, 27}, // master effect type
};

constexpr ItemLayout patchLayout{463, patchGroups};
constexpr ItemLayout multiLayout{223, multiGroups};
constexpr ItemLayout patternLayout{arpParamCount, {}};

// Calls convert(row) for every row in force, in conversion order. A group's
// selector is read when the group is reached, so a decode sees the selector's
// corrected value.
template <std::size_t N, typename Convert>
void forEachRowInForce(const ItemLayout& layout, const std::array<ParamDef, N>& params,
                       const std::array<std::int16_t, N>& values, Convert convert) {
    for (std::size_t r = 1; r <= static_cast<std::size_t>(layout.alwaysLast); ++r) {
        convert(params[r]);
    }
    for (const TypeGroup& g : layout.groups) {
        const int sect = (values[static_cast<std::size_t>(g.selectorRow)] + g.offset) * 10;
        for (std::size_t r = static_cast<std::size_t>(g.first);
             r <= static_cast<std::size_t>(g.last); ++r) {
            if (params[r].Sect == sect) {
                convert(params[r]);
            }
        }
    }
}

// The field of a row: its byte in the image and its bit positions. A row
// whose byte lies outside the image has none.
struct Field {
    std::size_t byte = 0;
    int start = 0;
    int end = 0;
};

Field fieldOf(const ParamDef& row, std::size_t imageSize) {
    const int b = row.StartB / 8;
    if (row.StartB < 0 || b < 1 || static_cast<std::size_t>(b) >= imageSize) {
        return {};
    }
    return {static_cast<std::size_t>(b), row.StartB % 8, row.EndB % 8};
}

template <std::size_t N, std::size_t M>
void pack(const ItemLayout& layout, const std::array<ParamDef, N>& params,
          const std::array<std::int16_t, N>& values, std::array<std::uint8_t, M>& image) {
    forEachRowInForce(layout, params, values, [&](const ParamDef& row) {
        const Field f = fieldOf(row, M);
        if (f.byte == 0) {
            return;
        }
        int v = values[static_cast<std::size_t>(row.ID)];
        if (v < 0) {
            v += 256;
        }
        image[f.byte] = setBits(image[f.byte], f.start, f.end, v);
    });
}

std::string correctionLine(const ParamDef& row, int oldValue, int newValue) {
    return row.Name + " (" + std::to_string(row.ID) + ") value changed from " +
           std::to_string(oldValue) + " to " + std::to_string(newValue);
}

template <std::size_t N, std::size_t M>
void decode(const ItemLayout& layout, const std::array<ParamDef, N>& params,
            const std::array<std::uint8_t, M>& image, std::array<std::int16_t, N>& values,
            CheckLog& log) {
    forEachRowInForce(layout, params, values, [&](const ParamDef& row) {
        const Field f = fieldOf(row, M);
        if (f.byte == 0) {
            return;
        }
        int raw = getBits(image[f.byte], f.start, f.end);
        if (raw > row.Max) {
            raw -= 256; // a full byte above the maximum holds a negative number
        }
        if (raw > row.Max) {
            log.record(correctionLine(row, raw, row.Max));
            raw = row.Max;
        }
        if (raw < row.Min) {
            log.record(correctionLine(row, raw, row.Min));
            raw = row.Min;
        }
        values[static_cast<std::size_t>(row.ID)] = static_cast<std::int16_t>(raw);
    });
}

} // namespace

std::int16_t getBits(std::uint8_t byte, int startBit, int endBit) {
    if (startBit < 0 || endBit > 7 || startBit > endBit) {
        return 0;
    }
    const int width = endBit - startBit + 1;
    return static_cast<std::int16_t>((byte >> startBit) & ((1 << width) - 1));
}

std::uint8_t setBits(std::uint8_t byte, int startBit, int endBit, int value) {
    if (startBit < 0 || endBit > 7 || startBit > endBit) {
        return byte;
    }
    const int width = endBit - startBit + 1;
    const int mask = ((1 << width) - 1) << startBit;
    return static_cast<std::uint8_t>((byte & ~mask) | ((value << startBit) & mask));
}

void PATCHtoDATA(const ModelTables& t, const PatchValues& patchCurrent, PatchImage& patchData) {
    pack(patchLayout, t.patchParams, patchCurrent, patchData);
}
void MULTItoDATA(const ModelTables& t, const MultiValues& multiCurrent, MultiImage& multiData) {
    pack(multiLayout, t.multiParams, multiCurrent, multiData);
}
void ARPtoDATA(const ModelTables& t, const ArpValues& arpCurrent, ArpImage& arpData) {
    pack(patternLayout, t.arpParams, arpCurrent, arpData);
}

void DATAtoPATCH(const ModelTables& t, const PatchImage& patchData, PatchValues& patchCurrent,
                 CheckLog& log) {
    decode(patchLayout, t.patchParams, patchData, patchCurrent, log);
}
void DATAtoMULTI(const ModelTables& t, const MultiImage& multiData, MultiValues& multiCurrent,
                 CheckLog& log) {
    decode(multiLayout, t.multiParams, multiData, multiCurrent, log);
}
void DATAtoARP(const ModelTables& t, const ArpImage& arpData, ArpValues& arpCurrent,
               CheckLog& log) {
    decode(patternLayout, t.arpParams, arpData, arpCurrent, log);
}

} // namespace tw
