/*
 * Checks that the program writes project files byte for byte as the model writes them directly.
 * For each terminal type, a new project is saved twice, once by TKyrData::SaveToFile and once
 * through the window's Save As dialog, and the two files are compared. Each example file is opened
 * from a temporary copy, marked modified, saved with File Save and compared with the example. Each
 * test gets a fresh main form whose settings file lives in a temporary folder. Before closing
 * windows, each project's modified flag is cleared so that no save question comes up, and each
 * test ends by expecting the recording dialog to have shown no message at all.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "GuiTestSupport.h"
#include "RecordingDialog.h"
#include "app/FileForm.h"
#include "app/MainForm.h"
#include "model/DataClass.h"
#include "model/ProjectWriter.h"
#include "model/TermTypes.h"
#include "model/Texts.h"

namespace kyr {
namespace {

// What the program writes compared with what the command-line tool writes: a project
// shown in its window and saved unchanged must keep every byte.
class ProgramSavesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The GUI application must exist before any widget is built, and English is set so that
        // texts and dialog captions match what the tests expect.
        test::guiApp();
        setLanguage(LangEnglish);
        main = std::make_unique<TMainMDIForm>(SettingsFile(dir.filePath("kyr.ini")), Settings{},
                                              ProgramOptions{});
        main->show();
    }
    void TearDown() override {
        // Modified flags are cleared before the main form is destroyed, so closing its windows
        // cannot stop on a save question.
        for (TKyrFileForm* form : main->projectWindows()) form->project().ClearModified();
        main.reset();
        setLanguage(LangEnglish);
    }

    // Saves the window's project through Save As under `path`, the description as the
    // dialog proposes it.
    void saveAs(TKyrFileForm* form, const QString& path) {
        // The handler is registered before SaveAs because SaveAs blocks inside the modal dialog.
        // The full path is typed into the name field, so the dialog's current folder does not
        // matter.
        test::whenModal([path](QWidget* modal) {
            test::findNamed<QLineEdit>(modal, "FileNameEdit")->setText(path);
            test::findNamed<QPushButton>(modal, "OkBtn")->click();
        });
        ASSERT_TRUE(form->SaveAs()) << path.toStdString();
    }
    static QByteArray bytes(const QString& path) {
        QFile f(path);
        // A file that cannot be opened reads as an empty array, so a missing file compares equal
        // only to another missing or empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void closeAll() {
        for (TKyrFileForm* form : main->projectWindows()) form->project().ClearModified();
        main->mdiArea()->closeAllSubWindows();
        // Flushing deferred deletions destroys the closed windows now, so the next iteration
        // starts with no project window open.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir dir;
    test::RecordingDialog dialog;
    std::unique_ptr<TMainMDIForm> main;
};

TEST_F(ProgramSavesTest, ANewProjectSavedUnchangedIsTheCommandLinesNewProject) {
    // Every terminal type from 0 to TermTypeCount - 1 is tried. NewProject is called once for each
    // side, so both saves start from a fresh project built the same way.
    for (int type = 0; type < TermTypeCount; ++type) {
        const auto t = static_cast<std::uint8_t>(type);
        const QString cli = dir.filePath(QString("cli%1.kyr").arg(type));
        ASSERT_TRUE(TKyrData::NewProject(0, t)->SaveToFile(cli.toStdString(), ""));
        TKyrFileForm* form = main->CreateProjectWindow(TKyrData::NewProject(0, t));
        const QString program = dir.filePath(QString("program%1.kyr").arg(type));
        saveAs(form, program);
        // The bytes are compared as std::string so that a mismatch prints both contents, tagged
        // with the type that failed.
        EXPECT_EQ(bytes(program).toStdString(), bytes(cli).toStdString()) << "type " << type;
        closeAll();
    }
    EXPECT_TRUE(dialog.texts().empty()) << ::testing::PrintToString(dialog.texts());
}

TEST_F(ProgramSavesTest, EveryExampleOpenedAndSavedKeepsItsBytes) {
    const QDir examples(KYR_EXAMPLES_DIR);
    // Only files ending in .kyr are taken, sorted by name, so the examples are saved and reported
    // in a stable order.
    const QStringList names = examples.entryList({"*.kyr"}, QDir::Files, QDir::Name);
    // An empty folder would let the loop pass without checking anything, so at least one example
    // is required.
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        // A copy is opened, so that nothing can touch the example itself.
        const QString copy = dir.filePath(name);
        ASSERT_TRUE(QFile::copy(examples.filePath(name), copy));
        TKyrFileForm* form = main->OpenProjectFile(copy);
        ASSERT_NE(form, nullptr) << name.toStdString();
        // Marking the project modified makes File Save actually write. AppIdle then refreshes the
        // action states, without which File Save stays disabled for an unmodified project (as
        // SaveCommandStateFollowsTheProject shows).
        form->project().SetModified();
        main->AppIdle();
        main->action(Cmd::FileSave)->trigger();
        // A successful save must clear the modified flag as well as reproduce the example's bytes.
        EXPECT_FALSE(form->project().IsModified()) << name.toStdString();
        EXPECT_EQ(bytes(copy).toStdString(), bytes(examples.filePath(name)).toStdString())
            << name.toStdString();
        closeAll();
    }
    EXPECT_TRUE(dialog.texts().empty()) << ::testing::PrintToString(dialog.texts());
}

}  // namespace
}  // namespace kyr
