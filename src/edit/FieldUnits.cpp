/*
 * Translates between a field's data unit, its flag bits and its byte size, and holds the rules
 * that tie a unit to how many units a source may span. limitLength and chooseUnit both take their
 * limits from largestLength, so a typed length and a unit choice are checked against the same
 * table.
 */
#include "edit/FieldUnits.h"

#include <algorithm>

namespace kyr {

namespace {
constexpr std::uint8_t ByteBit = 0x08;
constexpr std::uint8_t WordBit = 0x10;
constexpr std::uint8_t DwordBit = 0x20;
constexpr int LargestWordLength = 2;
constexpr int LargestDwordLength = 1;
}  // namespace

int unitBytes(DataUnit unit) {
    switch (unit) {
        case DataUnit::Word:
            return 2;
        case DataUnit::Dword:
            return 4;
        default:
            return 1;
    }
}

DataUnit unitOfFlags(std::uint16_t flags) {
    // Tested from the smallest unit up, so flags with several unit bits set read as Byte.
    if (flags & ByteBit) return DataUnit::Byte;
    if (flags & WordBit) return DataUnit::Word;
    if (flags & DwordBit) return DataUnit::Dword;
    return DataUnit::None;
}

std::uint8_t unitFlag(DataUnit unit) {
    switch (unit) {
        case DataUnit::Byte:
            return ByteBit;
        case DataUnit::Word:
            return WordBit;
        case DataUnit::Dword:
            return DwordBit;
        default:
            return 0;
    }
}

int largestLength(DataUnit unit) {
    if (unit == DataUnit::Word) return LargestWordLength;
    if (unit == DataUnit::Dword) return LargestDwordLength;
    return LargestSourceLength;
}

int limitLength(DataUnit unit, int length) {
    return std::clamp(length, SmallestSourceLength, largestLength(unit));
}

UnitChoice chooseUnit(DataUnit wanted, int length) {
    // Example: Dword at length 2 fails here and falls back to Word, while Dword at length 3 falls
    // back to Byte.
    if (length <= largestLength(wanted)) return {wanted, EditResult::Done};
    if (wanted == DataUnit::Dword && length <= largestLength(DataUnit::Word))
        return {DataUnit::Word, EditResult::Refused};
    return {DataUnit::Byte, EditResult::Refused};
}

}  // namespace kyr
