/*
 * Draws one terminal screen through a QPainter, either as font text or as a seven-segment preview.
 * Both paths first build the cell list with cells(), which lays each field's placeholder over the
 * display text and records the field index, then ask ScreenGeometry where each position lies.
 * paintText draws in layers: the background, then the gap cells, then each cell's selection fill
 * and glyph, and finally the cursor line. paintSevenSegment fills every segment of every digit,
 * picking the lit colour per position through digitColor.
 */
#include "render/ScreenPainter.h"

#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>
#include <algorithm>
#include <array>

#include "model/DataClass.h"
#include "model/Func.h"
#include "model/TerminalFontFile.h"
#include "render/SevenSegment.h"

namespace kyr {

namespace {

// The cursor line: the lowest pixel rows of a cell.
constexpr int CursorThickness = 2;

// LUMQ colour rules: the one-row type whose digits switch to green by a display-flags bit,
// and the two-row type whose second row is green.
constexpr int ColourBitsType = 5;
constexpr int GreenSecondRowType = 7;
// Position p turns green through display-flags bit p + 8, so only positions 0..7 can have a colour
// bit within the 16 flag bits.
constexpr int ColourBitOffset = 8;
constexpr int DispFlagBits = 16;

// Both ends are included; a selectionFirst of None turns the selection off whatever selectionLast
// holds.
bool selected(int position, const ScreenPaintOptions& options) {
    return options.selectionFirst != ScreenPaintOptions::None &&
           position >= options.selectionFirst && position <= options.selectionLast;
}

// Only numeric fields can have zones, and a field counts as zoned when either bound is non-zero.
bool hasZones(const TFunc& func) {
    return func.Kind() == TFunc::KindNum && (func.ZoneLow() != 0.0f || func.ZoneHigh() != 0.0f);
}

// A bit outside 0..15 reads as clear, which keeps the shift in range and leaves positions from 16
// on without blink or colour bits.
bool dispFlag(const TKyrScreen& screen, int bit) {
    return bit >= 0 && bit < DispFlagBits && (screen.DispFlags() & (1u << bit)) != 0;
}

}  // namespace

ScreenPainter::ScreenPainter(const TerminalFonts* fonts) : fonts_(fonts) {}

QSize ScreenPainter::textSize(const TKyrData& data) { return ScreenGeometry::text(data).size(); }

QSize ScreenPainter::sevenSegmentSize(const TKyrData& data) {
    return ScreenGeometry::sevenSegment(data).size();
}

// Starts from the display characters, then lets each field overwrite its own span with its
// placeholder; a later field wins where fields overlap.
std::vector<ScreenPainter::Cell> ScreenPainter::cells(const TKyrScreen& screen) {
    const int chars = screen.Data().ScreenSize();
    std::vector<Cell> out(static_cast<std::size_t>(chars));
    for (int p = 0; p < chars; ++p) out[static_cast<std::size_t>(p)].code = screen.DisplayChar(p);
    // The scratch line spans the whole screen, so each placeholder lands at its absolute positions
    // and is read back by position.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(chars));
    for (int i = 0; i < screen.FuncCount(); ++i) {
        const TFunc& func = screen.Func(i);
        func.RenderPlaceholder(line, screen.TextCharSet());
        // A field running past the screen end is clipped to the last position.
        const int end = std::min(func.Position() + func.Width(), chars);
        for (int p = func.Position(); p < end; ++p) {
            Cell& cell = out[static_cast<std::size_t>(p)];
            const std::uint8_t code = line[static_cast<std::size_t>(p)];
            // A zero code in the placeholder is drawn as a space.
            cell.code = code == 0 ? std::uint8_t{' '} : code;
            cell.field = i;
        }
    }
    return out;
}

// On a field the span covers the whole field, clipped to the screen end; otherwise it is the one
// cursor cell. Example: a field at 10 of width 4 gives 10..14.
std::pair<int, int> ScreenPainter::cursorSpan(const TKyrScreen& screen, int cursor) {
    if (const TFunc* func = screen.FunctionAt(cursor)) {
        const int end = std::min(func->Position() + func->Width(), int{screen.Data().ScreenSize()});
        return {func->Position(), end};
    }
    return {cursor, cursor + 1};
}

void ScreenPainter::drawCode(QPainter& painter, QPoint topLeft, CharSet set, std::uint8_t code,
                             const QColor& ink) const {
    // With a face loaded the glyph image is used; otherwise the character is mapped to Unicode and
    // drawn centred in a fixed-pitch font four pixels shorter than the cell.
    if (fonts_ && fonts_->hasFace(set)) {
        fonts_->drawCell(painter, topLeft, set, code, ink);
        return;
    }
    // A space needs no drawing in the fallback, since its cell is already filled.
    if (code == ' ') return;
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(TerminalCellHeight - 4);
    // The font and pen changes are kept inside save and restore so the caller's painter state is
    // left unchanged.
    painter.save();
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRect(topLeft, TerminalFonts::cellSize()), Qt::AlignCenter,
                     QString(QChar(static_cast<char16_t>(termToUnicode(code, set)))));
    painter.restore();
}

