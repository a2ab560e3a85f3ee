// How the program fits a desktop: where the main window comes up, the Window menu's list of
// windows, the modified mark in titles, files named on the command line (missing ones and
// file:// URLs), the installed font folder and --version.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <array>
#include <cstdio>
#include <memory>

#include "GuiTestSupport.h"
#include "RecordingDialog.h"
#include "app/FileForm.h"
#include "app/MainForm.h"
#include "app/Program.h"
#include "app/ProgramOptions.h"
#include "app/SettingsDlg.h"
#include "app/WindowPlacement.h"
#include "model/DataClass.h"
#include "model/Texts.h"
#include "qt/SerialDevices.h"
#include "render/TerminalFonts.h"

namespace kyr {
namespace {

// Builds each main window over an INI file in a temporary folder, so every test starts with no
// saved settings. The dialog member records the messages and beeps the program produces.
class DesktopHabitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::guiApp();
        setLanguage(LangEnglish);
    }
    // Clears every project's modified flag before the main window is destroyed, so it closes with
    // none marked modified.
    void TearDown() override {
        if (main)
            for (TKyrFileForm* form : main->projectWindows()) form->project().ClearModified();
        main.reset();
    }

    QString iniPath() const { return dir.filePath("kyr.ini"); }
    // Each call replaces the previous window. The new window reads the same INI file, so it sees
    // whatever the previous one wrote when it closed.
    TMainMDIForm& makeMain(ProgramOptions options = {}) {
        main = std::make_unique<TMainMDIForm>(SettingsFile(iniPath()), SettingsFile(iniPath()).read(),
                                              std::move(options));
        return *main;
    }
    // Each project gets the next untitled number, which gives the titles "NoName " and "NoName 1"
    // seen below.
    TKyrFileForm* newProject() {
        return main->CreateProjectWindow(TKyrData::NewProject(untitled++, 0));
    }
    // The Window menu is emitted aboutToShow by hand so it rebuilds its list. Only actions named
    // WindowListItem… are counted as window entries.
    QList<QAction*> windowList() {
        QMenu* menu = test::findNamed<QMenu>(main.get(), "WindowMenu");
        emit menu->aboutToShow();
        QList<QAction*> items;
        for (QAction* a : menu->actions())
            if (a->objectName().startsWith("WindowListItem")) items << a;
        return items;
    }

    QTemporaryDir dir;
    test::RecordingDialog dialog;
    std::unique_ptr<TMainMDIForm> main;
    int untitled = 0;
};

// firstRunGeometry centres a 1024×700 frame: on 1920×1080 that gives x = (1920−1024)/2 = 448 and y
// = (1080−700)/2 = 190. A smaller screen gets all of itself. placeOnScreen pushes a saved frame
// back inside and shrinks it to fit. For example, 1500 + 900 overruns 1920, so x becomes 1920−900
// = 1020, and y becomes 1080−600 = 480.
TEST(WindowPlacement, FirstRunAndSavedFramesStayOnTheScreen) {
    const QRect wide(0, 0, 1920, 1080);
    const QRect small(0, 0, 800, 600);
    const QRect right(1920, 24, 1280, 1000);
    EXPECT_EQ(firstRunGeometry(wide), QRect(448, 190, 1024, 700));
    EXPECT_EQ(firstRunGeometry(small), small) << "a small screen gets all of it";
    EXPECT_EQ(firstRunGeometry(right).size(), QSize(1024, 700));
    EXPECT_TRUE(right.contains(firstRunGeometry(right)));

    const struct {
        QRect saved, available, placed;
    } cases[] = {
        {{100, 80, 900, 600}, wide, {100, 80, 900, 600}},
        {{1500, 900, 900, 600}, wide, {1020, 480, 900, 600}},   // moved back inside
        {{-300, -50, 900, 600}, wide, {0, 0, 900, 600}},
        {{100, 80, 1600, 1000}, small, {0, 0, 800, 600}},      // larger than the screen
        {{2500, 300, 700, 500}, wide, {1220, 300, 700, 500}},  // saved on a screen now gone
        {{2000, 100, 700, 500}, right, {2000, 100, 700, 500}},
    };
    for (const auto& c : cases) EXPECT_EQ(placeOnScreen(c.saved, c.available), c.placed);
}

