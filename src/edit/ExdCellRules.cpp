/*
 * Converts between the stored System, Space and Address of an EXD row and the texts the editor
 * shows, in each PLC family's notation. Reading goes cell by cell: parseSpace or spaceCode gives
 * the code that parseAddress and addressText need, and rowOf chains them to build the stored row,
 * packing family 7's selector and file number into the space byte and address. nextAddress parses
 * the row above, steps it, then reads its own text back so a new row never gets an address the
 * cell would refuse. The free function checks an edited table number against the project's other
 * tables.
 */
#include "edit/ExdCellRules.h"

#include <algorithm>
#include <cctype>

#include "edit/ExdTexts.h"
#include "edit/ReferenceText.h"
#include "model/AddressNotation.h"
#include "model/DataClass.h"
#include "model/PlcTables.h"

namespace kyr {

namespace {

constexpr int FamilyHitachiEc = 6;
constexpr int FamilyAllenBradley = 7;
constexpr int FamilyHitachiH = 9;
constexpr int FamilyKoyo = 10;
constexpr int FamilySiemens = 14;
constexpr int FamilyFanuc = 15;
constexpr int FamilyNrx = 16;
constexpr int FamilySaia = 18;

// A System byte is signed and a negative one marks the row empty, so a row cannot name a
// station above this.
constexpr int LargestRowSystem = 127;
// Address ceilings by notation: decimal up to 32767, family 16 hexadecimal up to 0xFFFE, terminal
// spaces the full 16 bits; the modulo wraps a stepped address back into 16 bits.
constexpr long LargestDecimalAddress = 32767;
constexpr long LargestHexAddress = 0xFFFE;
constexpr long LargestTerminalAddress = 0xFFFF;
constexpr long AddressModulo = 0x10000;
// In family 7 the element fills the low byte of the stored address and the file number the high
// byte, while the selector sits in bits 6-7 of the space byte.
constexpr int LargestElement = 255;
constexpr int LargestSelector = 2;
constexpr int SelectorShift = 6;
constexpr int FileNumberShift = 8;
// Family 6 typed numbers lie below this.
constexpr int Family6TypedLimit = 1000;
// Spaces from this code on step by 16 bits in families 15 and 18.
constexpr int FirstSixteenBitStepCode = 3;
constexpr int WideStep = 16;
constexpr int DoubleStep = 2;
// The family-9 timer/counter space counts in decimal, its other word spaces in hexadecimal.
constexpr int Family9TimerCounterCode = 5;
constexpr int Family9LargestTimerCounter = 9999;

// No named space (nullopt) counts as a word space.
bool isTerminal(std::optional<int> space) { return space && *space >= FirstTerminalSpace; }

// Digits of `base` only (no sign, no blanks), up to `largest`.
std::optional<long> parseNumber(std::string_view text, int base, long largest) {
    // An empty cell never reads; letters count only in base 16, so "1A" gives 26 there but fails
    // in base 10.
    if (text.empty()) return std::nullopt;
    long value = 0;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        int digit = -1;
        if (std::isdigit(u)) digit = c - '0';
        else if (base == 16 && std::isxdigit(u)) digit = std::toupper(u) - 'A' + 10;
        if (digit < 0 || digit >= base) return std::nullopt;
        value = value * base + digit;
        // Checking after each digit stops before the value can outgrow a long, whatever the length
        // of the text.
        if (value > largest) return std::nullopt;
    }
    return value;
}

std::string upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

std::string range(long low, long high) { return std::to_string(low) + ".." + std::to_string(high); }

}  // namespace

// Reads the family and the system limits once; the highest system is capped at LargestRowSystem,
// the lowest is taken as the project gives it.
ExdCellRules::ExdCellRules(const TKyrData& data)
    : data_(data),
      family_(data.PlcFamily()),
      hasSystemNumbers_(!data.HasNoSystemNumbers()),
      lowestSystem_(data.LowestSystemNumber()),
      highestSystem_(std::min(data.HighestSystemNumber(), LargestRowSystem)) {}

