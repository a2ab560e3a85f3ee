// Draws the README's pictures of the desktop program: the main window with an example project
// on each of its pages, the progress dialog of a download to the built-in
// simulated terminal, KYR Info and the clock, the dialog of each field kind, the Character Set
// chooser, the print dialog with its preview, the EXD table editor, the cross-reference
// window, the file dialog, the new-file, settings and About dialogs, the multi-screen view
// with the function list beside it, and the screen editor on the example's first screen and
// on a LUMQ2 screen (counter-lumq2.kyr beside the example, when it is there). The example is
// copied to /tmp/projects first, so that the pictures show that folder and not the build's.
// Run it on any Qt platform (offscreen works):
//   kyr2shots EXAMPLE.kyr OUTDIR
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QCheckBox>
#include <QVBoxLayout>
#include <QTabWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <cstdio>
#include <iostream>

#include "app/AboutDlg.h"
#include "app/BarDlg.h"
#include "app/ButtDlg.h"
#include "app/CharsetDlg.h"
#include "app/ExdTbDlg.h"
#include "app/FileDlg.h"
#include "app/FlistFrm.h"
#include "app/KyrClockForm.h"
#include "app/FileForm.h"
#include "app/MnumDlg.h"
#include "app/MstrDlg.h"
#include "app/MultiScr.h"
#include "app/MainForm.h"
#include "app/PrintDlg.h"
#include "app/ScreenFrm.h"
#include "app/Progress.h"
#include "app/SettingsDlg.h"
#include "app/SstrDlg.h"
#include "app/TerminalCommands.h"
#include "app/TypeDlg.h"
#include "app/XrefForm.h"
#include "model/ConsoleDialog.h"
#include "model/DataClass.h"
#include "model/Func.h"
#include "model/Texts.h"
#include "render/TerminalFonts.h"

