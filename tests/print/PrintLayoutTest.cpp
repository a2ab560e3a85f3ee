/*
 * Tests the print layout. A fixture builds a fresh English project for each test and lays it out
 * with TPrintLayout on a page bitmap, A4-like by default, using pictures of fixed sizes. It then
 * checks the resulting PrintDocument's pages and items (texts, rules, frames, fills and pictures),
 * mostly by position in percent of the bitmap width. Helpers find items by text or picture kind,
 * find the page a text stands on, or regroup a page's texts into printed lines, so tables can be
 * compared row for row with crossReferenceRows. Further tests cover the page bitmap size, the
 * field blocks of single functions, painting a page into an image and choosing the pages of a
 * print run.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <fstream>
#include <map>
#include <algorithm>
#include <string>
#include <vector>

#include "GeneratedProjects.h"
#include "PrintTestSupport.h"
#include "TempFolder.h"
#include "edit/CrossReferenceTable.h"
#include "model/DataClass.h"
#include "model/Func.h"
#include "model/Texts.h"
#include "print/PageBitmap.h"
#include "print/FieldBlock.h"
#include "print/PagePainter.h"
#include "print/PrintFonts.h"
#include "print/PrintLayout.h"
#include "print/PrintOutput.h"

namespace kyr {
namespace {

using test::FixedPictures;

// A page bitmap of A4 proportions as a 300-dpi printer gives it, condensed.
const QSize kPage(1189, 1682);

// Each test gets a new project, a new font set and its own FixedPictures, so changes to picture
// sizes or project data never carry over to the next test.
class PrintLayoutTest : public ::testing::Test {
protected:
    // The application object must exist before fonts or images are made, so it comes first;
    // English is set because the tests compare printed words such as "Page %1" and "Setup:".
    void SetUp() override {
        test::printApp();
        setLanguage(LangEnglish);
        data_ = TKyrData::NewProject(0, 0);
        fonts_ = std::make_unique<PrintFonts>();
    }

    // One full layout pass over the fixture's project; the pictures pointer makes every Setup and
    // Comm picture take the sizes held in pictures_.
    PrintDocument layout(const PrintOptions& options = {}, QSize bitmap = kPage) {
        return TPrintLayout(*data_, options, bitmap, &pictures_).run();
    }

    // Collects both left- and right-aligned texts that match exactly, over all pages; the pointers
    // point into doc and are only valid while doc lives.
    static std::vector<const PageItem*> texts(const PrintDocument& doc, const QString& text) {
        std::vector<const PageItem*> found;
        for (const PrintPage& page : doc.pages)
            for (const PageItem& item : page.items)
                if ((item.kind == PageItem::Kind::Text || item.kind == PageItem::Kind::RightText) &&
                    item.text == text)
                    found.push_back(&item);
        return found;
    }

    // The page a text stands on, 0 when it is nowhere.
    static int pageOf(const PrintDocument& doc, const QString& text) {
        // Only left-aligned Text items count, so the right-aligned page number in the header never
        // matches; the first page holding the text wins.
        for (const PrintPage& page : doc.pages)
            for (const PageItem& item : page.items)
                if (item.kind == PageItem::Kind::Text && item.text == text) return page.number;
        return 0;
    }

    static std::vector<const PageItem*> pictures(const PrintPage& page, PictureRef::Kind kind) {
        std::vector<const PageItem*> found;
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Kind::Picture && item.picture.kind == kind) found.push_back(&item);
        return found;
    }

    // Rounds to the nearest pixel; for kPage's 1189 pixels, 5 % gives 59.45 → 59, 10 % gives 118.9
    // → 119 and 95 % gives 1129.55 → 1130.
    static int percentAcross(double percent, QSize bitmap = kPage) {
        return static_cast<int>(std::lround(bitmap.width() * percent / 100.0));
    }

    std::unique_ptr<TKyrData> data_;
    FixedPictures pictures_;
    std::unique_ptr<PrintFonts> fonts_;
};

TEST_F(PrintLayoutTest, PageBitmapFollowsThePrinterAtAThirdOrAHalfAndStaysBelowTheCap) {
    struct Case {
        QSize printable;
        int dpiX, dpiY;
        bool condensed;
        QSize bitmap;
    };
    // 2400 × 3300 at 300 dpi gives a third, 800 × 1100; the condensed 150-dpi page gives a half,
    // 600 × 825. Halving the vertical dpi yields the same size as the square case. The 600-dpi
    // pages give 1206 × 1658, which keeps the 2400:3300 proportion and has 1,999,548 pixels,
    // within the cap the loop checks.
    const Case cases[] = {
        {{2400, 3300}, 300, 300, false, {800, 1100}},
        {{1200, 1650}, 150, 150, true, {600, 825}},
        {{2400, 1650}, 300, 150, false, {800, 1100}},  // rows of double height
        {{4800, 6600}, 600, 600, true, {1206, 1658}},  // 2400 × 3300 scaled down to the cap
        {{4800, 6600}, 600, 600, false, {1206, 1658}},
    };
    for (const Case& c : cases) {
        const QSize size = pageBitmapSize(c.printable, c.dpiX, c.dpiY, c.condensed);
        EXPECT_EQ(size, c.bitmap) << c.printable.width() << " " << c.condensed;
        EXPECT_LE(static_cast<long long>(size.width()) * size.height(), LargestPageBitmapPixels);
    }
    // An empty printable area must give an empty bitmap size rather than a minimum or a division
    // result.
    EXPECT_TRUE(pageBitmapSize({}, 300, 300, true).isEmpty());
}

TEST_F(PrintLayoutTest, EveryPageHasTheProjectNameItsNumberAndARule) {
    // Forty screens without fields are enough to need more than one page, so the header is checked
    // on continuation pages too.
    for (int i = 0; i < 40; ++i) test::addScreen(*data_, i, 0);
    const PrintDocument doc = layout();
    ASSERT_GT(doc.pageCount(), 1);
    for (const PrintPage& page : doc.pages) {
        const auto& items = page.items;
        ASSERT_GE(items.size(), 3u);
        // The header keeps a fixed order: project name at the 5 % margin, then the right-aligned
        // page number, then a rule across the whole bitmap width.
        EXPECT_EQ(items[0].text, QString::fromStdString(data_->DisplayName()));
        EXPECT_EQ(items[0].rect.left(), percentAcross(5));
        EXPECT_EQ(items[1].kind, PageItem::Kind::RightText);
        EXPECT_EQ(items[1].text, QStringLiteral("Page %1").arg(page.number));
        // QRect::right() is left + width − 1, so adding one gives the right edge that should meet
        // the 95 % margin.
        EXPECT_EQ(items[1].rect.right() + 1, percentAcross(95));
        EXPECT_EQ(items[2].kind, PageItem::Kind::Rule);
        EXPECT_EQ(items[2].rect.width(), kPage.width());
        // Nothing may reach into the bottom margin of two line heights.
        for (const PageItem& item : items)
            EXPECT_LE(item.rect.bottom(), kPage.height() - 2 * fonts_->lineHeight())
                << "page " << page.number << " " << item.text.toStdString();
    }
}

TEST_F(PrintLayoutTest, ADescriptionOfThreeLinesPrintsThreeIndentedLines) {
    // Both "\r\n" and a lone "\r" must end a line, giving exactly three lines.
    data_->SetDescription("First line\r\nSecond line\rThird line");
    const PrintDocument doc = layout();
    const auto heading = texts(doc, QStringLiteral("Description:"));
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(heading[0]->style, TextStyle::Heading);
    EXPECT_EQ(heading[0]->rect.left(), percentAcross(8));
    // Each line must stand below the one before it, starting below the heading.
    int y = heading[0]->rect.bottom();
    for (const char* line : {"First line", "Second line", "Third line"}) {
        const auto found = texts(doc, QString::fromLatin1(line));
        ASSERT_EQ(found.size(), 1u) << line;
        EXPECT_EQ(found[0]->rect.left(), percentAcross(10)) << line;
        EXPECT_EQ(found[0]->style, TextStyle::Normal);
        EXPECT_GT(found[0]->rect.top(), y) << line;
        y = found[0]->rect.top();
    }
    // A fresh layout of the same project still has exactly one Setup heading after the
    // description.
    EXPECT_TRUE(texts(layout(), QStringLiteral("Setup:")).size() == 1);
}

TEST_F(PrintLayoutTest, WithoutDescriptionTheFirstSectionStartsWithSetup) {
    const PrintDocument doc = layout();
    EXPECT_TRUE(texts(doc, QStringLiteral("Description:")).empty());
    EXPECT_EQ(texts(doc, QStringLiteral("Setup:")).size(), 1u);
}

TEST_F(PrintLayoutTest, ProjectPicturesStandSideBySideWhenNarrowElseBelowEachOther) {
    struct Case {
        QSize setup, comm;
        bool beside;
    };
    // 300 and 250 pixels wide fit side by side; 600 and 500 do not, so the second case stacks
    // them.
    const Case cases[] = {{{300, 200}, {250, 150}, true}, {{600, 200}, {500, 150}, false}};
    for (const Case& c : cases) {
        pictures_.setup = c.setup;
        pictures_.comm = c.comm;
        const PrintDocument doc = layout();
        const auto setup = pictures(doc.pages[0], PictureRef::Kind::Setup);
        const auto comm = pictures(doc.pages[0], PictureRef::Kind::Comm);
        ASSERT_EQ(setup.size(), 1u);
        ASSERT_EQ(comm.size(), 1u);
        EXPECT_EQ(setup[0]->rect.left(), percentAcross(10));
        if (c.beside) {
            EXPECT_EQ(comm[0]->rect.left(), percentAcross(60));
            EXPECT_EQ(comm[0]->rect.top(), setup[0]->rect.top());
        } else {
            EXPECT_EQ(comm[0]->rect.left(), percentAcross(10));
            // The gap below the Setup picture is 30 pixels; the + 1 turns QRect's inclusive bottom
            // into the next free row.
            EXPECT_EQ(comm[0]->rect.top(), setup[0]->rect.bottom() + 1 + 30);
        }
    }
}

TEST_F(PrintLayoutTest, TheDefaultExdTableIsMarkedWhereverItStands) {
    // The tables are added as 4, 1, 7, so the default table 1 is in the middle of the list, not
    // first.
    for (std::uint8_t number : {4, 1, 7}) data_->AddExdTable(number, data_->ExdCount()).SetName("T");
    data_->Setup().SetDefaultExd(1);
    const PrintDocument doc = layout();
    const auto marks = texts(doc, QStringLiteral("*"));
    ASSERT_EQ(marks.size(), 1u);
    // The list line pads the number to three places with "%3d", so table 1 prints as "  1  T".
    const auto line = texts(doc, QStringLiteral("  1  T"));
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(marks[0]->rect.top(), line[0]->rect.top());
    // The mark stands on the same row, right-aligned so that it ends where the 10 % indent begins.
    EXPECT_EQ(marks[0]->rect.right() + 1, percentAcross(10));
    EXPECT_EQ(line[0]->rect.left(), percentAcross(10));
    EXPECT_EQ(texts(doc, QStringLiteral("EXD Tables:")).size(), 1u);
}

TEST_F(PrintLayoutTest, DetailedTablesStandInUpToTenColumnsAndAnEmptyOneSaysSo) {
    data_->Setup().SetProtocol(1);  // Omron: system numbers, decimal addresses
    for (int i = 0; i < 12; ++i) {
        TExdTab& table = data_->AddExdTable(static_cast<std::uint8_t>(i), data_->ExdCount());
        table.SetName("N" + std::to_string(i));
        if (i > 0) table.SetRow(1, 3, 0, static_cast<std::uint16_t>(100 + i));
    }
    PrintOptions options;
    options.exdDetailed = true;
    // A bitmap 7000 pixels wide gives each of ten columns about 700 pixels.
    const QSize wide(10 * 700, 1682);
    const PrintDocument doc = layout(options, wide);
    std::vector<QRect> titles;
    for (int i = 0; i < 12; ++i) {
        // The list line and the box title.
        const auto found = texts(doc, QString::asprintf("%3d  N%d", i, i));
        // Each table name appears twice: first in the plain list, then as the title of its box,
        // which is the one kept.
        ASSERT_EQ(found.size(), 2u) << i;
        titles.push_back(found[1]->rect);
    }
    // Here 5 % of 7000 is 350 and 7 % is 490, so the column step is (7000 − 490) / 10 = 651, and
    // column i starts at 350 + i × 651.
    const int step = (wide.width() - percentAcross(7, wide)) / 10;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(titles[static_cast<std::size_t>(i)].left(), percentAcross(5, wide) + i * step) << i;
        EXPECT_EQ(titles[static_cast<std::size_t>(i)].top(), titles[0].top()) << i;
    }
    // The eleventh goes under the shortest column: the first, whose table is empty.
    EXPECT_EQ(titles[10].left(), titles[0].left());
    EXPECT_GT(titles[10].top(), titles[0].top());
    // Only table 0 got no row, so exactly one box says "Empty".
    EXPECT_EQ(texts(doc, QStringLiteral("Empty")).size(), 1u);
    // With decimal addresses, the value 100 + 1 given to table 1 prints as "101".
    EXPECT_FALSE(texts(doc, QStringLiteral("101")).empty());  // the address of table 1's row 2
}

TEST_F(PrintLayoutTest, BoxesOfDetailedTablesAreAsHighAsTheirUsedRows) {
    TExdTab& table = data_->AddExdTable(0, 0);
    table.SetRow(4, 0, 0, 10);  // rows 1..5 shown, four of them empty
    PrintOptions options;
    options.exdDetailed = true;
    const PrintDocument doc = layout(options);
    const PageItem* frame = nullptr;
    for (const PageItem& item : doc.pages[0].items)
        if (item.kind == PageItem::Kind::Frame && item.pen == 1) frame = &item;
    ASSERT_NE(frame, nullptr);
    // Six lines of lineHeight + 2 pixels: the five rows shown plus one more line.
    EXPECT_EQ(frame->rect.height(), (fonts_->lineHeight() + 2) * 6);
    for (const char* number : {"1", "2", "3", "4", "5"})
        EXPECT_EQ(texts(doc, QString::fromLatin1(number)).size(), 1u) << number;
}

TEST_F(PrintLayoutTest, ScreensBeginANewPageWhenTheyDoNotFit) {
    for (int i = 0; i < 60; ++i) test::addScreen(*data_, i, 0, "screen " + std::to_string(i));
    const PrintDocument doc = layout();
    int lastPage = 1;
    int lastTop = 0;
    // Titles must come in screen order: the page never goes back, and on the same page each title
    // stands lower than the last.
    for (int i = 0; i < 60; ++i) {
        const auto title = texts(doc, QString::asprintf("%3d  screen %d", i, i));
        ASSERT_EQ(title.size(), 1u) << i;
        const int page = pageOf(doc, title[0]->text);
        ASSERT_GE(page, lastPage);
        if (page == lastPage) {
            EXPECT_GT(title[0]->rect.top(), lastTop) << i;
        }
        lastPage = page;
        lastTop = title[0]->rect.top();
        EXPECT_EQ(title[0]->rect.left(), percentAcross(5));
    }
    // The last screen ends up on the last page, so nothing follows the screens in this layout.
    EXPECT_EQ(lastPage, doc.pageCount());
    for (const PrintPage& page : doc.pages) {
        // A screen's picture never parts from its title.
        for (const PageItem* picture : pictures(page, PictureRef::Kind::Screen)) {
            const QString title = QString::asprintf("%3d  screen %d", picture->picture.screen,
                                                    picture->picture.screen);
            EXPECT_EQ(pageOf(doc, title), page.number);
        }
    }
}

TEST_F(PrintLayoutTest, ScreenAttributesFollowTheFlagsAndTheExdTable) {
    TKyrScreen& plain = test::addScreen(*data_, 1, 0);
    TKyrScreen& linked = test::addScreen(*data_, 2, 0);
    // Setting the field at CharSetShift to 1 switches the screen's character set from "Lat" to
    // "Cyr"; the two link flags print as "PgUp" and "PgDn".
    linked.SetFlags(TKyrScreen::FlagLinkPrev | TKyrScreen::FlagLinkNext | (1 << TKyrScreen::CharSetShift));
    linked.SetExdTable(3);
    (void)plain;
    const PrintDocument doc = layout();
    // Only the plain screen prints "Lat" alone, since the linked screen's attributes all go into
    // one text.
    EXPECT_EQ(texts(doc, QStringLiteral("Lat")).size(), 1u);
    EXPECT_EQ(texts(doc, QStringLiteral("PgUp  PgDn  EXD: 3  Cyr")).size(), 1u);
}

TEST_F(PrintLayoutTest, TheFunctionTableStandsBesideTheScreenOrBelowItWhenTooWide) {
    test::addScreen(*data_, 5, 3);
    PrintOptions options;
    options.functionTable = true;
    struct Case {
        QSize bitmap;
        bool beside;
    };
    // The default page leaves room beside the screen picture; 600 pixels do not, so the table
    // moves below it.
    for (const Case& c : {Case{kPage, true}, Case{QSize(600, 1682), false}}) {
        const PrintDocument doc = layout(options, c.bitmap);
        const auto func = texts(doc, QStringLiteral("Func"));
        const auto picture = pictures(doc.pages.back(), PictureRef::Kind::Screen);
        ASSERT_EQ(func.size(), 1u);
        ASSERT_EQ(picture.size(), 1u);
        if (c.beside) {
            EXPECT_GT(func[0]->rect.left(), picture[0]->rect.right());
            // Beside the picture, the table starts one pixel below the picture's top.
            EXPECT_EQ(func[0]->rect.top(), picture[0]->rect.top() + 1);
        } else {
            EXPECT_GT(func[0]->rect.top(), picture[0]->rect.bottom());
        }
        // One "TXT" row per text field of the screen, three in all.
        EXPECT_EQ(texts(doc, QStringLiteral("TXT")).size(), 3u);
    }
    // Without the functionTable option, no function table is printed at all.
    EXPECT_TRUE(texts(layout(), QStringLiteral("Func")).empty());
}

// The title bars of the listing's blocks, in the order laid out.
std::vector<QRect> blockTitles(const PrintDocument& doc) {
    // The existing comment's rule is that a fill of exactly this shade is a block title bar; other
    // fills are ignored.
    std::vector<QRect> found;
    for (const PrintPage& page : doc.pages)
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Kind::Fill && item.shade == 0xC8) found.push_back(item.rect);
    return found;
}

TEST_F(PrintLayoutTest, ListingBlocksGoIntoTheHighestOfTwoColumnsOnAWidePage) {
    test::addScreen(*data_, 1, 5);
    PrintOptions options;
    options.completeListing = true;
    TPrintLayout layouter(*data_, options, kPage, &pictures_);
    // The default page is wide enough for two listing columns.
    EXPECT_EQ(layouter.listingColumns(), 2);
    const PrintDocument doc = layouter.run();
    const std::vector<QRect> blocks = blockTitles(doc);
    ASSERT_EQ(blocks.size(), 5u);
    // (1189 − 83) / 2 = 553, so the second column starts at 59 + 553 = 612.
    const int step = (kPage.width() - percentAcross(7)) / 2;
    EXPECT_EQ(blocks[0].left(), percentAcross(5));
    EXPECT_EQ(blocks[1].left(), percentAcross(5) + step);
    EXPECT_EQ(blocks[1].top(), blocks[0].top());
    // The third block returns to the first column, whose end lies highest, and stands below the
    // first block.
    EXPECT_EQ(blocks[2].left(), blocks[0].left());
    EXPECT_GT(blocks[2].top(), blocks[0].bottom());
    EXPECT_EQ(texts(doc, QStringLiteral("Text")).size(), 5u);  // each block's title

    // At 900 pixels wide only one column fits, so every block starts at the same left edge.
    TPrintLayout narrow(*data_, options, QSize(900, 1300), &pictures_);
    EXPECT_EQ(narrow.listingColumns(), 1);
    const std::vector<QRect> single = blockTitles(narrow.run());
    ASSERT_EQ(single.size(), 5u);
    for (const QRect& r : single) EXPECT_EQ(r.left(), single[0].left());
}

TEST_F(PrintLayoutTest, ABlockShowsTheFieldDialogsGroupsWithTheirValues) {
    struct Case {
        int kind;
        const char* title;
        std::vector<const char*> groups;
    };
    // Each function kind yields its own block title and group titles in a fixed order; an empty
    // string is a group without a title.
    const Case cases[] = {
        {TFunc::KindNum, "Number", {"Data Source", "Display Format", "Conversion", "Limit", "Edit"}},
        {TFunc::KindTxt, "Text", {"Data Source", ""}},
        {TFunc::KindTxs, "Selected Text", {"Data Source", ""}},
        {TFunc::KindBit, "Bit", {"Data Source", "Function"}},
        {TFunc::KindBar, "Bargraph", {"Data Source", "", "Display Range"}},
    };
    for (const Case& c : cases) {
        const TFunc func(*data_, c.kind);
        const FieldBlock block = fieldBlock(func, CharSet::Latin);
        EXPECT_EQ(block.title, c.title);
        EXPECT_EQ(block.description, QString::fromStdString(func.Description()));
        ASSERT_EQ(block.groups.size(), c.groups.size()) << c.title;
        for (std::size_t g = 0; g < c.groups.size(); ++g)
            EXPECT_EQ(block.groups[g].title, c.groups[g]) << c.title;
        // Every kind's first group begins with its data source, given either as a space or as a
        // system entry.
        EXPECT_TRUE(block.groups[0].entries[0].startsWith(QStringLiteral("Space ")) ||
                    block.groups[0].entries[0].startsWith(QStringLiteral("System ")))
            << c.title;
    }
    TFunc number(*data_, TFunc::KindNum);
    number.SetGain(0.5f);
    number.SetNumFlags(number.NumFlags() | TFunc::NumNumericEntry);
    const FieldBlock block = fieldBlock(number, CharSet::Latin);
    // Group 2 is "Conversion" and group 4 is "Edit" in the Number case above; the set flag checks
    // "Numeral" and leaves "Up - Down" unchecked.
    EXPECT_EQ(block.groups[2].entries[0], "Gain 0.5");
    EXPECT_EQ(block.groups[4].entries[0], "[x] Numeral");
    EXPECT_EQ(block.groups[4].entries[1], "[ ] Up - Down");
}

TEST_F(PrintLayoutTest, SelectedTextStringsFollowTheirBlockNumberedFromOne) {
    TKyrScreen& screen = test::addScreen(*data_, 1, 0);
    auto func = std::make_unique<TFunc>(*data_, TFunc::KindTxs);
    func->SetTxsStrLen(5);
    func->SetTxsCount(2);
    func->AllocBuffer(func->TxsBufferLength());
    func->SetTxsNumber(0, 7);
    func->SetTxsNumber(1, 9);
    screen.AppendFunction(std::move(func));
    PrintOptions options;
    options.completeListing = true;
    const PrintDocument doc = layout(options);
    std::vector<QString> lines;
    // Lines of the form digit, two spaces, text: the numbered strings of the selected-text block,
    // the last two on the last page.
    for (const PageItem& item : doc.pages.back().items)
        if (item.kind == PageItem::Kind::Text && item.text.size() >= 3 && item.text[1] == QLatin1Char(' ') &&
            item.text[2] == QLatin1Char(' '))
            lines.push_back(item.text);
    ASSERT_GE(lines.size(), 2u);
    // The strings are numbered from 1, not by their stored numbers 7 and 9.
    EXPECT_TRUE(lines[lines.size() - 2].startsWith(QStringLiteral("1  ")));
    EXPECT_TRUE(lines.back().startsWith(QStringLiteral("2  ")));
}

// The lines of text below the heading `from` to the end of the printout, each line its texts
// left to right, with the page it stands on; the page header is left out.
struct PrintedLine {
    // The page number of the page the line stands on.
    int page = 0;
    std::vector<QString> cells;
};
std::vector<PrintedLine> linesFrom(const PrintDocument& doc, const QString& from) {
    std::vector<PrintedLine> lines;
    bool started = false;
    for (const PrintPage& page : doc.pages) {
        // The header rule is the rule as wide as the whole bitmap; texts at or above it belong to
        // the header and are left out.
        int headerRule = 0;
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Kind::Rule && item.rect.width() == doc.bitmap.width()) {
                headerRule = item.rect.top();
                break;
            }
        // On the heading's own page, lines start below the heading; on later pages they start
        // below the header rule; earlier pages are skipped.
        int after = headerRule;
        if (!started) {
            const auto heading = std::find_if(page.items.begin(), page.items.end(), [&](const PageItem& item) {
                return item.kind == PageItem::Kind::Text && item.text == from;
            });
            if (heading == page.items.end()) continue;
            started = true;
            after = heading->rect.top();
        }
        // The sorted maps give rows from top to bottom and cells from left to right; two texts at
        // the same top and left keep only the last.
        std::map<int, std::map<int, QString>> rows;  // top, left, text
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Kind::Text && item.rect.top() > after)
                rows[item.rect.top()][item.rect.left()] = item.text;
        for (const auto& [top, cells] : rows) {
            PrintedLine line{page.number, {}};
            for (const auto& [left, text] : cells) line.cells.push_back(text);
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

// Converts a table row to QStrings so it compares directly with the printed cells.
std::vector<QString> qCells(const CrossReferenceRow& row) {
    std::vector<QString> cells;
    for (const std::string& cell : row) cells.push_back(QString::fromStdString(cell));
    return cells;
}

// A project with many references: generated screens full of fields, EXD tables and the
// communication table.
std::unique_ptr<TKyrData> manyReferences(int screens) {
    test::GeneratedProjectShape shape;
    shape.screens = screens;
    shape.fieldsPerScreen = 8;
    const test::TempFolder folder;
    const std::string path = (folder.path() / "many.kyr").string();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // FromFile reads it.
    std::ofstream(path, std::ios::binary) << test::generatedProjectText(shape);
    auto data = TKyrData::FromFile(path);
    EXPECT_FALSE(data->LoadFailed());
    return data;
}

TEST_F(PrintLayoutTest, TheCrossReferenceTableFollowsTheScreensRowForRowOverItsPages) {
    data_ = manyReferences(60);
    const std::vector<CrossReferenceRow> rows = crossReferenceRows(*data_);
    // Over 150 rows, so the table runs over several pages.
    ASSERT_GT(rows.size(), 150u) << "enough for several pages";
    const std::vector<QString> titles = qCells(crossReferenceTitles());
    EXPECT_EQ(titles, (std::vector<QString>{"Address", "System", "Space", "Size", "Used by", "Role"}));

    PrintOptions options;
    options.crossReference = true;
    const PrintDocument doc = layout(options);
    const PrintDocument without = layout();
    EXPECT_TRUE(texts(without, QStringLiteral("Cross-reference:")).empty());
    ASSERT_EQ(texts(doc, QStringLiteral("Cross-reference:")).size(), 1u);
    // The heading may not stand before the page where the screens end.
    EXPECT_GT(pageOf(doc, QStringLiteral("Cross-reference:")), without.pageCount() - 1)
        << "after the screens";
    EXPECT_GT(doc.pageCount(), without.pageCount() + 1);

    const std::vector<PrintedLine> lines = linesFrom(doc, QStringLiteral("Cross-reference:"));
    std::vector<std::vector<QString>> printedRows;
    std::map<int, int> titleRowsOnPage;
    // Title rows are counted per page and left out, so what remains must equal crossReferenceRows
    // in order.
    for (const PrintedLine& line : lines) {
        if (line.cells == titles) {
            ++titleRowsOnPage[line.page];
            continue;
        }
        printedRows.push_back(line.cells);
    }
    ASSERT_EQ(printedRows.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(printedRows[i], qCells(rows[i])) << "row " << i;
    // Every page the table runs over begins with the title row.
    for (const PrintedLine& line : lines) EXPECT_EQ(titleRowsOnPage[line.page], 1) << "page " << line.page;
    // The bottom edge of the text area; text rows may reach one line below it, but no further.
    const int bottom = kPage.height() - 2 * fonts_->lineHeight();
    for (const PrintPage& page : doc.pages)
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Kind::Text) {
                EXPECT_LE(item.rect.bottom(), bottom + fonts_->lineHeight()) << item.text.toStdString();
            }
}

TEST_F(PrintLayoutTest, ANarrowPageCutsTheUsedByTextsAndAProjectWithoutReferencesSaysSo) {
    PrintOptions options;
    options.crossReference = true;
    // A project without references prints a single "Empty" line under the heading.
    EXPECT_EQ(linesFrom(layout(options), QStringLiteral("Cross-reference:")).front().cells,
              std::vector<QString>{QStringLiteral("Empty")});

    data_ = manyReferences(10);
    // At 560 pixels wide the "Used by" column (index 4) is too narrow for some texts.
    const QSize narrow(560, 1682);
    const PrintDocument doc = layout(options, narrow);
    const std::vector<CrossReferenceRow> rows = crossReferenceRows(*data_);
    std::size_t row = 0;
    int cut = 0;
    for (const PrintedLine& line : linesFrom(doc, QStringLiteral("Cross-reference:"))) {
        if (line.cells == qCells(crossReferenceTitles())) continue;
        ASSERT_LT(row, rows.size());
        // Printed rows are matched to the table rows in order, skipping title rows.
        const QString full = QString::fromStdString(rows[row][4]);
        const QString shown = line.cells[4];
        if (shown != full) {
            ++cut;
            // A cut text ends in the ellipsis U+2026, and what stands before it is a prefix of the
            // full text.
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            EXPECT_TRUE(full.startsWith(shown.chopped(1))) << shown.toStdString();
        }
        ++row;
    }
    EXPECT_EQ(row, rows.size());
    EXPECT_GT(cut, 0);
    for (const PrintPage& page : doc.pages)
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Kind::Frame) {
                // Frames must stay within the narrow bitmap even when texts are cut.
                EXPECT_LE(item.rect.right(), narrow.width());
            }
}

TEST_F(PrintLayoutTest, AnyPageIsPaintedFromTheList) {
    for (int i = 0; i < 8; ++i) test::addScreen(*data_, i, 4);
    PrintOptions options;
    options.completeListing = true;
    const PrintDocument doc = layout(options);
    ASSERT_GT(doc.pageCount(), 2);
    // The painter draws any page from the document's item list alone, without laying out again.
    const TPagePainter painter(*data_, doc);
    const QImage last = painter.pageImage(doc.pageCount());
    ASSERT_EQ(last.size(), kPage);
    int ink = 0;
    // Sampling every third pixel in both directions checks about one pixel in nine; more than 100
    // non-white samples show that the page was drawn.
    for (int y = 0; y < last.height(); y += 3)
        for (int x = 0; x < last.width(); x += 3) ink += last.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(ink, 100);
    // Pages are numbered from 1, so both 0 and one past the last give a null image.
    EXPECT_TRUE(painter.pageImage(doc.pageCount() + 1).isNull());
    EXPECT_TRUE(painter.pageImage(0).isNull());
}

TEST_F(PrintLayoutTest, PrintRunsTakeSelectionsInOrderThroughTheFilterAndAskForMissingPages) {
    const PageSelection selection = checkPageSelection("1,3,5-12");
    // From 1, 3, 5–12, the Even filter keeps 6, 8, 10 and 12; a null selection means every page,
    // so Odd of 5 gives 1, 3, 5.
    EXPECT_EQ(pagesToPrint(30, &selection, PageFilter::Even, {}).pages, (std::vector<int>{6, 8, 10, 12}));
    EXPECT_EQ(pagesToPrint(5, nullptr, PageFilter::Odd, {}).pages, (std::vector<int>{1, 3, 5}));

    const PageSelection beyond = checkPageSelection("28,40,29");
    std::vector<int> asked;
    const auto no = [&](int page) {
        asked.push_back(page);
        return false;
    };
    // Page 40 is beyond the 30 pages, so the callback is asked; its false stops the run before 29,
    // leaving only 28.
    const PrintRun stopped = pagesToPrint(30, &beyond, PageFilter::OddAndEven, no);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.pages, std::vector<int>{28});
    EXPECT_EQ(asked, std::vector<int>{40});
    // When the callback says yes, the missing page is skipped and the run goes on to 29.
    const PrintRun goneOn = pagesToPrint(30, &beyond, PageFilter::OddAndEven, [](int) { return true; });
    EXPECT_FALSE(goneOn.stopped);
    EXPECT_EQ(goneOn.pages, (std::vector<int>{28, 29}));
    // A page the filter drops is not asked about.
    asked.clear();
    // The Odd filter drops 40 before it is checked against the page count, so nothing is asked and
    // the run does not stop.
    EXPECT_FALSE(pagesToPrint(30, &beyond, PageFilter::Odd, no).stopped);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(missingPageQuestion(40), "Page 40 doesn't exist; do you want to continue?");
}

}  // namespace
}  // namespace kyr
