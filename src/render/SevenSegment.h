#pragma once

#include <QRect>
#include <cstdint>

namespace kyr {

// The segments a LUMQ display lights for a character: bit 0 segment a (top), then b, c, d,
// e, f clockwise, bit 6 segment g (middle). Codes outside 32..127 light nothing.
std::uint8_t sevenSegmentPattern(std::uint8_t code);

inline constexpr int SegmentCount = 7;

// Where segment 0..6 (a..g) and the decimal point lie inside one digit cell of the preview
// (ScreenGeometry::digitCell()).
QRect sevenSegmentRect(int segment);
QRect sevenSegmentPointRect();

}  // namespace kyr
