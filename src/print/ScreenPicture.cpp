/*
 * Draws a screen's text picture for the printout. Each character cell is drawn with the active
 * terminal font, and the picture is sized from the data's rows, columns and terminal type.
 * Characters that belong to a function's placeholder are drawn in the field colour; all other
 * positions show the screen's own display character.
 */
#include "print/ScreenPicture.h"

#include <QColor>
#include <QPainter>
#include <array>

#include "model/DataClass.h"
#include "model/Func.h"
#include "render/TerminalFonts.h"

namespace kyr {

namespace {

// With 8 columns this type gives 9 cells across, and column 4 is drawn in cell 5, leaving cell 4
// empty between the two groups of 4.
constexpr int GroupedType = 9;  // its rows of 8 show as two groups of 4
constexpr int GroupWidth = 4;
const QColor Background{0xF4, 0xF4, 0xEC};
const QColor TextInk{0x10, 0x10, 0x10};
const QColor FieldInk{0x00, 0x3C, 0xC8};

int cellsAcross(const TKyrData& data) {
    return data.Cols() + (data.TermType() == GroupedType ? 1 : 0);
}

int column(const TKyrData& data, int col) {
    return data.TermType() == GroupedType && col >= GroupWidth ? col + 1 : col;
}

}  // namespace

QSize screenPictureSize(const TKyrData& data) {
    const QSize cell = TerminalFonts::cellSize();
    return {cellsAcross(data) * cell.width(), data.Rows() * cell.height()};
}

void paintScreenPicture(QPainter& painter, QPoint topLeft, const TKyrScreen& screen) {
    const TKyrData& data = screen.Data();
    painter.fillRect(QRect(topLeft, screenPictureSize(data)), Background);
    const TerminalFonts* fonts = TerminalFonts::active();
    // The background is filled even when there is no font or no column, so the picture's area is
    // always covered.
    if (fonts == nullptr || data.Cols() == 0) return;
    const CharSet set = screen.TextCharSet();
    std::array<std::uint8_t, TKyrScreen::TextSize> fields{};
    std::array<std::uint8_t, TKyrScreen::TextSize> line{};
    // Later functions overwrite earlier ones where their placeholders overlap; a zero byte means
    // no field at that position.
    for (const auto& func : screen.Functions()) {
        func->RenderPlaceholder(line, set);
        for (std::size_t i = 0; i < line.size(); ++i)
            if (line[i] != 0) fields[i] = line[i];
    }
    const QSize cell = TerminalFonts::cellSize();
    // Positions run row by row: with 40 columns, position 85 is row 2, column 5.
    for (int pos = 0; pos < data.ScreenSize(); ++pos) {
        const auto at = static_cast<std::size_t>(pos);
        const bool field = fields[at] != 0;
        const QPoint corner = topLeft + QPoint(column(data, pos % data.Cols()) * cell.width(),
                                               pos / data.Cols() * cell.height());
        fonts->drawCell(painter, corner, set, field ? fields[at] : screen.DisplayChar(pos),
                        field ? FieldInk : TextInk);
    }
}

}  // namespace kyr
