/*
 * Chooses the pages of a print run and paints them, either on a printer the caller has set up or
 * into a PDF file. pagesToPrint turns a page selection and an odd/even filter into a list of
 * pages, asking the caller's callback about selected pages past the end. printPages then scales
 * each page bitmap of the TPagePainter onto the printer's paint rectangle. writePdf checks the
 * target name, prints into a spare file beside it through setUpPdfPrinter and printPages, and only
 * then renames that file over the target.
 */
#include "print/PrintOutput.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "model/ProjectTexts.h"
#include "model/Texts.h"
#include "model/WriteTarget.h"
#include "print/PagePainter.h"
#include "print/PrintTexts.h"

namespace kyr {

namespace {

constexpr const char* JobTitle = "Kyr";
constexpr double PdfMarginMm = 10;

// A page past the end is never added itself; it stops the run unless the callback exists and
// answers true. Once the run is stopped, no later page is added.
void takeIfPrintable(PrintRun& run, int page, int pageCount, PageFilter filter,
                     const std::function<bool(int)>& continueAfterMissing) {
    if (run.stopped || !passesPageFilter(page, filter)) return;
    if (page <= pageCount) {
        run.pages.push_back(page);
        return;
    }
    if (!continueAfterMissing || !continueAfterMissing(page)) run.stopped = true;
}

// A name beside `target` that nothing has yet, for the file being written.
std::filesystem::path partBeside(const std::filesystem::path& target) {
    // Tries "name.part", then "name.part1", "name.part2" and so on. symlink_status looks at a link
    // itself rather than what it points to, so even a dangling link counts as a taken name.
    for (int n = 0;; ++n) {
        std::filesystem::path candidate = target;
        candidate += n == 0 ? std::string(".part") : ".part" + std::to_string(n);
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)) || n > 1000)
            return candidate;
    }
}

}  // namespace

PrintRun pagesToPrint(int pageCount, const PageSelection* selection, PageFilter filter,
                      const std::function<bool(int)>& continueAfterMissing) {
    PrintRun run;
    // Without a selection no page can be missing, so the callback is never asked here.
    if (selection == nullptr) {
        for (int page = 1; page <= pageCount; ++page)
            if (passesPageFilter(page, filter)) run.pages.push_back(page);
        return run;
    }
    for (const PageRange& range : selection->ranges) {
        // Ranges are walked in the order given and are not merged, so "2,2" yields page 2 twice.
        // With 10 pages and "3,12-13", page 3 is taken and then page 12 is asked about; a No stops
        // the run before page 13 is asked.
        for (int page = range.first; page <= range.last && !run.stopped; ++page)
            takeIfPrintable(run, page, pageCount, filter, continueAfterMissing);
    }
    return run;
}

// In English, page 5 gives "Page 5 doesn't exist; do you want to continue?". PageMissing carries
// its own leading space.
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
    // Fits the width first, then shrinks to the height if needed. A 2000×3000 bitmap on a
    // 4000×5600 pixel rectangle first gives 2, but 3000×2 = 6000 passes 5600, so the scale becomes
    // 5600/3000 ≈ 1.87.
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
        // save and restore keep each page's scale from compounding on the previous one.
        painter.save();
        painter.scale(scale, scale);
        pagePainter.paint(painter, page);
        painter.restore();
    }
    return painter.end();
}

std::string writePdf(const QString& path, const TPagePainter& pagePainter, const std::vector<int>& pages) {
    namespace fs = std::filesystem;
    const std::optional<fs::path> target = ResolveWriteTarget(fs::path(path.toStdU16String()));
    if (!target) return std::string(tr(texts::NotAFileReason));
    if (IsWriteProtected(*target)) return std::string(tr(texts::WriteProtectedReason));
    std::error_code ec;
    // A bare file name has no parent path, so its folder is the current one.
    const fs::path folder = target->parent_path().empty() ? fs::path(".") : target->parent_path();
    if (!fs::is_directory(folder, ec)) return std::string(tr(texts::NoSuchFolderReason));

    const fs::path part = partBeside(*target);
    const QString partName = QString::fromStdU16String(part.u16string());
    {
        // The printer lives only in this block, so it and its output file are gone before the
        // rename.
        QPrinter printer(QPrinter::HighResolution);
        setUpPdfPrinter(printer, partName);
        // Called without a cancel callback, so here only a printer that cannot start fails.
        if (!printPages(printer, pagePainter, pages)) {
            fs::remove(part, ec);
            return std::string(tr(printtexts::CannotCreateBeside));
        }
    }
    // The finished file takes the name in one step: the old file stays until then.
    fs::rename(part, *target, ec);
    // An empty string reports success.
    if (!ec) return {};
    // Copied before the cleanup remove, which reuses ec and would overwrite the rename's error.
    const std::string reason = ec.message();
    fs::remove(part, ec);
    return reason;
}

}  // namespace kyr
