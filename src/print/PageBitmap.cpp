/*
 * Computes the page bitmap size from a printable area in device pixels and the printer's two
 * logical resolutions.
 */
#include "print/PageBitmap.h"

#include <QPageLayout>
#include <QPrinter>
#include <cmath>

namespace kyr {

namespace {
constexpr int CondensedDivisor = 2;
constexpr int NormalDivisor = 3;
}  // namespace

QSize pageBitmapSize(QSize printablePixels, int dpiX, int dpiY, bool condensed) {
    // An empty area or a non-positive resolution gives an empty size.
    if (printablePixels.isEmpty() || dpiX <= 0 || dpiY <= 0) return {};
    double width = printablePixels.width();
    // Square pixels: the height in horizontal pixels.
    double height = printablePixels.height() * static_cast<double>(dpiX) / dpiY;
    const int divisor = condensed ? CondensedDivisor : NormalDivisor;
    width /= divisor;
    height /= divisor;
    const double pixels = width * height;
    // Dividing both sides by the square root of the excess keeps the aspect ratio. For example,
    // 4800×6600 at 600×300 dpi becomes 4800×13200, then 1600×4400 after dividing by 3. That is 7
    // 040 000 pixels, and the excess is √3.52 ≈ 1.876, giving 852×2345.
    if (pixels > LargestPageBitmapPixels) {
        const double excess = std::sqrt(pixels / LargestPageBitmapPixels);
        width /= excess;
        height /= excess;
    }
    // Sides are truncated but kept at least one pixel.
    return {std::max(1, static_cast<int>(width)), std::max(1, static_cast<int>(height))};
}

QSize pageBitmapSize(const QPrinter& printer, bool condensed) {
    const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
    return pageBitmapSize(paint.size(), printer.logicalDpiX(), printer.logicalDpiY(), condensed);
}

}  // namespace kyr
