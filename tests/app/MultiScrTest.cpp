/*
 * Tests open a multi-screen editing view on a project from the project window's screen list and
 * drive it with keys, clicks, actions and the function list. They check which screens its slots
 * show, its scroll bar, the list and the undo history. Each test first sizes the workspace so a
 * known number of editors fit, then builds or copies a project. The fixture holds a temporary
 * folder for settings and saved files, and a recording dialog that answers and logs messages and
 * prompts. It also keeps the main form and the project window last opened.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>

#include "GuiTestSupport.h"
#include "RecordingDialog.h"
#include "app/FieldDialogs.h"
#include "app/FileForm.h"
#include "app/FlistFrm.h"
#include "app/MainForm.h"
#include "app/MultiScr.h"
#include "app/ScreenFrm.h"
#include "edit/MultiScreenLayout.h"
#include "edit/ScreenEdit.h"
#include "model/DataClass.h"
#include "model/Func.h"
#include "model/ProjectReader.h"
#include "model/Screen.h"
#include "model/Texts.h"

namespace kyr {
namespace {

using test::findNamed;

// Protocol value given to every built project's setup in openProject.
constexpr std::uint8_t Omron = 1;

class MultiScrTest : public ::testing::Test {
protected:
    // The language is set so the message texts compared below match. The static screen counter is
    // reset so every test numbers new screens from the same start.
    void SetUp() override {
        test::guiApp();
        setLanguage(LangEnglish);
        TKyrFileForm::NextScreenNumber = 0;
        // The settings file lives in the temporary folder, so tests do not share settings.
        main = std::make_unique<TMainMDIForm>(SettingsFile(dir.filePath("kyr.ini")), Settings{},
                                              ProgramOptions{});
        main->show();
    }
    void TearDown() override {
        // An empty runner undoes any field dialog replacement a test installed, so it cannot reach
        // the next test.
        setFieldDialogRunner({});
        // Modified flags are cleared before the main form is destroyed, so closing it meets no
        // unsaved project.
        for (TKyrFileForm* f : main->projectWindows()) f->project().ClearModified();
        main.reset();
    }

    // A project of `count` screens numbered 1, 2, ...; the first holds three number fields,
    // the second none.
    TKyrFileForm* openProject(int count) {
        // Screens get numbers i + 1 at positions i, so screen index n has number n + 1. Only
        // screen 0 gets functions, so every later screen is empty.
        auto project = TKyrData::NewProject(0, 0);
        project->Setup().SetProtocol(Omron);
        for (int i = 0; i < count; ++i) project->AddScreen(i + 1, i);
        // The source addresses become 100, 110 and 120, which the undo tests read back to see
        // which edit was reverted.
        for (int position : {0, 10, 20}) {
            auto f = std::make_unique<TFunc>(*project, TFunc::KindNum);
            f->SetPosition(position);
            f->SetSourceSpace(3);
            f->SetSourceAddr(static_cast<std::uint16_t>(100 + position));
            project->Screen(0).AppendFunction(std::move(f));
        }
        // Building the project marked it modified, so the flag is cleared and each test starts
        // from an unchanged project.
        project->ClearModified();
        // The window is kept in `form` for the helpers below as well as returned.
        return form = main->CreateProjectWindow(std::move(project));
    }
    // Makes the workspace hold `wanted` editors and a little more.
    void workspaceFor(int wanted) {
        // The height of one editor, taken from a fresh project, is the unit the workspace is sized
        // in.
        const int editor = TScreenForm::editorSize(*TKyrData::NewProject(0, 0)).height();
        main->resize(900, 900);
        // The extra half editor lets `wanted` editors fit but not one more. For example, with
        // editors 200 high, wanted 3 and 600 available at 900, missing is 100 and the window grows
        // to 1000. A negative result shrinks the window.
        const int missing = wanted * editor + editor / 2 -
                            TMultiScrForm::availableHeightIn(*main->mdiArea());
        main->resize(900, 900 + missing);
        // Pending events are processed so the new size reaches the MDI area before a view measures
        // it.
        QApplication::processEvents();
    }
    // The boiler example copied where it may be saved.
    QString copyExample() const {
        // The example is copied into the temporary folder, so saving never touches the shipped
        // file.
        const QString file = dir.filePath("boiler.kyr");
        QFile::copy(QString(KYR_EXAMPLES_DIR) + "/boiler-t240e.kyr", file);
        // Owner read and write are set so the save at the end of a test can overwrite the copy.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        return file;
    }
    static std::unique_ptr<TKyrData> readBack(const QString& file) {
        // If the file cannot be opened the project is returned without content, so callers'
        // ScreenCount checks fail instead of reading nothing.
        auto project = TKyrData::ForFile(file.toStdString());
        QFile in(file);
        if (in.open(QIODevice::ReadOnly))
            ProjectReader(*project, file.toStdString()).ReadContent(in.readAll().toStdString());
        return project;
    }
    QListWidget* screens() const { return findNamed<QListWidget>(form, "ScrListBox"); }
    // Selects one row and presses Edit. The result is the project window's current multi-screen
    // view, or null if none opened.
    TMultiScrForm* edit(int row) {
        screens()->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        findNamed<QPushButton>(form, "ScrEditBtn")->click();
        return form->MultiScreenWindow();
    }
    static void key(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                    const QString& text = {}) {
        // sendEvent delivers synchronously to the target, so no focus is needed. `text` carries
        // the character for typed keys.
        QKeyEvent event(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(target, &event);
    }
    // Makes active the MDI subwindow that hosts `child`; does nothing if none hosts it.
    void activate(QWidget* child) {
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            if (sub->widget() == child) main->mdiArea()->setActiveSubWindow(sub);
    }

    QTemporaryDir dir;
    test::RecordingDialog dialog;
    std::unique_ptr<TMainMDIForm> main;
    TKyrFileForm* form = nullptr;
};

// Six editors would fit, but only three screens exist, so the view makes just three slots and
// needs no scroll bar.
TEST_F(MultiScrTest, ThreeScreensOnATallWindowGetThreeSlotsAndNoScrollBar) {
    workspaceFor(6);
    openProject(3);
    TMultiScrForm* view = edit(0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->slotCount(), 3);
    EXPECT_TRUE(findNamed<QScrollBar>(view, "VertScrollBar")->isHidden());
    EXPECT_EQ(view->windowTitle(), "NoName  - Screens");
    // Slot i shows screen i when the first screen is edited.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(view->slot(i)->screen(), &form->project().Screen(i));
    // The window can never be made larger than its slots.
    EXPECT_EQ(view->maximumClientSize().height(), 3 * view->slot(0)->height());
}

// Five hundred screens and room for four: the scroll range is fixed and divided into 499 equal
// steps, one per screen after the first.
TEST_F(MultiScrTest, FiveHundredScreensShareTheFixedScrollRange) {
    workspaceFor(4);
    openProject(500);
    TMultiScrForm* view = edit(250);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->slotCount(), 4);
    auto* bar = findNamed<QScrollBar>(view, "VertScrollBar");
    EXPECT_FALSE(bar->isHidden());
    const int client = findNamed<QWidget>(view, "SlotArea")->height();
    // For example, if the range less the client height were 49900, step would be 100 and screen
    // 250 would sit at 25000.
    const int step = (multiscreen::LargeScrollRange - client) / 499;
    EXPECT_EQ(view->scrollIncrement(), step);
    EXPECT_EQ(bar->singleStep(), step);
    EXPECT_EQ(bar->value(), 250 * step);

    // A scroll bar moved to a position shows the screen it stands for.
    bar->setValue(100 * step + step / 2);
    // A value halfway between screens 100 and 101 selects 100, and the bar snaps back to that
    // screen's exact position.
    EXPECT_EQ(view->currentIndex(), 100);
    EXPECT_EQ(bar->value(), 100 * step);
    EXPECT_EQ(view->activeEditor()->screen(), &form->project().Screen(100));
}

TEST_F(MultiScrTest, KeysPageOverTheScreensWithinTheEnds) {
    workspaceFor(4);
    openProject(40);
    TMultiScrForm* view = edit(0);
    ASSERT_NE(view, nullptr);
    // With the workspace for four, this is the page size that PageUp and PageDown move by.
    const int visible = view->slotCount();
    struct Case {
        int from;
        int key;
        Qt::KeyboardModifiers mods;
        int to;
    };
    // Each case starts at `from`, sends a key and expects index `to`. Moves stop at 0 and 39, the
    // ends of 40 screens, so PageUp from 1 lands on 0.
    const Case cases[] = {
        {39, Qt::Key_PageDown, Qt::NoModifier, 39},         // the last screen stays
        {20, Qt::Key_Home, Qt::ControlModifier, 0},         // the first from anywhere
        {39, Qt::Key_Home, Qt::ControlModifier, 0},
        {5, Qt::Key_End, Qt::ControlModifier, 39},
        {10, Qt::Key_PageDown, Qt::NoModifier, 10 + visible},
        {10, Qt::Key_PageUp, Qt::NoModifier, 10 - visible},
        {1, Qt::Key_PageUp, Qt::NoModifier, 0},
        {10, Qt::Key_Down, Qt::ControlModifier, 11},
        {10, Qt::Key_Up, Qt::ControlModifier, 9},
        {0, Qt::Key_Up, Qt::ControlModifier, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
        // Each case first shows its start screen, so the cases do not depend on each other.
        ASSERT_NE(view->ShowScreen(c.from), nullptr);
        view->FocusCurrent();
        // The editor leaves these keys to the view.
        key(view->activeEditor(), c.key, c.mods);
        EXPECT_EQ(view->currentIndex(), c.to);
        TScreenForm* editor = view->activeEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->screen(), &form->project().Screen(c.to));
        // The project window's screen list follows the view's current screen.
        EXPECT_EQ(screens()->currentRow(), c.to);
        // Every slot shows the screen of its place in the list.
        for (int i = 0; i < view->slotCount(); ++i)
            EXPECT_EQ(view->slot(i)->screen(), &form->project().Screen(view->firstIndex() + i));
    }
    // Escape sent to the view closes it, and the project window forgets it.
    key(view, Qt::Key_Escape);
    EXPECT_EQ(form->MultiScreenWindow(), nullptr);
}

// Paging checks only what is typed into the number box. A stored value the box would refuse lets
// paging pass without a message.
TEST_F(MultiScrTest, OnlyABadValueTypedIntoABoxStopsThePaging) {
    workspaceFor(2);
    openProject(10);
    // A value the box would refuse, read from a file, does not stop anything.
    form->project().Screen(1).SetExdTable(15);
    TMultiScrForm* view = edit(0);
    ASSERT_NE(view, nullptr);
    // Ctrl+End and Ctrl+Home pass over screen 1 and its stored value without any message.
    key(view->activeEditor(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view->currentIndex(), 9);
    key(view->activeEditor(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(view->currentIndex(), 0);
    EXPECT_TRUE(dialog.texts().empty());

    auto* number = findNamed<QLineEdit>(view->activeEditor(), "ScrNoEdit");
    number->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), number);
    // Numbers 1 to 10 are taken, so "5" is refused: the page key is dropped and a message is
    // shown.
    number->setText("5");  // screen 5 exists
    key(number, Qt::Key_PageDown);
    EXPECT_EQ(view->currentIndex(), 0);
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{"This number is already used; enter another"});
    // "50" is free, so it is stored on screen 0 and the page moves by two slots, from 0 to index
    // 2.
    number->setText("50");
    key(number, Qt::Key_PageDown);
    EXPECT_EQ(view->currentIndex(), 2);
    EXPECT_EQ(form->project().Screen(0).Number(), 50);
}

TEST_F(MultiScrTest, GoToScreenShowsTheScreenOfANumber) {
    workspaceFor(3);
    openProject(30);
    TMultiScrForm* view = edit(0);
    ASSERT_NE(view, nullptr);
    // The recording dialog answers the first Go To prompt with 25 and the second with 31.
    dialog.inputs = {"25", "31"};
    findNamed<QAction>(view, "GoToScreenItem")->trigger();
    // The prompt starts at the current screen's number, 1 for index 0.
    EXPECT_EQ(dialog.lastInitial, "1");
    EXPECT_EQ(view->currentIndex(), 24);
    EXPECT_EQ(view->activeEditor()->screen()->Number(), 25);
    EXPECT_EQ(dialog.beeps, 0);
    // Number 31 is not among the 30 screens, so the view beeps and stays at index 24.
    view->GoToScreenClick();
    EXPECT_EQ(dialog.beeps, 1);
    EXPECT_EQ(view->currentIndex(), 24);
}

TEST_F(MultiScrTest, EditOpensTheViewAtTheSelectedScreenOrBringsItThere) {
    workspaceFor(3);
    openProject(12);
    // The first Edit creates the view, makes it the active child and shows the selected screen.
    TMultiScrForm* view = edit(7);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(main->activeChild(), view);
    EXPECT_EQ(view->currentIndex(), 7);
    EXPECT_EQ(form->CurrentScreenEditor(), view->activeEditor());
    EXPECT_EQ(view->activeEditor()->screen(), &form->project().Screen(7));

    activate(form);
    // Edit from the project window again reuses the open view and only moves it to the row chosen.
    EXPECT_EQ(edit(2), view);
    EXPECT_EQ(main->activeChild(), view);
    EXPECT_EQ(view->currentIndex(), 2);
    EXPECT_EQ(view->activeEditor()->screen(), &form->project().Screen(2));

    // Enter on the list does the same.
    activate(form);
    screens()->setCurrentRow(5, QItemSelectionModel::ClearAndSelect);
    // Activating a list item, as Enter does, moves the open view like the Edit button.
    emit screens()->itemActivated(screens()->item(5));
    EXPECT_EQ(view->currentIndex(), 5);

    // The project commands act on the view's project.
    EXPECT_EQ(main->activeProjectWindow(), form);
}

TEST_F(MultiScrTest, ListAndEditorFollowEachOther) {
    workspaceFor(3);
    openProject(5);
    TMultiScrForm* view = edit(0);
    findNamed<QPushButton>(form, "FuncListBtn")->click();
    TFuncListForm* list = form->FuncListWindow();
    ASSERT_NE(list, nullptr);
    // The grid of the function list, whose rows are the fields of the shown screen.
    auto* grid = findNamed<QTableWidget>(list, "StringGrid1");

    // A row of the active list is the field the current editor marks.
    grid->setCurrentCell(2, 0);
    // Choosing grid row 2 marks field 2 in the editor of screen 0, the view's current screen.
    TScreenForm* editor = form->CurrentScreenEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->selectedField(), 2);
    EXPECT_EQ(editor->screen(), &form->project().Screen(0));

    // A deactivated list reports no selection.
    activate(view);
    EXPECT_EQ(list->SelectedFunction(), -1);

    // A screen without functions: an empty list, nothing selected.
    key(view->activeEditor(), Qt::Key_Down, Qt::ControlModifier);
    // Ctrl+Down moves the view to screen 1, and the list follows it. That screen has no functions,
    // so the grid has one row and no selection.
    EXPECT_EQ(list->shownScreen(), &form->project().Screen(1));
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_TRUE(grid->selectedItems().isEmpty());

    // Page keys in the list step the view.
    activate(list);
    // With the list active, PageDown goes to the view. The null guard turns a missing editor into
    // -1, so the check fails instead of crashing.
    key(grid, Qt::Key_PageDown);
    EXPECT_EQ(view->activeEditor() ? view->currentIndex() : -1, 2);
}

TEST_F(MultiScrTest, DraggingFunctionRowThreeToRowOneIsOneUndoStep) {
    workspaceFor(3);
    openProject(3);
    TMultiScrForm* view = edit(0);
    findNamed<QPushButton>(form, "FuncListBtn")->click();
    TFuncListForm* list = form->FuncListWindow();
    TKyrScreen& screen = form->project().Screen(0);
    // Moving header section 2 to 0 drags the third field to the top, so the field at index 0 now
    // has position 20.
    findNamed<QTableWidget>(list, "StringGrid1")->verticalHeader()->moveSection(2, 0);
    EXPECT_EQ(screen.Func(0).Position(), 20);
    EXPECT_TRUE(screen.Modified());

    TScreenForm* editor = view->editorOf(&screen);
    ASSERT_NE(editor, nullptr);
    // The drag has to be one step in the editor's history for a single Undo to restore the order.
    ASSERT_TRUE(editor->canUndo());
    editor->runMenuCommand("UndoItem");
    EXPECT_EQ(screen.Func(0).Position(), 0);
    EXPECT_EQ(screen.Func(2).Position(), 20);
    EXPECT_EQ(list->shownScreen(), &screen);
}

TEST_F(MultiScrTest, AFieldEditedFromTheListIsOneUndoStepWithOrWithoutTheView) {
    workspaceFor(3);
    openProject(3);
    TKyrScreen& screen = form->project().Screen(0);
    // The stub stands in for the field dialog: it sets address 777, adds two digits and reports
    // acceptance.
    setFieldDialogRunner([](QWidget*, TFunc& func, const FieldDialogContext&) {
        func.SetSourceAddr(777);
        func.SetNumDigits(static_cast<std::uint8_t>(func.NumDigits() + 2));
        return true;
    });
    findNamed<QPushButton>(form, "FuncListBtn")->click();
    auto* grid = findNamed<QTableWidget>(form->FuncListWindow(), "StringGrid1");
    // Without the view: the step waits in the screen's history for an editor.
    emit grid->cellDoubleClicked(1, 0);
    // With the view: the editor takes the step at once.
    TMultiScrForm* view = edit(0);
    ASSERT_NE(view, nullptr);
    activate(form->FuncListWindow());
    // Row 2 is edited while the view is open, after row 1 was edited with no view.
    emit grid->cellDoubleClicked(2, 0);
    setFieldDialogRunner({});
    EXPECT_EQ(screen.Func(2).SourceAddr(), 777);

    TScreenForm* editor = view->editorOf(&screen);
    ASSERT_NE(editor, nullptr);
    editor->runMenuCommand("UndoItem");
    // The first Undo reverts only row 2's edit, back to 120, and leaves row 1 at 777. This shows
    // the two edits are separate steps.
    EXPECT_EQ(screen.Func(2).SourceAddr(), 120);
    EXPECT_EQ(screen.Func(1).SourceAddr(), 777);
    editor->runMenuCommand("UndoItem");
    // The second Undo reverts the step that waited in the history, and then nothing is left to
    // undo.
    EXPECT_EQ(screen.Func(1).SourceAddr(), 110);
    EXPECT_EQ(screen.Func(2).Position(), 20);
    EXPECT_FALSE(editor->canUndo());
}

TEST_F(MultiScrTest, ChangingTheScreenListClosesTheViewFirst) {
    workspaceFor(3);
    openProject(3);
    ASSERT_NE(edit(1), nullptr);
    findNamed<QPushButton>(form, "FuncListBtn")->click();
    activate(form);
    dialog.inputs = {"5"};
    // Inserting a screen closes the view and the function list before the list of screens changes.
    form->InsertScreenClick();
    EXPECT_EQ(form->MultiScreenWindow(), nullptr);
    EXPECT_EQ(form->FuncListWindow(), nullptr);
    EXPECT_EQ(form->project().ScreenCount(), 4);
    // The closed subwindows are removed only by deferred deletion. Posting those events first
    // leaves the project window as the one subwindow counted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
}

TEST_F(MultiScrTest, AnEditorHoldingABadNumberKeepsTheProjectOpen) {
    workspaceFor(3);
    openProject(3);
    TMultiScrForm* view = edit(0);
    auto* number = findNamed<QLineEdit>(view->activeEditor(), "ScrNoEdit");
    ASSERT_NE(number, nullptr);
    // "2" is taken by another screen, so the editor holds a value it will not accept.
    number->setText("2");  // screen 2 exists

    // Neither the list change nor closing gets past the editor.
    dialog.inputs = {"7"};
    activate(form);
    // The insert is refused: the count stays 3, and the duplicate message is shown.
    form->InsertScreenClick();
    EXPECT_EQ(form->project().ScreenCount(), 3);
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    // Closing the project window is refused too, and the view stays open and active.
    EXPECT_FALSE(sub->close());
    EXPECT_EQ(form->MultiScreenWindow(), view);
    EXPECT_EQ(main->activeChild(), view);
    EXPECT_NE(std::find(dialog.texts().begin(), dialog.texts().end(),
                        "This number is already used; enter another"),
              dialog.texts().end());

    number->setText("11");
    // Once the number is free, the window closes.
    EXPECT_TRUE(sub->close());
}

TEST_F(MultiScrTest, InsertInOneEditorRelabelsEveryEditorAtOnce) {
    workspaceFor(3);
    openProject(3);
    TMultiScrForm* view = edit(0);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->slotCount(), 3);
    // Overwrite mode is shared by all editors, so the test saves it, starts from insert and
    // restores it at the end.
    const bool overwrite = ScreenEdit::overwrite();
    ScreenEdit::setOverwrite(false);
    // Reads the last word of each slot's position label, which names the current mode.
    auto modes = [view] {
        std::vector<QString> shown;
        for (int i = 0; i < view->slotCount(); ++i)
            shown.push_back(findNamed<QLabel>(view->slot(i), "PosLabel")->text().section(' ', -1));
        return shown;
    };
    ASSERT_EQ(modes(), std::vector<QString>(3, "Ins"));

    // Insert pressed in any one slot switches the mode shown in every slot at once.
    key(findNamed<QWidget>(view->slot(1), "ScreenImage"), Qt::Key_Insert);
    EXPECT_EQ(modes(), std::vector<QString>(3, "Ovr"));
    key(findNamed<QWidget>(view->slot(2), "ScreenImage"), Qt::Key_Insert);
    EXPECT_EQ(modes(), std::vector<QString>(3, "Ins"));
    ScreenEdit::setOverwrite(overwrite);
}

TEST_F(MultiScrTest, TypedTextIsSavedFromTheViewEndToEnd) {
    workspaceFor(3);
    const QString file = copyExample();
    form = main->OpenProjectFile(file);
    ASSERT_NE(form, nullptr);
    TMultiScrForm* view = edit(0);
    ASSERT_NE(view, nullptr);
    TScreenForm* editor = view->activeEditor();
    ASSERT_NE(editor, nullptr);
    QWidget* target = findNamed<QWidget>(editor, "ScreenImage");
    ASSERT_NE(target, nullptr);
    // The example's first screen has no free tail: overwrite mode.
    const bool overwrite = ScreenEdit::overwrite();
    // Starting from insert, the Insert key below switches to overwrite, so "Hi!" replaces the
    // first three characters.
    ScreenEdit::setOverwrite(false);
    key(target, Qt::Key_Insert);
    key(target, Qt::Key_Home);
    for (QChar c : QString("Hi!")) key(target, c.unicode(), Qt::NoModifier, QString(c));
    ScreenEdit::setOverwrite(overwrite);
    EXPECT_TRUE(form->project().IsModified());
    // No beep means every key was accepted.
    EXPECT_EQ(dialog.beeps, 0);

    main->FileSaveItemClick();
    EXPECT_FALSE(form->project().IsModified());
    const auto reread = readBack(file);
    ASSERT_GT(reread->ScreenCount(), 0);
    // Only three characters were replaced, so the rest of the screen text after them is kept.
    EXPECT_TRUE(reread->Screen(0).DisplayText().starts_with("Hi!ler"));
}

TEST_F(MultiScrTest, ACommentBeingTypedOffersSaveAndIsSavedWhole) {
    workspaceFor(3);
    const QString file = copyExample();
    form = main->OpenProjectFile(file);
    ASSERT_NE(form, nullptr);
    TMultiScrForm* view = edit(0);
    ASSERT_NE(view, nullptr);
    auto* comment = findNamed<QLineEdit>(view->activeEditor(), "CommentEdit");
    comment->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), comment);
    // Text is set without Enter and without leaving the box, so the editor has not yet stored it.
    comment->setText("Overview of the boiler");

    // Nothing is stored before Enter or leaving the box, yet Save is offered already.
    EXPECT_FALSE(form->project().IsModified());
    // The view's summary already reports the unstored comment as a change, so Save is offered.
    ASSERT_TRUE(view->projectSummary().has_value());
    EXPECT_TRUE(view->projectSummary()->modified);

    main->FileSaveItemClick();
    EXPECT_FALSE(view->projectSummary()->modified);
    const auto reread = readBack(file);
    ASSERT_GT(reread->ScreenCount(), 0);
    // The comment read back from the saved file is the whole text typed.
    EXPECT_EQ(reread->Screen(0).Comment(), "Overview of the boiler");
}

}  // namespace
}  // namespace kyr
