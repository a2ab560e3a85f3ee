/*
 * Renders terminal screens from project data and checks them pixel by pixel against the registered
 * terminal fonts. A global environment creates the GUI application and registers the fonts once
 * before any test, and every glyph comparison reads the active font set through fonts().
 * ScreenGeometry maps positions to cell rectangles and points back to positions; ScreenPainter
 * turns a screen's text and inserted fields into cells, then paints them as text or as
 * seven-segment digits using the colours in ScreenPaintOptions. Most tests build a one-screen
 * project, add text or fields, paint it and sample single cells or segment centres.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>

#include "model/DataClass.h"
#include "model/Func.h"
#include "model/Screen.h"
#include "render/ScreenGeometry.h"
#include "render/ScreenPainter.h"
#include "render/SevenSegment.h"
#include "render/TerminalFonts.h"

namespace kyr {
namespace {

// Terminal types: 0 KYR-T240(E) 2x40, 5 LUMQ1 1x5 (colour bits), 7 LUMQ2 2x4 (green second
// row), 9 LUMQ4 2x8 (shown as two groups of four).
constexpr std::uint8_t KyrB = 0;
constexpr std::uint8_t LumQ1 = 5;
constexpr std::uint8_t LumQ2 = 7;
constexpr std::uint8_t LumQ4 = 9;

// Qt needs a QGuiApplication alive before fonts or images can be used, so this environment owns
// both for the whole test run.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // QGuiApplication keeps references to argc and argv, which is why they are members that
        // outlive it rather than locals.
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
        fonts_ = std::make_unique<TerminalFonts>(QString::fromUtf8(KYR_FONT_DIR));
        // A failed registration stops the setup; every cellIs comparison depends on these glyphs.
        ASSERT_TRUE(fonts_->registerFonts()) << "fonts in " << KYR_FONT_DIR;
    }
    // Fonts are released before the application they were registered with.
    void TearDown() override {
        fonts_.reset();
        app_.reset();
    }

private:
    int argc_ = 1;
    // Thirteen characters hold "render_tests" and its terminating NUL; argv_ below ends with the
    // null pointer argv conventionally carries.
    char name_[13] = "render_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
    std::unique_ptr<TerminalFonts> fonts_;
};
// gtest takes ownership of the environment; the pointer is kept only so the registration runs
// during static initialisation.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

const TerminalFonts& fonts() { return *TerminalFonts::active(); }

// Builds a numeric field at `position` that shows `digits` placeholder cells once inserted into a
// screen.
std::unique_ptr<TFunc> num(TKyrData& data, int position, int digits) {
    auto f = std::make_unique<TFunc>(data, TFunc::KindNum);
    f->SetPosition(position);
    f->SetNumDigits(static_cast<std::uint8_t>(digits));
    return f;
}

// Owns the project data and points at its single screen, numbered 1.
struct Project {
    std::unique_ptr<TKyrData> data;
    TKyrScreen* screen;
    // `data` is declared before `screen`, so it is built first and AddScreen can be called on it.
    explicit Project(std::uint8_t type)
        : data(TKyrData::NewProject(0, type)), screen(&data->AddScreen(1, 0)) {}
};

// What one cell must look like: the glyph's ink in `ink` on `back`, and with `cursor` its
// two lowest pixel rows in the cursor colour.
::testing::AssertionResult cellIs(const QImage& image, const ScreenGeometry& geometry,
                                  int position, CharSet set, std::uint8_t code, QColor ink,
                                  QColor back, bool cursor, QColor cursorColor = {}) {
    // Every pixel of the cell is compared, and the first mismatch names its position and offset so
    // a failure shows where the drawing went wrong.
    const QRect rect = geometry.cellRect(position);
    const QImage& glyph = fonts().glyph(set, code);
    for (int y = 0; y < rect.height(); ++y) {
        for (int x = 0; x < rect.width(); ++x) {
            QColor want = glyph.pixelIndex(x, y) ? ink : back;
            // The cursor overrides glyph and background alike on the cell's bottom two pixel rows.
            if (cursor && y >= rect.height() - 2) want = cursorColor;
            const QColor got = image.pixelColor(rect.left() + x, rect.top() + y);
            // Comparing rgb() ignores alpha, so only the visible colour counts.
            if (got.rgb() != want.rgb()) {
                return ::testing::AssertionFailure()
                       << "position " << position << " pixel " << x << "," << y << " is "
                       << got.name().toStdString() << ", wanted " << want.name().toStdString();
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Cells are 12 by 20 pixels. On the 2x40 type, position 41 is row 1, column 1, so (12, 20); on
// LUMQ4 the group gap is one cell wide, so position 4 starts at 4·12 + 12 = 60 and 108 = 8·12 +
// 12.
TEST(ScreenGeometry, SizesAndCellsPerTerminalType) {
    struct Case {
        std::uint8_t type;
        QSize size;
        int position;
        QRect cell;
    };
    const Case cases[] = {
        {KyrB, {480, 40}, 41, {12, 20, 12, 20}},
        {LumQ1, {60, 20}, 4, {48, 0, 12, 20}},
        {LumQ4, {108, 40}, 3, {36, 0, 12, 20}},
        {LumQ4, {108, 40}, 4, {60, 0, 12, 20}},   // after the gap
        {LumQ4, {108, 40}, 15, {96, 20, 12, 20}},
    };
    for (const Case& c : cases) {
        const auto data = TKyrData::NewProject(0, c.type);
        // textSize is checked to agree with the geometry's own size for every type.
        const ScreenGeometry g = ScreenGeometry::text(*data);
        EXPECT_EQ(g.size(), c.size) << int(c.type);
        EXPECT_EQ(ScreenPainter::textSize(*data), c.size) << int(c.type);
        EXPECT_EQ(g.cellRect(c.position), c.cell) << int(c.type) << " @" << c.position;
    }
}

// Out-of-grid points are clamped per axis: (900, 5) stays on row 0 at its last column, 39. On
// LUMQ4, x 50 lies in the gap between 48 and 60 and maps to position 4, while x 47 is still column
// 3, so (47, 25) is 8 + 3 = 11.
TEST(ScreenGeometry, PointsMapToPositionsClampedIntoTheGrid) {
    const auto kyrb = TKyrData::NewProject(0, KyrB);
    const auto lumq4 = TKyrData::NewProject(0, LumQ4);
    struct Case {
        const TKyrData* data;
        QPoint point;
        int position;
    };
    const Case cases[] = {
        {kyrb.get(), {0, 0}, 0},
        {kyrb.get(), {13, 21}, 41},
        {kyrb.get(), {900, 5}, 39},     // right of the first row's end
        {kyrb.get(), {900, 500}, 79},   // right of and below the last row: the last position
        {kyrb.get(), {-7, -3}, 0},
        {lumq4.get(), {50, 0}, 4},      // on the gap: the position after it
        {lumq4.get(), {62, 25}, 12},
        {lumq4.get(), {47, 25}, 11},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenGeometry::text(*c.data).positionAt(c.point), c.position)
            << c.point.x() << "," << c.point.y();
    }
}

TEST(ScreenPainter, CellsPutFieldPlaceholdersOverTheText) {
    Project p(KyrB);
    p.screen->SetDisplayText("AB");
    p.screen->InsertFunction(num(*p.data, 3, 3));
    auto bar = std::make_unique<TFunc>(*p.data, TFunc::KindBar);
    bar->SetPosition(38);
    bar->SetBarWidth(3);
    p.screen->InsertFunction(std::move(bar));

    // One cell per display position, 2·40 = 80 for this type.
    const auto cells = ScreenPainter::cells(*p.screen);
    ASSERT_EQ(cells.size(), 80u);
    std::string codes;
    for (int i = 0; i < 6; ++i) codes += static_cast<char>(cells[i].code);
    // Cell 2 is a plain blank from the text; cells 3 to 5 are the numeric field's placeholder
    // digits "123".
    EXPECT_EQ(codes, "AB 123");
    // field is -1 for text and otherwise the index of the inserted function, 0 for the number and
    // 1 for the bar.
    EXPECT_EQ(cells[2].field, -1);
    EXPECT_EQ(cells[3].field, 0);
    EXPECT_EQ(cells[5].field, 0);
    EXPECT_EQ(cells[6].field, -1);
    // A bar across the row end: two full and one half glyph.
    EXPECT_EQ(cells[38].code, TFunc::BarFullLatin);
    EXPECT_EQ(cells[39].code, TFunc::BarFullLatin);
    EXPECT_EQ(cells[40].code, TFunc::BarHalfLatin);
    EXPECT_EQ(cells[40].field, 1);
    // The span is half-open: with the cursor anywhere in the bar it covers the whole field, cells
    // 38 to 40, while a text cell covers just itself.
    EXPECT_EQ(ScreenPainter::cursorSpan(*p.screen, 39), std::make_pair(38, 41));
    EXPECT_EQ(ScreenPainter::cursorSpan(*p.screen, 7), std::make_pair(7, 8));
}

TEST(ScreenPainter, TextFieldsSelectionAndCursorInTheirColours) {
    Project p(KyrB);
    p.screen->SetDisplayText("AB  C");
    // Inserting the two-digit field at 2 pushes the later text right by two, which is why 'C' is
    // checked at 6 and not at 4.
    p.screen->InsertFunction(num(*p.data, 2, 2));  // "AB" then "12" then "  C"
    ScreenPaintOptions o;
    o.cursor = 3;  // inside the field: the line runs under all of it
    // Selecting only cell 0 paints it in the selection colours while cell 1 keeps the normal ones.
    o.selectionFirst = 0;
    o.selectionLast = 0;
    const QImage image = ScreenPainter().textImage(*p.screen, o);
    const ScreenGeometry g = ScreenGeometry::text(*p.data);
    ASSERT_EQ(image.size(), g.size());
    const ScreenColors& c = o.colors;
    const CharSet latin = CharSet::Latin;
    EXPECT_TRUE(cellIs(image, g, 0, latin, 'A', c.selectedText, c.selection, false));
    EXPECT_TRUE(cellIs(image, g, 1, latin, 'B', c.text, c.background, false));
    // Cursor at 3 is the field's second cell, yet cell 2 also carries the cursor line because the
    // whole field is underlined.
    EXPECT_TRUE(cellIs(image, g, 2, latin, '1', c.field, c.background, true, c.cursor));
    EXPECT_TRUE(cellIs(image, g, 3, latin, '2', c.field, c.background, true, c.cursor));
    EXPECT_TRUE(cellIs(image, g, 6, latin, 'C', c.text, c.background, false));
    // The last cell, beyond any text, draws as a blank in the text colours.
    EXPECT_TRUE(cellIs(image, g, 79, latin, ' ', c.text, c.background, false));

    o.cursorShown = false;  // the other blink phase
    // With the cursor hidden, the same field cell loses its underline and keeps its field colour.
    const QImage dark = ScreenPainter().textImage(*p.screen, o);
    EXPECT_TRUE(cellIs(dark, g, 2, latin, '1', c.field, c.background, false));
}

TEST(ScreenPainter, CyrillicScreensDrawInTheCyrillicFace) {
    // A code whose two glyphs differ.
    int code = 128;
    // Searches from 128 for the first code whose two faces differ, so that the comparison below
    // can tell which face was used; ASSERT_LT stops the test if no such code exists.
    while (code < 256 && fonts().glyph(CharSet::Latin, static_cast<std::uint8_t>(code)) ==
                             fonts().glyph(CharSet::Cyrillic, static_cast<std::uint8_t>(code))) {
        ++code;
    }
    ASSERT_LT(code, 256);
    Project p(KyrB);
    // Puts 1 into the screen's character-set bits, which the expectation below ties to the
    // Cyrillic face.
    p.screen->SetFlags(1u << TKyrScreen::CharSetShift);
    p.screen->SetDisplayChar(5, static_cast<std::uint8_t>(code));
    const ScreenPaintOptions o;
    const QImage image = ScreenPainter().textImage(*p.screen, o);
    EXPECT_TRUE(cellIs(image, ScreenGeometry::text(*p.data), 5, CharSet::Cyrillic,
                       static_cast<std::uint8_t>(code), o.colors.text, o.colors.background,
                       false));
}

TEST(ScreenPainter, LumQ4RowsShowTwoGroupsWithAGap) {
    Project p(LumQ4);
    p.screen->SetDisplayText("ABCDEFGH");
    const ScreenPaintOptions o;
    const QImage image = ScreenPainter().textImage(*p.screen, o);
    const ScreenGeometry g = ScreenGeometry::text(*p.data);
    // 'D' and 'E' are the cells on either side of row 0's gap; both must draw in place, with the
    // gap not taking a position.
    EXPECT_TRUE(cellIs(image, g, 3, CharSet::Latin, 'D', o.colors.text, o.colors.background, false));
    EXPECT_TRUE(cellIs(image, g, 4, CharSet::Latin, 'E', o.colors.text, o.colors.background, false));
    for (int row = 0; row < 2; ++row) {
        const QRect gap = g.gapRect(row);
        // The gap's centre pixel on each row must be filled with the gap colour rather than left
        // untouched.
        EXPECT_EQ(image.pixelColor(gap.center()), o.colors.gap) << row;
    }
}

TEST(ScreenPainter, PaintsAtTheOriginItIsGiven) {
    Project p(LumQ1);
    p.screen->SetDisplayText("X");
    const ScreenPaintOptions o;
    QImage image(100, 60, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    {
        // The painter is scoped so that painting ends before the image is read.
        QPainter painter(&image);
        ScreenPainter().paintText(painter, {10, 30}, *p.screen, o);
    }
    // A 60x20 LUMQ1 screen at (10, 30) covers x 10 to 69 and y 30 to 49, so each pixel just
    // outside it must keep the magenta fill.
    EXPECT_EQ(image.pixelColor(9, 30), QColor(Qt::magenta));
    EXPECT_EQ(image.pixelColor(10, 29), QColor(Qt::magenta));
    EXPECT_EQ(image.pixelColor(69, 49), o.colors.background);
    EXPECT_EQ(image.pixelColor(70, 49), QColor(Qt::magenta));
    const QImage alone = ScreenPainter().textImage(*p.screen, o);
    // The painted region must match the standalone image exactly, so the origin only shifts the
    // drawing.
    EXPECT_EQ(image.copy(10, 30, 60, 20), alone);
}

// The colour of segment `s` (7 = the point) of the digit at `position`.
QColor segment(const QImage& image, const ScreenGeometry& g, int position, int s) {
    // Index SegmentCount selects the decimal point; the rectangles are relative to a cell and are
    // moved onto the digit's cell before sampling its centre.
    const QRect rect = s < SegmentCount ? sevenSegmentRect(s) : sevenSegmentPointRect();
    return image.pixelColor(rect.translated(g.cellRect(position).topLeft()).center());
}

QImage sevenSegmentImage(const TKyrScreen& screen, const ScreenPaintOptions& o) {
    // The image is sized from the seven-segment geometry and painted from its top-left corner.
    QImage image(ScreenPainter::sevenSegmentSize(screen.Data()), QImage::Format_RGB32);
    QPainter painter(&image);
    ScreenPainter().paintSevenSegment(painter, {0, 0}, screen, o);
    return image;
}

TEST(SevenSegment, PatternsOfTheTable) {
    EXPECT_EQ(sevenSegmentPattern('8'), 0x7F);
    EXPECT_EQ(sevenSegmentPattern('1'), 0x06);
    EXPECT_EQ(sevenSegmentPattern(' '), 0x00);
    EXPECT_EQ(sevenSegmentPattern('A'), 0x77);
    EXPECT_EQ(sevenSegmentPattern('o'), 0x5C);
    // Codes 31, 127 and 200 lie outside the table and give no lit segments.
    EXPECT_EQ(sevenSegmentPattern(127), 0x00);
    EXPECT_EQ(sevenSegmentPattern(31), 0x00);
    EXPECT_EQ(sevenSegmentPattern(200), 0x00);
}

TEST(SevenSegment, DigitsPointsColourAndBlinkBits) {
    Project p(LumQ1);
    p.screen->SetDisplayText("81");
    p.screen->SetPoint(0, true);
    // Digit 1 blinks; digit 0 is green (colour bit 8 + 0).
    p.screen->SetDispFlags(static_cast<std::uint16_t>((1u << 1) | (1u << 8)));
    ScreenPaintOptions o;
    const ScreenGeometry g = ScreenGeometry::sevenSegment(*p.data);
    const QImage lit = sevenSegmentImage(*p.screen, o);
    const ScreenColors& c = o.colors;
    // '8' with its point set lights all seven segments and the point in green.
    for (int s = 0; s < SegmentCount; ++s) EXPECT_EQ(segment(lit, g, 0, s), c.segmentGreen) << s;
    EXPECT_EQ(segment(lit, g, 0, SegmentCount), c.segmentGreen);
    // Digit 1 shows '1': segments 1 and 2 lit in the default red, segment 0 and the point unlit.
    EXPECT_EQ(segment(lit, g, 1, 0), c.segmentOff);
    EXPECT_EQ(segment(lit, g, 1, 1), c.segmentRed);
    EXPECT_EQ(segment(lit, g, 1, 2), c.segmentRed);
    EXPECT_EQ(segment(lit, g, 1, SegmentCount), c.segmentOff);

    // In the dark blink phase only the blinking digit goes off; digit 0 keeps its colour.
    o.blinkDark = true;
    const QImage dark = sevenSegmentImage(*p.screen, o);
    EXPECT_EQ(segment(dark, g, 0, 0), c.segmentGreen);
    EXPECT_EQ(segment(dark, g, 1, 1), c.segmentOff);
}

TEST(SevenSegment, SecondRowOfLumQ2IsGreenAndZoneFieldsGrey) {
    Project p(LumQ2);
    p.screen->SetDisplayText("8   8");
    auto zoned = num(*p.data, 1, 2);
    zoned->SetZoneHigh(50.0f);
    // On LUMQ2 positions 0 to 3 are row 0 and 4 to 7 row 1; the inserted field moves the last '8'
    // from 4 to 6, onto the second row.
    p.screen->InsertFunction(std::move(zoned));  // "8" "12" " " / "8"
    const ScreenPaintOptions o;
    const ScreenGeometry g = ScreenGeometry::sevenSegment(*p.data);
    const QImage image = sevenSegmentImage(*p.screen, o);
    EXPECT_EQ(segment(image, g, 0, 6), o.colors.segmentRed);
    // Setting a zone limit makes the field draw grey; segment 6 is checked because '2' lights it.
    EXPECT_EQ(segment(image, g, 2, 6), o.colors.segmentGrey);  // '2' lights g
    // Second-row digits always draw green, whatever the default colour.
    EXPECT_EQ(segment(image, g, 6, 6), o.colors.segmentGreen);
}

}  // namespace
}  // namespace kyr
