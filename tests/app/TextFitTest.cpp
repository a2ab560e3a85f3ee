/*
 * Checks, in each of the three languages, that no visible label, button or group box in the
 * program's windows gets less width than its text needs. Each parameterised test sets the language
 * from its parameter, then builds the project pages, main-window dialogs, field dialogs or screen
 * editor. It lets them lay out and collects the texts that would be cut, each reported with object
 * name, text, needed and given width. One plain test checks the Czech radio button's text in every
 * language.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "RecordingDialog.h"
#include "app/AboutDlg.h"
#include "app/BarDlg.h"
#include "app/ButtDlg.h"
#include "app/FileDlg.h"
#include "app/FileForm.h"
#include "app/KyrClockForm.h"
#include "app/KyrInfoForm.h"
#include "app/MainForm.h"
#include "app/MnumDlg.h"
#include "app/MstrDlg.h"
#include "app/Progress.h"
#include "app/ScreenFrm.h"
#include "app/SettingsDlg.h"
#include "app/SstrDlg.h"
#include "app/TerminalCommands.h"
#include "app/TypeDlg.h"
#include "model/DataClass.h"
#include "model/Func.h"
#include "model/Texts.h"

namespace kyr {
namespace {

// Protocol value set on every new project before its pages or field dialogs are measured.
constexpr int ProtocolOmron = 1;

// The labels and buttons of `window` whose text needs more room than they were given.
std::vector<std::string> cutTexts(const QWidget* window) {
    std::vector<std::string> cut;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        // Widgets hidden relative to the window are skipped; isVisibleTo does not depend on
        // whether the window itself is shown.
        if (!w->isVisibleTo(window)) continue;
        QString text;
        int needed = 0;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            // Word-wrapped labels can grow in height, so only single-line labels are measured
            // against their minimum width.
            if (label->wordWrap() || label->text().isEmpty()) continue;
            text = label->text();
            needed = label->minimumSizeHint().width();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            if (button->text().isEmpty()) continue;
            text = button->text();
            // Buttons are measured by their preferred width, labels and group boxes by their
            // minimum width.
            needed = button->sizeHint().width();
        } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            if (group->title().isEmpty()) continue;
            text = group->title();
            needed = group->minimumSizeHint().width();
        } else {
            continue;
        }
        // Each cut text gives one line naming the object, its text and both widths, so an empty
        // vector means everything fits.
        if (needed > w->width())
            cut.push_back(w->objectName().toStdString() + " \"" + text.toStdString() + "\" needs " +
                          std::to_string(needed) + ", has " + std::to_string(w->width()));
    }
    return cut;
}

// Shows `window` at the size it takes by itself and checks its texts.
void expectFits(QWidget* window, const std::string& what) {
    // processEvents lets the layout settle before widths are read; hiding again leaves the window
    // as it was for the next check.
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(cutTexts(window), std::vector<std::string>{}) << what;
    window->hide();
}

// Indexed by the test parameter, which the names assume to be the language value: 0 Czech, 1
// German, 2 English.
const char* const LanguageNames[] = {"Czech", "German", "English"};

class TextFitTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        test::guiApp();
        setLanguage(static_cast<std::uint8_t>(GetParam()));
    }
    void TearDown() override { setLanguage(LangEnglish); }

    std::string in(const std::string& what) const { return what + " in " + LanguageNames[GetParam()]; }

    QTemporaryDir dir;
    test::RecordingDialog dialog;
};

TEST_P(TextFitTest, EveryPageOfTheProjectWindow) {
    TMainMDIForm main(SettingsFile(dir.filePath("kyr.ini")), Settings{}, ProgramOptions{});
    main.show();
    // Six terminal types, each opened in a new project window and measured on all four tabs.
    for (const std::uint8_t type : {0, 1, 2, 3, 4, 7}) {
        auto project = TKyrData::NewProject(0, type);
        project->Setup().SetProtocol(ProtocolOmron);
        TKyrFileForm* form = main.CreateProjectWindow(std::move(project));
        QApplication::processEvents();
        for (const int page : {TKyrFileForm::PageScreens, TKyrFileForm::PageComm,
                               TKyrFileForm::PageExd, TKyrFileForm::PageSetup}) {
            ASSERT_TRUE(form->TabSetChange(page));
            QApplication::processEvents();
            EXPECT_EQ(cutTexts(form), std::vector<std::string>{})
                << in("type " + std::to_string(type) + ", page " + std::to_string(page));
        }
        // Marked unmodified before closing, and deferred deletions are processed so the closed
        // form is destroyed before the next type opens.
        form->project().ClearModified();
        main.mdiArea()->closeAllSubWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(cutTexts(&main), std::vector<std::string>{}) << in("main window");
}

TEST_P(TextFitTest, TheDialogsOfTheMainWindow) {
    TMainMDIForm main(SettingsFile(dir.filePath("kyr.ini")), Settings{}, ProgramOptions{});
    main.show();
    // Applies the current language's texts before the dialogs are measured.
    main.SetLanguageTexts();
    expectFits(main.settingsDlg(), in("settings"));
    expectFits(main.typeDlg(), in("new file"));
    expectFits(main.aboutBox(), in("about"));
    TFileInfoDlg& files = main.fileDlg();
    // One file dialog serves four modes, each measured after setMode.
    for (const auto mode : {TFileInfoDlg::Mode::OpenProject, TFileInfoDlg::Mode::SaveProject,
                            TFileInfoDlg::Mode::FirmwareM, TFileInfoDlg::Mode::FirmwareLum}) {
        files.setMode(mode);
        expectFits(&files, in("file dialog " + std::to_string(static_cast<int>(mode))));
    }
    expectFits(&main.terminal().progressDlg(), in("progress"));
    expectFits(&main.terminal().infoForm(), in("terminal info"));
    expectFits(&main.terminal().clockForm(), in("terminal clock"));
}

TEST_P(TextFitTest, TheFieldDialogs) {
    // The field dialogs of terminal types 0 and 7, all built with the same context.
    for (const std::uint8_t type : {0, 7}) {
        auto project = TKyrData::NewProject(0, type);
        project->Setup().SetProtocol(ProtocolOmron);
        const FieldDialogContext context{9, CharSet::Latin};
        TFunc number(*project, TFunc::KindNum);
        TMnumForm numberForm(number, context);
        expectFits(&numberForm, in("number"));
        TFunc text(*project, TFunc::KindTxt);
        TMstrForm textForm(text, context);
        expectFits(&textForm, in("text"));
        TFunc selected(*project, TFunc::KindTxs);
        TSstrForm selectedForm(selected, context);
        expectFits(&selectedForm, in("selected text"));
        TFunc bit(*project, TFunc::KindBit);
        TButtForm bitForm(bit, context);
        expectFits(&bitForm, in("bit"));
        TFunc bar(*project, TFunc::KindBar);
        TBarForm barForm(bar, context);
        expectFits(&barForm, in("bargraph"));
    }
}

TEST_P(TextFitTest, TheScreenEditor) {
    for (const std::uint8_t type : {0, 2, 5, 9}) {
        auto project = TKyrData::NewProject(0, type);
        TKyrScreen& screen = project->AddScreen(999, 0);
        TScreenForm editor;
        editor.Open(&screen);
        // The editor is sized for its project first, since expectFits measures it at the size it
        // already has.
        editor.resize(TScreenForm::editorSize(*project));
        expectFits(&editor, in("screen editor, type " + std::to_string(type)));
    }
}

TEST(SettingsLanguageNames, CzechIsWrittenWithItsDiacriticsInEveryLanguage) {
    test::guiApp();
    TSettingsDlg settings;
    for (const std::uint8_t language : {LangCzech, LangGerman, LangEnglish}) {
        setLanguage(language);
        settings.SetLanguageTexts();
        auto* czech = test::findNamed<QAbstractButton>(&settings, "CzechRadioButton");
        ASSERT_NE(czech, nullptr);
        // The button keeps the Czech name with its diacritics and the & mnemonic marker before the
        // final 'a', whatever the language.
        EXPECT_EQ(czech->text().toStdString(), "Češtin&a") << int(language);
    }
    setLanguage(LangEnglish);
}

// Test names carry the language name instead of the parameter number.
INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return std::string(LanguageNames[info.param]); });

}  // namespace
}  // namespace kyr
