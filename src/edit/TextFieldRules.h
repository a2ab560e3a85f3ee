#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/EditResult.h"
#include "edit/FieldSource.h"

namespace kyr {

class TFunc;

// ---- Text (TXT) -------------------------------------------------------------------------------

struct TextValues {
    SourceValues source;
    int chars = 1;  // 1 .. largest width
    bool editable = false;
    bool instantEdit = false;  // only with editable
};
TextValues loadText(const FieldSourceRules& rules, const TFunc& func);
// The data units the characters take, for the range checks of the source.
int textUnits(int chars, DataUnit unit);
void storeText(const TextValues& values, const SourceRecord& record, TFunc& func);

// ---- Bargraph (BAR) ---------------------------------------------------------------------------

struct BarValues {
    SourceValues source;
    bool binary = false;
    bool sourceSigned = false;
    int width = 1;  // 1 .. largest width
    std::string begin, end;  // reals: the empty and the full bar
};
BarValues loadBar(const FieldSourceRules& rules, const TFunc& func);
void storeBar(const BarValues& values, const SourceRecord& record, TFunc& func);

// ---- Bit (BIT) --------------------------------------------------------------------------------

enum class BitFunction : std::uint8_t { Lamp, Button, Switch };

struct BitValues {
    SourceValues source;
    BitFunction function = BitFunction::Button;
    int bitPosition = 0;  // 0..15
    std::string firstText, secondText;  // terminal codes; the second for Lamp and Switch
};

inline constexpr int LargestBitPosition = 15;

bool hasSecondText(BitFunction function);
// The bit position box shows unless the source space is one of the family's bit spaces.
bool bitPositionVisible(const FieldSourceRules& rules, int spaceIndex);
BitValues loadBit(const FieldSourceRules& rules, const TFunc& func);
// Texts as stored: trailing blanks removed (one character stays), the shorter padded with
// blanks to the longer.
struct BitTexts {
    std::string first, second;
    int width = 1;
};
BitTexts bitTexts(std::string_view first, std::string_view second, bool twoTexts);
std::uint8_t bitFlags(const FieldSourceRules& rules, const BitValues& values);
void storeBit(const FieldSourceRules& rules, const BitValues& values, const SourceRecord& record,
              TFunc& func);

// ---- Selected text (TXS) ----------------------------------------------------------------------

struct TxsRow {
    std::string number;  // as typed
    std::string text;    // terminal codes
    friend bool operator==(const TxsRow&, const TxsRow&) = default;
};

struct SelectedTextValues {
    SourceValues source;
    bool binary = false;
    std::vector<TxsRow> rows;
    int chars = 1;  // the string length, 1 .. largest width
    bool hasDefault = false;
    std::string defaultText;
    bool editable = false;
    bool instantEdit = false;
    bool instantUpdate = false;
};

SelectedTextValues loadSelectedText(const FieldSourceRules& rules, const TFunc& func);

// Growing a text of the dialog to `length` characters: beyond the largest width the key is
// dropped with "Text is too long - max. character count is N"; beyond the character count
// the user is asked whether to raise it.
enum class TextGrowth { Accept, TooLong, AskRaiseCount };
TextGrowth txsTextGrowth(int length, int chars, int largestWidth);

// A new row after `current` (or at the end): the next number above the highest, text empty.
int insertTxsRow(std::vector<TxsRow>& rows, int current);
// Refused (with "Function must contain at least one row") for the last row.
EditResult deleteTxsRow(std::vector<TxsRow>& rows, int index);

// The row checks of OK: each number an integer 0..65535, no two equal.
struct TxsRowFault {
    int row = -1;
    std::string message;
};
std::optional<TxsRowFault> checkTxsRows(const std::vector<TxsRow>& rows);
// True when any text, or the default text, is longer than the character count.
bool txsTextsTooLong(const SelectedTextValues& values);
bool txsDefaultTooLong(const SelectedTextValues& values);

// `text` cut or padded with blanks to `chars`.
std::string fitText(std::string_view text, int chars);
// Stores count, string length, flags, length and the text buffer (rows checked before).
void storeSelectedText(const SelectedTextValues& values, const SourceRecord& record, TFunc& func);

// Trailing blanks removed.
std::string withoutTrailingBlanks(std::string_view text);

}  // namespace kyr
