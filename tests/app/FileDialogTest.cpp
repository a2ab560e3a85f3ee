/*
 * Tests previewDescription and the TFileInfoDlg file dialog. The parser is checked against a table
 * of file heads. For the dialog, the fixture writes four files and a subdirectory into a temporary
 * directory and points the dialog at it. Each test then drives the dialog through its named child
 * widgets and checks the title, the file list, the description memo and what accept() leaves in
 * result() and fullFileName(). test::RecordingDialog counts beeps, collects message texts and
 * hands out queued answers, so the checks run without a real message box.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "GuiTestSupport.h"
#include "RecordingDialog.h"
#include "app/DescriptionPreview.h"
#include "app/FileDlg.h"
#include "model/Texts.h"

namespace kyr {
namespace {

TEST(DescriptionPreviewTest, ShowsTheDescriptionSectionOnly) {
    using Kind = DescriptionPreview::Kind;
    // One row per file head: the expected kind and the text the preview should carry. The rows
    // cover CRLF turning into \n and dropping the trailing blank line, indentation and an
    // upper-case section name, a cut after five lines (six given), brackets inside a line, bytes
    // outside ASCII, an [Info]-only head, a near-miss section name, and heads with no section at
    // all, including empty and whitespace-only ones.
    struct Case {
        std::string head;
        Kind kind;
        std::string text;
    } cases[] = {
        {"[Descr]\r\nLine one\r\nLine two\r\n\r\n[Info]\r\n KYRB\r\n", Kind::Description,
         "Line one\nLine two"},
        {"\r\n\t  [DESCR]\r\n  indented\r\n[Info]\r\n", Kind::Description, "indented"},
        {"[Descr]\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n", Kind::Description, "1\n2\n3\n4\n5"},
        {"[Descr]\r\na [b]\r\n[Info]", Kind::Description, "a [b]"},
        {"[Descr]\r\n\x8a\xe9\r\n", Kind::Description, "Šé"},
        {"[Info]\r\n KYRB\r\n", Kind::Nothing, ""},
        {"[Description]\r\nx\r\n", Kind::Nothing, ""},
        {"Hello world", Kind::NotKyr, ""},
        {"", Kind::NotKyr, ""},
        {"   \r\n", Kind::NotKyr, ""},
    };
    // The head is streamed into each failure message, so a failing row can be identified.
    for (const Case& c : cases) {
        const DescriptionPreview p = previewDescription(c.head);
        EXPECT_EQ(p.kind, c.kind) << c.head;
        EXPECT_EQ(p.text, c.text) << c.head;
    }
}

// The header "[Descr]\r\n" is 9 bytes, followed by 600 'x' for 609 in all. A text of PreviewBytes
// - 9 characters shows that only the first PreviewBytes bytes were read.
TEST(DescriptionPreviewTest, ReadsNoMoreThanTheFirst501Bytes) {
    std::string head = "[Descr]\r\n" + std::string(600, 'x');
    const DescriptionPreview p = previewDescription(head);
    EXPECT_EQ(p.text.size(), PreviewBytes - 9);
}

class FileDialogTest : public ::testing::Test {
protected:
    // one.kyr has a description, two.KYR has an upper-case extension and no description, plain.kyr
    // has no section, and image.hex only matches the hex mask. setDirectory comes last, so the
    // listing already sees every file and "sub".
    void SetUp() override {
        test::guiApp();
        setLanguage(LangEnglish);
        write("one.kyr", "[Descr]\r\nFirst project\r\n[Info]\r\n KYRB\r\n");
        write("two.KYR", "[Info]\r\n KYRB\r\n");
        write("plain.kyr", "just text");
        write("image.hex", ":00000001FF\r\n");
        QDir(dir.path()).mkdir("sub");
        dlg.setDirectory(dir.path());
    }
    // ASSERT_TRUE in this void helper returns only from the helper, not from the calling test.
    void write(const char* name, const QByteArray& text) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QLineEdit* nameEdit() { return test::findNamed<QLineEdit>(&dlg, "FileNameEdit"); }
    QPlainTextEdit* memo() { return test::findNamed<QPlainTextEdit>(&dlg, "DescriptionMemo"); }
    // Item texts in display order, so the comparisons below also check sorting.
    QStringList files() {
        QStringList names;
        auto* list = test::findNamed<QListWidget>(&dlg, "FileListBox");
        for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
        return names;
    }

    // Members are built in declaration order before SetUp runs, so this initializer is what makes
    // the application exist before the dialog's constructor.
    int appReady_ = (test::guiApp(), 0);  // the dialog below needs the application
    QTemporaryDir dir;
    // Collects beeps and message texts and supplies the answers queued in it, as read by the tests
    // below.
    test::RecordingDialog dialog;
    TFileInfoDlg dlg;
};

TEST_F(FileDialogTest, ListsTheFilesOfTheMaskAndTheDirectories) {
    // The default mask matches .kyr case-insensitively and leaves image.hex out; names come
    // sorted.
    EXPECT_EQ(files(), (QStringList{"one.kyr", "plain.kyr", "two.KYR"}));
    dlg.setMask("*.hex");
    EXPECT_EQ(files(), QStringList{"image.hex"});
    auto* dirs = test::findNamed<QListWidget>(&dlg, "DirectoryListBox");
    // The last entry of the directory list is the subdirectory, compared after trimming.
    EXPECT_EQ(dirs->item(dirs->count() - 1)->text().trimmed(), "sub");
    EXPECT_FALSE(test::findNamed<QWidget>(&dlg, "DriveComboBox")->isVisibleTo(&dlg));
}

// In open mode the memo is read-only and shows the preview. A head with no section gives the
// not-KYR text, an [Info]-only file gives an empty memo, and a missing file makes the dialog
// invalid and clears the date.
TEST_F(FileDialogTest, OpenModeShowsDescriptionAndDate) {
    dlg.setMode(TFileInfoDlg::Mode::OpenProject);
    EXPECT_EQ(dlg.windowTitle(), "Open KYR File");
    nameEdit()->setText("one.kyr");
    EXPECT_TRUE(dlg.isValid());
    EXPECT_EQ(memo()->toPlainText(), "First project");
    EXPECT_FALSE(test::findNamed<QLabel>(&dlg, "DateLabel")->text().isEmpty());
    EXPECT_TRUE(memo()->isReadOnly());
    nameEdit()->setText("plain.kyr");
    EXPECT_EQ(memo()->toPlainText(), "Probably not an KYR File");
    nameEdit()->setText("two.KYR");
    EXPECT_EQ(memo()->toPlainText(), "");
    nameEdit()->setText("none.kyr");
    EXPECT_FALSE(dlg.isValid());
    EXPECT_TRUE(test::findNamed<QLabel>(&dlg, "DateLabel")->text().isEmpty());
}

// A wildcard name and a missing file are each refused with one beep and no message text, leaving
// the result Rejected. An existing name is accepted, and fullFileName joins the directory and the
// name.
TEST_F(FileDialogTest, OkNeedsAnExistingFileInOpenModeAndNoMask) {
    dlg.setMode(TFileInfoDlg::Mode::OpenProject);
    nameEdit()->setText("*.kyr");
    dlg.accept();
    EXPECT_EQ(dialog.beeps, 1);
    nameEdit()->setText("missing.kyr");
    dlg.accept();
    EXPECT_EQ(dialog.beeps, 2);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    nameEdit()->setText("one.kyr");
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.fullFileName(), dir.filePath("one.kyr"));
    EXPECT_TRUE(dialog.texts().empty());
}

TEST_F(FileDialogTest, SaveModeChecksExtensionAndOverwrite) {
    dlg.setMode(TFileInfoDlg::Mode::SaveProject);
    EXPECT_EQ(dlg.windowTitle(), "Save KYR File");
    EXPECT_FALSE(memo()->isReadOnly());
    // Each row gives a name, the answers queued for questions, whether OK is accepted, and the
    // message texts expected. The extension check is case-insensitive (".Hex" passes), and an
    // existing name asks before overwriting, so the queued answer decides.
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        bool accepted;
        std::vector<std::string> texts;
    } cases[] = {
        {"new.txt", {}, false, {"File must have the .KYR or .HEX extension"}},
        {"noext", {}, false, {"File must have the .KYR or .HEX extension"}},
        {"new.kyr", {}, true, {}},
        {"new.Hex", {}, true, {}},
        {"one.kyr", {Answer::No}, false, {"File with this name already exists: overwrite?"}},
        {"one.kyr", {Answer::Yes}, true, {"File with this name already exists: overwrite?"}},
    };
    // The record is cleared and the result reset to Rejected for each row, so an earlier
    // acceptance or message cannot pass for this row's.
    for (const Case& c : cases) {
        dialog.clear();
        dialog.answers.assign(c.answers.begin(), c.answers.end());
        dlg.setResult(QDialog::Rejected);
        nameEdit()->setText(c.name);
        dlg.accept();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted) << c.name;
        EXPECT_EQ(dialog.texts(), c.texts) << c.name;
    }
    // With the hex mask the memo turns read-only even in save mode.
    dlg.setMask("*.hex");
    EXPECT_TRUE(memo()->isReadOnly()) << "a HEX file has no description";
}

// After accept, later widget activity (here a click that puts one.kyr into the name edit) must not
// change the accepted name or description. Only a new setMode call makes fullFileName follow the
// edit again.
TEST_F(FileDialogTest, WhatOkAcceptedStaysTheAnswer) {
    dlg.setMode(TFileInfoDlg::Mode::SaveProject);
    dlg.setDescription("typed");
    nameEdit()->setText("new.kyr");
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    // What the widgets do after OK, as a late click into the file list would.
    emit test::findNamed<QListWidget>(&dlg, "FileListBox")->itemClicked(
        test::findNamed<QListWidget>(&dlg, "FileListBox")->item(0));
    EXPECT_EQ(nameEdit()->text(), "one.kyr");
    EXPECT_EQ(dlg.fullFileName(), dir.filePath("new.kyr"));
    EXPECT_EQ(dlg.description(), "typed");
    dlg.setMode(TFileInfoDlg::Mode::SaveProject);
    EXPECT_EQ(dlg.fullFileName(), dir.filePath("one.kyr")) << "a new question starts afresh";
}

// For a new name the memo keeps the description set by the caller. An existing file replaces it
// with its own description. Once the user has typed into the memo, switching to another existing
// file (one.kyr) keeps the typed text instead of showing that file's description.
TEST_F(FileDialogTest, SaveModeKeepsWhatWasTypedInTheMemo) {
    dlg.setMode(TFileInfoDlg::Mode::SaveProject);
    dlg.setDescription("mine");
    nameEdit()->setText("new.kyr");
    EXPECT_EQ(memo()->toPlainText(), "mine");
    nameEdit()->setText("two.KYR");
    EXPECT_EQ(memo()->toPlainText(), "") << "an existing file shows its own description";
    memo()->setPlainText("typed");
    nameEdit()->setText("one.kyr");
    EXPECT_EQ(memo()->toPlainText(), "typed");
    EXPECT_EQ(dlg.description(), "typed");
}

// Worked example: "first\rsecond\r\nthird" shows as "first\nsecond\nthird" and comes back as
// "first\rsecond\rthird", so CR and CRLF both end up as a single CR. Typed \n becomes CR too.
TEST_F(FileDialogTest, TheDescriptionKeepsTheProjectsCrLineEnds) {
    dlg.setMode(TFileInfoDlg::Mode::SaveProject);
    dlg.setDescription("first\rsecond\r\nthird");
    nameEdit()->setText("new.kyr");
    EXPECT_EQ(memo()->toPlainText(), "first\nsecond\nthird");
    EXPECT_EQ(dlg.description(), "first\rsecond\rthird");
    memo()->setPlainText("typed\nlines");
    EXPECT_EQ(dlg.description(), "typed\rlines");
}

// In a firmware mode, typing a name calls the inspector with the mode and the full path, and its
// message fills the memo. A failed check makes accept beep and leave the result Rejected.
TEST_F(FileDialogTest, FirmwareModesAskTheInspector) {
    dlg.setMode(TFileInfoDlg::Mode::FirmwareLum);
    dlg.setMask("*.hex");
    EXPECT_EQ(dlg.windowTitle(), "Open LUM Firmware");
    std::string asked;
    dlg.setFirmwareInspector([&](TFileInfoDlg::Mode mode, const std::string& path) {
        asked = path;
        EXPECT_EQ(mode, TFileInfoDlg::Mode::FirmwareLum);
        return TFileInfoDlg::FirmwareCheck{false, "Not a firmware file"};
    });
    nameEdit()->setText("image.hex");
    EXPECT_EQ(asked, dir.filePath("image.hex").toStdString());
    EXPECT_EQ(memo()->toPlainText(), "Not a firmware file");
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.beeps, 1);
}

// Picking a recent file in the shown folder puts just its name into the edit and hides the
// drop-down.
TEST_F(FileDialogTest, RecentFilesDropDownFillsTheName) {
    dlg.setMode(TFileInfoDlg::Mode::OpenProject);
    dlg.setRecentFiles({dir.filePath("one.kyr").toStdString(), "/elsewhere/x.kyr"});
    auto* button = test::findNamed<QToolButton>(&dlg, "RecentBtn");
    button->click();
    auto* recent = test::findNamed<QListWidget>(&dlg, "RecentListBox");
    ASSERT_EQ(recent->count(), 2);
    emit recent->itemClicked(recent->item(0));
    EXPECT_EQ(nameEdit()->text(), "one.kyr");
    EXPECT_TRUE(dlg.isValid());
    EXPECT_FALSE(recent->isVisible());

    // A file whose folder is gone is not taken for a file of that name in the folder shown.
    write("x.kyr", "[Info]\r\n KYRB\r\n");
    // A path in another folder stays whole, and the dialog stays invalid even though a file of the
    // same name now exists here.
    button->click();
    emit recent->itemClicked(recent->item(1));
    EXPECT_EQ(nameEdit()->text(), "/elsewhere/x.kyr");
    EXPECT_FALSE(dlg.isValid());
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace kyr
