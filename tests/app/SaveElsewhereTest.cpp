/*
 * Saves a project through the program's own file dialog into a folder other than the one it was
 * opened from, reaching the folder in five ways: a typed full path, activated folder list items, a
 * mouse click followed by OK, the Enter key in the folder list, and focus moving into the file
 * list. SetUp writes a one-screen project to first/project.kyr, keeps its bytes, opens it, then
 * adds screen 7 and marks the project modified. expectSavedAs then checks four things: the opened
 * file kept its bytes, the target holds both screens, the window's file name, title and modified
 * flag follow the target, and the target heads the recent list. The click and press helpers send
 * synthetic mouse and key events straight to the widgets.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "GuiTestSupport.h"
#include "RecordingDialog.h"
#include "app/FileForm.h"
#include "app/MainForm.h"
#include "model/DataClass.h"
#include "model/Texts.h"

namespace kyr {
namespace {

// Save As through the program's file dialog into a folder other than the project's: the
// new file gets the project, the opened file keeps every byte, the window takes the new name.
class SaveElsewhereTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::guiApp();
        setLanguage(LangEnglish);
        // The two sibling folders under the temporary folder give the dialog a common parent to
        // move up to and another folder to move down into.
        ASSERT_TRUE(QDir(dir.path()).mkpath("first"));
        ASSERT_TRUE(QDir(dir.path()).mkpath("second"));
        original = dir.filePath("first/project.kyr");
        auto project = TKyrData::NewProject(0, 0);
        project->Setup().SetProtocol(1);
        project->AddScreen(5, 0);
        ASSERT_TRUE(project->SaveToFile(original.toStdString(), ""));
        // The original bytes are taken before any window opens the file, so expectSavedAs can
        // prove the opened file was never written.
        originalBytes = bytes(original);
        main = std::make_unique<TMainMDIForm>(SettingsFile(dir.filePath("kyr.ini")), Settings{},
                                              ProgramOptions{});
        main->show();
        form = main->OpenProjectFile(original);
        ASSERT_NE(form, nullptr);
        // A change the saved file must carry and the opened one must not.
        form->project().AddScreen(7, 1);
        form->project().SetModified();
    }
    void TearDown() override {
        for (TKyrFileForm* f : main->projectWindows()) f->project().ClearModified();
        main.reset();
    }

    static QByteArray bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QListWidgetItem* itemFor(QListWidget* list, const QString& path) {
        // Folder list items carry their full path under Qt::UserRole, and an item must match the
        // given path exactly. Without a match the function returns nullptr.
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toString() == path) return list->item(i);
        return nullptr;
    }
    static void click(QListWidget* list, QListWidgetItem* item) {
        // The item rectangle is in viewport coordinates, and the events go to the viewport, where
        // the list handles the mouse. The press carries the held left button, and the release
        // carries none.
        const QPointF at = list->visualItemRect(item).center();
        const QPointF global = list->viewport()->mapToGlobal(at);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, global, Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &event);
        }
    }
    static void press(QWidget* widget, int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    void expectSavedAs(const QString& target) {
        EXPECT_EQ(bytes(original), originalBytes) << "the opened file keeps every byte";
        ASSERT_TRUE(QFile::exists(target));
        auto saved = TKyrData::FromFile(target.toStdString());
        // The target is read back through the model, and its two screens, 5 and 7, show that the
        // change made in the window was saved.
        EXPECT_EQ(saved->ScreenCount(), 2);
        EXPECT_EQ(form->project().FileName(), target.toStdString());
        EXPECT_EQ(form->windowTitle(), target);
        EXPECT_FALSE(form->project().IsModified());
        EXPECT_EQ(main->recentFiles().files().front(), target.toStdString());
    }

    QTemporaryDir dir;
    test::RecordingDialog dialog;
    std::unique_ptr<TMainMDIForm> main;
    TKyrFileForm* form = nullptr;
    QString original;
    QByteArray originalBytes;
};

TEST_F(SaveElsewhereTest, ANameWithItsFolderTyped) {
    const QString target = dir.filePath("second/copy.kyr");
    test::whenModal([&](QWidget* modal) {
        test::findNamed<QLineEdit>(modal, "FileNameEdit")->setText(target);
        test::findNamed<QPushButton>(modal, "OkBtn")->click();
    });
    EXPECT_TRUE(form->SaveAs());
    expectSavedAs(target);
    EXPECT_TRUE(dialog.texts().empty()) << ::testing::PrintToString(dialog.texts());
}

TEST_F(SaveElsewhereTest, TheFolderOpenedInTheDirectoryListKeepsTheProposedName) {
    const QString target = dir.filePath("second/project.kyr");
    test::whenModal([&](QWidget* modal) {
        auto* folders = test::findNamed<QListWidget>(modal, "DirectoryListBox");
        // Up to the common folder, then down into the other one, as double clicks do.
        emit folders->itemActivated(itemFor(folders, QDir::cleanPath(dir.path())));
        emit folders->itemActivated(itemFor(folders, dir.filePath("second")));
        test::findNamed<QPushButton>(modal, "OkBtn")->click();
    });
    EXPECT_TRUE(form->SaveAs());
    expectSavedAs(target);
    EXPECT_TRUE(dialog.texts().empty()) << ::testing::PrintToString(dialog.texts());
}

TEST_F(SaveElsewhereTest, AFolderOnlyHighlightedIsOpenedByOkBeforeAnythingIsWritten) {
    const QString target = dir.filePath("second/project.kyr");
    bool stayedOpen = false;
    QString shownFolder;
    test::whenModal([&](QWidget* modal) {
        auto* folders = test::findNamed<QListWidget>(modal, "DirectoryListBox");
        emit folders->itemActivated(itemFor(folders, QDir::cleanPath(dir.path())));
        // The click only highlights the folder. The first OK must open the highlighted folder
        // rather than save, so the dialog stays open with that folder current. The second OK then
        // saves under the proposed name, project.kyr.
        click(folders, itemFor(folders, dir.filePath("second")));
        auto* ok = test::findNamed<QPushButton>(modal, "OkBtn");
        ok->click();
        stayedOpen = modal->isVisible();
        shownFolder = folders->currentItem()->data(Qt::UserRole).toString();
        ok->click();
    });
    // Without an answer the overwrite question, had it come, would keep the file.
    EXPECT_TRUE(form->SaveAs());
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(shownFolder, dir.filePath("second"));
    expectSavedAs(target);
    EXPECT_TRUE(dialog.texts().empty()) << ::testing::PrintToString(dialog.texts());
}

TEST_F(SaveElsewhereTest, EnterInTheDirectoryListOpensTheFolderAndKeepsTheDialog) {
    const QString target = dir.filePath("second/other.kyr");
    bool stayedOpen = false;
    test::whenModal([&](QWidget* modal) {
        auto* folders = test::findNamed<QListWidget>(modal, "DirectoryListBox");
        emit folders->itemActivated(itemFor(folders, QDir::cleanPath(dir.path())));
        folders->setFocus();
        // Return in the folder list opens the highlighted folder without closing the dialog.
        // Return in the name field then saves other.kyr into that folder.
        folders->setCurrentItem(itemFor(folders, dir.filePath("second")));
        press(folders, Qt::Key_Return);
        stayedOpen = modal->isVisible();
        auto* name = test::findNamed<QLineEdit>(modal, "FileNameEdit");
        name->setText("other.kyr");
        press(name, Qt::Key_Return);
    });
    EXPECT_TRUE(form->SaveAs());
    EXPECT_TRUE(stayedOpen);
    expectSavedAs(target);
}

TEST_F(SaveElsewhereTest, MovingIntoTheFileListKeepsTheTypedName) {
    const QString target = dir.filePath("first/renamed.kyr");
    test::whenModal([&](QWidget* modal) {
        auto* name = test::findNamed<QLineEdit>(modal, "FileNameEdit");
        name->setText("renamed.kyr");
        auto* files = test::findNamed<QListWidget>(modal, "FileListBox");
        // The synthetic focus-in on the file list must not overwrite the name already typed, so OK
        // saves renamed.kyr in the project's own folder.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(files, &focusIn);
        EXPECT_EQ(name->text(), "renamed.kyr");
        test::findNamed<QPushButton>(modal, "OkBtn")->click();
    });
    EXPECT_TRUE(form->SaveAs());
    expectSavedAs(target);
}

}  // namespace
}  // namespace kyr
