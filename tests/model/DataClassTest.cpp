/*
 * Tests for TKyrData, the project model. The constructor picks the origin (new, upload or file)
 * from the name alone, while the factories set it directly. A new project gets defaults from its
 * terminal type and the current language. Each type has its own geometry and predicates, and the
 * PLC family follows the setup protocol. The required version and firmware climb their ladders,
 * and screen and EXD list edits keep their modified flags. Most tests build a project, change its
 * Setup or lists, then read derived values back. Tests that change the global language hold a
 * LanguageGuard, so later tests start with the language they expect.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "model/DataClass.h"
#include "model/FileFormLink.h"
#include "model/Texts.h"

namespace kyr {
namespace {

// Captures the global language when it is constructed and restores it when destroyed, so it must
// be declared before the first setLanguage call of a test.
struct LanguageGuard {
    std::uint8_t saved = language();
    ~LanguageGuard() { setLanguage(saved); }
};

// A project of `type` with `protocol`, built as File New builds it.
std::unique_ptr<TKyrData> project(std::uint8_t type, std::uint8_t protocol = 0) {
    // Number 0 makes an untitled project. The protocol is set afterwards because NewProject leaves
    // it at 0 for every type.
    auto d = TKyrData::NewProject(0, type);
    d->Setup().SetProtocol(protocol);
    return d;
}

// Only the name decides the origin. In these cases a name of up to two characters is untitled, a
// leading '>' is an upload and anything else is a file. "a>b" is a file because only the first
// character is looked at.
TEST(KyrDataOrigin, NameDecidesTheOrigin) {
    const struct {
        const char* name;
        std::uint8_t origin;
    } cases[] = {
        {"", TKyrData::OriginNew},
        {"1", TKyrData::OriginNew},
        {"12", TKyrData::OriginNew},
        {"> KYR <", TKyrData::OriginUpload},
        {">ab", TKyrData::OriginUpload},
        {"123", TKyrData::OriginFile},
        {"/tmp/a.kyr", TKyrData::OriginFile},
        {"a>b", TKyrData::OriginFile},
    };
    // Whatever the origin, a freshly constructed project has no screens or EXD tables, is
    // unmodified, has not failed a load and reports compat version 999.
    for (const auto& c : cases) {
        const TKyrData d(c.name, 3);
        EXPECT_EQ(d.Origin(), c.origin) << c.name;
        EXPECT_EQ(d.FileName(), c.name);
        EXPECT_EQ(d.ScreenCount(), 0);
        EXPECT_EQ(d.ExdCount(), 0);
        EXPECT_FALSE(d.IsModified());
        EXPECT_FALSE(d.LoadFailed());
        EXPECT_EQ(d.CompatVersion(), 999);
    }
}

TEST(KyrDataOrigin, NewProjectGetsTypeAndDefaults) {
    LanguageGuard guard;
    setLanguage(LangGerman);
    const TKyrData d("", 1);
    EXPECT_EQ(d.TermType(), 1);
    EXPECT_EQ(d.FileVersion(), ProgramVersion);
    EXPECT_EQ(d.ReadVersion(), ProgramVersion);
    // The language sits in byte 5 and 0xFF in byte 6, which reads back as DefaultExd -1 because
    // that byte is taken as signed.
    const std::array<std::uint8_t, 10> setup{2, 5, 1, 0, 1, LangGerman, 0xFF, 0, 0, 0};
    std::array<std::uint8_t, 10> image{};
    d.GetSetupImage(image);
    EXPECT_EQ(image, setup);
    EXPECT_EQ(d.Setup().DefaultExd(), -1);
    // Every comm-table row of a new project starts unused: system -1, the first of its four bytes
    // 255, space 20 and begin 0.
    for (int row = 0; row < TCommTable::RowCount; ++row) {
        EXPECT_EQ(d.CommTable().System(row), -1);
        EXPECT_EQ(d.CommTable().Bytes()[row * 4], 255);
        EXPECT_EQ(d.CommTable().Space(row), 20);
        EXPECT_EQ(d.CommTable().Begin(row), 0);
    }
}

// A new project holds only what its Setup page can show for the type: one port where the
// list has one entry, no keyboard beep where there is none, the LUMQ types' fixed English and
// startup screen, and the fixed I/O board of the types 2 and 3.
TEST(KyrDataOrigin, NewProjectSetupFitsTheTypesSetupPage) {
    LanguageGuard guard;
    setLanguage(LangCzech);
    // Each row gives the type, then the port index, setup flags, language byte and I/O board
    // expected. Czech is current, so types 0 to 4 take Czech and types 5 to 9 get English.
    const struct {
        std::uint8_t type, port, flags, languageEx, ioBoard;
    } cases[] = {
        {0, 1, 1, LangCzech, 0},   {1, 1, 1, LangCzech, 0},   {2, 0, 0, LangCzech, 2},
        {3, 1, 1, LangCzech, 2},   {4, 0, 0, LangCzech, 0},   {5, 0, 4, LangEnglish, 0},
        {6, 0, 4, LangEnglish, 0}, {7, 0, 4, LangEnglish, 0}, {8, 0, 4, LangEnglish, 0},
        {9, 0, 4, LangEnglish, 0},
    };
    for (const auto& c : cases) {
        const auto d = TKyrData::NewProject(0, c.type);
        const TSetup& s = d->Setup();
        EXPECT_EQ(s.PortIndex(), c.port) << int(c.type);
        EXPECT_EQ(s.SetupFlags(), c.flags) << int(c.type);
        EXPECT_EQ(s.LanguageEx(), c.languageEx) << int(c.type);
        EXPECT_EQ(s.IoBoard(), c.ioBoard) << int(c.type);
        // Address and protocol are 0 for every type, which is why project() sets the protocol
        // after NewProject.
        EXPECT_EQ(s.Address(), 0) << int(c.type);
        EXPECT_EQ(s.Protocol(), 0) << int(c.type);
    }
}

TEST(KyrDataOrigin, LanguageDefaultFollowsTheCurrentLanguage) {
    LanguageGuard guard;
    // Each of the three known language values passes straight through to LanguageEx. The guard,
    // not the loop, restores the language at scope end.
    for (std::uint8_t lang : {LangCzech, LangGerman, LangEnglish}) {
        setLanguage(lang);
        EXPECT_EQ(TKyrData("", 0).Setup().LanguageEx(), lang);
    }
    setLanguage(7);  // an unknown language byte counts as English
    EXPECT_EQ(TKyrData("", 0).Setup().LanguageEx(), LangEnglish);
}

// Only a new project takes the type argument. Upload and file projects keep type 0, screen size 0
// and the default Setup and CommTable until a reader fills them.
TEST(KyrDataOrigin, UploadAndFileProjectsStartEmpty) {
    const TKyrData up(TKyrData::UploadName(0), 3);
    EXPECT_EQ(up.Origin(), TKyrData::OriginUpload);
    EXPECT_EQ(up.FileVersion(), ProgramVersion);
    EXPECT_EQ(up.ReadVersion(), ProgramVersion);
    EXPECT_EQ(up.TermType(), 0);  // the type argument counts only for a new project
    EXPECT_EQ(up.ScreenSize(), 0);
    EXPECT_EQ(up.Setup(), TSetup());
    EXPECT_EQ(up.CommTable(), TCommTable());

    const TKyrData file("/work/projects/plant.kyr", 3);
    EXPECT_EQ(file.Origin(), TKyrData::OriginFile);
    EXPECT_EQ(file.TermType(), 0);
    EXPECT_EQ(file.Setup(), TSetup());
    EXPECT_EQ(file.CommTable(), TCommTable());
}

// The factories set the origin themselves, so names the constructor would read otherwise (three
// digits, a one-letter path) keep the factory's origin.
TEST(KyrDataOrigin, FactoriesDoNotGuessFromTheName) {
    // The hundredth untitled project has a three-digit name, still a new project.
    const auto d = TKyrData::NewProject(100, 5);
    EXPECT_EQ(d->Origin(), TKyrData::OriginNew);
    EXPECT_EQ(d->FileName(), "100");
    // An untitled project shows "NoName " followed by its number, while ScreenSize still follows
    // the type given.
    EXPECT_EQ(d->DisplayName(), "NoName 100");
    EXPECT_EQ(d->ScreenSize(), 5);
    // A short relative path is still a file.
    EXPECT_EQ(TKyrData::ForFile("a")->Origin(), TKyrData::OriginFile);
    const auto up = TKyrData::ForUpload(2);
    EXPECT_EQ(up->Origin(), TKyrData::OriginUpload);
    EXPECT_EQ(up->FileName(), "> KYR2 <");
}

// UploadName puts the number between "> KYR" and " <" and leaves it out for 0 and negatives. It
// cuts the result to ten characters, so 1234 loses the closing '<' and 123456 loses its last digit
// too.
TEST(KyrDataNames, UploadName) {
    const struct {
        int number;
        const char* name;
    } cases[] = {
        {0, "> KYR <"},      {1, "> KYR1 <"},      {-4, "> KYR <"},
        {123, "> KYR123 <"}, {1234, "> KYR1234 "}, {123456, "> KYR12345"},
    };
    for (const auto& c : cases) EXPECT_EQ(TKyrData::UploadName(c.number), c.name) << c.number;
}

// Untitled names get the "NoName " prefix, so the empty first name shows as "NoName ". Upload and
// file names show as they are, and the origin value 3 set here shows as an empty string.
TEST(KyrDataNames, DisplayName) {
    TKyrData first("", 0);
    EXPECT_EQ(first.DisplayName(), "NoName ");
    EXPECT_EQ(TKyrData(TKyrData::UntitledName(2), 0).DisplayName(), "NoName 2");
    EXPECT_EQ(TKyrData(TKyrData::UploadName(0)).DisplayName(), "> KYR <");
    EXPECT_EQ(TKyrData("/p/x.kyr").DisplayName(), "/p/x.kyr");
    first.SetOrigin(3);
    EXPECT_EQ(first.DisplayName(), "");
}

// Names and descriptions keep at most 255 characters. Longer input is cut, not refused.
TEST(KyrDataNames, ShortStringsAreCutAt255) {
    const std::string longName(300, 'x');
    TKyrData d(longName);
    EXPECT_EQ(d.FileName().size(), 255u);
    d.SetDescription(longName);
    EXPECT_EQ(d.Description().size(), 255u);
}

// ScreenSize is rows times columns; type 3, for example, has 4 rows of 40, giving 160. LastCommRow
// is the index of the last comm-table row the type uses.
TEST(KyrDataType, GeometryPerType) {
    const struct {
        std::uint8_t type, rows, cols;
        std::uint16_t size;
        std::uint8_t lastCommRow;
    } cases[] = {
        {0, 2, 40, 80, 5}, {1, 2, 20, 40, 5}, {2, 2, 16, 32, 4}, {3, 4, 40, 160, 7},
        {4, 2, 16, 32, 3}, {5, 1, 5, 5, 3},   {6, 1, 5, 5, 3},   {7, 2, 4, 8, 3},
        {8, 2, 6, 12, 3},  {9, 2, 8, 16, 3},
    };
    for (const auto& c : cases) {
        const TKyrData d("", c.type);
        EXPECT_EQ(d.TermType(), c.type);
        EXPECT_EQ(d.Rows(), c.rows) << int(c.type);
        EXPECT_EQ(d.Cols(), c.cols) << int(c.type);
        EXPECT_EQ(d.ScreenSize(), c.size) << int(c.type);
        EXPECT_EQ(d.LastCommRow(), c.lastCommRow) << int(c.type);
    }
}

// Type 3 uses every comm-table row (LastCommRow 7, one below RowCount), while type 5 uses only the
// first four.
TEST(KyrDataType, TypeThreeHasAllEightRowsAndTypeFiveFour) {
    const TKyrData grand("", 3);
    EXPECT_EQ(grand.ScreenSize(), 160);
    EXPECT_EQ(grand.LastCommRow() + 1, TCommTable::RowCount);
    const TKyrData q1("", 5);
    EXPECT_EQ(q1.ScreenSize(), 5);
    EXPECT_EQ(q1.LastCommRow() + 1, 4);
}

// SetTermType ignores a type above 9, so the type and its geometry stay as they were. On an upload
// project, screen size stays 0 until a valid type is set.
TEST(KyrDataType, OutOfRangeTypeKeepsTheGeometry) {
    TKyrData d("", 3);
    d.SetTermType(10);
    EXPECT_EQ(d.TermType(), 3);
    EXPECT_EQ(d.ScreenSize(), 160);
    EXPECT_EQ(d.LastCommRow(), 7);

    TKyrData up(TKyrData::UploadName(0));
    up.SetTermType(200);
    EXPECT_EQ(up.ScreenSize(), 0);
    up.SetTermType(7);
    EXPECT_EQ(up.ScreenSize(), 8);
}

// In these cases TermFamily puts types 0-1, 2-3 and 4-9 into families 0, 1 and 2. Every family-2
// type is Lum, type 4 alone is Sigma, and types 5 and 9 are LumQ.
TEST(KyrDataType, Predicates) {
    const struct {
        std::uint8_t type;
        int family;
        bool lum, lumQ, sigma;
    } cases[] = {
        {0, 0, false, false, false}, {1, 0, false, false, false}, {2, 1, false, false, false},
        {3, 1, false, false, false}, {4, 2, true, false, true},   {5, 2, true, true, false},
        {9, 2, true, true, false},
    };
    for (const auto& c : cases) {
        const TKyrData d("", c.type);
        EXPECT_EQ(d.TermFamily(), c.family);
        EXPECT_EQ(d.IsLum(), c.lum);
        EXPECT_EQ(d.IsLumQ(), c.lumQ);
        EXPECT_EQ(d.IsLumSigma(), c.sigma);
    }
}

// PlcFamily derives from Setup().Protocol(), and protocols 46 and 200 give -1. Only some families
// have names; the others return empty long, short and prefix names.
TEST(KyrDataFamily, ProtocolSelectsFamilyAndNames) {
    const struct {
        std::uint8_t protocol;
        int family;
        const char *longName, *shortName, *prefix;
    } cases[] = {
        {0, 0, "", "", ""},
        {3, 1, "", "", ""},
        {10, 7, "Allen-Bradley", "Bradley", "Allen-"},
        {21, 11, "Modicon TSX", "TSX", "Modicon"},
        {33, 15, "GE Fanuc", "Fanuc", "GE"},
        {45, 21, "", "", ""},
        {46, -1, "", "", ""},
        {200, -1, "", "", ""},
    };
    for (const auto& c : cases) {
        const auto d = project(0, c.protocol);
        EXPECT_EQ(d->PlcFamily(), c.family) << int(c.protocol);
        EXPECT_EQ(d->FamilyLongName(), c.longName);
        EXPECT_EQ(d->FamilyShortName(), c.shortName);
        EXPECT_EQ(d->FamilyPrefixName(), c.prefix);
    }
}

// Family 9 numbers its systems 0 to 31 in two digits. HasNoSystemNumbers depends on bit 0x04 of
// LanguageEx: true with English alone, false once that bit is added.
TEST(KyrDataFamily, SystemNumbers) {
    auto d = project(0, 15);  // family 9
    EXPECT_EQ(d->LowestSystemNumber(), 0);
    EXPECT_EQ(d->HighestSystemNumber(), 31);
    EXPECT_EQ(d->SystemDigits(), 2);
    d->Setup().SetLanguageEx(LangEnglish);
    EXPECT_TRUE(d->HasNoSystemNumbers());
    d->Setup().SetLanguageEx(LangEnglish | 0x04);
    EXPECT_FALSE(d->HasNoSystemNumbers());

    // Changing only the protocol moves the project to family 12, whose systems run from 1 to 247
    // and so need three digits.
    d->Setup().SetProtocol(24);  // family 12
    EXPECT_EQ(d->LowestSystemNumber(), 1);
    EXPECT_EQ(d->HighestSystemNumber(), 247);
    EXPECT_EQ(d->SystemDigits(), 3);
}

// ---- version ladder ---------------------------------------------------------------------

struct VersionCase {
    // Label printed when the row fails.
    const char* what;
    std::uint8_t type, protocol, ioBoard, parity;
    // Each FLAGS byte makes one screen, in entry order.
    std::vector<std::uint8_t> screenFlags;  // one screen per entry
    // Expected RequiredVersion or RequiredFirmware, depending on the table that holds the row.
    int version;
};

std::unique_ptr<TKyrData> build(const VersionCase& c) {
    // Setup fields come first. Each screen is then numbered and inserted at its own index, so
    // screens stay in entry order.
    auto d = project(c.type, c.protocol);
    d->Setup().SetIoBoard(c.ioBoard);
    d->Setup().SetParityIndex(c.parity);
    for (std::size_t i = 0; i < c.screenFlags.size(); ++i)
        d->AddScreen(static_cast<int>(i), static_cast<int>(i)).SetFlags(c.screenFlags[i]);
    return d;
}

// In these cases RequiredVersion is the highest of several raises: the family ladder above family
// 9, a Cyrillic screen (flag 0x04), IOB-4 on type 0 only, and fixed minimums for types 2 to 9. For
// example, protocol 39 with a Cyrillic screen gives 252, above the 227 the Cyrillic screen alone
// needs.
TEST(KyrDataVersions, RequiredVersion) {
    const VersionCase cases[] = {
        {"type 0, protocol 0", 0, 0, 0, 5, {}, 218},
        {"family 9 stays at 218", 1, 15, 0, 5, {}, 218},
        {"ladder for family above 9", 1, 20, 0, 5, {}, 221},
        {"Cyrillic screen", 1, 0, 0, 5, {0x00, 0x04}, 227},
        {"Cyrillic up to 226", 1, 37, 0, 5, {0x04}, 227},
        {"Cyrillic above 226 keeps the ladder", 1, 39, 0, 5, {0x04}, 252},
        {"charset bits 2 or 3 are not Cyrillic", 1, 0, 0, 5, {0x08, 0x0C}, 218},
        {"other flag bits do not count", 1, 0, 0, 5, {0xF3}, 218},
        {"type 0 with IOB-4", 0, 0, 4, 5, {}, 255},
        {"type 1 with IOB-4 is not raised", 1, 0, 4, 5, {}, 218},
        {"type 0 IOB-4 beats Cyrillic", 0, 0, 4, 5, {0x04}, 255},
        {"type 2", 2, 0, 0, 5, {}, 250},
        {"type 2 above the ladder", 2, 41, 0, 5, {}, 254},
        {"type 3", 3, 0, 0, 5, {}, 253},
        {"type 4 whatever its screens", 4, 41, 0, 5, {0x04}, 258},
        {"type 5", 5, 0, 0, 5, {}, 260},
        {"type 9 with Cyrillic", 9, 39, 0, 5, {0x04}, 260},
    };
    for (const auto& c : cases) EXPECT_EQ(build(c)->RequiredVersion(), c.version) << c.what;
}

// RequiredFirmware depends on family, parity index and IOB-4 on type 0, not on screen flags.
// Family 0 needs 212 but 214 with parity 7, and family 4 needs 213 but 214 with parity 6.
TEST(KyrDataVersions, RequiredFirmware) {
    const VersionCase cases[] = {
        {"family 0", 1, 0, 0, 5, {}, 212},
        {"family 1", 1, 3, 0, 5, {}, 212},
        {"family -1", 1, 46, 0, 5, {}, 212},
        {"family 4", 1, 6, 0, 5, {}, 213},
        {"family 4 with 8 data bits and parity", 1, 6, 0, 6, {}, 214},
        {"family 0 with parity 7", 1, 0, 0, 7, {}, 214},
        {"family 5", 1, 7, 0, 0, {}, 214},
        {"family 6", 1, 9, 0, 6, {}, 215},
        {"family 7", 1, 11, 0, 5, {}, 217},
        {"family 8", 1, 13, 0, 5, {}, 217},
        {"family 9 whatever the parity", 1, 15, 0, 6, {}, 218},
        {"family 9 parity 0", 1, 15, 0, 0, {}, 218},
        {"ladder", 1, 28, 0, 5, {}, 223},
        {"ladder top", 1, 44, 0, 5, {}, 254},
        {"type 2 protocol 13", 2, 13, 0, 5, {}, 250},
        {"type 2 protocol 0", 2, 0, 0, 6, {}, 250},
        {"type 2 protocol 2", 2, 2, 0, 5, {}, 251},
        {"type 2 protocol 39", 2, 39, 0, 5, {}, 252},
        {"type 0 with IOB-4", 0, 0, 4, 5, {}, 255},
        {"type 3 IOB-4 not raised", 3, 0, 4, 5, {}, 212},
        {"screens without fields", 1, 0, 0, 5, {0x04, 0}, 212},
    };
    for (const auto& c : cases) EXPECT_EQ(build(c)->RequiredFirmware(), c.version) << c.what;
}

// ---- lists ------------------------------------------------------------------------------

std::vector<int> screenNumbers(const TKyrData& d) {
    // Screen numbers in list order, so whole lists can be compared in one expectation.
    std::vector<int> out;
    for (const auto& s : d.Screens()) out.push_back(s->Number());
    return out;
}

// AddScreen inserts at the index, clamping a negative one to 0 and a too-large one to the end. It
// returns the new screen bound to this project and sets the project's flag, while the screen
// itself is unmodified and has no EXD table.
TEST(KyrDataScreens, AddInsertsAtTheIndexAndMarksModified) {
    TKyrData d("", 0);
    EXPECT_EQ(&d.AddScreen(10, 0).Data(), &d);
    EXPECT_TRUE(d.Modified());
    d.AddScreen(20, 1);
    d.AddScreen(5, -3);   // negative counts as 0
    d.AddScreen(30, 99);  // past the end appends
    d.AddScreen(15, 2);
    EXPECT_EQ(screenNumbers(d), (std::vector<int>{5, 10, 15, 20, 30}));
    EXPECT_EQ(d.ScreenCount(), 5);
    EXPECT_EQ(d.Screen(2).Number(), 15);
    EXPECT_EQ(d.Screen(2).ExdTable(), TKyrScreen::NoExdTable);
    EXPECT_FALSE(d.Screen(2).Modified());
}

// Duplicate numbers are allowed. IndexOfScreen returns the first match, or -1 when there is none.
TEST(KyrDataScreens, IndexOfFindsTheFirstWithTheNumber) {
    TKyrData d("", 0);
    for (int n : {4, 7, 4, 9}) d.AddScreen(n, d.ScreenCount());
    EXPECT_EQ(d.IndexOfScreen(4), 0);
    EXPECT_EQ(d.IndexOfScreen(9), 3);
    EXPECT_EQ(d.IndexOfScreen(8), -1);
}

TEST(KyrDataScreens, SortIsAscendingAndKeepsEqualNumbersInOrder) {
    TKyrData d("", 0);
    const int numbers[] = {7, 3, 7, 1, 3, 12, 0};
    for (int n : numbers)
        d.AddScreen(n, d.ScreenCount()).SetComment(std::to_string(d.ScreenCount()));
    // The sort is stable: the two 3s keep comments "2" then "5", and the two 7s keep "1" then "3".
    d.SortScreens();
    EXPECT_EQ(screenNumbers(d), (std::vector<int>{0, 1, 3, 3, 7, 7, 12}));
    // Comments hold the original positions (1-based): equal numbers keep their order.
    EXPECT_EQ(d.Screen(2).Comment(), "2");
    EXPECT_EQ(d.Screen(3).Comment(), "5");
    EXPECT_EQ(d.Screen(4).Comment(), "1");
    EXPECT_EQ(d.Screen(5).Comment(), "3");
}

TEST(KyrDataScreens, DeleteMoveAndAppend) {
    TKyrData d("", 0);
    for (int n : {1, 2, 3, 4}) d.AddScreen(n, d.ScreenCount());
    d.ClearModified();

    // Out-of-range indexes return false and leave the project flag untouched.
    EXPECT_FALSE(d.DeleteScreen(4));
    EXPECT_FALSE(d.DeleteScreen(-1));
    EXPECT_FALSE(d.MoveScreen(0, 4));
    EXPECT_FALSE(d.Modified());

    // MoveScreen takes the screen out and reinserts it at the target index, so moving 0 to 2 in 1
    // 2 3 4 gives 2 3 1 4.
    EXPECT_TRUE(d.MoveScreen(0, 2));
    EXPECT_EQ(screenNumbers(d), (std::vector<int>{2, 3, 1, 4}));
    EXPECT_TRUE(d.Modified());
    EXPECT_TRUE(d.MoveScreen(3, 0));
    EXPECT_EQ(screenNumbers(d), (std::vector<int>{4, 2, 3, 1}));
    EXPECT_TRUE(d.DeleteScreen(1));
    EXPECT_EQ(screenNumbers(d), (std::vector<int>{4, 3, 1}));

    // AppendScreen is the reader's way in: it adds at the end without setting any modified flag.
    d.ClearModified();
    auto read = std::make_unique<TKyrScreen>(d);
    read->SetNumber(50);
    d.AppendScreen(std::move(read));
    EXPECT_EQ(screenNumbers(d), (std::vector<int>{4, 3, 1, 50}));
    EXPECT_FALSE(d.IsModified());  // filling from a file or an upload is no edit
}

TEST(KyrDataExd, AddIndexDeleteMove) {
    TKyrData d("", 0);
    // EXD tables follow the screen list rules. Adding 1 at -1 puts it first and 20 at 5 puts it
    // last, so the list becomes 1 3 3 20 and number 3 is found at index 1.
    EXPECT_EQ(&d.AddExdTable(3, 0).Data(), &d);
    EXPECT_TRUE(d.Modified());
    d.AddExdTable(1, -1);
    d.AddExdTable(20, 5);
    d.AddExdTable(3, 1);
    EXPECT_EQ(d.ExdCount(), 4);
    EXPECT_EQ(d.ExdTable(0).Number(), 1);
    EXPECT_EQ(d.ExdTable(3).Number(), 20);
    EXPECT_EQ(d.IndexOfExdTable(3), 1);
    EXPECT_EQ(d.IndexOfExdTable(20), 3);
    EXPECT_EQ(d.IndexOfExdTable(2), -1);

    d.ClearModified();
    EXPECT_TRUE(d.MoveExdTable(3, 0));
    EXPECT_EQ(d.ExdTable(0).Number(), 20);
    EXPECT_TRUE(d.Modified());
    EXPECT_TRUE(d.DeleteExdTable(0));
    EXPECT_FALSE(d.DeleteExdTable(3));
    EXPECT_EQ(d.ExdCount(), 3);

    d.ClearModified();
    auto read = std::make_unique<TExdTab>(d);
    read->SetNumber(7);
    d.AppendExdTable(std::move(read));
    EXPECT_EQ(d.IndexOfExdTable(7), 3);
    EXPECT_FALSE(d.Modified());
}

// IsModified is true if the project flag or any screen flag is set, while Modified reads only the
// project flag. ClearModified resets both, including every screen's.
TEST(KyrDataModified, ScreenFlagsCountAndClear) {
    TKyrData d("", 0);
    EXPECT_FALSE(d.IsModified());
    d.AddScreen(1, 0);
    d.AddScreen(2, 1);
    d.ClearModified();
    EXPECT_FALSE(d.IsModified());
    d.Screen(1).SetModified(true);
    EXPECT_TRUE(d.IsModified());
    EXPECT_FALSE(d.Modified());
    d.SetModified();
    d.ClearModified();
    EXPECT_FALSE(d.IsModified());
    EXPECT_FALSE(d.Screen(1).Modified());
}

// The ten bytes come back unchanged. Byte 5 splits into SystemLanguage (low two bits, so 0x7E
// gives 2) and LanguageOption (the rest, 0x7C). Byte 6 is signed, so 0x80 gives DefaultExd -128.
TEST(KyrDataSetup, ImageRoundTripsByteForByte) {
    TKyrData d("", 0);
    const std::array<std::uint8_t, 10> in{0, 7, 3, 255, 0x07, 0x7E, 0x80, 46, 4, 2};
    d.SetSetupImage(in);
    std::array<std::uint8_t, 10> out{};
    d.GetSetupImage(out);
    EXPECT_EQ(out, in);
    const TSetup& s = d.Setup();
    EXPECT_EQ(s.ParityIndex(), 7);
    EXPECT_EQ(s.Address(), 255);
    EXPECT_TRUE(s.HasFlag(TSetup::FlagSuppressStartup));
    EXPECT_EQ(s.SystemLanguage(), 2);
    EXPECT_EQ(s.LanguageOption(), 0x7C);
    EXPECT_EQ(s.DefaultExd(), -128);
    EXPECT_EQ(s.Protocol(), 46);
    EXPECT_EQ(s.IoBoard(), 4);
    EXPECT_EQ(s.ExtDisplay(), 2);
    EXPECT_FALSE(d.Modified());  // the caller marks setup edits
}

// Records each index passed to RefreshScreenList instead of redrawing anything.
struct RecordingForm : TFileFormLink {
    std::vector<int> calls;
    void RefreshScreenList(int index) override { calls.push_back(index); }
};

// Without a file form RefreshWindow does nothing; with one it calls RefreshScreenList(-1) exactly
// once.
TEST(KyrDataWindow, RefreshAsksTheWindowToKeepItsSelection) {
    TKyrData d("", 0);
    d.RefreshWindow();  // no window: nothing happens
    RecordingForm form;
    d.SetFileForm(&form);
    d.RefreshWindow();
    EXPECT_EQ(form.calls, (std::vector<int>{-1}));
}

// CharSetBits are bits 2 and 3 of the flags, so 0xF7 gives 1. Only 1 selects Cyrillic; 0, 2 and 3
// give Latin.
TEST(KyrDataScreenShell, CharacterSetFromFlags) {
    TKyrData d("", 0);
    TKyrScreen& s = d.AddScreen(1, 0);
    const struct {
        std::uint8_t flags;
        int bits;
        CharSet set;
    } cases[] = {{0x00, 0, CharSet::Latin},
                 {0x04, 1, CharSet::Cyrillic},
                 {0x08, 2, CharSet::Latin},
                 {0x0C, 3, CharSet::Latin},
                 {0xF7, 1, CharSet::Cyrillic}};
    for (const auto& c : cases) {
        s.SetFlags(c.flags);
        EXPECT_EQ(s.CharSetBits(), c.bits);
        EXPECT_EQ(s.TextCharSet(), c.set);
    }
}

}  // namespace
}  // namespace kyr
