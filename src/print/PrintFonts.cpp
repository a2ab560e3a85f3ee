#include "print/PrintFonts.h"

#include <QFontInfo>
#include <cmath>

namespace kyr {

namespace {

QFont makeFont(int pixels, bool bold, bool underline) {
    QFont font(QString::fromLatin1(PrintFonts::Family));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setUnderline(underline);
    // Glyph widths independent of the device, so the layout fits the printer as the preview.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace

PrintFonts::PrintFonts()
    : fonts_{makeFont(TextPixels, false, false), makeFont(TextPixels, true, false),
             makeFont(HeadingPixels, true, true)},
      metrics_{QFontMetrics(fonts_[0]), QFontMetrics(fonts_[1]), QFontMetrics(fonts_[2])} {
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        const QFontMetricsF m(fonts_[i]);
        const double advance = m.horizontalAdvance(QLatin1Char('M'));
        const bool fixed = QFontInfo(fonts_[i]).fixedPitch() &&
                           std::abs(m.horizontalAdvance(QStringLiteral("iiWW")) - 4 * advance) < 0.01;
        advances_[i] = fixed ? advance : 0;
    }
}

// The height a text of one line takes, as the height of "Z" is measured with the font's cell.
int PrintFonts::lineHeight(TextStyle style) const { return metrics_[index(style)].height(); }

// A fixed-pitch face gives every character the same advance, so the width needs no shaping.
int PrintFonts::width(const QString& text, TextStyle style) const {
    const std::size_t i = index(style);
    if (advances_[i] > 0) return static_cast<int>(std::lround(advances_[i] * static_cast<double>(text.size())));
    return metrics_[i].horizontalAdvance(text);
}

int PrintFonts::ascent(TextStyle style) const { return metrics_[index(style)].ascent(); }

}  // namespace kyr
