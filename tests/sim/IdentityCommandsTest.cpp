/*
 * Drives a simulated terminal through SimWire with identity requests (status, version, tool
 * versions, boot version) and the clock, and checks the exact reply bytes. Each test either builds
 * a SimConfig with forType, adjusts it and checks it with problem(), or passes just a type. It
 * opens a SimWire on it and sends requests with ask, which gives back the decoded reply or nothing
 * when the terminal stays silent. The status replies are also run through decodeStatus, so the
 * simulator's encoding must agree with that decoder. The clock tests move simulated time on with
 * port.advance between reads.
 */
#include <gtest/gtest.h>

#include <string>

#include "SimWire.h"
#include "link/LinkCommands.h"
#include "model/TermTypes.h"

namespace kyr::sim {
namespace {

using test::Ack;
using test::SimWire;

// The transfer jobs' reading of a status reply: detected type (10 unknown) and selector.
struct Decoded {
    int type;
    int selector;
};
// Three branches chosen by the type byte t. ASCII replies, or a top nibble of 0xC0, take the low
// six bits as an index into models, and codes 6 and up give 10. A byte whose top two bits are not
// both set and whose bit 5 is clear gives type 0 below 0x80 and 1 from 0x80, with a selector taken
// from the mode byte m. Otherwise 0x20 or 0 gives 2, and low bits equal to 1 give 3, both with
// selector 16. Example: t=0x89, m=0x10 passes the second test and gives type 1, selector 1.
Decoded decodeStatus(std::uint8_t t, std::uint8_t m, bool ascii) {
    if (ascii || (t & 0xF0) == 0xC0) {
        static const int models[] = {4, 5, 7, 8, 9, 6};
        const int code = t & 0x3F;
        return {code < 6 ? models[code] : 10, 0};
    }
    if ((t & 0xC0) < 0xC0 && (t & 0x20) == 0) {
        // Bit 5 of m is tested before bit 4: 0x20 gives selector 3, 0x10 gives 1, and neither
        // gives 0.
        const int selector = (m & 0x20) ? 3 : (m & 0x10) ? 1 : 0;
        return {t < 0x80 ? 0 : 1, selector};
    }
    if (t == 0x20 || t == 0) return {2, 16};
    if ((t & 0x9F) == 1) return {3, 16};
    return {10, 0};
}

// Each case fixes the auxiliary memory, whether it is writable and where the program lives, then
// compares the status with that of a terminal holding no program. The reply must also decode back
// to the configured type and to the case's selector.
TEST(SimStatus, BytesByTypeAndMemoryKind) {
    struct Case {
        int type;
        AuxMemory aux;
        bool writable;
        ProgramPlace place;
        Bytes expected;  // type, mode, flags of a terminal without a program
        int selector;
    };
    const Case cases[] = {
        {term::KyrB, AuxMemory::Ram128k, true, ProgramPlace::Mem, {0x0A, 0x10, 0x81}, 1},
        {term::KyrB, AuxMemory::Eprom64k, true, ProgramPlace::Mem, {0x0F, 0x10, 0x81}, 1},
        {term::KyrB, AuxMemory::Flash128k, false, ProgramPlace::RamAndMem, {0x04, 0x20, 0x81}, 3},
        {term::KyrB, AuxMemory::None, true, ProgramPlace::Ram, {0x0A, 0x00, 0x80}, 0},
        {term::KyrC, AuxMemory::Ram32k, true, ProgramPlace::Mem, {0x89, 0x10, 0x81}, 1},
        {term::KyrC, AuxMemory::Flash32k, true, ProgramPlace::Mem, {0x8A, 0x10, 0x81}, 1},
        {term::KyrC, AuxMemory::Eprom64k, false, ProgramPlace::Mem, {0x83, 0x10, 0x81}, 1},
        {term::KyrMini, AuxMemory::None, true, ProgramPlace::Mem, {0x20, 0x00, 0x80}, 16},
        {term::KyrGrand, AuxMemory::None, true, ProgramPlace::Mem, {0x21, 0x00, 0x80}, 16},
    };
    for (const Case& c : cases) {
        SimConfig config = SimConfig::forType(c.type);
        config.auxMemory = c.aux;
        config.auxWritable = c.writable;
        config.programIn = c.place;
        // problem() is empty only for a configuration the simulator accepts; asserting it first
        // keeps an impossible combination from being checked as if it were a real terminal.
        ASSERT_EQ(config.problem(), "");
        SimWire wire(config);
        const auto reply = wire.ask({cmd::Status});
        ASSERT_TRUE(reply);
        EXPECT_EQ(*reply, c.expected) << "type " << c.type;
        const Decoded d = decodeStatus((*reply)[0], (*reply)[1], false);
        EXPECT_EQ(d.type, c.type);
        EXPECT_EQ(d.selector, c.selector);
    }
    // The loop takes the LUM types as one contiguous range from LumSigma to LumQ4. They decode in
    // the ASCII branch, which always yields selector 0, so only the type is compared.
    for (int type = term::LumSigma; type <= term::LumQ4; ++type) {
        SimWire wire(type);
        const auto reply = wire.ask({cmd::Status});
        ASSERT_TRUE(reply);
        EXPECT_EQ(decodeStatus((*reply)[0], (*reply)[1], true).type, type);
    }
}

TEST(SimStatus, SwitchesAndFlagsShowInTheStatus) {
    SimConfig c = SimConfig::forType(term::KyrC);
    c.programModeDisabled = true;
    c.bridgeModeDisabled = true;
    c.validData = true;
    SimWire t220(c);
    EXPECT_EQ(t220.ask({cmd::Status}), (Bytes{0x89, 0x13, 0x01}));

    SimConfig g = SimConfig::forType(term::KyrGrand);
    // grandL turns the type byte 0x21 into 0x61; decodeStatus still maps both to the same type,
    // because (t & 0x9F) == 1 holds for each.
    g.grandL = true;
    SimWire grand(g);
    EXPECT_EQ(grand.ask({cmd::Status}), (Bytes{0x61, 0x00, 0x80}));

    // Writing a setup makes the program valid.
    SimWire t240(term::KyrB);
    // Compare with the default KyrB status {0x0A, 0x10, 0x81}: once a setup is written, the flags
    // byte loses 0x80, just as validData makes it do for the KyrC above.
    EXPECT_EQ(t240.ask({cmd::WriteSetup, 2, 5, 1, 1, 1, 2, 0xFF, 0, 0, 0}), Ack);
    EXPECT_EQ(t240.ask({cmd::Status}), (Bytes{0x0A, 0x10, 0x01}));
}

// Each check starts from a fresh forType configuration. The firmware text is accepted in dotted
// form with a trailing letter ("2.18R" reads as level 218), but not as bare digits.
TEST(SimConfigCheck, RejectsImpossibleTerminals) {
    SimConfig c = SimConfig::forType(term::KyrC);
    c.auxMemory = AuxMemory::Ram128k;  // a KYR-T220 has no 128 KB RAM
    EXPECT_NE(c.problem(), "");
    c = SimConfig::forType(term::KyrB);
    c.firmware = "218";
    EXPECT_NE(c.problem(), "");
    c = SimConfig::forType(term::Unknown);
    EXPECT_NE(c.problem(), "");
    c = SimConfig::forType(term::KyrB);
    c.firmware = "2.18R";
    EXPECT_EQ(c.problem(), "");
    EXPECT_EQ(c.firmwareLevel(), 218);
}

// Skips the leading length byte and stops at the first zero, or at the end of the reply when there
// is none.
std::string versionText(const Bytes& reply) {
    return std::string(reply.begin() + 1, std::find(reply.begin() + 1, reply.end(), 0));
}

TEST(SimVersion, TextAndFamilyData) {
    SimConfig c = SimConfig::forType(term::KyrB);
    c.firmware = "2.18";
    SimWire t240(c);
    auto reply = t240.ask({cmd::Version});
    ASSERT_TRUE(reply);
    // The first byte of a version reply holds the reply's own total length.
    EXPECT_EQ((*reply)[0], reply->size());
    EXPECT_EQ(versionText(*reply), "KYR V2.18");
    // The length byte, nine text characters and the zero that ends them; a KyrB sends nothing
    // after that.
    EXPECT_EQ(reply->size(), 1 + 9 + 1u);

    SimWire mini(term::KyrMini);
    reply = mini.ask({cmd::Version});
    ASSERT_TRUE(reply);
    EXPECT_EQ(versionText(*reply), "KYR V2.57");
    // Six identification characters and a number, low byte first.
    const Bytes tail(reply->end() - 8, reply->end());
    // The tail is taken from the end of the reply, so it holds whatever lies between the text and
    // it.
    EXPECT_EQ(tail, (Bytes{'S', 'I', 'M', '0', '0', '1', 0x01, 0x00}));

    SimConfig l = SimConfig::forType(term::LumSigma);
    l.lumProtocols = {0, 45, 46};
    SimWire lum(l);
    reply = lum.ask({cmd::Version});
    ASSERT_TRUE(reply);
    EXPECT_EQ(versionText(*reply), "KYR V2.60");
    // For a LUM type, the firmware's protocol list follows the text's ending zero and is closed by
    // 0xFF; eight more bytes come after it.
    const std::size_t afterText = 1 + 9 + 1;
    EXPECT_EQ(Bytes(reply->begin() + afterText, reply->begin() + afterText + 4),
              (Bytes{0, 45, 46, 0xFF}));
    EXPECT_EQ(reply->size(), afterText + 4 + 8);
}

// Each minimum goes out as a 16-bit number after a length byte of 5, high byte first for KYR and
// low byte first for LUM: 212 is 0x00D4 and 261 is 0x0105.
TEST(SimVersion, ToolVersionsInTheFamilyByteOrder) {
    SimConfig k = SimConfig::forType(term::KyrB);
    k.minToolUpload = 212;
    k.minToolDownload = 261;
    SimWire kyr(k);
    EXPECT_EQ(kyr.ask({cmd::ToolVersions}), (Bytes{5, 0x00, 0xD4, 0x01, 0x05}));
    SimConfig l = SimConfig::forType(term::LumQ2);
    l.minToolUpload = 212;
    l.minToolDownload = 261;
    SimWire lum(l);
    EXPECT_EQ(lum.ask({cmd::ToolVersions}), (Bytes{5, 0xD4, 0x00, 0x05, 0x01}));
}

TEST(SimVersion, BootVersionOnlyFromKyrMiniAndGrand) {
    SimWire mini(term::KyrMini);
    EXPECT_EQ(mini.ask({cmd::BootVersion}), (Bytes{0x12, 0, 0, 0, 0}));
    SimWire t240(term::KyrB);
    EXPECT_FALSE(t240.ask({cmd::BootVersion}));
    EXPECT_EQ(t240.terminal().counters().unanswered, 1);
}

// The reply is a zero byte, the weekday, then year, month, day, hours, minutes and seconds in BCD,
// so 0x26 stands for 26 and 0x12 for 12.
TEST(SimClock, ReadsRunsAndSets) {
    SimWire wire(term::KyrB);
    // 2026-01-01 12:00:00, a Thursday.
    EXPECT_EQ(wire.ask({cmd::ReadClock}), (Bytes{0, 4, 0x26, 0x01, 0x01, 0x12, 0x00, 0x00}));
    // 61 000 ms moves the time from 12:00:00 to 12:01:01.
    wire.port.advance(61'000);
    EXPECT_EQ(wire.ask({cmd::ReadClock}), (Bytes{0, 4, 0x26, 0x01, 0x01, 0x12, 0x01, 0x01}));

    // 28 February 2028 (a leap year), Monday, 23:59:59; one second later it is the 29th.
    EXPECT_EQ(wire.ask({cmd::SetClock, 0, 1, 0x28, 0x02, 0x28, 0x23, 0x59, 0x59}), Ack);
    // Setting weekday 1 at 23:59:59 and advancing 1000 ms rolls the day over to 0x29 and the
    // weekday to 2, which shows that the simulator's calendar knows 2028 is a leap year.
    wire.port.advance(1000);
    EXPECT_EQ(wire.ask({cmd::ReadClock}), (Bytes{0, 2, 0x28, 0x02, 0x29, 0x00, 0x00, 0x00}));

    // Not BCD, or a month 13: the terminal does not take it.
    EXPECT_FALSE(wire.ask({cmd::SetClock, 0, 1, 0x2A, 0x02, 0x28, 0x23, 0x59, 0x59}));
    EXPECT_FALSE(wire.ask({cmd::SetClock, 0, 1, 0x28, 0x13, 0x28, 0x23, 0x59, 0x59}));
    // Neither refused SetClock got a reply, and the clock still shows the time the last valid
    // SetClock gave it.
    EXPECT_EQ(wire.ask({cmd::ReadClock}), (Bytes{0, 2, 0x28, 0x02, 0x29, 0x00, 0x00, 0x00}));
}

TEST(SimClock, LumAnswersTheClockInAscii) {
    SimWire wire(term::LumQ1);
    wire.send({cmd::ReadClock});
    const Bytes raw = wire.readAll();
    ASSERT_FALSE(raw.empty());
    EXPECT_EQ(raw.front(), '*');
    EXPECT_EQ(raw.back(), '\r');
    // The ASCII frame is a '*', two hex characters per byte and a carriage return, so 22
    // characters carry ten bytes, more than the eight that decode returns.
    EXPECT_EQ(raw.size(), 1 + 2 * 10 + 1u);
    EXPECT_EQ(wire.decode(raw), (Bytes{0, 4, 0x26, 0x01, 0x01, 0x12, 0x00, 0x00}));
}

}  // namespace
}  // namespace kyr::sim
