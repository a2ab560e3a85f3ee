#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "edit/PageSelection.h"

class QPrinter;

namespace kyr {

class TPagePainter;

// The pages a print run sends, in order: every page of the document or the pages of a
// checked selection in the order written, each passing the odd/even filter. A selected page
// that passes the filter but does not exist is put to `continueAfterMissing` (the question
// "Page n doesn't exist; do you want to continue?"); false stops the run there.
struct PrintRun {
    std::vector<int> pages;
    bool stopped = false;  // a missing page was answered No
};
PrintRun pagesToPrint(int pageCount, const PageSelection* selection, PageFilter filter,
                      const std::function<bool(int)>& continueAfterMissing);

// The question for a missing page, in the current language.
std::string missingPageQuestion(int page);

// Sets up `printer` to write a PDF file of A4 pages at `path`.
void setUpPdfPrinter(QPrinter& printer, const QString& path);

// Paints `pages` on `printer`, each page bitmap stretched over the printable width (or height,
// when its proportional height would pass it), a new printer page before each but the first.
// `cancelled` is asked before each page; a cancelled run aborts the job. False when the
// printer could not be started or the run was cancelled.
bool printPages(QPrinter& printer, const TPagePainter& painter, const std::vector<int>& pages,
                const std::function<bool()>& cancelled = {});

// Writes `pages` as a PDF file at `path`, through a new file beside it that takes the name
// when finished, so that a failure leaves no half-written file and an old file of that name
// unchanged. A name that is a symbolic link is written through. Empty when written, else why
// not: the name is a folder or device, the file is write-protected, the folder is missing or
// cannot be written.
std::string writePdf(const QString& path, const TPagePainter& painter, const std::vector<int>& pages);

}  // namespace kyr
