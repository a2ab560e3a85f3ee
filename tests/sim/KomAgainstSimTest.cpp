/*
 * Runs the real link engine TMKom against a simulated terminal, so that framing, retries and reply
 * handling are tested end to end. KomRig lets the engine open its port through a factory that
 * builds a SimPort and keeps a raw pointer to it. Each tick moves simulated time on and runs one
 * engine step. Tests queue requests into TRequestBox objects and tick until the status leaves
 * rsPending, then compare the reply with the terminal's own state and counters. Faults added to
 * the terminal drop, corrupt, delay or add noise to frames, to check that the engine recovers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SimWire.h"
#include "link/Comm.h"
#include "link/LinkCommands.h"
#include "model/TermTypes.h"
#include "sim/SimPort.h"

namespace kyr::sim {
namespace {

// The link engine with a simulated terminal as its port, stepped by hand: every tick moves
// the terminal's clock on by 50 ms and runs one KomStep.
class KomRig {
public:
    KomRig(const SimConfig& config, bool ascii)
        : kom_(
              [this, config](const std::string&) {
                  auto p = std::make_unique<SimPort>(config);
                  port_ = p.get();
                  return p;
              },
              TLinkSettings{ascii, 10, "sim:"}) {
        // port_ is set only inside the factory lambda, so port(), terminal() and tick() rely on
        // the engine having built its port while OpenPort(1) ran.
        EXPECT_TRUE(kom_.OpenPort(1));
    }
    // LUM types speak ASCII and the others binary, so the encoding follows from the type.
    explicit KomRig(int type) : KomRig(SimConfig::forType(type), isLumType(type)) {}

    TMKom& kom() { return kom_; }
    SimPort& port() { return *port_; }
    SimTerminal& terminal() { return port_->terminal(); }

    void tick() {
        port_->advance(50);
        kom_.KomStep();
    }

    // Queues a request and steps until it has ended; the ticks it took, or -1.
    int exchange(const TRequestBoxPtr& box, const Bytes& request, int replyLength,
                 int maxTicks = 2000) {
        // Ticks are counted from 1, so a request that is complete after the first step returns 1.
        kom_.SendRequest(1, box, nullptr, 0, replyLength, request);
        for (int t = 1; t <= maxTicks; ++t) {
            tick();
            if (box->status != rsPending) return t;
        }
        return -1;
    }

private:
    // Declared before kom_, so its nullptr default is applied before the engine is built and
    // cannot overwrite a pointer that the factory has already stored.
    SimPort* port_ = nullptr;  // owned by the engine
    TMKom kom_;
};

// Each type must get its three status bytes in a single frame. For LUM types the exact text the
// engine sent is compared. For the binary types, the first character sent must carry mark parity.
TEST(KomAgainstSim, StatusInEachEncoding) {
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        KomRig rig(type);
        auto box = std::make_shared<TRequestBox>();
        ASSERT_GT(rig.exchange(box, {cmd::Status}, 3), 0);
        EXPECT_EQ(box->status, rsDone) << "type " << type;
        const StatusBytes s = rig.terminal().status();
        EXPECT_EQ(box->reply, (Bytes{s.type, s.mode, s.flags}));
        EXPECT_EQ(rig.terminal().counters().frames, 1);
        if (isLumType(type)) {
            const Bytes sent = rig.port().sentBytes();
            EXPECT_EQ(std::string(sent.begin(), sent.end()), "*01B094EA\r");
        } else {
            EXPECT_EQ(rig.port().sent().front().parity, SerialPort::Parity::Mark);
        }
    }
}

TEST(KomAgainstSim, VariableRepliesAcknowledgesAndPieces) {
    for (int type : {0, 4}) {
        KomRig rig(type);
        // At this line speed the version reply takes more than one tick to arrive, so the exchange
        // returning more than 1 shows that the engine gathers a reply from pieces.
        rig.port().setLineSpeed(100);  // the reply trickles in over several ticks
        auto version = std::make_shared<TRequestBox>();
        EXPECT_GT(rig.exchange(version, {cmd::Version}, 255), 1);
        ASSERT_EQ(version->status, rsDone);
        ASSERT_FALSE(version->reply.empty());
        EXPECT_EQ(version->reply[0], version->reply.size());
        EXPECT_EQ(std::string(version->reply.begin() + 1, version->reply.begin() + 10),
                  rig.terminal().config().versionText());

        auto clock = std::make_shared<TRequestBox>();
        // A reply length of 0 means only an acknowledge is expected, and the box ends with an
        // empty reply. The terminal's day then reads 9, from the BCD 0x09 in the request.
        EXPECT_GT(rig.exchange(clock, {cmd::SetClock, 0, 3, 0x26, 0x12, 0x09, 0x08, 0x07, 0x06}, 0),
                  0);
        EXPECT_EQ(clock->status, rsDone);
        EXPECT_TRUE(clock->reply.empty());
        EXPECT_EQ(rig.terminal().clock(rig.port().clock().nowMs()).day, 9);
    }
}

TEST(KomAgainstSim, FaultsRecoveredByRetries) {
    struct Case {
        FaultKind kind;
        int type;
        int framesSeen;  // sends until the reply came through
    };
    const Case cases[] = {
        {FaultKind::Drop, 0, 4},
        {FaultKind::Drop, 4, 4},
        {FaultKind::Corrupt, 1, 4},
        {FaultKind::Corrupt, 7, 4},
        {FaultKind::Delay, 3, 4},
        {FaultKind::Delay, 9, 4},
        {FaultKind::Noise, 2, 4},
        // ASCII noise before the reply's "*" costs nothing: the reply is taken from the
        // last "*".
        {FaultKind::Noise, 5, 1},
    };
    for (const Case& c : cases) {
        KomRig rig(c.type);
        // The fault hits the first three status frames, so the fourth send gets through and
        // framesSeen is 4. The ASCII noise case is answered on the very first send.
        rig.terminal().faults().add(Fault(c.kind).times(3));
        auto box = std::make_shared<TRequestBox>();
        ASSERT_GT(rig.exchange(box, {cmd::Status}, 3), 0);
        EXPECT_EQ(box->status, rsDone) << "kind " << int(c.kind) << " type " << c.type;
        const StatusBytes s = rig.terminal().status();
        EXPECT_EQ(box->reply, (Bytes{s.type, s.mode, s.flags}));
        EXPECT_EQ(rig.terminal().counters().frames, c.framesSeen)
            << "kind " << int(c.kind) << " type " << c.type;

        // The late replies left on the line do not spoil the next exchange.
        auto next = std::make_shared<TRequestBox>();
        // The following version request must count as exactly one more frame and end done, even
        // though late replies to the earlier sends may still be on the line.
        ASSERT_GT(rig.exchange(next, {cmd::Version}, 255), 0);
        EXPECT_EQ(next->status, rsDone);
        EXPECT_EQ(rig.terminal().counters().frames, c.framesSeen + 1);
    }
}

// Two corrupted acknowledges make the terminal see WriteSetup three times, and what it stores is
// the request without its command byte.
TEST(KomAgainstSim, AnAcknowledgeSpoiledTwiceStillArrives) {
    KomRig rig(term::KyrB);
    rig.terminal().faults().add(Fault(FaultKind::Corrupt).times(2).onCommand(cmd::WriteSetup));
    auto box = std::make_shared<TRequestBox>();
    const Bytes setup = {cmd::WriteSetup, 0, 4, 3, 7, 5, 1, 2, 29, 4, 1};
    ASSERT_GT(rig.exchange(box, setup, 0), 0);
    EXPECT_EQ(box->status, rsDone);
    EXPECT_EQ(rig.terminal().counters().byCommand.at(cmd::WriteSetup), 3);
    EXPECT_EQ(rig.terminal().setup(), Bytes(setup.begin() + 1, setup.end()));
}

// With every frame dropped, the engine stops after 30 sends: the box fails and the callback runs
// exactly once.
TEST(KomAgainstSim, ASilentTerminalFailsTheRequestAfterThirtySends) {
    for (int type : {0, 4}) {
        KomRig rig(type);
        rig.terminal().faults().add(Fault(FaultKind::Drop).always());
        auto box = std::make_shared<TRequestBox>();
        int callbacks = 0;
        rig.kom().SendRequest(
            1, box, [&](std::uint32_t) { ++callbacks; }, 0, 3, Bytes{cmd::Status});
        for (int t = 0; t < 2000 && box->status == rsPending; ++t) rig.tick();
        EXPECT_EQ(box->status, rsFailed);
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(rig.terminal().counters().frames, 30);
    }
}

// The blocks are queued without stepping the engine. The CloseScreen exchange is what ticks it,
// and the blocks queued before the close must be done by the time the close ends.
TEST(KomAgainstSim, QueuedScreenWriteThroughTheEngine) {
    // Allocation, two blocks and the close, queued at once as a job might.
    KomRig rig(term::KyrB);
    rig.terminal().faults().add(Fault(FaultKind::Drop).onCommand(cmd::WriteBlock));
    auto room = std::make_shared<TRequestBox>();
    ASSERT_GT(rig.exchange(room, {cmd::AllocateScreen, 0x00, 0x00, 0x0C}, 4), 0);
    ASSERT_EQ(room->status, rsDone);
    ASSERT_EQ(room->reply[2], 0);  // RAM
    // The allocation reply gives the address high byte first, followed by the memory byte checked
    // above.
    const std::uint16_t at = bytes::u16be(room->reply, 0);

    const Bytes record = test::screenRecord(42, "ab");  // 12 bytes: 2 blocks of 6
    std::vector<TRequestBoxPtr> boxes;
    for (std::size_t off = 0; off < record.size(); off += 6) {
        const auto a = static_cast<std::uint16_t>(at + off);
        // The count byte 7 is the six data bytes plus one, the same count form that writeScreen
        // uses.
        Bytes req = {cmd::WriteBlock, 7, static_cast<std::uint8_t>(a >> 8),
                     static_cast<std::uint8_t>(a)};
        req.insert(req.end(), record.begin() + static_cast<std::ptrdiff_t>(off),
                   record.begin() + static_cast<std::ptrdiff_t>(off + 6));
        boxes.push_back(std::make_shared<TRequestBox>());
        rig.kom().SendRequest(1, boxes.back(), nullptr, 0, 0, req);
    }
    auto close = std::make_shared<TRequestBox>();
    ASSERT_GT(rig.exchange(close, {cmd::CloseScreen, 0x07}, 1), 0);
    for (const auto& b : boxes) EXPECT_EQ(b->status, rsDone);
    ASSERT_EQ(close->status, rsDone);
    // A close reply of 0 means the screen was accepted; other tests show 2 and 3 for refused
    // records and 0xFF when there is no room.
    EXPECT_EQ(close->reply, Bytes{0});
    EXPECT_EQ(rig.terminal().screenRecord(42), record);
}

}  // namespace
}  // namespace kyr::sim
