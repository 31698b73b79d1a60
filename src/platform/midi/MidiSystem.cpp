/*
 * Flattens the ports of all backends into one list, so a position in it can serve as a device
 * number. Inputs and outputs share one routine and differ only in the lambda that asks a backend
 * for its ports; the backends are asked anew on each call.
 */
#include "platform/midi/MidiSystem.h"

#include <algorithm>

namespace tw {

MidiSystem::MidiSystem(std::vector<std::shared_ptr<midi::Backend>> backends)
    : backends_(std::move(backends)) {}

namespace {

template <typename Lister>
std::vector<MidiSystem::Device> listAll(const std::vector<std::shared_ptr<midi::Backend>>& all,
                                        Lister list) {
    std::vector<MidiSystem::Device> devices;
    for (const auto& backend : all) {
        std::vector<midi::PortInfo> ports = list(*backend);
        // Stable, so that ports of equal name keep the order their backend gave.
        std::stable_sort(ports.begin(), ports.end(),
                         [](const auto& a, const auto& b) { return a.name < b.name; });
        for (auto& port : ports) {
            // The pointer does not own the backend, which backends_ keeps alive.
            devices.push_back({backend.get(), std::move(port)});
        }
    }
    return devices;
}

} // namespace

std::vector<MidiSystem::Device> MidiSystem::inputs() {
    return listAll(backends_, [](midi::Backend& b) { return b.sources(); });
}

std::vector<MidiSystem::Device> MidiSystem::outputs() {
    return listAll(backends_, [](midi::Backend& b) { return b.destinations(); });
}

midi::Backend* MidiSystem::ownPortBackend() {
    for (const auto& backend : backends_) {
        if (backend->available()) {
            return backend.get();
        }
    }
    return nullptr;
}

} // namespace tw
