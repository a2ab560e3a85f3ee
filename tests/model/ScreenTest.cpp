/*
 * Exercises the screen model through its public calls. It covers blank construction, field
 * insertion, deletion, resizing and reordering with the gaps they open or close in the text and
 * decimal points, link flags and firmware level, conversion between display text and image text,
 * the binary image record and the textual project block. Each test gets a fresh project of
 * terminal type KyrB and forces English. A recording dialog captures every message, so tests check
 * both model state and the exact messages raised. Many checks round-trip: a record or block is
 * written, read into a new screen and written again, and both outputs must match exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RecordingDialog.h"
#include "model/Charset.h"
#include "model/DataClass.h"
#include "model/Func.h"
#include "model/FuncLine.h"
#include "model/Screen.h"
#include "model/SystemMode.h"
#include "model/Texts.h"

namespace kyr {
namespace {

using test::RecordingDialog;

// Terminal types used below: 0 KYR-T240(E) 2x40 (family 0), 4 LUM Sigma 2x16 (family 2),
// 7 LUMQ2 2x4 (family 2, decimal points).
constexpr std::uint8_t KyrB = 0;
constexpr std::uint8_t LumSigma = 4;
constexpr std::uint8_t LumQ2 = 7;

// The default member initializer runs before the constructor body, so the language in force before
// the test is saved before English is switched on, and it comes back when the guard is destroyed.
struct LanguageGuard {
    std::uint8_t saved = language();
    LanguageGuard() { setLanguage(LangEnglish); }
    ~LanguageGuard() { setLanguage(saved); }
};

// Only restores; a test that needs system mode creates the guard first and then calls
// setSystemMode, so the saved value is the one from before that test.
struct SystemModeGuard {
    bool saved = isSystemMode();
    ~SystemModeGuard() { setSystemMode(saved); }
};

// Returns a field the screen does not own yet. Passing it to InsertFunction opens a gap in the
// text for it, while AppendFunction leaves text and other positions as they are (see
// InsertAndDeleteMoveTextAndFields).
std::unique_ptr<TFunc> txt(TKyrData& d, int position, int width) {
    auto f = std::make_unique<TFunc>(d, TFunc::KindTxt);
    f->SetPosition(position);
    f->SetTxtChars(static_cast<std::uint8_t>(width));
    return f;
}

// The writer's CR LF lines as the project reader hands a section over: each line ended by CR.
std::string asSection(const std::string& written) {
    // Only LF is dropped and every CR is kept, so "x\r\n" becomes "x\r".
    std::string out;
    for (char c : written)
        if (c != '\n') out += c;
    return out;
}

// Positions come out in list order, not sorted, which the MoveFunction checks depend on.
std::vector<int> positions(const TKyrScreen& s) {
    std::vector<int> out;
    for (const auto& f : s.Functions()) out.push_back(f->Position());
    return out;
}

// Members are built in declaration order: English is set before the dialog starts recording and
// before the project exists, and the project is destroyed first.
struct ScreenFixture : ::testing::Test {
    LanguageGuard language;
    RecordingDialog dialog;
    // The existing type comment gives this terminal 2 rows of 40 cells, so 80 is the screen length
    // and 40 the row width in the checks below.
    std::unique_ptr<TKyrData> data = TKyrData::NewProject(0, KyrB);
};

// ---- the object -------------------------------------------------------------------------

TEST_F(ScreenFixture, NewScreenIsBlank) {
    // Both text buffers hold 161 characters, far more than the 80 cells; FreeTail counts blank
    // cells at the end of the screen, so an empty one reports all 80.
    const TKyrScreen s(*data);
    EXPECT_EQ(s.DisplayText(), std::string(161, ' '));
    EXPECT_EQ(s.ImageText(), std::string(161, ' '));
    EXPECT_EQ(s.ExdTable(), 255);
    EXPECT_EQ(s.Flags(), 0);
    EXPECT_EQ(s.FuncCount(), 0);
    EXPECT_EQ(s.FirmwareLevel(), 0);
    EXPECT_EQ(s.FreeTail(), 80);
    EXPECT_FALSE(s.Modified());
    EXPECT_FALSE(s.Error());
}

// ---- gaps -------------------------------------------------------------------------------

TEST_F(ScreenFixture, InsertAndDeleteMoveTextAndFields) {
    TKyrScreen s(*data);
    std::string text = "ABCDEFGHIJKLMNOP";
    text.resize(76, ' ');
    text += "WXYZ";
    s.SetDisplayText(text);
    s.SetPoint(11, true);
    // AppendFunction moves nothing: the field stays at 12, text stays in place and the point lit
    // at 11 is untouched.
    TFunc& old = s.AppendFunction(txt(*data, 12, 1));

    // Inserting a 4-wide field at 10 opens 4 cells at 10. "KLMNOP" moves from 10 to 14, WXYZ at
    // 76..79 falls off the 80-cell screen, the old field moves 12 to 16 and the point moves 11 to
    // 15.
    TFunc& added = s.InsertFunction(txt(*data, 10, 4));
    EXPECT_TRUE(s.Modified());
    EXPECT_EQ(s.DisplayText().substr(0, 20), "ABCDEFGHIJ    KLMNOP");
    EXPECT_EQ(s.DisplayText().substr(76, 4), "    ");  // W X Y Z pushed out
    EXPECT_EQ(old.Position(), 16);
    EXPECT_EQ(added.Position(), 10);
    EXPECT_TRUE(s.Point(15));
    EXPECT_FALSE(s.Point(11));
    // FunctionAt matches any cell a field covers: the new field spans 10..13, so 12 finds it and
    // 14, now holding moved text, finds nothing. The old field still has index 0, so insertion did
    // not put the new one ahead of it in the list.
    EXPECT_EQ(s.FunctionAt(12), &added);
    EXPECT_EQ(s.FunctionIndexAt(16), 0);
    EXPECT_EQ(s.FunctionAt(14), nullptr);

    // Deleting without asking closes the same 4 cells. Text, field and point move back, but WXYZ,
    // once pushed out, does not return.
    ASSERT_TRUE(s.DeleteFunction(added, false));
    std::string restored = "ABCDEFGHIJKLMNOP";
    restored.resize(80, ' ');
    EXPECT_EQ(s.DisplayText().substr(0, 80), restored);
    EXPECT_EQ(old.Position(), 12);
    EXPECT_TRUE(s.Point(11));
    EXPECT_EQ(s.FuncCount(), 1);
    // The last letter, P, is at cell 15, and the field at 12 lies inside that run, so 80 - 16 = 64
    // cells are free.
    EXPECT_EQ(s.FreeTail(), 80 - 16);
}

TEST_F(ScreenFixture, GapsCrossRowEnds) {
    TKyrScreen s(*data);
    std::string text(38, ' ');
    text += "XY";  // the last two cells of row 0
    s.SetDisplayText(text);
    // Row 0 is cells 0..39; a 3-cell gap at 30 moves XY from 38..39 to 41..42, into row 1.
    // Shifting runs over the whole screen, not row by row.
    s.InsertFunction(txt(*data, 30, 3));
    EXPECT_EQ(s.DisplayText().substr(41, 2), "XY");
}

TEST_F(ScreenFixture, DeleteAsksFirst) {
    TKyrScreen s(*data);
    TFunc& f = s.InsertFunction(txt(*data, 0, 2));
    // Clearing Modified first shows that a refused delete does not set it.
    s.SetModified(false);
    EXPECT_FALSE(s.DeleteFunction(f, true));  // the recorded user answers No
    EXPECT_EQ(s.FuncCount(), 1);
    EXPECT_FALSE(s.Modified());
    ASSERT_EQ(dialog.entries.size(), 1u);
    EXPECT_TRUE(dialog.entries[0].isQuestion);
    EXPECT_EQ(dialog.entries[0].kind, MsgKind::Warning);
    EXPECT_EQ(dialog.entries[0].title, "KYR");
    EXPECT_EQ(dialog.entries[0].text,
              "Do you want to delete the function " + std::string(f.KindName()) + " ?");

    // Queues a Yes for the next question; the first call got No with nothing queued.
    dialog.answers.push_back(Answer::Yes);
    EXPECT_TRUE(s.DeleteFunction(f, true));
    EXPECT_EQ(s.FuncCount(), 0);
    EXPECT_TRUE(s.Modified());

    // A function the screen does not own is left alone.
    auto stranger = txt(*data, 0, 2);
    EXPECT_FALSE(s.DeleteFunction(*stranger, false));
}

TEST_F(ScreenFixture, ResizeGrowsAndShrinksTheGap) {
    TKyrScreen s(*data);
    std::string text = "ab  cdef";
    s.SetDisplayText(text);
    TFunc& f = s.AppendFunction(txt(*data, 2, 2));
    TFunc& later = s.AppendFunction(txt(*data, 4, 1));

    // The dialog changes the width first; the gap follows it.
    f.SetTxtChars(5);
    // Widths go from 2 to 5. The 3 extra cells open at the field's end, so "cdef" moves from 4 to
    // 7 and the field after it moves too; the field itself stays at 2.
    s.ResizeFunction(f, 2, 5);
    EXPECT_EQ(s.DisplayText().substr(0, 11), "ab     cdef");
    EXPECT_EQ(f.Position(), 2);
    EXPECT_EQ(later.Position(), 7);

    f.SetTxtChars(2);
    // Going back from 5 to 2 removes those 3 cells and brings text and field back to 4.
    s.ResizeFunction(f, 5, 2);
    EXPECT_EQ(s.DisplayText().substr(0, 8), "ab  cdef");
    EXPECT_EQ(later.Position(), 4);
    EXPECT_TRUE(s.Modified());
}

TEST_F(ScreenFixture, ShrinkingAFieldKeepsTheTextAfterIt) {
    TKyrScreen s(*data);
    s.SetDisplayText("ab      cd");
    TFunc& f = s.AppendFunction(txt(*data, 2, 6));
    TFunc& later = s.AppendFunction(txt(*data, 10, 1));
    f.SetTxtChars(2);
    // The 4 removed cells come from the field's own end (cells 4..7), so "cd" moves from 8 to 4
    // intact and the next field moves from 10 to 6.
    s.ResizeFunction(f, 6, 2);
    EXPECT_EQ(s.DisplayText().substr(0, 8), "ab  cd  ");
    EXPECT_EQ(later.Position(), 6);
}

TEST_F(ScreenFixture, ShiftAndFreeTail) {
    TKyrScreen s(*data);
    s.AppendFunction(txt(*data, 5, 2));
    s.AppendFunction(txt(*data, 20, 4));
    // Only fields from position 10 on move by 3: the field at 5 stays and the one at 20 becomes
    // 23.
    s.ShiftPositions(10, 3);
    EXPECT_EQ(positions(s), (std::vector<int>{5, 23}));
    // Fields count as used cells: the 4-wide field at 23 covers up to 26, leaving 80 - 27 = 53.
    EXPECT_EQ(s.FreeTail(), 80 - 27);

    s.SetDisplayChar(70, 'x');
    // A character at 70 leaves only cells 71..79 free, so 9.
    EXPECT_EQ(s.FreeTail(), 9);
    s.SetDisplayChar(70, ' ');
    s.SetPoint(79, true);
    // A lit point in the last cell counts as used, so nothing is free.
    EXPECT_EQ(s.FreeTail(), 0);
    s.SetPoint(79, false);
    // A field covering 76..79 also leaves no free tail.
    s.AppendFunction(txt(*data, 76, 4));
    EXPECT_EQ(s.FreeTail(), 0);
}

TEST_F(ScreenFixture, MoveFunctionReordersTheListOnly) {
    TKyrScreen s(*data);
    s.SetDisplayText("AB");
    for (int position : {5, 10, 20}) s.AppendFunction(txt(*data, position, 2));
    const std::string text(s.DisplayText());

    // Moving index 2 to 0 pulls the field at 20 to the front. Only the list order and Modified
    // change; the text is untouched.
    ASSERT_TRUE(s.MoveFunction(2, 0));
    EXPECT_EQ(positions(s), (std::vector<int>{20, 5, 10}));
    EXPECT_TRUE(s.Modified());
    EXPECT_EQ(s.DisplayText(), text);
    ASSERT_TRUE(s.MoveFunction(0, 2));
    EXPECT_EQ(positions(s), (std::vector<int>{5, 10, 20}));

    s.SetModified(false);
    // Refused moves: onto itself, a negative index, and index 3, one past the last of three
    // fields. None of them reorders the list or sets Modified.
    for (auto [from, to] : {std::pair{0, 0}, {-1, 1}, {1, 3}, {3, 0}}) {
        EXPECT_FALSE(s.MoveFunction(from, to)) << from << " -> " << to;
    }
    EXPECT_EQ(positions(s), (std::vector<int>{5, 10, 20}));
    EXPECT_FALSE(s.Modified());
}

TEST_F(ScreenFixture, PositionsOutsideTheScreenAreIgnored) {
    TKyrScreen s(*data);
    // Cell 80 is outside the screen even though the buffer holds 161 characters, and -1 and 200
    // are refused as well.
    s.SetDisplayChar(80, 'x');
    s.SetDisplayChar(-1, 'x');
    s.SetPoint(200, true);
    EXPECT_EQ(s.DisplayChar(80), ' ');
    EXPECT_FALSE(s.Point(200));
    EXPECT_EQ(s.DisplayText(), std::string(161, ' '));
    // A field at the very end with an oversize gap does not write past the text.
    s.InsertFunction(txt(*data, 79, 50));
    // A field at 79 asking for a 50-cell gap and a field at 200 must both leave the text at
    // exactly 161 characters.
    s.InsertFunction(txt(*data, 200, 5));
    EXPECT_EQ(s.DisplayText().size(), 161u);
}

// ---- links and firmware -----------------------------------------------------------------

TEST_F(ScreenFixture, UpdateLinksNeedsTheNeighbours) {
    // Each case builds a project with the listed screen numbers plus the screen under test,
    // starting from flags 0xF3. Bit 0 ends up set only when number - 1 exists, and bit 1 only when
    // number + 1 exists. The 0xF0 bits survive in every case.
    const struct {
        int number;
        std::vector<int> others;
        std::uint8_t expected;
    } cases[] = {
        {0, {1}, 0x02 | 0xF0},     // screen 0 never links back
        {5, {4, 6}, 0x03 | 0xF0},  // both neighbours
        {5, {4}, 0x01 | 0xF0},     // no next
        {5, {6, 7}, 0x02 | 0xF0},  // no previous
        {5, {}, 0xF0},
    };
    for (const auto& c : cases) {
        auto d = TKyrData::NewProject(0, KyrB);
        for (int n : c.others) d->AddScreen(n, 99);
        TKyrScreen& s = d->AddScreen(c.number, 99);
        s.SetFlags(0xF3);
        s.UpdateLinks();
        EXPECT_EQ(s.Flags(), c.expected) << c.number;
    }
}

// A screen without fields reports 0. Otherwise it reports the highest level any of its fields
// needs: a text field gives 212, and adding a bar raises it to 214. The project's RequiredFirmware
// is at least that level.
TEST_F(ScreenFixture, FirmwareLevelIsTheHighestOfItsFields) {
    TKyrScreen& s = data->AddScreen(1, 0);
    const int base = data->RequiredFirmware();
    EXPECT_EQ(s.FirmwareLevel(), 0);
    s.AppendFunction(txt(*data, 0, 2));
    EXPECT_EQ(s.FirmwareLevel(), 212);
    auto bar = std::make_unique<TFunc>(*data, TFunc::KindBar);
    bar->SetPosition(10);
    s.AppendFunction(std::move(bar));
    EXPECT_EQ(s.FirmwareLevel(), 214);
    EXPECT_EQ(data->RequiredFirmware(), std::max(base, 214));
}

TEST_F(ScreenFixture, CyrillicScreenRaisesRequiredVersion) {
    auto d = TKyrData::NewProject(0, 1);
    d->Setup().SetProtocol(0);
    EXPECT_EQ(d->RequiredVersion(), 218);
    // Flag 0x04 is the bit that selects the Cyrillic set in FlagsConvertTheTextFromThePcCodePage.
    // One such screen lifts the project's RequiredVersion from 218 to 227 under protocol 0.
    d->AddScreen(1, 0).SetFlags(0x04);
    EXPECT_EQ(d->RequiredVersion(), 227);
}

// ---- display text and image text --------------------------------------------------------

TEST_F(ScreenFixture, LumqPointsWalk) {
    // On LUMQ2 a '.' takes no cell: it lights the point of the cell before it. A dot with no such
    // cell, or one whose point is already lit, takes a blank cell and lights that point. For
    // example, "1..2" gives '1' in cell 0 with its point, a blank cell 1 with its point, and '2'
    // in cell 2. Only the first four cells are compared.
    auto d = TKyrData::NewProject(0, LumQ2);
    const struct {
        const char* image;
        const char* display;
        std::vector<int> points;
    } cases[] = {
        {"1.2 3", "12 3", {0}},
        {".5", " 5  ", {0}},
        {"1.2.3.4.", "1234", {0, 1, 2, 3}},
        {"1..2", "1 2 ", {0, 1}},
        {"..", "    ", {0, 1}},
        {"12345678", "1234", {}},
        {"1.2.3.4.5", "1234", {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        TKyrScreen s(*d);
        s.SetImageText(c.image);
        s.ToDisplayText();
        EXPECT_EQ(s.DisplayText().substr(0, 4), c.display) << c.image;
        std::vector<int> lit;
        for (int i = 0; i < 8; ++i)
            if (s.Point(i)) lit.push_back(i);
        EXPECT_EQ(lit, c.points) << c.image;
    }
}

TEST_F(ScreenFixture, PointsBecomeDotsInTheImageText) {
    auto d = TKyrData::NewProject(0, LumQ2);
    TKyrScreen s(*d);
    s.SetDisplayText("12 3");
    s.SetPoint(0, true);
    s.SetPoint(3, true);
    // This is the reverse of the walk above: each lit point writes a '.' after its cell's
    // character, so "12 3" with points 0 and 3 becomes "1.2 3.", and the image text stays blank up
    // to 161 characters.
    s.ToImageText();
    EXPECT_EQ(s.ImageText().substr(0, 8), "1.2 3.  ");
    EXPECT_EQ(s.ImageText().substr(6), std::string(155, ' '));

    // Without LUMQ a '.' is an ordinary character.
    TKyrScreen k(*data);
    k.SetImageText("1.2");
    k.ToDisplayText();
    EXPECT_EQ(k.DisplayText().substr(0, 3), "1.2");
    EXPECT_FALSE(k.Point(0));
}

// ---- image record -----------------------------------------------------------------------

TEST_F(ScreenFixture, EmptyScreenRecordInBothFormats) {
    // The head holds the length, high byte first on KyrB but low byte first on LUM Sigma. The
    // screen number takes one byte in format 217 and two in 218 and later, where LUM Sigma writes
    // 7 as 07 00. The block length is text plus 2, so 82 for 80 cells and 34 for 32. The size is
    // head + text + 3; for example, KyrB in 217 gives 6 + 80 + 3 = 89.
    const struct {
        std::uint8_t type;
        int format;
        std::vector<std::uint8_t> head;  // length, number, block length, flags, EXD
        std::size_t textLen;
    } cases[] = {
        {KyrB, 217, {0x00, 89, 7, 82, 0x00, 0xFF}, 80},
        {KyrB, 218, {0x00, 90, 0x00, 7, 82, 0x00, 0xFF}, 80},
        {KyrB, 260, {0x00, 90, 0x00, 7, 82, 0x00, 0xFF}, 80},
        {LumSigma, 217, {41, 0x00, 7, 34, 0x00, 0xFF}, 32},
        {LumSigma, 218, {42, 0x00, 7, 0x00, 34, 0x00, 0xFF}, 32},
    };
    for (const auto& c : cases) {
        auto d = TKyrData::NewProject(0, c.type);
        TKyrScreen& s = d->AddScreen(7, 0);
        const std::size_t size = s.ImageSize(c.format);
        ASSERT_EQ(size, c.head.size() + c.textLen + 3) << c.format;
        // Four 0xEE bytes past the record show that PutToImage writes exactly size bytes and no
        // more.
        std::vector<std::uint8_t> rec(size + 4, 0xEE);
        ASSERT_EQ(s.PutToImage(rec, c.format, false), TKyrScreen::ImageError::None);
        EXPECT_TRUE(std::equal(c.head.begin(), c.head.end(), rec.begin())) << c.format;
        EXPECT_TRUE(std::all_of(rec.begin() + c.head.size(),
                                rec.begin() + c.head.size() + c.textLen,
                                [](auto b) { return b == ' '; }));
        // The record ends with three zero bytes.
        EXPECT_TRUE(std::all_of(rec.begin() + static_cast<long>(size) - 3, rec.begin() + size,
                                [](auto b) { return b == 0; }));
        EXPECT_EQ(rec[size], 0xEE);
    }
}

TEST_F(ScreenFixture, LumqRecordCarriesPointsAndDisplayFlags) {
    auto d = TKyrData::NewProject(0, LumQ2);
    TKyrScreen& s = d->AddScreen(3, 0);
    s.SetImageText("1.2.3.4.");
    s.ToDisplayText();
    s.SetDispFlags(0x1234);
    const std::size_t size = s.ImageSize(218);
    EXPECT_EQ(size, 2u + 8 + 8 + 2);  // number 2, text 8, head and end 8, display flags 2
    std::vector<std::uint8_t> rec(size);
    ASSERT_EQ(s.PutToImage(rec, 218, false), TKyrScreen::ImageError::None);
    EXPECT_EQ(rec[0], size);  // low byte first on LUM terminals
    EXPECT_EQ(rec[1], 0);
    // The block length counts 8 text bytes, 2 display-flag bytes and the usual 2.
    EXPECT_EQ(rec[4], 8 + 2 + 2);
    // LUMQ records carry the image text with its dots, not the display text, starting after 7 head
    // bytes: length 2, number 2, block length, flags and EXD.
    EXPECT_EQ(std::string(rec.begin() + 7, rec.begin() + 15), "1.2.3.4.");
    // The display flags follow the text, low byte first.
    EXPECT_EQ(rec[15], 0x34);
    EXPECT_EQ(rec[16], 0x12);

    int number = 0;
    const auto back = TKyrScreen::FromImage(*d, rec, 218, number);
    ASSERT_FALSE(back->Error());
    // The number 3 was stored as 03 00, so reading it high byte first gives 0x0300.
    EXPECT_EQ(number, 0x0300);  // the number is read high byte first
    EXPECT_EQ(back->DispFlags(), 0x1234);
    EXPECT_EQ(back->DisplayText().substr(0, 4), "1234");
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(back->Point(i));
    EXPECT_EQ(back->Comment(), "");
}

TEST_F(ScreenFixture, PutToImageRefusals) {
    TKyrScreen& s = data->AddScreen(200, 0);
    std::vector<std::uint8_t> rec(400, 0xEE);
    // Screen 200 is refused in format 217 but written in 218, while 199 is accepted in 217.
    EXPECT_EQ(s.PutToImage(rec, 217, true), TKyrScreen::ImageError::NumberForFormat);
    EXPECT_EQ(s.PutToImage(rec, 218, true), TKyrScreen::ImageError::None);
    s.SetNumber(199);
    EXPECT_EQ(s.PutToImage(rec, 217, true), TKyrScreen::ImageError::None);

    std::fill(rec.begin(), rec.end(), 0xEE);
    // With flag 0x04 set, the third argument decides: false refuses with CharSetNotAllowed and
    // leaves every buffer byte as it was, true writes the record.
    s.SetFlags(0x04);
    EXPECT_EQ(s.PutToImage(rec, 218, false), TKyrScreen::ImageError::CharSetNotAllowed);
    EXPECT_TRUE(std::all_of(rec.begin(), rec.end(), [](auto b) { return b == 0xEE; }));
    EXPECT_EQ(s.PutToImage(rec, 218, true), TKyrScreen::ImageError::None);

    // A buffer one byte short is refused before anything is written.
    std::vector<std::uint8_t> small(s.ImageSize(218) - 1, 0xEE);
    EXPECT_EQ(s.PutToImage(small, 218, true), TKyrScreen::ImageError::BufferTooSmall);
    EXPECT_TRUE(std::all_of(small.begin(), small.end(), [](auto b) { return b == 0xEE; }));
}

TEST_F(ScreenFixture, PutToImageUpdatesLinksButNotModified) {
    TKyrScreen& s = data->AddScreen(4, 0);
    s.SetFlags(0x03);
    data->ClearModified();
    std::vector<std::uint8_t> rec(200);
    // Screen 4 has no neighbours in the project, so the link bits set above are gone in the flags
    // byte at offset 5. Writing the record still leaves the project unmodified.
    ASSERT_EQ(s.PutToImage(rec, 218, false), TKyrScreen::ImageError::None);
    EXPECT_EQ(rec[5], 0x00);
    EXPECT_FALSE(data->IsModified());
}

TEST_F(ScreenFixture, ImageRecordRoundTripsWithFields) {
    for (const std::uint8_t type : {KyrB, LumSigma}) {
        auto d = TKyrData::NewProject(0, type);
        TKyrScreen& s = d->AddScreen(12, 0);
        s.SetDisplayText("Temp:      C");
        s.SetFlags(0x04);
        s.SetExdTable(3);
        auto f = txt(*d, 6, 4);
        f->SetSourceAddr(0x1234);
        s.AppendFunction(std::move(f));
        auto bar = std::make_unique<TFunc>(*d, TFunc::KindBar);
        bar->SetPosition(20);
        s.AppendFunction(std::move(bar));
        // For each format the record is written, read into a new screen and written again, and the
        // second record must equal the first byte for byte.
        for (const int format : {217, 218}) {
            std::vector<std::uint8_t> rec(s.ImageSize(format));
            ASSERT_EQ(s.PutToImage(rec, format, true), TKyrScreen::ImageError::None);
            int number = -1;
            const auto back = TKyrScreen::FromImage(*d, rec, format, number);
            ASSERT_FALSE(back->Error()) << int(type) << "/" << format;
            // The number is compared only where it reads back unchanged; a LUM Sigma screen in
            // format 218 comes back with its bytes read in the other order, as in the LUMQ test.
            if (format == 217 || type == KyrB) {
                EXPECT_EQ(number, 12);
            }
            EXPECT_EQ(back->Flags(), 0x04);
            EXPECT_EQ(back->ExdTable(), 3);
            EXPECT_EQ(back->DisplayText(), s.DisplayText());
            ASSERT_EQ(back->FuncCount(), 2);
            EXPECT_EQ(back->Func(0).SourceAddr(), 0x1234);
            EXPECT_EQ(back->Func(0).Position(), 6);
            EXPECT_EQ(back->Func(1).Kind(), TFunc::KindBar);
            EXPECT_EQ(back->Comment(), "");
            std::vector<std::uint8_t> again(back->ImageSize(format));
            // The number is copied from the original so the rewritten number bytes match however
            // it was read back.
            back->SetNumber(s.Number());
            ASSERT_EQ(back->PutToImage(again, format, true), TKyrScreen::ImageError::None);
            EXPECT_EQ(again, rec);
        }
    }
}

TEST_F(ScreenFixture, BadRecordsSetTheErrorFlag) {
    TKyrScreen& s = data->AddScreen(9, 0);
    s.AppendFunction(txt(*data, 0, 3));
    std::vector<std::uint8_t> rec(s.ImageSize(218));
    ASSERT_EQ(s.PutToImage(rec, 218, true), TKyrScreen::ImageError::None);

    // Character set 2 in the flags byte.
    auto bad = rec;
    // Offset 5 is the flags byte in format 218, and 0x08 asks for character set 2. The screen is
    // in error, yet the number 9 is still reported.
    bad[5] = 0x08;
    int number = -1;
    EXPECT_TRUE(TKyrScreen::FromImage(*data, bad, 218, number)->Error());
    EXPECT_EQ(number, 9);
    // A function of kind 7.
    bad = rec;
    // The 7 head bytes, the 80 text bytes and two more reach the byte this test writes as the
    // first field's kind; kind 7 puts the screen in error.
    bad[7 + 80 + 2] = 7;
    EXPECT_TRUE(TKyrScreen::FromImage(*data, bad, 218, number)->Error());
    // Every cut of the record is refused, none reads past it.
    for (std::size_t n = 0; n + 3 < rec.size(); ++n) {
        const std::vector<std::uint8_t> cut(rec.begin(), rec.begin() + static_cast<long>(n));
        EXPECT_TRUE(TKyrScreen::FromImage(*data, cut, 218, number)->Error()) << n;
    }
    // AddScreenFromImage returns the record's number for a bad record. A good one gives
    // ScreenImageAccepted and adds a screen, and a 2-byte cut too short to hold a number gives -1.
    EXPECT_EQ(data->AddScreenFromImage(bad, 218), 9);
    const int before = data->ScreenCount();
    EXPECT_EQ(data->AddScreenFromImage(rec, 218), TKyrData::ScreenImageAccepted);
    EXPECT_EQ(data->ScreenCount(), before + 1);
    EXPECT_EQ(data->AddScreenFromImage(std::span(rec).first(2), 218), -1);
}

TEST_F(ScreenFixture, SystemModeSendsShortTexts) {
    SystemModeGuard guard;
    setSystemMode(true);
    TKyrScreen& s = data->AddScreen(2000, 0);
    s.SetDisplayText("Hello");
    // In system mode screen 2000 sends only its text: 2 number bytes, 5 text bytes and 8 more,
    // with a block length of 5 + 2.
    EXPECT_EQ(s.ImageSize(218), 2u + 5 + 8);
    std::vector<std::uint8_t> rec(s.ImageSize(218));
    ASSERT_EQ(s.PutToImage(rec, 218, false), TKyrScreen::ImageError::None);
    EXPECT_EQ(rec[4], 5 + 2);
    s.SetDisplayText("");
    EXPECT_EQ(s.ImageSize(218), 2u + 1 + 8);  // at least one character
    // Screen 1999, and screen 2000 outside system mode, get the full 80 text bytes: 2 + 80 + 8 =
    // 90, the same size as an empty KyrB record.
    s.SetNumber(1999);
    EXPECT_EQ(s.ImageSize(218), 2u + 80 + 8);
    setSystemMode(false);
    s.SetNumber(2000);
    EXPECT_EQ(s.ImageSize(218), 2u + 80 + 8);
}

// ---- project text: reading --------------------------------------------------------------

TEST_F(ScreenFixture, ReadsHeaderCommentTextAndKeywords) {
    // The header's bracketed number is followed by spaces and a tab, which are skipped before the
    // comment. Quoted rows are joined into the display text: "Pressure:" (9 characters) plus "
    // bar" fills cells 0..13.
    const std::string section =
        "[0042]   \tpump room\r"
        "  FLAGS $03\r"
        "  EXD 7\r"
        "  \"Pressure:\"\r"
        "\t\"  bar\"\r"
        "  TXT 10 0 100 0 1 21 4 $10\r";
    const auto s = TKyrScreen::ReadBlock(*data, section, 260);
    ASSERT_FALSE(s->Error());
    EXPECT_EQ(s->Number(), 42);
    EXPECT_EQ(s->Comment(), "pump room");
    EXPECT_EQ(s->Flags(), 0x03);
    EXPECT_EQ(s->ExdTable(), 7);
    EXPECT_EQ(s->DisplayText().substr(0, 16), "Pressure:  bar  ");
    ASSERT_EQ(s->FuncCount(), 1);
    EXPECT_EQ(s->Func(0).Position(), 10);
    EXPECT_EQ(s->Func(0).Width(), 4);
    // A screen just read is not marked modified, and this block raised no message.
    EXPECT_FALSE(s->Modified());
    EXPECT_TRUE(dialog.entries.empty());
}

TEST_F(ScreenFixture, HeaderDigitsFollowTheFileVersion) {
    // Version 217 reads exactly three characters as the number and 218 and later exactly four. A
    // '$' prefix reads hex, leading spaces are allowed, and outside system mode 1000 is too large.
    // A refusal quotes those characters, or fewer when the header ends early; for example, "[012]
    // a" under 218 quotes "012]".
    const struct {
        const char* header;
        int version;
        int number;  // -1: refused
        const char* quoted;
    } cases[] = {
        {"[012] a", 217, 12, ""},    {"[0012] a", 217, -1, "001"},
        {"[0012] a", 218, 12, ""},   {"[012] a", 218, -1, "012]"},
        {"[0999]", 260, 999, ""},    {"[1000]", 260, -1, "1000"},
        {"[-001]", 260, -1, "-001"}, {"[  12]", 260, 12, ""},
        {"[ab12]", 260, -1, "ab12"}, {"[$0A]", 217, 10, ""},
        {"[12", 260, -1, "12"},      {"[", 260, -1, ""},
        {"", 260, -1, ""},
    };
    for (const auto& c : cases) {
        dialog.clear();
        const auto s = TKyrScreen::ReadBlock(*data, c.header, c.version);
        // The -1 marks a refused header: the screen is in error and exactly one warning quotes the
        // number field.
        if (c.number < 0) {
            EXPECT_TRUE(s->Error()) << c.header;
            EXPECT_EQ(dialog.texts(),
                      std::vector<std::string>{std::string("Bad screen number: ") + c.quoted})
                << c.header;
            ASSERT_EQ(dialog.entries.size(), 1u);
            EXPECT_EQ(dialog.entries[0].kind, MsgKind::Warning);
        } else {
            EXPECT_FALSE(s->Error()) << c.header;
            EXPECT_EQ(s->Number(), c.number) << c.header;
            EXPECT_TRUE(dialog.entries.empty()) << c.header;
        }
    }
}

TEST_F(ScreenFixture, SystemModeAllowsNumbersUpTo3000) {
    SystemModeGuard guard;
    setSystemMode(true);
    // System mode raises the accepted range so that 3000 passes and 3001 is refused.
    EXPECT_FALSE(TKyrScreen::ReadBlock(*data, "[3000]", 260)->Error());
    EXPECT_TRUE(TKyrScreen::ReadBlock(*data, "[3001]", 260)->Error());
}

TEST_F(ScreenFixture, BadKeywordValuesWarnAndKeepTheOldValue) {
    // Each bad value warns once, quoting everything after the keyword including spaces and tabs.
    // Each keeps the value read before it: flags 1, EXD 2, display flags 0. The screen is not in
    // error.
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"  FLAGS 256", "Bad screen flags:  256"},
        {"  FLAGS $04 ", "Bad screen flags:  $04 "},
        {"  FLAGS", "Bad screen flags: "},
        {"  EXD -1", "Bad EXD table number:  -1"},
        {"  EXD x", "Bad EXD table number:  x"},
        {"  DISPFLAGS $10000", "Bad display flags:  $10000"},
        {"  DISPFLAGS\t1", "Bad display flags: \t1"},
    };
    for (const auto& c : cases) {
        dialog.clear();
        const auto s = TKyrScreen::ReadBlock(
            *data, std::string("[0001]\r  FLAGS $01\r  EXD 2\r") + c.line, 260);
        EXPECT_FALSE(s->Error()) << c.line;
        EXPECT_EQ(dialog.texts(), std::vector<std::string>{c.message}) << c.line;
        EXPECT_EQ(s->Flags(), 1);
        EXPECT_EQ(s->ExdTable(), 2);
        EXPECT_EQ(s->DispFlags(), 0);
    }
}

TEST_F(ScreenFixture, FlagsConvertTheTextFromThePcCodePage) {
    // "Ж" is C6 in code page 1251; "č" is E8 in code page 1250.
    const auto cyr = TKyrScreen::ReadBlock(*data, "[0001]\r  \"\xC6\"\r  FLAGS $04\r", 260);
    // Text rows and keywords are read in separate passes, so each FLAGS line converts the whole
    // text once, wherever it stands. The Cyrillic block has its text before FLAGS and the Latin
    // one after, both are converted, and two FLAGS lines convert twice.
    EXPECT_EQ(cyr->TextCharSet(), CharSet::Cyrillic);
    EXPECT_EQ(static_cast<std::uint8_t>(cyr->DisplayText()[0]), pcToTerm(0xC6, CharSet::Cyrillic));

    const auto lat = TKyrScreen::ReadBlock(*data, "[0001]\r  FLAGS $00\r  \"\xE8\"\r", 260);
    EXPECT_EQ(static_cast<std::uint8_t>(lat->DisplayText()[0]), pcToTerm(0xE8, CharSet::Latin));

    // Without FLAGS the text stays as written; two FLAGS lines convert it twice.
    const auto none = TKyrScreen::ReadBlock(*data, "[0001]\r  \"\xE8\"\r", 260);
    EXPECT_EQ(static_cast<std::uint8_t>(none->DisplayText()[0]), 0xE8);
    const auto twice =
        TKyrScreen::ReadBlock(*data, "[0001]\r  FLAGS 0\r  FLAGS 0\r  \"\xE8\"\r", 260);
    EXPECT_EQ(static_cast<std::uint8_t>(twice->DisplayText()[0]),
              pcToTerm(pcToTerm(0xE8, CharSet::Latin), CharSet::Latin));
}

TEST_F(ScreenFixture, TextPassRules) {
    // Rows are joined until the pass ends. A blank line does not end the text pass, unlike the
    // keyword pass, and an empty "" row adds nothing.
    const struct {
        const char* body;
        const char* text;
    } cases[] = {
        {"\"lost\"\r", ""},        // quote in the first column is dropped
        {"  \"a\"b\"\r", "a\"b"},  // only the outer quotes go
        {"  \"open\r", "open"},    // no closing quote
        {"  \"\"\r  \"x\"\r", "x"},
        {"  \"ab\r\n  \"cd\"\r\n", "abcd"},  // clipboard CR LF
        {"  FLAGS 0\r\r  \"after blank\"\r", "after blank"},
        {"  \"one\"\r     \"two\"\r", "onetwo"},  // second texts of BIT fields count too
    };
    for (const auto& c : cases) {
        const auto s = TKyrScreen::ReadBlock(*data, std::string("[0001]\r") + c.body, 260);
        std::string expected = c.text;
        expected.resize(80, ' ');
        EXPECT_EQ(s->DisplayText().substr(0, 80), expected) << c.body;
    }
}

TEST_F(ScreenFixture, TextIsCutTo161Characters) {
    std::string body;
    // Five 60-character rows make 300 characters. The text keeps 161, and the first 80 cells show
    // all 60 a's and 20 b's.
    for (int i = 0; i < 5; ++i)
        body += "  \"" + std::string(60, static_cast<char>('a' + i)) + "\"\r";
    const auto s = TKyrScreen::ReadBlock(*data, "[0001]\r" + body, 260);
    EXPECT_EQ(s->DisplayText().substr(0, 80), std::string(60, 'a') + std::string(20, 'b'));
    EXPECT_EQ(s->ImageText().size(), 161u);
}

TEST_F(ScreenFixture, KeywordPassRules) {
    const std::string num = "  TXT 0 0 100 0 1 21 2 $10\r";
    // A blank line ends the pass: the field after it is not read.
    auto s =
        TKyrScreen::ReadBlock(*data, "[0001]\r" + num + "\r" + "  TXT 5 0 0 0 1 21 2 $10\r", 260);
    EXPECT_EQ(s->FuncCount(), 1);
    // So does a line whose second character is "[".
    s = TKyrScreen::ReadBlock(*data, "[0001]\r [x\r" + num, 260);
    EXPECT_EQ(s->FuncCount(), 0);
    // Lines that do not start with a letter are ignored.
    s = TKyrScreen::ReadBlock(*data, "[0001]\r  ; note\r  5 6\r" + num, 260);
    EXPECT_EQ(s->FuncCount(), 1);
    // Keywords in any case; an unindented keyword loses its first letter.
    s = TKyrScreen::ReadBlock(*data, "[0001]\r  flags $01\r  exd 4\rTXT 0 0 0 0 1 21 2 $10\r", 260);
    // The unindented line is read from its second character, so "XT" is reported as unknown, adds
    // no field, and is the only message.
    EXPECT_EQ(s->Flags(), 1);
    EXPECT_EQ(s->ExdTable(), 4);
    EXPECT_EQ(s->FuncCount(), 0);
    ASSERT_EQ(dialog.texts().size(), 1u);
    EXPECT_NE(dialog.texts()[0].find("XT"), std::string::npos);
}

// A 4-wide field at 76 fills 76..79 exactly. The one at 77 would run past cell 79, so it is
// dropped and no message is shown.
TEST_F(ScreenFixture, FieldsThatDoNotFitAreDroppedSilently) {
    const auto s = TKyrScreen::ReadBlock(
        *data, "[0001]\r  TXT 76 0 0 0 1 21 4 $10\r  TXT 77 0 0 0 1 21 4 $10\r", 260);
    ASSERT_EQ(s->FuncCount(), 1);
    EXPECT_EQ(s->Func(0).Position(), 76);
    EXPECT_TRUE(dialog.entries.empty());
}

TEST_F(ScreenFixture, BadFunctionLinesDropOnlyThatField) {
    const auto s = TKyrScreen::ReadBlock(
        *data, "[0001]\r  XYZ 1 2 3\r  TXT x 0 0 0 1 21 4 $10\r  TXT 3 0 0 0 1 21 4 $10\r", 260);
    // The unknown keyword XYZ and the non-numeric position each warn once and drop only their own
    // line; the field at 3 is still read.
    EXPECT_FALSE(s->Error());
    ASSERT_EQ(s->FuncCount(), 1);
    EXPECT_EQ(s->Func(0).Position(), 3);
    EXPECT_EQ(dialog.texts().size(), 2u);
}

// TXS takes continuation lines, each with an index and a quoted string, and BUT takes one quoted
// second text. The block runs twice, once with bare CR and once with CR LF endings as pasted from
// the clipboard, and both must parse the same.
TEST_F(ScreenFixture, ContinuationLinesOfTxsAndBitFields) {
    const std::string block =
        "[0001]\r"
        "  FLAGS $00\r"
        "  TXS 20 0 0 0 1 21 1 3 2 $10 0\r"
        "      1 \"abc\"\r"
        "      2 \"def\"\r"
        "  BUT 30 0 0 0 1 21 0 $80 \"ON\"\r"
        "     \"OFF\"\r"
        "  TXT 40 0 0 0 1 21 2 $10\r";
    for (const bool clipboard : {false, true}) {
        std::string section = block;
        if (clipboard) {
            section.clear();
            for (char c : block) {
                section += c;
                if (c == '\r') section += '\n';
            }
        }
        dialog.clear();
        const auto s = TKyrScreen::ReadBlock(*data, section, 260);
        EXPECT_TRUE(dialog.entries.empty()) << (dialog.texts().empty() ? "" : dialog.texts()[0]);
        ASSERT_EQ(s->FuncCount(), 3) << clipboard;
        // TxsString(1) returns "def", the string on the second continuation line.
        EXPECT_EQ(s->Func(0).TxsCount(), 2);
        EXPECT_EQ(s->Func(0).TxsString(1), "def");
        EXPECT_EQ(s->Func(1).BitSecondText(), "OFF");
        EXPECT_EQ(s->Func(2).Position(), 40);
        // String lines are not text; the second text of a BIT field is (it follows the rows
        // in a written file, past the end of the screen).
        EXPECT_EQ(s->DisplayText().substr(0, 4), "OFF ");
        std::string written;
        // Writing, reading back through asSection and writing again must give the same text.
        s->WriteBlock(written);
        const auto back = TKyrScreen::ReadBlock(*data, asSection(written), 260);
        std::string again;
        back->WriteBlock(again);
        EXPECT_EQ(again, written);
    }
}

TEST_F(ScreenFixture, LumqDotRowsAreReadAsPoints) {
    auto d = TKyrData::NewProject(0, LumQ2);
    const auto s = TKyrScreen::ReadBlock(
        *d, "[0001]\r  FLAGS $00\r  DISPFLAGS $0102\r  \"1.2.3.4.\"\r  \"5 6.\"\r", 260);
    // Rows are joined before dots are read: "1.2.3.4." fills cells 0..3 and lights their points,
    // and "5 6." fills 4..7 and lights the point of cell 6.
    EXPECT_EQ(s->DispFlags(), 0x0102);
    EXPECT_EQ(s->DisplayText().substr(0, 8), "12345 6 ");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s->Point(i), i < 4 || i == 6) << i;
}

TEST_F(ScreenFixture, NastyBlocksDoNotCrash) {
    // Each block is read, written and put into a record for a KyrB and a LUMQ2 project, and only
    // reaching the end is checked. The blocks include overlong lines, keywords with no arguments,
    // continuation lines that never come, numbers past int and double range, a NUL inside a row
    // and an oversized header number.
    const std::string longLine(255, 'N');
    const std::string cases[] = {
        "[0001]\r" + longLine,
        "[0001]\r  " + longLine,
        "[0001]\r  \"" + longLine,
        "[0001]\r  NUM\r",
        "[0001]\r  TXS 0 0 0 0 1 21 1 3 2 $10 1\r",
        "[0001]\r  BUT 0 0 0 0 1 21 0 $80 \"ON\"\r",
        "[0001]\r  NUM 99999999999 1\r",
        "[0001]\r  BAR 0 0 0 0 1 21 1 200 0 1e999 $0\r",
        "[0001]\r  F\r  E\r  D\r",
        "[0001]\r  FLAGS $FFFFFFFFF\r",
        std::string("[0001]\r  \"a\0b\"\r", 13),
        "[0001]" + longLine + "\r",
        "[9999999999]\r",
        "\r\r\r",
    };
    for (const auto& c : cases) {
        for (const std::uint8_t type : {KyrB, LumQ2}) {
            auto d = TKyrData::NewProject(0, type);
            const auto s = TKyrScreen::ReadBlock(*d, c, 260);
            std::string out;
            s->WriteBlock(out);
            std::vector<std::uint8_t> rec(s->ImageSize(218));
            // The result is not checked; a refusal is acceptable here, as long as nothing crashes.
            s->PutToImage(rec, 218, true);
        }
    }
    SUCCEED();
}

// ---- project text: writing and round trips ----------------------------------------------

TEST_F(ScreenFixture, WritesTheBlockLayout) {
    TKyrScreen& s = data->AddScreen(7, 0);
    s.SetComment("start");
    // 0x1A with bits 0x0C cleared is 0x12, written as two hex digits.
    s.SetFlags(0x1A & ~0x0C);
    s.SetDisplayText(std::string("Hello") + std::string(35, ' ') + "World");
    s.AppendFunction(txt(*data, 50, 3));
    std::string out;
    s.WriteBlock(out);
    // The header holds the four-digit number and the comment, then the flags line, one quoted row
    // per 40 cells, and the field line as WriteFuncLine gives it; this block has no EXD line.
    const std::string expected =
        "[0007] start\r\n"
        "  FLAGS $12\r\n"
        "  \"Hello" +
        std::string(35, ' ') +
        "\"\r\n"
        "  \"World" +
        std::string(35, ' ') + "\"\r\n" + WriteFuncLine(s.Func(0), 0);
    EXPECT_EQ(out, expected);

    // Once the table is set, even to 0, an EXD line is written.
    s.SetExdTable(0);
    out.clear();
    s.WriteBlock(out);
    EXPECT_NE(out.find("\r\n  EXD 0\r\n"), std::string::npos);
}

TEST_F(ScreenFixture, LumqWritesDispFlagsAndRowsByCells) {
    auto d = TKyrData::NewProject(0, LumQ2);
    TKyrScreen& s = d->AddScreen(1, 0);
    s.SetImageText("1.2.3.4.5678");
    s.ToDisplayText();
    s.SetDispFlags(0xAB);
    std::string out;
    // Display flags are written as four hex digits. Rows are written from the image text, four
    // cells each, so a point follows its character as '.'. The empty comment still leaves a space
    // after the bracket.
    s.WriteBlock(out);
    EXPECT_EQ(out,
              "[0001] \r\n"
              "  FLAGS $00\r\n"
              "  DISPFLAGS $00AB\r\n"
              "  \"1.2.3.4.\"\r\n"
              "  \"5678\"\r\n");
}

TEST_F(ScreenFixture, WriteThenReadRoundTrips) {
    const struct {
        std::uint8_t type;
        std::uint8_t flags;
    } cases[] = {{KyrB, 0x00}, {KyrB, 0x07}, {3, 0xF4}, {LumQ2, 0x00}, {9, 0x04}};
    // Each case writes a screen with a comment holding a high byte, the listed flags, EXD 5,
    // display flags on LUMQ, full text and two fields. It is then read back, and the fields and
    // the rewritten block must match.
    for (const auto& c : cases) {
        auto d = TKyrData::NewProject(0, c.type);
        TKyrScreen& s = d->AddScreen(123, 0);
        s.SetComment("comment \xE8");
        s.SetFlags(c.flags);
        s.SetExdTable(5);
        s.SetDispFlags(d->IsLumQ() ? 0x0F0F : 0);
        // Upper-half codes and printable ones, quotes included; no '.' (a point on LUMQ).
        std::string text;
        for (int i = 0; i < d->ScreenSize(); ++i) {
            // Odd cells get codes 0x80..0xFF and even cells printable characters from '"' on, so
            // quotes inside rows are exercised too.
            const char c = static_cast<char>(i % 2 ? 0x80 + (i * 7) % 128 : '"' + i % 60);
            text += c == '.' ? 'x' : c;
        }
        s.SetDisplayText(text);
        if (d->IsLumQ()) {
            s.SetPoint(0, true);
            s.SetPoint(d->ScreenSize() - 1, true);
        }
        s.AppendFunction(txt(*d, 1, 2));
        auto bar = std::make_unique<TFunc>(*d, TFunc::KindBar);
        bar->SetPosition(4);
        s.AppendFunction(std::move(bar));

        // The file form with bare CR and the clipboard form with CR LF must both read back to the
        // same written text.
        std::string written;
        s.WriteBlock(written);
        dialog.clear();
        const auto back = TKyrScreen::ReadBlock(*d, asSection(written), 260);
        ASSERT_FALSE(back->Error()) << int(c.type);
        EXPECT_TRUE(dialog.entries.empty()) << dialog.texts().front();
        EXPECT_EQ(back->Number(), 123);
        EXPECT_EQ(back->Comment(), s.Comment());
        EXPECT_EQ(back->Flags(), c.flags);
        EXPECT_EQ(back->ExdTable(), 5);
        EXPECT_EQ(back->DispFlags(), s.DispFlags());
        EXPECT_EQ(back->FuncCount(), 2);
        std::string again;
        back->WriteBlock(again);
        EXPECT_EQ(again, written) << int(c.type);
        // The clipboard carries the same text with CR LF.
        const auto pasted = TKyrScreen::ReadBlock(*d, written, 260);
        std::string third;
        pasted->WriteBlock(third);
        EXPECT_EQ(third, written) << int(c.type);
    }
}

}  // namespace
}  // namespace kyr
