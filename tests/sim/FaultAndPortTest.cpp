/*
 * Drives the simulated terminal and its simulated serial port through SimWire, covering the
 * injected reply faults, the port's chunked and paced delivery, its sent-character log, its own
 * injected open, read and write failures, its manual clock, the parsing of "sim:" device names and
 * the terminal's state dump as JSON. Faults are queued on the terminal and consumed as replies are
 * produced; time on the port only moves when a test advances or sleeps it, so delays and line
 * speed are checked in exact steps.
 */
#include <gtest/gtest.h>

#include "SimWire.h"
#include "link/LinkCommands.h"
#include "model/TermTypes.h"
#include "sim/JsonWriter.h"

namespace kyr::sim {
namespace {

using test::Ack;
using test::SimWire;

// Appends b to a copy of a and returns it.
Bytes cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(SimFaults, EachKindOnBothEncodings) {
    // Type 0 exercises the binary link encoding, and the ASCII case is recognised by LumSigma's
    // type, 4.
    for (int type : {0, 4}) {
        SimWire wire(type);
        const bool ascii = type == term::LumSigma;
        // A fault-free Status reply, decoded, is the baseline that later faults are compared
        // against.
        const Bytes good = *wire.ask({cmd::Status});

        wire.terminal().faults().add(Fault(FaultKind::Drop));
        // A dropped reply leaves nothing to decode, so ask gives nullopt.
        EXPECT_EQ(wire.ask({cmd::Status}), std::nullopt);

        wire.terminal().faults().add(Fault(FaultKind::Corrupt));
        wire.send({cmd::Status});
        const Bytes corrupt = wire.readAll();
        EXPECT_FALSE(corrupt.empty());
        // A corrupted reply still arrives but no longer decodes.
        EXPECT_EQ(wire.decode(corrupt), std::nullopt);

        // A corrupted acknowledge is another byte.
        wire.terminal().faults().add(Fault(FaultKind::Corrupt).onCommand(cmd::SetClock));
        EXPECT_EQ(wire.ask({cmd::SetClock, 0, 1, 0x28, 0x02, 0x28, 0x23, 0x59, 0x59}), Bytes{0x15});

        // The reply is held for 900 ms of clock time: nothing is readable at 899 and all of it at
        // 900.
        wire.terminal().faults().add(Fault(FaultKind::Delay).after(900));
        wire.send({cmd::Status});
        EXPECT_EQ(wire.readAll(), Bytes{});
        wire.port.advance(899);
        EXPECT_EQ(wire.readAll(), Bytes{});
        wire.port.advance(1);
        EXPECT_EQ(wire.decode(wire.readAll()), good);

        wire.terminal().faults().add(Fault(FaultKind::Noise));
        wire.send({cmd::Status});
        const Bytes noisy = wire.readAll();
        if (ascii) {
            // The noise holds a "*"; the reply proper starts at the last one.
            EXPECT_EQ(std::count(noisy.begin(), noisy.end(), '*'), 2);
            EXPECT_EQ(wire.decode(noisy), good);
        } else {
            // Binary noise puts two bytes before the frame, and decoding what follows them still
            // yields the baseline.
            EXPECT_EQ(noisy.size(), 2 + good.size() + 2);
            EXPECT_EQ(wire.decode(Bytes(noisy.begin() + 2, noisy.end())), good);
        }
        // Each of the five faults added above applies once by default and is removed afterwards,
        // leaving the queue empty.
        EXPECT_EQ(wire.terminal().counters().faultsApplied, 5);
        EXPECT_TRUE(wire.terminal().faults().empty());
    }
}

TEST(SimFaults, CountsAndCommandFilter) {
    SimWire wire(term::KyrC);
    // The filter lets Status through; only the first two Version replies are dropped and the third
    // one comes back.
    wire.terminal().faults().add(Fault(FaultKind::Drop).times(2).onCommand(cmd::Version));
    EXPECT_TRUE(wire.ask({cmd::Status}));
    EXPECT_FALSE(wire.ask({cmd::Version}));
    EXPECT_FALSE(wire.ask({cmd::Version}));
    EXPECT_TRUE(wire.ask({cmd::Version}));

    // always() keeps the fault in place however many replies it hits, until clear() removes it.
    wire.terminal().faults().add(Fault(FaultKind::Drop).always());
    for (int i = 0; i < 40; ++i) EXPECT_FALSE(wire.ask({cmd::Status}));
    wire.terminal().faults().clear();
    EXPECT_TRUE(wire.ask({cmd::Status}));
}

TEST(SimPortTest, RepliesInPiecesAndTheSentLog) {
    SimWire wire(term::KyrB);
    // With a read chunk of 2, each read returns at most two bytes and the rest stays waiting on
    // the port.
    wire.port.setReadChunk(2);
    wire.send({cmd::Version});
    std::uint8_t buf[64];
    EXPECT_EQ(wire.port.readAvailable(buf), 2);
    EXPECT_EQ(wire.port.readAvailable(buf), 2);
    EXPECT_GT(wire.port.bytesWaiting(), 0u);

    // The address character went out with mark parity, the rest with space parity.
    const auto& sent = wire.port.sent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].value, 0x01);
    EXPECT_EQ(sent[0].parity, SerialPort::Parity::Mark);
    EXPECT_EQ(sent[1].parity, SerialPort::Parity::Space);
    const std::uint16_t crc = Crc16::instance().compute(Bytes{0x01, cmd::Version});
    // The frame is the address, the command and the CRC over those two, high byte first.
    EXPECT_EQ(wire.port.sentBytes(), (Bytes{0x01, cmd::Version, static_cast<std::uint8_t>(crc >> 8),
                                            static_cast<std::uint8_t>(crc & 0xFF)}));
}

