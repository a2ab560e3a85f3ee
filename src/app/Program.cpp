/*
 * Starts the program. runProgram answers a lone "--version" before any application object exists.
 * Otherwise it creates the QApplication, fills a ProgramStart from the real command line, the
 * default settings path and the font folders, and hands it to runMainWindow. That function reads
 * the settings, sets the language, parses the options, registers the fonts, then shows the main
 * window and runs the loop. The mainWindowChanged callback keeps the dialog helper's parent window
 * pointing at the main window while it exists. An exception that escapes the run is shown as an
 * error and ends with status 1.
 */
#include "app/Program.h"

#include <QApplication>
#include <QDir>
#include <exception>
#include <iostream>
#include <string_view>

#include "app/MainForm.h"
#include "app/ProgramIcon.h"
#include "app/ProgramOptions.h"
#include "render/TerminalFonts.h"
#include "model/Texts.h"
#include "model/Version.h"
#include "qt/QtDialog.h"
#include "qt/QtText.h"
#include "qt/Settings.h"

namespace kyr {

int runMainWindow(const ProgramStart& start) {
    SettingsFile iniFile(start.settingsPath);
    Settings settings = iniFile.read();
    // Set before the fonts and the window, so every text shown from here on uses the chosen
    // language.
    setLanguage(settings.language);
    ProgramOptions options = parseCommandLine(start.arguments);

    TerminalFonts fonts(start.fontFolders);
    // A font that cannot be registered ends the run with status 1, before any window is built.
    if (!fonts.registerFonts()) return 1;

    QApplication::setApplicationDisplayName(QString());
    TMainMDIForm mainForm(std::move(iniFile), std::move(settings), std::move(options));
    // The callback is told of the window only after it is built, and of nullptr below, before
    // mainForm is destroyed at the end of this scope.
    if (start.mainWindowChanged) start.mainWindowChanged(&mainForm);
    mainForm.show();
    const int status = start.loop ? start.loop() : QApplication::exec();
    if (start.mainWindowChanged) start.mainWindowChanged(nullptr);
    return status;
}

// The folder beside the program comes first and the data folder second; cleanPath folds the
// relative KYR_DATA_FROM_BIN part into a plain path.
QStringList fontFolders(const QString& programFolder) {
    return {programFolder, QDir::cleanPath(QDir(programFolder).filePath(KYR_DATA_FROM_BIN))};
}

int runProgram(int argc, char** argv) {
    // Checked before QApplication is built, so printing the version needs no window system.
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << VersionLine("kyr2") << '\n';
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("KYR2");
    QApplication::setOrganizationName("KYR2");
    QApplication::setWindowIcon(programIcon());
    QtDialog dialog;
    try {
        ProgramStart start;
        start.arguments = app.arguments().mid(1);
        start.settingsPath = SettingsFile::defaultPath();
        start.fontFolders = fontFolders(QCoreApplication::applicationDirPath());
        // The dialog is declared before the try, so it outlives the main window that this lambda
        // reports to it.
        start.mainWindowChanged = [&dialog](QWidget* window) { dialog.setParentWindow(window); };
        return runMainWindow(start);
    } catch (const std::exception& e) {
        showError(e.what());
    } catch (...) {
        showError("Internal error");
    }
    return 1;
}

}  // namespace kyr
