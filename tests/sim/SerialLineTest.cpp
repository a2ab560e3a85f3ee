#include <gtest/gtest.h>

#include "sim/SerialLine.h"

namespace kyr::sim {
namespace {

TEST(SerialLine, CharactersFollowEachOtherAtTheLinePace) {
    SerialLine line(57600);  // 11 bits: 190.97 µs a character
    EXPECT_EQ(line.carry(1, 0), 191);
    // Handed over while the first is still on the line: queued behind it.
    EXPECT_EQ(line.carry(1, 100), 382);
    // A quiet line starts the next character when it is handed over.
    EXPECT_EQ(line.carry(10, 10'000), 11'910);
    EXPECT_EQ(line.chars(), 12u);
    EXPECT_EQ(line.busyUs(), 2291);
}

TEST(SerialLine, ZeroBaudCarriesAtOnceAndCountsNoTime) {
    SerialLine line;
    EXPECT_EQ(line.carry(300, 5'000), 5'000);
    EXPECT_EQ(line.chars(), 300u);
    EXPECT_EQ(line.busyUs(), 0);
}

}  // namespace
}  // namespace kyr::sim