TEST(SimPortTest, LineSpeedSendsCharactersOneAfterAnother) {
    SimWire wire(term::LumSigma);
    // At this line speed the 3 ms advanced below release exactly the two noise characters and the
    // '*'.
    wire.port.setLineSpeed(1000);  // one character per millisecond
    wire.terminal().faults().add(Fault(FaultKind::Noise).withNoise({'x', 'y'}));
    wire.send({cmd::Status});
    EXPECT_EQ(wire.readAll(), Bytes{});
    wire.port.advance(3);
    EXPECT_EQ(wire.readAll(), (Bytes{'x', 'y', '*'}));
    wire.port.advance(100);
    const Bytes rest = wire.readAll();
    EXPECT_EQ(rest.size(), 2 * 5 + 1u);
    // The '*' was already consumed by the earlier read, so it is put back before the reply is
    // decoded.
    EXPECT_EQ(wire.decode(cat({'*'}, rest)), (Bytes{0xC0, 0x00, 0x80}));
}

TEST(SimPortTest, ClosedPortAndPortFaults) {
    SimPort port(SimConfig::forType(term::KyrB));
    std::uint8_t buf[8];
    EXPECT_FALSE(port.isOpen());
    // A closed port reports reads as -1 and refuses writes.
    EXPECT_EQ(port.readAvailable(buf), -1);
    EXPECT_FALSE(port.writeBytes(Bytes{1}));
    // Each fail call makes only the next matching operation fail; the one after succeeds, and a
    // read with nothing waiting then gives 0.
    port.failOpens(1);
    EXPECT_FALSE(port.open("sim:"));
    EXPECT_TRUE(port.open("sim:"));
    port.failWrites(1);
    EXPECT_FALSE(port.writeBytes(Bytes{1}));
    EXPECT_TRUE(port.writeBytes(Bytes{1}));
    port.failReads(1);
    EXPECT_EQ(port.readAvailable(buf), -1);
    EXPECT_EQ(port.readAvailable(buf), 0);

    // The memory stays with the object over closing and opening; input on the wire does not.
    SimWire wire(term::KyrB);
    wire.terminal().storeSetup(Bytes{9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    wire.send({cmd::ReadSetup});
    // Closing discards the ReadSetup reply waiting on the wire, but the stored setup is still
    // there for the next request.
    wire.port.close();
    EXPECT_TRUE(wire.port.open("sim:"));
    EXPECT_EQ(wire.readAll(), Bytes{});
    EXPECT_EQ(wire.ask({cmd::ReadSetup}), (Bytes{9, 9, 9, 9, 9, 9, 9, 9, 9, 9}));
}

TEST(SimPortTest, SleepMovesTheManualClock) {
    SimPort port(SimConfig::forType(term::KyrB));
    // sleep advances the manual clock just as advance does, and the two add up.
    port.sleep(10);
    EXPECT_EQ(port.clock().nowMs(), 10);
    port.advance(40);
    EXPECT_EQ(port.clock().nowMs(), 50);
}

TEST(SimPortNames, SimDevices) {
    struct Case {
        const char* name;
        int defaultType;
        std::optional<int> type;
    };
    const Case cases[] = {
        {"sim:", 3, 3},
        {"sim:7", 3, 7},
        {"SIM:0", 5, 0},
        {"sim:", -1, std::nullopt},
        {"sim:12", 0, std::nullopt},
        {"sim:x", 0, std::nullopt},
        {"/dev/ttyS0", 0, std::nullopt},
        {"sim", 0, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(simPortType(c.name, c.defaultType), c.type) << c.name;
    auto port = makeSimPort("sim:8", 0, SimClock::Kind::Manual);
    ASSERT_TRUE(port);
    EXPECT_EQ(port->terminal().config().type, 8);
    // The terminal made for type 8 talks the ASCII encoding.
    EXPECT_EQ(port->terminal().encoding(), LinkEncoding::Ascii);
    // A name that is not a sim device yields no port.
    EXPECT_FALSE(makeSimPort("COM1", 0));
}

TEST(SimState, JsonDump) {
    SimWire wire(term::KyrB);
    wire.terminal().storeSetup(Bytes{2, 5, 1, 1, 1, 2, 0xFF, 7, 0, 0});
    wire.terminal().storeExdTable(3, Bytes(64, 0x11));
    ASSERT_TRUE(wire.terminal().storeScreen(test::screenRecord(12, "He said \"hi\"")));
    wire.ask({cmd::Status});
    const std::string json = wire.terminal().stateJson(0);
    // The setup bytes appear as uppercase two-digit hex separated by spaces, and the stored screen
    // shows its number 12.
    for (const char* part : {"\"model\": \"KYR-T240(E)\"", "\"encoding\": \"binary\"",
                             "\"setup\": \"02 05 01 01 01 02 FF 07 00 00\"", "\"number\": 12",
                             "\"clock\": \"2026-01-01 12:00:00\"", "\"0xB0\": 1",
                             "\"validData\": true", "\"freeMemory\": ["}) {
        EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
    }
    // Balanced braces and brackets are a cheap check that the escaped quotes in the screen text
    // did not break the dump's structure.
    EXPECT_EQ(std::count(json.begin(), json.end(), '{'), std::count(json.begin(), json.end(), '}'));
    EXPECT_EQ(std::count(json.begin(), json.end(), '['), std::count(json.begin(), json.end(), ']'));

    SimWire lum(term::LumQ1H);
    const std::string lumJson = lum.terminal().stateJson(0);
    EXPECT_NE(lumJson.find("\"memoryStructure\": ["), std::string::npos);
    EXPECT_NE(lumJson.find("\"encoding\": \"ascii\""), std::string::npos);
}

TEST(SimState, JsonStringsAreEscaped) {
    JsonWriter json;
    json.beginObject()
        .field("text", std::string("a \"b\"\\\n\x01"))
        .field("n", -5)
        .field("on", false)
        .key("empty")
        .beginArray()
        .endArray()
        .endObject();
    EXPECT_EQ(json.text(),
              "{\n  \"text\": \"a \\\"b\\\"\\\\\\n\\u0001\",\n  \"n\": -5,\n  \"on\": false,\n"
              "  \"empty\": []\n}\n");
}

}  // namespace
}  // namespace kyr::sim
