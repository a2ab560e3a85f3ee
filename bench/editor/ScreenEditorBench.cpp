// The screen editor's speed as a person feels it: one keystroke on a KYR Grand screen (4 × 40)
// with 20 fields, from the key event to the repainted picture, and one repaint of the whole
// screen. The editor is a window of the program, shown offscreen.
//
//   QT_QPA_PLATFORM=offscreen kyr_editor_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <cstdio>
#include <memory>

#include "app/ScreenFrm.h"
#include "edit/ScreenEdit.h"
#include "model/DataClass.h"
#include "model/Func.h"
#include "model/Screen.h"
#include "render/TerminalFonts.h"

namespace {

constexpr std::uint8_t KyrGrand = 3;
constexpr int Fields = 20;

QApplication& app() {
    static int argc = 1;
    static char name[] = "kyr_editor_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *instance;
}

// The terminal fonts beside the program's build, when they are there; the painter's stand-in
// font otherwise.
const kyr::TerminalFonts* fonts() {
    static std::unique_ptr<kyr::TerminalFonts> held = [] {
        auto f = std::make_unique<kyr::TerminalFonts>(QString::fromUtf8(KYR_FONT_DIR));
        if (!f->registerFonts()) std::fprintf(stderr, "terminal fonts not found: stand-in font\n");
        return f;
    }();
    return held.get();
}

// A full 4 × 40 screen: text on every row, ten numbers, five texts and five bar graphs.
struct Rig {
    QApplication& application = app();  // before any widget
    const kyr::TerminalFonts* terminalFonts = fonts();
    std::unique_ptr<kyr::TKyrData> data = kyr::TKyrData::NewProject(0, KyrGrand);
    kyr::TKyrScreen& screen = data->AddScreen(1, 0);
    kyr::TScreenForm form;

    Rig() {
        screen.SetDisplayText(std::string(160, 'x'));
        for (int i = 0; i < Fields; ++i) {
            const int kind = i < 10 ? kyr::TFunc::KindNum : i < 15 ? kyr::TFunc::KindTxt : kyr::TFunc::KindBar;
            auto f = std::make_unique<kyr::TFunc>(*data, kind);
            f->SetPosition(i * 8);
            if (kind == kyr::TFunc::KindNum) f->SetNumDigits(4);
            if (kind == kyr::TFunc::KindTxt) f->SetTxtChars(4);
            if (kind == kyr::TFunc::KindBar) f->SetBarWidth(4);
            for (int p = i * 8; p < i * 8 + f->Width(); ++p) screen.SetDisplayChar(p, ' ');
            screen.AppendFunction(std::move(f));
        }
        // Room at the end for insert-mode typing.
        for (int p = Fields * 8 - 4; p < 160; ++p) screen.SetDisplayChar(p, ' ');
        form.Open(&screen);
        form.show();
        form.setActiveEditor(true);
        QApplication::processEvents();
    }

    QWidget* picture() const { return form.findChild<QWidget*>("ScreenImage"); }

    void key(int code, const QString& text = {}) {
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(picture(), &event);
        QApplication::processEvents();  // the repaint the key asked for
    }
};

// A letter typed in insert mode moves the rest of the screen and its fields one place on and
// is one undo step; Backspace takes it back. Each is one keystroke.
void BM_KeystrokeToRepaint(benchmark::State& state) {
    Rig rig;
    kyr::ScreenEdit::setOverwrite(false);
    rig.form.selectField(0);
    rig.key(Qt::Key_Right);  // after the first field, on plain text
    for (auto _ : state) {
        rig.key(Qt::Key_A, QStringLiteral("A"));
        rig.key(Qt::Key_Backspace);
    }
    state.counters["per_keystroke"] = benchmark::Counter(
        2.0 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KeystrokeToRepaint)->Unit(benchmark::kMicrosecond);

// The whole picture painted again, cursor and a selection included.
void BM_RepaintFullScreen(benchmark::State& state) {
    Rig rig;
    rig.form.runMenuCommand("SelectAllItem");
    QWidget* picture = rig.picture();
    for (auto _ : state) picture->repaint();
}
BENCHMARK(BM_RepaintFullScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
