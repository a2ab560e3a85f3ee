/*
 * Tests the EXD table editor dialog and the project window's way of opening it. The first fixture
 * builds a project on protocol 1 with table 2, fills row 0 and clears the modified flag. Each test
 * then opens the dialog, drives the grid's cell editor by moving the current cell, and checks the
 * grid and what OK or Cancel writes back to the table. Messages, their titles and beeps are read
 * from the RecordingDialog member, and answers to questions are queued in it. The second fixture
 * builds a main window, gives it a two-table project, switches to the EXD page and selects the
 * second table.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>

#include "GuiTestSupport.h"
#include "RecordingDialog.h"
#include "app/ExdTbDlg.h"
#include "app/FileForm.h"
#include "app/MainForm.h"
#include "model/DataClass.h"
#include "model/ExdTab.h"
#include "model/Texts.h"

namespace kyr {
namespace {

using test::findNamed;

constexpr std::uint8_t ProtocolOmron = 1;  // spaces IO, LR, HR, DM; systems 0..31

class ExdTabFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::guiApp();
        setLanguage(LangEnglish);
        data = TKyrData::NewProject(0, 0);
        data->Setup().SetProtocol(ProtocolOmron);
        table = &data->AddExdTable(2, 0);
        table->SetName("Hall");
        // Row 0 gets system 1, space 3 and address 100; the grid shows space 3 as "DM", as the
        // first test checks.
        table->SetRow(0, 1, 3, 100);
        data->ClearModified();
    }

    // The dialog shown on the table, its grid's cell editor open on row 0, System.
    std::unique_ptr<TExdTabForm> open() {
        auto form = std::make_unique<TExdTabForm>(*table, *data, nullptr);
        form->show();
        // The form is made the active window and the grid gets focus before the first selection,
        // so the cell editor opens the way the helpers below expect.
        QApplication::setActiveWindow(form.get());
        grid(*form)->setFocus();
        select(*form, 0, 0);
        return form;
    }
    static QTableWidget* grid(const TExdTabForm& form) {
        return findNamed<QTableWidget>(&form, "StringGrid1");
    }
    // Moves the grid's selection as a click would; the left cell is checked.
    static void select(const TExdTabForm& form, int row, int column) {
        grid(form)->setCurrentCell(row, column);
        // Lets the handlers queued by the current-cell change run, so the left cell is checked and
        // the editor is open before the test looks at the grid.
        QApplication::processEvents();
    }
    // The cell editor open on the current cell (closed ones linger until deleted).
    static QLineEdit* editor(const TExdTabForm& form) {
        for (QLineEdit* e : grid(form)->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        // Null when no editor is visible, which type() turns into a failed assertion.
        return nullptr;
    }
    static void type(const TExdTabForm& form, const char* text) {
        QLineEdit* e = editor(form);
        // A failed ASSERT in a void helper only leaves the helper; the calling test goes on
        // running.
        ASSERT_NE(e, nullptr) << "no cell editor open";
        e->setText(QString::fromUtf8(text));
    }
    static QString cell(const TExdTabForm& form, int row, int column) {
        // Relies on the dialog creating an item for every cell, empty ones included.
        return grid(form)->item(row, column)->text();
    }
    static QStringList row(const TExdTabForm& form, int r) {
        return {cell(form, r, 0), cell(form, r, 1), cell(form, r, 2)};
    }

    // Created fresh for each test, so recorded texts, beeps and answers never carry over between
    // tests.
    test::RecordingDialog dialog;
    std::unique_ptr<TKyrData> data;
    TExdTab* table = nullptr;
};

TEST_F(ExdTabFormTest, ShowsTheTableInTheFamilysNotation) {
    auto form = open();
    EXPECT_EQ(form->windowTitle(), "EXD Table");
    EXPECT_EQ(findNamed<QLineEdit>(form.get(), "TabNoEdit")->text(), "2");
    EXPECT_EQ(findNamed<QLineEdit>(form.get(), "CommentEdit")->text(), "Hall");
    QTableWidget* g = grid(*form);
    // The grid always has 16 rows, numbered from 1 in the vertical header.
    EXPECT_EQ(g->rowCount(), 16);
    EXPECT_EQ(g->horizontalHeaderItem(0)->text(), "Omron");
    EXPECT_EQ(g->horizontalHeaderItem(1)->text(), "Space");
    EXPECT_EQ(g->horizontalHeaderItem(2)->text(), "Address");
    EXPECT_EQ(g->verticalHeaderItem(15)->text(), "16");
    EXPECT_EQ(row(*form, 0), (QStringList{"1", "DM", "100"}));
    EXPECT_EQ(row(*form, 1), (QStringList{"", "", ""}));
}

TEST_F(ExdTabFormTest, TypedRowsAreCompletedAndWrittenOnOk) {
    auto form = open();
    select(*form, 1, 0);
    // The leading space is dropped, so " 3" is read as system 3.
    type(*form, " 3");
    select(*form, 1, 2);  // leaving System completes the row from the one above
    // Space and address are filled in from row 0: "DM" is kept and the address becomes 100 + 1 =
    // 101.
    EXPECT_EQ(row(*form, 1), (QStringList{"3", "DM", "101"}));
    type(*form, "2 00");
    select(*form, 2, 0);
    // Inner spaces are removed too: "2 00" becomes 200.
    EXPECT_EQ(cell(*form, 1, 2), "200");
    findNamed<QLineEdit>(form.get(), "CommentEdit")->setText("Boiler");
    findNamed<QLineEdit>(form.get(), "TabNoEdit")->setText("4");
    findNamed<QPushButton>(form.get(), "OkBtn")->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.texts().empty());
    EXPECT_EQ(table->Number(), 4);
    EXPECT_EQ(table->Name(), "Boiler");
    EXPECT_EQ(table->System(1), 3);
    EXPECT_EQ(table->Space(1), 3);
    EXPECT_EQ(table->Address(1), 200);
    EXPECT_EQ(table->Address(0), 100);
    // Only rows 0 and 1 are filled, so the last used row is 1.
    EXPECT_EQ(table->LastUsedRow(), 1);
}

// Even after cells are cleared and a delete-line question comes up, Cancel writes nothing back to
// the table.
TEST_F(ExdTabFormTest, CancelLeavesTheTableUntouched) {
    auto form = open();
    type(*form, "");
    select(*form, 0, 1);  // the delete-line question, answered Yes
    dialog.answers.push_back(Answer::Yes);
    select(*form, 0, 1);
    findNamed<QLineEdit>(form.get(), "CommentEdit")->setText("Other");
    findNamed<QPushButton>(form.get(), "CancelBtn")->click();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(table->Name(), "Hall");
    EXPECT_EQ(table->System(0), 1);
    EXPECT_EQ(table->Address(0), 100);
}

TEST_F(ExdTabFormTest, ARefusedCellKeepsTheSelectionAndSaysWhatItExpects) {
    auto form = open();
    select(*form, 0, 2);
    type(*form, "32768");
    select(*form, 3, 1);
    ASSERT_EQ(dialog.texts().size(), 1u);
    // 32768 is one past the largest accepted address, 32767.
    EXPECT_EQ(dialog.texts()[0], "Bad number entry\nExpected: 0..32767");
    EXPECT_EQ(dialog.entries[0].title, "ERROR");
    EXPECT_EQ(grid(*form)->currentRow(), 0);
    EXPECT_EQ(grid(*form)->currentColumn(), 2);
    findNamed<QPushButton>(form.get(), "OkBtn")->click();  // OK checks the cell again
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_EQ(table->Address(0), 100);
}

// No answer is queued, so the row keeps its values and the current cell goes back to the System
// column.
TEST_F(ExdTabFormTest, DeleteLineQuestionAnsweredNoKeepsTheRow) {
    auto form = open();
    type(*form, "");
    select(*form, 0, 1);
    ASSERT_EQ(dialog.texts().size(), 1u);
    // The question names the line counted from 1, not the grid's row index.
    EXPECT_EQ(dialog.texts()[0], "Do you really want to delete the line 1 ?");
    EXPECT_EQ(dialog.entries[0].title, "KYR");
    EXPECT_EQ(row(*form, 0), (QStringList{"1", "DM", "100"}));
    EXPECT_EQ(grid(*form)->currentColumn(), 0);
}

TEST_F(ExdTabFormTest, ABadTableNumberKeepsTheDialogOpen) {
    // Table 5 already exists in the project, so typing 5 collides with it.
    data->AddExdTable(5, 1);
    auto form = open();
    auto* number = findNamed<QLineEdit>(form.get(), "TabNoEdit");
    for (const char* text : {"12", "5"}) {
        // Clearing before each try makes the beep count below apply to that try alone.
        dialog.clear();
        number->setText(text);
        findNamed<QPushButton>(form.get(), "OkBtn")->click();
        EXPECT_NE(form->result(), QDialog::Accepted) << text;
        EXPECT_EQ(dialog.beeps, 1);
    }
    // Only "5" produces a message; "12" is refused with the beep alone.
    EXPECT_EQ(dialog.texts(), (std::vector<std::string>{"This number is already used; enter another"}));
    EXPECT_EQ(table->Number(), 2);
}

TEST_F(ExdTabFormTest, CtrlZTakesBackTheLastCellChange) {
    auto form = open();
    select(*form, 1, 0);
    type(*form, "3");
    select(*form, 1, 1);
    EXPECT_EQ(row(*form, 1), (QStringList{"3", "DM", "101"}));
    QLineEdit* open = editor(*form);
    ASSERT_NE(open, nullptr);
    QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    QApplication::sendEvent(open, &undo);
    // One Ctrl+Z takes back the typed system and the space and address filled in from the row
    // above.
    EXPECT_EQ(row(*form, 1), (QStringList{"", "", ""}));
    findNamed<QPushButton>(form.get(), "OkBtn")->click();
    EXPECT_FALSE(table->RowUsed(1));
}

TEST_F(ExdTabFormTest, RowsAreDraggedByTheirNumber) {
    table->SetRow(1, 1, 3, 101);
    auto form = open();
    QHeaderView* numbers = grid(*form)->verticalHeader();
    // Moving header section 0 to position 2 gives the visual order 1, 2, 0. The dialog rewrites
    // the rows to match, so row 0 shows the old row 1 (101), row 1 the old empty row 2, and row 2
    // the old row 0 (100).
    numbers->moveSection(0, 2);
    EXPECT_EQ(row(*form, 0), (QStringList{"1", "DM", "101"}));
    EXPECT_EQ(row(*form, 1), (QStringList{"", "", ""}));
    EXPECT_EQ(row(*form, 2), (QStringList{"1", "DM", "100"}));
    EXPECT_EQ(numbers->logicalIndex(0), 0);  // the numbers stay 1..16
    findNamed<QPushButton>(form.get(), "OkBtn")->click();
    EXPECT_EQ(table->Address(2), 100);
    EXPECT_FALSE(table->RowUsed(1));
}

// The project window opens the editor on the current table and takes its result.
class ExdEditingTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::guiApp();
        setLanguage(LangEnglish);
        // The settings file lives in the temporary directory, which is removed when the fixture is
        // destroyed.
        main = std::make_unique<TMainMDIForm>(SettingsFile(dir.filePath("kyr.ini")), Settings{},
                                              ProgramOptions{});
        main->show();
        auto project = TKyrData::NewProject(0, 0);
        project->Setup().SetProtocol(ProtocolOmron);
        project->AddExdTable(1, 0);
        // Table number 3 sits at list index 1, the row selected below, and starts out named "Old".
        project->AddExdTable(3, 1).SetName("Old");
        project->ClearModified();
        form = main->CreateProjectWindow(std::move(project));
        // A fatal failure in SetUp skips the test body.
        ASSERT_TRUE(form->TabSetChange(TKyrFileForm::PageExd));
        list = findNamed<QListWidget>(form, "ExdTabListBox");
        list->setCurrentRow(1);
    }
    void TearDown() override {
        form->project().ClearModified();
        main.reset();
    }

    // Declared before main, so it is destroyed after the main window, because members are
    // destroyed in reverse order.
    QTemporaryDir dir;
    test::RecordingDialog dialog;
    std::unique_ptr<TMainMDIForm> main;
    TKyrFileForm* form = nullptr;
    QListWidget* list = nullptr;
};

TEST_F(ExdEditingTest, OkMarksTheProjectModifiedAndRefreshesTheList) {
    // The callback is armed before the click, because the click only returns once the modal editor
    // it opens has been closed.
    test::whenModal([](QWidget* modal) {
        findNamed<QLineEdit>(modal, "CommentEdit")->setText("New name");
        findNamed<QPushButton>(modal, "OkBtn")->click();
    });
    findNamed<QPushButton>(form, "ExdEditBtn")->click();
    EXPECT_TRUE(form->project().Modified());
    // Each list entry shows the table number and then its name.
    EXPECT_EQ(list->item(1)->text(), "  3  New name");
    EXPECT_EQ(list->currentRow(), 1);
}

TEST_F(ExdEditingTest, EnterAndDoubleClickOpenTheEditorAndCancelChangesNothing) {
    int opened = 0;
    // Pass 0 opens the editor with Enter and pass 1 with a double click; the modal callback is
    // armed again on each pass.
    for (int way = 0; way < 2; ++way) {
        test::whenModal([&opened](QWidget* modal) {
            ++opened;
            EXPECT_EQ(findNamed<QLineEdit>(modal, "TabNoEdit")->text(), "3");
            findNamed<QLineEdit>(modal, "CommentEdit")->setText("Not kept");
            findNamed<QPushButton>(modal, "CancelBtn")->click();
        });
        if (way == 0) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(list, &enter);
        } else {
            const QPointF at = list->visualItemRect(list->item(1)).center();
            const QPointF global = list->viewport()->mapToGlobal(at);
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                      QEvent::MouseButtonDblClick}) {
                // After a release no button is held any more, so that event carries Qt::NoButton
                // as its button state.
                QMouseEvent click(type, at, global, Qt::LeftButton,
                                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                                  Qt::NoModifier);
                QApplication::sendEvent(list->viewport(), &click);
            }
        }
    }
    EXPECT_EQ(opened, 2);
    // Both editors were cancelled, so the project stays unmodified and keeps the old name.
    EXPECT_FALSE(form->project().Modified());
    EXPECT_EQ(form->project().ExdTable(1).Name(), "Old");
}

}  // namespace
}  // namespace kyr
