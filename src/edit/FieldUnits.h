#pragma once

#include <cstdint>

#include "edit/EditResult.h"

namespace kyr {

// The data unit of a field's source: the flag bits 0x08, 0x10 and 0x20 in every kind's
// flags. None stands for a record with no unit bit set.
enum class DataUnit : std::uint8_t { None, Byte, Word, Dword };

inline constexpr int SmallestSourceLength = 1;
inline constexpr int LargestSourceLength = 4;

// Bytes of one unit (None counts as a byte).
int unitBytes(DataUnit unit);
DataUnit unitOfFlags(std::uint16_t flags);
std::uint8_t unitFlag(DataUnit unit);

// The longest source a unit allows: Word 2, Dword 1, otherwise 4.
int largestLength(DataUnit unit);
// A typed length put back into 1 .. the unit's limit.
int limitLength(DataUnit unit, int length);

// Choosing a unit while `length` data units are set: Word with 3 or more, and Dword with 2
// or more, are refused (a beep) and another unit is chosen instead: Word for a Dword below
// length 3, else Byte.
struct UnitChoice {
    DataUnit unit;
    EditResult result;
};
UnitChoice chooseUnit(DataUnit wanted, int length);

}  // namespace kyr
