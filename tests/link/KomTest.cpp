/*
 * Tests TMKom, the request link that queues requests, frames them in binary or ASCII, writes them
 * to a SerialPort made by a factory and gathers replies across KomStep ticks. PortScript records
 * every port event and write and lets a test feed input and fail reads, writes or opens. The tests
 * cover framing, partial and noisy replies, resends after a time-out, a bad CRC or a refusal, the
 * limits on sends, request size and queue length, callbacks that queue further requests, and
 * closing, opening and reopening the port. The last tests check that TCommDataModule skips a timer
 * tick arriving during another tick and fails queued requests when destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedPort.h"
#include "link/Comm.h"
#include "link/CommDataModule.h"
#include "link/Crc16.h"
#include "link/LinkCommands.h"
#include "link/LinkFrame.h"

namespace kyr {
namespace {

using test::PortScript;

// Appends the CRC16 of the reply, high byte first: a CRC of 0x1234 adds 0x12, then 0x34.
Bytes withReplyCrc(Bytes reply) {
    const std::uint16_t crc = Crc16::instance().compute(reply);
    reply.push_back(static_cast<std::uint8_t>(crc >> 8));
    reply.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    return reply;
}

// ASCII form of a reply at address 0 with its CRC, as the terminal would send it.
std::string asciiReply(const Bytes& reply) { return link::asciiFrame(0, withReplyCrc(reply)); }

class KomTest : public ::testing::Test {
protected:
    // The settings hold the ASCII switch, the com delay of 10 that appears as "sleep 10", and the
    // port name "test".
    explicit KomTest(bool ascii = false)
        : script(std::make_shared<PortScript>()),
          kom(test::scriptedFactory(script), TLinkSettings{ascii, 10, "test"}) {}

    // Opening leaves events and a set reopen flag behind; both are reset so tests see only their
    // own traffic and a time-out is a plain resend.
    void SetUp() override {
        ASSERT_TRUE(kom.OpenPort(1));
        kom.SetReopenFlag(false);
        script->events.clear();
    }

    // Requests go to address 1 and use the fixture's box.
    TReqStatus send(const Bytes& request, int replyLength, TLinkCallback callback = {},
                    std::uint32_t arg = 0) {
        return kom.SendRequest(1, box, std::move(callback), arg, replyLength, request);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) kom.KomStep();
    }
    // Steps until the port sees another write; the number of steps taken.
    int stepsToNextWrite(int limit = 100) {
        const int before = script->writeCount();
        for (int i = 1; i <= limit; ++i) {
            kom.KomStep();
            if (script->writeCount() != before) return i;
        }
        return -1;
    }
    Bytes reply() const { return box->reply; }

    std::shared_ptr<PortScript> script;
    TMKom kom;
    TRequestBoxPtr box = std::make_shared<TRequestBox>();
};

class BinaryKomTest : public KomTest {};

class AsciiKomTest : public KomTest {
protected:
    AsciiKomTest() : KomTest(true) {}
};

// The address byte goes out alone under mark parity, then after the com delay the line returns to
// space parity for the command and its CRC, and the link waits in receiving state.
TEST_F(BinaryKomTest, StatusRequestFrameMarksTheAddressCharacter) {
    EXPECT_EQ(send({cmd::Status}, 3), rsPending);
    EXPECT_EQ(kom.State(), lsReceiving);
    EXPECT_EQ(script->events, (std::vector<std::string>{"parity mark", "tx 1", "sleep 10",
                                                        "parity space", "write"}));
    EXPECT_EQ(script->writes.back(), (Bytes{cmd::Status, 0x94, 0xEA}));
}

// At address 0 the first frame byte also goes out on its own, so the write holds the frame from
// its second byte on.
TEST_F(BinaryKomTest, AddressZeroSendsTheCommandWithMarkParity) {
    const Bytes request{cmd::BootVersion, 0x11};
    kom.SendRequest(0, box, {}, 0, 5, request);
    const Bytes framed = link::withCrc(0, request);
    EXPECT_EQ(script->events[1], "tx 168");
    EXPECT_EQ(script->writes.back(), Bytes(framed.begin() + 1, framed.end()));
}

TEST_F(BinaryKomTest, ComDelayComesFromTheSettings) {
    kom.SetSettings({false, 25, "test"});
    send({cmd::Status}, 3);
    EXPECT_EQ(script->events[2], "sleep 25");
}

// A reply split over ticks is gathered without a resend: after three pieces and one empty tick
// there is still only one write.
TEST_F(BinaryKomTest, ReplyInPiecesOverSeveralTicks) {
    send({cmd::Status}, 3);
    const Bytes whole = withReplyCrc({0x42, 0x01, 0x07});
    script->feed(std::span(whole).first(1));
    kom.KomStep();
    EXPECT_EQ(box->status, rsPending);
    kom.KomStep();  // nothing arrives in this tick
    script->feed(std::span(whole).subspan(1, 2));
    kom.KomStep();
    EXPECT_EQ(box->status, rsPending);
    script->feed(std::span(whole).subspan(3));
    kom.KomStep();
    EXPECT_EQ(box->status, rsDone);
    EXPECT_EQ(reply(), (Bytes{0x42, 0x01, 0x07}));
    EXPECT_EQ(kom.State(), lsIdle);
    EXPECT_EQ(script->writeCount(), 1);
}

// The first byte of a variable reply gives its length counting itself: 0x05 and four more bytes
// make five, and the box keeps that length byte.
TEST_F(BinaryKomTest, VariableReplyWithItsLengthByte) {
    send({cmd::Version}, link::VariableReply);
    script->feed(withReplyCrc({0x05, '2', '.', '1', '8'}));
    kom.KomStep();
    EXPECT_EQ(box->status, rsDone);
    EXPECT_EQ(reply(), (Bytes{0x05, '2', '.', '1', '8'}));
}

// A 0x15 answer to an acknowledged request makes the link resend in the same step; 0x06 then
// completes it with an empty reply.
TEST_F(BinaryKomTest, AcknowledgeAndItsRefusal) {
    send({cmd::ClearMemory, 0x00}, link::AckReply);
    script->feed(Bytes{0x15});
    kom.KomStep();
    EXPECT_EQ(box->status, rsPending);
    EXPECT_EQ(script->writeCount(), 2);  // refused: sent again at once
    script->feed(Bytes{0x06});
    kom.KomStep();
    EXPECT_EQ(box->status, rsDone);
    EXPECT_TRUE(reply().empty());
}

// A reply whose last CRC bit is flipped is resent in the same step.
TEST_F(BinaryKomTest, BadCrcIsRetried) {
    send({cmd::Status}, 3);
    Bytes bad = withReplyCrc({0x42, 0x01, 0x07});
    bad.back() ^= 1;
    script->feed(bad);
    kom.KomStep();
    EXPECT_EQ(script->writeCount(), 2);
    script->feed(withReplyCrc({0x42, 0x01, 0x07}));
    kom.KomStep();
    EXPECT_EQ(box->status, rsDone);
}

// Sending clears input left on the port, so the tail of an old answer cannot be read as the start
// of the new one.
TEST_F(BinaryKomTest, InputLeftOverIsDiscardedBeforeSending) {
    script->feed(Bytes{0x42, 0x01});  // the tail of some earlier answer
    send({cmd::Status}, 3);
    EXPECT_TRUE(script->input.empty());
    script->feed(withReplyCrc({0x42, 0x01, 0x07}));
    kom.KomStep();
    EXPECT_EQ(box->status, rsDone);
}

// A failed read loses nothing: the fed reply stays and is taken in the next step.
TEST_F(BinaryKomTest, FailedReadCountsAsNothing) {
    send({cmd::Status}, 3);
    script->failReads = 1;
    script->feed(withReplyCrc({0x42, 0x01, 0x07}));
    kom.KomStep();
    EXPECT_EQ(box->status, rsPending);
    kom.KomStep();
    EXPECT_EQ(box->status, rsDone);
}

// Steps an attempt waits, by reply length and mode; ASCII waits longer for long replies, 16 steps
// against 10 for 255 bytes.
struct TimeoutCase {
    bool ascii;
    int replyLength;
    int ticks;  // the time-out counter; the attempt ends in the tick after it reaches 0
};

class KomTimeoutTest : public ::testing::TestWithParam<TimeoutCase> {};

// Each round runs c.ticks steps with no new write, then the next step resends; three resends are
// checked.
TEST_P(KomTimeoutTest, AttemptLastsItsTimeout) {
    const TimeoutCase c = GetParam();
    auto script = std::make_shared<PortScript>();
    TMKom kom(test::scriptedFactory(script), {c.ascii, 10, "test"});
    ASSERT_TRUE(kom.OpenPort(1));
    kom.SetReopenFlag(false);
    auto box = std::make_shared<TRequestBox>();
    kom.SendRequest(1, box, {}, 0, c.replyLength, Bytes{cmd::ReadComm});
    for (int attempt = 2; attempt <= 4; ++attempt) {
        for (int i = 0; i < c.ticks; ++i) kom.KomStep();
        EXPECT_EQ(script->writeCount(), attempt - 1);
        kom.KomStep();
        EXPECT_EQ(script->writeCount(), attempt);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, KomTimeoutTest,
                         ::testing::Values(TimeoutCase{false, 0, 4}, TimeoutCase{false, 20, 4},
                                           TimeoutCase{false, 128, 7}, TimeoutCase{false, 255, 10},
                                           TimeoutCase{true, 0, 4}, TimeoutCase{true, 20, 5},
                                           TimeoutCase{true, 255, 16}));

TEST_F(BinaryKomTest, ThirtySendsThenFailed) {
    std::vector<std::uint32_t> calls;
    send(
        {cmd::Status}, 3, [&calls](std::uint32_t arg) { calls.push_back(arg); }, 77);
    // 30 attempts of 5 steps take 150 steps, and the extra 10 show that no 31st send follows; the
    // callback runs once, with the arg given at send time.
    steps(30 * 5 + 10);
    EXPECT_EQ(script->writeCount(), 30);
    EXPECT_EQ(box->status, rsFailed);
    EXPECT_EQ(calls, (std::vector<std::uint32_t>{77}));
}

// The boot switch request gives up after 5 sends instead of 30.
TEST_F(BinaryKomTest, BootSwitchGivesUpAfterFiveSends) {
    send({cmd::BootSwitch, cmd::BootSwitchParameter}, link::AckReply);
    steps(100);
    EXPECT_EQ(script->writeCount(), 5);
    EXPECT_EQ(box->status, rsFailed);
}

// A request queued behind a failing one waits its turn; it is sent right after the first one's
// fifth attempt, as the sixth write.
TEST_F(BinaryKomTest, NextRequestStartsAfterTheLastFailedSend) {
    send({cmd::BootSwitch, cmd::BootSwitchParameter}, link::AckReply);
    auto second = std::make_shared<TRequestBox>();
    kom.SendRequest(1, second, {}, 0, 3, Bytes{cmd::Status});
    EXPECT_EQ(second->status, rsPending);
    steps(25);  // five attempts of five ticks
    EXPECT_EQ(box->status, rsFailed);
    EXPECT_EQ(script->writeCount(), 6);
    EXPECT_EQ(script->writes.back(), (Bytes{cmd::Status, 0x94, 0xEA}));
}

// One request goes on the line at once and 20 more fit in the queue, 21 pending in all; the 22nd
// is refused with rsQueueFull and its callback runs at once.
TEST_F(BinaryKomTest, QueueOfTwentyBehindTheRequestOnTheLine) {
    std::vector<TRequestBoxPtr> boxes;
    for (int i = 0; i < 21; ++i) {
        boxes.push_back(std::make_shared<TRequestBox>());
        EXPECT_EQ(kom.SendRequest(1, boxes.back(), {}, 0, 0, Bytes{cmd::Status}), rsPending) << i;
    }
    EXPECT_EQ(kom.QueuedCount(), 20);
    int called = 0;
    auto full = std::make_shared<TRequestBox>();
    EXPECT_EQ(kom.SendRequest(
                  1, full, [&called](std::uint32_t) { ++called; }, 0, 0, Bytes{cmd::Status}),
              rsQueueFull);
    EXPECT_EQ(full->status, rsQueueFull);
    EXPECT_EQ(called, 1);
    // Served in order, each acknowledged; the ring wraps.
    for (int i = 0; i < 21; ++i) {
        // Each acknowledge completes the request on the line and starts the next in the same step.
        script->feed(Bytes{0x06});
        kom.KomStep();
        EXPECT_EQ(boxes[static_cast<std::size_t>(i)]->status, rsDone) << i;
    }
    // More requests fit after the queue emptied, so the ring reuses its slots.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(kom.SendRequest(1, box, {}, 0, 0, Bytes{cmd::Status}), rsPending);
}

TEST_F(BinaryKomTest, ClosedPortFailsAtOnce) {
    kom.ClosePort();
    int called = 0;
    // A closed port fails the request at once, runs its callback once and writes nothing.
    EXPECT_EQ(send({cmd::Status}, 3, [&called](std::uint32_t) { ++called; }), rsFailed);
    EXPECT_EQ(box->status, rsFailed);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(script->writeCount(), 0);
}

TEST_F(BinaryKomTest, RequestsOfImpossibleLengthAreRefused) {
    struct Case {
        Bytes request;
        int replyLength;
    };
    // The request must have 1 to 254 bytes; reply lengths 256 and -1 are refused, while 255 is
    // used in the time-out tests.
    const Case cases[] = {
        {Bytes{}, 3}, {Bytes(255, 0xA4), 0}, {Bytes{cmd::Status}, 256}, {Bytes{cmd::Status}, -1}};
    for (const Case& c : cases) EXPECT_EQ(send(c.request, c.replyLength), rsFailed);
    EXPECT_EQ(send(Bytes(254, 0xA4), 0), rsPending);
    // The 254-byte request goes out as 256 bytes with its two CRC bytes.
    EXPECT_EQ(script->writes.back().size(), 256u);
}

TEST_F(BinaryKomTest, ClosePortFailsQueuedRequestsWithTheirCallbacks) {
    std::vector<std::uint32_t> order;
    std::vector<TRequestBoxPtr> boxes;
    for (std::uint32_t i = 0; i < 4; ++i) {
        boxes.push_back(std::make_shared<TRequestBox>());
        kom.SendRequest(
            1, boxes.back(), [&order](std::uint32_t arg) { order.push_back(arg); }, i, 3,
            Bytes{cmd::Status});
    }
    // Closing fails the request on the line and the queued ones, runs their callbacks in send
    // order with their args and empties the queue, so later steps resend nothing.
    kom.ClosePort();
    EXPECT_FALSE(kom.IsPortOpen());
    EXPECT_EQ(order, (std::vector<std::uint32_t>{0, 1, 2, 3}));
    for (const auto& b : boxes) EXPECT_EQ(b->status, rsFailed);
    EXPECT_EQ(kom.QueuedCount(), 0);
    steps(50);
    EXPECT_EQ(script->writeCount(), 1);  // nothing left to resend
    // Opened again, the ring starts afresh.
    ASSERT_TRUE(kom.OpenPort(1));
    EXPECT_EQ(send({cmd::Status}, 3), rsPending);
    EXPECT_EQ(script->writeCount(), 2);
}

// A request queued by a callback during FlushRequests survives the flush and is served normally.
TEST_F(BinaryKomTest, FlushCallbackMayQueueAgain) {
    auto other = std::make_shared<TRequestBox>();
    send({cmd::Status}, 3,
         [&](std::uint32_t) { kom.SendRequest(1, other, {}, 0, 3, Bytes{cmd::Status}); });
    kom.FlushRequests();
    EXPECT_EQ(box->status, rsFailed);
    EXPECT_EQ(other->status, rsPending);
    script->feed(withReplyCrc({1, 2, 3}));
    kom.KomStep();
    EXPECT_EQ(other->status, rsDone);
}

// A request queued from the callback of a delivered reply goes out in the same step, leaving the
// link receiving.
TEST_F(BinaryKomTest, CallbackOfADeliveredReplyMayQueueTheNext) {
    auto next = std::make_shared<TRequestBox>();
    send({cmd::Status}, 3, [&](std::uint32_t) {
        kom.SendRequest(1, next, {}, 0, 0, Bytes{cmd::ClearMemory, 0});
    });
    script->feed(withReplyCrc({1, 2, 3}));
    kom.KomStep();
    EXPECT_EQ(box->status, rsDone);
    EXPECT_EQ(next->status, rsPending);
    EXPECT_EQ(kom.State(), lsReceiving);
    script->feed(Bytes{0x06});
    kom.KomStep();
    EXPECT_EQ(next->status, rsDone);
}

// A failed write leaves the link in lsError; a request queued then must wait while the next step
// writes the first request again.
TEST_F(BinaryKomTest, FailedWriteIsRetriedAndNotOvertaken) {
    script->failWrites = 1;
    send({cmd::Status}, 3);
    EXPECT_EQ(kom.State(), lsError);
    auto second = std::make_shared<TRequestBox>();
    kom.SendRequest(1, second, {}, 0, 0, Bytes{cmd::ClearMemory, 0});
    EXPECT_EQ(script->writeCount(), 1);
    kom.KomStep();
    ASSERT_EQ(script->writeCount(), 2);
    EXPECT_EQ(script->writes.back(), (Bytes{cmd::Status, 0x94, 0xEA}));
    script->feed(withReplyCrc({1, 2, 3}));
    kom.KomStep();
    EXPECT_EQ(box->status, rsDone);
    EXPECT_EQ(second->status, rsPending);
}

// Dropping the caller's box pointer mid-request still lets the reply be taken and the link return
// to idle.
TEST_F(BinaryKomTest, CallerMayDropItsBoxWhileTheRequestRuns) {
    send({cmd::Status}, 3);
    box.reset();
    script->feed(withReplyCrc({1, 2, 3}));
    kom.KomStep();
    EXPECT_EQ(kom.State(), lsIdle);
}

// With the flag set, the first time-out closes and reopens the same port object once, clears the
// flag and resends; the next time-out only resends.
TEST_F(BinaryKomTest, ReopenFlagReopensOnTheFirstFailure) {
    kom.SetReopenFlag(true);
    const int opens = script->opens;
    send({cmd::Status}, 3);
    steps(5);  // time-out
    EXPECT_EQ(script->opens, opens + 1);
    EXPECT_EQ(script->closes, 1);
    EXPECT_FALSE(kom.ReopenFlag());
    EXPECT_EQ(script->writeCount(), 2);
    EXPECT_EQ(script->made, 1);  // same device, same port object
    steps(5);
    EXPECT_EQ(script->opens, opens + 1);  // only once
}

// A successful exchange clears the flag without closing the port.
TEST_F(BinaryKomTest, SuccessClearsTheReopenFlag) {
    kom.SetReopenFlag(true);
    send({cmd::Status}, 3);
    script->feed(withReplyCrc({1, 2, 3}));
    kom.KomStep();
    EXPECT_FALSE(kom.ReopenFlag());
    EXPECT_EQ(script->closes, 0);
}

// A new link starts idle with the reopen flag set.
TEST(Kom, ReopenFlagIsSetAtStart) {
    auto script = std::make_shared<PortScript>();
    TMKom kom(test::scriptedFactory(script));
    EXPECT_TRUE(kom.ReopenFlag());
    EXPECT_EQ(kom.State(), lsIdle);
}

// The reopen after the first time-out fails, so the port stays closed and the remaining attempts
// fail without writing; 34 steps are enough to end the request.
TEST(Kom, ReopenThatFailsEndsTheRequestQuickly) {
    auto script = std::make_shared<PortScript>();
    TMKom kom(test::scriptedFactory(script), {false, 10, "test"});
    ASSERT_TRUE(kom.OpenPort(1));
    auto box = std::make_shared<TRequestBox>();
    kom.SendRequest(1, box, {}, 0, 3, Bytes{cmd::Status});
    script->openSucceeds = false;
    for (int i = 0; i < 5; ++i) kom.KomStep();
    EXPECT_FALSE(kom.IsPortOpen());
    for (int i = 0; i < 29; ++i) kom.KomStep();
    EXPECT_EQ(box->status, rsFailed);
    EXPECT_EQ(script->writeCount(), 1);
}

// Without a port name, number 12 becomes COM12 on Windows and /dev/ttyS11 elsewhere, one less; a
// set name is used as given, and each differing device name here makes a new port object.
TEST(Kom, PortNamesAndFactory) {
    auto script = std::make_shared<PortScript>();
    TMKom kom(test::scriptedFactory(script), {false, 10, ""});
    ASSERT_TRUE(kom.OpenPort(12));
    EXPECT_TRUE(kom.OpenPort(1));
    kom.SetSettings({false, 10, "sim:"});
    EXPECT_TRUE(kom.OpenPort(1));
#ifdef _WIN32
    EXPECT_EQ(script->openedNames, (std::vector<std::string>{"COM12", "COM1", "sim:"}));
#else
    EXPECT_EQ(script->openedNames, (std::vector<std::string>{"/dev/ttyS11", "/dev/ttyS0", "sim:"}));
#endif
    EXPECT_EQ(script->made, 3);
}

// The port object (and whatever it stands for, a simulated terminal's memory) lives on while
// the device stays the same: closing and opening again reuse it.
TEST(Kom, SameDeviceKeepsItsPortObjectAcrossCloseAndOpen) {
    // Closing, reopening and a different port number keep one port object while the name stays the
    // same.
    auto script = std::make_shared<PortScript>();
    TMKom kom(test::scriptedFactory(script), {false, 10, "sim:"});
    ASSERT_TRUE(kom.OpenPort(1));
    kom.ClosePort();
    EXPECT_FALSE(kom.IsPortOpen());
    ASSERT_TRUE(kom.OpenPort(1));
    EXPECT_TRUE(kom.ReopenPort(1));
    EXPECT_TRUE(kom.OpenPort(2)) << "the port number does not count while portName is set";
    EXPECT_EQ(script->made, 1);
    // Changing the name to another device makes a second port object.
    kom.SetSettings({false, 10, "sim:3"});
    EXPECT_TRUE(kom.OpenPort(1));
    EXPECT_EQ(script->made, 2);
}

TEST(Kom, NoPortFromTheFactory) {
    // With no port from the factory, opening fails, sends fail at once, a step does nothing, and
    // reads and writes report failure.
    TMKom kom([](const std::string&) { return std::unique_ptr<SerialPort>(); });
    EXPECT_FALSE(kom.OpenPort(3));
    auto box = std::make_shared<TRequestBox>();
    EXPECT_EQ(kom.SendRequest(1, box, {}, 0, 3, Bytes{cmd::Status}), rsFailed);
    kom.KomStep();
    EXPECT_EQ(kom.ReadAvailable(std::span<std::uint8_t>()), -1);
    EXPECT_FALSE(kom.WriteBytes(Bytes{1}));
}

// An ASCII request is one text line from '*' to a carriage return; parity is not switched and the
// link waits for the reply's start character.
TEST_F(AsciiKomTest, StatusRequestFrame) {
    send({cmd::Status}, 3);
    EXPECT_EQ(script->lastWriteText(), "*01B094EA\r");
    EXPECT_EQ(kom.State(), lsAwaitStart);
    EXPECT_EQ(script->events, (std::vector<std::string>{"write"}));  // parity stays space
}

// Characters before '*' are skipped and a second '*' restarts the reply; the real reply then
// arrives in two parts.
TEST_F(AsciiKomTest, ReplyAfterNoiseAndASecondStart) {
    send({cmd::Status}, 3);
    script->feed("\x11garbage*0B");
    kom.KomStep();
    EXPECT_EQ(kom.State(), lsReceiving);
    const std::string text = asciiReply({0xC1, 0x00, 0x03});
    script->feed(text.substr(0, 5));
    kom.KomStep();
    EXPECT_EQ(box->status, rsPending);
    script->feed(text.substr(5));
    kom.KomStep();
    EXPECT_EQ(box->status, rsDone);
    EXPECT_EQ(reply(), (Bytes{0xC1, 0x00, 0x03}));
}

TEST_F(AsciiKomTest, Acknowledge) {
    send({cmd::ClearMemory, 0x00}, link::AckReply);
    script->feed("*06\r");
    kom.KomStep();
    EXPECT_EQ(box->status, rsDone);
}

// The same length rule holds in ASCII: 0x04 counts itself and three more bytes.
TEST_F(AsciiKomTest, VariableReply) {
    send({cmd::FreeMemory}, link::VariableReply);
    script->feed(asciiReply({0x04, 0x10, 0x20, 0x30}));
    kom.KomStep();
    EXPECT_EQ(box->status, rsDone);
    EXPECT_EQ(reply(), (Bytes{0x04, 0x10, 0x20, 0x30}));
}

// Characters after a complete reply stay unread; the next send clears them.
TEST_F(AsciiKomTest, CharactersAfterTheReplyWaitForTheNextSend) {
    send({cmd::Status}, 3);
    script->feed(asciiReply({1, 2, 3}) + "*junk");
    kom.KomStep();
    EXPECT_EQ(box->status, rsDone);
    EXPECT_EQ(kom.State(), lsIdle);
}

// A reply that fails its check is resent at once and the request stays pending.
TEST_F(AsciiKomTest, BadReplyIsSentAgain) {
    send({cmd::Status}, 3);
    script->feed("*0102\r");
    kom.KomStep();
    EXPECT_EQ(script->writeCount(), 2);
    EXPECT_EQ(box->status, rsPending);
}

// A step reads only part of a long run of noise and returns with input still waiting, so the timer
// is not held.
TEST_F(AsciiKomTest, EndlessNoiseDoesNotHoldTheStep) {
    send({cmd::Status}, 3);
    script->feed(std::string(100000, 'x'));
    kom.KomStep();
    EXPECT_FALSE(script->input.empty());
}

// While a tick runs, Busy is set and a nested timer call returns without reading, so the read
// depth never passes 1.
TEST(CommDataModule, TickWhileATickRunsIsSkipped) {
    auto script = std::make_shared<PortScript>();
    TCommDataModule module(test::scriptedFactory(script), {false, 10, "test"});
    ASSERT_TRUE(module.Kom().OpenPort(1));
    auto box = std::make_shared<TRequestBox>();
    module.Kom().SendRequest(1, box, {}, 0, 3, Bytes{cmd::Status});
    int depth = 0;
    int deepest = 0;
    script->onRead = [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        EXPECT_TRUE(module.Busy());
        module.KomTimerTimer();  // as if a message box let the timer fire
        --depth;
    };
    module.KomTimerTimer();
    EXPECT_EQ(deepest, 1);
    EXPECT_FALSE(module.Busy());
}

// Destroying the module fails the queued request and runs its callback.
TEST(CommDataModule, DestructionFailsWhatIsQueued) {
    auto script = std::make_shared<PortScript>();
    auto box = std::make_shared<TRequestBox>();
    int called = 0;
    {
        TCommDataModule module(test::scriptedFactory(script));
        ASSERT_TRUE(module.Kom().OpenPort(1));
        module.Kom().SendRequest(
            1, box, [&called](std::uint32_t) { ++called; }, 0, 3, Bytes{cmd::Status});
    }
    EXPECT_EQ(box->status, rsFailed);
    EXPECT_EQ(called, 1);
}

}  // namespace
}  // namespace kyr
