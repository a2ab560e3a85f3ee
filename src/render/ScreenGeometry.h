#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kyr {

class TKyrData;

// Where the cells of a terminal screen lie in a drawing: rows × columns cells of 12 × 20
// pixels, and on the 8-column LUMQ4 display one blank cell between the two groups of four.
// The same layout with larger cells serves the seven-segment preview.
class ScreenGeometry {
public:
    ScreenGeometry(int termType, int rows, int cols, QSize cell);
    // The text image of the project's terminal type.
    static ScreenGeometry text(const TKyrData& data);
    // The seven-segment preview of the project's terminal type.
    static ScreenGeometry sevenSegment(const TKyrData& data);

    // Pixel size of one seven-segment digit with its point.
    static QSize digitCell();

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    int chars() const { return rows_ * cols_; }
    QSize cell() const { return cell_; }
    // Cells across one row, the gap included.
    int cellsAcross() const { return cols_ + (hasGap() ? 1 : 0); }
    QSize size() const { return {cellsAcross() * cell_.width(), rows_ * cell_.height()}; }
    bool hasGap() const { return gapBefore_ > 0; }

    // The rectangle of a position's cell, relative to the drawing's top left corner.
    QRect cellRect(int position) const;
    // The gap cell of a row (an empty rectangle without a gap).
    QRect gapRect(int row) const;
    // The position under `point` (relative to the top left corner), clamped into the grid: a
    // point right of a row's end is that row's last position, one below the last row is in
    // the last row; a point on the gap is the position after it.
    int positionAt(QPoint point) const;

private:
    int rows_;
    int cols_;
    int gapBefore_;  // column the gap stands in front of, 0 without one
    QSize cell_;
};

}  // namespace kyr
