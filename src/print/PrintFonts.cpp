#include "print/PrintFonts.h"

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
      metrics_{QFontMetrics(fonts_[0]), QFontMetrics(fonts_[1]), QFontMetrics(fonts_[2])} {}

// The height a text of one line takes, as the height of "Z" is measured with the font's cell.
int PrintFonts::lineHeight(TextStyle style) const { return metrics_[index(style)].height(); }

int PrintFonts::width(const QString& text, TextStyle style) const {
    return metrics_[index(style)].horizontalAdvance(text);
}

int PrintFonts::ascent(TextStyle style) const { return metrics_[index(style)].ascent(); }

}  // namespace kyr
