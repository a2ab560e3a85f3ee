/*
 * Exercises ScreenEdit, which moves a cursor over a screen's display text and fields, types,
 * deletes, copies and pastes, edits fields and screen settings, and records changes in a
 * ScreenHistory for undo and redo. Every test uses EditFixture, which makes a one-screen project
 * of a chosen terminal type and an editor bound to the fixture's history. Calling make again
 * replaces the project, screen and editor. Several calls return EditResult::Ask before deleting a
 * field or a selection, and the same call with true goes ahead. Guards save and restore the global
 * language, overwrite mode and last system number.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordingDialog.h"
#include "edit/ScreenEdit.h"
#include "edit/ScreenHistory.h"
#include "model/DataClass.h"
#include "model/Func.h"
#include "model/FuncLine.h"
#include "model/ProjectWriter.h"
#include "model/Screen.h"
#include "model/SystemMode.h"
#include "model/Texts.h"

namespace kyr {
namespace {

using Move = ScreenEdit::Move;
using Link = ScreenEdit::Link;
using Entry = ScreenEdit::EntryResult;

// Terminal types: 0 KYR-T240(E) 2x40, 7 LUMQ2 2x4 (seven segments).
constexpr std::uint8_t KyrB = 0;
// KyrB's 2x40 geometry gives the 80 positions, 0 to 79, that the cursor cases below rely on.
constexpr std::uint8_t LumQ2 = 7;

// English is set because questions are compared word for word below; the previous language comes
// back on destruction.
struct LanguageGuard {
    std::uint8_t saved = language();
    LanguageGuard() { setLanguage(LangEnglish); }
    ~LanguageGuard() { setLanguage(saved); }
};

// Overwrite mode and the last system number are static on ScreenEdit and shared by all editors.
// Each test starts in insert mode and gets both values back on teardown.
struct OverwriteGuard {
    bool saved = ScreenEdit::overwrite();
    int system = ScreenEdit::lastSystem();
    OverwriteGuard() { ScreenEdit::setOverwrite(false); }
    ~OverwriteGuard() {
        ScreenEdit::setOverwrite(saved);
        ScreenEdit::setLastSystem(system);
    }
};

// A text field reserving width display positions.
std::unique_ptr<TFunc> txt(TKyrData& data, int position, int width) {
    auto f = std::make_unique<TFunc>(data, TFunc::KindTxt);
    f->SetPosition(position);
    f->SetTxtChars(static_cast<std::uint8_t>(width));
    return f;
}

// A numeric field of the given digit count with a fixed source address of 12.
std::unique_ptr<TFunc> num(TKyrData& data, int position, int digits) {
    auto f = std::make_unique<TFunc>(data, TFunc::KindNum);
    f->SetPosition(position);
    f->SetNumDigits(static_cast<std::uint8_t>(digits));
    f->SetSourceAddr(12);
    return f;
}

// Members are destroyed in reverse order, so the editor goes before the screen it refers to, and
// the guards restore global state last.
struct EditFixture : ::testing::Test {
    LanguageGuard language;
    OverwriteGuard overwrite;
    test::RecordingDialog dialog;
    std::unique_ptr<TKyrData> data;
    TKyrScreen* screen = nullptr;
    ScreenHistory history;
    std::unique_ptr<ScreenEdit> edit;

    // Replaces project, screen and editor but keeps the fixture's history, which tests clear
    // themselves when needed.
    void make(std::uint8_t type, int number = 1) {
        data = TKyrData::NewProject(0, type);
        screen = &data->AddScreen(number, 0);
        edit = std::make_unique<ScreenEdit>(*screen, history);
    }
    void SetUp() override { make(KyrB); }

    // The display text without trailing blanks.
    std::string text() const {
        // Only the first ScreenSize characters are compared.
        std::string t(screen->DisplayText().substr(0, data->ScreenSize()));
        // For an all-blank text find_last_not_of gives npos, and npos + 1 wraps to 0, leaving an
        // empty string.
        t.erase(t.find_last_not_of(' ') + 1);
        return t;
    }
    // Field positions in list order, showing how edits moved the fields.
    std::vector<int> positions() const {
        std::vector<int> out;
        for (const auto& f : screen->Functions()) out.push_back(f->Position());
        return out;
    }
    void typeText(std::string_view s) {
        // The ASSERT returns only from this helper, so the calling test goes on after a refused
        // character.
        for (char c : s) ASSERT_EQ(edit->type(static_cast<std::uint8_t>(c)), EditResult::Done) << c;
    }
    // The full project file text, compared byte for byte to check state before and after undo.
    std::string saved() { return ProjectFileText(*data); }
};

// ---- cursor -------------------------------------------------------------------------------

TEST_F(EditFixture, CursorKeysFollowTheFieldRules) {
    // A 5-wide field at 10 covers positions 10 to 14.
    screen->InsertFunction(txt(*data, 10, 5));
    struct Case {
        int from;
        Move key;
        int to;
    };
    // Down adds 40, one row. A key that would leave the screen keeps the cursor. Landing inside a
    // field goes to its first position: 52 - 40 = 12 lies in 10..14, giving 10.
    const Case cases[] = {
        {10, Move::Right, 15},  // over the 5-wide field
        {15, Move::Left, 10},   // onto the field's first position
        {9, Move::Right, 10},
        {5, Move::Down, 45},
        {45, Move::Down, 45},   // would leave the screen
        {45, Move::Up, 5},
        {5, Move::Up, 5},
        {52, Move::Up, 10},     // inside the field: its first position
        {33, Move::Home, 0},
        {3, Move::End, 79},
        {0, Move::Left, 0},
        {79, Move::Right, 79},
        {39, Move::Right, 40},  // across the row end
    };
    for (const Case& c : cases) {
        edit->setCursor(c.from);
        edit->move(c.key);
        EXPECT_EQ(edit->cursor(), c.to) << "from " << c.from << " key " << int(c.key);
    }
}

TEST_F(EditFixture, SetCursorClampsAndSnapsToTheFieldStart) {
    screen->InsertFunction(txt(*data, 10, 5));
    // Positions inside the field snap to 10, 15 lies after it, and out-of-range values are held at
    // 0 and 79.
    const std::pair<int, int> cases[] = {{12, 10}, {14, 10}, {15, 15}, {500, 79}, {-3, 0}};
    for (const auto& [set, want] : cases) {
        edit->setCursor(set);
        EXPECT_EQ(edit->cursor(), want) << set;
    }
}

TEST_F(EditFixture, ShiftSelectsFromTheAnchorToBeforeTheCursor) {
    screen->InsertFunction(txt(*data, 10, 5));
    edit->setCursor(8);
    edit->move(Move::Right, true);
    edit->move(Move::Right, true);
    EXPECT_EQ(edit->cursor(), 10);
    EXPECT_EQ(edit->selectionFirst(), 8);
    EXPECT_EQ(edit->selectionLast(), 9);
    // One step jumps the whole field, so the selection now ends at its last position, 14.
    edit->move(Move::Right, true);  // over the field
    EXPECT_EQ(edit->selectionLast(), 14);
    for (int i = 0; i < 4; ++i) edit->move(Move::Left, true);  // 10, 9, 8, 7
    EXPECT_EQ(edit->cursor(), 7);
    EXPECT_EQ(edit->selectionFirst(), 7);
    EXPECT_EQ(edit->selectionLast(), 7);
    edit->move(Move::Right);  // without Shift: no selection
    EXPECT_FALSE(edit->hasSelection());

    // A drag: the click sets the anchor, the moves extend.
    edit->setCursor(20);
    // With true, the cursor extends from the anchor left by the plain setCursor. The selection
    // runs to the position before the cursor, 20..24, and flips to 18..19 when the cursor passes
    // the anchor.
    edit->setCursor(25, true);
    EXPECT_EQ(edit->selectionFirst(), 20);
    EXPECT_EQ(edit->selectionLast(), 24);
    edit->setCursor(18, true);
    EXPECT_EQ(edit->selectionFirst(), 18);
    EXPECT_EQ(edit->selectionLast(), 19);
}

// ---- typing -------------------------------------------------------------------------------

TEST_F(EditFixture, InsertModePushesTextAndFieldsRight) {
    // Text at 0..1 and a 2-wide field at 5: two inserted characters push the text to ABXY and the
    // field from 5 to 7.
    screen->SetDisplayText("XY");
    screen->InsertFunction(txt(*data, 5, 2));
    edit->setCursor(0);
    typeText("AB");
    EXPECT_EQ(text(), "ABXY");
    EXPECT_EQ(positions(), std::vector<int>{7});
    EXPECT_EQ(edit->cursor(), 2);
    EXPECT_TRUE(screen->Modified());
}

TEST_F(EditFixture, FullScreenRefusesInsertButOverwriteReplaces) {
    // With all 80 positions used, insert has nowhere to push the last character, so it is refused
    // and no step is recorded; overwrite replaces in place and advances the cursor.
    screen->SetDisplayText(std::string(80, 'x'));
    edit->setCursor(3);
    EXPECT_EQ(edit->type('A'), EditResult::Refused);
    EXPECT_EQ(text(), std::string(80, 'x'));
    EXPECT_FALSE(edit->canUndo());
    ScreenEdit::toggleOverwrite();
    EXPECT_EQ(edit->type('A'), EditResult::Done);
    EXPECT_EQ(text(), "xxxA" + std::string(76, 'x'));
    EXPECT_EQ(edit->cursor(), 4);
}

TEST_F(EditFixture, TypingRefusesControlCodes) {
    // Codes 0, 9, 31 and 127 are all refused and the screen stays empty.
    for (std::uint8_t code : {std::uint8_t{0}, std::uint8_t{9}, std::uint8_t{31}, std::uint8_t{127}}) {
        EXPECT_EQ(edit->type(code), EditResult::Refused) << int(code);
    }
    EXPECT_EQ(text(), "");
}

TEST_F(EditFixture, OverwriteOnAFieldAsksThenKeepsItsWidthReserved) {
    screen->SetDisplayText("ab");
    screen->InsertFunction(txt(*data, 1, 3));   // a ___ b
    screen->InsertFunction(txt(*data, 10, 2));
    ScreenEdit::setOverwrite(true);
    edit->setCursor(1);
    // Overwriting a field asks first, naming the field by its kind; the field stays until the call
    // is repeated with true.
    ASSERT_EQ(edit->type('Z'), EditResult::Ask);
    EXPECT_EQ(edit->question(), "Do you want to delete the function Text ?");
    EXPECT_EQ(screen->FuncCount(), 2);
    ASSERT_EQ(edit->type('Z', true), EditResult::Done);
    // Z replaces the first of the three reserved positions and the other two become blanks, so b
    // stays at 4 and the field at 10 does not move.
    EXPECT_EQ(text(), "aZ  b");
    EXPECT_EQ(positions(), std::vector<int>{10});
    EXPECT_EQ(edit->cursor(), 2);
}

TEST_F(EditFixture, DeleteAndBackspaceOnCharacters) {
    screen->SetDisplayText("ABCD");
    screen->InsertFunction(txt(*data, 6, 2));
    edit->setCursor(1);
    // Deleting B pulls everything after it left by one, the field from 6 to 5.
    EXPECT_EQ(edit->deleteKey(), EditResult::Done);
    EXPECT_EQ(text(), "ACD");
    EXPECT_EQ(positions(), std::vector<int>{5});
    edit->setCursor(3);
    // Backspace removes D before the cursor, leaving the cursor at 2 and the field at 4.
    EXPECT_EQ(edit->backspace(), EditResult::Done);
    EXPECT_EQ(text(), "AC");
    EXPECT_EQ(edit->cursor(), 2);
    EXPECT_EQ(positions(), std::vector<int>{4});
    edit->setCursor(0);
    // At position 0 there is nothing before the cursor.
    EXPECT_EQ(edit->backspace(), EditResult::Refused);
}

TEST_F(EditFixture, DeleteAndBackspaceOnAFieldAskFirst) {
    screen->SetDisplayText("AB");
    screen->InsertFunction(txt(*data, 1, 3));  // A ___ B
    edit->setCursor(1);
    ASSERT_EQ(edit->deleteKey(), EditResult::Ask);
    EXPECT_EQ(screen->FuncCount(), 1);
    // Deleting the field closes its 3-position gap, so A and B touch again.
    ASSERT_EQ(edit->deleteKey(true), EditResult::Done);
    EXPECT_EQ(text(), "AB");
    EXPECT_EQ(screen->FuncCount(), 0);

    screen->InsertFunction(txt(*data, 1, 3));
    edit->setCursor(4);  // just after the field
    ASSERT_EQ(edit->backspace(), EditResult::Ask);
    // Backspace next to a field first moves onto it, so the confirmed call acts on the field.
    EXPECT_EQ(edit->cursor(), 1);  // moved onto it
    ASSERT_EQ(edit->backspace(true), EditResult::Done);
    EXPECT_EQ(text(), "AB");
    EXPECT_EQ(screen->FuncCount(), 0);
}

TEST_F(EditFixture, DeletingASelectionAsksOnceAndTakesFieldsAndCharacters) {
    screen->SetDisplayText("ABCDEFG");
    screen->InsertFunction(txt(*data, 2, 2));  // AB __ CDEFG
    screen->InsertFunction(txt(*data, 20, 2));
    edit->setCursor(1);
    for (int i = 0; i < 4; ++i) edit->move(Move::Right, true);  // B, field, C, D
    ASSERT_EQ(edit->selectionLast(), 5);
    // A selection asks once, with one question for the whole marked part.
    ASSERT_EQ(edit->deleteKey(), EditResult::Ask);
    EXPECT_EQ(edit->question(), "Do you really want to delete the marked part of the screen?");
    ASSERT_EQ(edit->deleteKey(true), EditResult::Done);
    // Positions 1..5 go, B, the 2-wide field, C and D, so the remaining field moves from 20 to 15.
    EXPECT_EQ(text(), "AEFG");
    EXPECT_EQ(positions(), std::vector<int>{15});
    EXPECT_EQ(edit->cursor(), 1);
    EXPECT_FALSE(edit->hasSelection());
}

TEST_F(EditFixture, SevenSegmentPointLightsThePositionBeforeTheCursor) {
    // Type 7 has seven-segment digits, where a point is a flag on a position and takes no position
    // of its own.
    make(LumQ2);
    typeText("12.5");
    // "12.5" stores 125, with the point flag on position 1, the 2.
    EXPECT_EQ(text(), "125");
    EXPECT_TRUE(screen->Point(1));
    EXPECT_FALSE(screen->Point(2));
    // A second point, and a point at position 0, take a blank of their own.
    typeText(".");
    EXPECT_EQ(text(), "125");
    EXPECT_TRUE(screen->Point(2));
    edit->setCursor(0);
    // A point at 0 has no character before it, so a blank is inserted to carry it; 125 shifts
    // right and keeps its flags.
    typeText(".");
    EXPECT_EQ(text(), " 125");
    EXPECT_TRUE(screen->Point(0));
    EXPECT_TRUE(screen->Point(2));  // moved with its character
    EXPECT_EQ(edit->cursor(), 1);
    // ToImageText writes each flag back as a dot after its character.
    screen->ToImageText();
    EXPECT_EQ(std::string(screen->ImageText().substr(0, 7)), " .12.5.");
}

// ---- fields -------------------------------------------------------------------------------

TEST_F(EditFixture, InsertingAFieldTakesTheLastSystemNumberAndTheRoom) {
    screen->SetDisplayText("AB");
    screen->SetDisplayChar(76, 'Z');  // three free positions at the end
    ScreenEdit::setLastSystem(7);
    edit->setCursor(1);
    // room counts the free trailing positions an insert can use: 77, 78 and 79 here.
    EXPECT_EQ(edit->room(), 3);
    // newField prepares a field at the cursor with the last system number but does not place it.
    auto wide = edit->newField(TFunc::KindTxt);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->System(), 7);
    EXPECT_EQ(wide->Position(), 1);
    wide->SetTxtChars(4);
    // A 4-wide field does not fit in a room of three.
    EXPECT_EQ(edit->insertField(std::move(wide)), EditResult::Refused);
    auto fits = edit->newField(TFunc::KindTxt);
    fits->SetTxtChars(3);
    ASSERT_EQ(edit->insertField(std::move(fits)), EditResult::Done);
    // The field opens a 3-wide gap at 1, B moves to 4 and the cursor lands after the field; with
    // no room left newField returns nullptr.
    EXPECT_EQ(text(), "A   B" + std::string(74, ' ') + "Z");
    EXPECT_EQ(edit->cursor(), 4);
    EXPECT_EQ(edit->room(), 0);
    EXPECT_EQ(edit->newField(TFunc::KindNum), nullptr);
}

TEST_F(EditFixture, EditingAFieldResizesItsGap) {
    screen->SetDisplayText("AB");
    screen->InsertFunction(txt(*data, 1, 5));   // A _____ B
    screen->InsertFunction(txt(*data, 10, 2));
    edit->setCursor(3);
    // The field may use its own 5 positions plus the blanks after the last used one: B at 6 and
    // the field at 10..11 leave 80 - 12 = 68.
    EXPECT_EQ(edit->largestWidthAtCursor(), 5 + 80 - 12);
    ASSERT_TRUE(edit->beginFieldEdit());
    screen->Func(0).SetTxtChars(8);  // what the dialog does on OK
    // endFieldEdit gets the old width, 5, and shifts what follows by 8 - 5 = 3, so B moves to 9
    // and the other field from 10 to 13.
    ASSERT_EQ(edit->endFieldEdit(5), EditResult::Done);
    EXPECT_EQ(text(), "A" + std::string(8, ' ') + "B");
    EXPECT_EQ(positions(), (std::vector<int>{1, 13}));

    ASSERT_TRUE(edit->beginFieldEdit());
    screen->Func(0).SetTxtChars(1);
    // Shrinking from 8 to 1 pulls everything back by 7, the field from 13 to 6.
    ASSERT_EQ(edit->endFieldEdit(8), EditResult::Done);
    EXPECT_EQ(text(), "A B");
    EXPECT_EQ(positions(), (std::vector<int>{1, 6}));
    // Undo takes back only the last field edit.
    edit->undo();
    EXPECT_EQ(positions(), (std::vector<int>{1, 13}));
}

// ---- clipboard ----------------------------------------------------------------------------

TEST_F(EditFixture, CopyFramesFieldsAndPasteRecreatesThem) {
    screen->SetDisplayText("ABC");
    screen->InsertFunction(num(*data, 2, 3));  // AB 123 C
    edit->setCursor(0);
    for (int i = 0; i < 4; ++i) edit->move(Move::Right, true);
    // The clipboard holds the field's serialised line without its first character, framed by bytes
    // 2 and 3 where the field stood.
    const std::string line = WriteFuncLine(screen->Func(0), 0);
    const std::string clip = edit->copy();
    EXPECT_EQ(clip, "AB\x02" + line.substr(1) + "\x03" "C");

    edit->setCursor(40);
    // Pasting recreates the field at cursor + 2 with the same line apart from its position; its 3
    // digits show as blanks and the cursor ends after the pasted text, at 46.
    ASSERT_EQ(edit->paste(clip), EditResult::Done);
    ASSERT_EQ(screen->FuncCount(), 2);
    EXPECT_EQ(screen->Func(1).Position(), 42);
    auto pasted = screen->Func(1).Clone();
    pasted->SetPosition(2);
    EXPECT_EQ(WriteFuncLine(*pasted, 0), line);
    EXPECT_EQ(std::string(screen->DisplayText().substr(40, 6)), "AB   C");
    EXPECT_EQ(edit->cursor(), 46);
}

TEST_F(EditFixture, PasteStopsAtAFieldWiderThanTheRoom) {
    screen->SetDisplayChar(75, 'Z');  // four free positions
    auto wide = num(*data, 0, 5);
    const std::string line = WriteFuncLine(*wide, 0);
    // A 5-digit field cannot fit in four free positions.
    const std::string clip = "XY\x02" + line.substr(1) + "\x03W";
    edit->setCursor(10);
    // Characters before the field are kept, the field and what follows are dropped, and the cursor
    // stops at 12.
    EXPECT_EQ(edit->paste(clip), EditResult::Refused);
    EXPECT_EQ(std::string(screen->DisplayText().substr(10, 3)), "XY ");
    EXPECT_EQ(screen->FuncCount(), 0);
    EXPECT_EQ(edit->cursor(), 12);
    edit->undo();  // the whole paste is one step
    EXPECT_EQ(text(), std::string(75, ' ') + "Z");
}

TEST_F(EditFixture, PasteLeavesOutLineEndsAndStopsWhenFull) {
    screen->SetDisplayChar(77, 'Z');
    edit->setCursor(0);
    // CR and LF are left out; with two free positions only a and b fit, so the rest is refused.
    EXPECT_EQ(edit->paste("a\r\nbcd"), EditResult::Refused);
    EXPECT_EQ(std::string(screen->DisplayText().substr(0, 2)), "ab");
}

TEST_F(EditFixture, CutCopiesThenDeletesAfterTheQuestion) {
    screen->SetDisplayText("ABCD");
    edit->setCursor(1);
    edit->move(Move::Right, true);
    edit->move(Move::Right, true);
    std::string out;
    // The first call only asks and leaves out empty; the confirmed call fills it and then deletes.
    ASSERT_EQ(edit->cut(out), EditResult::Ask);
    EXPECT_EQ(out, "");
    ASSERT_EQ(edit->cut(out, true), EditResult::Done);
    EXPECT_EQ(out, "BC");
    EXPECT_EQ(text(), "AD");
    EXPECT_EQ(edit->cut(out), EditResult::Refused);  // no selection left
}

TEST_F(EditFixture, ChooserEntersCharactersUntilTheRoomRunsOut) {
    screen->SetDisplayChar(77, 'Z');  // two free positions
    // In insert mode this counts the free trailing positions; in overwrite mode it counts the
    // positions from the cursor to the end, 78 and 79.
    EXPECT_EQ(edit->chooserRoom(), 2);
    EXPECT_EQ(edit->enterChars("abc"), EditResult::Refused);
    EXPECT_EQ(std::string(screen->DisplayText().substr(0, 3)), "ab ");
    ScreenEdit::setOverwrite(true);
    edit->setCursor(78);
    EXPECT_EQ(edit->chooserRoom(), 2);
    // Only xy land at 78 and 79, yet the call reports Done.
    EXPECT_EQ(edit->enterChars("xyz"), EditResult::Done);
    EXPECT_EQ(std::string(screen->DisplayText().substr(78, 2)), "xy");
}

// ---- links, number, EXD table, comment ----------------------------------------------------

TEST_F(EditFixture, LinksOnlyToScreensThatExist) {
    // Screen number 0 alone in the project has no neighbour in either direction.
    make(KyrB, 0);
    EXPECT_EQ(edit->toggleLink(Link::Previous), EditResult::Refused);  // screen 0
    EXPECT_EQ(edit->toggleLink(Link::Next), EditResult::Refused);
    // Another screen numbered 1 gives the next link a target.
    data->AddScreen(1, 1);
    EXPECT_EQ(edit->toggleLink(Link::Next), EditResult::Done);
    EXPECT_TRUE(edit->linked(Link::Next));
    EXPECT_EQ(screen->Flags(), TKyrScreen::FlagLinkNext);
    data->DeleteScreen(1);
    EXPECT_EQ(edit->toggleLink(Link::Next), EditResult::Done);  // switching off always works
    EXPECT_EQ(screen->Flags(), 0);
}

TEST_F(EditFixture, CharacterSetChoiceRebuildsTheFlags) {
    // Whatever the flags held before, they come back as 0x05 or 0x01, so the whole value is
    // rebuilt rather than one bit switched.
    screen->SetFlags(0xF1);
    EXPECT_EQ(edit->setCyrillic(true), EditResult::Done);
    EXPECT_EQ(screen->Flags(), 0x05);
    EXPECT_EQ(edit->setCyrillic(false), EditResult::Done);
    EXPECT_EQ(screen->Flags(), 0x01);
}

TEST_F(EditFixture, NumberAndExdEntries) {
    data->AddScreen(2, 1);
    struct Case {
        const char* text;
        Entry result;
        int number;
    };
    // Plain digits 0 to 999 are accepted, a number used by another screen, 2 here, is refused, and
    // every refusal keeps the current number.
    const Case numbers[] = {
        {"5", Entry::Done, 5},        {"abc", Entry::BadNumber, 5}, {"1000", Entry::BadNumber, 5},
        {"-1", Entry::BadNumber, 5},  {" 7", Entry::BadNumber, 5},  {"2", Entry::NumberUsed, 5},
        {"", Entry::BadNumber, 5},    {"999", Entry::Done, 999},    {"0", Entry::Done, 0},
    };
    for (const Case& c : numbers) {
        EXPECT_EQ(edit->setNumber(c.text), c.result) << c.text;
        EXPECT_EQ(screen->Number(), c.number) << c.text;
    }
    {
        // System mode is global and raises the limit to 3000; it is switched off again before the
        // next checks.
        setSystemMode(true);
        EXPECT_EQ(edit->setNumber("3000"), Entry::Done);
        EXPECT_EQ(edit->setNumber("3001"), Entry::BadNumber);
        setSystemMode(false);
    }
    // EXD tables take one digit 0..9, and an empty entry stores 255.
    const Case tables[] = {
        {"9", Entry::Done, 9}, {"10", Entry::BadNumber, 9}, {"x", Entry::BadNumber, 9},
        {"", Entry::Done, 255}, {"0", Entry::Done, 0},
    };
    for (const Case& c : tables) {
        EXPECT_EQ(edit->setExdTable(c.text), c.result) << c.text;
        EXPECT_EQ(screen->ExdTable(), c.number) << c.text;
    }
}

TEST_F(EditFixture, LongCommentIsCutToWhatTheFileReadsBack) {
    // 248 characters after the 7-character "[0001] " prefix put the line end at 255.
    EXPECT_EQ(ScreenEdit::maxCommentLength(), 248);
    edit->setComment(std::string(300, 'c'));
    EXPECT_EQ(screen->Comment(), std::string(248, 'c'));
    std::string block;
    screen->WriteBlock(block);
    EXPECT_EQ(block.find("\r\n"), 255u);  // "[0001] " + 248 characters
}

TEST_F(EditFixture, SevenSegmentBlinkAndColourBits) {
    make(5);  // LUMQ1: one row of five, colour bits
    EXPECT_EQ(edit->toggleBlink(2), EditResult::Done);
    EXPECT_EQ(edit->toggleColour(1), EditResult::Done);
    // Blink on position 2 and colour on position 1 together give 0x0204.
    EXPECT_EQ(screen->DispFlags(), 0x0204);
    // Position 5 lies outside the one row of five, 0 to 4.
    EXPECT_EQ(edit->toggleBlink(5), EditResult::Refused);
    make(LumQ2);
    // Type 7 has no colour bits but accepts blink at 7; the 2x40 type accepts neither.
    EXPECT_EQ(edit->toggleColour(1), EditResult::Refused);
    EXPECT_EQ(edit->toggleBlink(7), EditResult::Done);
    make(KyrB);
    EXPECT_EQ(edit->toggleBlink(0), EditResult::Refused);
}

// ---- undo and redo ------------------------------------------------------------------------

// Each kind of change, undone and redone, gives the saved project text back byte for byte.
TEST_F(EditFixture, EveryKindOfChangeUndoesAndRedoesExactly) {
    struct Case {
        const char* name;
        std::function<void(EditFixture&)> change;
    };
    const Case cases[] = {
        {"typing", [](EditFixture& f) { f.typeText("Hello"); }},
        {"overwrite", [](EditFixture& f) {
             ScreenEdit::setOverwrite(true);
             f.edit->setCursor(2);
             f.edit->type('Q', true);
         }},
        {"delete", [](EditFixture& f) { f.edit->setCursor(1); f.edit->deleteKey(); }},
        {"backspace", [](EditFixture& f) { f.edit->setCursor(2); f.edit->backspace(); }},
        {"field delete", [](EditFixture& f) { f.edit->setCursor(4); f.edit->deleteKey(true); }},
        {"paste", [](EditFixture& f) { f.edit->setCursor(30); f.edit->paste("xy\x02" "BAR 0 0 0 0 20 21 1 3 0 100 $0010\x03z"); }},
        {"cut", [](EditFixture& f) {
             std::string out;
             f.edit->setCursor(0);
             for (int i = 0; i < 6; ++i) f.edit->move(Move::Right, true);
             f.edit->cut(out, true);
         }},
        {"field insert", [](EditFixture& f) {
             f.edit->setCursor(20);
             auto func = f.edit->newField(TFunc::KindBit);
             func->SetBuffer("ON");
             f.edit->insertField(std::move(func));
         }},
        {"field edit", [](EditFixture& f) {
             f.edit->setCursor(4);
             // beginFieldEdit records the state, the field is changed directly as a dialog would,
             // and endFieldEdit gets the old width, 3.
             f.edit->beginFieldEdit();
             f.screen->Func(0).SetSourceAddr(77);
             f.screen->Func(0).SetNumDigits(5);
             f.edit->endFieldEdit(3);
         }},
        {"link", [](EditFixture& f) { f.edit->toggleLink(Link::Next); }},
        {"character set", [](EditFixture& f) { f.edit->setCyrillic(true); }},
        {"number", [](EditFixture& f) { f.edit->setNumber("42"); }},
        {"EXD table", [](EditFixture& f) { f.edit->setExdTable("3"); }},
        {"comment", [](EditFixture& f) { f.edit->setComment("pump room"); }},
        {"list reorder", [](EditFixture& f) {
             // applyExternal records a change made by other code as one step.
             f.edit->applyExternal([&f] { f.screen->MoveFunction(1, 0); });
         }},
        {"list dialog", [](EditFixture& f) {
             f.edit->applyExternal([&f] {
                 TFunc& field = f.screen->Func(1);
                 field.SetTxtChars(2);
                 // The field is narrowed first, and ResizeFunction then shrinks its gap from 4 to
                 // 2, all inside the same step.
                 f.screen->ResizeFunction(field, 4, 2);
             });
         }},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh project and editor; the shared history is cleared at the end of
        // the loop instead.
        SetUp();
        screen->SetDisplayText("ABCD  EF");
        screen->SetComment("old");
        // A 3-digit field at 4 and a 4-wide field at 50, so the cases acting at cursor 4 work on
        // Func(0).
        screen->InsertFunction(num(*data, 4, 3));
        screen->InsertFunction(txt(*data, 50, 4));
        data->AddScreen(2, 1);
        // Overwrite is static and one case turns it on, so every case starts in insert mode.
        ScreenEdit::setOverwrite(false);
        const std::string before = saved();
        c.change(*this);
        const std::string after = saved();
        EXPECT_NE(after, before) << c.name;
        ASSERT_EQ(edit->undo(), EditResult::Done) << c.name;
        EXPECT_EQ(saved(), before) << c.name;
        // The change must be exactly one step: a second undo has nothing to take back.
        EXPECT_EQ(edit->undo(), EditResult::Refused) << c.name << ": one step only";
        ASSERT_EQ(edit->redo(), EditResult::Done) << c.name;
        EXPECT_EQ(saved(), after) << c.name;
        EXPECT_EQ(edit->redo(), EditResult::Refused) << c.name;
        history.clear();
    }
}

TEST_F(EditFixture, TypedRunsMergeUntilTheCursorMoves) {
    typeText("AB");
    // Moving the cursor ends the typed run, so the C starts a new step.
    edit->move(Move::Right);
    typeText("C");
    EXPECT_EQ(text(), "AB C");
    ASSERT_EQ(edit->undo(), EditResult::Done);
    EXPECT_EQ(text(), "AB");
    EXPECT_EQ(edit->cursor(), 3);  // where it stood before the C
    ASSERT_EQ(edit->undo(), EditResult::Done);
    EXPECT_EQ(text(), "");
    EXPECT_EQ(edit->cursor(), 0);
    EXPECT_FALSE(edit->canUndo());
    ASSERT_EQ(edit->redo(), EditResult::Done);
    EXPECT_EQ(text(), "AB");
    // Redo puts the cursor back after the run.
    EXPECT_EQ(edit->cursor(), 2);
}

TEST_F(EditFixture, NewChangeForgetsTheRedo) {
    typeText("A");
    edit->undo();
    EXPECT_TRUE(edit->canRedo());
    // Any new step drops the undone steps.
    typeText("B");
    EXPECT_FALSE(edit->canRedo());
    EXPECT_EQ(edit->redo(), EditResult::Refused);
}

TEST_F(EditFixture, UndoNeverLeavesAChangedScreenUnmarked) {
    typeText("A");
    screen->SetModified(false);  // saved
    // Undo marks the screen modified even when it comes back to the saved state.
    ASSERT_EQ(edit->undo(), EditResult::Done);
    EXPECT_TRUE(screen->Modified());
    screen->SetModified(false);
    ASSERT_EQ(edit->redo(), EditResult::Done);
    EXPECT_TRUE(screen->Modified());
}

TEST_F(EditFixture, UndoIsRefusedWhenItsNumberIsNowAnothersScreens) {
    ASSERT_EQ(edit->setNumber("5"), Entry::Done);
    // The new screen takes number 1, the number undo would restore, so the undo is refused and its
    // step stays available.
    data->AddScreen(1, 1);
    EXPECT_EQ(edit->undo(), EditResult::Refused);
    EXPECT_EQ(screen->Number(), 5);
    EXPECT_TRUE(edit->canUndo());
}

TEST_F(EditFixture, ExternalChangeMovesTheCursorOntoWhatStandsThere) {
    screen->InsertFunction(txt(*data, 10, 5));
    edit->setCursor(12);  // on the field: its first position
    ASSERT_EQ(edit->cursor(), 10);
    // Moving the field under the cursor takes the cursor to the field's new start; undo puts both
    // back.
    edit->applyExternal([this] { screen->Func(0).SetPosition(8); });
    EXPECT_EQ(edit->cursor(), 8);
    ASSERT_EQ(edit->undo(), EditResult::Done);
    EXPECT_EQ(screen->Func(0).Position(), 10);
    EXPECT_EQ(edit->cursor(), 10);
    // An external change that changes nothing still reports Done but records no step.
    EXPECT_EQ(edit->applyExternal([] {}), EditResult::Done);
    EXPECT_FALSE(edit->canUndo()) << "nothing changed: no step";
}

TEST_F(EditFixture, RefusedAndUnchangedCallsLeaveNoStep) {
    edit->setCursor(0);
    EXPECT_EQ(edit->backspace(), EditResult::Refused);
    // Setting the comment the screen already has counts as Done but is not a change, so the screen
    // stays unmodified.
    EXPECT_EQ(edit->setComment(""), EditResult::Done);  // the same comment
    EXPECT_FALSE(edit->canUndo());
    EXPECT_FALSE(screen->Modified());
}

TEST(ScreenHistories, KeptPerScreenUntilTheProjectIsForgotten) {
    auto a = TKyrData::NewProject(0, KyrB);
    auto b = TKyrData::NewProject(0, KyrB);
    TKyrScreen& a1 = a->AddScreen(1, 0);
    TKyrScreen& b1 = b->AddScreen(1, 0);
    // A history is looked up per screen: the same screen gives back the same object, and forget
    // drops all histories of a project or the one of a single screen.
    ScreenHistories histories;
    ScreenHistory& ha = histories.of(a1);
    EXPECT_EQ(&histories.of(a1), &ha);
    EXPECT_NE(&histories.of(b1), &ha);
    EXPECT_EQ(histories.count(), 2u);
    histories.forget(*a);
    EXPECT_EQ(histories.count(), 1u);
    histories.forget(b1);
    EXPECT_EQ(histories.count(), 0u);
    // A screen made later gets its own history even at a reused address.
    EXPECT_NE(a1.Id(), b1.Id());
}

}  // namespace
}  // namespace kyr
