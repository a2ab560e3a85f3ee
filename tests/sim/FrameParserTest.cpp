#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "link/Crc16.h"
#include "link/LinkCommands.h"
#include "sim/FrameParser.h"

namespace kyr::sim {
namespace {

Bytes withCrc(Bytes frame) {
    const std::uint16_t crc = Crc16::instance().compute(frame);
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    return frame;
}

void feedBinary(BinaryFrameParser& p, const Bytes& frame, bool withParity) {
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const CharKind kind = !withParity ? CharKind::Unknown
                              : i == 0    ? CharKind::Address
                                          : CharKind::Data;
        p.feed(frame[i], kind);
    }
}

void feedText(AsciiFrameParser& p, const std::string& text) {
    for (char c : text) p.feed(static_cast<std::uint8_t>(c));
}

TEST(BinaryFrameParser, FramesByCommandSizeWithAndWithoutParity) {
    // Fixed sizes, the two sizes of WriteComm, LocateScreen and ScreenList8 in the dialect that
    // reads each, and a count-byte size (WriteBlock).
    const RequestDialect narrow{false, 20, false};
    const RequestDialect grand{true, 32, false};
    const RequestDialect boot{true, 20, true};
    const std::vector<std::pair<Bytes, RequestDialect>> requests = {
        {{cmd::Status}, {}},
        {{cmd::ClearMemory, 0x01}, {}},
        {Bytes(1 + 20, 0xB8), narrow},
        {Bytes(1 + 32, 0xB8), grand},
        {{cmd::LocateScreen, 0x05, 0x01}, narrow},
        {{cmd::LocateScreen, 0x01, 0x2C, 0x10}, grand},
        {{cmd::ScreenList8, 0x01}, grand},
        {{cmd::BootEraseFlash, 0x01, 0xFE, 0x5A, 0xA6}, boot},
        {{cmd::WriteBlock, 0x04, 0x40, 0x00, 0x11, 0x22, 0x33}, {}},
    };
    for (bool parity : {true, false}) {
        for (const auto& [request, dialect] : requests) {
            BinaryFrameParser p(1);
            p.setDialect(dialect);
            Bytes frame{0x01};
            frame.insert(frame.end(), request.begin(), request.end());
            feedBinary(p, withCrc(frame), parity);
            const auto f = p.next();
            ASSERT_TRUE(f) << "command " << int(request[0]) << " parity " << parity;
            EXPECT_EQ(f->address, 1);
            EXPECT_EQ(f->request, request);
            EXPECT_FALSE(p.next());
        }
    }
}

// A request whose first bytes and the byte after them look like a shorter form of the same
// command with its CRC: the high byte of the CRC over the prefix equals the next byte, which
// happens for one prefix in 256. The terminal reads the form its firmware speaks.
TEST(BinaryFrameParser, LongFormIsNotCutShortByAFittingCrc) {
    for (int number : {0, 38, 531, 2999}) {
        const Bytes prefix = {0x01, cmd::LocateScreen, static_cast<std::uint8_t>(number >> 8),
                              static_cast<std::uint8_t>(number & 0xFF)};
        Bytes frame = prefix;
        frame.push_back(static_cast<std::uint8_t>(Crc16::instance().compute(prefix) >> 8));
        for (bool parity : {true, false}) {
            BinaryFrameParser p(1);
            p.setDialect(RequestDialect{true, 32, false});
            feedBinary(p, withCrc(frame), parity);
            const auto f = p.next();
            ASSERT_TRUE(f) << "screen " << number;
            EXPECT_EQ(f->request, Bytes(frame.begin() + 1, frame.end())) << "screen " << number;
            EXPECT_EQ(p.badFrames(), 0);
        }
    }
}

TEST(BinaryFrameParser, DropsBadFramesAndFindsTheNextOne) {
    BinaryFrameParser p(1);
    Bytes bad = withCrc({0x01, cmd::Status});
    bad.back() ^= 0xFF;
    feedBinary(p, bad, true);
    EXPECT_FALSE(p.next());
    EXPECT_EQ(p.badFrames(), 1);

    // Without parity: noise, a broken frame and a good one in one stream.
    BinaryFrameParser q(1);
    Bytes stream = {0x55, 0x00};
    stream.insert(stream.end(), bad.begin(), bad.end());
    const Bytes good = withCrc({0x01, cmd::ReadSetup});
    stream.insert(stream.end(), good.begin(), good.end());
    feedBinary(q, stream, false);
    const auto f = q.next();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->request, Bytes{cmd::ReadSetup});
}

TEST(BinaryFrameParser, IgnoresOtherAddressesAndUnknownCommands) {
    BinaryFrameParser p(1);
    feedBinary(p, withCrc({0x02, cmd::Status}), true);
    EXPECT_FALSE(p.next());
    feedBinary(p, withCrc({0x01, 0x77}), true);
    EXPECT_FALSE(p.next());
    EXPECT_EQ(p.badFrames(), 1);
    // A new address character ends whatever came before.
    p.feed(0x01, CharKind::Address);
    p.feed(cmd::Status, CharKind::Data);
    feedBinary(p, withCrc({0x01, cmd::Status}), true);
    EXPECT_TRUE(p.next());
}

TEST(AsciiFrameParser, StatusExampleNoiseAndBadFrames) {
    AsciiFrameParser p;
    feedText(p, "*01B094EA\r");
    auto f = p.next();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->address, 1);
    EXPECT_EQ(f->request, Bytes{cmd::Status});

    // Noise before, a restart with "*", lower-case digits.
    feedText(p, "xx*12*01b094ea\r");
    f = p.next();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->request, Bytes{cmd::Status});

    for (const char* bad : {"*01B094EB\r", "*01B094E\r", "*01B0G4EA\r", "*\r"}) {
        feedText(p, bad);
        EXPECT_FALSE(p.next()) << bad;
    }
    EXPECT_EQ(p.badFrames(), 4);

    // A frame far longer than any request is dropped, not stored without end.
    feedText(p, "*" + std::string(2000, '0') + "\r");
    EXPECT_FALSE(p.next());
}

}  // namespace
}  // namespace kyr::sim
