/*
 * Checks the seven-column rows that funcListRows builds for a screen's function list, the titles
 * from funcListTitles, and the scroll arithmetic of topRowShowing. Each test makes a fresh project
 * with projectWith and appends fields with addField. Whole rows are compared, so these
 * expectations fix the column order: list index, kind, position, system, space, address, editable.
 * LanguageGuard changes the global text language for one scope, because titles and some cells are
 * translated.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "edit/FuncListRows.h"
#include "model/DataClass.h"
#include "model/Func.h"
#include "model/Screen.h"
#include "model/Texts.h"

namespace kyr {
namespace {

// Protocol codes written to the setup; the expected space and address texts below depend on which
// one the project uses.
constexpr int kOmron = 1, kAllenBradley = 10, kNrx = 35;

// Reads the global language before setting the new one, and restores it in the destructor, so a
// failed assertion still leaves later tests in their own language.
struct LanguageGuard {
    std::uint8_t saved = language();
    explicit LanguageGuard(std::uint8_t lang) { setLanguage(lang); }
    ~LanguageGuard() { setLanguage(saved); }
};

std::unique_ptr<TKyrData> projectWith(int protocol) {
    auto data = TKyrData::NewProject(0, 0);
    data->Setup().SetProtocol(static_cast<std::uint8_t>(protocol));
    return data;
}

// Creates a field with system number 2 and appends it to the end of the screen's list. It returns
// the stored function so callers can change it in place. The system 2 is why the fourth column
// reads "2" below.
TFunc& addField(TKyrScreen& screen, int kind, int position, std::uint8_t space,
                std::uint16_t address) {
    auto f = std::make_unique<TFunc>(screen.Data(), kind);
    f->SetPosition(position);
    f->SetSystem(2);
    f->SetSourceSpace(space);
    f->SetSourceAddr(address);
    return screen.AppendFunction(std::move(f));
}

TEST(FuncListRows, OneRowPerFunctionInListOrder) {
    const LanguageGuard english(LangEnglish);
    auto data = projectWith(kOmron);
    TKyrScreen& screen = data->AddScreen(5, 0);
    TFunc& num = addField(screen, TFunc::KindNum, 41, 3, 1234);
    num.SetNumFlags(TFunc::NumNumericEntry | TFunc::NumInstantEdit);
    addField(screen, TFunc::KindTxt, 0, 20, 16);
    TFunc& bit = addField(screen, TFunc::KindBit, 60, 3, 100);
    bit.SetBitPosition(7);
    addField(screen, TFunc::KindBar, 70, 0, 9);

    // Rows follow list order, not position order: the TXT field at position 0 is second because it
    // was appended second.
    const auto rows = funcListRows(screen);
    ASSERT_EQ(rows.size(), 4u);
    // The numeric-entry and instant-edit flags together read "Inst Num" in the editable column.
    EXPECT_EQ(rows[0], (FuncListRow{"1", "NUM", "41", "2", "DM", "1234", "Inst Num"}));
    // With space 20 the system column is empty and the space reads KYR.##.
    EXPECT_EQ(rows[1], (FuncListRow{"2", "TXT", "0", "", "KYR.##", "16", "No"}));
    // A bit field adds its bit position after a point, 100.7, and its kind column reads BUT.
    EXPECT_EQ(rows[2], (FuncListRow{"3", "BUT", "60", "2", "DM", "100.7", "Yes"}));
    EXPECT_EQ(rows[3][0], "4");
    EXPECT_EQ(rows[3][1], "BAR");
    // A bar field leaves the editable column empty.
    EXPECT_EQ(rows[3][6], "");

    // After moving index 2 to index 0 the first cell is again "1": it is the list index plus one,
    // not a stored number.
    screen.MoveFunction(2, 0);
    EXPECT_EQ(funcListRows(screen)[0], (FuncListRow{"1", "BUT", "60", "2", "DM", "100.7", "Yes"}));
}

TEST(FuncListRows, AddressesInTheFamilysNotation) {
    struct Case {
        int protocol;
        std::uint8_t space;
        std::uint16_t address;
        const char* spaceText;
        const char* addressText;
    };
    // The same encoded space byte and address print differently per protocol, for example 0x0405
    // as 5.1 under one protocol and 0xFFFE as hex under another.
    const Case cases[] = {
        {kAllenBradley, 4 | 0x40, 0x0405, "T4", "5.1"},
        {kNrx, 1, 0xFFFE, "XDATA", "FFFE"},
        {kNrx, 20, 100, "KYR.##", "100"},
    };
    for (const Case& c : cases) {
        auto data = projectWith(c.protocol);
        TKyrScreen& screen = data->AddScreen(1, 0);
        addField(screen, TFunc::KindNum, 0, c.space, c.address);
        // at(0) throws instead of reading past an empty result.
        const FuncListRow row = funcListRows(screen).at(0);
        EXPECT_EQ(row[4], c.spaceText) << c.protocol;
        EXPECT_EQ(row[5], c.addressText) << c.protocol;
    }
}

TEST(FuncListRows, AScreenWithoutFunctionsHasNoRows) {
    auto data = projectWith(kOmron);
    EXPECT_TRUE(funcListRows(data->AddScreen(1, 0)).empty());
}

TEST(FuncListRows, TitlesFollowTheLanguageAndTheFamily) {
    auto data = projectWith(kOmron);
    {
        const LanguageGuard english(LangEnglish);
        // The fourth title is the project's family name, so it follows the protocol rather than
        // the language; the check after it makes sure that name is not empty.
        const FuncListRow titles = funcListTitles(*data);
        EXPECT_EQ(titles, (FuncListRow{"", "Func", "Pos", std::string(data->FamilyLongName()),
                                       "Space", "Address", "Editable"}));
        EXPECT_FALSE(titles[3].empty());
    }
    // Only the language changes here; the project keeps its protocol.
    const LanguageGuard german(LangGerman);
    EXPECT_EQ(funcListTitles(*data)[5], "Adresse");
}

TEST(FuncListRows, RowsComeIntoViewCentred) {
    struct Case {
        int row, top, visible, count, firstRow, expected;
    };
    // Fields: row to show, current top, rows that fit, total rows, first data row, expected top.
    // Row 7 lies below the view 3..6, so the top becomes 7 - 4/2 = 5. Row 19 would give 17, which
    // is held at 20 - 4 = 16 so the view stays full.
    const Case cases[] = {
        {5, 3, 4, 20, 0, 3},    // already visible
        {6, 3, 4, 20, 0, 3},    // the last visible row
        {7, 3, 4, 20, 0, 5},    // below: centred
        {0, 10, 4, 20, 0, 0},   // above, near the start
        {19, 0, 4, 20, 0, 16},  // near the end: the view stays full
        {3, 8, 5, 6, 1, 1},     // fewer rows than fit: the first data row on top
        {10, 1, 4, 21, 1, 8},   // a title row above the data rows
    };
    for (const Case& c : cases)
        EXPECT_EQ(topRowShowing(c.row, c.top, c.visible, c.count, c.firstRow), c.expected)
            << c.row << " " << c.top;
}

}  // namespace
}  // namespace kyr
