/*
 * Tests for SimTerminalPool, the store of simulated terminals reached through "sim:" port names.
 * Each type's terminal is made lazily, on first open or request, then kept for the pool's life and
 * shared by every port that opens it. A bare "sim:" resolves its type through the default-type
 * callback at each open. Manual clocks make the timing checks independent of wall time.
 */
#include <gtest/gtest.h>

#include "link/LinkCommands.h"
#include "sim/SimTerminalPool.h"

namespace kyr::sim {
namespace {

// The status command alone, used as the request for write checks.
const Bytes kStatus{cmd::Status};

TEST(SimTerminalPool, OnlySimNamesMakePorts) {
    SimTerminalPool pool(SimClock::Kind::Manual);
    // Prefix case does not matter, and a type number may follow the colon.
    for (const char* name : {"sim:", "SIM:", "Sim:7", "sim:0"})
        EXPECT_NE(pool.makePort(name), nullptr) << name;
    // "sim:x" and "sim:10" are refused, as are names without the "sim:" prefix.
    for (const char* name : {"/dev/ttyS0", "COM1", "sim:x", "sim:10", "simulator", ""})
        EXPECT_EQ(pool.makePort(name), nullptr) << name;
    for (int type = 0; type < SimTerminalPool::TypeCount; ++type)
        EXPECT_EQ(pool.existing(type), nullptr) << "terminals are made when a port opens";
}

TEST(SimTerminalPool, OneTerminalPerTypeForTheWholeRun) {
    SimTerminalPool pool(SimClock::Kind::Manual);
    int defaultType = 0;
    // Captured by reference, so changing defaultType below changes what the next open of "sim:"
    // picks.
    pool.setDefaultType([&] { return defaultType; });
    auto first = pool.makePort("sim:");
    ASSERT_TRUE(first->open("sim:"));
    SimPort* zero = pool.existing(0);
    ASSERT_NE(zero, nullptr);
    EXPECT_TRUE(zero->isOpen());
    first->close();
    // Closing the port closes the shared terminal too.
    EXPECT_FALSE(zero->isOpen());

    // Another port object, even another name of the same type, reaches the same terminal.
    auto second = pool.makePort("sim:0");
    ASSERT_TRUE(second->open("sim:0"));
    EXPECT_EQ(pool.existing(0), zero);
    second->close();

    // "sim:" follows the default type each time it opens.
    defaultType = 4;
    ASSERT_TRUE(first->open("sim:"));
    ASSERT_NE(pool.existing(4), nullptr);
    EXPECT_TRUE(pool.existing(4)->isOpen());
    // Reopening "sim:" moves to type 4 and leaves terminal 0 closed, so the status request reaches
    // only the type 4 terminal.
    EXPECT_FALSE(zero->isOpen());
    EXPECT_TRUE(first->writeBytes(kStatus));
    EXPECT_FALSE(pool.existing(4)->sentBytes().empty());
    EXPECT_TRUE(zero->sentBytes().empty());
}

TEST(SimTerminalPool, ClosedPortRefusesEverything) {
    SimTerminalPool pool(SimClock::Kind::Manual);
    pool.setDefaultType([] { return 42; });
    auto port = pool.makePort("sim:");
    EXPECT_FALSE(port->open("sim:")) << "no terminal of a bad default type";
    EXPECT_FALSE(port->isOpen());
    std::uint8_t buffer[4];
    EXPECT_EQ(port->readAvailable(buffer), -1);
    EXPECT_FALSE(port->writeBytes(kStatus));
    EXPECT_FALSE(port->transmitChar(1));
    EXPECT_FALSE(port->setParity(SerialPort::Parity::Mark));
    // Only has to return; nothing is checked.
    port->sleep(10);
}

TEST(SimTerminalPool, AdvanceMovesEveryManualClock) {
    SimTerminalPool pool(SimClock::Kind::Manual);
    SimPort* a = pool.terminal(1);
    SimPort* b = pool.terminal(5);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Types outside 0 to TypeCount-1 give no terminal.
    EXPECT_EQ(pool.terminal(-1), nullptr);
    EXPECT_EQ(pool.terminal(SimTerminalPool::TypeCount), nullptr);
    // Both manual clocks start at 0, so each reads exactly 250 ms.
    pool.advance(250);
    EXPECT_EQ(a->clock().nowMs(), 250);
    EXPECT_EQ(b->clock().nowMs(), 250);
    EXPECT_EQ(b->terminal().config().type, 5);
}

TEST(SimTerminalPool, ClockKindAppliesToTerminalsMadeLater) {
    // A default-built pool uses real-time clocks.
    SimTerminalPool pool;
    EXPECT_EQ(pool.terminal(0)->clock().kind(), SimClock::Kind::RealTime);
    pool.setClockKind(SimClock::Kind::Manual);
    EXPECT_EQ(pool.terminal(1)->clock().kind(), SimClock::Kind::Manual);
    // A terminal made before the change keeps its clock kind.
    EXPECT_EQ(pool.terminal(0)->clock().kind(), SimClock::Kind::RealTime);
}

}  // namespace
}  // namespace kyr::sim
