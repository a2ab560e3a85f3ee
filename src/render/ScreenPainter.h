#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <cstdint>
#include <vector>

#include "render/ScreenGeometry.h"
#include "render/TerminalFonts.h"

class QPainter;

namespace kyr {

class TKyrData;
class TKyrScreen;

struct ScreenColors {
    QColor background{0xF4, 0xF4, 0xEC};
    QColor text{0x10, 0x10, 0x10};
    QColor field{0x00, 0x3C, 0xC8};  // field placeholders
    QColor cursor{0xC0, 0x00, 0x00};
    QColor selection{0x1E, 0x46, 0x8C};
    QColor selectedText{0xFF, 0xFF, 0xFF};
    QColor gap{0xDC, 0xDC, 0xD2};
    // Seven-segment preview.
    QColor segmentBackground{0x18, 0x14, 0x14};
    QColor segmentOff{0x34, 0x2A, 0x2A};
    QColor segmentRed{0xFF, 0x30, 0x20};
    QColor segmentGreen{0x30, 0xE8, 0x40};
    QColor segmentGrey{0x9C, 0x9C, 0x9C};
};

struct ScreenPaintOptions {
    static constexpr int None = -1;
    // Linear position of the cursor; on a field the line runs under the whole field.
    int cursor = None;
    // The cursor's blink phase: false leaves the line out.
    bool cursorShown = true;
    // First and last selected positions, both included; None for no selection.
    int selectionFirst = None;
    int selectionLast = None;
    // The display's blink phase: digits whose blink bit is set are drawn dark.
    bool blinkDark = false;
    ScreenColors colors{};
};

// Draws one terminal screen as the terminal shows it: the text in the terminal font of the
// screen's character set, 12 × 20 pixels a cell, the fields' placeholders over it in a second
// colour, the cursor line and the selection; and, for the LUMQ displays, the seven-segment
// preview. The screen editor, the multi-screen view, the printout and the README pictures
// all draw through it.
class ScreenPainter {
public:
    // One position as drawn: its code and the list index of the field standing on it.
    struct Cell {
        std::uint8_t code = ' ';
        int field = -1;
    };

    // Draws with `fonts`; without fonts (or a face of them) a fixed-pitch system font
    // stands in.
    explicit ScreenPainter(const TerminalFonts* fonts = TerminalFonts::active());

    static QSize textSize(const TKyrData& data);
    static QSize sevenSegmentSize(const TKyrData& data);

    // The text image with its top left corner at `origin`.
    void paintText(QPainter& painter, QPoint origin, const TKyrScreen& screen,
                   const ScreenPaintOptions& options = {}) const;
    // The seven-segment preview with its top left corner at `origin` (any terminal type).
    void paintSevenSegment(QPainter& painter, QPoint origin, const TKyrScreen& screen,
                           const ScreenPaintOptions& options = {}) const;
    // The text image alone, as a picture of textSize().
    QImage textImage(const TKyrScreen& screen, const ScreenPaintOptions& options = {}) const;

    // Every position of the screen: the display text with the placeholders of the fields
    // put over it.
    static std::vector<Cell> cells(const TKyrScreen& screen);
    // First and one-past-last position the cursor line runs under.
    static std::pair<int, int> cursorSpan(const TKyrScreen& screen, int cursor);

private:
    void drawCode(QPainter& painter, QPoint topLeft, CharSet set, std::uint8_t code,
                  const QColor& ink) const;
    QColor digitColor(const TKyrScreen& screen, int position, const Cell& cell,
                      const ScreenPaintOptions& options) const;

    const TerminalFonts* fonts_;
};

}  // namespace kyr
