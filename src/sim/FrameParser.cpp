/*
 * Turns received link bytes into CRC-checked request frames for one terminal address.
 * BinaryFrameParser starts a frame at its own address byte and asks requestSize how long the
 * request is. It queues the frame once the address, the request and two CRC bytes are all in.
 * AsciiFrameParser gathers hex text between "*" and a carriage return, then decodes and checks it
 * as one whole frame. Both parsers count rejected frames and hand out queued frames in arrival
 * order through next().
 */
#include "sim/FrameParser.h"

#include <algorithm>
#include <string>

#include "link/Crc16.h"
#include "sim/RequestSizes.h"

namespace kyr::sim {

std::uint16_t frameCrc(std::span<const std::uint8_t> bytes) {
    return Crc16::instance().compute(bytes);
}

namespace {

// The last two bytes hold the CRC high byte first, and it must equal the CRC of every byte before
// them. Fewer than three bytes cannot hold an address and a CRC, so they never match.
bool crcMatches(std::span<const std::uint8_t> frame) {
    const std::size_t n = frame.size();
    if (n < 3) return false;
    return frameCrc(frame.first(n - 2)) == bytes::u16be(frame, n - 2);
}

// Returns -1 for any non-hex character, which makes finish reject the whole frame.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Longest ASCII frame text: address, 254 request bytes and the CRC as hex digits.
constexpr std::size_t MaxAsciiChars = 2 * (1 + MaxRequestSize + 2);

}  // namespace

void BinaryFrameParser::feed(std::uint8_t byte, CharKind kind) {
    // An address character always discards a partial frame, even one addressed to us, so each
    // marked address starts collection afresh.
    if (kind == CharKind::Address) {
        reset();
        if (byte != own_) return;  // a frame for another terminal: skip to the next address
        collecting_ = true;
        buf_.push_back(byte);
        return;
    }
    if (!collecting_) {
        // Without parity the frame starts at our address byte; a stray data byte is noise.
        if (kind == CharKind::Unknown && byte == own_) {
            collecting_ = true;
            unknownLine_ = true;
            buf_.push_back(byte);
        }
        return;
    }
    // One byte without parity is enough to mark the frame, which later allows dropFrame to
    // resynchronise.
    unknownLine_ = unknownLine_ || kind == CharKind::Unknown;
    append(byte);
}

// requestSize sees only the bytes after the address. Example: WriteBlock with count byte 5 gives a
// size of 1+5+2=8, so the frame completes at 1+8+2=11 buffered bytes.
void BinaryFrameParser::append(std::uint8_t byte) {
    buf_.push_back(byte);
    const auto size = requestSize(std::span<const std::uint8_t>(buf_).subspan(1), dialect_);
    // Because the size is checked on every byte, an unknown command code is dropped as soon as it
    // arrives, not after a timeout.
    if (!size || *size > MaxRequestSize) return dropFrame();
    // A size of 0 means the count byte has not arrived yet, so the parser keeps collecting.
    if (*size == 0 || buf_.size() < 1 + *size + 2) return;
    if (!crcMatches(buf_)) return dropFrame();
    frames_.push_back(Frame{buf_[0], Bytes(buf_.begin() + 1, buf_.end() - 2)});
    buf_.clear();
    collecting_ = false;
    unknownLine_ = false;
}

// Looks for the next own-address byte after the first and replays from there. resyncing_ keeps a
// drop during that replay from starting another one, so the recursion goes at most one level deep.
void BinaryFrameParser::dropFrame() {
    ++badFrames_;
    Bytes rest;
    if (unknownLine_ && !resyncing_) {
        // No parity to tell where a frame starts: try again from the next address byte.
        auto it = std::find(buf_.begin() + 1, buf_.end(), own_);
        rest.assign(it, buf_.end());
    }
    buf_.clear();
    collecting_ = false;
    unknownLine_ = false;
    if (rest.empty()) return;
    resyncing_ = true;
    // The replayed bytes arrive as Unknown, so the first own_ byte among them restarts collection
    // through the noise path in feed.
    for (std::uint8_t b : rest) feed(b, CharKind::Unknown);
    resyncing_ = false;
}

std::optional<Frame> BinaryFrameParser::next() {
    if (frames_.empty()) return std::nullopt;
    Frame f = std::move(frames_.front());
    frames_.pop_front();
    return f;
}

void BinaryFrameParser::reset() {
    buf_.clear();
    collecting_ = false;
    unknownLine_ = false;
}

// Line feeds are ignored, so CR LF endings also work. Text longer than MaxAsciiChars counts as a
// bad frame and is discarded.
void AsciiFrameParser::feed(std::uint8_t byte) {
    if (byte == '*') {
        text_.clear();
        collecting_ = true;
        return;
    }
    if (!collecting_) return;
    if (byte == '\r') return finish();
    if (byte == '\n') return;
    if (text_.size() >= MaxAsciiChars) {
        ++badFrames_;
        reset();
        return;
    }
    text_.push_back(static_cast<char>(byte));
}

void AsciiFrameParser::finish() {
    collecting_ = false;
    Bytes decoded;
    // The hex digits must pair up. Eight digits is the least possible, since address, command and
    // two CRC bytes make four bytes.
    bool ok = text_.size() % 2 == 0 && text_.size() >= 8;
    for (std::size_t i = 0; ok && i < text_.size(); i += 2) {
        const int hi = hexValue(text_[i]);
        const int lo = hexValue(text_[i + 1]);
        ok = hi >= 0 && lo >= 0;
        decoded.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    text_.clear();
    if (!ok || !crcMatches(decoded)) {
        ++badFrames_;
        return;
    }
    // The first decoded byte is the address; the two CRC bytes are cut off the end.
    frames_.push_back(Frame{decoded[0], Bytes(decoded.begin() + 1, decoded.end() - 2)});
}

std::optional<Frame> AsciiFrameParser::next() {
    if (frames_.empty()) return std::nullopt;
    Frame f = std::move(frames_.front());
    frames_.pop_front();
    return f;
}

void AsciiFrameParser::reset() {
    text_.clear();
    collecting_ = false;
}

}  // namespace kyr::sim
