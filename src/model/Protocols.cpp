/*
 * Maps positions in the protocol list to protocol codes and names, and derives settings from a
 * protocol code: default baud and parity indices, the terminal address range, the language byte,
 * the port names per terminal type and the output rules. The vendor groups split list positions
 * into runs for a grouped selector, and group 0 takes its name from a language text instead of the
 * table. For term::KyrC terminals, selection stepping uses the list together with the MultiMaster
 * code table to move past entries those terminals cannot use.
 */
#include "model/Protocols.h"

#include <algorithm>
#include <array>

#include "model/PlcFamilies.h"
#include "model/TermTypes.h"

namespace kyr {

namespace {

// Protocol codes, not list positions, that isMultiMasterCode, terminalAddressRule and
// skipMultiMaster treat as MultiMaster; the table is unsorted, so every lookup scans all of it.
constexpr std::array<std::uint8_t, 17> kMultiMaster{2,  5,  8,  14, 17, 19, 25, 27, 21,
                                                    23, 30, 32, 34, 38, 40, 42, 44};

struct VendorGroup {
    std::string_view name;  // group 0 takes a language text instead
    // Only the first `count` entries are meaningful; the rest are zero from aggregate
    // initialisation, so readers must stop at count rather than at the array end.
    std::array<std::int8_t, 10> positions;
    int count;
};

// One entry per group, in group-number order; Mitsubishi lists 19 before 18, and
// vendorGroupPositions keeps that order.
constexpr std::array<VendorGroup, VendorGroupTotal> kGroups{{
    {"", {0}, 1},
    {"Allen-Bradley...", {1, 2, 3}, 3},
    {"Zelvo...", {4}, 1},
    {"Fatek...", {5, 6}, 2},
    {"Festo...", {7}, 1},
    {"GE Fanuc ...", {8, 9, 10, 11}, 4},
    {"Hitachi...", {12, 13}, 2},
    {"Koyo...", {14, 15, 16, 17}, 4},
    {"Mitsubishi...", {19, 18}, 2},
    {"Modicon...", {20, 21, 22, 23, 24, 25, 26, 27}, 8},
    {"Omron...", {28, 29}, 2},
    {"Saia...", {30, 31, 32}, 3},
    {"Siemens...", {33, 34}, 2},
    {"Teco...", {35, 36}, 2},
    {"Toshiba...", {37, 38, 39, 40}, 4},
    {"Wago...", {41, 42, 43, 44}, 4},
    {"7seg...", {45}, 1},
}};

// Rejects negative and past-end positions before any indexing into the protocol list.
bool inList(int position) {
    return position >= 0 && static_cast<std::size_t>(position) < protocolList().size();
}

bool isOneOf(int value, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The first matching rule wins, so a code in the first test gets 5 even when its family matches a
// later rule; for example code 43 with family 6 gives 5, not 1.
std::uint8_t defaultParity(int code, int family) {
    if (isOneOf(code, {10, 11, 43, 44}) || family == 17) return 5;  // N,8,1
    if (isOneOf(family, {16, 1, 18})) return 4;                     // N,8,2
    if (isOneOf(family, {15, 10, 13, 8, 3})) return 7;              // O,8,1
    if (isOneOf(family, {6, 9, 4, 19}) || isOneOf(code, {20, 21, 24, 25, 41, 42}))
        return 1;               // E,7,1
    if (family == 2) return 0;  // E,7,2
    return 6;                   // E,8,1
}

}  // namespace

// Gives -1 for positions outside the list, so a raw selector index can be passed without checking.
int protocolCodeAt(int position) {
    return inList(position) ? protocolList()[static_cast<std::size_t>(position)].code : -1;
}

// Linear search returning the first position that holds `code`, or -1 when the list has no such
// code.
int protocolPositionOf(int code) {
    const auto list = protocolList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].code == code) return static_cast<int>(i);
    return -1;
}

// The name goes through tr, so it follows the current language; positions outside the list give an
// empty view.
std::string_view protocolNameAt(int position) {
    return inList(position) ? tr(protocolList()[static_cast<std::size_t>(position)].name) : "";
}

std::span<const std::uint8_t> multiMasterCodes() { return kMultiMaster; }

bool isMultiMasterCode(int code) {
    return std::find(kMultiMaster.begin(), kMultiMaster.end(), code) != kMultiMaster.end();
}

// Baud index 1 for families 7 and 15, 2 for all others; the parity uses the same family lookup.
LineDefaults protocolLineDefaults(int code) {
    const int family = plcFamilyOf(code);
    const std::uint8_t baud = (family == 7 || family == 15) ? 1 : 2;
    return {baud, defaultParity(code, family)};
}

// Checked in order, so code 3 gets its own range before the MultiMaster test; the first value says
// whether an address is used and the last is its maximum, and codes with no rule get false.
AddressRule terminalAddressRule(int code) {
    if (code == 3) return {true, 3, 255};
    if (isMultiMasterCode(code)) return {true, 1, 7};
    if (code == 10 || code == 11 || code == 12) return {true, 2, 31};
    return {false, 1, 0};
}

// A disabled rule always gives 0; otherwise the address is clamped to 0..maximum, so 300 under
// {true, 3, 255} gives 255.
int clampTerminalAddress(const AddressRule& rule, int address) {
    if (!rule.enabled) return 0;
    return std::clamp(address, 0, rule.maximum);
}

