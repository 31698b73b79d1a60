/*
 * Checks how PacedSender cuts a message into chunks, spaces the writes in time and reports the
 * outcome, then checks the arithmetic of RatePacer and chunkLength alone. Each sender test passes
 * a message through the sender into FakeWriter, which stores the chunks, while FakeClock adds up
 * the waits and RecordingSink notes tickets and failures. The test blocks on the sink, lets the
 * inner scope destroy the sender, and only then reads the fakes' fields without their locks.
 */
#include "platform/midi/PacedSender.h"

#include "MidiTestHelpers.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace tw::midi {
namespace {

using namespace std::chrono_literals;

// Virtual time: sleeping moves it on at once.
class FakeClock : public Clock {
public:
    std::chrono::steady_clock::time_point now() override {
        std::lock_guard lock(mutex);
        return start + elapsed;
    }
    void sleepFor(std::chrono::nanoseconds d) override {
        std::lock_guard lock(mutex);
        elapsed += d;
    }
    // The sum of the waits asked for, so it is exact whatever the real run time.
    std::chrono::nanoseconds total() {
        std::lock_guard lock(mutex);
        return elapsed;
    }
    std::mutex mutex;
    std::chrono::steady_clock::time_point start{};
    std::chrono::nanoseconds elapsed{0};
};

class FakeWriter : public ChunkWriter {
public:
    bool write(std::span<const std::uint8_t> chunk, bool sysEx, std::string& error) override {
        std::lock_guard lock(mutex);
        // A refused chunk is not stored, so the count stays at failAt and later writes would fail
        // too; -1 turns this off.
        if (failAt >= 0 && static_cast<int>(chunks.size()) == failAt) {
            error = "device gone";
            return false;
        }
        chunks.emplace_back(chunk.begin(), chunk.end());
        sysExFlags.push_back(sysEx);
        return true;
    }
    bool drain(std::string&) override { return true; }
    // Empty unless a test sets chosen; the pacing given to the sender's constructor then applies.
    std::optional<Pacing> pacingNow() override { return chosen; }
    std::optional<Pacing> chosen;
    std::mutex mutex;
    std::vector<Bytes> chunks;
    std::vector<bool> sysExFlags;
    int failAt = -1;
};

class RecordingSink : public OutputSink {
public:
    void sent(std::uint64_t ticket) override {
        std::lock_guard lock(mutex);
        tickets.push_back(ticket);
        changed.notify_all();
    }
    void failed(const std::string& text) override {
        std::lock_guard lock(mutex);
        failures.push_back(text);
        changed.notify_all();
    }
    // Sent and failed reports count alike, so an unexpected failure ends the wait at once instead
    // of using up the 5 seconds of real time.
    bool waitFor(std::size_t events) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 5s,
                                [&] { return tickets.size() + failures.size() >= events; });
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::uint64_t> tickets;
    std::vector<std::string> failures;
};

TEST(PacedSenderTest, CutsSysExIntoChunksAndReportsTheTicketOnceAllAreWritten) {
    FakeClock clock;
    FakeWriter writer;
    RecordingSink sink;
    {
        PacedSender sender(writer, sink, Pacing{1000.0, 32}, clock);
        sender.send(7, test::sysExOf(100));
        ASSERT_TRUE(sink.waitFor(1));
    }
    ASSERT_EQ(writer.chunks.size(), 4u); // 32 + 32 + 32 + 4
    EXPECT_EQ(writer.chunks[3].size(), 4u);
    Bytes joined;
    for (const auto& c : writer.chunks) {
        joined.insert(joined.end(), c.begin(), c.end());
    }
    EXPECT_EQ(joined, test::sysExOf(100));
    EXPECT_EQ(sink.tickets, (std::vector<std::uint64_t>{7}));
}

