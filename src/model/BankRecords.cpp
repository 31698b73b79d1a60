/*
 * Reads and writes single items inside the bank buffers. The public functions turn a bank code
 * into a BankView, and shared templates then check the slot and copy bytes through it. A wrong
 * bank code becomes an empty view, so one check in holds refuses bad banks and bad slots alike.
 * Only the name getters look at the loaded flags; the record and byte getters return whatever the
 * buffer holds. Storing an item touches the changed flag but not the loaded flag.
 */
#include "model/BankRecords.h"

#include <algorithm>
#include <array>

namespace tw {

namespace {

// One kind of bank seen as its data (positions 1..slots * size, element 0 =
// position 1), its slot count and the LoadState entry of the bank.
struct BankView {
    // This points into the DataBuffers and owns nothing, so a view must not outlive them or a
    // resize of their vectors.
    std::span<std::uint8_t> data;
    int slots = 0;
    int kind = kindNone;

    // A default view has no data and no slots, so it refuses any slot.
    bool holds(int slot) const { return !data.empty() && slot >= 0 && slot < slots; }
};

// The getters only read through the view; the setters hand in buffers they own.
BankView bankView(const DataBuffers& buffers, int kind, int slots) {
    return {const_cast<DataBuffers&>(buffers).image(kind), slots, kind};
}

// The index serves only as a test of the code: a multi bank's code gives -1 and so an empty view,
// which keeps patch-sized steps off multiset data.
BankView patchBank(const DataBuffers& buffers, int bank) {
    return patchBankIndex(bank) < 0 ? BankView{} : bankView(buffers, bank, patchesPerBank);
}

BankView multiBank(const DataBuffers& buffers, int bank) {
    return multiBankIndex(bank) < 0 ? BankView{} : bankView(buffers, bank, multisPerBank);
}

BankView arpBank(const DataBuffers& buffers) {
    return bankView(buffers, kindArpBank, patternsPerBank);
}

// An image type's byte count (its positions 1..size).
template <typename Image> constexpr std::size_t recordSize() {
    // The image arrays have one element more than the item has bytes, because element 0 is unused.
    return std::tuple_size_v<Image> - 1;
}

// Slots lie end to end without gaps. A patch takes 576 bytes, so slot 2 starts at element 1152 of
// the data. The copy starts at element 1 of the record and leaves element 0 at zero.
template <typename Image> std::optional<Image> getRecord(const BankView& bank, int slot) {
    if (!bank.holds(slot)) {
        return std::nullopt;
    }
    constexpr std::size_t size = recordSize<Image>();
    const auto first = bank.data.begin() + static_cast<std::ptrdiff_t>(slot * size);
    Image record{};
    std::copy(first, first + static_cast<std::ptrdiff_t>(size), record.begin() + 1);
    return record;
}

template <typename Image>
bool setRecord(const BankView& bank, LoadState& state, int slot, const Image& record) {
    if (!bank.holds(slot)) {
        return false;
    }
    constexpr std::size_t size = recordSize<Image>();
    const auto first = bank.data.begin() + static_cast<std::ptrdiff_t>(slot * size);
    auto changed = state.changedFlags[static_cast<std::size_t>(bank.kind)];
    // The comparison must come before the copy, which overwrites the old bytes. It is skipped once
    // the flag is set, as nothing here clears it.
    if (!changed &&
        !std::equal(first, first + static_cast<std::ptrdiff_t>(size), record.begin() + 1)) {
        state.changedFlags[static_cast<std::size_t>(bank.kind)] = true;
    }
    std::copy(record.begin() + 1, record.end(), first);
    return true;
}

// A name is the first 16 bytes of an item in all three kinds of bank.
constexpr std::size_t nameBytes = 16;

std::optional<std::string> getName(const BankView& bank, const LoadState& state, int slot,
                                   std::size_t itemSize, const char* placeholder) {
    if (!bank.holds(slot)) {
        return std::nullopt;
    }
    if (!state.loadedFlags[static_cast<std::size_t>(bank.kind)]) {
        // Slots are 0..127 here, always three digits.
        const std::string digits = std::to_string(slot);
        // Slot 7 gives "7" and two zeros, so "No patch (007)". A number of more than three digits
        // would wrap the unsigned subtraction, which the slot check above rules out.
        return std::string(placeholder) + std::string(3 - digits.size(), '0') + digits + ")";
    }
    const auto first = bank.data.begin() + static_cast<std::ptrdiff_t>(slot * itemSize);
    // Building from a range keeps zero bytes too, so the result is 16 characters long whatever is
    // stored.
    return std::string(first, first + static_cast<std::ptrdiff_t>(nameBytes));
}

// Image positions of the characteristic bytes, by selector 1..10.
constexpr std::array<int, 11> patchBytePositions{0, 457, 17, 18, 155, 207, 411, 434, 313, 340, 484};

} // namespace

std::optional<PatchImage> getBankPatch(const DataBuffers& buffers, int bank, int slot) {
    return getRecord<PatchImage>(patchBank(buffers, bank), slot);
}

std::optional<MultiImage> getBankMulti(const DataBuffers& buffers, int bank, int slot) {
    return getRecord<MultiImage>(multiBank(buffers, bank), slot);
}

std::optional<ArpImage> getBankPattern(const DataBuffers& buffers, int slot) {
    return getRecord<ArpImage>(arpBank(buffers), slot);
}

bool setBankPatch(DataBuffers& buffers, LoadState& state, int bank, int slot,
                  const PatchImage& record) {
    return setRecord(patchBank(buffers, bank), state, slot, record);
}

bool setBankMulti(DataBuffers& buffers, LoadState& state, int bank, int slot,
                  const MultiImage& record) {
    return setRecord(multiBank(buffers, bank), state, slot, record);
}

bool setBankPattern(DataBuffers& buffers, LoadState& state, int slot, const ArpImage& record) {
    return setRecord(arpBank(buffers), state, slot, record);
}

std::optional<std::string> getBankPatchName(const DataBuffers& buffers, const LoadState& state,
                                            int bank, int slot) {
    // Callers may ask past the end of a bank: that is an empty name, not an error.
    if (patchBankIndex(bank) >= 0 && slot >= patchesPerBank) {
        // Only a valid patch bank gets this answer. A negative slot or a wrong bank code still
        // ends as std::nullopt in getName.
        return std::string();
    }
    return getName(patchBank(buffers, bank), state, slot, patchDataSize, "No patch (");
}

std::optional<std::string> getBankMultiName(const DataBuffers& buffers, const LoadState& state,
                                            int bank, int slot) {
    // The multi banks share the patch banks' placeholder.
    return getName(multiBank(buffers, bank), state, slot, multiDataSize, "No patch (");
}

std::optional<std::string> getBankPatternName(const DataBuffers& buffers, const LoadState& state,
                                              int slot) {
    return getName(arpBank(buffers), state, slot, arpDataSize, "No pattern (");
}

std::optional<int> getBankPatchByte(const DataBuffers& buffers, int bank, int slot, int selector) {
    const BankView view = patchBank(buffers, bank);
    if (!view.holds(slot)) {
        return std::nullopt;
    }
    // This keeps the table index within 1..10; element 0 of the table is a filler. The slot was
    // checked first, so 0 is returned only for a slot that exists, and it looks the same as a
    // stored 0.
    if (selector < selectMasterFxType || selector > selectLinkedPattern) {
        return 0;
    }
    // For slot 3 and selectPatchCategory the position is 17, the first byte after the name, and
    // the element read is 3 * 576 + 17 - 1 = 1744.
    const auto position =
        static_cast<std::size_t>(patchBytePositions[static_cast<std::size_t>(selector)]);
    // Position p of the slot is element slot * size + p - 1 of the bank's data.
    return view.data[static_cast<std::size_t>(slot) * patchDataSize + position - 1];
}

} // namespace tw