// Closing writes the frame and the maximised flag to the INI file, and the next window takes both
// back. showNormal then returns to the 500×400 frame saved before maximising.
TEST_F(DesktopHabitsTest, MainWindowComesBackWhereItWas) {
    TMainMDIForm& first = makeMain();
    const QRect screen = first.screen()->availableGeometry();
    EXPECT_EQ(first.size(), FirstRunSize.boundedTo(screen.size()));
    first.show();
    first.setGeometry(QRect(screen.topLeft() + QPoint(30, 40), QSize(500, 400)));
    first.close();
    QSettings ini(iniPath(), QSettings::IniFormat);
    EXPECT_EQ(ini.value("MainWindow/width").toInt(), 500);
    EXPECT_EQ(ini.value("MainWindow/maximized").toInt(), 0);

    TMainMDIForm& second = makeMain();
    EXPECT_EQ(second.geometry(), QRect(screen.topLeft() + QPoint(30, 40), QSize(500, 400)));
    EXPECT_FALSE(second.isMaximized());
    second.showMaximized();
    second.close();

    TMainMDIForm& third = makeMain();
    EXPECT_TRUE(third.windowState() & Qt::WindowMaximized) << "maximised again";
    third.showNormal();
    EXPECT_EQ(third.geometry().size(), QSize(500, 400)) << "the normal frame is kept";
}

// Entries carry a numbered & accelerator, and the active window's entry is checked. Triggering the
// entry of a minimised window activates and restores it. After all subwindows close, the list is
// empty.
TEST_F(DesktopHabitsTest, WindowMenuListsTheOpenWindows) {
    makeMain().show();
    EXPECT_TRUE(windowList().isEmpty());
    TKyrFileForm* a = newProject();
    TKyrFileForm* b = newProject();
    QList<QAction*> items = windowList();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), "&1 NoName ");
    EXPECT_EQ(items[1]->text(), "&2 NoName 1");
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_TRUE(items[1]->isChecked()) << "the active window";
    EXPECT_EQ(main->activeProjectWindow(), b);

    main->mdiArea()->subWindowList().front()->showMinimized();
    items[0]->trigger();
    EXPECT_EQ(main->activeProjectWindow(), a);
    EXPECT_FALSE(main->mdiArea()->activeSubWindow()->isMinimized());
    items = windowList();
    EXPECT_TRUE(items[0]->isChecked());

    main->mdiArea()->closeAllSubWindows();
    EXPECT_TRUE(windowList().isEmpty());
}

// Titles change only when AppIdle runs, so each step calls it. The main title follows the active
// project, and setting then clearing the flag leaves no mark.
TEST_F(DesktopHabitsTest, TitlesMarkAModifiedProjectAndFollowTheActiveOne) {
    makeMain().show();
    EXPECT_EQ(main->windowTitle(), "KYR2");
    TKyrFileForm* a = newProject();
    main->AppIdle();
    EXPECT_EQ(a->windowTitle(), "NoName ");
    EXPECT_EQ(main->windowTitle(), "KYR2 - NoName ");

    a->project().SetModified();
    main->AppIdle();
    EXPECT_EQ(a->windowTitle(), "NoName *");
    EXPECT_EQ(main->windowTitle(), "KYR2 - NoName *");

    TKyrFileForm* b = newProject();
    main->AppIdle();
    EXPECT_EQ(main->windowTitle(), "KYR2 - NoName 1");
    EXPECT_EQ(a->windowTitle(), "NoName *");

    b->project().SetModified();
    b->project().ClearModified();
    main->AppIdle();
    EXPECT_EQ(b->windowTitle(), "NoName 1");
}

TEST_F(DesktopHabitsTest, CommandLineFilesMissingOrGivenAsUrls) {
    const QString project = dir.filePath("pump.kyr");
    ASSERT_TRUE(QFile::copy(QString(KYR_EXAMPLES_DIR) + "/pump-grand-cyrillic.kyr", project));
    const QString missing = dir.filePath("gone.kyr");
    const QString other = dir.filePath("notes.txt");
    // Creates an empty file; the temporary QFile closes it when it is destroyed at the end of the
    // statement.
    QFile(other).open(QIODevice::WriteOnly);

    ProgramOptions options = parseCommandLine({QUrl::fromLocalFile(project).toString(), missing});
    EXPECT_EQ(options.files, QStringList({project, missing}));
    makeMain(options).show();
    ASSERT_EQ(main->projectWindowCount(), 1);
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{" File not found."});

    dialog.clear();
    main.reset();
    makeMain(parseCommandLine({other})).show();
    EXPECT_EQ(main->projectWindowCount(), 0);
    EXPECT_TRUE(dialog.entries.empty()) << "an existing file that is no project is ignored";
}

// A folder named like a project is reported by its full path, whether it comes from the command
// line or the recent-files list. Triggering a recent entry that is missing or a folder opens
// nothing and shows a warning.
TEST_F(DesktopHabitsTest, MissingFilesAndFoldersAreReportedFromTheRecentListAndCommandLine) {
    const QString missing = dir.filePath("gone.kyr");
    const QString folder = dir.filePath("folder.kyr");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.kyr"));
    const std::string folderText = folder.toStdString() + " is a folder, not a project file.";

    makeMain(parseCommandLine({folder})).show();
    EXPECT_EQ(main->projectWindowCount(), 0);
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{folderText});

    const struct {
        QString file;
        std::string text;
    } cases[] = {{missing, " File not found."}, {folder, folderText}};
    for (const auto& c : cases) {
        dialog.clear();
        main->AddRecentFile(c.file.toStdString());
        QAction* item = test::findNamed<QAction>(main.get(), "RecentFile1");
        ASSERT_NE(item, nullptr);
        item->trigger();
        EXPECT_EQ(main->projectWindowCount(), 0);
        EXPECT_EQ(dialog.texts(), std::vector<std::string>{c.text}) << c.file.toStdString();
        EXPECT_EQ(dialog.entries.back().kind, MsgKind::Warning);
    }
}

