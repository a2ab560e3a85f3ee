/*
 * Tests TFuncListForm, the MDI child that lists the functions of one screen of a project. SetUp
 * builds a main window whose settings file lives in a temporary directory. It opens an unmodified
 * project with three screens, numbered 10, 20 and 30: the first holds numeric functions at
 * positions 0, 10 and 20, the second only display text, and the third one function at 40. Tests
 * open the list through FuncListBtn after choosing a row in ScrListBox. They then check the grid,
 * reordering by dragging header sections, selection that depends on which window is active, page
 * keys, double-click editing through a replaceable field dialog runner, and closing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>

#include "GuiTestSupport.h"
#include "RecordingDialog.h"
#include "app/FieldDialogs.h"
#include "app/FileForm.h"
#include "app/FlistFrm.h"
#include "app/MainForm.h"
#include "model/DataClass.h"
#include "model/Func.h"
#include "model/Screen.h"
#include "model/Texts.h"

namespace kyr {
namespace {

constexpr std::uint8_t Omron = 1;

class FuncListTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::guiApp();
        setLanguage(LangEnglish);
        // The static counter is reset so each test starts from the same value whatever ran before
        // it.
        TKyrFileForm::NextScreenNumber = 0;
        main = std::make_unique<TMainMDIForm>(SettingsFile(dir.filePath("kyr.ini")), Settings{},
                                              ProgramOptions{});
        main->show();
        auto project = TKyrData::NewProject(0, 0);
        project->Setup().SetProtocol(Omron);
        // Appending at ScreenCount() keeps the screens in the order 10, 20, 30, which the window
        // titles below rely on.
        for (int n : {10, 20, 30}) project->AddScreen(n, project->ScreenCount());
        TKyrScreen& first = project->Screen(0);
        for (int position : {0, 10, 20}) addNumber(first, position);
        project->Screen(1).SetDisplayText("no fields here");
        addNumber(project->Screen(2), 40);
        // Built-in setup would otherwise count as a change, and the tests check Modified starting
        // from false.
        project->ClearModified();
        form = main->CreateProjectWindow(std::move(project));
    }
    void TearDown() override {
        // The runner is global and the test lambdas capture locals by reference, so it is reset
        // before the next test. Modified flags are cleared before the main window is destroyed.
        setFieldDialogRunner({});
        for (TKyrFileForm* f : main->projectWindows()) f->project().ClearModified();
        main.reset();
    }

    static void addNumber(TKyrScreen& screen, int position) {
        auto f = std::make_unique<TFunc>(screen.Data(), TFunc::KindNum);
        f->SetPosition(position);
        f->SetSourceSpace(3);
        // Gives source addresses 100, 110, 120 and 140, the values checked in grid column 5.
        f->SetSourceAddr(static_cast<std::uint16_t>(100 + position));
        screen.AppendFunction(std::move(f));
    }

    QListWidget* screens() const { return test::findNamed<QListWidget>(form, "ScrListBox"); }
    // Makes the row current, clicks the Functions button, and returns whatever list window the
    // project window then holds, possibly nullptr.
    TFuncListForm* openList(int row) {
        screens()->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        test::findNamed<QPushButton>(form, "FuncListBtn")->click();
        return form->FuncListWindow();
    }
    static QTableWidget* grid(TFuncListForm* list) {
        return test::findNamed<QTableWidget>(list, "StringGrid1");
    }
    // Column 0 means the vertical header with the row numbers; any other column n reads grid
    // column n - 1.
    static QStringList column(TFuncListForm* list, int column) {
        QStringList texts;
        QTableWidget* g = grid(list);
        for (int r = 0; r < g->rowCount(); ++r) {
            if (column == 0) texts << g->verticalHeaderItem(r)->text();
            else texts << g->item(r, column - 1)->text();
        }
        return texts;
    }
    // Activation matters because SelectedFunction reports -1 while the list is not the active
    // child.
    void activate(QWidget* child) {
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            if (sub->widget() == child) main->mdiArea()->setActiveSubWindow(sub);
    }
    // Sends the key straight to the target, without needing focus or an event loop.
    static void press(QWidget* target, int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    QTemporaryDir dir;
    test::RecordingDialog dialog;
    std::unique_ptr<TMainMDIForm> main;
    TKyrFileForm* form = nullptr;
};

TEST_F(FuncListTest, FunctionsOpensTheListOfTheCurrentScreen) {
    TFuncListForm* list = openList(0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), "NoName  - Func [10]");
    EXPECT_EQ(main->activeChild(), list);
    QTableWidget* g = grid(list);
    // The grid's six columns plus the row-number header make the seven columns of the list.
    ASSERT_EQ(g->columnCount(), 6);  // with the row numbers: seven columns
    EXPECT_EQ(g->horizontalHeaderItem(0)->text(), "Func");
    EXPECT_EQ(g->horizontalHeaderItem(2)->text(), QString::fromUtf8(form->project().FamilyLongName().data()));
    EXPECT_EQ(g->horizontalHeaderItem(5)->text(), "Editable");
    EXPECT_EQ(column(list, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(list, 1), (QStringList{"NUM", "NUM", "NUM"}));
    EXPECT_EQ(column(list, 2), (QStringList{"0", "10", "20"}));
    EXPECT_EQ(column(list, 5), (QStringList{"100", "110", "120"}));
    EXPECT_TRUE(g->verticalHeader()->isVisible());

    // A second Functions command reuses the window and follows the current line.
    EXPECT_EQ(openList(2), list);
    EXPECT_EQ(list->windowTitle(), "NoName  - Func [30]");
    EXPECT_EQ(column(list, 2), QStringList{"40"});
}

// With no current screen row the list shows the first screen and makes row 0 current.
TEST_F(FuncListTest, WithoutACurrentLineTheFirstScreenIsShown) {
    screens()->setCurrentRow(-1);
    test::findNamed<QPushButton>(form, "FuncListBtn")->click();
    ASSERT_NE(form->FuncListWindow(), nullptr);
    EXPECT_EQ(form->FuncListWindow()->shownScreen(), &form->project().Screen(0));
    EXPECT_EQ(screens()->currentRow(), 0);
}

// An empty screen still gets one blank row, but with no header, no grid lines and no selection,
// and SelectFunction(0) is ignored.
TEST_F(FuncListTest, AScreenWithoutFunctionsShowsAnEmptyListWithoutSelection) {
    TFuncListForm* list = openList(1);
    QTableWidget* g = grid(list);
    EXPECT_EQ(g->rowCount(), 1);
    EXPECT_EQ(g->item(0, 0)->text(), "");
    EXPECT_FALSE(g->verticalHeader()->isVisible());
    EXPECT_FALSE(g->showGrid());
    EXPECT_TRUE(g->selectedItems().isEmpty());
    list->SelectFunction(0);
    EXPECT_EQ(list->SelectedFunction(), -1);
}

// Changing the current row in the project window updates the open list without another Functions
// command.
TEST_F(FuncListTest, ClickingAScreenLineShowsItsFunctions) {
    TFuncListForm* list = openList(0);
    activate(form);
    screens()->setCurrentRow(2, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(list->shownScreen(), &form->project().Screen(2));
    EXPECT_EQ(column(list, 2), QStringList{"40"});
}

// Moving visual section 2 to 0 drags the third row to the top. The screen's functions become 20,
// 0, 10, and both the screen and the project are marked modified. The header is then reset to
// identity order (rows read 1, 2, 3), and the moved function is selected at row 0.
TEST_F(FuncListTest, DraggingRowThreeToRowOneReordersTheScreensFunctions) {
    TFuncListForm* list = openList(0);
    TKyrScreen& screen = form->project().Screen(0);
    grid(list)->verticalHeader()->moveSection(2, 0);
    EXPECT_EQ(screen.Func(0).Position(), 20);
    EXPECT_EQ(screen.Func(1).Position(), 0);
    EXPECT_EQ(screen.Func(2).Position(), 10);
    EXPECT_TRUE(screen.Modified());
    EXPECT_TRUE(form->project().IsModified());
    EXPECT_EQ(column(list, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(list, 2), (QStringList{"20", "0", "10"}));
    EXPECT_EQ(grid(list)->verticalHeader()->visualIndex(0), 0);
    EXPECT_EQ(list->SelectedFunction(), 0);
}

// The current cell survives deactivation: it reads -1 while the project window is active and 1
// again after reactivation.
TEST_F(FuncListTest, ADeactivatedListReportsNoSelection) {
    TFuncListForm* list = openList(0);
    ASSERT_TRUE(list->isActiveList());
    grid(list)->setCurrentCell(1, 0);
    EXPECT_EQ(list->SelectedFunction(), 1);
    activate(form);
    EXPECT_FALSE(list->isActiveList());
    EXPECT_EQ(list->SelectedFunction(), -1);
    activate(list);
    EXPECT_EQ(list->SelectedFunction(), 1);

    // -1 clears the selection, and a valid index selects that row.
    list->SelectFunction(-1);
    EXPECT_EQ(list->SelectedFunction(), -1);
    list->SelectFunction(2);
    EXPECT_EQ(list->SelectedFunction(), 2);
}

// PageDown moves the current screen row and the shown screen, clearing the selection. On the last
// screen it does nothing.
TEST_F(FuncListTest, PageKeysStepTheScreenAndEscapeCloses) {
    TFuncListForm* list = openList(0);
    QTableWidget* g = grid(list);
    g->setCurrentCell(1, 0);
    press(g, Qt::Key_PageDown);
    EXPECT_EQ(screens()->currentRow(), 1);
    EXPECT_EQ(list->shownScreen(), &form->project().Screen(1));
    EXPECT_EQ(list->SelectedFunction(), -1);
    press(g, Qt::Key_PageDown);
    press(g, Qt::Key_PageDown);  // the last screen: nothing happens
    EXPECT_EQ(screens()->currentRow(), 2);
    EXPECT_EQ(list->windowTitle(), "NoName  - Func [30]");
    press(g, Qt::Key_PageUp);
    EXPECT_EQ(list->shownScreen(), &form->project().Screen(1));

    // Escape detaches the list at once. The sub-window goes away only once deferred deletes run,
    // leaving just the project window.
    press(g, Qt::Key_Escape);
    EXPECT_EQ(form->FuncListWindow(), nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
}

// The runner sees largestWidth as the function's width plus the screen's FreeTail. Returning true
// keeps its change, marks the screen modified, refreshes the grid row and selects the edited row.
TEST_F(FuncListTest, DoubleClickOpensTheFieldsDialog) {
    TFuncListForm* list = openList(0);
    int seenLargest = 0;
    setFieldDialogRunner([&](QWidget*, TFunc& func, const FieldDialogContext& context) {
        seenLargest = context.largestWidth;
        func.SetSourceAddr(777);
        return true;
    });
    TKyrScreen& screen = form->project().Screen(0);
    const int width = screen.Func(1).Width();
    emit grid(list)->cellDoubleClicked(1, 3);
    EXPECT_EQ(seenLargest, width + screen.FreeTail());
    EXPECT_EQ(screen.Func(1).SourceAddr(), 777);
    EXPECT_TRUE(screen.Modified());
    EXPECT_EQ(column(list, 5), (QStringList{"100", "777", "120"}));
    EXPECT_EQ(list->SelectedFunction(), 1);

    // Cancel changes nothing.
    screen.SetModified(false);
    setFieldDialogRunner([](QWidget*, TFunc&, const FieldDialogContext&) { return false; });
    emit grid(list)->cellDoubleClicked(0, 0);
    EXPECT_FALSE(screen.Modified());
}

// The queued input answers the screen-number prompt. Inserting a screen or sorting the screens
// closes an open list.
TEST_F(FuncListTest, ChangesToTheScreenListCloseTheList) {
    openList(0);
    dialog.inputs.push_back("99");
    form->InsertScreenClick();
    EXPECT_EQ(form->FuncListWindow(), nullptr);
    EXPECT_EQ(form->project().ScreenCount(), 4);

    openList(0);
    form->ScrSortBtnClick();
    EXPECT_EQ(form->FuncListWindow(), nullptr);
}

// With the list active, its project window still counts as the active project, so the idle pass
// enables project commands while Cut stays disabled.
TEST_F(FuncListTest, ProjectCommandsActOnTheListsProject) {
    TFuncListForm* list = openList(0);
    EXPECT_EQ(main->activeChild(), list);
    EXPECT_EQ(main->activeProjectWindow(), form);
    main->AppIdle();
    EXPECT_TRUE(main->action(Cmd::FileSaveAs)->isEnabled());
    EXPECT_TRUE(main->action(Cmd::KyrDownload)->isEnabled());
    EXPECT_FALSE(main->action(Cmd::Cut)->isEnabled());
}

// Closing the project window also closes its list, and both sub-windows are gone after deferred
// deletes.
TEST_F(FuncListTest, ClosingTheProjectWindowClosesTheList) {
    openList(0);
    activate(form);
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
        if (sub->widget() == form) sub->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
}

// Switching language relabels the grid headers and keeps the selected row.
TEST_F(FuncListTest, TheListFollowsTheLanguage) {
    TFuncListForm* list = openList(0);
    grid(list)->setCurrentCell(2, 0);
    setLanguage(LangGerman);
    main->SetLanguageTexts();
    EXPECT_EQ(grid(list)->horizontalHeaderItem(3)->text(), "Bereich");
    EXPECT_EQ(list->SelectedFunction(), 2);
}

}  // namespace
}  // namespace kyr
