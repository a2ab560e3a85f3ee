/*
 * Converts between a field record and the values a field dialog edits, for text, bargraph, bit and
 * selected-text fields. Each load fills the shared source values through the rules object, then
 * reads the kind's own flags, sizes and texts. Each store writes the source record first, then the
 * kind's settings and a flag byte built from the unit and the booleans. Selected-text rows get
 * helpers to insert, delete and check them, and their store packs numbers and fixed-width texts
 * into the field buffer.
 */
#include "edit/TextFieldRules.h"

#include <algorithm>
#include <set>

#include "edit/FieldTexts.h"
#include "edit/NumberRules.h"
#include "model/Bytes.h"
#include "model/DataClass.h"
#include "model/Func.h"

namespace kyr {

namespace {

constexpr int FamilyFanuc = 15;
constexpr int FamilyFesto = 17;
constexpr long LargestStringNumber = 0xFFFF;

std::uint8_t boolFlag(bool on, std::uint8_t bit) { return on ? bit : 0; }

// Parses a typed row number. Blanks around it and one leading plus are dropped, then one to nine
// decimal digits are accepted; an empty or all-blank text, a minus or any other character gives no
// value. Nine digits keep the value below a billion, so it cannot overflow a long. Example: " +42
// " gives 42 and "4a" gives none.
std::optional<long> stringNumber(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    if (text.empty() || text.size() > 9) return std::nullopt;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

// ---- TXT ----------------------------------------------------------------------------------------

TextValues loadText(const FieldSourceRules& rules, const TFunc& func) {
    TextValues v;
    v.source = rules.load(func);
    // A stored character count of zero is read as one, keeping chars at or above 1.
    v.chars = std::max<int>(func.TxtChars(), 1);
    v.editable = func.TxtFlags() & TFunc::FlagEditable;
    // Instant edit is reported only for editable fields, whatever its own bit says.
    v.instantEdit = v.editable && (func.TxtFlags() & TFunc::FlagInstantEdit);
    // The source length is not read from the record; it is derived from the character count.
    v.source.length = textUnits(v.chars, v.source.unit);
    return v;
}

// Rounds up and never goes below 1. Example with a 2-byte unit: 5 characters give (5 + 1) / 2 = 3
// units.
int textUnits(int chars, DataUnit unit) {
    const int bytes = unitBytes(unit);
    return std::max(1, (chars + bytes - 1) / bytes);
}

void storeText(const TextValues& v, const SourceRecord& record, TFunc& func) {
    FieldSourceRules::store(record, func);
    func.SetTxtChars(static_cast<std::uint8_t>(v.chars));
    // Instant edit is written only together with editable, matching the load side.
    func.SetTxtFlags(unitFlag(v.source.unit) | boolFlag(v.editable, TFunc::FlagEditable) |
                     boolFlag(v.editable && v.instantEdit, TFunc::FlagInstantEdit));
}

// ---- BAR ----------------------------------------------------------------------------------------

BarValues loadBar(const FieldSourceRules& rules, const TFunc& func) {
    BarValues v;
    v.source = rules.load(func);
    v.binary = func.BarFlags() & TFunc::FlagBinary;
    v.sourceSigned = func.BarFlags() & TFunc::BarSigned;
    // A stored width of zero is read as one.
    v.width = std::max<int>(func.BarWidth(), 1);
    v.begin = realText(func.BarEmpty());
    v.end = realText(func.BarFull());
    return v;
}

void storeBar(const BarValues& v, const SourceRecord& record, TFunc& func) {
    FieldSourceRules::store(record, func);
    // The length is passed through limitLength for the chosen unit before it is narrowed to a
    // byte.
    func.SetSourceLength(static_cast<std::uint8_t>(limitLength(v.source.unit, v.source.length)));
    func.SetBarWidth(static_cast<std::uint8_t>(v.width));
    func.SetBarEmpty(realOrZero(v.begin));
    func.SetBarFull(realOrZero(v.end));
    std::uint16_t flags = unitFlag(v.source.unit) | boolFlag(v.binary, TFunc::FlagBinary);
    if (v.sourceSigned) flags |= TFunc::BarSigned;
    func.SetBarFlags(flags);
}

// ---- BIT ----------------------------------------------------------------------------------------

bool hasSecondText(BitFunction function) { return function != BitFunction::Button; }

// A negative space code counts as visible. Otherwise the box hides for codes the family treats as
// bit spaces for the bit kind.
bool bitPositionVisible(const FieldSourceRules& rules, int spaceIndex) {
    const int code = rules.spaceCode(spaceIndex);
    return code < 0 || !TFunc::IsBitSpace(rules.family(), TFunc::KindBit,
                                          static_cast<std::uint8_t>(code));
}

BitValues loadBit(const FieldSourceRules& rules, const TFunc& func) {
    BitValues v;
    v.source = rules.load(func);
    const std::uint8_t flags = func.BitFlags();
    // The function comes from two flag bits: not editable is a lamp, editable with two texts is a
    // switch, and editable without is a button.
    if (!(flags & TFunc::FlagEditable)) v.function = BitFunction::Lamp;
    else if (flags & TFunc::BitTwoTexts) v.function = BitFunction::Switch;
    else v.function = BitFunction::Button;
    // Stored positions above 15 are cut to 15.
    v.bitPosition = std::min<int>(func.BitPosition(), LargestBitPosition);
    v.firstText = std::string(func.BitFirstText());
    v.secondText = std::string(func.BitSecondText());
    return v;
}

// An empty or all-blank text gives an empty string.
std::string withoutTrailingBlanks(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string{} : std::string(text.substr(0, last + 1));
}

BitTexts bitTexts(std::string_view first, std::string_view second, bool twoTexts) {
    // One character always stays, so a blank text is one blank.
    const auto trim = [](std::string_view t) {
        std::string out = withoutTrailingBlanks(t);
        return out.empty() ? std::string(1, ' ') : out;
    };
    BitTexts out;
    out.first = trim(first);
    if (twoTexts) {
        out.second = trim(second);
        // Both texts are padded to the longer one. Example: "ON" and "OFF" become "ON " and "OFF",
        // with width 3.
        const std::size_t width = std::max(out.first.size(), out.second.size());
        out.first.resize(width, ' ');
        out.second.resize(width, ' ');
    }
    out.width = static_cast<int>(out.first.size());
    return out;
}

std::uint8_t bitFlags(const FieldSourceRules& rules, const BitValues& v) {
    const int code = rules.spaceCode(v.source.spaceIndex);
    // A source counts as PLC when its space code is non-negative and below FirstTerminalSpace.
    const bool plc = code >= 0 && code < FirstTerminalSpace;
    DataUnit unit = v.source.unit;
    // Family 17 stores PLC sources as word units, and family 15 turns an unset unit into byte;
    // otherwise the chosen unit is stored.
    if (rules.family() == FamilyFesto && plc) unit = DataUnit::Word;
    if (rules.family() == FamilyFanuc && unit == DataUnit::None) unit = DataUnit::Byte;
    // Editable is set for button and switch, and two texts for lamp and switch, so load reads back
    // the same function.
    return static_cast<std::uint8_t>(
        unitFlag(unit) | boolFlag(v.function != BitFunction::Lamp, TFunc::FlagEditable) |
        boolFlag(v.function != BitFunction::Button, TFunc::BitTwoTexts));
}

void storeBit(const FieldSourceRules& rules, const BitValues& v, const SourceRecord& record,
              TFunc& func) {
    FieldSourceRules::store(record, func);
    int bit = 0;
    // The typed position is used only while the box shows. For bit spaces the position comes from
    // the source record when it has one, else 0.
    if (bitPositionVisible(rules, v.source.spaceIndex))
        bit = std::clamp(v.bitPosition, 0, LargestBitPosition);
    else if (record.bit)
        bit = *record.bit;
    func.SetBitPosition(static_cast<std::uint8_t>(bit));
    func.SetBitFlags(bitFlags(rules, v));
    const BitTexts texts = bitTexts(v.firstText, v.secondText, hasSecondText(v.function));
    // The buffer holds the first text followed directly by the second, both of the same width; a
    // button stores only its first.
    func.SetBuffer(texts.first + texts.second);
}

// ---- TXS ----------------------------------------------------------------------------------------

SelectedTextValues loadSelectedText(const FieldSourceRules& rules, const TFunc& func) {
    SelectedTextValues v;
    v.source = rules.load(func);
    v.binary = func.TxsFlags() & TFunc::FlagBinary;
    // A stored length of zero is read as one; the row numbers below are turned into decimal text.
    v.chars = std::max<int>(func.TxsStrLen(), 1);
    for (std::size_t i = 0; i < func.TxsCount(); ++i)
        v.rows.push_back({std::to_string(func.TxsNumber(i)), std::string(func.TxsString(i))});
    // A field with no rows loads one row numbered 0 with empty text, so the dialog always has a
    // row to edit.
    if (v.rows.empty()) v.rows.push_back({"0", {}});
    v.hasDefault = func.TxsHasDefault();
    v.defaultText = std::string(func.TxsDefaultString());
    const std::uint8_t flags = func.TxsFlags();
    v.editable = flags & TFunc::FlagEditable;
    v.instantEdit = flags & TFunc::FlagInstantEdit;
    v.instantUpdate = flags & TFunc::FlagInstantUpdate;
    return v;
}

// The checks run in this order, so a length past both limits is TooLong. Example with chars 8 and
// largestWidth 20: length 10 asks, and 21 is refused.
TextGrowth txsTextGrowth(int length, int chars, int largestWidth) {
    if (length > largestWidth) return TextGrowth::TooLong;
    if (length > chars) return TextGrowth::AskRaiseCount;
    return TextGrowth::Accept;
}

int insertTxsRow(std::vector<TxsRow>& rows, int current) {
    // The new number is one above the highest parsable number below 65535. Rows that don't parse
    // or hold 65535 are ignored, and with none left the number is 0. Example: rows "3", "7", "x"
    // give 8.
    long next = 0;
    for (const TxsRow& r : rows)
        if (const auto n = stringNumber(r.number); n && *n < LargestStringNumber)
            next = std::max(next, *n + 1);
    // A current of -1 or past the end appends the row; otherwise it goes right after current. The
    // new row's index is returned.
    const int at = current < 0 || current >= static_cast<int>(rows.size())
                       ? static_cast<int>(rows.size())
                       : current + 1;
    rows.insert(rows.begin() + at, TxsRow{std::to_string(next), {}});
    return at;
}

// Both the last remaining row and an out-of-range index are refused, leaving the rows unchanged.
EditResult deleteTxsRow(std::vector<TxsRow>& rows, int index) {
    if (rows.size() <= 1 || index < 0 || index >= static_cast<int>(rows.size()))
        return EditResult::Refused;
    rows.erase(rows.begin() + index);
    return EditResult::Done;
}

std::optional<TxsRowFault> checkTxsRows(const std::vector<TxsRow>& rows) {
    std::set<long> seen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto n = stringNumber(rows[i].number);
        // The first faulty row is reported: a number that does not parse or exceeds 65535, or one
        // already seen. Values are compared, so "007" and "7" clash.
        if (!n || *n > LargestStringNumber)
            return TxsRowFault{static_cast<int>(i), std::string(tr(fieldtexts::BadStringNumber))};
        if (!seen.insert(*n).second)
            return TxsRowFault{static_cast<int>(i), std::string(tr(fieldtexts::NumberUsed))};
    }
    return std::nullopt;
}

bool txsTextsTooLong(const SelectedTextValues& v) {
    return std::any_of(v.rows.begin(), v.rows.end(), [&](const TxsRow& r) {
        return static_cast<int>(r.text.size()) > v.chars;
    });
}

bool txsDefaultTooLong(const SelectedTextValues& v) {
    return v.hasDefault && static_cast<int>(v.defaultText.size()) > v.chars;
}

std::string fitText(std::string_view text, int chars) {
    // A negative count gives an empty string. The text is cut to chars bytes, then padded with
    // blanks to exactly chars.
    std::string out(text.substr(0, static_cast<std::size_t>(std::max(chars, 0))));
    out.resize(static_cast<std::size_t>(std::max(chars, 0)), ' ');
    return out;
}

void storeSelectedText(const SelectedTextValues& v, const SourceRecord& record, TFunc& func) {
    FieldSourceRules::store(record, func);
    func.SetSourceLength(static_cast<std::uint8_t>(limitLength(v.source.unit, v.source.length)));
    func.SetTxsStrLen(static_cast<std::uint8_t>(v.chars));
    func.SetTxsCount(static_cast<std::uint16_t>(v.rows.size()));
    func.SetTxsHasDefault(v.hasDefault);
    func.SetTxsFlags(unitFlag(v.source.unit) | boolFlag(v.binary, TFunc::FlagBinary) |
                     boolFlag(v.editable, TFunc::FlagEditable) |
                     boolFlag(v.instantEdit, TFunc::FlagInstantEdit) |
                     boolFlag(v.instantUpdate, TFunc::FlagInstantUpdate));
    Bytes buffer(v.rows.size() * 2);
    // Buffer layout: one 16-bit little-endian number per row, then each row's text fitted to
    // chars, then the default text when present. Example: 2 rows with chars 4 give 4 + 8 bytes,
    // and 16 with a default. A number that does not parse is stored as 0.
    for (std::size_t i = 0; i < v.rows.size(); ++i)
        bytes::setU16le(buffer, 2 * i,
                        static_cast<std::uint16_t>(stringNumber(v.rows[i].number).value_or(0)));
    for (const TxsRow& r : v.rows) {
        const std::string t = fitText(r.text, v.chars);
        buffer.insert(buffer.end(), t.begin(), t.end());
    }
    if (v.hasDefault) {
        const std::string t = fitText(v.defaultText, v.chars);
        buffer.insert(buffer.end(), t.begin(), t.end());
    }
    func.SetBuffer(std::span<const std::uint8_t>(buffer));
}

}  // namespace kyr
