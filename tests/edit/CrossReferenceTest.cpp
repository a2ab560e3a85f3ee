/*
 * Tests the cross-reference functions that list every address a project uses (screen fields, field
 * offsets, EXD rows and comm rows) and turn them into text in each protocol family's notation.
 * Project builds a project for one protocol and adds screens and fields. omronProject gives a
 * fixed mix of uses whose list order and indices several tests rely on. The rest checks sorting,
 * overlap detection, planning and applying an address move, parsing a move typed in a space's
 * notation, and the texts in both languages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RecordingDialog.h"
#include "edit/CrossReference.h"
#include "model/DataClass.h"
#include "model/ExdTab.h"
#include "model/Func.h"
#include "model/ProjectWriter.h"
#include "model/Screen.h"
#include "model/Texts.h"

namespace kyr {
namespace {

constexpr std::uint8_t ProtocolOmron = 1;      // IO, LR, HR, DM; word addresses
constexpr std::uint8_t ProtocolHitachiEc = 9;  // no system numbers, typed addresses
constexpr std::uint8_t ProtocolBradley = 10;   // file numbers and selectors
constexpr std::uint8_t ProtocolSiemens = 29;   // byte addresses
constexpr std::uint8_t ProtocolKoyo = 16;      // octal, spaces with offsets

constexpr std::uint8_t OmronDm = 3;
constexpr std::uint8_t OmronHr = 2;
constexpr std::uint8_t KyrRegisters = 20;
constexpr int Columns = 40;  // type 0: 2 rows of 40

// Project owns a fresh project for one protocol. screen() appends screens in the order they are
// added, and field() places one field at row * Columns + column and returns a reference to it,
// owned by the screen.
struct Project {
    explicit Project(std::uint8_t protocol) : data(TKyrData::NewProject(0, 0)) {
        data->Setup().SetProtocol(protocol);
    }
    TKyrScreen& screen(int number, const char* comment = "") {
        // The screen count is used as the insert position, so screens stay in creation order.
        TKyrScreen& s = data->AddScreen(number, data->ScreenCount());
        s.SetComment(comment);
        return s;
    }
    TFunc& field(TKyrScreen& s, int kind, int row, int column, std::uint8_t system,
                 std::uint8_t space, std::uint16_t address) {
        auto f = std::make_unique<TFunc>(*data, kind);
        f->SetPosition(row * Columns + column);
        f->SetSystem(system);
        f->SetSourceSpace(space);
        f->SetSourceAddr(address);
        return s.AppendFunction(std::move(f));
    }
    std::unique_ptr<TKyrData> data;
};

// One line per reference: where, item, role, system, space, address, size.
std::vector<std::string> lines(const std::vector<Reference>& refs) {
    std::vector<std::string> out;
    // The fields are joined with '|', so one vector comparison checks every field and the list
    // order together.
    for (const Reference& r : refs)
        out.push_back(whereKey(r) + "|" + itemKey(r) + "|" + roleKey(r.role) + "|" + r.systemText +
                      "|" + r.spaceText + "|" + r.addressText + "|" + std::to_string(r.size));
    return out;
}

// An Omron project with every kind of field, an offset, an EXD table and two comm rows.
Project omronProject() {
    Project p(ProtocolOmron);
    TKyrScreen& main = p.screen(3, "Main");
    // Zero-based row 1, column 4 is listed one-based as NUM@2:5.
    TFunc& num = p.field(main, TFunc::KindNum, 1, 4, 2, OmronDm, 100);
    // A length of 2 is listed with size 4.
    num.SetSourceLength(2);
    num.SetOffsetSpace(KyrRegisters);
    // The offset adds a second reference with the role offset, listed right after the field's
    // source.
    num.SetOffsetAddr(10);
    TFunc& txt = p.field(main, TFunc::KindTxt, 0, 0, 2, OmronDm, 101);
    // Five characters are listed with size 6, while four list as 4 in the CLI test, so an odd
    // count goes up to the next even size.
    txt.SetTxtChars(5);
    TFunc& txs = p.field(main, TFunc::KindTxs, 0, 10, 1, OmronHr, 7);
    txs.SetSourceLength(1);
    // With the byte unit, a length of 1 gives size 1.
    txs.SetTxsFlags(TFunc::FlagUnitByte);
    TKyrScreen& second = p.screen(12);
    TFunc& bit = p.field(second, TFunc::KindBit, 1, 39, 2, OmronDm, 200);
    // The bit position is appended to the address, giving 200.3.
    bit.SetBitPosition(3);
    TFunc& bar = p.field(second, TFunc::KindBar, 0, 0, 0, KyrRegisters, 4);
    bar.SetSourceLength(1);
    // With the dword unit, a length of 1 gives size 4. System 0 on KYR.## is listed with an empty
    // system text.
    bar.SetBarFlags(TFunc::FlagUnitDword);
    TExdTab& exd = p.data->AddExdTable(2, 0);
    exd.SetRow(0, 2, OmronDm, 120);
    exd.SetRow(3, 1, OmronHr, 7);
    p.data->CommTable().SetRow(1, 2, OmronDm, 300);                     // SCRN
    // The terminal row at KYR.## 100 is listed with size 8 and no system text.
    p.data->CommTable().SetRow(3, TCommTable::SystemTerminal, 20, 100);  // DATTIM
    return p;
}

// The order is screens as added, each field's source then its offset, then EXD rows, then comm
// rows. Later tests index refs by this order: 0 is the NUM, 6 is EXD row 1 and 8 is SCRN.
TEST(CrossReference, ListsEveryUseWithTheFunctionListsTexts) {
    const Project p = omronProject();
    const std::vector<std::string> expected{
        "screen 3|NUM@2:5|source|2|DM|100|4",
        "screen 3|NUM@2:5|offset||KYR.##|10|2",
        "screen 3|TXT@1:1|source|2|DM|101|6",
        "screen 3|TXS@1:11|source|1|HR|7|1",
        "screen 12|BUT@2:40|source|2|DM|200.3|2",
        "screen 12|BAR@1:1|source||KYR.##|4|4",
        "exd 2|row 1|source|2|DM|120|2",
        "exd 2|row 4|source|1|HR|7|2",
        "comm|SCRN|source|2|DM|300|2",
        "comm|DATTIM|source||KYR.##|100|8",
    };
    EXPECT_EQ(lines(listReferences(*p.data)), expected);
}

// Each case has one NUM in system 2. Bradley 0x0C10 is listed as N12 16, with the file number in
// the high byte and the element in the low byte. Hitachi EC shows "*" for the system, and its
// typed X numbers skip 16..19, so the value 21 is typed as 25. Koyo 8 is octal 10, and Siemens
// shows the number unchanged.
TEST(CrossReference, NotationsOfTheFamilies) {
    struct Case {
        std::uint8_t protocol;
        int kind;
        std::uint8_t space;
        std::uint16_t address;
        std::string texts;  // system|space|address
    };
    const Case cases[] = {
        {ProtocolBradley, TFunc::KindNum, 4 | 0x40, 0x0405, "2|T4|5.1"},
        {ProtocolBradley, TFunc::KindNum, 7, 0x0C10, "2|N12|16"},
        {ProtocolHitachiEc, TFunc::KindNum, 0, 21, "*|X|25"},
        {ProtocolKoyo, TFunc::KindNum, 0, 8, "2|V|10"},
        {ProtocolSiemens, TFunc::KindNum, 0, 17, "2|V|17"},
    };
    for (const Case& c : cases) {
        Project p(c.protocol);
        p.field(p.screen(1), c.kind, 0, 0, 2, c.space, c.address);
        const auto refs = listReferences(*p.data);
        ASSERT_EQ(refs.size(), 1u);
        EXPECT_EQ(refs[0].systemText + "|" + refs[0].spaceText + "|" + refs[0].addressText, c.texts)
            << int(c.protocol);
    }
}

TEST(CrossReference, UnusedRowsAndRowsTheProjectDoesNotWriteAreLeftOut) {
    Project p(ProtocolOmron);
    p.data->CommTable().SetRow(5, 2, OmronDm, 10);  // INP: written by type 0 with board 4 only
    TExdTab& exd = p.data->AddExdTable(1, 0);
    exd.SetRow(2, -1, OmronDm, 10);
    EXPECT_TRUE(listReferences(*p.data).empty());
    // The same project is listed twice, so only the IO board setting separates the empty result
    // from the one-line result.
    p.data->Setup().SetIoBoard(4);
    EXPECT_EQ(lines(listReferences(*p.data)), std::vector<std::string>{"comm|INP|source|2|DM|10|2"});
}

// Spaces come in the order of their numeric codes (HR 2, DM 3, KYR.## 20), not by name, and a bit
// address such as 200.3 sorts by its word.
TEST(CrossReference, SortsBySpaceThenAddress) {
    Project p = omronProject();
    auto refs = listReferences(*p.data);
    sortBySpaceAndAddress(refs);
    std::vector<std::string> order;
    for (const Reference& r : refs) order.push_back(r.spaceText + " " + r.addressText);
    const std::vector<std::string> expected{"HR 7",   "HR 7",      "DM 100",    "DM 101",
                                            "DM 120", "DM 200.3",  "DM 300",    "KYR.## 4",
                                            "KYR.## 10", "KYR.## 100"};
    EXPECT_EQ(order, expected);
}

TEST(CrossReference, OverlapsAreFoundWithinOneSystemAndSpace) {
    const Project p = omronProject();
    const auto refs = listReferences(*p.data);
    // findOverlaps returns one entry per reference: the index of another reference it overlaps, or
    // -1.
    const auto other = findOverlaps(*p.data, refs);
    // NUM DM 100..101 (two words) and TXT DM 101..103 overlap; TXS HR 7 of system 1 and the
    // EXD row HR 7 of system 1 overlap; DM 120, 200, 300 and the terminal spaces do not.
    const std::vector<int> expected{2, -1, 0, 7, -1, -1, -1, 3, -1, -1};
    EXPECT_EQ(other, expected);
}

// Two fields in system 1 are compared, and only other[0] is checked, for whether it points at the
// second field.
TEST(CrossReference, OverlapsFollowTheAddressUnit) {
    struct Case {
        std::uint8_t protocol;
        std::uint16_t first, second;
        bool overlap;
    };
    const Case cases[] = {
        {ProtocolOmron, 100, 101, false},    // words
        {ProtocolSiemens, 100, 101, true},   // bytes: V100 takes V100 and V101
        {ProtocolSiemens, 100, 102, false},
        {ProtocolOmron, 100, 100, true},
    };
    for (const Case& c : cases) {
        Project p(c.protocol);
        TKyrScreen& s = p.screen(1);
        p.field(s, TFunc::KindNum, 0, 0, 1, 0, c.first);
        p.field(s, TFunc::KindNum, 0, 9, 1, 0, c.second);
        p.field(s, TFunc::KindNum, 1, 0, 2, 0, c.first);  // another system never overlaps
        const auto other = findOverlaps(*p.data, listReferences(*p.data));
        EXPECT_EQ(other[0] == 1, c.overlap) << int(c.protocol) << " " << c.second;
        EXPECT_EQ(other[2], -1);
    }
}

// Every use in DM 100..200 of system 2 moves by start - from = 1000, bits keep their bit number,
// and the KYR.## offset and the comm row at 300 stay put. ClearModified first, so IsModified
// afterwards proves that applyMove marked the project.
TEST(CrossReference, MoveShiftsEveryUseInsideTheRangeAndNothingElse) {
    Project p = omronProject();
    const std::string before = ProjectFileText(*p.data);
    p.data->ClearModified();
    const MovePlan plan = planMove(*p.data, AddressMove{2, OmronDm, 100, 200, 1100});
    ASSERT_TRUE(plan.ok()) << plan.error;
    std::vector<std::string> moved;
    for (const MoveChange& c : plan.changes)
        moved.push_back(itemKey(c.ref) + " " + c.ref.addressText + "->" + c.addressText);
    EXPECT_EQ(moved, (std::vector<std::string>{"NUM@2:5 100->1100", "TXT@1:1 101->1101",
                                               "BUT@2:40 200.3->1200.3", "row 1 120->1120"}));
    applyMove(*p.data, plan);
    EXPECT_TRUE(p.data->IsModified());
    EXPECT_EQ(p.data->Screen(0).Functions()[0]->SourceAddr(), 1100);
    EXPECT_EQ(p.data->Screen(0).Functions()[0]->OffsetAddr(), 10);
    EXPECT_EQ(p.data->ExdTable(0).Address(0), 1120);
    EXPECT_EQ(p.data->CommTable().Begin(1), 300);  // outside the range

    // The saved text differs in the moved numbers only.
    std::string after = ProjectFileText(*p.data);
    // Each pattern carries a space or CR on both sides so it matches a whole number. Only the
    // first match is replaced, and mapping every new number back must give exactly the text saved
    // before the move.
    for (const auto& [from, to] : {std::pair{" 1100 ", " 100 "}, {" 1101 ", " 101 "},
                                   {" 1200 ", " 200 "}, {" 1120\r", " 120\r"}}) {
        const auto at = after.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        after.replace(at, std::string(from).size(), to);
    }
    EXPECT_EQ(after, before);
}

TEST(CrossReference, MoveRangeEdgesAndSystems) {
    struct Case {
        AddressMove move;
        std::vector<std::string> items;
    };
    // The range edges are inclusive, and a use is chosen by its start address: the NUM at 100
    // spans 101 but is left out of 101..120. A plan with no changes still counts as ok. System -1
    // matches any system, and the terminal uses of KYR.## move under system 0 although their
    // system text is empty.
    const Case cases[] = {
        {{2, OmronDm, 101, 120, 0}, {"TXT@1:1", "row 1"}},    // both edges inside
        {{2, OmronDm, 102, 119, 0}, {}},
        {{1, OmronDm, 100, 300, 0}, {}},                       // another system
        {{-1, OmronHr, 7, 7, 8}, {"TXS@1:11", "row 4"}},       // any system
        {{0, KyrRegisters, 0, 100, 30}, {"NUM@2:5", "BAR@1:1", "DATTIM"}},  // system unused
    };
    for (const Case& c : cases) {
        const Project p = omronProject();
        const MovePlan plan = planMove(*p.data, c.move);
        ASSERT_TRUE(plan.ok()) << plan.error;
        std::vector<std::string> items;
        for (const MoveChange& ch : plan.changes) items.push_back(itemKey(ch.ref));
        EXPECT_EQ(items, c.items) << c.move.from << ".." << c.move.to;
    }
}

// A refused plan has no changes, so applyMove leaves even the second field, which lies inside the
// range, on its old address. Omron: 65530 + 10 passes 65535. Bradley: element 250 + 16 passes 255
// within N12. Hitachi EC: value 159 + 1 is past the last typed X number, 195.
TEST(CrossReference, AMoveOutOfTheSpaceIsRefusedWhole) {
    struct Case {
        std::uint8_t protocol;
        std::uint8_t space;
        std::uint16_t address;
        AddressMove move;
        std::string error;
    };
    const Case cases[] = {
        {ProtocolOmron, OmronDm, 65530, {2, OmronDm, 65000, 65535, 65010},
         "The addresses cannot be moved: DM 65530 (Screen 1: NUM 1:1) would leave the space's range"},
        {ProtocolBradley, 7, 0x0CFA, {2, 7, 0x0C00, 0x0CFF, 0x0C10},
         "The addresses cannot be moved: N12 250 (Screen 1: NUM 1:1) would leave the space's range"},
        {ProtocolHitachiEc, 0, 159, {-1, 0, 150, 159, 151},  // the last X would become a Y
         "The addresses cannot be moved: X 195 (Screen 1: NUM 1:1) would leave the space's range"},
        {ProtocolOmron, KyrRegisters, 490, {2, KyrRegisters, 490, 490, 500},  // 1000 bytes
         "The addresses cannot be moved: KYR.## 490 (Screen 1: NUM 1:1) would leave the space's range"},
    };
    for (const Case& c : cases) {
        Project p(c.protocol);
        TKyrScreen& s = p.screen(1);
        p.field(s, TFunc::KindNum, 0, 0, 2, c.space, c.address);
        // The second field sits exactly at move.from, so it would be moved if the plan were not
        // refused as a whole.
        p.field(s, TFunc::KindNum, 1, 0, 2, c.space, c.move.from);  // would move, but may not
        const MovePlan plan = planMove(*p.data, c.move);
        EXPECT_FALSE(plan.ok()) << int(c.protocol);
        EXPECT_TRUE(plan.changes.empty());
        EXPECT_EQ(plan.error, c.error);
        applyMove(*p.data, plan);
        EXPECT_EQ(p.data->Screen(0).Functions()[1]->SourceAddr(), c.move.from);
    }
}

// Each saved example project must load and give at least one reference per screen field. Each
// sorted reference needs non-empty texts and a positive size, and findOverlaps must give one entry
// per reference.
TEST(CrossReference, ExampleProjectsListTheirReferences) {
    test::RecordingDialog dialog;
    for (const char* name : {"boiler-t240e.kyr", "counter-lumq2.kyr", "pump-grand-cyrillic.kyr"}) {
        const auto data = TKyrData::FromFile(std::string(KYR_EXAMPLES_DIR) + "/" + name);
        ASSERT_TRUE(data && !data->LoadFailed()) << name;
        auto refs = listReferences(*data);
        EXPECT_FALSE(refs.empty()) << name;
        std::size_t fields = 0;
        for (const auto& screen : data->Screens()) fields += screen->Functions().size();
        EXPECT_GE(refs.size(), fields) << name;
        sortBySpaceAndAddress(refs);
        for (const Reference& r : refs) {
            EXPECT_FALSE(r.spaceText.empty()) << name;
            EXPECT_FALSE(r.addressText.empty()) << name;
            EXPECT_GT(r.size, 0) << name;
            EXPECT_FALSE(usedByText(r).empty());
        }
        EXPECT_EQ(findOverlaps(*data, refs).size(), refs.size());
    }
}

// setLanguage is global, so the test switches back to English before its English checks. roleKey
// stays "offset", while roleText gives the translated text.
TEST(CrossReference, TextsFollowTheLanguage) {
    const Project p = omronProject();
    const auto refs = listReferences(*p.data);
    setLanguage(LangGerman);
    EXPECT_EQ(usedByText(refs[0]), "Bildschirm 3 Main: NUM 2:5");
    EXPECT_EQ(usedByText(refs[6]), "EXD-Tabelle 2: Zeile 1");
    EXPECT_EQ(usedByText(refs[8]), "Steuertabelle: SCRN");
    EXPECT_EQ(roleText(RefRole::Offset), "Index");
    setLanguage(LangEnglish);
    EXPECT_EQ(usedByText(refs[0]), "Screen 3 Main: NUM 2:5");
    EXPECT_EQ(roleText(RefRole::Source), "Source");
    EXPECT_EQ(roleKey(RefRole::Offset), "offset");
}

}  // namespace
}  // namespace kyr

namespace kyr {
namespace {

// parseMove turns typed strings (system, space, from, to, start) into an AddressMove or an error.
// An empty system means any system (-1), and the terminal space KYR.## ignores a typed system.
// Blanks inside numbers are dropped ("1 10" is 110). Bradley puts the file in the high byte (N7 3
// is 0x0703), Hitachi EC maps typed 20 to 16, and Koyo reads octal (17 is 15). A "to" below "from"
// is reported with the "to" text.
TEST(CrossReference, MovesAreTypedInTheSpacesNotation) {
    struct Case {
        std::uint8_t protocol;
        TypedMove typed;
        AddressMove move;  // system -1: any
        std::string error;
    };
    const Case cases[] = {
        {ProtocolOmron, {"2", "dm", "100", "1 10", "200"}, {2, OmronDm, 100, 110, 200}, ""},
        {ProtocolOmron, {"", "DM", "0", "65535", "0"}, {-1, OmronDm, 0, 65535, 0}, ""},
        {ProtocolOmron, {"2", "KYR.##", "4", "8", "10"}, {-1, KyrRegisters, 4, 8, 10}, ""},
        {ProtocolBradley, {"1", "n7", "3", "9", "20"}, {1, 7, 0x0703, 0x0709, 0x0714}, ""},
        {ProtocolHitachiEc, {"", "X", "20", "35", "100"}, {-1, 0, 16, 31, 80}, ""},
        {ProtocolKoyo, {"1", "V", "10", "17", "20"}, {1, 0, 8, 15, 16}, ""},
        {ProtocolOmron, {"2", "XX", "1", "2", "3"}, {}, "Unknown space: 'XX'"},
        {ProtocolOmron, {"40", "DM", "1", "2", "3"}, {}, "Bad system: '40'"},
        {ProtocolOmron, {"2", "DM", "9", "2", "3"}, {}, "Bad address: '2'"},
        {ProtocolOmron, {"2", "DM", "1", "2", "65536"}, {}, "Bad address: '65536'"},
        {ProtocolBradley, {"1", "N7", "256", "2", "3"}, {}, "Bad address: '256'"},
        {ProtocolHitachiEc, {"", "X", "16", "20", "3"}, {}, "Bad address: '16'"},
    };
    for (const Case& c : cases) {
        const Project p(c.protocol);
        const MoveParse parsed = parseMove(*p.data, c.typed);
        EXPECT_EQ(parsed.error, c.error) << c.typed.space << " " << c.typed.from;
        // Refused cases carry no move to compare.
        if (!c.error.empty()) continue;
        ASSERT_TRUE(parsed.move.has_value());
        EXPECT_EQ(parsed.move->system, c.move.system) << c.typed.space;
        EXPECT_EQ(parsed.move->code, c.move.code) << c.typed.space;
        EXPECT_EQ(parsed.move->from, c.move.from) << c.typed.space;
        EXPECT_EQ(parsed.move->to, c.move.to) << c.typed.space;
        EXPECT_EQ(parsed.move->start, c.move.start) << c.typed.space;
    }
}

}  // namespace
}  // namespace kyr
