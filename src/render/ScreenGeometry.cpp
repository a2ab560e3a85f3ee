/*
 * Maps linear screen positions to pixel rectangles and back for a grid of rows × columns cells. On
 * the gapped type one extra blank cell is inserted before column 4, so cellRect and positionAt
 * step over it. The two factories differ only in the cell size: the terminal font cell for text,
 * DigitCell for the seven-segment preview.
 */
#include "render/ScreenGeometry.h"

#include <algorithm>

#include "model/DataClass.h"
#include "model/TerminalFontFile.h"

namespace kyr {

namespace {

// The LUMQ4 shows its 8 columns as two groups of 4.
constexpr int GappedType = 9;
constexpr int GapColumn = 4;

constexpr QSize DigitCell{30, 48};

}  // namespace

// Rows and columns are raised to at least 1, so the divisions and clamps below always have a
// non-empty range; the gap is only placed when the row has more than four columns.
ScreenGeometry::ScreenGeometry(int termType, int rows, int cols, QSize cell)
    : rows_(std::max(rows, 1)),
      cols_(std::max(cols, 1)),
      gapBefore_(termType == GappedType && cols > GapColumn ? GapColumn : 0),
      cell_(cell) {}

ScreenGeometry ScreenGeometry::text(const TKyrData& data) {
    return {data.TermType(), data.Rows(), data.Cols(), {TerminalCellWidth, TerminalCellHeight}};
}

ScreenGeometry ScreenGeometry::sevenSegment(const TKyrData& data) {
    return {data.TermType(), data.Rows(), data.Cols(), DigitCell};
}

QSize ScreenGeometry::digitCell() { return DigitCell; }

QRect ScreenGeometry::cellRect(int position) const {
    const int row = position / cols_;
    const int col = position % cols_;
    // Columns from the gap onward move one cell right. Example with 8 columns and 12 × 20 cells:
    // position 13 is row 1, column 5, drawn at across 6, so the rectangle is 72, 20, 12, 20.
    const int across = col + (hasGap() && col >= gapBefore_ ? 1 : 0);
    return {across * cell_.width(), row * cell_.height(), cell_.width(), cell_.height()};
}

QRect ScreenGeometry::gapRect(int row) const {
    if (!hasGap()) return {};
    return {gapBefore_ * cell_.width(), row * cell_.height(), cell_.width(), cell_.height()};
}

int ScreenGeometry::positionAt(QPoint point) const {
    const int row = std::clamp(point.y() / cell_.height(), 0, rows_ - 1);
    const int across = point.x() < 0 ? 0 : point.x() / cell_.width();
    int col = across;
    // A point on the gap cell (across 4) maps to max(3, 4) = 4, the position after the gap; points
    // further right lose the gap column, so across 6 becomes column 5.
    if (hasGap() && across >= gapBefore_) col = std::max(across - 1, gapBefore_);
    col = std::clamp(col, 0, cols_ - 1);
    return row * cols_ + col;
}

}  // namespace kyr
