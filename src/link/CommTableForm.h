#pragma once

#include <cstddef>
#include <cstdint>

namespace kyr {

// How a KYR terminal's communication table goes over the link: the commands that read and
// write it and its length, by terminal type and firmware level.
struct TCommTableForm {
    std::uint8_t readCommand;
    std::uint8_t writeCommand;
    std::size_t size;

    bool operator==(const TCommTableForm&) const = default;
};

// KYRB and KYRC take the long form from this firmware level on.
inline constexpr int LongCommTableLevel = 255;

// KYR Grand: 32 bytes; KYRB and KYRC from LongCommTableLevel: the long form of 24 bytes;
// otherwise 20 bytes.
TCommTableForm CommTableForm(int type, int level);

}  // namespace kyr
