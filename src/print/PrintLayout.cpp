/*
 * Builds the printout's PrintDocument by having run lay out each section in a fixed order, with
 * every step adding text, rules, frames, fills and picture references as PageItems to the last
 * page. All placement shares one running cursor y_ with pageTop_ (the first line under the page
 * header) and bottom_ (two lines above the bitmap's bottom). ensureRoom and placeInColumns start
 * new pages, and newPage redraws the header and resets y_. Column layouts keep their own Column
 * cursors and hand the lowest one back to y_ when they finish. Tables are first measured, with
 * each column as wide as its widest cell plus padding, and only then drawn.
 */
#include "print/PrintLayout.h"

#include <algorithm>
#include <cmath>

#include "edit/CrossReferenceTable.h"
#include "edit/ReferenceText.h"
#include "model/Charset.h"
#include "model/DataClass.h"
#include "model/Func.h"
#include "print/FieldBlock.h"
#include "print/PrintPictures.h"
#include "print/PrintTexts.h"
#include "render/ScreenPainter.h"

namespace kyr {

namespace t = printtexts;

namespace {

// Positions in percent of the bitmap.
constexpr double HeaderTop = 2;
constexpr double HeaderLeft = 5;
constexpr double HeaderRight = 95;
constexpr double HeadingLeft = 8;
constexpr double TextLeft = 10;
constexpr double BlockLeft = 5;
constexpr double AttributesLeft = 8;
// Taken off the bitmap width before it is split into equal column steps, for EXD boxes and for the
// complete listing.
constexpr double UsableWidthLess = 7;  // the columns share the width less this
constexpr double ColumnGap = 5;
constexpr double CommBeside = 60;
constexpr double PicturesBesideBelow = 80;  // both pictures narrower: side by side
constexpr double LargestPictureWidth = 85;
constexpr double RightMargin = 3;
constexpr int PictureFrame = 2;
constexpr int PicturesApart = 30;
constexpr int AfterPictures = 60;
constexpr int CellPadding = 4;
constexpr int BlockPadding = 4;
constexpr int TitleShade = 0xC8;  // a field block's title bar
constexpr int FormShade = 0xEF;   // a field block without "White Forms"
// Indexed in parallel with LinkNames in screenAttributes, so the two arrays must keep the same
// order and length.
constexpr std::uint8_t LinkBits[] = {TKyrScreen::FlagLinkPrev, TKyrScreen::FlagLinkNext};
constexpr int LastExdForAttributes = 9;
constexpr int CyrillicBits = 1;
// Index into the cross-reference table's columns, so crossReferenceTitles must give more than four
// titles.
constexpr std::size_t UsedByColumn = 4;  // of the cross-reference table: the one cut to fit
constexpr int LeastUsedByChars = 12;

QString qs(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString numbered(int number, const std::string& namePc) {
    // "%3d" right-aligns numbers up to three digits, so the names line up; for example 7 gives "
    // 7  Name". The name is converted from code page 1250.
    return QString::asprintf("%3d", number) + QStringLiteral("  ") + qs(cp1250ToUtf8(namePc));
}

// The description's lines: each ends at CR, an LF after it is skipped; the last line also
// without a CR.
std::vector<std::string> descriptionLines(std::string_view text) {
    // Example: "a\r\nb" gives "a" and "b", and "a\r" gives only "a", because start then reaches
    // the end. An empty text gives no lines, and firstSection then skips the description heading.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\r', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

bool lumQ(const TKyrData& data) { return data.IsLumQ(); }

}  // namespace

int TPrintLayout::Table::width() const {
    int sum = 0;
    for (int w : widths) sum += w;
    return sum;
}

// fonts_ is declared before lineHeight_ and bottom_, so it is already built when these
// initializers measure it. bottom_ keeps two Bold lines free at the foot of every page.
TPrintLayout::TPrintLayout(const TKyrData& data, const PrintOptions& options, QSize bitmap,
                           TPrintPictures* pictures)
    : data_(data),
      options_(options),
      pictures_(pictures),
      lineHeight_(fonts_.lineHeight()),
      bottom_(bitmap.height() - 2 * fonts_.lineHeight()) {
    doc_.bitmap = bitmap;
}

// Rounds to the nearest pixel; for example, a 1000-pixel-wide bitmap at 5 percent gives 50.
int TPrintLayout::across(double percent) const {
    return static_cast<int>(std::lround(doc_.bitmap.width() * percent / 100.0));
}

int TPrintLayout::down(double percent) const {
    return static_cast<int>(std::lround(doc_.bitmap.height() * percent / 100.0));
}

PrintDocument TPrintLayout::run() {
    doc_.pages.clear();
    // With an empty bitmap the document is returned with no pages, and no section runs.
    if (doc_.bitmap.isEmpty()) return doc_;
    // The first page has to exist before any section runs, because page() and every add method
    // write to pages.back().
    newPage();
    firstSection();
    exdSection();
    screenSection();
    if (options_.crossReference) crossReferenceSection();
    return std::move(doc_);
}

// --- pages and lines --------------------------------------------------------------------------

void TPrintLayout::newPage() {
    PrintPage next;
    // The number is taken before the push, so the first page is 1. The header shows the project
    // name on the left and "Page N" right-aligned at 95 percent, with a full-width rule under it.
    next.number = doc_.pageCount() + 1;
    doc_.pages.push_back(std::move(next));
    y_ = down(HeaderTop);
    addText(across(HeaderLeft), y_, qs(cp1250ToUtf8(data_.DisplayName())));
    addRightText(across(HeaderRight), y_,
                 qs(tr(t::Page)) + QLatin1Char(' ') + QString::number(page().number));
    y_ += lineHeight_;
    addRule(0, y_, doc_.bitmap.width());
    y_ += lineHeight_;
    // Everything below this line counts as fresh page, and pageIsFresh compares y_ against it.
    pageTop_ = y_;
}

void TPrintLayout::ensureRoom(int height) {
    // A fresh page never breaks again, so an item taller than a page overflows the bottom instead
    // of starting empty page after empty page.
    if (y_ + height > bottom_ && !pageIsFresh()) newPage();
}

// An empty text only advances: it never begins a page of its own.
void TPrintLayout::printLine(int x, const QString& text, TextStyle style) {
    const int height = fonts_.lineHeight(style);
    // Only non-empty text checks for room, so blank spacing lines at the foot of a page never
    // force a break.
    if (!text.isEmpty()) {
        ensureRoom(height);
        addText(x, y_, text, style);
    }
    y_ += height;
}

void TPrintLayout::emptyLine(TextStyle style) { printLine(0, {}, style); }

void TPrintLayout::heading(const QString& text) {
    printLine(across(HeadingLeft), text, TextStyle::Heading);
}

PageItem& TPrintLayout::addItem(PageItem::Kind kind, const QRect& rect) {
    PageItem item;
    item.kind = kind;
    item.rect = rect;
    // Items go to the current last page, so a newPage before this call moves them to the new page.
    return page().items.emplace_back(std::move(item));
}

void TPrintLayout::addText(int x, int y, const QString& text, TextStyle style) {
    PageItem& item = addItem(PageItem::Kind::Text,
                             QRect(x, y, fonts_.width(text, style), fonts_.lineHeight(style)));
    item.text = text;
    item.style = style;
}

void TPrintLayout::addRightText(int right, int y, const QString& text) {
    const int width = fonts_.width(text);
    // The rect ends at `right`, so the text's right edge lines up there. It always uses the Bold
    // metrics.
    addItem(PageItem::Kind::RightText, QRect(right - width, y, width, lineHeight_)).text = text;
}

void TPrintLayout::addRule(int x, int y, int width) {
    addItem(PageItem::Kind::Rule, QRect(x, y, width, 1));
}

void TPrintLayout::addVRule(int x, int y, int height) {
    addItem(PageItem::Kind::VRule, QRect(x, y, 1, height));
}

void TPrintLayout::addFrame(const QRect& rect, int pen) {
    addItem(PageItem::Kind::Frame, rect).pen = pen;
}

void TPrintLayout::addFill(const QRect& rect, int shade) {
    addItem(PageItem::Kind::Fill, rect).shade = shade;
}

void TPrintLayout::addPicture(const QRect& rect, PictureRef ref) {
    addItem(PageItem::Kind::Picture, rect).picture = ref;
}

// --- columns ------------------------------------------------------------------------------------

std::vector<TPrintLayout::Column> TPrintLayout::columns(int count, int step) const {
    std::vector<Column> cols(static_cast<std::size_t>(count));
    // Every column starts at the current cursor, `step` pixels apart from BlockLeft.
    for (int i = 0; i < count; ++i) cols[static_cast<std::size_t>(i)] = {across(BlockLeft) + i * step, y_};
    return cols;
}

TPrintLayout::Column& TPrintLayout::highest(std::vector<Column>& cols) const {
    // The column with the smallest y has the most room. On ties min_element returns the first, so
    // columns fill left to right.
    return *std::min_element(cols.begin(), cols.end(),
                             [](const Column& a, const Column& b) { return a.y < b.y; });
}

int TPrintLayout::lowest(const std::vector<Column>& cols) const {
    // Starts from y_, so the result is never above the cursor even with no columns.
    int y = y_;
    for (const Column& c : cols) y = std::max(y, c.y);
    return y;
}

// Picks the column for a block of `height`; a block that does not fit above the page bottom
// begins a new page on which every column starts at the same line.
bool TPrintLayout::placeInColumns(std::vector<Column>& cols, Column*& col, int height) {
    col = &highest(cols);
    // A column still at the page top takes the block even when it is too tall, so an oversized
    // block is placed rather than breaking page after page. The return value tells whether a page
    // was started.
    if (col->y + height <= bottom_ || col->y <= pageTop_) return false;
    newPage();
    for (Column& c : cols) c.y = y_;
    // After a break all columns are level, so the first one is chosen.
    col = &cols.front();
    return true;
}

QSize TPrintLayout::fitted(QSize size, int width) const {
    // Only shrinks, and keeps the aspect ratio: 1200x600 fitted to 800 gives 800x400. A zero width
    // is returned unchanged, which avoids dividing by zero.
    if (size.width() <= width || size.width() <= 0) return size;
    return {width, size.height() * width / size.width()};
}

// --- first section --------------------------------------------------------------------------

void TPrintLayout::firstSection() {
    const auto lines = descriptionLines(data_.Description());
    if (!lines.empty()) {
        heading(qs(tr(t::Description)));
        for (const std::string& line : lines)
            printLine(across(TextLeft), qs(cp1250ToUtf8(line)), TextStyle::Normal);
        emptyLine(TextStyle::Normal);
    }
    heading(qs(tr(t::Setup)));
    emptyLine();
    projectPictures();
}

void TPrintLayout::projectPictures() {
    if (pictures_ == nullptr) return;
    using Page = TPrintPictures::ProjectPage;
    // Both pictures are kept in the document, and page items only refer to them by kind.
    doc_.setupPicture = pictures_->projectPicture(Page::Setup, options_.whiteForms);
    doc_.commPicture = pictures_->projectPicture(Page::Comm, options_.whiteForms);
    const int largest = across(LargestPictureWidth);
    const QSize setup = fitted(doc_.setupPicture.size(), largest);
    const QSize comm = fitted(doc_.commPicture.size(), largest);
    if (setup.isEmpty() && comm.isEmpty()) return;
    // Example with a 1000-pixel bitmap: widths 400 and 350 sum to 750, which is under 800, so they
    // go side by side and the comm picture starts at 600. At a sum of 800 or more they are
    // stacked, PicturesApart apart.
    const bool beside = setup.width() + comm.width() < across(PicturesBesideBelow);
    const int height = beside ? std::max(setup.height(), comm.height())
                              : setup.height() + PicturesApart + comm.height();
    // The frame pen adds PictureFrame pixels above and below, so the room asked for includes both.
    ensureRoom(height + 2 * PictureFrame);
    const QPoint setupAt(across(TextLeft), y_ + PictureFrame);
    const QPoint commAt = beside ? QPoint(across(CommBeside), setupAt.y())
                                 : QPoint(setupAt.x(), setupAt.y() + setup.height() + PicturesApart);
    const struct {
        QSize size;
        QPoint at;
        PictureRef::Kind kind;
    } parts[] = {{setup, setupAt, PictureRef::Kind::Setup}, {comm, commAt, PictureRef::Kind::Comm}};
    for (const auto& part : parts) {
        // A missing picture leaves its slot empty, and the other one keeps the position worked out
        // above.
        if (part.size.isEmpty()) continue;
        const QRect rect(part.at, part.size);
        addPicture(rect, {part.kind, -1});
        // Moving the frame out by one pixel at the top-left keeps it from covering the picture's
        // first row and column.
        addFrame(rect.adjusted(-1, -1, 0, 0), PictureFrame);
    }
    // AfterPictures leaves a gap before the next section whether or not the pictures sat beside
    // each other.
    y_ += height + AfterPictures;
}

// --- EXD tables ---------------------------------------------------------------------------------

void TPrintLayout::exdSection() {
    heading(qs(tr(t::ExdTables)) + QLatin1Char(':'));
    emptyLine();
    const int defaultTable = data_.Setup().DefaultExd();
    const QString mark = QStringLiteral("*");
    for (const auto& table : data_.ExdTables()) {
        const int x = across(TextLeft);
        printLine(x, numbered(table->Number(), table->Name()));
        // printLine has already moved y_ down one line, so the star goes back up to that line and
        // just left of the number.
        if (table->Number() == defaultTable)
            addText(x - fonts_.width(mark), y_ - lineHeight_, mark);
    }
    if (!options_.exdDetailed) {
        emptyLine();
        emptyLine();
        return;
    }
    emptyLine();
    exdBoxes();
    emptyLine();
    emptyLine();
}

int TPrintLayout::exdBoxWidth() const {
    // The sum of the box's three cell widths plus number column and gaps; exdBox places its cells
    // at the same partial sums, so changing one string here means changing it there too.
    return fonts_.width(QStringLiteral("888") + qs(data_.FamilyLongName()) +
                        QStringLiteral("MM") + qs(tr(t::Space)) + QStringLiteral("MM") +
                        qs(tr(t::Address)) + QStringLiteral("M"));
}

void TPrintLayout::exdBoxes() {
    if (data_.ExdCount() == 0) return;
    const int usable = doc_.bitmap.width() - across(UsableWidthLess);
    // Example: usable 930 and 300 per box with gap give 3 columns. The clamp keeps at least one
    // column even when a box is wider than the page, and at most MostExdColumns.
    const int count =
        std::clamp(usable / (across(ColumnGap) + exdBoxWidth()), 1, MostExdColumns);
    auto cols = columns(count, usable / count);
    for (const auto& table : data_.ExdTables()) {
        const int used = table->LastUsedRow() + 1;
        // A name line above the box, then the title row plus one row per used row, up to and
        // including the last used one.
        const int height = lineHeight_ + rowHeight() * (used + 1);
        Column* col = nullptr;
        placeInColumns(cols, col, height);
        addText(col->x, col->y, numbered(table->Number(), table->Name()));
        exdBox(*table, col->x, col->y + lineHeight_);
        // The extra line leaves a blank gap before the next box in this column.
        col->y += height + lineHeight_;
    }
    y_ = lowest(cols);
}

void TPrintLayout::exdBox(const TExdTab& table, int x, int y) {
    // LastUsedRow()+1 counts rows 0 through the last used one, so an empty table gives 0.
    const int used = table.LastUsedRow() + 1;
    const int width = exdBoxWidth();
    addFrame(QRect(x, y, width, rowHeight() * (used + 1)));
    // An empty table still gets a one-row frame, holding the Empty text.
    if (used == 0) {
        addText(x + CellPadding, y + 1, qs(tr(t::Empty)));
        return;
    }
    const QString longName = qs(data_.FamilyLongName());
    // Wide enough for three digits plus padding; row numbers are right-aligned just inside it.
    const int numberWidth = fonts_.width(QStringLiteral("888")) + CellPadding;
    const int cells[] = {x + numberWidth + CellPadding,
                         x + numberWidth + fonts_.width(longName + QStringLiteral("MM")),
                         x + numberWidth +
                             fonts_.width(longName + QStringLiteral("MM") + qs(tr(t::Space)) +
                                          QStringLiteral("MM"))};
    addVRule(x + numberWidth, y, rowHeight() * (used + 1));
    addRule(x, y + rowHeight(), width);
    const QString titles[] = {longName, qs(tr(t::Space)), qs(tr(t::Address))};
    for (int c = 0; c < 3; ++c) addText(cells[c], y + 1, titles[c]);
    for (int row = 0; row < used; ++row) {
        const int top = y + rowHeight() * (row + 1) + 1;
        addRightText(x + numberWidth - CellPadding / 2, top, QString::number(row + 1));
        // Unused rows between used ones keep their number but stay blank.
        if (!table.RowUsed(row)) continue;
        const std::uint8_t space = table.Space(row);
        const std::uint16_t address = table.Address(row);
        const std::string texts[] = {
            referenceSystemText(data_, table.System(row), space),
            referenceSpaceText(data_, SpaceList::Word, space, address),
            referenceAddressText(data_, space, address)};
        for (int c = 0; c < 3; ++c) addText(cells[c], top, qs(texts[c]));
    }
}

// --- screens ------------------------------------------------------------------------------------

void TPrintLayout::screenSection() {
    heading(qs(tr(t::Screens)) + QLatin1Char(':'));
    emptyLine();
    for (int i = 0; i < data_.ScreenCount(); ++i) {
        screenBlock(i);
        // The complete listing comes straight after each screen's block, before the next screen.
        if (options_.completeListing && data_.Screen(i).FuncCount() > 0) completeListing(i);
    }
    emptyLine();
    emptyLine();
}

QString TPrintLayout::screenAttributes(const TKyrScreen& screen) const {
    static constexpr const char* LinkNames[] = {"PgUp", "PgDn"};
    QStringList parts;
    for (std::size_t i = 0; i < std::size(LinkBits); ++i)
        if ((screen.Flags() & LinkBits[i]) != 0) parts << QString::fromLatin1(LinkNames[i]);
    // Only EXD numbers up to LastExdForAttributes are listed; higher ones are left out of the
    // attributes line.
    if (screen.ExdTable() <= LastExdForAttributes)
        parts << QStringLiteral("EXD: ") + QString::number(screen.ExdTable());
    // The character set is shown only for data where IsLumQ is false; CyrillicBits gives "Cyr" and
    // any other value "Lat".
    if (!lumQ(data_))
        parts << (screen.CharSetBits() == CyrillicBits ? QStringLiteral("Cyr") : QStringLiteral("Lat"));
    return parts.join(QStringLiteral("  "));
}

TPrintLayout::Table TPrintLayout::functionTable(const TKyrScreen& screen) const {
    Table table;
    // The first title is empty: that column holds the 1-based function numbers.
    table.titles = {QString(), qs(tr(t::Func)), qs(tr(t::Pos)), qs(data_.FamilyLongName()),
                    qs(tr(t::Space)), qs(tr(t::Address)), qs(tr(t::Editable))};
    for (int i = 0; i < screen.FuncCount(); ++i) {
        const TFunc& func = screen.Func(i);
        table.rows.push_back({QString::number(i + 1), qs(func.Keyword()),
                              QString::number(func.Position()),
                              qs(fieldSystemText(func, FieldRef::Source)),
                              qs(fieldSpaceText(func, FieldRef::Source)),
                              qs(fieldAddressText(func, FieldRef::Source)),
                              qs(func.EditModeText())});
    }
    for (std::size_t c = 0; c < table.titles.size(); ++c) {
        int widest = fonts_.width(table.titles[c]);
        for (const auto& row : table.rows) widest = std::max(widest, fonts_.width(row[c]));
        // Each width is the widest of the title and all cells, plus CellPadding on both sides.
        table.widths.push_back(widest + 2 * CellPadding);
    }
    return table;
}

// Rows first..last-1 of the table under its title row, framed, with a rule between columns.
void TPrintLayout::drawTable(const Table& table, int x, int y, std::size_t first, std::size_t last) {
    // One more than the data rows, to count the title row drawn on every part of a split table.
    const int rows = static_cast<int>(last - first) + 1;
    addFrame(QRect(x, y, table.width(), rowHeight() * rows));
    addRule(x, y + rowHeight(), table.width());
    int left = x;
    for (std::size_t c = 0; c < table.titles.size(); ++c) {
        // No rule before the first column, because the frame already draws that edge.
        if (c > 0) addVRule(left, y, rowHeight() * rows);
        addText(left + CellPadding, y + 1, table.titles[c]);
        for (std::size_t r = first; r < last; ++r) {
            const int top = y + rowHeight() * static_cast<int>(r - first + 1) + 1;
            addText(left + CellPadding, top, table.rows[r][c]);
        }
        left += table.widths[c];
    }
}

// A table below the screen, continued on the next pages (title row repeated) when it is
// taller than what is left of the page.
void TPrintLayout::tableBelow(const Table& table, int x) {
    std::size_t first = 0;
    while (first < table.rows.size()) {
        // Whole rows that fit above bottom_, less one for the title row. Example: 100 pixels left
        // with 18-pixel rows gives 5-1=4 data rows.
        const int room = (bottom_ - y_) / rowHeight() - 1;
        if (room < 1) {
            newPage();
            continue;
        }
        const std::size_t last = std::min(table.rows.size(), first + static_cast<std::size_t>(room));
        drawTable(table, x, y_, first, last);
        y_ += rowHeight() * static_cast<int>(last - first + 1);
        first = last;
        // More rows remain, so the next part goes on a new page under a repeated title row.
        if (first < table.rows.size()) newPage();
    }
}

void TPrintLayout::screenBlock(int index) {
    const TKyrScreen& screen = data_.Screen(index);
    const QSize picture = ScreenPainter::textSize(data_);
    const bool withTable = options_.functionTable && screen.FuncCount() > 0;
    const Table table = withTable ? functionTable(screen) : Table{};
    const int pictureLeft = across(BlockLeft);
    // The table beside the picture starts one ColumnGap to the right of the picture's width
    // measured from AttributesLeft.
    const int tableBesideX = across(AttributesLeft) + picture.width() + across(ColumnGap);
    const int tableHeight = rowHeight() * (screen.FuncCount() + 1);
    const int blockHeight = lineHeight_ + picture.height() + lineHeight_;
    // The table goes beside the picture only when it fits the page width and the whole of it fits
    // between pageTop_ and bottom_, because a beside table is never split.
    const bool beside = withTable &&
                        tableBesideX + table.width() <= doc_.bitmap.width() - across(RightMargin) &&
                        lineHeight_ + tableHeight <= bottom_ - pageTop_;
    // Beside, room is needed for the taller of the two. Below, the block is kept together with at
    // most the table's title row and first row, and the rest may follow on later pages.
    ensureRoom(beside ? std::max(blockHeight, lineHeight_ + tableHeight)
                      : blockHeight + (withTable ? std::min(tableHeight, rowHeight() * 2) : 0));

    const int top = y_;
    addText(pictureLeft, top, numbered(screen.Number(), screen.Comment()));
    const QRect pictureRect(QPoint(pictureLeft, top + lineHeight_), picture);
    addPicture(pictureRect, {PictureRef::Kind::Screen, index});
    addFrame(pictureRect.adjusted(-1, -1, 0, 0));
    const QString attributes = screenAttributes(screen);
    // The attributes line goes just under the picture's frame, inside the block's last line.
    if (!attributes.isEmpty()) addText(across(AttributesLeft), pictureRect.bottom() + 2, attributes);
    y_ = top + blockHeight;
    if (beside) {
        drawTable(table, tableBesideX, top + lineHeight_, 0, table.rows.size());
        // The cursor goes below whichever ends lower, the picture block or the table.
        y_ = std::max(y_, top + lineHeight_ + tableHeight);
    } else if (withTable) {
        // Half a row of space between the picture block and the table below it.
        y_ += rowHeight() / 2;
        tableBelow(table, pictureLeft);
    }
    emptyLine();
}

std::vector<QString> TPrintLayout::wrapped(const QString& text, int width, TextStyle style,
                                          const QString& indent) const {
    // Cuts by character count using the width of "M", at least 8 characters per line. Example:
    // width 400 with 10-pixel characters gives 40. The indent is added to each continuation and
    // counts toward that line's length.
    const int charWidth = std::max(1, fonts_.width(QStringLiteral("M"), style));
    const auto perLine = static_cast<qsizetype>(std::max(8, width / charWidth));
    std::vector<QString> lines;
    QString rest = text;
    while (rest.size() > perLine) {
        lines.push_back(rest.left(perLine));
        rest = indent + rest.mid(perLine);
    }
    lines.push_back(rest);
    return lines;
}

std::vector<QString> TPrintLayout::txsLines(const TFunc& func, CharSet set, int width) const {
    std::vector<QString> lines;
    // Only TXS functions have strings to list; other kinds give no lines.
    if (func.Kind() != TFunc::KindTxs) return lines;
    for (std::size_t i = 0; i < func.TxsCount(); ++i) {
        std::string_view text = func.TxsString(i);
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        // Trailing spaces are trimmed before numbering, so wrapping does not produce lines that
        // hold only padding.
        const QString line = QString::number(i + 1) + QStringLiteral("  ") + qs(termToUtf8(text, set));
        for (QString& part : wrapped(line, width, TextStyle::Bold, QStringLiteral("   ")))
            lines.push_back(std::move(part));
    }
    return lines;
}

// The lines of a function's block inside its frame: the group title (empty for none) and the
// group's boxes, as many to a line as fit.
std::vector<TPrintLayout::BlockLine> TPrintLayout::blockLines(const FieldBlock& block, int width) const {
    std::vector<BlockLine> lines;
        for (const QString& line : wrapped(block.description, width, TextStyle::Bold, QString()))
        lines.push_back({line, TextStyle::Bold, false});
    const QString gap = QStringLiteral("   ");
    const int indent = fonts_.width(QStringLiteral("MM"), TextStyle::Normal);
    for (const FieldBlockGroup& group : block.groups) {
        // A group title gets its own line, drawn later with a rule running after it.
        if (!group.title.isEmpty()) lines.push_back({group.title, TextStyle::Normal, true});
        QString line;
        for (const QString& entry : group.entries) {
            const QString joined = line.isEmpty() ? entry : line + gap + entry;
            // Greedy packing: an entry joins the line while it fits within `width` less the
            // indent. The first entry of a line is always taken, even when it alone is too wide.
            if (!line.isEmpty() && fonts_.width(joined, TextStyle::Normal) > width - indent) {
                lines.push_back({line, TextStyle::Normal, false});
                line = entry;
            } else {
                line = joined;
            }
        }
        if (!line.isEmpty()) lines.push_back({line, TextStyle::Normal, false});
    }
    return lines;
}

int TPrintLayout::fieldBlockHeight(const std::vector<BlockLine>& lines) const {
    // The title bar plus BlockPadding above and below the lines. addFieldBlock walks the same
    // lines with the same heights, so the frame fits them exactly.
    int height = titleBarHeight() + BlockPadding * 2;
    for (const BlockLine& line : lines) height += fonts_.lineHeight(line.style);
    return height;
}

void TPrintLayout::addFieldBlock(const FieldBlock& block, const std::vector<BlockLine>& lines,
                                 QRect rect) {
    // With White Forms the block stays unshaded; otherwise the light fill is added first so that
    // later items paint on top of it.
    if (!options_.whiteForms) addFill(rect, FormShade);
    const QRect title(rect.left(), rect.top(), rect.width(), titleBarHeight());
    addFill(title, TitleShade);
    // The title is centred in the bar by its Bold width.
    addText(rect.left() + (rect.width() - fonts_.width(block.title)) / 2, rect.top() + BlockPadding / 2,
            block.title);
    int y = title.bottom() + 1 + BlockPadding;
    const int left = rect.left() + BlockPadding * 2;
    const int indent = fonts_.width(QStringLiteral("MM"), TextStyle::Normal);
    for (const BlockLine& line : lines) {
        const int height = fonts_.lineHeight(line.style);
        if (line.groupTitle) {
            addText(left, y, line.text, line.style);
            const int after = left + fonts_.width(line.text, line.style) + BlockPadding;
            // The rule runs at mid-height from after the group title to BlockPadding inside the
            // right edge, and only when there is room for it.
            if (after < rect.right() - BlockPadding) addRule(after, y + height / 2, rect.right() - BlockPadding - after);
        } else {
            // Bold lines (the wrapped description) start at the left padding; Normal lines are
            // indented by "MM".
            addText(line.style == TextStyle::Bold ? left : left + indent, y, line.text, line.style);
        }
        y += height;
    }
    addFrame(rect);
}

void TPrintLayout::completeListing(int index) {
    const TKyrScreen& screen = data_.Screen(index);
    const int usable = doc_.bitmap.width() - across(UsableWidthLess);
    const int count = listingColumns();
    const int step = usable / count;
    // Each block leaves RightMargin free before the next column's step.
    const int width = step - across(RightMargin);
    auto cols = columns(count, step);
    for (int f = 0; f < screen.FuncCount(); ++f) {
        const TFunc& func = screen.Func(f);
        const FieldBlock block = fieldBlock(func, screen.TextCharSet());
        // Four paddings narrower than the frame: twice BlockPadding on the left where
        // addFieldBlock starts its text, and the same kept on the right.
        const auto lines = blockLines(block, width - BlockPadding * 4);
        const int blockHeight = fieldBlockHeight(lines);
        const auto strings = txsLines(func, screen.TextCharSet(), width);
        // The TXS strings go under the block, with one extra line kept as a gap before the next
        // block in the column.
        const int height = blockHeight + lineHeight_ * static_cast<int>(strings.size() + 1);
        Column* col = nullptr;
        placeInColumns(cols, col, height);
        addFieldBlock(block, lines, QRect(col->x, col->y, width, blockHeight));
        int y = col->y + blockHeight + BlockPadding;
        for (const QString& line : strings) {
            addText(col->x, y, line);
            y += lineHeight_;
        }
        col->y += height;
    }
    // The next screen starts below the longest column.
    y_ = lowest(cols);
}

// --- cross-reference -------------------------------------------------------------------------

// The table kyr2cli xref prints, across the page below its heading and continued on the
// following pages with its title row; "Used by" is cut short when the table is wider than
// the page.
void TPrintLayout::crossReferenceSection() {
    const Table table = crossReferenceTable();
    // Keeps the heading, the blank line and the title row with at least two rows together, so the
    // heading is never left alone at a page foot.
    ensureRoom(fonts_.lineHeight(TextStyle::Heading) + lineHeight_ + 3 * rowHeight());
    heading(qs(tr(t::CrossReference)) + QLatin1Char(':'));
    emptyLine();
    if (table.rows.empty()) {
        printLine(across(TextLeft), qs(tr(t::Empty)));
        return;
    }
    tableBelow(table, across(TextLeft));
}

TPrintLayout::Table TPrintLayout::crossReferenceTable() const {
    Table table;
    for (const std::string& title : crossReferenceTitles()) table.titles.push_back(qs(title));
    for (const CrossReferenceRow& row : crossReferenceRows(data_)) {
        std::vector<QString> cells;
        for (const std::string& cell : row) cells.push_back(qs(cell));
        table.rows.push_back(std::move(cells));
    }
    for (std::size_t c = 0; c < table.titles.size(); ++c) {
        int widest = fonts_.width(table.titles[c]);
        for (const auto& row : table.rows) widest = std::max(widest, fonts_.width(row[c]));
        table.widths.push_back(widest + 2 * CellPadding);
    }
    const int usable = doc_.bitmap.width() - across(TextLeft) - across(RightMargin);
    // The width of all columns except "Used by", which is the only one shortened.
    const int others = table.width() - table.widths[UsedByColumn];
    const int least = fonts_.width(QString(LeastUsedByChars, QLatin1Char('M'))) + 2 * CellPadding;
    if (table.width() > usable) {
        // "Used by" takes what the other columns leave, but never less than 12 "M" widths plus
        // padding, so the table may still be wider than `usable`.
        const int usedBy = std::max(least, usable - others);
        table.widths[UsedByColumn] = usedBy;
        // Each cell is cut to the new inner width, leaving room for the padding on both sides.
        for (auto& row : table.rows) row[UsedByColumn] = elided(row[UsedByColumn], usedBy - 2 * CellPadding);
    }
    return table;
}

// The text cut to `width` with an ellipsis when it is wider.
QString TPrintLayout::elided(const QString& text, int width) const {
    if (fonts_.width(text) <= width) return text;
    const QString ellipsis(QChar(0x2026));
    QString cut = text;
    while (!cut.isEmpty() && fonts_.width(cut + ellipsis) > width) cut.chop(1);
    return cut + ellipsis;
}

int TPrintLayout::listingColumns() const {
    const int usable = doc_.bitmap.width() - across(UsableWidthLess);
    // Example: a 1000-pixel bitmap has 930 usable pixels; half of that is 465, which is over 464,
    // so the listing gets two columns.
    return usable / 2 > TwoListingColumnsAbove ? 2 : 1;
}

}  // namespace kyr
