// A received block of any bytes and length: accepted into its buffer, then
// unpacked into the item's or bank's image.
#include "NullUi.h"
#include "model/CheckLog.h"
#include "model/ReceivedBlock.h"
#include "model/SysExCodec.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tw::DataBuffers buffers;
    tw::fuzz::NullUi ui;
    tw::CheckLog log;
    if (size > 0) {
        buffers.currentBank = (data[0] & 1) ? tw::kindBankB : tw::kindBankA;
        buffers.currentMultiBank = (data[0] & 2) ? tw::kindMultiBankB : tw::kindMultiBankA;
    }
    auto result = tw::STRINGtoMIDI(std::span(data, size), buffers, ui);
    if (result.outcome == tw::BlockOutcome::accepted) {
        tw::MIDItoDATA(buffers, result.kind, log);
    }
    // The unpacker on its own, with any data and a small target.
    std::uint8_t image[300];
    tw::unpackSevenBit(std::span(data, size), std::span(image), log);
    return 0;
}