ExdCells ExdCellRules::cellsOf(const ExdRowValue& row) const {
    // A negative System marks an empty row, so all three cells stay empty.
    if (row.system < 0) return {};
    ExdCells cells;
    // Without system numbers every used row shows "*" instead of its stored value.
    cells.system = hasSystemNumbers_ ? std::to_string(row.system) : "*";
    cells.space = referenceSpaceText(data_, SpaceList::Word, row.space, row.address);
    cells.address = referenceAddressText(data_, row.space, row.address);
    return cells;
}

std::optional<int> ExdCellRules::parseSystem(std::string_view cell) const {
    // Any text reads as system 0 when the project has no system numbers.
    if (!hasSystemNumbers_) return 0;
    const auto value = parseNumber(cell, 10, highestSystem_);
    // parseNumber enforces the upper limit; the lower one is checked here.
    if (!value || *value < lowestSystem_) return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<ExdSpace> ExdCellRules::parseSpace(std::string_view cell) const {
    if (family_ == FamilyAllenBradley) {
        // Family 7 names are compared in upper case, so lower-case typing reads too; other
        // families pass the cell as typed.
        const auto parsed = family7ParseSpace(upper(cell));
        if (!parsed) return std::nullopt;
        return ExdSpace{parsed->code, parsed->fileNumber};
    }
    const int code = spaceNameToCode(family_, cell);
    if (code < 0) return std::nullopt;
    return ExdSpace{code, 0};
}

std::string ExdCellRules::spaceText(const ExdSpace& space) const {
    if (family_ == FamilyAllenBradley) return family7SpaceText(space.code, space.fileNumber);
    return std::string(spaceShortName(family_, space.code));
}

std::string ExdCellRules::defaultSpaceText() const {
    // Empty when the family has no word spaces; otherwise the name of space code 0, with file
    // number 0 in family 7.
    if (plcSpaceNames(family_, SpaceList::Word).empty()) return {};
    return spaceText(ExdSpace{0, 0});
}

std::optional<int> ExdCellRules::spaceCode(std::string_view cell) const {
    // Word spaces are tried first; a terminal space matches only by its exact name, and codes
    // without a name are skipped.
    if (const auto space = parseSpace(cell)) return space->code;
    for (int code = FirstTerminalSpace; code <= SpaceCodeMask; ++code) {
        const std::string_view name = terminalSpaceName(code);
        if (!name.empty() && name == cell) return code;
    }
    return std::nullopt;
}

std::optional<ExdAddress> ExdCellRules::parseElement(std::optional<int> space,
                                                     std::string_view cell) const {
    const int element = numberBeforeDot(cell);
    const int selector = numberAfterDot(cell);
    // The element must lie in 0..255 and the part after the dot in 0..2; a negative value from
    // either helper is refused.
    if (element < 0 || element > LargestElement) return std::nullopt;
    if (selector < 0 || selector > LargestSelector) return std::nullopt;
    const bool hasDot = cell.find('.') != std::string_view::npos;
    // A sub-element only where the space has one, so the stored selector means something.
    if (hasDot && space && !family7HasSelector(*space)) return std::nullopt;
    return ExdAddress{static_cast<std::uint16_t>(element), selector};
}

std::optional<ExdAddress> ExdCellRules::parseAddress(std::optional<int> space,
                                                     std::string_view cell) const {
    auto word = [](std::optional<long> v) -> std::optional<ExdAddress> {
        if (!v) return std::nullopt;
        return ExdAddress{static_cast<std::uint16_t>(*v), 0};
    };
    // Terminal spaces are tested first, so they read as decimal 0..65535 in every family.
    if (isTerminal(space)) return word(parseNumber(cell, 10, LargestTerminalAddress));
    if (family_ == FamilyAllenBradley) return parseElement(space, cell);
    if (family_ == FamilyNrx) return word(parseNumber(cell, 16, LargestHexAddress));
    // Family 6 turns the typed number into its stored form; a number the space does not take
    // fails.
    if (space && family_ == FamilyHitachiEc) {
        const auto typed = parseNumber(cell, 10, Family6TypedLimit);
        if (!typed) return std::nullopt;
        const auto stored = family6TypedToStored(*space, static_cast<int>(*typed));
        if (!stored) return std::nullopt;
        return ExdAddress{*stored, 0};
    }
    if (space && family_ == FamilyHitachiH) {
        const auto parsed = family9Parse(*space, cell);
        if (!parsed) return std::nullopt;
        return ExdAddress{parsed->word, 0};
    }
    if (space && family_ == FamilyKoyo) {
        const auto parsed = family10Parse(*space, cell);
        // An empty cell is refused here even if the family-10 parser returns a value for it.
        if (!parsed || cell.empty()) return std::nullopt;
        return ExdAddress{*parsed, 0};
    }
    // Families 6, 9 and 10 without a known space fall through to plain decimal 0..32767, like the
    // other families.
    return word(parseNumber(cell, 10, LargestDecimalAddress));
}

std::string ExdCellRules::addressText(std::optional<int> space, const ExdAddress& address) const {
    if (isTerminal(space)) return std::to_string(address.address);
    if (family_ == FamilyAllenBradley) {
        // Only the low byte is the element; the high byte holds the file number rowOf packs in.
        std::string text = std::to_string(address.address & LargestElement);
        // With no known space the selector shows only when it is nonzero.
        const bool withSelector = space ? family7HasSelector(*space) : address.selector > 0;
        if (withSelector) text += "." + std::to_string(address.selector);
        return text;
    }
    if (family_ == FamilyNrx) return hexText(address.address);
    if (space && (family_ == FamilyHitachiEc || family_ == FamilyHitachiH || family_ == FamilyKoyo))
        return formatAddress(family_, static_cast<std::uint8_t>(*space), address.address);
    return std::to_string(address.address);
}

// Scans typed numbers 0..999 and joins each run of accepted ones as "low..high"; if a space took
// 0..99 and 200..299 the text would be "0..99, 200..299".
std::string ExdCellRules::family6Ranges(int code) const {
    std::string text;
    int typed = 0;
    while (typed < Family6TypedLimit) {
        if (!family6Accepts(code, typed)) {
            ++typed;
            continue;
        }
        const int low = typed;
        while (typed < Family6TypedLimit && family6Accepts(code, typed)) ++typed;
        if (!text.empty()) text += ", ";
        text += range(low, typed - 1);
    }
    return text;
}

std::string ExdCellRules::expectedAddress(std::optional<int> space) const {
    // Each text starts with the translated prefix and ends with the range or form parseAddress
    // takes for this space.
    std::string text(tr(exdtexts::Expected));
    if (isTerminal(space)) return text + range(0, LargestTerminalAddress);
    if (family_ == FamilyAllenBradley) {
        const bool withSelector = space && family7HasSelector(*space);
        return text + std::string(tr(withSelector ? exdtexts::ElementWithSub : exdtexts::Element));
    }
    if (family_ == FamilyNrx)
        return text + "0.." + hexText(LargestHexAddress) + std::string(tr(exdtexts::Hexadecimal));
    if (space && family_ == FamilyHitachiEc) return text + family6Ranges(*space);
    if (space && family_ == FamilyHitachiH) {
        // Code 5 counts timers and counters in decimal; the family's other word spaces take
        // hexadecimal.
        if (*space == Family9TimerCounterCode) return text + range(0, Family9LargestTimerCounter);
        return text + "0.." + hexText(LargestTerminalAddress) + std::string(tr(exdtexts::Hexadecimal));
    }
    if (space && family_ == FamilyKoyo)
        return text + "0.." + octalText(LargestTerminalAddress) + std::string(tr(exdtexts::Octal));
    return text + range(0, LargestDecimalAddress);
}

std::string ExdCellRules::nextAddress(std::string_view aboveSpace, std::string_view aboveAddress,
                                      std::optional<int> space) const {
    // The first address the row's space takes: family 6 spaces start at different numbers.
    auto first = [&] {
        if (space && family_ == FamilyHitachiEc && !isTerminal(space)) {
            for (int typed = 0; typed < Family6TypedLimit; ++typed)
                if (family6Accepts(*space, typed)) return std::to_string(typed);
        }
        return addressText(space, ExdAddress{});
    };
    if (aboveAddress.empty()) return first();
    // The row above is read in its own space, which may differ from this row's.
    const auto above = parseAddress(spaceCode(aboveSpace), aboveAddress);
    if (!above) return first();

    const int code = space.value_or(0);
    // Steps by family: family 7 goes to the next element and wraps 255 to 0, family 6 to the next
    // typed number its space takes, family 16 by 2 wrapping at 0x10000, families 15 and 18 by 16
    // from space code 3 on, family 14 by 2, families 9 and 10 by 1 wrapping, all others by 1.
    long next = above->address + 1;
    if (family_ == FamilyAllenBradley) {
        next = above->address < LargestElement ? above->address + 1 : 0;
    } else if (family_ == FamilyHitachiEc && space && !isTerminal(space)) {
        // Works in typed numbers, skipping those the space refuses; running past 999 falls back to
        // the space's first address.
        int typed = family6StoredToTyped(above->address) + 1;
        while (typed < Family6TypedLimit && !family6Accepts(code, typed)) ++typed;
        if (typed >= Family6TypedLimit) return first();
        next = *family6TypedToStored(code, typed);
    } else if (family_ == FamilyNrx) {
        next = (above->address + DoubleStep) % AddressModulo;
    } else if ((family_ == FamilyFanuc || family_ == FamilySaia) && code >= FirstSixteenBitStepCode) {
        next = above->address + WideStep;
    } else if (family_ == FamilySiemens) {
        next = above->address + DoubleStep;
    } else if (family_ == FamilyHitachiH || family_ == FamilyKoyo) {
        next %= AddressModulo;
    }
    // A step past 16 bits restarts at the first address.
    if (next > LargestTerminalAddress) return first();
    // The selector of the row above is carried over.
    const std::string text =
        addressText(space, ExdAddress{static_cast<std::uint16_t>(next), above->selector});
    // The text must read back: decimal 32767 steps to 32768, which parseAddress refuses, so the
    // row gets "0" instead.
    return parseAddress(space, text) ? text : first();
}

ExdRowValue ExdCellRules::rowOf(const ExdCells& cells) const {
    // An empty System cell gives the default row with system -1, the empty-row mark.
    if (cells.system.empty()) return {};
    ExdRowValue row;
    const auto system = parseSystem(cells.system);
    // A System that does not read is stored as 0.
    row.system = static_cast<std::int8_t>(system.value_or(0));
    // Terminal spaces store just their code, without a selector or file number.
    if (const auto code = spaceCode(cells.space); isTerminal(code)) {
        row.space = static_cast<std::uint8_t>(*code);
        row.address = parseAddress(code, cells.address).value_or(ExdAddress{}).address;
        return row;
    }
    const ExdSpace space = parseSpace(cells.space).value_or(ExdSpace{});
    const ExdAddress address = parseAddress(space.code, cells.address).value_or(ExdAddress{});
    if (family_ == FamilyAllenBradley) {
        // Selector 1, code 3, file 7 and element 12 give space byte 64|3 = 67 and address 7*256+12
        // = 1804.
        row.space = static_cast<std::uint8_t>((address.selector << SelectorShift) | space.code);
        row.address = static_cast<std::uint16_t>((space.fileNumber << FileNumberShift) |
                                                 (address.address & LargestElement));
        return row;
    }
    row.space = static_cast<std::uint8_t>(space.code);
    row.address = address.address;
    return row;
}

ExdNumberCheck checkExdTableNumber(const TKyrData& data, const TExdTab& table,
                                   std::string_view text) {
    // Unchanged text is accepted without parsing.
    if (text == std::to_string(table.Number())) return {table.Number(), {}};
    const auto number = parseNumber(text, 10, HighestExdTableNumber);
    if (!number) return {std::nullopt, std::string(tr(exdtexts::BadTableNumber))};
    const int index = data.IndexOfExdTable(static_cast<int>(*number));
    // Only another table counts as a clash: "03" typed on table 3 finds table 3 itself and is
    // accepted as 3.
    if (index >= 0 && &data.ExdTable(index) != &table)
        return {std::nullopt, std::string(tr(exdtexts::TableNumberUsed))};
    return {static_cast<int>(*number), {}};
}

}  // namespace kyr
