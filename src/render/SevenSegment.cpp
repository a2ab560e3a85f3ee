/*
 * Supplies the segment bitmask for each character code and the fixed layout of the seven segments
 * and the point inside one digit cell. The table covers codes 32..127, indexed by code minus 32.
 * The rectangles are given relative to the cell's top left corner, and the painter translates them
 * to each digit's position.
 */
#include "render/SevenSegment.h"

#include <array>

namespace kyr {

namespace {

constexpr int FirstCode = 32;
constexpr int LastCode = 127;

constexpr std::array<std::uint8_t, LastCode - FirstCode + 1> kPatterns{
    0x00, 0x0a, 0x22, 0x09, 0x49, 0x24, 0x49, 0x20, 0x39, 0x0f, 0x49, 0x46, 0x08, 0x40, 0x00, 0x52,
    0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f, 0x48, 0x51, 0x49, 0x41, 0x49, 0x53,
    0x49, 0x77, 0x7d, 0x39, 0x5f, 0x79, 0x71, 0x3d, 0x76, 0x06, 0x1e, 0x7a, 0x38, 0x2b, 0x37, 0x3f,
    0x73, 0x6b, 0x31, 0x6d, 0x07, 0x3e, 0x2a, 0x6a, 0x49, 0x6e, 0x5b, 0x39, 0x64, 0x0f, 0x49, 0x08,
    0x20, 0x5f, 0x7c, 0x58, 0x5e, 0x7b, 0x71, 0x6f, 0x74, 0x04, 0x0d, 0x70, 0x18, 0x55, 0x54, 0x5c,
    0x73, 0x67, 0x50, 0x64, 0x78, 0x1c, 0x62, 0x1d, 0x49, 0x72, 0x52, 0x39, 0x30, 0x0f, 0x49, 0x00,
};

}  // namespace

std::uint8_t sevenSegmentPattern(std::uint8_t code) {
    // Control codes below 32 and the upper half 128..255 return no segments rather than reading
    // past the table.
    if (code < FirstCode || code > LastCode) return 0;
    return kPatterns[code - FirstCode];
}

}  // namespace kyr

namespace kyr {

namespace {

constexpr int SegLeft = 4;
constexpr int SegTop = 4;
constexpr int SegWidth = 18;
constexpr int SegHeight = 40;
constexpr int SegThick = 4;
constexpr int SegHalf = SegHeight / 2;
// Each vertical segment is half the height less the top bar and half the middle bar: 20 - 4 - 2 =
// 14. Upper verticals therefore run from y 8 to 22, the middle bar from 22 to 26, lower verticals
// from SegLower 26 to 40, and the bottom bar from 40 to 44.
constexpr int SegVertical = SegHalf - SegThick - SegThick / 2;
constexpr int SegRight = SegLeft + SegWidth - SegThick;
constexpr int SegLower = SegTop + SegHalf + SegThick / 2;
// Horizontal bars sit between the two vertical strokes: x 8 to 18, with the verticals at x 4 and
// SegRight 18.
constexpr int SegAcross = SegWidth - 2 * SegThick;

}  // namespace

QRect sevenSegmentRect(int segment) {
    switch (segment) {
        case 0: return {SegLeft + SegThick, SegTop, SegAcross, SegThick};
        case 1: return {SegRight, SegTop + SegThick, SegThick, SegVertical};
        case 2: return {SegRight, SegLower, SegThick, SegVertical};
        case 3: return {SegLeft + SegThick, SegTop + SegHeight - SegThick, SegAcross, SegThick};
        case 4: return {SegLeft, SegLower, SegThick, SegVertical};
        case 5: return {SegLeft, SegTop + SegThick, SegThick, SegVertical};
        case 6: return {SegLeft + SegThick, SegTop + SegHalf - SegThick / 2, SegAcross, SegThick};
        // Any segment number outside 0..6 gives an empty rectangle.
        default: return {};
    }
}

QRect sevenSegmentPointRect() {
    // The point sits 2 pixels right of the digit, at x 24..28 and y 40..44, inside the 30 × 48
    // digit cell.
    return {SegLeft + SegWidth + 2, SegTop + SegHeight - SegThick, SegThick, SegThick};
}

}  // namespace kyr
