/*
 * Tests ExdGrid, the editable text grid for an EXD table's rows of system, space and address. A
 * grid is loaded from a TExdTab, and setCell followed by leaveCell types into a cell. leaveCell
 * checks the text in the protocol family's notation, refuses or asks, and can complete an empty
 * row from the row above. store writes the cells back, keeping the raw values of rows that were
 * never edited. Row moves and undo work on the cells, and checkExdTableNumber checks the number
 * typed for a table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "edit/ExdGrid.h"
#include "model/DataClass.h"
#include "model/ExdTab.h"
#include "model/Texts.h"

namespace kyr {
namespace {

constexpr int ProtocolOmron = 1;      // family 2, systems 0..31, first space "IO"
constexpr int ProtocolToshiba = 4;    // family 3
constexpr int ProtocolHitachiEc = 9;  // family 6, no system numbers
constexpr int ProtocolBradley = 10;   // family 7, systems 1..31
constexpr int ProtocolHitachiH = 15;  // family 9
constexpr int ProtocolKoyo = 16;      // family 10
constexpr int ProtocolModicon = 24;   // family 12, systems 1..247
constexpr int ProtocolSiemens = 29;   // family 14
constexpr int ProtocolFanuc = 33;     // family 15 with system numbers
constexpr int ProtocolNrx = 35;       // family 16
constexpr int ProtocolSaia = 37;      // family 18

// Short names keep the case tables narrow.
constexpr auto Sys = ExdColumn::System;
constexpr auto Spc = ExdColumn::Space;
constexpr auto Adr = ExdColumn::Address;

std::unique_ptr<TKyrData> project(int protocol) {
    auto data = TKyrData::NewProject(0, 2);
    data->Setup().SetProtocol(static_cast<std::uint8_t>(protocol));
    return data;
}

// Rig is a grid loaded from its own empty TExdTab. store writes only into that table, and reload
// must follow any SetRow so the cells show the new values. data is declared first because table
// and grid are built from *data.
struct Rig {
    explicit Rig(int protocol) : data(project(protocol)), table(*data), grid(*data) {
        grid.load(table);
    }
    // Types into a cell and leaves it.
    ExdCellCheck type(int row, ExdColumn column, const std::string& text) {
        // Only leaveCell checks and completes; setCell alone stores the text.
        grid.setCell(row, column, text);
        return grid.leaveCell(row, column);
    }
    std::vector<std::string> row(int r) const {
        const ExdCells& c = grid.cells(r);
        return {c.system, c.space, c.address};
    }
    void reload() { grid.load(table); }

    std::unique_ptr<TKyrData> data;
    TExdTab table;
    ExdGrid grid;
};

using Cells = std::vector<std::string>;

// A row's raw values are shown in the family's notation: NRX and Hitachi H in hexadecimal, Koyo in
// octal, and "*" for the system where the protocol has no system numbers. A system of -1 marks an
// unused row, and all three of its cells show empty.
TEST(ExdGrid, CellsShowEachFamilysNotation) {
    struct Case {
        int protocol;
        std::int8_t system;
        std::uint8_t space;
        std::uint16_t address;
        Cells cells;
    };
    const Case cases[] = {
        {ProtocolOmron, 3, 3, 1234, {"3", "DM", "1234"}},
        {ProtocolNrx, 1, 1, 0xFFFE, {"1", "XDATA", "FFFE"}},
        {ProtocolHitachiEc, 0, 0, 21, {"*", "X", "25"}},
        {ProtocolHitachiEc, 0, 3, 1044, {"*", "T/C", "110"}},
        {ProtocolBradley, 2, 4 | 0x40, 0x0405, {"2", "T4", "5.1"}},
        {ProtocolBradley, 2, 3, 0x0305, {"2", "B3", "5"}},
        {ProtocolHitachiH, 0, 2, 0x1A, {"*", "WR", "1A"}},
        {ProtocolKoyo, 1, 0, 8, {"1", "V", "10"}},
        {ProtocolOmron, -1, 3, 12, {"", "", ""}},
    };
    for (const Case& c : cases) {
        Rig rig(c.protocol);
        rig.table.SetRow(0, c.system, c.space, c.address);
        rig.reload();
        EXPECT_EQ(rig.row(0), c.cells) << c.protocol << " " << int(c.space);
    }
}

TEST(ExdGrid, SystemCompletesANewRowFromTheRowAbove) {
    struct Case {
        int protocol;
        Cells first;        // space and address typed into row 0 after its System
        Cells completions;  // the addresses rows 1, 2 get
    };
    const Case cases[] = {
        {ProtocolOmron, {"", ""}, {"1", "2"}},  // from the default space and "0"
        {ProtocolToshiba, {"D", "7"}, {"8", "9"}},
        {ProtocolSiemens, {"V", "10"}, {"12", "14"}},
        {ProtocolNrx, {"DATA", "FFFC"}, {"FFFE", "0"}},
        {ProtocolFanuc, {"%I", "1"}, {"17", "33"}},   // space code 3: by 16
        {ProtocolFanuc, {"%AQ", "1"}, {"2", "3"}},    // space code 2: by 1
        {ProtocolSaia, {"I", "0"}, {"16", "32"}},
        {ProtocolBradley, {"T4", "254.1"}, {"255.1", "0.1"}},
        {ProtocolBradley, {"N7", "9"}, {"10", "11"}},
        {ProtocolHitachiH, {"WX", "FE"}, {"FF", "100"}},
        {ProtocolHitachiH, {"TC", "9"}, {"10", "11"}},
        {ProtocolKoyo, {"V", "6"}, {"7", "10"}},  // octal
        {ProtocolHitachiEc, {"X", "14"}, {"15", "20"}},  // the next typed number of X
        {ProtocolOmron, {"DM", "32766"}, {"32767", "0"}},
    };
    for (const Case& c : cases) {
        Rig rig(c.protocol);
        // The lowest system number is typed, so families whose systems start at 1 accept it.
        const std::string system = std::to_string(rig.data->LowestSystemNumber());
        // Row 0's space and address are set without leaving their cells, so only the System cell
        // is checked.
        if (!c.first[0].empty()) {
            rig.grid.setCell(0, Spc, c.first[0]);
            rig.grid.setCell(0, Adr, c.first[1]);
        }
        EXPECT_EQ(rig.type(0, Sys, system).result, EditResult::Done) << c.protocol;
        const std::string space = rig.grid.cell(0, Spc);
        for (int row = 1; row <= 2; ++row) {
            EXPECT_EQ(rig.type(row, Sys, system).result, EditResult::Done);
            EXPECT_EQ(rig.grid.cell(row, Spc), space) << c.protocol;
            EXPECT_EQ(rig.grid.cell(row, Adr), c.completions[static_cast<std::size_t>(row - 1)])
                << c.protocol << " " << c.first[0] << " row " << row;
        }
    }
}

// IO is the space a new Omron row gets, and 0 its first address.
TEST(ExdGrid, OmronCompletionFromTheDefaultSpace) {
    Rig rig(ProtocolOmron);
    EXPECT_EQ(rig.type(0, Sys, "3").result, EditResult::Done);
    EXPECT_EQ(rig.row(0), (Cells{"3", "IO", "0"}));
    rig.type(1, Sys, "3");
    EXPECT_EQ(rig.row(1), (Cells{"3", "IO", "1"}));
}

// Row 0 has no row above, so it gets the space's first address. With no space typed, Bradley
// starts with O0 and Hitachi H with WX. Hitachi EC starts Y at 200 and M at 400, and shows "*"
// whatever system was typed.
TEST(ExdGrid, FirstRowsGetTheSpacesFirstAddress) {
    struct Case {
        int protocol;
        std::string space;
        Cells row;
    };
    const Case cases[] = {
        {ProtocolBradley, "", {"1", "O0", "0"}},
        {ProtocolBradley, "t4", {"1", "T4", "0.0"}},
        {ProtocolHitachiEc, "Y", {"*", "Y", "200"}},
        {ProtocolHitachiEc, "M", {"*", "M", "400"}},
        {ProtocolHitachiH, "", {"*", "WX", "0"}},
    };
    for (const Case& c : cases) {
        Rig rig(c.protocol);
        if (!c.space.empty()) rig.type(0, Spc, c.space);
        rig.type(0, Sys, "1");
        EXPECT_EQ(rig.row(0), c.row) << c.protocol << " " << c.space;
    }
}

// A refusal carries "Bad number entry", then a line giving the family's system range, and the cell
// and row to go back to. Blanks are dropped and leading zeros removed before the check, and
// Hitachi EC accepts any text as "*".
TEST(ExdGrid, SystemCellChecks) {
    struct Case {
        int protocol;
        std::string typed;
        bool accepted;
        std::string shown;
        std::string expected;  // second line of the refusal
    };
    const Case cases[] = {
        {ProtocolBradley, "0", false, "", "Expected: 1..31"},
        {ProtocolBradley, "1", true, "1", ""},
        {ProtocolOmron, "0", true, "0", ""},
        {ProtocolOmron, "31", true, "31", ""},
        {ProtocolOmron, "32", false, "", "Expected: 0..31"},
        {ProtocolOmron, "-1", false, "", "Expected: 0..31"},
        {ProtocolOmron, "x", false, "", "Expected: 0..31"},
        {ProtocolOmron, " 1 2", true, "12", ""},
        {ProtocolOmron, "007", true, "7", ""},
        {ProtocolModicon, "127", true, "127", ""},
        {ProtocolModicon, "128", false, "", "Expected: 1..127"},
        {ProtocolHitachiEc, "5", true, "*", ""},
        {ProtocolHitachiEc, "anything", true, "*", ""},
    };
    for (const Case& c : cases) {
        Rig rig(c.protocol);
        const ExdCellCheck check = rig.type(0, Sys, c.typed);
        if (c.accepted) {
            EXPECT_EQ(check.result, EditResult::Done) << c.protocol << " " << c.typed;
            EXPECT_EQ(rig.grid.cell(0, Sys), c.shown) << c.protocol << " " << c.typed;
            continue;
        }
        EXPECT_EQ(check.result, EditResult::Refused) << c.protocol << " " << c.typed;
        EXPECT_EQ(check.message, "Bad number entry\n" + c.expected);
        EXPECT_EQ(check.row, 0);
        EXPECT_EQ(check.column, Sys);
        // A refused System cell leaves the rest of the row untouched, with no completion.
        EXPECT_EQ(rig.grid.cell(0, Spc), "") << "nothing completed after a refusal";
    }
}

// Space names match regardless of case and blanks: Toshiba "xw" and "YW" both give XYW, and
// Bradley "n007" gives N7. A Bradley letter without a valid file number, KYR.## in this grid, and
// the Hitachi H bit-list space X are refused.
TEST(ExdGrid, SpaceCellChecks) {
    struct Case {
        int protocol;
        std::string typed;
        std::string shown;  // "" = refused with "Bad space entry"
    };
    const Case cases[] = {
        {ProtocolOmron, "dm", "DM"},      {ProtocolOmron, "D M", "DM"},
        {ProtocolOmron, "XX", ""},        {ProtocolOmron, "KYR.##", ""},
        {ProtocolToshiba, "xw", "XYW"},   {ProtocolToshiba, "YW", "XYW"},
        {ProtocolBradley, "t4", "T4"},    {ProtocolBradley, "n007", "N7"},
        {ProtocolBradley, "T", ""},       {ProtocolBradley, "T256", ""},
        {ProtocolBradley, "Q3", ""},      {ProtocolHitachiEc, "t/c", "T/C"},
        {ProtocolNrx, "xdata", "XDATA"},  {ProtocolHitachiH, "X", ""},  // a bit-list space
    };
    for (const Case& c : cases) {
        Rig rig(c.protocol);
        const ExdCellCheck check = rig.type(0, Spc, c.typed);
        if (c.shown.empty()) {
            EXPECT_EQ(check.result, EditResult::Refused) << c.protocol << " " << c.typed;
            EXPECT_EQ(check.message, "Bad space entry");
            EXPECT_EQ(check.column, Spc);
        } else {
            EXPECT_EQ(check.result, EditResult::Done) << c.protocol << " " << c.typed;
            EXPECT_EQ(rig.grid.cell(0, Spc), c.shown) << c.protocol << " " << c.typed;
        }
    }
    // An all-blank space is accepted and leaves the cell empty.
    Rig empty(ProtocolOmron);
    EXPECT_EQ(empty.type(0, Spc, "  ").result, EditResult::Done);
    EXPECT_EQ(empty.grid.cell(0, Spc), "");
}

// The address follows the space's shape: leaving T4 for B3 drops ".1", and going back to T4 adds
// ".0".
TEST(ExdGrid, BradleySpaceChangeCutsOrAddsTheSubElement) {
    Rig rig(ProtocolBradley);
    rig.type(0, Spc, "t4");
    rig.type(0, Sys, "1");
    rig.type(0, Adr, "5.1");
    EXPECT_EQ(rig.row(0), (Cells{"1", "T4", "5.1"}));
    EXPECT_EQ(rig.type(0, Spc, "B3").result, EditResult::Done);
    EXPECT_EQ(rig.row(0), (Cells{"1", "B3", "5"}));
    EXPECT_EQ(rig.type(0, Spc, "T4").result, EditResult::Done);
    EXPECT_EQ(rig.row(0), (Cells{"1", "T4", "5.0"}));
}

// Address 25 is not an M address, so the change is refused with an empty message and column Adr,
// which sends the selection to the address. T/C holds 25, so that change is accepted.
TEST(ExdGrid, HitachiSpaceChangeSendsTheSelectionToAnAddressTheSpaceLacks) {
    Rig rig(ProtocolHitachiEc);
    rig.type(0, Sys, "*");
    rig.type(0, Adr, "25");
    const ExdCellCheck check = rig.type(0, Spc, "M");
    EXPECT_EQ(check.result, EditResult::Refused);
    EXPECT_EQ(check.message, "");
    EXPECT_EQ(check.column, Adr);
    EXPECT_EQ(rig.type(0, Spc, "T/C").result, EditResult::Done);  // T/C takes 0..95
}

// Every range in a refusal is written in the space's own notation and base. Nonconforming entries
// are refused, such as a sub-element on N7, hex letters for the decimal TC, or the digit 8 in
// octal. Conforming entries are normalized: hex is shown in upper case, leading zeros are removed,
// and a bare T4 element gets ".0".
TEST(ExdGrid, AddressCellChecks) {
    struct Case {
        int protocol;
        std::string space;
        std::string typed;
        std::string shown;     // when accepted
        std::string expected;  // second line of "Bad number entry" when refused
    };
    const Case cases[] = {
        {ProtocolOmron, "DM", "32767", "32767", ""},
        {ProtocolOmron, "DM", "32768", "", "Expected: 0..32767"},
        {ProtocolOmron, "DM", "1 2 3", "123", ""},
        {ProtocolOmron, "DM", "-1", "", "Expected: 0..32767"},
        {ProtocolOmron, "DM", "1A", "", "Expected: 0..32767"},
        {ProtocolNrx, "DATA", "fffe", "FFFE", ""},
        {ProtocolNrx, "DATA", "0010", "10", ""},
        {ProtocolNrx, "DATA", "FFFF", "", "Expected: 0..FFFE (hexadecimal)"},
        {ProtocolBradley, "N7", "255", "255", ""},
        {ProtocolBradley, "N7", "256", "", "Expected: element 0..255"},
        {ProtocolBradley, "N7", "5.1", "", "Expected: element 0..255"},
        {ProtocolBradley, "T4", "5.2", "5.2", ""},
        {ProtocolBradley, "T4", "5", "5.0", ""},
        {ProtocolBradley, "T4", "5.3", "", "Expected: element 0..255 with sub-element .0, .1 or .2"},
        {ProtocolHitachiEc, "X", "35", "35", ""},
        {ProtocolHitachiEc, "X", "16", "",
         "Expected: 0..15, 20..35, 40..55, 60..75, 80..95, 100..115, 120..135, 140..155, "
         "160..175, 180..195"},
        {ProtocolHitachiEc, "T/C", "110", "110", ""},
        {ProtocolHitachiEc, "T/C", "96", "", "Expected: 0..95, 100..195, 200..295"},
        {ProtocolHitachiH, "WR", "1a", "1A", ""},
        {ProtocolHitachiH, "WR", "1.2", "", "Expected: 0..FFFF (hexadecimal)"},
        {ProtocolHitachiH, "TC", "1A", "", "Expected: 0..9999"},
        {ProtocolKoyo, "V", "177777", "177777", ""},
        {ProtocolKoyo, "V", "0017", "17", ""},
        {ProtocolKoyo, "V", "8", "", "Expected: 0..177777 (octal)"},
    };
    for (const Case& c : cases) {
        Rig rig(c.protocol);
        rig.type(0, Spc, c.space);
        const ExdCellCheck check = rig.type(0, Adr, c.typed);
        if (c.expected.empty()) {
            EXPECT_EQ(check.result, EditResult::Done) << c.protocol << " " << c.typed;
            EXPECT_EQ(rig.grid.cell(0, Adr), c.shown) << c.protocol << " " << c.typed;
        } else {
            EXPECT_EQ(check.result, EditResult::Refused) << c.protocol << " " << c.typed;
            EXPECT_EQ(check.message, "Bad number entry\n" + c.expected) << c.protocol;
            EXPECT_EQ(check.column, Adr);
        }
    }
}

// The message is built in the language active at leaveCell. English is restored before the
// assertion, so a failure does not leave German set for later tests.
TEST(ExdGrid, MessagesFollowTheLanguage) {
    Rig rig(ProtocolNrx);
    setLanguage(LangGerman);
    const ExdCellCheck check = rig.type(0, Adr, "FFFF");
    setLanguage(LangEnglish);
    EXPECT_EQ(check.message, "Falsche Zahleneingabe\nErwartet: 0..FFFE (hexadezimal)");
}

TEST(ExdGrid, ClearingTheSystemAsksBeforeDeletingTheLine) {
    for (const bool yes : {false, true}) {
        Rig rig(ProtocolOmron);
        rig.table.SetRow(4, 2, 3, 100);
        rig.reload();
        rig.grid.setCell(4, Sys, "");
        const ExdCellCheck ask = rig.grid.leaveCell(4, Sys);
        EXPECT_EQ(ask.result, EditResult::Ask);
        EXPECT_EQ(ask.message, "Do you really want to delete the line 5 ?");
        const ExdCellCheck answer = rig.grid.answerDeleteLine(4, yes);
        if (yes) {
            EXPECT_EQ(answer.result, EditResult::Done);
            EXPECT_EQ(rig.row(4), (Cells{"", "", ""}));
            rig.grid.store(rig.table);
            EXPECT_FALSE(rig.table.RowUsed(4));
        } else {
            EXPECT_EQ(answer.result, EditResult::Refused);
            EXPECT_EQ(answer.message, "");
            EXPECT_EQ(answer.column, Sys);
            EXPECT_EQ(rig.row(4), (Cells{"2", "DM", "100"}));
        }
    }
    setLanguage(LangGerman);
    Rig german(ProtocolOmron);
    german.table.SetRow(0, 2, 3, 100);
    german.reload();
    EXPECT_EQ(german.type(0, Sys, "").message, "Wollen Sie wirklich die Zeile 1 löschen ?");
    setLanguage(LangEnglish);
    Rig blank(ProtocolOmron);
    EXPECT_EQ(blank.type(3, Sys, " ").result, EditResult::Done);  // nothing to delete
}

// Space and address are typed before the system, so the row is whole when its System cell is left.
// Hitachi EC and Hitachi H store system 0 whatever was typed. Bradley N12 200 is stored as 0x0CC8,
// and Koyo octal 17 as 15. Rows 0 and 1 stay unused.
TEST(ExdGrid, StoreWritesEachFamilysRows) {
    struct Case {
        int protocol;
        Cells cells;  // system, space, address as typed
        ExdRowValue row;
    };
    const Case cases[] = {
        {ProtocolOmron, {"3", "DM", "1234"}, {3, 3, 1234}},
        {ProtocolNrx, {"1", "XDATA", "fffe"}, {1, 1, 0xFFFE}},
        {ProtocolHitachiEc, {"1", "T/C", "110"}, {0, 3, 1044}},
        {ProtocolBradley, {"2", "t4", "5.1"}, {2, 4 | 0x40, 0x0405}},
        {ProtocolBradley, {"2", "N12", "200"}, {2, 7, 0x0CC8}},
        {ProtocolHitachiH, {"1", "WR", "1a"}, {0, 2, 0x1A}},
        {ProtocolKoyo, {"1", "V", "17"}, {1, 0, 15}},
    };
    for (const Case& c : cases) {
        Rig rig(c.protocol);
        rig.type(2, Spc, c.cells[1]);
        rig.type(2, Adr, c.cells[2]);
        rig.type(2, Sys, c.cells[0]);
        rig.grid.store(rig.table);
        EXPECT_EQ(rig.table.System(2), c.row.system) << c.protocol;
        EXPECT_EQ(rig.table.Space(2), c.row.space) << c.protocol;
        EXPECT_EQ(rig.table.Address(2), c.row.address) << c.protocol;
        EXPECT_FALSE(rig.table.RowUsed(0));
        EXPECT_EQ(rig.table.LastUsedRow(), 2);
    }
}

// Rows whose cells were never changed keep their raw values on store, even when the grid cannot
// show them: address 900, an unused row's old space and address, and the terminal space 25.
// Leaving a cell without typing does not count as a change.
TEST(ExdGrid, RowsLeftAloneKeepTheirBytes) {
    Rig rig(ProtocolHitachiEc);
    rig.table.SetRow(0, 2, 0, 900);   // in no X range: shown as 0, kept as 900
    rig.table.SetRow(1, -1, 3, 12);   // an empty row with old values
    rig.table.SetRow(2, 1, 25, 7);    // a terminal space
    rig.reload();
    rig.grid.leaveCell(0, Spc);
    rig.grid.leaveCell(1, Sys);
    rig.grid.store(rig.table);
    EXPECT_EQ(rig.table.System(0), 2);
    EXPECT_EQ(rig.table.Address(0), 900);
    EXPECT_EQ(rig.table.Space(1), 3);
    EXPECT_EQ(rig.table.Address(1), 12);
    EXPECT_EQ(rig.table.Space(2), 25);
    EXPECT_EQ(rig.table.Address(2), 7);
}

// moveRow takes a row out and inserts it at the target: moving 0 to 2 gives 1, 2, 0, then 3 to 0
// gives 3, 1, 2, 0. A move onto itself or to index 16 returns false. store writes the rows in
// their new order.
TEST(ExdGrid, RowsMoveWithTheirCells) {
    Rig rig(ProtocolOmron);
    for (int row = 0; row < 4; ++row) rig.table.SetRow(row, 1, 3, static_cast<std::uint16_t>(row));
    rig.reload();
    EXPECT_TRUE(rig.grid.moveRow(0, 2));
    EXPECT_EQ(rig.grid.cell(0, Adr), "1");
    EXPECT_EQ(rig.grid.cell(1, Adr), "2");
    EXPECT_EQ(rig.grid.cell(2, Adr), "0");
    EXPECT_TRUE(rig.grid.moveRow(3, 0));
    EXPECT_EQ(rig.grid.cell(0, Adr), "3");
    EXPECT_FALSE(rig.grid.moveRow(1, 1));
    EXPECT_FALSE(rig.grid.moveRow(0, 16));
    rig.grid.store(rig.table);
    const std::uint16_t expected[] = {3, 1, 2, 0};
    for (int row = 0; row < 4; ++row) EXPECT_EQ(rig.table.Address(row), expected[row]);
}

// Each cell change that leaveCell accepted is one undo step, together with the completion it
// caused, and so is each moveRow. The steps are taken back newest first until none are left.
// Leaving a cell without a change adds no step.
TEST(ExdGrid, UndoTakesBackOneCellChangeWithItsCompletion) {
    Rig rig(ProtocolOmron);
    EXPECT_FALSE(rig.grid.canUndo());
    rig.type(0, Sys, "3");
    rig.type(0, Adr, "7");
    rig.type(1, Sys, "3");
    EXPECT_EQ(rig.row(1), (Cells{"3", "IO", "8"}));
    EXPECT_TRUE(rig.grid.undo());
    EXPECT_EQ(rig.row(1), (Cells{"", "", ""}));
    EXPECT_EQ(rig.row(0), (Cells{"3", "IO", "7"}));
    EXPECT_TRUE(rig.grid.undo());
    EXPECT_EQ(rig.row(0), (Cells{"3", "IO", "0"}));
    rig.grid.moveRow(0, 5);
    EXPECT_TRUE(rig.grid.undo());
    EXPECT_EQ(rig.row(0), (Cells{"3", "IO", "0"}));
    EXPECT_TRUE(rig.grid.undo());
    EXPECT_EQ(rig.row(0), (Cells{"", "", ""}));
    EXPECT_FALSE(rig.grid.undo());
    rig.grid.leaveCell(0, Sys);  // leaving without a change records nothing
    EXPECT_FALSE(rig.grid.canUndo());
}

// After the only change is undone, the row counts as untouched again, so store keeps its raw 900.
TEST(ExdGrid, UndoneRowsKeepTheirBytesAgain) {
    Rig rig(ProtocolHitachiEc);
    rig.table.SetRow(0, 2, 0, 900);
    rig.reload();
    rig.type(0, Adr, "5");
    EXPECT_TRUE(rig.grid.undo());
    rig.grid.store(rig.table);
    EXPECT_EQ(rig.table.Address(0), 900);
}

// A typed number must be 0..9 and not the number of another table: 5 belongs to the second table,
// while the table's own 3 is accepted. The table's current number is accepted even outside 0..9,
// as 15 shows.
TEST(ExdTableNumber, AcceptsAFreeNumberUpToNine) {
    auto data = project(ProtocolOmron);
    TExdTab& table = data->AddExdTable(3, 0);
    data->AddExdTable(5, 1);
    struct Case {
        std::string text;
        int number;  // -1: refused
        std::string message;
    };
    const Case cases[] = {
        {"3", 3, ""},
        {"4", 4, ""},
        {"9", 9, ""},
        {"0", 0, ""},
        {"10", -1, "Bad number; try again"},
        {"x", -1, "Bad number; try again"},
        {"", -1, "Bad number; try again"},
        {"-1", -1, "Bad number; try again"},
        {"5", -1, "This number is already used; enter another"},
    };
    for (const Case& c : cases) {
        const ExdNumberCheck check = checkExdTableNumber(*data, table, c.text);
        EXPECT_EQ(check.number.value_or(-1), c.number) << c.text;
        EXPECT_EQ(check.message, c.message) << c.text;
    }
    table.SetNumber(15);  // a number from a file that the editor would not give
    EXPECT_TRUE(checkExdTableNumber(*data, table, "15").ok());
}

}  // namespace
}  // namespace kyr