// The last table entry is offered only to types for which isLumQType holds.
int vendorGroupCount(int termType) {
    return isLumQType(termType) ? VendorGroupTotal : VendorGroupTotal - 1;
}

// Group 0 has an empty table name and uses the translated character-terminal text; other groups
// return their table text untranslated.
std::string_view vendorGroupName(int group) {
    if (group == 0) return tr(texts::CharacterTerminal);
    if (group < 0 || group >= VendorGroupTotal) return "";
    return kGroups[static_cast<std::size_t>(group)].name;
}

// Copies the first count positions but drops A1SPosition, so a group can come back shorter than
// its count; an unknown group gives an empty vector.
std::vector<int> vendorGroupPositions(int group) {
    std::vector<int> out;
    if (group < 0 || group >= VendorGroupTotal) return out;
    const auto& g = kGroups[static_cast<std::size_t>(group)];
    for (int i = 0; i < g.count; ++i) {
        const int position = g.positions[static_cast<std::size_t>(i)];
        if (position != A1SPosition) out.push_back(position);
    }
    return out;
}

// Reverse lookup over every group, including A1SPosition, which vendorGroupPositions hides; -1
// when no group holds the position.
int vendorGroupOf(int position) {
    for (int g = 0; g < VendorGroupTotal; ++g) {
        const auto& group = kGroups[static_cast<std::size_t>(g)];
        for (int i = 0; i < group.count; ++i)
            if (group.positions[static_cast<std::size_t>(i)] == position) return g;
    }
    return -1;
}

namespace {

// Steps one further in the direction of travel: forward (selection at or after current) to
// selected + 1 if the list allows, otherwise back one; position 0 stays put. With current 5 and
// selected 6 the result is 7.
int skipAway(int currentPosition, int selected) {
    if (currentPosition <= selected && selected + 1 < ProtocolListSize) return selected + 1;
    return selected > 0 ? selected - 1 : selected;
}

// Compares the entry now selected against each table code in table order, so after one skip a
// later code can move it again.
int skipMultiMaster(int currentPosition, int selected) {
    for (const std::uint8_t code : kMultiMaster)
        if (protocolCodeAt(selected) == code) selected = skipAway(currentPosition, selected);
    return selected;
}

}  // namespace

// Selections outside the list pass through unchanged. The A1S position is never kept: arriving
// from at or before it jumps to position 19, from after it to 17.
int stepProtocolSelection(int termType, int currentPosition, int selected) {
    if (!inList(selected)) return selected;
    if (termType == term::KyrC) selected = skipMultiMaster(currentPosition, selected);
    if (selected == A1SPosition) selected = currentPosition <= A1SPosition ? 19 : 17;
    // Stepping up past "Mitsubishi A1S" lands on a MultiMaster entry, which a type-1
    // terminal cannot use either.
    if (termType == term::KyrC) selected = skipMultiMaster(currentPosition, selected);
    return selected;
}

// The language sits in the low two bits. Protocol 12 adds the clamped maximum address above them:
// language 1 with maxAddress 40 gives 1 + 4 * 31 = 125. Families 9 and 20 add 4 only when their
// flag is set.
std::uint8_t composeLanguageEx(int protocol, int language, int maxAddress, bool hitachiStation,
                               bool modSerialInterface) {
    const int lang = language & 0x03;
    if (protocol == 12) return static_cast<std::uint8_t>(lang + 4 * std::clamp(maxAddress, 0, 31));
    const int family = plcFamilyOf(protocol);
    if ((family == 9 && hitachiStation) || (family == 20 && modSerialInterface))
        return static_cast<std::uint8_t>(lang + 4);
    return static_cast<std::uint8_t>(lang);
}

// Starts from four names and trims per type: KyrC keeps two, with "-T" on the second; KyrMini has
// one fixed name; KyrGrand renames the first to the all-ports text. Other types for which
// isLumType holds get only that text, and any remaining type keeps all four.
std::vector<std::string> portList(int termType) {
    std::vector<std::string> list{"RS-232C PRG", "RS-232C", "RS-422", "RS-485"};
    switch (termType) {
        case term::KyrC:
            list[1] += "-T";
            list.resize(2);
            break;
        case term::KyrMini:
            list = {"RS-232C VT"};
            break;
        case term::KyrGrand:
            list[1] += " XT";
            list[0] = std::string(tr(texts::PortAll));
            break;
        default:
            if (isLumType(termType)) list = {std::string(tr(texts::PortAll))};
            break;
    }
    return list;
}

// Three flags in order: the first needs board 2..4, the second holds for board 2 or 4 or any
// KyrGrand type, and the third is the negation of the board-2-or-4 test. Family 0 and KyrMini fail
// both board tests, so KyrMini with board 2 gives {false, false, true}.
OutputRules outputRules(int family, int termType, int ioBoard) {
    const bool ok = family != 0 && !isKyrMini(termType);
    const bool exdBoard = (ioBoard == 2 || ioBoard == 4) && ok;
    return {(ioBoard >= 2 && ioBoard <= 4) && ok, exdBoard || isKyrGrand(termType), !exdBoard};
}

}  // namespace kyr
