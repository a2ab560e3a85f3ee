/*
 * Tests FieldSourceRules, which works from a project's protocol family, a field kind and the
 * global system mode. It supplies the lists of address and offset spaces, and tells which system,
 * file-number and selector boxes are shown. check() either turns typed SourceValues into a
 * SourceRecord or names the first failing SourceBox, with a message text for some faults. load()
 * reads a TFunc's stored source into SourceValues, and the static store() writes a checked record
 * back, so load, check and store form a round trip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/FieldSource.h"
#include "edit/FieldTexts.h"
#include "model/DataClass.h"
#include "model/Func.h"
#include "model/SystemMode.h"

namespace kyr {
namespace {

// Protocols of the families the cases need.
constexpr int ProtocolNone = 0;      // family 0
constexpr int ProtocolFamily1 = 3;   // family 1, the only one offering "KYR.SYS"
constexpr int ProtocolOmron = 1;     // family 2
constexpr int ProtocolFamily6 = 9;   // family 6
constexpr int ProtocolFamily7 = 10;  // family 7
constexpr int ProtocolFamily9 = 15;  // family 9
constexpr int ProtocolFamily10 = 16; // family 10
constexpr int ProtocolModicon = 24;  // family 12
constexpr int ProtocolNrx = 35;      // family 16

// Builds a fresh project whose protocol picks the family the rules work from.
std::unique_ptr<TKyrData> project(int protocol, std::uint8_t type = 0) {
    auto d = TKyrData::NewProject(0, type);
    d->Setup().SetProtocol(static_cast<std::uint8_t>(protocol));
    return d;
}

// Saves the global system mode, sets it for the test and restores it on destruction, so a failed
// assertion cannot leave system mode switched on for later tests.
class SystemModeScope {
public:
    explicit SystemModeScope(bool on) : was_(isSystemMode()) { setSystemMode(on); }
    ~SystemModeScope() { setSystemMode(was_); }

private:
    bool was_;
};

// Copies the views into owned strings so the lists can be compared with EXPECT_EQ.
std::vector<std::string> names(const std::vector<std::string_view>& list) {
    return {list.begin(), list.end()};
}

TEST(FieldSourceLists, SpacesByFamilyKindAndMode) {
    // Each row holds the protocol, field kind and system mode, and the expected space and
    // offset-space lists. The terminal spaces always follow the PLC spaces, and "KYR.SYS" appears
    // only for family 1 in system mode. The offset list for family 10 BIT keeps only V.
    struct Case {
        int protocol;
        int kind;
        bool system;
        std::vector<std::string> spaces;
        std::vector<std::string> offsets;
    };
    const std::vector<std::string> terminal = {"KYR.##",   "KYR.SCRN", "KYR.FUNC",
                                               "KYR.BEEP", "KYR.TIME", "KYR.I/O"};
    // Appends tail to a copy of plc, so the shared lists stay unchanged.
    auto with = [&](std::vector<std::string> plc, std::vector<std::string> tail) {
        plc.insert(plc.end(), tail.begin(), tail.end());
        return plc;
    };
    auto withSys = with(terminal, {"KYR.SYS"});
    const Case cases[] = {
        {ProtocolNone, TFunc::KindNum, false, terminal, {"KYR.##", "-----"}},
        {ProtocolNone, TFunc::KindNum, true, terminal, {"KYR.##", "-----"}},
        {ProtocolFamily1, TFunc::KindNum, false, terminal, {"KYR.##", "-----"}},
        {ProtocolFamily1, TFunc::KindNum, true, withSys, {"KYR.##", "-----"}},
        {ProtocolOmron, TFunc::KindTxt, false, with({"IO", "LR", "HR", "DM"}, terminal),
         {"IO", "LR", "HR", "DM", "KYR.##", "-----"}},
        {ProtocolFamily10, TFunc::KindNum, false, with({"V"}, terminal), {"V", "KYR.##", "-----"}},
        {ProtocolFamily10, TFunc::KindBit, false,
         with({"V", "X", "Y", "GX", "GY", "C", "S", "T", "CT", "SP"}, terminal),
         {"V", "KYR.##", "-----"}},
    };
    for (const Case& c : cases) {
        SystemModeScope mode(c.system);
        auto d = project(c.protocol);
        const FieldSourceRules rules(*d, c.kind);
        EXPECT_EQ(names(rules.spaceNames()), c.spaces) << c.protocol << " " << c.system;
        EXPECT_EQ(names(rules.offsetSpaceNames()), c.offsets) << c.protocol;
    }
}

TEST(FieldSourceLists, IndexAndCodeOfTheLists) {
    SystemModeScope mode(true);
    auto d = project(ProtocolFamily1);
    const FieldSourceRules rules(*d, TFunc::KindNum);
    // Terminal codes start at 20 for "KYR.##", index 5 maps to 25, index 6 is the system space,
    // and an index past the list gives -1.
    EXPECT_EQ(rules.spaceCode(0), 20);
    EXPECT_EQ(rules.spaceCode(5), 25);
    EXPECT_EQ(rules.spaceCode(6), TerminalSystemSpace);
    EXPECT_EQ(rules.spaceCode(7), -1);
    EXPECT_EQ(rules.spaceIndex(30), 6);
    EXPECT_EQ(rules.offsetSpaceCode(1), NoOffsetSpace);
    EXPECT_EQ(rules.offsetSpaceIndex(NoOffsetSpace), 1);
    // A code the lists do not hold falls back: "KYR.##" and "-----".
    EXPECT_EQ(rules.spaceIndex(27), 0);
    EXPECT_EQ(rules.offsetSpaceIndex(3), 1);
}

TEST(FieldSourceBoxes, SystemAndFamily7Boxes) {
    auto omron = project(ProtocolOmron);
    const FieldSourceRules o(*omron, TFunc::KindNum);
    // This family shows system numbers up to 31 and no file number.
    EXPECT_TRUE(o.systemVisible());
    EXPECT_EQ(o.highestSystem(), 31);
    EXPECT_FALSE(o.fileNumberVisible(0));

    auto h = project(ProtocolFamily9);  // no station option: no system numbers
    EXPECT_FALSE(FieldSourceRules(*h, TFunc::KindNum).systemVisible());

    auto ab = project(ProtocolFamily7);
    const FieldSourceRules r(*ab, TFunc::KindNum);
    // Family 7 shows a file number for each of its eight spaces, but a selector only for indices 4
    // to 6.
    for (int index = 0; index < 8; ++index) {
        EXPECT_TRUE(r.fileNumberVisible(index)) << index;
        EXPECT_EQ(r.selectorVisible(index), index >= 4 && index <= 6) << index;
    }
    EXPECT_FALSE(r.fileNumberVisible(8));   // KYR.##
    EXPECT_FALSE(r.offsetFileNumberVisible(8));
    EXPECT_TRUE(r.offsetSelectorVisible(5));
}

SourceValues valuesAt(const FieldSourceRules& rules, int code, std::string address,
                      DataUnit unit = DataUnit::Word, int length = 1) {
    // Starts from the lowest system and no offset space, so each case changes only the boxes it
    // tests.
    SourceValues v;
    v.system = rules.lowestSystem();
    v.spaceIndex = rules.spaceIndex(code);
    v.address = std::move(address);
    v.offsetSpaceIndex = rules.offsetSpaceIndex(NoOffsetSpace);
    v.unit = unit;
    v.length = length;
    return v;
}

TEST(FieldSourceCheck, EachCheckNamesItsBox) {
    // Each row sets a protocol, a space code, the address, unit and length, and the offset space
    // and address. It also gives the box check() must name and whether a message text comes back;
    // a bad number has a text, while a range fault has none.
    struct Case {
        const char* what;
        int protocol;
        int code;
        std::string address;
        DataUnit unit;
        int length;
        int offsetCode;
        std::string offsetAddress;
        SourceBox box;  // None: passes
        bool message;   // a box with a text rather than a beep
    };
    // "KYR.##" holds 500 words: word 499 fits and 500 fails. The Dword rows agree with addresses
    // counted in Dwords, where 248 with length 2 ends at word 500 and 249 would run to 502.
    const Case cases[] = {
        {"integer", ProtocolOmron, 3, "12", DataUnit::Word, 1, NoOffsetSpace, "", SourceBox::None, false},
        {"not an integer", ProtocolOmron, 3, "12x", DataUnit::Word, 1, NoOffsetSpace, "", SourceBox::Address, true},
        {"above 65535", ProtocolOmron, 3, "65536", DataUnit::Word, 1, NoOffsetSpace, "", SourceBox::Address, false},
        {"family 9 text", ProtocolFamily9, 0, "1.2", DataUnit::Word, 1, NoOffsetSpace, "", SourceBox::Address, true},
        {"family 10 text", ProtocolFamily10, 0, "8", DataUnit::Word, 1, NoOffsetSpace, "", SourceBox::Address, true},
        {"offset not an integer", ProtocolOmron, 3, "1", DataUnit::Word, 1, 20, "a", SourceBox::OffsetAddress, true},
        {"offset parsed before range", ProtocolOmron, 20, "9999", DataUnit::Word, 1, 20, "a", SourceBox::OffsetAddress, true},
        {"KYR.## fits", ProtocolOmron, 20, "499", DataUnit::Word, 1, NoOffsetSpace, "", SourceBox::None, false},
        {"KYR.## in words", ProtocolOmron, 20, "500", DataUnit::Word, 1, NoOffsetSpace, "", SourceBox::Address, false},
        {"KYR.## up to the end", ProtocolOmron, 20, "248", DataUnit::Dword, 2, NoOffsetSpace, "", SourceBox::None, false},
        {"KYR.## length", ProtocolOmron, 20, "249", DataUnit::Dword, 2, NoOffsetSpace, "", SourceBox::Address, false},
        {"KYR.TIME", ProtocolOmron, 24, "3", DataUnit::Word, 1, NoOffsetSpace, "", SourceBox::None, false},
        {"KYR.TIME end", ProtocolOmron, 24, "4", DataUnit::Word, 1, NoOffsetSpace, "", SourceBox::Address, false},
        {"negative", ProtocolOmron, 20, "-1", DataUnit::Byte, 1, NoOffsetSpace, "", SourceBox::Address, false},
        {"family 12 address 0", ProtocolModicon, 0, "0", DataUnit::Word, 1, NoOffsetSpace, "", SourceBox::None, false},
        {"family 12 address 1", ProtocolModicon, 0, "1", DataUnit::Word, 1, NoOffsetSpace, "", SourceBox::Address, false},
        {"family 7 element", ProtocolFamily7, 7, "254", DataUnit::Word, 1, NoOffsetSpace, "", SourceBox::None, false},
        {"family 7 past 255", ProtocolFamily7, 7, "254", DataUnit::Word, 2, NoOffsetSpace, "", SourceBox::Address, false},
        {"family 6 typed X 25", ProtocolFamily6, 0, "25", DataUnit::Word, 1, NoOffsetSpace, "", SourceBox::None, false},
        {"family 6 typed X 16", ProtocolFamily6, 0, "16", DataUnit::Word, 1, NoOffsetSpace, "", SourceBox::Address, false},
        {"offset KYR.## 499 words", ProtocolOmron, 3, "0", DataUnit::Word, 1, 20, "499", SourceBox::None, false},
        {"offset KYR.## 500 words", ProtocolOmron, 3, "0", DataUnit::Word, 1, 20, "500", SourceBox::OffsetAddress, false},
        {"offset family 12", ProtocolModicon, 20, "0", DataUnit::Word, 1, 0, "5", SourceBox::OffsetAddress, false},
        {"offset family 6", ProtocolFamily6, 20, "0", DataUnit::Word, 1, 1, "20", SourceBox::OffsetAddress, false},
        {"family 16 hexadecimal", ProtocolNrx, 0, "FFFF", DataUnit::Word, 1, NoOffsetSpace, "", SourceBox::None, false},
        {"family 16 terminal decimal", ProtocolNrx, 20, "1A", DataUnit::Word, 1, NoOffsetSpace, "", SourceBox::Address, true},
    };
    for (const Case& c : cases) {
        auto d = project(c.protocol);
        const FieldSourceRules rules(*d, TFunc::KindNum);
        SourceValues v = valuesAt(rules, c.code, c.address, c.unit, c.length);
        v.offsetSpaceIndex = rules.offsetSpaceIndex(c.offsetCode);
        v.offsetAddress = c.offsetAddress;
        const SourceCheck check = rules.check(v);
        EXPECT_EQ(check.ok(), c.box == SourceBox::None) << c.what;
        EXPECT_EQ(check.box, c.box) << c.what;
        EXPECT_EQ(!check.message.empty(), c.message) << c.what << ": " << check.message;
    }
}

TEST(FieldSourceCheck, MessagesOfTheAddressTexts) {
    auto d = project(ProtocolOmron);
    const FieldSourceRules rules(*d, TFunc::KindNum);
    EXPECT_EQ(rules.check(valuesAt(rules, 0, "x1")).message, "'x1' is not a valid integer value");
    auto h = project(ProtocolFamily9);
    const FieldSourceRules r9(*h, TFunc::KindNum);
    EXPECT_EQ(r9.check(valuesAt(r9, 0, "-1")).message, "Bad number entry");
}

TEST(FieldSourceCheck, Family7StoresFileElementAndSelector) {
    auto d = project(ProtocolFamily7);
    const FieldSourceRules rules(*d, TFunc::KindNum);
    // Family 7 packs the file number into the high byte of the address, 9 * 256 + 12. It stores
    // the selector above the space index, 4 | 2 << 6, and packs the offset in the same way.
    SourceValues v = valuesAt(rules, 4, "12");  // T
    v.fileNumber = "9";
    v.selector = "2";
    v.offsetSpaceIndex = 6;  // R
    v.offsetAddress = "3";
    v.offsetFileNumber = "255";
    v.offsetSelector = "1";
    SourceCheck check = rules.check(v);
    ASSERT_TRUE(check.ok());
    EXPECT_EQ(check.record->address, 9 * 256 + 12);
    EXPECT_EQ(check.record->space, 4 | (2 << 6));
    EXPECT_EQ(check.record->offsetAddress, 255 * 256 + 3);
    EXPECT_EQ(check.record->offsetSpace, 6 | (1 << 6));

    // Each row breaks one box, and check() names the first one it meets. The selector is checked
    // before the file number, so "x" is reported even though the file number 256 is also bad.
    const struct {
        std::string selector, file, offsetSelector, offsetFile;
        SourceBox box;
    } faults[] = {
        {"3", "9", "1", "1", SourceBox::Selector},
        {"2", "256", "1", "1", SourceBox::FileNumber},
        {"x", "256", "1", "1", SourceBox::Selector},  // the selector is checked first
        {"2", "9", "3", "1", SourceBox::OffsetSelector},
        {"2", "9", "1", "-1", SourceBox::OffsetFileNumber},
    };
    for (const auto& f : faults) {
        v.selector = f.selector;
        v.fileNumber = f.file;
        v.offsetSelector = f.offsetSelector;
        v.offsetFileNumber = f.offsetFile;
        EXPECT_EQ(rules.check(v).box, f.box) << f.selector << f.file << f.offsetSelector << f.offsetFile;
    }
    // A space without selector stores selector 0 whatever the hidden box holds.
    SourceValues n = valuesAt(rules, 7, "1");  // N
    n.fileNumber = "7";
    n.selector = "2";
    check = rules.check(n);
    ASSERT_TRUE(check.ok());
    EXPECT_EQ(check.record->space, 7);
    EXPECT_EQ(check.record->address, 7 * 256 + 1);
}

TEST(FieldSourceCheck, NotationsReadAndWrittenBack) {
    struct Case {
        int protocol;
        int kind;
        int code;
        std::string typed;
        std::uint16_t stored;
        std::optional<std::uint8_t> bit;
    };
    // Each row stores the typed text for one family and space, and addressText must rebuild the
    // same text from the record. In family 9 bit space 6 the address is kept times 16 with the
    // last digit as the bit, while space 8 takes the bit from the last digit without scaling.
    const Case cases[] = {
        {ProtocolFamily6, TFunc::KindNum, 3, "110", 1044, std::nullopt},
        {ProtocolFamily9, TFunc::KindBit, 6, "1A05", 0x1A * 16, 5},
        {ProtocolFamily9, TFunc::KindBit, 8, "12B", 0x12, 11},
        {ProtocolFamily9, TFunc::KindNum, 0, "FF", 0xFF, std::nullopt},
        {ProtocolFamily10, TFunc::KindBit, 1, "17777", 65535, std::nullopt},
        {ProtocolNrx, TFunc::KindNum, 1, "1A", 0x1A, std::nullopt},
        {ProtocolOmron, TFunc::KindNum, 20, "17", 17, std::nullopt},
    };
    for (const Case& c : cases) {
        auto d = project(c.protocol);
        const FieldSourceRules rules(*d, c.kind);
        const SourceCheck check = rules.check(valuesAt(rules, c.code, c.typed, DataUnit::Byte));
        ASSERT_TRUE(check.ok()) << c.typed;
        EXPECT_EQ(check.record->address, c.stored) << c.typed;
        EXPECT_EQ(check.record->bit, c.bit) << c.typed;
        EXPECT_EQ(rules.addressText(c.code, c.stored, c.bit.value_or(0)), c.typed);
    }
}

TEST(FieldSourceCheck, SystemNumberInRangeAndStoredZeroWhenHidden) {
    auto d = project(ProtocolOmron);
    const FieldSourceRules rules(*d, TFunc::KindNum);
    // Omron accepts system numbers up to 31, and 32 fails on the System box.
    SourceValues v = valuesAt(rules, 20, "0");
    v.system = 31;
    EXPECT_EQ(rules.check(v).record->system, 31);
    v.system = 32;
    EXPECT_EQ(rules.check(v).box, SourceBox::System);
    auto h = project(ProtocolFamily9);
    const FieldSourceRules hidden(*h, TFunc::KindNum);
    // With the system box hidden, the record stores 0 whatever the box holds.
    SourceValues w = valuesAt(hidden, 20, "0");
    w.system = 7;
    EXPECT_EQ(hidden.check(w).record->system, 0);
}

TEST(FieldSourceLoad, RoundTripThroughTheRecord) {
    auto d = project(ProtocolFamily7);
    TFunc f(*d, TFunc::KindNum);
    // Selector 1 is packed above space index 5, and file 3 is packed above element 40; offset
    // space 7 has no selector, so its selector loads as "".
    f.SetSourceSpace(5 | (1 << 6));  // C, selector 1
    f.SetSourceAddr(3 * 256 + 40);
    f.SetOffsetSpace(7);
    f.SetOffsetAddr(2 * 256 + 9);
    f.SetSystem(4);
    f.SetSourceLength(2);
    const FieldSourceRules rules(*d, TFunc::KindNum);
    const SourceValues v = rules.load(f);
    EXPECT_EQ(v.spaceIndex, 5);
    EXPECT_EQ(v.address, "40");
    EXPECT_EQ(v.fileNumber, "3");
    EXPECT_EQ(v.selector, "1");
    EXPECT_EQ(v.offsetSpaceIndex, 7);
    EXPECT_EQ(v.offsetAddress, "9");
    EXPECT_EQ(v.offsetFileNumber, "2");
    EXPECT_EQ(v.offsetSelector, "");
    EXPECT_EQ(v.unit, DataUnit::Word);
    EXPECT_EQ(v.length, 2);
    // Checking the loaded values and storing them into a new field must give the same packed
    // space, address, offset and system as the original.
    const SourceCheck check = rules.check(v);
    ASSERT_TRUE(check.ok());
    TFunc g(*d, TFunc::KindNum);
    FieldSourceRules::store(*check.record, g);
    EXPECT_EQ(g.SourceSpace(), f.SourceSpace());
    EXPECT_EQ(g.SourceAddr(), f.SourceAddr());
    EXPECT_EQ(g.OffsetSpace(), f.OffsetSpace());
    EXPECT_EQ(g.OffsetAddr(), f.OffsetAddr());
    EXPECT_EQ(g.System(), 4);
}

}  // namespace
}  // namespace kyr