namespace {

using kyr::TKyrFileForm;

// The main window, with `dialog` drawn over its centre as the window system would show it.
QImage picture(kyr::TMainMDIForm& window, QWidget* dialog) {
    QApplication::processEvents();
    window.AppIdle();
    QApplication::processEvents();
    QImage image = window.grab().toImage();
    if (dialog != nullptr) {
        // The window system's frame is not part of a grab: a plain title bar stands for it.
        const QPixmap top = dialog->grab();
        constexpr int TitleHeight = 24;
        QPainter painter(&image);
        const QPoint at((image.width() - top.width()) / 2, (image.height() - top.height()) / 3);
        const QRect title(at.x(), at.y() - TitleHeight, top.width(), TitleHeight);
        painter.fillRect(title.united(QRect(at, top.size())).adjusted(-1, -1, 1, 1), Qt::darkGray);
        painter.fillRect(title, QColor(0x2a, 0x5d, 0x9f));
        painter.setPen(Qt::white);
        painter.drawText(title, Qt::AlignCenter, dialog->windowTitle());
        painter.drawPixmap(at, top);
    }
    return image;
}

bool save(const QImage& image, const QDir& folder, const char* name) {
    const QString path = folder.filePath(name);
    if (image.save(path)) return true;
    std::fprintf(stderr, "kyr2shots: cannot write %s\n", qPrintable(path));
    return false;
}

// Runs the terminal dialog's timers by hand until `ready`, then draws the picture and closes
// the dialog as Cancel would.
template <typename Ready>
void snapshotWhile(kyr::TMainMDIForm& main, QDialog& dialog, Ready ready, QImage& out) {
    kyr::TTerminalCommands& terminal = main.terminal();
    dialog.show();
    for (int tick = 0; tick < 2000 && !ready(); ++tick) {
        terminal.KomTimerTimer();
        terminal.CommTimerTimer();
        terminal.IdlePass();
        QApplication::processEvents();
    }
    out = picture(main, &dialog);
    dialog.reject();
}

// The first field of `kind` in the project, with its screen.
kyr::TFunc* firstField(kyr::TKyrData& project, std::uint8_t kind, kyr::TKyrScreen*& screen) {
    for (int i = 0; i < project.ScreenCount(); ++i) {
        kyr::TKyrScreen& s = project.Screen(i);
        for (const auto& func : s.Functions()) {
            if (func->Kind() != kind) continue;
            screen = &s;
            return func.get();
        }
    }
    return nullptr;
}

template <typename Dialog>
bool fieldDialogShot(kyr::TMainMDIForm& main, kyr::TKyrData& project, std::uint8_t kind,
                     const QDir& folder, const char* file) {
    kyr::TKyrScreen* screen = nullptr;
    kyr::TFunc* func = firstField(project, kind, screen);
    if (func == nullptr) {
        std::fprintf(stderr, "kyr2shots: the example has no field for %s\n", file);
        return false;
    }
    const kyr::FieldDialogContext context{func->Width() + screen->FreeTail(), screen->TextCharSet()};
    Dialog dialog(*func, context, &main);
    dialog.show();
    const bool ok = save(picture(main, &dialog), folder, file);
    dialog.reject();
    return ok;
}

// The dialog of each field kind the example has, and the chooser of the first number's set.
bool fieldDialogShots(kyr::TMainMDIForm& main, kyr::TKyrData& project, const QDir& folder) {
    using kyr::TFunc;
    bool ok = fieldDialogShot<kyr::TMnumForm>(main, project, TFunc::KindNum, folder, "number-dialog.png");
    ok = fieldDialogShot<kyr::TMstrForm>(main, project, TFunc::KindTxt, folder, "text-dialog.png") && ok;
    ok = fieldDialogShot<kyr::TSstrForm>(main, project, TFunc::KindTxs, folder, "selected-text-dialog.png") && ok;
    ok = fieldDialogShot<kyr::TButtForm>(main, project, TFunc::KindBit, folder, "bit-dialog.png") && ok;
    ok = fieldDialogShot<kyr::TBarForm>(main, project, TFunc::KindBar, folder, "bargraph-dialog.png") && ok;

    kyr::TKyrScreen* screen = nullptr;
    if (firstField(project, TFunc::KindNum, screen) == nullptr) return false;
    kyr::TFormCharSet chooser(&main);
    chooser.setup(8, screen->TextCharSet(), "T=");
    chooser.grid()->setChosenCode(248);
    chooser.InsertCharBtnClick();
    chooser.grid()->setChosenCode(67);
    chooser.show();
    ok = save(picture(main, &chooser), folder, "charset-chooser.png") && ok;
    chooser.reject();
    return ok;
}

// The dialogs of the main window's menus: File > Open on the projects' folder, File > New,
// Settings and About.
bool menuDialogShots(kyr::TMainMDIForm& main, const kyr::Settings& settings, const QString& projects,
                     const QDir& folder) {
    kyr::TFileInfoDlg& open = main.fileDlg();
    open.setMode(kyr::TFileInfoDlg::Mode::OpenProject);
    open.setMask("*.kyr");
    open.setDirectory(projects);
    open.setFileName("boiler-t240e.kyr");
    open.show();
    bool ok = save(picture(main, &open), folder, "file-dialog.png");
    open.reject();

    main.settingsDlg()->load(settings, kyr::language());
    QDialog* dialogs[] = {main.typeDlg(), main.settingsDlg()};
    const char* files[] = {"new-file.png", "settings.png"};
    for (std::size_t i = 0; i < std::size(dialogs); ++i) {
        dialogs[i]->show();
        ok = save(picture(main, dialogs[i]), folder, files[i]) && ok;
        dialogs[i]->reject();
    }
    kyr::TAboutBox about(&main);
    about.show();
    ok = save(picture(main, &about), folder, "about.png") && ok;
    about.reject();
    return ok;
}

// A dialog alone, under a plain title bar standing for the window system's.
QImage dialogPicture(QWidget& dialog) {
    QApplication::processEvents();
    const QPixmap body = dialog.grab();
    constexpr int TitleHeight = 24;
    QImage image(body.width() + 2, body.height() + TitleHeight + 1, QImage::Format_RGB32);
    image.fill(Qt::darkGray);
    QPainter painter(&image);
    const QRect title(1, 0, body.width(), TitleHeight);
    painter.fillRect(title, QColor(0x2a, 0x5d, 0x9f));
    painter.setPen(Qt::white);
    painter.drawText(title, Qt::AlignCenter, dialog.windowTitle());
    painter.drawPixmap(1, TitleHeight, body);
    return image;
}

// The print dialog on its options page, then its preview of the first page: the description,
// the project window's pictures, the EXD tables and the screens with their function tables.
bool printShots(kyr::TKyrData& project, const QDir& folder) {
    kyr::TPrintDialog dialog;
    dialog.setProject(&project);
    dialog.findChild<QCheckBox*>("BoxFuncTable")->setChecked(true);
    dialog.resize(760, 560);
    dialog.show();
    bool ok = save(dialogPicture(dialog), folder, "print-dialog.png");
    dialog.resize(1000, 1360);
    dialog.findChild<QTabWidget*>("PageControl")->setCurrentIndex(1);
    QApplication::processEvents();
    dialog.ShowPreviewPage(1);
    ok = save(dialogPicture(dialog), folder, "print-preview.png") && ok;
    dialog.hide();
    return ok;
}

// The EXD table editor on the example's first table, and the cross-reference window.
bool exdAndXrefShots(kyr::TMainMDIForm& main, TKyrFileForm& form, const QDir& folder) {
    kyr::TKyrData& project = form.project();
    if (project.ExdCount() == 0) return false;
    kyr::TExdTabForm exd(project.ExdTable(0), project, &main);
    exd.show();
    bool ok = save(picture(main, &exd), folder, "exd-table.png");
    exd.reject();

    form.CrossRefClick();
    auto* xref = main.findChild<kyr::TXrefForm*>("XrefForm");
    if (xref == nullptr) return false;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(xref->parentWidget())) sub->showMaximized();
    ok = save(picture(main, nullptr), folder, "cross-reference.png") && ok;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(xref->parentWidget())) sub->close();
    return ok;
}

