/*
 * Builds the default MidiSystem over two backends, ALSA first and then JACK, each with its default
 * arguments.
 */
#include "platform/midi/AlsaBackend.h"
#include "platform/midi/JackBackend.h"
#include "platform/midi/MidiSystem.h"

namespace tw {

std::shared_ptr<MidiSystem> makeDefaultMidiSystem() {
    return std::make_shared<MidiSystem>(std::vector<std::shared_ptr<midi::Backend>>{
        std::make_shared<midi::AlsaBackend>(), std::make_shared<midi::JackBackend>()});
}

} // namespace tw
