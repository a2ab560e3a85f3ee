#pragma once

#include <cstdint>
#include <string>

#include "model/PlcTables.h"

namespace kyr {

class TFunc;
class TKyrData;

// The texts of one PLC or terminal reference (system, space, address) exactly as the
// function list shows them, shared by every view that lists references (function list,
// printed function tables, cross-reference) so that they cannot disagree.

// Which of a field's two references.
enum class FieldRef : std::uint8_t { Source, Offset };

// The System text: "" for a terminal space (code 20 and up), "*" when the project has no
// system numbers, otherwise the number in decimal.
std::string referenceSystemText(const TKyrData& data, int system, std::uint8_t spaceByte);

// The Space text: the space's name from `list` (terminal spaces by their own names, "??" for
// a code that names nothing), followed for family 7 and a PLC space by the file number, the
// high byte of `address`.
std::string referenceSpaceText(const TKyrData& data, SpaceList list, std::uint8_t spaceByte,
                               std::uint16_t address);

// The Address text in the family's notation: family 7 the element, plus "." and the selector
// for T, C and R; family 6 the typed number; families 9 and 10 their address text (`bit` is
// the family-9 bit of a bit space); family 16 hexadecimal; otherwise decimal. Terminal spaces
// are always decimal.
std::string referenceAddressText(const TKyrData& data, std::uint8_t spaceByte,
                                 std::uint16_t address, std::uint8_t bit = 0);

// The same three texts for a field's source or offset. A BIT field names its source from the
// family's bit list; its source address carries the bit position: inside the address text for
// a family-9 bit space, as "." and the bit number after it when the source is not one of the
// family's bit spaces. The offset is always a word reference; its System text is the field's
// System for a PLC offset space.
std::string fieldSystemText(const TFunc& func, FieldRef ref);
std::string fieldSpaceText(const TFunc& func, FieldRef ref);
std::string fieldAddressText(const TFunc& func, FieldRef ref);

}  // namespace kyr
