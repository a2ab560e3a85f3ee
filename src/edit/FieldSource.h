#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/FieldUnits.h"
#include "model/PlcTables.h"

namespace kyr {

class TKyrData;
class TFunc;

// The data unit of a field's source (the unit bits of its kind's flags), and how many of them
// it reads: the length of NUM, TXS and BAR, the units a TXT's characters take, one for BIT.
DataUnit fieldDataUnit(const TFunc& func);
int fieldSourceUnits(const TFunc& func);

// The boxes of a field dialog's data-source group; a failed check names the one to focus.
enum class SourceBox {
    None,
    System,
    Space,
    Address,
    FileNumber,
    Selector,
    OffsetSpace,
    OffsetAddress,
    OffsetFileNumber,
    OffsetSelector,
    Length,
};

// What the boxes of the group hold, as typed.
struct SourceValues {
    int system = 0;
    int spaceIndex = 0;
    std::string address;
    std::string fileNumber;  // family 7 only
    std::string selector;    // family 7 T, C, R only
    int offsetSpaceIndex = 0;
    std::string offsetAddress;
    std::string offsetFileNumber;
    std::string offsetSelector;
    int length = 1;  // data units read (a text field: the units its characters take)
    DataUnit unit = DataUnit::Word;
};

// What the group stores into the field record.
struct SourceRecord {
    std::uint8_t system = 0;
    std::uint16_t address = 0;
    std::uint8_t space = 0;  // code, plus the family-7 selector × 64
    std::uint16_t offsetAddress = 0;
    std::uint8_t offsetSpace = 0;
    std::optional<std::uint8_t> bit;  // family 9 bit spaces: the bit the address names
    friend bool operator==(const SourceRecord&, const SourceRecord&) = default;
};

// The outcome of checking the group: the record, or the box to focus with the message to
// show (empty: only a beep).
struct SourceCheck {
    std::optional<SourceRecord> record;
    SourceBox box = SourceBox::None;
    std::string message;
    bool ok() const { return record.has_value(); }
};

// The rules of the data-source group for one project and field kind: which spaces the lists
// offer, which boxes show, how addresses are written and read, and the checks of OK.
class FieldSourceRules {
public:
    FieldSourceRules(const TKyrData& data, int kind);

    int family() const { return family_; }
    SpaceList list() const { return list_; }

    // The Space list (the PLC spaces, the terminal spaces, "KYR.SYS" in system mode with
    // protocol 3) and the Offset list (the PLC word spaces, "KYR.##", "-----").
    std::vector<std::string_view> spaceNames() const;
    std::vector<std::string_view> offsetSpaceNames() const;
    int spaceCode(int index) const;
    int spaceIndex(int code) const;
    int offsetSpaceCode(int index) const;
    int offsetSpaceIndex(int code) const;

    // The System box: hidden when the protocol has no system numbers.
    bool systemVisible() const;
    int lowestSystem() const;
    int highestSystem() const;
    int systemDigits() const;

    // Family 7 with a PLC space: the file number box (list indices 0..7) and the selector
    // box (T, C, R).
    bool fileNumberVisible(int spaceIndex) const;
    bool selectorVisible(int spaceIndex) const;
    bool offsetFileNumberVisible(int offsetIndex) const;
    bool offsetSelectorVisible(int offsetIndex) const;

    // The address text of a stored address in a space: the PLC's notation for families 6, 9
    // and 10, hexadecimal for family 16, the element for family 7, else decimal.
    std::string addressText(int code, std::uint16_t address, std::uint8_t bit = 0) const;

    // The boxes of a field (its length and unit as the record has them).
    SourceValues load(const TFunc& func) const;
    // The record the boxes stand for, checked in the dialog's order: the source address
    // parses, the offset address parses, the source fits a terminal space, the family rule
    // for the source, family 6 ranges, family 7 selector and file number, the offset in
    // "KYR.##" below 1000 bytes and the family rules for the offset.
    SourceCheck check(const SourceValues& values) const;
    // Only the conversion (no range rules): what the status line would say while typing.
    std::optional<SourceRecord> convert(const SourceValues& values) const;
    // Writes system, addresses and space bytes.
    static void store(const SourceRecord& record, TFunc& func);

private:
    struct Address {
        std::uint16_t stored = 0;
        long typed = 0;  // the number as typed (family 6: before the range table)
        std::optional<std::uint8_t> bit;
    };
    struct Parsed {
        std::optional<Address> address;
        SourceBox box = SourceBox::None;
        std::string message;
    };
    Parsed parseAddress(int code, std::string_view text, SourceBox box) const;
    SourceCheck checkSide(bool offset, const SourceValues& v, int code, const Address& a,
                          long length) const;
    SourceCheck fail(SourceBox box, std::string message = {}) const;

    const TKyrData& data_;
    int kind_;
    int family_;
    SpaceList list_;
};

}  // namespace kyr
