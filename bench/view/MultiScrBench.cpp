// The multi-screen view on a generated project of 1,000 screens: opening it on the middle
// screen, and paging through it with PgDn, each drawn as the program draws it (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QTemporaryDir>
#include <memory>

#include "GeneratedProjects.h"
#include "app/FileForm.h"
#include "app/MainForm.h"
#include "app/MultiScr.h"
#include "app/ScreenFrm.h"
#include "model/DataClass.h"
#include "model/ProjectReader.h"
#include "model/Texts.h"
#include "render/TerminalFonts.h"

namespace {

// BM_OpenViewOnTheMiddleScreen opens row Screens / 2, which is 500.
constexpr int Screens = 1000;
// PgDn presses in each timed iteration; the step counter divides by this to give the time of one
// press.
constexpr int PageSteps = 100;

QApplication& app() {
    static int argc = 1;
    static char name[] = "kyr_view_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *instance;
}

// Project of type 0 with a fixed seed, so every run pages through the same 1,000 screens.
std::unique_ptr<kyr::TKyrData> project() {
    kyr::test::GeneratedProjectShape shape;
    shape.type = 0;
    shape.seed = 7;
    shape.screens = Screens;
    auto data = kyr::TKyrData::ForFile("bench.kyr");
    kyr::ProjectReader(*data, "bench.kyr").ReadContent(kyr::test::generatedProjectText(shape));
    return data;
}

// The main window at a common desktop size with the project's window in it.
struct Desktop {
    // Holds kyr.ini in a temporary folder that QTemporaryDir removes when the Desktop goes.
    QTemporaryDir dir;
    kyr::TerminalFonts fonts{QString::fromUtf8(KYR_FONT_DIR)};
    std::unique_ptr<kyr::TMainMDIForm> main;
    kyr::TKyrFileForm* form = nullptr;

    Desktop() {
        // Called first in the body, before any window is made.
        app();
        kyr::setLanguage(kyr::LangEnglish);
        fonts.registerFonts();
        main = std::make_unique<kyr::TMainMDIForm>(kyr::SettingsFile(dir.filePath("kyr.ini")),
                                                   kyr::Settings{}, kyr::ProgramOptions{});
        main->resize(1280, 1000);
        main->show();
        form = main->CreateProjectWindow(project());
        QApplication::processEvents();
    }
    // The project is marked unmodified before the main window is destroyed.
    ~Desktop() {
        form->project().ClearModified();
        main.reset();
    }
    // Selects the row in the screen list, presses Edit and returns the multi-screen window that
    // the click opened.
    kyr::TMultiScrForm* open(int row) {
        form->findChild<QListWidget*>("ScrListBox")->setCurrentRow(row);
        form->ScrEditBtnClick();
        return form->MultiScreenWindow();
    }
};

void BM_OpenViewOnTheMiddleScreen(benchmark::State& state) {
    Desktop desktop;
    int screens = 0;
    for (auto _ : state) {
        kyr::TMultiScrForm* view = desktop.open(Screens / 2);
        QApplication::processEvents();  // drawn
        screens = view->screenCount();
        // Closing is left out of timing. Posted deferred deletions are run so the closed windows
        // are gone before the next open.
        state.PauseTiming();
        desktop.form->CloseChildWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["screens"] = screens;
}
BENCHMARK(BM_OpenViewOnTheMiddleScreen)->Unit(benchmark::kMillisecond);

void BM_PageDown(benchmark::State& state) {
    Desktop desktop;
    kyr::TMultiScrForm* view = desktop.open(0);
    QApplication::processEvents();
    for (auto _ : state) {
        // Untimed return to the first screen, so every iteration pages the same PageSteps from the
        // start.
        state.PauseTiming();
        view->ShowScreen(0);
        view->FocusCurrent();
        QApplication::processEvents();
        state.ResumeTiming();
        for (int i = 0; i < PageSteps; ++i) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
            QApplication::sendEvent(view->activeEditor(), &key);
            QApplication::processEvents();  // drawn
        }
    }
    state.counters["slots"] = view->slotCount();
    // With kIsIterationInvariantRate and kInvert, the PageSteps presses per iteration become
    // seconds per single PgDn.
    state.counters["step"] = benchmark::Counter(static_cast<double>(PageSteps),
                                                benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_PageDown)->Unit(benchmark::kMillisecond);

}  // namespace