TEST(ProgramOptionsUrls, FileUrlsStandForTheirFiles) {
    const struct {
        QString argument;
        QString file;
    } cases[] = {
        {"a.kyr", "a.kyr"},
        {"/home/u/a b.kyr", "/home/u/a b.kyr"},
        {"file:///home/u/a%20b.kyr", "/home/u/a b.kyr"},
        {"file:///tmp/%C5%BElu%C5%A5ou%C4%8Dk%C3%BD.kyr", QString::fromUtf8("/tmp/žluťoučký.kyr")},
        {"/tmp/100%.kyr", "/tmp/100%.kyr"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseCommandLine({c.argument}).files, QStringList{c.file}) << c.argument.toStdString();
}

// fontFolders lists the program's folder first, then share/kyr2 beside its parent. With the fonts
// only in the data folder, registration succeeds. Once a damaged copy sits beside the program,
// that copy is read, registration fails, and the file is named in upper case.
TEST(InstalledFonts, FoundBesideTheProgramFirstThenInTheDataFolder) {
    EXPECT_EQ(fontFolders("/usr/bin"), QStringList({"/usr/bin", "/usr/share/kyr2"}));
    EXPECT_EQ(fontFolders("/opt/x/bin"), QStringList({"/opt/x/bin", "/opt/x/share/kyr2"}));

    test::guiApp();
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("usr/bin"));
    ASSERT_TRUE(QDir(root.path()).mkpath("usr/share/kyr2"));
    const QString data = root.filePath("usr/share/kyr2");
    for (const char* name : {"kyrfont.fon", "kyrfontr.fon"})
        ASSERT_TRUE(QFile::copy(QString(KYR_FONT_DIR) + "/" + name, data + "/" + name));
    test::RecordingDialog dialog;
    {
        TerminalFonts fonts(fontFolders(root.filePath("usr/bin")));
        EXPECT_TRUE(fonts.registerFonts());
        EXPECT_TRUE(fonts.hasFace(CharSet::Cyrillic));
    }
    // A damaged font beside the program is the one read, and reported.
    QFile damaged(root.filePath("usr/bin/kyrfontr.fon"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a font");
    damaged.close();
    TerminalFonts fonts(fontFolders(root.filePath("usr/bin")));
    EXPECT_FALSE(fonts.registerFonts());
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{"Cannot read file KYRFONTR.FON"});
}

// The label describes whatever is typed. "sim:" gets the built-in text in the current language
// once SetLanguageTexts runs. An unknown device gets an empty label, and each listed device gets
// exactly what describeDevice returns.
TEST_F(DesktopHabitsTest, DeviceChoiceDescribesTheDeviceAsPortsDoes) {
    makeMain();
    auto* names = test::findNamed<QComboBox>(main->settingsDlg(), "PortNameComboBox");
    auto* about = test::findNamed<QLabel>(main->settingsDlg(), "PortDescriptionLabel");
    ASSERT_NE(about, nullptr);
    names->setEditText("sim:");
    EXPECT_EQ(about->text(), "simulated terminal (built in)");
    setLanguage(LangCzech);
    main->SetLanguageTexts();
    names->setEditText("sim:");
    EXPECT_EQ(about->text(), QString::fromUtf8("simulovaný terminál (vestavěný)"));
    setLanguage(LangEnglish);
    names->setEditText("/dev/no-such-device");
    EXPECT_EQ(about->text(), "");
    for (const SerialDevice& device : systemSerialDevices()) {
        names->setEditText(QString::fromStdString(device.name));
        EXPECT_EQ(about->text().toStdString(), describeDevice(device));
    }
}

// Runs the built program with --version and reads its first line. pclose is called on the released
// pointer so its exit status can be checked, which the deleter would discard.
TEST(DesktopProgram, VersionNeedsNoWindow) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(KYR2_PATH " --version", "r"), pclose);
    ASSERT_TRUE(pipe);
    std::array<char, 128> line{};
    ASSERT_NE(fgets(line.data(), line.size(), pipe.get()), nullptr);
    EXPECT_STREQ(line.data(), "kyr2 (KYR2) 2.60\n");
    EXPECT_EQ(pclose(pipe.release()), 0);
}

}  // namespace
}  // namespace kyr
