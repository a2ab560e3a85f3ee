/*
 * Turns a field record's data source into the texts of the dialog's boxes, and turns those texts
 * back into a record. FieldSourceRules reads the project's PLC family once and picks the bit or
 * word space list by field kind. load fills SourceValues from a TFunc. check parses the values and
 * applies the range rules, yielding either a SourceRecord or the box to focus. convert only
 * parses, and store writes a record back. Families 6, 7, 9, 10 and 16 get their own address
 * notation, and family 7 packs a file number and a selector into the stored bytes.
 */
#include "edit/FieldSource.h"

#include <algorithm>

#include "edit/FieldTexts.h"
#include "edit/TextFieldRules.h"
#include "model/AddressNotation.h"
#include "model/DataClass.h"
#include "model/Func.h"

namespace kyr {

namespace {

// Family numbers as TKyrData::PlcFamily returns them; any family not named here reads addresses in
// decimal.
constexpr int FamilyHitachiEc = 6;
constexpr int FamilyAllenBradley = 7;
constexpr int FamilyHitachiH = 9;
constexpr int FamilyKoyo = 10;
constexpr int FamilyNrx = 16;
// A family-7 address keeps the file number in its high byte and the element in its low byte, and
// the selector sits above the six bits of the space code. For example, file 3, element 10,
// selector 2 and code 5 store address 3*256+10 = 778 and space 5 | 2<<6 = 133.
constexpr long LargestAddress = 0xFFFF;
constexpr long LargestElement = 0xFF;
constexpr long LargestFileNumber = 255;
constexpr long LargestSelector = 2;
constexpr int SelectorShift = 6;
// The offset register in the terminal's "KYR.##" must start below this many bytes.
constexpr long KyrOffsetBytes = 1000;

bool isPlc(int code) { return code >= 0 && code < FirstTerminalSpace; }

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A whole number in `base`: decimal with an optional sign, hexadecimal digits only.
std::optional<long> parseLong(std::string_view text, int base) {
    text = trimmed(text);
    bool negative = false;
    // A sign is taken only in base 10, so '-1F' fails on the '-' in base 16, and a lone '+' or '-'
    // leaves nothing and fails.
    if (base == 10 && !text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    long value = 0;
    for (char c : text) {
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        if (d < 0) return std::nullopt;
        // Base 10 accepts only 0-9. The limit check below ends the loop before the long can
        // overflow: any nine-digit decimal fails by its ninth digit, and hexadecimal 1000000 fails
        // at its seventh.
        value = value * base + d;
        if (value > 0xFFFFFFL) return std::nullopt;  // far beyond any address
    }
    return negative ? -value : value;
}

// A small box (file number, selector): empty counts as 0.
std::optional<long> parseSmall(std::string_view text) {
    if (trimmed(text).empty()) return 0L;
    return parseLong(text, 10);
}

std::string notInteger(std::string_view text) {
    return std::string(tr(fieldtexts::NotIntegerHead)) + std::string(text) +
           std::string(tr(fieldtexts::NotIntegerTail));
}

}  // namespace

// Any kind other than NUM, TXS and BAR, BIT and TXT included, takes its unit from the TXT flags.
DataUnit fieldDataUnit(const TFunc& func) {
    switch (func.Kind()) {
        case TFunc::KindNum:
            return unitOfFlags(func.NumFlags());
        case TFunc::KindTxs:
            return unitOfFlags(func.TxsFlags());
        case TFunc::KindBar:
            return unitOfFlags(func.BarFlags());
        default:
            return unitOfFlags(func.TxtFlags());
    }
}

int fieldSourceUnits(const TFunc& func) {
    const DataUnit unit = fieldDataUnit(func);
    switch (func.Kind()) {
        case TFunc::KindNum:
        case TFunc::KindTxs:
        case TFunc::KindBar:
            return limitLength(unit, func.SourceLength());
        case TFunc::KindTxt:
            return textUnits(func.TxtChars(), unit);
        default:
            return 1;
    }
}

// The family and the list are fixed here, so the object follows the project as it was at
// construction. BIT fields get the bit space list, and every other kind gets the word list.
FieldSourceRules::FieldSourceRules(const TKyrData& data, int kind)
    : data_(data),
      kind_(kind),
      family_(data.PlcFamily()),
      list_(kind == TFunc::KindBit ? SpaceList::Bit : SpaceList::Word) {}

std::vector<std::string_view> FieldSourceRules::spaceNames() const {
    return sourceSpaceList(family_, list_);
}

std::vector<std::string_view> FieldSourceRules::offsetSpaceNames() const {
    return offsetSpaceList(family_);
}

// An index outside the list maps to -1, which check and convert reject as a bad Space; the name
// list is rebuilt on each call.
int FieldSourceRules::spaceCode(int index) const {
    if (index < 0 || index >= static_cast<int>(spaceNames().size())) return -1;
    return spaceIndexToCode(family_, list_, index);
}

// A code that the list lacks falls back to the index of the first terminal space, so such a field
// opens with that space selected.
int FieldSourceRules::spaceIndex(int code) const {
    const int index = spaceCodeToIndex(family_, list_, code);
    if (index >= 0 && index < static_cast<int>(spaceNames().size())) return index;
    return spaceCodeToIndex(family_, list_, FirstTerminalSpace);
}

int FieldSourceRules::offsetSpaceCode(int index) const {
    if (index < 0 || index >= static_cast<int>(offsetSpaceNames().size())) return -1;
    return spaceIndexToCode(family_, SpaceList::Word, index);
}

int FieldSourceRules::offsetSpaceIndex(int code) const {
    const int index = spaceCodeToIndex(family_, SpaceList::Word, code);
    const int size = static_cast<int>(offsetSpaceNames().size());
    if (index >= 0 && index < size) return index;
    return size - 1;  // "-----"
}

bool FieldSourceRules::systemVisible() const { return !data_.HasNoSystemNumbers(); }
int FieldSourceRules::lowestSystem() const { return data_.LowestSystemNumber(); }
int FieldSourceRules::highestSystem() const { return data_.HighestSystemNumber(); }
int FieldSourceRules::systemDigits() const { return data_.SystemDigits(); }

// family7HasFileNumber and family7HasSelector take the list index, not the space code; the code
// only has to be a PLC one. The offset variants pass the offset-list index to the same helpers.
bool FieldSourceRules::fileNumberVisible(int index) const {
    return family_ == FamilyAllenBradley && isPlc(spaceCode(index)) && family7HasFileNumber(index);
}

bool FieldSourceRules::selectorVisible(int index) const {
    return fileNumberVisible(index) && family7HasSelector(index);
}

bool FieldSourceRules::offsetFileNumberVisible(int index) const {
    return family_ == FamilyAllenBradley && isPlc(offsetSpaceCode(index)) &&
           family7HasFileNumber(index);
}

bool FieldSourceRules::offsetSelectorVisible(int index) const {
    return offsetFileNumberVisible(index) && family7HasSelector(index);
}

// A family-7 PLC address shows only its low byte, the element, because the file number has its own
// box; for example, 778 shows '10'. Every other case goes through formatAddress.
std::string FieldSourceRules::addressText(int code, std::uint16_t address,
                                          std::uint8_t bit) const {
    if (family_ == FamilyAllenBradley && isPlc(code)) return std::to_string(address & 0xFF);
    return formatAddress(family_, static_cast<std::uint8_t>(code), address, bit);
}

SourceValues FieldSourceRules::load(const TFunc& func) const {
    SourceValues v;
    v.system = func.System();
    v.spaceIndex = spaceIndex(func.SourceSpaceCode());
    v.offsetSpaceIndex = offsetSpaceIndex(func.OffsetSpaceCode());
    const std::uint8_t bit = func.Kind() == TFunc::KindBit ? func.BitPosition() : 0;
    const int code = spaceCode(v.spaceIndex);
    v.address = addressText(code, func.SourceAddr(), bit);
    if (fileNumberVisible(v.spaceIndex))
        v.fileNumber = family7FileNumberText(family_, func.SourceAddr());
    if (selectorVisible(v.spaceIndex))
        v.selector = family7SelectorText(family_, func.SourceSpace());
    const int offsetCode = offsetSpaceCode(v.offsetSpaceIndex);
    if (offsetCode != NoOffsetSpace) v.offsetAddress = addressText(offsetCode, func.OffsetAddr());
    if (offsetFileNumberVisible(v.offsetSpaceIndex))
        v.offsetFileNumber = family7FileNumberText(family_, func.OffsetAddr());
    if (offsetSelectorVisible(v.offsetSpaceIndex))
        v.offsetSelector = family7SelectorText(family_, func.OffsetSpace());
    v.unit = fieldDataUnit(func);
    // Only NUM, TXS and BAR take their length from the record, clamped by the unit; every other
    // kind loads 1.
    const bool hasLength = func.Kind() == TFunc::KindNum || func.Kind() == TFunc::KindTxs ||
                           func.Kind() == TFunc::KindBar;
    v.length = hasLength ? limitLength(v.unit, func.SourceLength()) : 1;
    return v;
}

// On every failure, p.box keeps the box passed in and p.address stays empty. A message is set only
// for text that doesn't parse; an out-of-range number leaves the message empty.
FieldSourceRules::Parsed FieldSourceRules::parseAddress(int code, std::string_view text,
                                                        SourceBox box) const {
    Parsed p;
    p.box = box;
    if (family_ == FamilyHitachiH || family_ == FamilyKoyo) {
        const std::string_view t = trimmed(text);
        if (family_ == FamilyHitachiH) {
            if (const auto wb = family9Parse(code, t)) {
                Address a{wb->word, wb->word, std::nullopt};
                if (isPlc(code) && code >= 6) a.bit = wb->bit;
                p.address = a;
                return p;
            }
        } else if (const auto stored = family10Parse(code, t)) {
            p.address = Address{*stored, *stored, std::nullopt};
            return p;
        }
        p.message = tr(fieldtexts::BadNumberEntry);
        return p;
    }
    // Family 16 PLC spaces read hexadecimal and all other spaces decimal; for example, '1F' is 31
    // in family 16 but is not an integer elsewhere.
    const int base = family_ == FamilyNrx && isPlc(code) ? 16 : 10;
    const auto value = parseLong(text, base);
    if (!value) {
        p.message = notInteger(trimmed(text));
        return p;
    }
    // Family 7 PLC spaces take only the element, 0..255, because the file number comes from its
    // own box. Other spaces take 0..65535, so '70000' only beeps.
    const long limit = family_ == FamilyAllenBradley && isPlc(code) ? LargestElement : LargestAddress;
    if (*value < 0 || *value > limit) return p;  // a beep
    Address a{static_cast<std::uint16_t>(*value), *value, std::nullopt};
    // Family 6 keeps the typed number in typed for the range rules and stores the table's value; a
    // number the table lacks stores 0, and checkSide then tests the typed number with
    // family6Accepts.
    if (family_ == FamilyHitachiEc && isPlc(code))
        a.stored = family6TypedToStored(code, static_cast<int>(*value)).value_or(0);
    p.address = a;
    return p;
}

SourceCheck FieldSourceRules::fail(SourceBox box, std::string message) const {
    SourceCheck c;
    c.box = box;
    c.message = std::move(message);
    return c;
}

// Checks one side, source or offset, in a fixed order and builds its record. Each failing address
// rule focuses that side's address box with no message; only the selector and file-number rules
// focus other boxes.
SourceCheck FieldSourceRules::checkSide(bool offset, const SourceValues& v, int code,
                                        const Address& a, long length) const {
    const SourceBox addressBox = offset ? SourceBox::OffsetAddress : SourceBox::Address;
    const long unit = unitBytes(v.unit);
    if (!offset && !TFunc::InternalRangeOk(code, a.typed * unit, length * unit))
        return fail(addressBox);
    // An offset in the first terminal space must start below KyrOffsetBytes bytes: with a 2-byte
    // unit, address 499 gives 998 and passes, while 500 gives 1000 and fails.
    if (offset && code == FirstTerminalSpace && a.typed * unit >= KyrOffsetBytes)
        return fail(addressBox);
    if (!TFunc::PlcFamilyAddressOk(family_, code, a.typed, length)) return fail(addressBox);
    if (family_ == FamilyHitachiEc && isPlc(code) && !family6Accepts(code, static_cast<int>(a.typed)))
        return fail(addressBox);
    SourceRecord r;
    r.address = a.stored;
    r.space = static_cast<std::uint8_t>(code);
    if (family_ == FamilyAllenBradley && isPlc(code)) {
        const int index = offset ? v.offsetSpaceIndex : v.spaceIndex;
        const bool hasSelector = offset ? offsetSelectorVisible(index) : selectorVisible(index);
        // A hidden selector counts as 0. The selector is tested before the file number, so when
        // both are wrong the selector box gets the focus.
        const auto selector = hasSelector ? parseSmall(offset ? v.offsetSelector : v.selector)
                                          : std::optional<long>{0};
        if (!selector || *selector < 0 || *selector > LargestSelector)
            return fail(offset ? SourceBox::OffsetSelector : SourceBox::Selector);
        const auto file = parseSmall(offset ? v.offsetFileNumber : v.fileNumber);
        if (!file || *file < 0 || *file > LargestFileNumber)
            return fail(offset ? SourceBox::OffsetFileNumber : SourceBox::FileNumber);
        // For example, file 3 and element 10 give 778; the selector goes into the top bits of the
        // space byte.
        r.address = static_cast<std::uint16_t>(*file * 256 + a.typed);
        r.space = static_cast<std::uint8_t>(code | (*selector << SelectorShift));
    }
    r.bit = a.bit;
    SourceCheck c;
    c.record = r;
    return c;
}

// Tests both list indices first, then parses both addresses before any range rule, so a text that
// doesn't parse on either side is reported ahead of a range failure. The source rules come next,
// then the offset rules with length 1, and the system range last.
SourceCheck FieldSourceRules::check(const SourceValues& v) const {
    const int code = spaceCode(v.spaceIndex);
    const int offsetCode = offsetSpaceCode(v.offsetSpaceIndex);
    if (code < 0) return fail(SourceBox::Space);
    if (offsetCode < 0) return fail(SourceBox::OffsetSpace);
    const bool hasOffset = offsetCode != NoOffsetSpace;
    const Parsed source = parseAddress(code, v.address, SourceBox::Address);
    if (!source.address) return fail(source.box, source.message);
    Parsed offset;
    if (hasOffset) {
        offset = parseAddress(offsetCode, v.offsetAddress, SourceBox::OffsetAddress);
        if (!offset.address) return fail(offset.box, offset.message);
    }
    SourceCheck result = checkSide(false, v, code, *source.address, v.length);
    if (!result.ok()) return result;
    if (hasOffset) {
        const SourceCheck o = checkSide(true, v, offsetCode, *offset.address, 1);
        if (!o.ok()) return o;
        result.record->offsetAddress = o.record->address;
        result.record->offsetSpace = o.record->space;
    } else {
        result.record->offsetSpace = NoOffsetSpace;
    }
    // A hidden System box is not checked, and the record keeps system 0.
    if (systemVisible()) {
        if (v.system < lowestSystem() || v.system > highestSystem()) return fail(SourceBox::System);
        result.record->system = static_cast<std::uint8_t>(v.system);
    }
    return result;
}

// Does the same parsing with SourceBox::None and no range rules, so it yields a record for any
// address texts that parse.
std::optional<SourceRecord> FieldSourceRules::convert(const SourceValues& v) const {
    const int code = spaceCode(v.spaceIndex);
    const int offsetCode = offsetSpaceCode(v.offsetSpaceIndex);
    if (code < 0 || offsetCode < 0) return std::nullopt;
    const auto side = [&](bool offset, int c, std::string_view text) -> std::optional<SourceRecord> {
        const Parsed p = parseAddress(c, text, SourceBox::None);
        if (!p.address) return std::nullopt;
        SourceRecord r;
        r.address = p.address->stored;
        r.space = static_cast<std::uint8_t>(c);
        r.bit = p.address->bit;
        if (family_ == FamilyAllenBradley && isPlc(c)) {
            const int index = offset ? v.offsetSpaceIndex : v.spaceIndex;
            const bool hasSelector = offset ? offsetSelectorVisible(index) : selectorVisible(index);
            // Unlike checkSide, a selector or file number that doesn't parse becomes 0, and one
            // out of range is clamped: file '300' stores as 255 and selector '5' as 2.
            const long selector =
                hasSelector ? parseSmall(offset ? v.offsetSelector : v.selector).value_or(0) : 0;
            const long file = parseSmall(offset ? v.offsetFileNumber : v.fileNumber).value_or(0);
            r.address = static_cast<std::uint16_t>(std::clamp(file, 0L, LargestFileNumber) * 256 +
                                                   (r.address & 0xFF));
            r.space = static_cast<std::uint8_t>(c | (std::clamp(selector, 0L, LargestSelector)
                                                     << SelectorShift));
        }
        return r;
    };
    auto record = side(false, code, v.address);
    if (!record) return std::nullopt;
    record->offsetSpace = NoOffsetSpace;
    if (offsetCode != NoOffsetSpace) {
        const auto o = side(true, offsetCode, v.offsetAddress);
        if (!o) return std::nullopt;
        record->offsetAddress = o->address;
        record->offsetSpace = o->space;
    }
    if (systemVisible()) record->system = static_cast<std::uint8_t>(std::max(v.system, 0));
    return record;
}

// Copies the record's system, address and space fields as they are, without checks, so a record
// from convert is written with clamped values that no range rule has tested.
void FieldSourceRules::store(const SourceRecord& r, TFunc& func) {
    func.SetSystem(r.system);
    func.SetSourceAddr(r.address);
    func.SetSourceSpace(r.space);
    func.SetOffsetAddr(r.offsetAddress);
    func.SetOffsetSpace(r.offsetSpace);
}

}  // namespace kyr