void ScreenPainter::paintText(QPainter& painter, QPoint origin, const TKyrScreen& screen,
                              const ScreenPaintOptions& options) const {
    const ScreenGeometry geometry = ScreenGeometry::text(screen.Data());
    const ScreenColors& colors = options.colors;
    // The background fill comes first because drawCode only paints ink pixels; the selection fill
    // is painted before its glyph so the glyph stays visible.
    painter.fillRect(QRect(origin, geometry.size()), colors.background);
    for (int row = 0; row < geometry.rows(); ++row) {
        if (geometry.hasGap()) painter.fillRect(geometry.gapRect(row).translated(origin), colors.gap);
    }
    const CharSet set = screen.TextCharSet();
    const std::vector<Cell> all = cells(screen);
    for (int p = 0; p < static_cast<int>(all.size()); ++p) {
        const Cell& cell = all[static_cast<std::size_t>(p)];
        const QRect rect = geometry.cellRect(p).translated(origin);
        // Placeholder cells get the field colour, and a selection overrides either ink.
        QColor ink = cell.field >= 0 ? colors.field : colors.text;
        if (selected(p, options)) {
            painter.fillRect(rect, colors.selection);
            ink = colors.selectedText;
        }
        drawCode(painter, rect.topLeft(), set, cell.code, ink);
    }
    // The cursor line is left out when there is no cursor or during its dark blink phase.
    if (options.cursor == ScreenPaintOptions::None || !options.cursorShown) return;
    const auto [first, end] = cursorSpan(screen, options.cursor);
    // The span is also limited by the geometry's character count, so a span past the grid draws
    // nothing.
    for (int p = first; p < end && p < geometry.chars(); ++p) {
        const QRect rect = geometry.cellRect(p).translated(origin);
        // QRect::bottom() is the last pixel row, so adding 1 and subtracting the thickness covers
        // the lowest two rows; a cell at y 20 of height 20 gets its line at y 38 and 39.
        painter.fillRect(QRect(rect.left(), rect.bottom() + 1 - CursorThickness, rect.width(),
                               CursorThickness),
                         colors.cursor);
    }
}

// Checked in priority order: the dark blink phase, then a zoned field (grey), then the type-5
// colour bit, then the second row on type 7 (green), and red for everything else.
QColor ScreenPainter::digitColor(const TKyrScreen& screen, int position, const Cell& cell,
                                 const ScreenPaintOptions& options) const {
    const ScreenColors& colors = options.colors;
    if (dispFlag(screen, position) && options.blinkDark) return colors.segmentOff;
    if (cell.field >= 0 && hasZones(screen.Func(cell.field))) return colors.segmentGrey;
    const TKyrData& data = screen.Data();
    if (data.TermType() == ColourBitsType && dispFlag(screen, position + ColourBitOffset)) {
        return colors.segmentGreen;
    }
    // Integer division by the column count gives the row, so 1 is the second row.
    if (data.TermType() == GreenSecondRowType && position / data.Cols() == 1) {
        return colors.segmentGreen;
    }
    return colors.segmentRed;
}

void ScreenPainter::paintSevenSegment(QPainter& painter, QPoint origin, const TKyrScreen& screen,
                                      const ScreenPaintOptions& options) const {
    const ScreenGeometry geometry = ScreenGeometry::sevenSegment(screen.Data());
    const ScreenColors& colors = options.colors;
    // Unlit segments are painted in segmentOff rather than skipped, so every digit shows its dim
    // outline.
    painter.fillRect(QRect(origin, geometry.size()), colors.segmentBackground);
    const std::vector<Cell> all = cells(screen);
    for (int p = 0; p < static_cast<int>(all.size()); ++p) {
        const Cell& cell = all[static_cast<std::size_t>(p)];
        const QPoint at = geometry.cellRect(p).translated(origin).topLeft();
        const QColor lit = digitColor(screen, p, cell, options);
        const std::uint8_t pattern = sevenSegmentPattern(cell.code);
        for (int s = 0; s < SegmentCount; ++s) {
            // Bit s of the pattern lights segment s, in the order that sevenSegmentRect uses.
            const bool on = (pattern & (1u << s)) != 0;
            painter.fillRect(sevenSegmentRect(s).translated(at),
                             on ? lit : colors.segmentOff);
        }
        // The decimal point comes from the screen's point flag for the position, not from the
        // character.
        painter.fillRect(sevenSegmentPointRect().translated(at), screen.Point(p) ? lit : colors.segmentOff);
    }
}

// The image is exactly the text size, and paintText fills it completely with the background first,
// so no pixel is left uninitialised.
QImage ScreenPainter::textImage(const TKyrScreen& screen, const ScreenPaintOptions& options) const {
    QImage image(textSize(screen.Data()), QImage::Format_RGB32);
    QPainter painter(&image);
    paintText(painter, {0, 0}, screen, options);
    return image;
}

}  // namespace kyr
