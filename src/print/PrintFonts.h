#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <array>

#include "print/PrintDocument.h"

namespace kyr {

// The printout's fonts: a fixed-pitch face (DejaVu Sans Mono from the system's fonts) at the
// sizes a 96-dpi page bitmap gives 12 and 14 point. Sizes are in bitmap pixels, so the same
// layout paints alike on the preview image, a printer and a PDF.
class PrintFonts {
public:
    static constexpr const char* Family = "DejaVu Sans Mono";
    static constexpr int TextPixels = 16;     // 12 point
    static constexpr int HeadingPixels = 19;  // 14 point

    PrintFonts();

    const QFont& font(TextStyle style) const { return fonts_[index(style)]; }
    // The height of "Z": one line of the style.
    int lineHeight(TextStyle style = TextStyle::Bold) const;
    int width(const QString& text, TextStyle style = TextStyle::Bold) const;
    int ascent(TextStyle style) const;

private:
    static std::size_t index(TextStyle style) { return static_cast<std::size_t>(style); }

    std::array<QFont, 3> fonts_;
    std::array<QFontMetrics, 3> metrics_;
    std::array<double, 3> advances_{};  // of each character, 0 for a face that is not fixed-pitch
};

}  // namespace kyr
