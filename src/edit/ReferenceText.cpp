/*
 * Produces the System, Space and Address texts of a reference from its space byte, address and
 * bit. The reference* functions work from raw values and the project data. The field* functions
 * pick a function's source or offset values and its space list, then call them. Terminal space
 * codes take separate paths in each text.
 */
#include "edit/ReferenceText.h"

#include "model/AddressNotation.h"
#include "model/DataClass.h"
#include "model/Func.h"

namespace kyr {

namespace {

constexpr int kAllenBradley = 7;
constexpr std::string_view kUnknownSpace = "??";

// Only the bits under SpaceCodeMask name the space; the rest of the byte is ignored by these
// texts.
int codeOf(std::uint8_t spaceByte) { return spaceByte & SpaceCodeMask; }

std::uint8_t fieldSpaceByte(const TFunc& func, FieldRef ref) {
    return ref == FieldRef::Source ? func.SourceSpace() : func.OffsetSpace();
}

std::uint16_t fieldAddress(const TFunc& func, FieldRef ref) {
    return ref == FieldRef::Source ? func.SourceAddr() : func.OffsetAddr();
}

SpaceList fieldList(const TFunc& func, FieldRef ref) {
    // Only a BIT field's source uses the bit list; its offset and every other kind's references
    // use the word list.
    return ref == FieldRef::Source && func.Kind() == TFunc::KindBit ? SpaceList::Bit
                                                                    : SpaceList::Word;
}

}  // namespace

std::string referenceSystemText(const TKyrData& data, int system, std::uint8_t spaceByte) {
    if (codeOf(spaceByte) >= FirstTerminalSpace) return {};
    // Terminal spaces have no system, so the FirstTerminalSpace check comes before the
    // system-number check.
    if (data.HasNoSystemNumbers()) return "*";
    return std::to_string(system);
}

std::string referenceSpaceText(const TKyrData& data, SpaceList list, std::uint8_t spaceByte,
                               std::uint16_t address) {
    const int code = codeOf(spaceByte);
    if (code >= FirstTerminalSpace) {
        const std::string_view name = terminalSpaceName(code);
        return std::string(name.empty() ? kUnknownSpace : name);
    }
    const int family = data.PlcFamily();
    const auto names = plcSpaceNames(family, list);
    std::string text(static_cast<std::size_t>(code) < names.size()
                         ? names[static_cast<std::size_t>(code)]
                         : kUnknownSpace);
    if (family == kAllenBradley) text += family7FileNumberText(family, address);
    return text;
}

std::string referenceAddressText(const TKyrData& data, std::uint8_t spaceByte,
                                 std::uint16_t address, std::uint8_t bit) {
    return formatAddress(data.PlcFamily(), spaceByte, address, bit);
}

std::string fieldSystemText(const TFunc& func, FieldRef ref) {
    return referenceSystemText(func.Data(), func.System(), fieldSpaceByte(func, ref));
}

std::string fieldSpaceText(const TFunc& func, FieldRef ref) {
    return referenceSpaceText(func.Data(), fieldList(func, ref), fieldSpaceByte(func, ref),
                              fieldAddress(func, ref));
}

std::string fieldAddressText(const TFunc& func, FieldRef ref) {
    const std::uint8_t spaceByte = fieldSpaceByte(func, ref);
    const std::uint16_t address = fieldAddress(func, ref);
    if (ref == FieldRef::Offset || func.Kind() != TFunc::KindBit)
        return referenceAddressText(func.Data(), spaceByte, address);
    const int family = func.Data().PlcFamily();
    const std::uint8_t bit = func.BitPosition();
    // In a bit space the bit goes into the address formatting; otherwise it is appended, so
    // address text A with bit 3 becomes "A.3".
    if (TFunc::IsBitSpace(family, func.Kind(), spaceByte))
        return referenceAddressText(func.Data(), spaceByte, address, bit);
    return referenceAddressText(func.Data(), spaceByte, address) + "." + std::to_string(bit);
}

}  // namespace kyr
