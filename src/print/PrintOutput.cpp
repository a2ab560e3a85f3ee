#include "print/PrintOutput.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "model/Texts.h"
#include "print/PagePainter.h"
#include "print/PrintTexts.h"

namespace kyr {

namespace {

constexpr const char* JobTitle = "Kyr";
constexpr double PdfMarginMm = 10;

void takeIfPrintable(PrintRun& run, int page, int pageCount, PageFilter filter,
                     const std::function<bool(int)>& continueAfterMissing) {
    if (run.stopped || !passesPageFilter(page, filter)) return;
    if (page <= pageCount) {
        run.pages.push_back(page);
        return;
    }
    if (!continueAfterMissing || !continueAfterMissing(page)) run.stopped = true;
}

}  // namespace

PrintRun pagesToPrint(int pageCount, const PageSelection* selection, PageFilter filter,
                      const std::function<bool(int)>& continueAfterMissing) {
    PrintRun run;
    if (selection == nullptr) {
        for (int page = 1; page <= pageCount; ++page)
            if (passesPageFilter(page, filter)) run.pages.push_back(page);
        return run;
    }
    for (const PageRange& range : selection->ranges) {
        for (int page = range.first; page <= range.last && !run.stopped; ++page)
            takeIfPrintable(run, page, pageCount, filter, continueAfterMissing);
    }
    return run;
}

std::string missingPageQuestion(int page) {
    return std::string(tr(printtexts::Page)) + " " + std::to_string(page) +
           std::string(tr(printtexts::PageMissing));
}

void setUpPdfPrinter(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(PdfMarginMm, PdfMarginMm, PdfMarginMm, PdfMarginMm),
                                      QPageLayout::Millimeter));
    printer.setDocName(QString::fromLatin1(JobTitle));
    printer.setCreator(QStringLiteral("KYR2"));
}

bool printPages(QPrinter& printer, const TPagePainter& pagePainter, const std::vector<int>& pages,
                const std::function<bool()>& cancelled) {
    if (printer.docName().isEmpty()) printer.setDocName(QString::fromLatin1(JobTitle));
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QSize bitmap = pagePainter.document().bitmap;
    const QRect target = printer.pageLayout().paintRectPixels(printer.resolution());
    double scale = static_cast<double>(target.width()) / bitmap.width();
    if (bitmap.height() * scale > target.height())
        scale = static_cast<double>(target.height()) / bitmap.height();
    bool first = true;
    for (int page : pages) {
        if (cancelled && cancelled()) {
            printer.abort();
            return false;
        }
        if (!first) printer.newPage();
        first = false;
        painter.save();
        painter.scale(scale, scale);
        pagePainter.paint(painter, page);
        painter.restore();
    }
    return painter.end();
}

bool writePdf(const QString& path, const TPagePainter& pagePainter, const std::vector<int>& pages) {
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    {
        QPrinter printer(QPrinter::HighResolution);
        setUpPdfPrinter(printer, part);
        if (!printPages(printer, pagePainter, pages)) {
            QFile::remove(part);
            return false;
        }
    }
    if (!QFile::exists(part)) return false;
    QFile::remove(path);
    if (QFile::rename(part, path)) return true;
    QFile::remove(part);
    return false;
}

}  // namespace kyr