// The multi-screen view on the first screen and the function list beside it, whose second
// row marks that field in the editor.
bool multiScreenShot(kyr::TMainMDIForm& main, TKyrFileForm& form, const QDir& folder) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form.parentWidget())) sub->showNormal();
    form.ScrEditBtnClick();
    kyr::TMultiScrForm* view = form.MultiScreenWindow();
    if (view == nullptr) return false;
    auto* viewSub = qobject_cast<QMdiSubWindow*>(view->parentWidget());
    form.FuncListBtnClick();
    kyr::TFuncListForm* list = form.FuncListWindow();
    if (viewSub == nullptr || list == nullptr) return false;
    auto* listSub = qobject_cast<QMdiSubWindow*>(list->parentWidget());
    viewSub->move(0, 0);
    listSub->move(viewSub->geometry().right() + 1, 0);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form.parentWidget()))
        sub->move(listSub->x(), listSub->geometry().bottom() + 1);
    main.mdiArea()->setActiveSubWindow(listSub);
    list->SelectFunction(1);
    form.ChildSelectionChanged(list);
    const bool ok = save(picture(main, nullptr), folder, "multi-screen.png");
    form.CloseChildWindows();
    return ok;
}

// The screen editor on `screen` with the cursor on field `field`, and under it the status line
// as the main window shows the field's description.
QImage screenEditorPicture(kyr::TKyrScreen& screen, int field) {
    QWidget window;
    auto* editor = new kyr::TScreenForm(&window);
    auto* status = new QLabel(&window);
    QFont bold = status->font();
    bold.setBold(true);
    status->setFont(bold);
    QObject::connect(editor, &kyr::TScreenForm::statusText, status, &QLabel::setText);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(editor);
    layout->addWidget(status);
    editor->Open(&screen);
    editor->setActiveEditor(true);
    editor->selectField(field);
    window.setWindowTitle(QFileInfo(editor->windowTitle()).fileName());  // no folders
    window.show();
    QApplication::setActiveWindow(&window);
    if (auto* picture = editor->findChild<QWidget*>("ScreenImage")) picture->setFocus();
    return dialogPicture(window);
}

