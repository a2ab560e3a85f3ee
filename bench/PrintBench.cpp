// Printing a large project: the 999 generated screens with their function tables and the
// complete listing, laid out once, written as a PDF, and one page painted as the preview shows it.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QPrinter>
#include <filesystem>
#include <string>

#include "GeneratedProject.h"
#include "model/DataClass.h"
#include "model/ProjectReader.h"
#include "print/PageBitmap.h"
#include "print/PagePainter.h"
#include "print/PrintLayout.h"
#include "print/PrintOutput.h"

namespace {

using bench::generatedProject;
using bench::QuietDialog;

// Creates the one QGuiApplication on the first call and returns it after that. The function-local
// statics keep argc and argv alive as long as the application, which QGuiApplication requires. The
// offscreen platform is set only when QT_QPA_PLATFORM is unset, so a platform given in the
// environment wins.
QGuiApplication& app() {
    static int argc = 1;
    static char name[] = "kyr_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* instance = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    return *instance;
}

// Reads the generated project text into a project bound to the name bench.kyr; each call builds a
// fresh project.
std::unique_ptr<kyr::TKyrData> project() {
    auto data = kyr::TKyrData::ForFile("bench.kyr");
    kyr::ProjectReader(*data, "bench.kyr").ReadContent(generatedProject());
    return data;
}

// Both extras are on, so the layout covers the screens, their function tables and the complete
// listing.
kyr::PrintOptions everything() {
    kyr::PrintOptions options;
    options.functionTable = true;
    options.completeListing = true;
    return options;
}

// Page bitmap size for a high-resolution PDF printer. The printer exists only to be measured, and
// nothing is written to the file name it is given.
QSize pdfBitmap() {
    QPrinter printer(QPrinter::HighResolution);
    kyr::setUpPdfPrinter(printer, QStringLiteral("unused.pdf"));
    return kyr::pageBitmapSize(printer, true);
}

// Times layout alone: the project and page size are prepared before the loop, and the page count
// of the last run is reported.
void BM_PrintLayout(benchmark::State& state) {
    app();
    QuietDialog dialog(kyr::Answer::Yes);
    const auto data = project();
    const QSize bitmap = pdfBitmap();
    int pages = 0;
    for (auto _ : state) {
        pages = kyr::TPrintLayout(*data, everything(), bitmap, nullptr).run().pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PrintLayout)->Unit(benchmark::kMillisecond);

void BM_PrintToPdf(benchmark::State& state) {
    app();
    QuietDialog dialog(kyr::Answer::Yes);
    const auto data = project();
    const auto folder = std::filesystem::temp_directory_path() / "kyr_bench_print";
    std::filesystem::create_directories(folder);
    const QString path = QString::fromStdString((folder / "bench.pdf").string());
    double bytes = 0;
    int pages = 0;
    for (auto _ : state) {
        // Unlike BM_PrintLayout, the page size is measured inside the timed loop, so setting up
        // the printer counts in the time.
        const kyr::PrintDocument doc = kyr::TPrintLayout(*data, everything(), pdfBitmap(), nullptr).run();
        const kyr::PrintRun run = kyr::pagesToPrint(doc.pageCount(), nullptr, kyr::PageFilter::OddAndEven, {});
        // A failed write ends the benchmark with an error instead of timing a partial run.
        if (!kyr::writePdf(path, kyr::TPagePainter(*data, doc), run.pages)) {
            state.SkipWithError("PDF not written");
            break;
        }
        pages = doc.pageCount();
        bytes = static_cast<double>(QFile(path).size());
    }
    state.counters["pages"] = pages;
    state.counters["pdf_bytes"] = bytes;
    // The PDF's own folder under the system temp directory goes, with its contents, once timing
    // ends.
    std::filesystem::remove_all(folder);
}
// One iteration: the full layout and PDF write run once, and the file size is reported as
// pdf_bytes.
BENCHMARK(BM_PrintToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PreviewPage(benchmark::State& state) {
    app();
    QuietDialog dialog(kyr::Answer::Yes);
    const auto data = project();
    // Layout and painter are built once, so only painting one page is timed.
    const kyr::PrintDocument doc = kyr::TPrintLayout(*data, everything(), pdfBitmap(), nullptr).run();
    const kyr::TPagePainter painter(*data, doc);
    int page = 0;
    for (auto _ : state) {
        // Cycles through pages numbered from 1: with 3 pages it yields 1, 2, 3, 1 and so on.
        page = page % doc.pageCount() + 1;
        benchmark::DoNotOptimize(painter.pageImage(page));
    }
    state.counters["pages"] = doc.pageCount();
}
BENCHMARK(BM_PreviewPage)->Unit(benchmark::kMillisecond);

}  // namespace
