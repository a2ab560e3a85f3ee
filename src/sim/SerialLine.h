#pragma once

#include <cstddef>
#include <cstdint>

namespace kyr::sim {

// One direction of a serial line of `baud` with 11 bits a character (start, 8 data, parity,
// stop): each character crosses it after the one before it. Counts the characters and the
// time the line was busy. A line of 0 baud carries everything at once.
class SerialLine {
public:
    static constexpr std::int64_t BitsPerChar = 11;

    explicit SerialLine(int baud = 0) : baud_(baud) {}

    int baud() const { return baud_; }
    // `count` characters handed to the line at `nowUs`: when (µs) the last of them has crossed.
    std::int64_t carry(std::size_t count, std::int64_t nowUs);

    std::uint64_t chars() const { return chars_; }
    std::int64_t busyUs() const { return static_cast<std::int64_t>(chars_) * charNs() / 1000; }

private:
    std::int64_t charNs() const { return baud_ > 0 ? BitsPerChar * 1'000'000'000 / baud_ : 0; }

    int baud_;
    std::int64_t freeNs_ = 0;  // when the line has carried what it was given
    std::uint64_t chars_ = 0;
};

}  // namespace kyr::sim
