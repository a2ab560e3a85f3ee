/*
 * Tests the communication-table page. Each test builds a PageHost for a terminal type, a protocol
 * and an I/O board, seeds rows of the project's TCommTable, and calls FillCommPage to copy the
 * rows into the page's numbered check boxes, space lists and edits. It then drives those widgets
 * and calls StoreCommPage to write them back. Entry checks run either on StoreCommPage, which
 * shows a "Bad number entry" error and keeps the focus on the refused edit, or when the focus
 * moves away, which may only beep. Widgets are looked up by line number, and that number is not
 * always the table row plus one.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "PageTestSupport.h"
#include "model/CommLines.h"

namespace kyr::test {
namespace {

// Protocol numbers handed to PageHost as the project's protocol. The space names, number notation
// and extra edits the tests expect follow the family given in each comment.
constexpr int Omron = 1;          // family 2, word list IO, LR, HR, DM; systems 0..31
constexpr int HitachiEc = 9;      // family 6, no system numbers
constexpr int AllenBradley = 10;  // family 7
constexpr int HitachiH = 15;      // family 9
constexpr int Koyo = 16;          // family 10
constexpr int Nrx = 35;           // family 16
constexpr int MitsubishiFx = 6;   // family 4, no system numbers

TEST(CommPageTest, IoBoardOneOnTypeZeroEditsRowFourOnTheInputLine) {
    PageHost h(0, Omron, 1);
    TCommTable& t = h.project->CommTable();
    t.SetRow(4, 3, 1, 40);  // I/O: system 3, LR 40
    t.SetRow(5, 2, 0, 50);  // IN
    h.comm->FillCommPage();

    EXPECT_EQ(h.check(5)->text(), "OUT");
    EXPECT_EQ(h.check(6)->text(), "IN");
    EXPECT_FALSE(h.check(5)->isEnabled());
    EXPECT_TRUE(h.check(6)->isEnabled());
    EXPECT_TRUE(h.check(6)->isChecked());
    EXPECT_EQ(h.edit("SystemEdit", 6)->text(), "3");
    EXPECT_EQ(h.edit("BeginEdit", 6)->text(), "40");
    EXPECT_EQ(h.space(6)->currentText(), "LR");

    h.edit("BeginEdit", 6)->setText("41");
    ASSERT_TRUE(h.comm->StoreCommPage());
    EXPECT_EQ(t.Begin(4), 41);
    EXPECT_EQ(t.System(4), 3);
    // The system value is signed, so it is cast to an unsigned byte before it is compared with
    // 255, the switched-off marker.
    EXPECT_EQ(static_cast<std::uint8_t>(t.System(5)), 255);  // line 5 is switched off
    EXPECT_EQ(t.Begin(5), 50);
}

// A round trip over types 0 to 9 and boards 0 to 4. Filling must not mark the project modified.
// Storing must keep the space and begin of every row a line maps to. The system value survives
// only where commLineUsable accepts the line; every other line's row comes back as SystemUnused.
TEST(CommPageTest, FillAndStoreKeepTheUsableRowsForEveryTypeAndBoard) {
    for (int type = 0; type <= 9; ++type) {
        for (int board = 0; board <= 4; ++board) {
            SCOPED_TRACE(testing::Message() << "type " << type << " board " << board);
            PageHost h(type, Omron, board);
            TCommTable& t = h.project->CommTable();
            // Each row gets distinct values, so a mix-up between rows shows in the comparison. For
            // example, row 3 becomes system 4, space 3 and begin 307.
            for (int row = 0; row < 8; ++row)
                t.SetRow(row, static_cast<std::int8_t>(row + 1), static_cast<std::uint8_t>(row % 4),
                         static_cast<std::uint16_t>(100 * row + 7));
            // Row 1 becomes a terminal-space row with begin 499, the largest begin the page
            // accepts for such a row, so the round trip covers that case too.
            t.SetRow(1, TCommTable::SystemTerminal, 20, 499);
            // A copy of the table taken before the fill, so every row can be compared after the
            // store.
            const TCommTable before = t;
            h.comm->FillCommPage();
            EXPECT_FALSE(h.project->Modified());
            ASSERT_TRUE(h.comm->StoreCommPage());
            for (int line = 0; line < 8; ++line) {
                // commLineRow gives the table row this page line shows for the board, so the
                // comparison follows the page's own mapping.
                const int row = commLineRow(board, line);
                EXPECT_EQ(t.Space(row), before.Space(row)) << "row " << row;
                EXPECT_EQ(t.Begin(row), before.Begin(row)) << "row " << row;
                if (commLineUsable(type, board, line))
                    EXPECT_EQ(t.System(row), before.System(row)) << "row " << row;
                else
                    EXPECT_EQ(t.System(row), TCommTable::SystemUnused) << "row " << row;
            }
        }
    }
}

TEST(CommPageTest, LayoutByTerminalType) {
    PageHost grand(3, Omron);
    grand.comm->FillCommPage();
    EXPECT_EQ(grand.w<QLabel>("LengthLabel", 3)->text(), "3");
    EXPECT_EQ(grand.check(5)->text(), "LEDs");
    EXPECT_FALSE(grand.check(7)->isHidden());
    EXPECT_TRUE(grand.check(7)->isEnabled());

    PageHost lum(5, Omron);
    lum.comm->FillCommPage();
    EXPECT_EQ(lum.w<QLabel>("LengthLabel", 3)->text(), "2");
    for (int line = 6; line <= 8; ++line) EXPECT_TRUE(lum.check(line)->isHidden()) << line;
    EXPECT_FALSE(lum.check(5)->isHidden());
    EXPECT_FALSE(lum.check(5)->isEnabled());  // no I/O board
    EXPECT_FALSE(lum.check(1)->isEnabled());  // BEEPER is not on LUM terminals
    EXPECT_TRUE(lum.check(2)->isEnabled());

    PageHost mini(2, Omron);
    mini.comm->FillCommPage();
    EXPECT_EQ(mini.check(5)->text(), "LEDs");
    EXPECT_TRUE(mini.check(6)->isHidden());
}

// The title label shows the family's name, taken from the project's protocol.
TEST(CommPageTest, SystemTitleIsTheFamilyName) {
    PageHost h(0, AllenBradley);
    h.comm->FillCommPage();
    EXPECT_EQ(h.w<QLabel>("SystemTitleLabel")->text(), "Allen-Bradley");
}

// Ticking a switched-off line takes effect at once, without StoreCommPage: it writes system 0 into
// the row, enables the system edit and marks the project modified. Clearing the tick writes
// SystemUnused back and disables the edit again.
TEST(CommPageTest, TickingALineEnablesItsSystemEditAtOnceAndClearingSwitchesItOff) {
    PageHost h(0, Omron);
    TCommTable& t = h.project->CommTable();
    t.SetRow(1, TCommTable::SystemUnused, 3, 10);  // SCRN off, DM 10
    h.comm->FillCommPage();
    EXPECT_FALSE(h.edit("SystemEdit", 2)->isEnabled());

    h.check(2)->setChecked(true);
    EXPECT_TRUE(h.edit("SystemEdit", 2)->isEnabled());
    EXPECT_EQ(t.System(1), 0);
    EXPECT_EQ(h.edit("SystemEdit", 2)->text(), "0");
    EXPECT_TRUE(h.project->Modified());

    h.check(2)->setChecked(false);
    EXPECT_EQ(t.System(1), TCommTable::SystemUnused);
    EXPECT_FALSE(h.edit("SystemEdit", 2)->isEnabled());
}

// For space code 20, ticking the line stores SystemTerminal instead of 0, and the system edit
// stays disabled and empty.
TEST(CommPageTest, TerminalSpaceRowsStoreTheTerminalMarkerAndNoSystemEdit) {
    PageHost h(0, Omron);
    TCommTable& t = h.project->CommTable();
    t.SetRow(1, TCommTable::SystemUnused, 20, 10);
    h.comm->FillCommPage();
    h.check(2)->setChecked(true);
    EXPECT_EQ(t.System(1), TCommTable::SystemTerminal);
    EXPECT_FALSE(h.edit("SystemEdit", 2)->isEnabled());
    EXPECT_EQ(h.edit("SystemEdit", 2)->text(), "");
}

// In a family without system numbers the system edit shows "*" and is disabled. Storing replaces
// the seeded 5 with 0.
TEST(CommPageTest, ProjectsWithoutSystemNumbersShowAStarAndStoreZero) {
    PageHost h(0, MitsubishiFx);
    TCommTable& t = h.project->CommTable();
    t.SetRow(1, 5, 3, 10);
    h.comm->FillCommPage();
    EXPECT_EQ(h.edit("SystemEdit", 2)->text(), "*");
    EXPECT_FALSE(h.edit("SystemEdit", 2)->isEnabled());
    ASSERT_TRUE(h.comm->StoreCommPage());
    EXPECT_EQ(t.System(1), 0);
}

// showActive is needed because the check returns the focus to the refused edit. A begin of 500
// makes StoreCommPage fail with one error dialog, and the text, focus and row all stay as they
// were. A begin of 499 is stored with no second dialog.
TEST(CommPageTest, BeginOfATerminalSpaceLineIsLimitedTo499) {
    PageHost h(0, Omron);
    h.project->CommTable().SetRow(1, TCommTable::SystemTerminal, 20, 0);
    h.showActive();
    h.comm->FillCommPage();
    QLineEdit* begin = h.edit("BeginEdit", 2);
    begin->setFocus();
    ASSERT_TRUE(begin->hasFocus());

    begin->setText("500");
    EXPECT_FALSE(h.comm->StoreCommPage());
    ASSERT_EQ(h.dialog.texts(), std::vector<std::string>{"Bad number entry"});
    EXPECT_EQ(h.dialog.entries[0].title, "ERROR");
    EXPECT_EQ(h.dialog.entries[0].kind, MsgKind::Error);
    EXPECT_TRUE(begin->hasFocus());
    EXPECT_EQ(begin->text(), "500");
    EXPECT_EQ(h.project->CommTable().Begin(1), 0);

    begin->setText("499");
    EXPECT_TRUE(h.comm->StoreCommPage());
    EXPECT_EQ(h.project->CommTable().Begin(1), 499);
    EXPECT_EQ(h.dialog.texts().size(), 1u);
}

TEST(CommPageTest, ARefusedEntryBeepsWhenTheFocusGoesToAnUpperSpaceList) {
    PageHost h(0, Omron);
    h.project->CommTable().SetRow(1, 1, 3, 0);
    h.showActive();
    h.comm->FillCommPage();
    QLineEdit* system = h.edit("SystemEdit", 2);
    system->setFocus();
    system->setText("32");  // Omron stations are 0..31

    h.space(3)->setFocus();
    EXPECT_EQ(h.dialog.beeps, 1);
    EXPECT_TRUE(h.dialog.texts().empty());
    EXPECT_TRUE(system->hasFocus());

    h.check(1)->setFocus();
    EXPECT_EQ(h.dialog.texts(), std::vector<std::string>{"Bad number entry"});
    EXPECT_TRUE(system->hasFocus());

    system->setText("31");
    h.check(1)->setFocus();
    EXPECT_TRUE(h.check(1)->hasFocus());
    ASSERT_TRUE(h.comm->StoreCommPage());
    EXPECT_EQ(h.project->CommTable().System(1), 31);
}

// Each case seeds row 1 with a space code and a begin, then checks the space name and the begin
// text the page shows. The notation depends on family and space: for example, 21 shows as "25"
// (octal), 8 as "10" (octal) and 0x1A2 as "1A2" (hex).
TEST(CommPageTest, BeginIsShownAndReadInTheFamilyNotation) {
    struct Case {
        int protocol;
        int code;
        std::uint16_t stored;
        const char* text;
        const char* spaceName;
    };
    const Case cases[] = {
        {HitachiEc, 0, 21, "25", "X"},
        {HitachiEc, 3, 1044, "110", "T/C"},
        {HitachiH, 0, 0x1A2, "1A2", "WX"},
        {HitachiH, 5, 1234, "1234", "TC"},
        {Koyo, 0, 8, "10", "V"},
        {Nrx, 1, 0xBEEF, "BEEF", "XDATA"},
        {Nrx, 20, 300, "300", "KYR.##"},
        {Omron, 3, 4321, "4321", "DM"},
        {HitachiEc, 20, 321, "321", "KYR.##"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "protocol " << c.protocol << " code " << c.code);
        PageHost h(0, c.protocol);
        TCommTable& t = h.project->CommTable();
        // Codes from 20 up are terminal spaces, which are seeded with the SystemTerminal marker;
        // the other codes get system 0.
        t.SetRow(1, c.code >= 20 ? TCommTable::SystemTerminal : 0,
                 static_cast<std::uint8_t>(c.code), c.stored);
        h.comm->FillCommPage();
        EXPECT_EQ(h.space(2)->currentText(), c.spaceName);
        EXPECT_EQ(h.edit("BeginEdit", 2)->text(), c.text);
        // The begin is zeroed before the store, so the check passes only if StoreCommPage parses
        // the shown text back into the original number.
        t.SetBegin(1, 0);
        ASSERT_TRUE(h.comm->StoreCommPage());
        EXPECT_EQ(t.Begin(1), c.stored);
        EXPECT_EQ(t.Space(1), c.code);
    }
}

// For family 7, the space byte carries a selector as 64 × selector on top of the space, and the
// begin holds a file number in its high byte and an element in its low byte. Row 1's 4 + 128 and 7
// × 256 + 5 therefore show as space T, file 7, element 5, selector 2. Space B gets no selector
// edit, and the terminal space shows only the plain begin of 300.
TEST(CommPageTest, AllenBradleyFileNumberAndSelectorEdits) {
    PageHost h(0, AllenBradley);
    TCommTable& t = h.project->CommTable();
    t.SetRow(1, 1, 4 + 64 * 2, 7 * 256 + 5);  // T7:5, selector 2
    t.SetRow(2, 1, 3, 9 * 256 + 12);          // B9:12
    t.SetRow(3, TCommTable::SystemTerminal, 20, 300);
    h.comm->FillCommPage();

    EXPECT_EQ(h.space(2)->currentText(), "T");
    EXPECT_EQ(h.edit("BeginEdit", 2)->text(), "5");
    EXPECT_EQ(h.edit("SpaceSEdit", 2)->text(), "7");
    EXPECT_EQ(h.edit("ItemSelEdit", 2)->text(), "2");
    EXPECT_FALSE(h.edit("SpaceSEdit", 2)->isHidden());
    EXPECT_FALSE(h.edit("ItemSelEdit", 2)->isHidden());
    EXPECT_EQ(h.edit("BeginEdit", 2)->maxLength(), 3);

    EXPECT_EQ(h.space(3)->currentText(), "B");
    EXPECT_FALSE(h.edit("SpaceSEdit", 3)->isHidden());
    EXPECT_TRUE(h.edit("ItemSelEdit", 3)->isHidden());

    EXPECT_EQ(h.space(4)->currentText(), "KYR.##");
    EXPECT_TRUE(h.edit("SpaceSEdit", 4)->isHidden());
    EXPECT_EQ(h.edit("BeginEdit", 4)->text(), "300");

    // Storing file 200, selector 1 and element 255 must give space 4 + 64 = 68 and begin 200 × 256
    // + 255 = 51455. Rows 2 and 3, left alone, keep their values.
    h.edit("SpaceSEdit", 2)->setText("200");
    h.edit("ItemSelEdit", 2)->setText("1");
    h.edit("BeginEdit", 2)->setText("255");
    ASSERT_TRUE(h.comm->StoreCommPage());
    EXPECT_EQ(t.Space(1), 4 + 64 * 1);
    EXPECT_EQ(t.Begin(1), 200 * 256 + 255);
    EXPECT_EQ(t.Space(2), 3);
    EXPECT_EQ(t.Begin(2), 9 * 256 + 12);
    EXPECT_EQ(t.Begin(3), 300);
}

// Each edit first gets a value just past its range, which StoreCommPage must refuse with exactly
// one error. It then gets a value inside the range, which must be accepted. The dialog is cleared
// per case, so each refusal is counted on its own.
TEST(CommPageTest, EntryChecksOfTheAllenBradleyEdits) {
    PageHost h(0, AllenBradley);
    h.project->CommTable().SetRow(1, 1, 4, 0);
    h.showActive();
    h.comm->FillCommPage();
    struct Case {
        const char* edit;
        const char* bad;
        const char* good;
    };
    const Case cases[] = {{"ItemSelEdit", "3", "2"},
                          {"SpaceSEdit", "256", "255"},
                          {"BeginEdit", "256", "255"},
                          {"SystemEdit", "32", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        h.dialog.clear();
        QLineEdit* e = h.edit(c.edit, 2);
        e->setFocus();
        e->setText(c.bad);
        EXPECT_FALSE(h.comm->StoreCommPage());
        EXPECT_EQ(h.dialog.texts(), std::vector<std::string>{"Bad number entry"});
        e->setText(c.good);
        EXPECT_TRUE(h.comm->StoreCommPage());
    }
}

// Changing a family 6 line's space first checks the shown begin against the new space. X 25 does
// not fit Y, so the focus goes to the begin edit and the row keeps space 0. With 205 entered, the
// change goes through: the row gets space 1 and begin 165, the edit still reads "205", and the
// focus stays on the list.
TEST(CommPageTest, FamilySixSpaceChangeChecksTheBeginFirst) {
    PageHost h(0, HitachiEc);
    TCommTable& t = h.project->CommTable();
    t.SetRow(1, 0, 0, 21);  // X 25
    h.showActive();
    h.comm->FillCommPage();
    QComboBox* space = h.space(2);
    space->setFocus();
    space->setCurrentIndex(1);  // Y: 25 lies in no Y range
    // setCurrentIndex does not emit activated, the user-choice signal the page reacts to, so the
    // test emits it by hand.
    emit space->activated(1);
    EXPECT_TRUE(h.edit("BeginEdit", 2)->hasFocus());
    EXPECT_EQ(t.Space(1), 0);

    h.edit("BeginEdit", 2)->setText("205");
    space->setFocus();
    emit space->activated(1);
    EXPECT_EQ(t.Space(1), 1);
    EXPECT_EQ(t.Begin(1), 165);
    EXPECT_EQ(h.edit("BeginEdit", 2)->text(), "205");
    EXPECT_TRUE(space->hasFocus());
}

// Choosing T on a family 7 line stores the space into the row at once and refills the page, so the
// selector edit appears. The focus moves to the file-number edit and the project is marked
// modified.
TEST(CommPageTest, SpaceChangeStoresAndRefillsThePage) {
    PageHost h(0, AllenBradley);
    TCommTable& t = h.project->CommTable();
    t.SetRow(1, 1, 3, 0);  // B
    h.showActive();
    h.comm->FillCommPage();
    QComboBox* space = h.space(2);
    space->setFocus();
    space->setCurrentIndex(4);  // T: the selector edit appears
    emit space->activated(4);
    EXPECT_EQ(t.Space(1), 4);
    EXPECT_FALSE(h.edit("ItemSelEdit", 2)->isHidden());
    EXPECT_TRUE(h.edit("SpaceSEdit", 2)->hasFocus());
    EXPECT_TRUE(h.project->Modified());
}

// Every one of the eight begin edits must mark the project modified on the first keystroke. The
// flag is cleared before each line so one line cannot hide another.
TEST(CommPageTest, TypingInAnyBeginEditMarksTheProjectAtOnce) {
    PageHost h(3, Omron);
    for (int line = 1; line <= 8; ++line) {
        h.comm->FillCommPage();
        h.project->ClearModified();
        h.edit("BeginEdit", line)->setText("3");
        EXPECT_TRUE(h.project->Modified()) << line;
    }
}

// Two pages share one MDI area, each with its own project. A refused begin of 500 on the first
// page must raise neither a message nor a beep when the focus moves to the other page.
TEST(CommPageTest, AnotherProjectWindowTakingTheFocusChecksNothing) {
    guiApp();
    RecordingDialog dialog;
    auto first = TKyrData::NewProject(0, 0);
    auto second = TKyrData::NewProject(1, 0);
    first->Setup().SetProtocol(Omron);
    second->Setup().SetProtocol(Omron);
    first->CommTable().SetRow(1, TCommTable::SystemTerminal, 20, 0);
    QMdiArea area;
    // addSubWindow hands both pages to the area, which deletes them with itself.
    auto* pageA = new TCommPage;
    auto* pageB = new TCommPage;
    pageA->setProject(first.get());
    pageB->setProject(second.get());
    area.addSubWindow(pageA);
    area.addSubWindow(pageB);
    area.show();
    QApplication::setActiveWindow(&area);
    pageA->FillCommPage();
    pageB->FillCommPage();
    auto* begin = pageA->findChild<QLineEdit*>("BeginEdit2");
    begin->setFocus();
    begin->setText("500");
    pageB->findChild<QCheckBox*>("TabCheckBox2")->setFocus();
    EXPECT_TRUE(dialog.texts().empty());
    EXPECT_EQ(dialog.beeps, 0);
}

}  // namespace
}  // namespace kyr::test
