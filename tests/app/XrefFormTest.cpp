/*
 * Tests the cross-reference window against the boiler example project. Each test builds a fresh
 * main window with its settings file in a temporary folder, opens the example, and triggers the
 * form's CrossRefItem action; the window and its grid are then found by object name. The tests
 * check the grid's rows, sorting, overlap tooltips and filter, the jump from a double-clicked row
 * to the form's pages or the multi-screen view, and address moves with their confirmation question
 * and undo. Tests queue answers in the fixture's dialog member before MoveAddresses asks, and read
 * back the texts it was shown.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>

#include "GuiTestSupport.h"
#include "RecordingDialog.h"
#include "app/FileForm.h"
#include "app/MainForm.h"
#include "app/MultiScr.h"
#include "app/ScreenFrm.h"
#include "app/XrefForm.h"
#include "model/DataClass.h"
#include "model/ExdTab.h"
#include "model/Func.h"
#include "model/Screen.h"
#include "model/Texts.h"

namespace kyr {
namespace {

using test::findNamed;

// Each test gets its own main window, project form, cross-reference window and grid, so no state
// carries over between tests.
class XrefFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The GUI application must exist before any widget is made, and English texts are set
        // because the tests compare exact English strings.
        test::guiApp();
        setLanguage(LangEnglish);
        main = std::make_unique<TMainMDIForm>(SettingsFile(dir.filePath("kyr.ini")), Settings{},
                                              ProgramOptions{});
        main->show();
        // A fatal ASSERT here ends SetUp, and googletest then skips the test body, so the bodies
        // may use form, xref and grid without null checks.
        form = main->OpenProjectFile(QString(KYR_EXAMPLES_DIR) + "/boiler-t240e.kyr");
        ASSERT_NE(form, nullptr);
        // Triggering the action opens the cross-reference window inside main, so findChild on main
        // reaches it by its object name.
        findNamed<QAction>(form, "CrossRefItem")->trigger();
        xref = main->findChild<TXrefForm*>("XrefForm");
        ASSERT_NE(xref, nullptr);
        grid = findNamed<QTableWidget>(xref, "XrefGrid");
    }
    void TearDown() override {
        // Some tests change the project, for example by moving addresses; the flag is cleared
        // before main and all its child windows are destroyed.
        form->project().ClearModified();
        main.reset();
    }
    // The visible rows as "space address | used by".
    QStringList shown() const {
        // Hidden rows are the ones the filter excludes, so the result lists only what the user
        // currently sees, in the grid's current sort order.
        QStringList rows;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (!grid->isRowHidden(r))
                rows << grid->item(r, TXrefForm::ColSpace)->text() + " " +
                            grid->item(r, TXrefForm::ColAddress)->text() + " | " +
                            grid->item(r, TXrefForm::ColUsedBy)->text();
        return rows;
    }
    // Returns the first row whose used-by text matches exactly, or -1 when there is none; tests
    // that need the row to exist assert that separately.
    int rowOf(const QString& usedBy) const {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, TXrefForm::ColUsedBy)->text() == usedBy) return r;
        return -1;
    }

    // Declared before main, so the folder that holds kyr.ini is created first and removed only
    // after the main window is gone.
    QTemporaryDir dir;
    test::RecordingDialog dialog;
    std::unique_ptr<TMainMDIForm> main;
    // These point into main's widget tree and stay valid only until main.reset() in TearDown, or
    // until their window is closed.
    TKyrFileForm* form = nullptr;
    TXrefForm* xref = nullptr;
    QTableWidget* grid = nullptr;
};

TEST_F(XrefFormTest, ListsTheUsesSortedBySpaceAndMarksOverlaps) {
    EXPECT_EQ(xref->windowTitle(), QString::fromStdString(form->project().DisplayName()) + " - Cross-reference");
    // One grid row per reference means the table neither merges nor drops uses.
    EXPECT_EQ(grid->rowCount(), static_cast<int>(xref->references().size()));
    EXPECT_EQ(grid->horizontalHeaderItem(TXrefForm::ColUsedBy)->text(), "Used by");
    const QStringList rows = shown();
    ASSERT_GE(rows.size(), 4);
    // Rows come sorted by space, then by address, so the two V 100 uses lead the list.
    EXPECT_EQ(rows[0], "V 100 | Screen 1 Overview: NUM 1:8");
    EXPECT_EQ(rows[1], "V 100 | EXD Table 1: row 1");
    // The three uses of V100 overlap; V110 is used once.
    const int num = rowOf("Screen 1 Overview: NUM 1:8");
    // The tooltip names the other uses at the same address; a use that shares its address with
    // nothing, such as the TXS field, gets an empty tooltip.
    EXPECT_TRUE(grid->item(num, TXrefForm::ColAddress)->toolTip().startsWith("Overlaps: V 100"));
    const int txs = rowOf("Screen 2 Mode and setpoint: TXS 1:7");
    EXPECT_TRUE(grid->item(txs, TXrefForm::ColAddress)->toolTip().isEmpty());
    // Sorting by the used-by text puts "Control Table: ..." ahead of "EXD ..." and "Screen ...",
    // so BEEPER at M 10 becomes the first visible row.
    grid->sortItems(TXrefForm::ColUsedBy);
    EXPECT_EQ(shown()[0], "M 10 | Control Table: BEEPER");
}

TEST_F(XrefFormTest, OpensWithEveryColumnInView) {
    main->resize(1400, 1000);
    QApplication::processEvents();
    // A horizontal scroll maximum of 0 means every column fits; the height check asks for at least
    // ten rows of the default row height.
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
    EXPECT_GE(grid->viewport()->height(), 10 * grid->verticalHeader()->defaultSectionSize());
}

TEST_F(XrefFormTest, OpensInsideASmallWorkspace) {
    // Closing the subwindow only schedules the deletion, so the deferred deletes are delivered
    // before checking that findChild no longer finds the form.
    xref->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(main->findChild<TXrefForm*>("XrefForm"), nullptr);
    // The workspace is shrunk to 700 by 500 before reopening, so the new subwindow must be placed
    // and sized to fit inside the MDI viewport.
    main->resize(700, 500);
    QApplication::processEvents();
    findNamed<QAction>(form, "CrossRefItem")->trigger();
    QApplication::processEvents();
    xref = main->findChild<TXrefForm*>("XrefForm");
    ASSERT_NE(xref, nullptr);
    const QRect area = main->mdiArea()->viewport()->rect();
    EXPECT_TRUE(area.contains(xref->parentWidget()->geometry()));
}

TEST_F(XrefFormTest, FilterMatchesAddressesAndUses) {
    auto* filter = findNamed<QLineEdit>(xref, "FilterEdit");
    // The lower-case "kbd" finds KBD, so the match ignores case.
    filter->setText("kbd");
    EXPECT_EQ(shown(), QStringList{"V 102 | Control Table: KBD"});
    // "V 104" spans the space and address columns, so the filter matches the joined address text,
    // not one cell.
    filter->setText("V 104");
    EXPECT_EQ(shown(), (QStringList{"V 104 | Screen 1 Overview: NUM 1:22", "V 104 | EXD Table 1: row 2"}));
    filter->clear();
    // An empty filter hides nothing.
    EXPECT_EQ(shown().size(), grid->rowCount());
}

TEST_F(XrefFormTest, DoubleClickGoesToTheUse) {
    auto* pages = findNamed<QStackedWidget>(form, "Notebook");
    ASSERT_NE(pages, nullptr);
    // The column passed is 0; the row alone decides where the jump goes.
    emit grid->cellDoubleClicked(rowOf("Control Table: KBD"), 0);
    EXPECT_EQ(pages->currentIndex(), TKyrFileForm::PageComm);

    emit grid->cellDoubleClicked(rowOf("Screen 2 Mode and setpoint: TXS 1:7"), 0);
    EXPECT_EQ(pages->currentIndex(), TKyrFileForm::PageScreens);
    // The screen list is zero-based: screen 2 is row 1.
    EXPECT_EQ(findNamed<QListWidget>(form, "ScrListBox")->currentRow(), 1);
    ASSERT_NE(form->MultiScreenWindow(), nullptr);
    // The jump activated the multi-screen view; the cross-reference subwindow is made active again
    // so the next double-click comes from it.
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(xref->parentWidget()));

    QString tableNumber;
    // The EXD row opens a modal table dialog that blocks inside the emit, so the handler must be
    // registered first; it reads the table number and cancels.
    test::whenModal([&tableNumber](QWidget* modal) {
        tableNumber = findNamed<QLineEdit>(modal, "TabNoEdit")->text();
        findNamed<QPushButton>(modal, "CancelBtn")->click();
    });
    emit grid->cellDoubleClicked(rowOf("EXD Table 1: row 2"), 0);
    EXPECT_EQ(pages->currentIndex(), TKyrFileForm::PageExd);
    EXPECT_EQ(tableNumber, "1");
}

TEST_F(XrefFormTest, AFieldRowGoesToTheFieldInTheMultiScreenView) {
    // The filter is set first to show that a row kept visible by the filter still jumps correctly.
    findNamed<QLineEdit>(xref, "FilterEdit")->setText("Mode and setpoint");
    const int row = rowOf("Screen 2 Mode and setpoint: TXS 1:7");
    ASSERT_GE(row, 0);
    ASSERT_FALSE(grid->isRowHidden(row));
    emit grid->cellDoubleClicked(row, 0);

    TMultiScrForm* view = form->MultiScreenWindow();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(main->activeChild(), view);
    TScreenForm* editor = view->activeEditor();
    ASSERT_NE(editor, nullptr);
    TKyrScreen& screen = form->project().Screen(1);
    EXPECT_EQ(editor->screen(), &screen);
    ASSERT_GE(editor->selectedField(), 0);
    const TFunc& field = screen.Func(editor->selectedField());
    // The used-by text "TXS 1:7" gives row 1, column 7, which the field stores as position 6.
    EXPECT_EQ(field.Position(), 6);  // row 1, column 7
    EXPECT_EQ(field.Keyword(), "TXS");
}

TEST_F(XrefFormTest, MovedAddressesAreOneUndoStepOfEachScreen) {
    TKyrData& data = form->project();
    // The source address of every field of every screen is saved so the undo can be compared with
    // the state before the move.
    std::vector<std::pair<TKyrScreen*, std::vector<std::uint16_t>>> before;
    for (int i = 0; i < data.ScreenCount(); ++i) {
        std::vector<std::uint16_t> sources;
        for (const auto& f : data.Screen(i).Functions()) sources.push_back(f->SourceAddr());
        before.emplace_back(&data.Screen(i), sources);
    }
    // The Yes answer is queued before the call because MoveAddresses asks for confirmation and
    // needs it to go ahead.
    dialog.answers.push_back(Answer::Yes);
    ASSERT_TRUE(xref->MoveAddresses({"2", "V", "100", "104", "500"}));
    EXPECT_EQ(data.Screen(0).Func(0).SourceAddr(), 500);

    // The view opened on the first screen takes the whole move of that screen back at once.
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
    // The edit button opens the multi-screen view only after the project form's subwindow is
    // active again.
    findNamed<QPushButton>(form, "ScrEditBtn")->click();
    TMultiScrForm* view = form->MultiScreenWindow();
    ASSERT_NE(view, nullptr);
    TScreenForm* editor = view->editorOf(&data.Screen(0));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->canUndo());
    editor->runMenuCommand("UndoItem");
    // A single undo empties the stack and restores every source address of screen 0, so the whole
    // move of one screen is one undo step.
    EXPECT_FALSE(editor->canUndo());
    std::vector<std::uint16_t> sources;
    for (const auto& f : data.Screen(0).Functions()) sources.push_back(f->SourceAddr());
    EXPECT_EQ(sources, before[0].second);
}

TEST_F(XrefFormTest, MovingAddressesAsksAndRefreshes) {
    // With No, nothing changes, and exactly one question was asked: "6 address uses" counts every
    // use the move would touch.
    dialog.answers.push_back(Answer::No);
    EXPECT_FALSE(xref->MoveAddresses({"2", "V", "100", "104", "500"}));
    EXPECT_FALSE(form->project().IsModified());
    ASSERT_EQ(dialog.texts().size(), 1u);
    EXPECT_TRUE(dialog.texts()[0].starts_with("Move 6 address uses?\n\nV 100 -> 500"));

    dialog.answers.push_back(Answer::Yes);
    EXPECT_TRUE(xref->MoveAddresses({"2", "V", "100", "104", "500"}));
    EXPECT_TRUE(form->project().IsModified());
    // After Yes, both the EXD table and the grid reflect the move; three rows now read V 500.
    EXPECT_EQ(form->project().ExdTable(0).Address(0), 500);
    EXPECT_EQ(shown().filter("V 500").size(), 3);

    // Clearing the dialog record leaves only the message for the bad address, which shows that the
    // bad address stops the move before any question is asked.
    dialog.clear();
    EXPECT_FALSE(xref->MoveAddresses({"2", "V", "1x", "", "5"}));
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{"Bad address: '1x'"});
}

}  // namespace
}  // namespace kyr
