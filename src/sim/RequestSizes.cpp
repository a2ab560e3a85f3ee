#include "sim/RequestSizes.h"

#include <array>

namespace kyr::sim {

namespace {

// Parameter bytes after the command code: a fixed size, a size the dialect chooses, or the
// first parameter (a count byte) plus a constant.
enum class SizeBy { Fixed, Dialect, Count };

struct SizeRule {
    std::uint8_t code;
    SizeBy by;
    int bytes;  // Fixed: the size; Count: added to the count byte
};

constexpr std::array<SizeRule, 33> Rules = {{
    {0x04, SizeBy::Fixed, 0},    // read clock
    {0x0C, SizeBy::Fixed, 8},    // set clock
    {0xB0, SizeBy::Fixed, 0},    // status
    {0xAC, SizeBy::Fixed, 0},    // firmware version
    {0xA8, SizeBy::Fixed, 0},    // BOOT version
    {0xB9, SizeBy::Fixed, 0},    // minimum tool versions
    {0xC4, SizeBy::Fixed, 1},    // memory clear
    {0xBC, SizeBy::Fixed, 0},    // read setup
    {0xBD, SizeBy::Fixed, 10},   // write setup
    {0xB6, SizeBy::Fixed, 0},    // free memory / LUM memory structure
    {0xB7, SizeBy::Fixed, 0},    // read communication table
    {0xC7, SizeBy::Fixed, 0},    // read communication table, long form
    {0xB8, SizeBy::Dialect, 0},  // write communication table
    {0xC8, SizeBy::Fixed, 24},   // write communication table, long form
    {0xB2, SizeBy::Fixed, 1},    // EXD list
    {0xC1, SizeBy::Fixed, 1},    // read EXD table
    {0xC2, SizeBy::Fixed, 65},   // write EXD table
    {0xB1, SizeBy::Dialect, 0},  // screen list (8-bit) / firmware flash erase
    {0xC5, SizeBy::Fixed, 1},    // screen list (16-bit)
    {0xC6, SizeBy::Fixed, 1},    // screen list continued
    {0xB4, SizeBy::Dialect, 0},  // locate screen
    {0xA1, SizeBy::Fixed, 3},    // read block
    {0xBE, SizeBy::Fixed, 4},    // read block in a bank
    {0xB3, SizeBy::Fixed, 3},    // allocate screen
    {0xA4, SizeBy::Count, 2},    // write block
    {0xBF, SizeBy::Count, 3},    // write block in a bank
    {0xB5, SizeBy::Fixed, 1},    // close screen
    {0xA2, SizeBy::Fixed, 3},    // LUM protocol list
    {0xA5, SizeBy::Count, 2},    // LUM block write
    {0xAF, SizeBy::Count, 3},    // firmware data block
    {0xAA, SizeBy::Fixed, 0},    // end of firmware programming
    {0xC0, SizeBy::Fixed, 1},    // switch to BOOT mode
    {0xC9, SizeBy::Fixed, 0},    // LUM: switch to BOOT mode
}};

std::size_t dialectParameters(std::uint8_t code, const RequestDialect& dialect) {
    switch (code) {
        case 0xB8:
            return dialect.commTableSize;
        case 0xB1:
            return dialect.bootLoader ? 4 : 1;  // flash erase: area and three key bytes
        default:  // 0xB4: number (one or two bytes) and memory selector
            return dialect.wideScreenNumbers ? 3 : 2;
    }
}

}  // namespace

std::optional<std::size_t> requestSize(std::span<const std::uint8_t> request,
                                       const RequestDialect& dialect) {
    if (request.empty()) return std::size_t{0};
    for (const SizeRule& r : Rules) {
        if (r.code != request[0]) continue;
        switch (r.by) {
            case SizeBy::Fixed:
                return 1 + static_cast<std::size_t>(r.bytes);
            case SizeBy::Dialect:
                return 1 + dialectParameters(r.code, dialect);
            case SizeBy::Count:
                if (request.size() < 2) return std::size_t{0};
                return 1 + static_cast<std::size_t>(request[1]) + static_cast<std::size_t>(r.bytes);
        }
    }
    return std::nullopt;
}

}  // namespace kyr::sim
