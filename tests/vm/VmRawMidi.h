#pragma once
// The raw MIDI side of a virtual raw MIDI device (snd-virmidi), standing where
// a hardware interface's wire would be: bytes written here leave its sequencer
// port as events, events sent to that port are read here as bytes.
#include <alsa/asoundlib.h>

#include <cstdint>
#include <string>
#include <vector>

class VmRawMidi {
public:
    explicit VmRawMidi(const std::string& name); // e.g. "hw:0,0"
    ~VmRawMidi();
    VmRawMidi(const VmRawMidi&) = delete;
    VmRawMidi& operator=(const VmRawMidi&) = delete;

    bool ok() const { return in_ != nullptr && out_ != nullptr; }
    // Writes every byte, in small paced pieces as a wire would carry them.
    bool write(const std::vector<uint8_t>& bytes);
    // Whatever arrives within `timeoutMs`; empty when nothing did.
    std::vector<uint8_t> read(int timeoutMs);
    // Reads until a whole SysEx message (F0 ... F7) is in, or `timeoutMs` of quiet.
    std::vector<uint8_t> readSysEx(int timeoutMs);

private:
    snd_rawmidi_t* in_ = nullptr;
    snd_rawmidi_t* out_ = nullptr;
    std::vector<uint8_t> pending_;
};