TEST(PacedSenderTest, NoFasterThanThePacingAllows) {
    FakeClock clock;
    FakeWriter writer;
    RecordingSink sink;
    {
        // 3125 bytes make 98 chunks, the last of 21 bytes. Leaving that one unpaid would give
        // about 993 ms and miss the lower bound.
        PacedSender sender(writer, sink, Pacing{wireBytesPerSecond, 32}, clock);
        sender.send(1, test::sysExOf(3125));
        ASSERT_TRUE(sink.waitFor(1));
    }
    // 3125 bytes at the wire's 3125 bytes per second take a second of virtual time.
    EXPECT_GE(clock.total(), 999ms);
    EXPECT_LE(clock.total(), 1001ms);
}

TEST(PacedSenderTest, ShortMessagesGoWholeAndInOrder) {
    FakeClock clock;
    FakeWriter writer;
    RecordingSink sink;
    {
        // The chunk length of 2 binds SysEx only: the 3-byte note stays whole, while the 3-byte
        // SysEx becomes 2 + 1, which makes three chunks.
        PacedSender sender(writer, sink, Pacing{1e6, 2}, clock);
        sender.send(0, Bytes{0x90, 0x3C, 0x64});
        sender.send(2, test::sysExOf(3));
        ASSERT_TRUE(sink.waitFor(2));
    }
    ASSERT_EQ(writer.chunks.size(), 3u);
    EXPECT_EQ(writer.chunks[0], (Bytes{0x90, 0x3C, 0x64}));
    EXPECT_FALSE(writer.sysExFlags[0]);
    EXPECT_TRUE(writer.sysExFlags[1]);
}

TEST(PacedSenderTest, AFailedWriteReportsAndDropsTheRestWithoutSent) {
    FakeClock clock;
    FakeWriter writer;
    // The first 10 bytes are stored and the second chunk is refused; one failure must stand for
    // the whole message.
    writer.failAt = 1;
    RecordingSink sink;
    {
        PacedSender sender(writer, sink, Pacing{1e6, 10}, clock);
        sender.send(1, test::sysExOf(50));
        ASSERT_TRUE(sink.waitFor(1));
    }
    EXPECT_TRUE(sink.tickets.empty());
    ASSERT_EQ(sink.failures.size(), 1u);
    EXPECT_EQ(sink.failures[0], "device gone");
}

TEST(PacedSenderTest, TheWritersChoiceOfPacingGovernsEachMessage) {
    FakeClock clock;
    FakeWriter writer;
    writer.chosen = Pacing{1e6, 5}; // what the port is connected to now
    RecordingSink sink;
    {
        // The constructor's pacing would give one chunk and 6.4 ms; the writer's gives 20 / 5 = 4
        // chunks.
        PacedSender sender(writer, sink, Pacing{wireBytesPerSecond, 32}, clock);
        sender.send(1, test::sysExOf(20));
        ASSERT_TRUE(sink.waitFor(1));
    }
    EXPECT_EQ(writer.chunks.size(), 4u);
    EXPECT_LT(clock.total(), 1ms); // 20 bytes at a million a second
}

// At 1000 bytes per second a byte costs 1 ms. After 10 bytes spent, 10 more are due at 20 ms: at
// 15 ms 5 remain, and at 30 ms the wait stops at zero rather than going negative.
TEST(RatePacerTest, WaitsUntilTheBytesAreEarned) {
    RatePacer pacer(1000.0);
    EXPECT_EQ(pacer.waitBefore(10, 0ns), 10ms);
    pacer.spend(10);
    EXPECT_EQ(pacer.waitBefore(10, 15ms), 5ms);
    EXPECT_EQ(pacer.waitBefore(10, 30ms), 0ns);
}

// The arguments are total, limit and offset. At offset 96 only 4 bytes remain, at 100 none, and a
// limit of 0 means no cutting.
TEST(ChunkLengthTest, LastChunkTakesTheRest) {
    EXPECT_EQ(chunkLength(100, 32, 0), 32u);
    EXPECT_EQ(chunkLength(100, 32, 96), 4u);
    EXPECT_EQ(chunkLength(100, 32, 100), 0u);
    EXPECT_EQ(chunkLength(100, 0, 0), 100u);
}

} // namespace
} // namespace tw::midi
