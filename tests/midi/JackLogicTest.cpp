/*
 * Checks how CycleSender spreads queued MIDI messages over JACK process cycles. A test pushes
 * messages with an id, then calls cycle with the frame count, sample rate, buffer size and a
 * writer, and finds the ids of finished messages in the done list. The writer comes from a Cycle,
 * which acts as the port buffer and refuses an event that does not fit. Bytes that a cycle could
 * not take have to go out in later ones, in order and without loss.
 */
#include "platform/midi/JackLogic.h"

#include "MidiTestHelpers.h"

#include <gtest/gtest.h>

namespace tw::midi::jack {
namespace {

// One process cycle's port buffer.
struct Cycle {
    explicit Cycle(std::size_t bytes) : capacity(bytes) {}
    std::size_t capacity;
    std::vector<Bytes> events;
    std::size_t used = 0;
    // The returned function holds a pointer to this Cycle and must not outlive it. False means
    // that nothing of the event was stored.
    CycleSender::Write writer() {
        return [this](std::span<const std::uint8_t> e) {
            if (used + e.size() > capacity) {
                return false;
            }
            used += e.size();
            events.emplace_back(e.begin(), e.end());
            return true;
        };
    }
};

TEST(CycleSenderTest, SoftwarePortTakesAtMostHalfTheBufferPerCycleInBoundedEvents) {
    CycleSender sender(pacingFor(false));
    sender.push(1, test::sysExOf(20000));
    std::vector<std::uint64_t> done;
    Bytes joined;
    int cycles = 0;
    // The cycle limit ends the loop if the message never finishes.
    while (done.empty() && cycles < 100) {
        Cycle c{32768};
        sender.cycle(256, 48000, 32768, c.writer(), done);
        // The cap checked is 8192 bytes, a quarter of the 32768-byte buffer.
        EXPECT_LE(c.used, 8192u);
        for (const auto& e : c.events) {
            EXPECT_LE(e.size(), 1024u);
            joined.insert(joined.end(), e.begin(), e.end());
        }
        ++cycles;
    }
    EXPECT_EQ(cycles, 3); // 8192 + 8192 + 3616
    EXPECT_EQ(joined, test::sysExOf(20000));
    EXPECT_EQ(done, (std::vector<std::uint64_t>{1}));
}

TEST(CycleSenderTest, ASmallBufferOnlyDelaysTheRest) {
    CycleSender sender(pacingFor(false));
    sender.push(1, test::sysExOf(3000));
    std::vector<std::uint64_t> done;
    Bytes joined;
    for (int i = 0; i < 10 && done.empty(); ++i) {
        // The sender is told 4000 bytes but the buffer takes 1500, so the writer refuses events. A
        // refused event must come again in the next cycle, neither lost nor doubled.
        Cycle c{1500};
        sender.cycle(256, 48000, 4000, c.writer(), done); // the buffer fills before the budget
        for (const auto& e : c.events) {
            joined.insert(joined.end(), e.begin(), e.end());
        }
    }
    EXPECT_EQ(joined, test::sysExOf(3000));
    EXPECT_EQ(done.size(), 1u);
}

TEST(CycleSenderTest, PhysicalPortGetsTheWiresSpeed) {
    CycleSender sender(pacingFor(true));
    sender.push(5, test::sysExOf(3125));
    std::vector<std::uint64_t> done;
    std::size_t total = 0;
    int cycles = 0;
    // 48000 / 256 = 187.5 cycles a second; a second's worth of bytes takes a second.
    while (done.empty() && cycles < 1000) {
        Cycle c{32768};
        sender.cycle(256, 48000, 32768, c.writer(), done);
        total += c.used;
        ++cycles;
    }
    EXPECT_EQ(total, 3125u);
    // 3125 bytes at 16.67 a cycle take 188 cycles, with one either way allowed. Losing the
    // fraction would send 16 a cycle and need 196.
    EXPECT_GE(cycles, 187);
    EXPECT_LE(cycles, 189);
}

TEST(CycleSenderTest, EachMessageCanCarryItsOwnPacing) {
    CycleSender sender(pacingFor(false));
    // The third argument overrides, for this message, the pacing given to the constructor.
    sender.push(1, test::sysExOf(100), pacingFor(true)); // toward a physical port now
    std::vector<std::uint64_t> done;
    Cycle c{32768};
    sender.cycle(256, 48000, 32768, c.writer(), done);
    EXPECT_EQ(c.used, 16u); // 3125 * 256 / 48000 = 16.7 bytes in the first cycle
    EXPECT_TRUE(done.empty());
}

TEST(CycleSenderTest, MessagesFinishInOrderAndClearDropsTheRest) {
    CycleSender sender(pacingFor(false));
    sender.push(1, Bytes{0x90, 0x3C, 0x64});
    sender.push(2, test::sysExOf(100));
    std::vector<std::uint64_t> done;
    Cycle c{32768};
    sender.cycle(256, 48000, 32768, c.writer(), done);
    // Both messages, 103 bytes together, fit into one cycle, and their ids come in the order of
    // pushing.
    EXPECT_EQ(done, (std::vector<std::uint64_t>{1, 2}));
    sender.push(3, test::sysExOf(100000));
    Cycle c2{32768};
    sender.cycle(256, 48000, 32768, c2.writer(), done);
    // Message 3 is too long for one cycle, so clear meets it half sent. Its id must not turn up in
    // done afterwards.
    sender.clear();
    EXPECT_TRUE(sender.idle());
    Cycle c3{32768};
    sender.cycle(256, 48000, 32768, c3.writer(), done);
    EXPECT_TRUE(c3.events.empty());
    EXPECT_EQ(done.size(), 2u);
}

} // namespace
} // namespace tw::midi::jack
