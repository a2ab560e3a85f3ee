#pragma once

#include <QSize>

class QPrinter;

namespace kyr {

// The page bitmap a printout is laid out on. It follows the printer's printable area in
// device pixels, corrected for unequal resolutions, at one third of it (one half with
// "Condensed Printout", so a condensed page holds more text in the same font), and is scaled
// down evenly when it would pass 2 000 000 pixels.
inline constexpr long long LargestPageBitmapPixels = 2'000'000;

QSize pageBitmapSize(QSize printablePixels, int dpiX, int dpiY, bool condensed);
QSize pageBitmapSize(const QPrinter& printer, bool condensed);

}  // namespace kyr