bool screenEditorShots(kyr::TKyrData& project, const QString& example, const QDir& folder) {
    if (project.ScreenCount() == 0) return false;
    bool ok = save(screenEditorPicture(project.Screen(0), 0), folder, "screen-editor.png");
    const QString lumq = QFileInfo(example).dir().filePath("counter-lumq2.kyr");
    if (!QFileInfo::exists(lumq)) return ok;
    const auto counter = kyr::TKyrData::FromFile(lumq.toStdString());
    if (!counter || counter->LoadFailed() || counter->ScreenCount() == 0) return false;
    return save(screenEditorPicture(counter->Screen(0), 0), folder, "screen-editor-lumq2.png") && ok;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: kyr2shots EXAMPLE.kyr OUTDIR\n");
        return 2;
    }
    kyr::ConsoleDialog console(std::cerr, false);
    kyr::setDialogs(&console);
    kyr::setLanguage(kyr::LangEnglish);
    kyr::TerminalFonts fonts(QString::fromUtf8(KYR_FONT_DIR));
    if (!fonts.registerFonts()) return 1;

    const QTemporaryDir settingsFolder;
    kyr::Settings settings;
    settings.ascii = false;  // the example is a KYR terminal: binary link
    settings.portName = "sim:";
    kyr::TMainMDIForm main(kyr::SettingsFile(settingsFolder.filePath("kyr.ini")), settings,
                           kyr::ProgramOptions{});
    main.resize(1000, 680);
    main.show();
    // The pictures show the project where a user would keep it, not in the build's tree.
    const QString projects = QStringLiteral("/tmp/projects");
    const bool madeProjects = !QDir(projects).exists() && QDir().mkpath(projects);
    const QString example = QString::fromLocal8Bit(argv[1]);
    const QString copy = QDir(projects).filePath(QFileInfo(example).fileName());
    QFile::remove(copy);
    if (!QFile::copy(example, copy)) {
        std::fprintf(stderr, "kyr2shots: cannot copy %s to %s\n", argv[1], qPrintable(projects));
        return 1;
    }
    TKyrFileForm* form = main.OpenProjectFile(copy);
    if (form == nullptr) return 1;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) sub->showMaximized();

    auto* tabs = form->findChild<QTabBar*>("TabSet");
    if (tabs == nullptr) return 1;
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    const struct {
        TKyrFileForm::Page page;
        const char* file;
    } shots[] = {
        {TKyrFileForm::PageScreens, "main-window.png"},
        {TKyrFileForm::PageComm, "comm-tables.png"},
        {TKyrFileForm::PageExd, "exd-tables.png"},
        {TKyrFileForm::PageSetup, "setup.png"},
    };
    bool ok = true;
    // The first picture shows the project window as it opens, with its file name in its title;
    // the pages after it fill the workspace.
    auto* projectSub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    for (const auto& shot : shots) {
        if (projectSub != nullptr) {
            if (shot.page == TKyrFileForm::PageScreens) {
                projectSub->showNormal();
                projectSub->setGeometry(0, 0, 660, 360);
            } else {
                projectSub->showMaximized();
            }
        }
        tabs->setCurrentIndex(shot.page);
        ok = save(picture(main, nullptr), folder, shot.file) && ok;
    }

    tabs->setCurrentIndex(TKyrFileForm::PageScreens);
    kyr::TTerminalCommands& terminal = main.terminal();
    QImage progress;
    terminal.SetModalRunner([&](QDialog& dialog) {
        snapshotWhile(
            main, dialog,
            [&] {
                const kyr::TProgressDlg& dlg = terminal.progressDlg();
                return dlg.phaseLabel()->text() == "Screens" && dlg.gauge()->percent() >= 40 &&
                       dlg.gauge()->percent() <= 60;
            },
            progress);
        return 0;
    });
    terminal.KyrDownloadItemClick();
    ok = save(progress, folder, "progress.png") && ok;

    QImage info;
    int ticks = 0;
    terminal.SetModalRunner([&](QDialog& dialog) {
        snapshotWhile(
            main, dialog, [&] { return ++ticks > 60; }, info);
        return 0;
    });
    terminal.KyrInfoItemClick();
    ok = save(info, folder, "info.png") && ok;

    QImage clock;
    ticks = 0;
    terminal.SetModalRunner([&](QDialog& dialog) {
        snapshotWhile(
            main, dialog, [&] { return ++ticks > 60; }, clock);
        return 0;
    });
    terminal.KyrClockItemClick();
    ok = save(clock, folder, "clock.png") && ok;
    ok = menuDialogShots(main, settings, projects, folder) && ok;
    ok = fieldDialogShots(main, form->project(), folder) && ok;
    ok = printShots(form->project(), folder) && ok;
    ok = exdAndXrefShots(main, *form, folder) && ok;
    ok = multiScreenShot(main, *form, folder) && ok;
    ok = screenEditorShots(form->project(), QString::fromLocal8Bit(argv[1]), folder) && ok;
    form->project().ClearModified();
    main.mdiArea()->closeAllSubWindows();
    QFile::remove(copy);
    if (madeProjects) QDir().rmdir(projects);
    kyr::setDialogs(nullptr);
    return ok ? 0 : 1;
}
