/*
 * Moves project text through the system clipboard in two forms at once: the exact bytes under a
 * format of the program's own, and Unicode text converted from them in the chosen code page. The
 * program reads its own bytes back unchanged, while other programs get readable text. Reading
 * prefers the program's own format.
 */
#include "app/ProjectClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "qt/QtText.h"

namespace kyr {

namespace {
constexpr auto ProjectTextFormat = "application/x-kyr2-project-text";
}

void putProjectText(const std::string& bytes, CharSet set) {
    auto mime = std::make_unique<QMimeData>();
    mime->setData(ProjectTextFormat, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    mime->setText(qs(pcToUtf8(bytes, set)));
    // The clipboard takes ownership of the MIME data, so the pointer is released to it.
    QGuiApplication::clipboard()->setMimeData(mime.release());
}

std::string takeProjectText(CharSet set) {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime) return {};
    if (mime->hasFormat(ProjectTextFormat)) return mime->data(ProjectTextFormat).toStdString();
    if (mime->hasText()) return utf8ToPc(us(mime->text()), set);
    return {};
}

bool clipboardHasText() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    return mime && (mime->hasText() || mime->hasFormat(ProjectTextFormat));
}

}  // namespace kyr
