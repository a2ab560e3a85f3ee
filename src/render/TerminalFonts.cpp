/*
 * Loads the two raster font files, one per CharSet, from an ordered list of folders and checks
 * each one's face and cell size. Every code is pre-rendered into a one-bit glyph image, so drawing
 * a character is a single image draw with the ink colour swapped in. registerFonts must succeed
 * before any face can be drawn; it publishes the object through a process-wide pointer, which
 * removeFonts and the destructor clear again. A failure on either set discards both.
 */
#include "render/TerminalFonts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include "render/RenderTexts.h"
#include "model/TerminalFontFile.h"
#include "model/UserDialog.h"
#include "qt/QtText.h"

namespace kyr {

namespace {

// Set only by registerFonts and cleared by removeFonts of the same object, which the destructor
// calls, so active() is cleared when its object is destroyed.
const TerminalFonts* activeFonts = nullptr;

constexpr CharSet kSets[] = {CharSet::Latin, CharSet::Cyrillic};

// The whole file, or nothing when it cannot be read or is larger than any font file.
std::optional<Bytes> readBounded(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // Reading one byte beyond the limit is enough to tell an oversized file from one that exactly
    // fits.
    const QByteArray data = file.read(static_cast<qint64>(fontfile::maxFileSize()) + 1);
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    if (static_cast<std::size_t>(data.size()) > fontfile::maxFileSize()) return std::nullopt;
    return Bytes(data.begin(), data.end());
}

QImage glyphImage(const TerminalFont& font, std::uint8_t code) {
    QImage image(font.width(), font.height(), QImage::Format_Mono);
    // Colour index 0 is transparent and index 1 opaque black; drawCell later swaps index 1 for the
    // ink colour.
    image.setColorTable({qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 255)});
    image.fill(0);
    for (int y = 0; y < font.height(); ++y)
        for (int x = 0; x < font.width(); ++x)
            if (font.pixel(code, x, y)) image.setPixel(x, y, 1);
    return image;
}

}  // namespace

TerminalFonts::TerminalFonts(QString folder) : folders_{std::move(folder)} {}

TerminalFonts::TerminalFonts(QStringList folders) : folders_(std::move(folders)) {}

TerminalFonts::~TerminalFonts() { removeFonts(); }

const TerminalFonts* TerminalFonts::active() { return activeFonts; }

QSize TerminalFonts::cellSize() { return {TerminalCellWidth, TerminalCellHeight}; }

const char* TerminalFonts::faceName(CharSet set) { return terminalFontFace(set); }

bool TerminalFonts::registerFonts() {
    // Any old fonts are given up first, so a failed call leaves no font registered.
    removeFonts();
    for (CharSet set : kSets) {
        // Sets are read in kSets order and the first failure stops the loop, so the error names
        // the first unreadable file.
        if (readFace(set)) continue;
        showError(std::string(tr(rendertexts::CannotReadFile)) +
                  us(QString::fromLatin1(terminalFontFile(set)).toUpper()));
        // This also drops a set that had already been read, keeping the all-or-nothing rule.
        removeFonts();
        return false;
    }
    // The object becomes active only after both sets have loaded.
    activeFonts = this;
    return true;
}

// The first folder holding the file wins; an empty string means none does, which readFace treats
// as a failure.
QString TerminalFonts::pathOf(const char* fileName) const {
    for (const QString& folder : folders_) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(fileName));
        if (QFileInfo::exists(path)) return path;
    }
    return QString();
}

bool TerminalFonts::readFace(CharSet set) {
    const QString path = pathOf(terminalFontFile(set));
    if (path.isEmpty()) return false;
    const auto data = readBounded(path);
    if (!data) return false;
    auto font = decodeTerminalFont(*data);
    // A file that decodes correctly but has the wrong face name or cell size is rejected just like
    // an unreadable one.
    if (!font || font->face() != terminalFontFace(set) || font->width() != TerminalCellWidth ||
        font->height() != TerminalCellHeight) {
        return false;
    }
    Face& f = face(set);
    for (int code = 0; code < TerminalFont::Codes; ++code) {
        f.glyphs[code] = glyphImage(*font, static_cast<std::uint8_t>(code));
    }
    // The font is stored after its glyphs, and hasFace tests the font, so a face reports true only
    // when it is complete.
    f.font = std::move(font);
    return true;
}

void TerminalFonts::removeFonts() {
    if (activeFonts == this) activeFonts = nullptr;
    for (Face& f : faces_) {
        f.font.reset();
        f.glyphs.fill(QImage());
    }
}

bool TerminalFonts::hasFace(CharSet set) const { return face(set).font.has_value(); }

const TerminalFont* TerminalFonts::font(CharSet set) const {
    const auto& f = face(set).font;
    return f ? &*f : nullptr;
}

const QImage& TerminalFonts::glyph(CharSet set, std::uint8_t code) const {
    return face(set).glyphs[code];
}

void TerminalFonts::drawCell(QPainter& painter, QPoint topLeft, CharSet set, std::uint8_t code,
                             const QColor& ink) const {
    const QImage& image = glyph(set, code);
    if (image.isNull()) return;
    // Recolouring a copy leaves the shared glyph black for other callers, because QImage detaches
    // its data on setColor.
    QImage coloured = image;
    coloured.setColor(1, ink.rgba());
    painter.drawImage(topLeft, coloured);
}

void TerminalFonts::drawText(QPainter& painter, QPoint topLeft, CharSet set, std::string_view codes,
                             const QColor& ink) const {
    QPoint at = topLeft;
    for (char c : codes) {
        drawCell(painter, at, set, static_cast<std::uint8_t>(c), ink);
        // Cells advance by one cell width with no wrapping, whatever the length of `codes`.
        at.rx() += TerminalCellWidth;
    }
}

}  // namespace kyr
