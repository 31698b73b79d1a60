// With no JACK server the backend lists nothing, reports no error and starts none.

#include "platform/midi/JackBackend.h"
#include "platform/midi/MidiPorts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace tw::midi {
namespace {

// Opening an output needs a sink, but this test reads the failure from the error text, so both
// callbacks stay empty.
class NoSink : public OutputSink {
public:
    void sent(std::uint64_t) override {}
    void failed(const std::string&) override {}
};

TEST(JackAbsentTest, NoServerMeansNoDevicesAndOpeningFailsWithAText) {
    // The process id keeps the name from matching a server that really runs here. The variable has
    // to be set before the JACK client library looks for a server.
    const std::string absent = "tonewright_absent_" + std::to_string(::getpid());
    ::setenv("JACK_DEFAULT_SERVER", absent.c_str(), 1);
    JackBackend backend;
    EXPECT_TRUE(backend.sources().empty());
    EXPECT_TRUE(backend.destinations().empty());
    EXPECT_FALSE(backend.available());
    NoSink sink;
    std::string error;
    EXPECT_EQ(backend.openOutput(nullptr, sink, error), nullptr);
    EXPECT_EQ(error, "no JACK server is running");
    // Opening did not start one.
    EXPECT_FALSE(backend.available());

    auto system = std::make_shared<MidiSystem>(
        std::vector<std::shared_ptr<Backend>>{std::make_shared<JackBackend>()});
    MIDIOutput out(system);
    std::vector<std::string> reports;
    out.PortReport = [&](int, const std::string& t) { reports.push_back(t); };
    EXPECT_EQ(out.DeviceCount(), 0);
    // Device -1 is the program's own port, which is not in the device list; without a server it
    // cannot be opened either.
    out.setDeviceNumber(-1);
    EXPECT_FALSE(out.OpenPort());
    out.processEvents();
    // One failed open gives exactly one report once processEvents has run.
    EXPECT_EQ(reports.size(), 1u);
    ::unsetenv("JACK_DEFAULT_SERVER");
}

} // namespace
} // namespace tw::midi
