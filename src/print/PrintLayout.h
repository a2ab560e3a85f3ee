#pragma once

#include <QSize>
#include <QString>
#include <vector>

#include "model/Charset.h"
#include "print/FieldBlock.h"
#include "print/PrintDocument.h"
#include "print/PrintFonts.h"
#include "print/PrintOptions.h"

namespace kyr {

class TExdTab;
class TFunc;
class TKyrData;
class TKyrScreen;
class TPrintPictures;

// Lays a project's printout out once into its list of pages: the page header on every page,
// the first section (description and the project window's pictures), the EXD tables (list
// or boxes in columns) and the screens (picture, attributes, function table and the complete
// listing of function blocks in columns) and, when asked for, the cross-reference table.
// Positions across are percents of the bitmap width,
// down percents of its height; a block that does not fit above the page bottom (the height
// less two lines) begins a new page.
class TPrintLayout {
public:
    // `pictures` may be null: the printout then has no window or dialog pictures.
    TPrintLayout(const TKyrData& data, const PrintOptions& options, QSize bitmap,
                 TPrintPictures* pictures);

    PrintDocument run();

    // The widest a column of EXD boxes needs to be for the project.
    int exdBoxWidth() const;
    // Columns of the complete listing on a page of this width: two when half the usable
    // width is more than 464 pixels.
    int listingColumns() const;
    static constexpr int TwoListingColumnsAbove = 464;
    static constexpr int MostExdColumns = 10;

private:
    struct Column {
        int x = 0;
        int y = 0;
    };
    struct BlockLine {
        QString text;
        TextStyle style = TextStyle::Normal;
        bool groupTitle = false;
    };
    struct Table {
        std::vector<QString> titles;
        std::vector<std::vector<QString>> rows;
        std::vector<int> widths;
        int width() const;
    };

    int across(double percent) const;
    int down(double percent) const;
    int rowHeight() const { return lineHeight_ + 2; }
    PrintPage& page() { return doc_.pages.back(); }
    bool pageIsFresh() const { return y_ <= pageTop_; }

    void newPage();
    void printLine(int x, const QString& text, TextStyle style = TextStyle::Bold);
    void emptyLine(TextStyle style = TextStyle::Bold);
    void heading(const QString& text);
    void ensureRoom(int height);
    PageItem& addItem(PageItem::Kind kind, const QRect& rect);
    void addText(int x, int y, const QString& text, TextStyle style = TextStyle::Bold);
    void addRightText(int right, int y, const QString& text);
    void addRule(int x, int y, int width);
    void addVRule(int x, int y, int height);
    void addFrame(const QRect& rect, int pen = 1);
    void addPicture(const QRect& rect, PictureRef ref);
    void addFill(const QRect& rect, int shade);
    std::vector<Column> columns(int count, int step) const;
    Column& highest(std::vector<Column>& cols) const;
    int lowest(const std::vector<Column>& cols) const;
    bool placeInColumns(std::vector<Column>& cols, Column*& col, int height);

    void firstSection();
    void projectPictures();
    void exdSection();
    void exdBoxes();
    void exdBox(const TExdTab& table, int x, int y);
    void screenSection();
    void screenBlock(int index);
    QString screenAttributes(const TKyrScreen& screen) const;
    Table functionTable(const TKyrScreen& screen) const;
    void drawTable(const Table& table, int x, int y, std::size_t first, std::size_t last);
    void tableBelow(const Table& table, int x);
    void completeListing(int index);
    void crossReferenceSection();
    Table crossReferenceTable() const;
    QString elided(const QString& text, int width) const;
    std::vector<QString> txsLines(const TFunc& func, CharSet set, int width) const;
    std::vector<QString> wrapped(const QString& text, int width, TextStyle style,
                                 const QString& indent) const;
    std::vector<BlockLine> blockLines(const FieldBlock& block, int width) const;
    int titleBarHeight() const { return lineHeight_ + 4; }
    int fieldBlockHeight(const std::vector<BlockLine>& lines) const;
    void addFieldBlock(const FieldBlock& block, const std::vector<BlockLine>& lines, QRect rect);
    QSize fitted(QSize size, int width) const;

    const TKyrData& data_;
    PrintOptions options_;
    TPrintPictures* pictures_;
    PrintFonts fonts_;
    PrintDocument doc_;
    int lineHeight_;
    int bottom_;
    int pageTop_ = 0;
    int y_ = 0;
};

}  // namespace kyr
