/*
 * Drives project windows inside the MDI main form: creating, opening, reopening and closing
 * projects, the screen and EXD table lists with insert, delete, sort, copy, paste and default
 * table, the number query's limits, language switching, and the Save, Save As and Close paths.
 * Message boxes and number queries go to the RecordingDialog member, which returns queued inputs
 * and answers and keeps each title, text and kind for the assertions. The program's own modal
 * dialogs are driven by test::whenModal handlers registered before the action that opens them. The
 * static counters NextScreenNumber and NextExdNumber are reset for each test because every window
 * shares them, while MaxScreenNumber is static too and is put back by the one test that changes
 * it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QDir>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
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

class ProjectWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::guiApp();
        setLanguage(LangEnglish);
        // Resetting the shared proposal counters makes the first number query in each test propose
        // 0, whatever earlier tests inserted.
        TKyrFileForm::NextScreenNumber = 0;
        TKyrFileForm::NextExdNumber = 0;
        main = std::make_unique<TMainMDIForm>(SettingsFile(dir.filePath("kyr.ini")), Settings{},
                                              ProgramOptions{});
        main->show();
    }
    void TearDown() override {
        // Clearing every modified flag lets main.reset close all windows without a save question
        // taking a queued answer.
        for (TKyrFileForm* form : main->projectWindows()) form->project().ClearModified();
        main.reset();
        setLanguage(LangEnglish);
    }

    // A project window on the Screens page: a project with a PLC protocol (code 1, Omron).
    TKyrFileForm* openProject(std::uint8_t type = 0, std::uint8_t protocol = 1) {
        // untitled++ gives each new project the next untitled number. The first two titles come
        // out as "NoName " and "NoName 1", as NewProjectsAreNamedByTheUntitledCounter checks.
        auto project = TKyrData::NewProject(untitled++, type);
        // A nonzero protocol enables the page tabs. With protocol 0 only the Setup page can be
        // shown, as WithoutProtocolOnlyTheSetupPageIsShown checks.
        project->Setup().SetProtocol(protocol);
        return main->CreateProjectWindow(std::move(project));
    }
    static QListWidget* screens(TKyrFileForm* form) {
        return test::findNamed<QListWidget>(form, "ScrListBox");
    }
    static QListWidget* exdTables(TKyrFileForm* form) {
        return test::findNamed<QListWidget>(form, "ExdTabListBox");
    }
    static std::vector<int> screenNumbers(const TKyrFileForm* form) {
        std::vector<int> numbers;
        // The numbers are read from the model in list order, not from the widget, so they show
        // what a command really did to the project.
        for (const auto& s : form->project().Screens()) numbers.push_back(s->Number());
        return numbers;
    }
    static void selectRows(QListWidget* list, std::initializer_list<int> rows) {
        list->clearSelection();
        for (int row : rows) {
            // Select rather than ClearAndSelect adds each row to the selection, so several rows
            // end up marked and the last one given becomes current.
            list->setCurrentRow(row, QItemSelectionModel::Select);
        }
    }
    void addScreens(TKyrFileForm* form, std::initializer_list<int> numbers) {
        // New screens are appended after the existing ones, and at++ keeps them in the order
        // given.
        int at = form->project().ScreenCount();
        for (int n : numbers) form->project().AddScreen(n, at++);
        // The flag is cleared so that a test can tell whether the command under test set Modified.
        // The list widget is then rebuilt from the model.
        form->project().ClearModified();
        form->RefreshScreenList(0);
    }
    QString savedProject(const char* name, std::uint8_t protocol = 1) {
        // Each file is saved from a new project with a protocol, so opening it lands on the
        // Screens page. EXPECT is used because the helper returns a value.
        auto project = TKyrData::NewProject(0, 0);
        project->Setup().SetProtocol(protocol);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(project->SaveToFile(path.toStdString(), ""));
        return path;
    }

    QTemporaryDir dir;
    test::RecordingDialog dialog;
    std::unique_ptr<TMainMDIForm> main;
    int untitled = 0;
};

TEST_F(ProjectWindowTest, NewProjectsAreNamedByTheUntitledCounter) {
    EXPECT_EQ(openProject()->windowTitle(), "NoName ");
    // With counter 0 the title keeps a trailing space and no digit, and with counter 1 it becomes
    // "NoName 1".
    EXPECT_EQ(openProject()->windowTitle(), "NoName 1");
}

TEST_F(ProjectWindowTest, FileNewAsksForTheTypeAndRemembersIt) {
    test::whenModal([](QWidget* modal) {
        ASSERT_EQ(modal->windowTitle(), "New File");
        // Type 3 is chosen in the New File dialog, and the created project must carry that
        // terminal type.
        test::findNamed<QRadioButton>(modal, "KyrTypeRadio3")->setChecked(true);
        test::findNamed<QPushButton>(modal, "OkBtn")->click();
    });
    main->action(Cmd::FileNew)->trigger();
    ASSERT_EQ(main->projectWindowCount(), 1);
    TKyrFileForm* form = main->projectWindows().front();
    EXPECT_EQ(form->project().TermType(), 3);
    EXPECT_EQ(form->windowTitle(), "NoName ");

    bool remembered = false;
    // The second New File dialog must come up with the type chosen last time already checked.
    // Cancel must create no window, so the count stays at 1.
    test::whenModal([&](QWidget* modal) {
        remembered = test::findNamed<QRadioButton>(modal, "KyrTypeRadio3")->isChecked();
        test::findNamed<QPushButton>(modal, "CancelBtn")->click();
    });
    main->action(Cmd::FileNew)->trigger();
    EXPECT_TRUE(remembered);
    EXPECT_EQ(main->projectWindowCount(), 1);
}

TEST_F(ProjectWindowTest, AFourthProjectWindowIsRefused) {
    // Once the window limit is reached, both File New and opening a saved file are refused with
    // the same warning, so two identical texts are recorded and the count stays at 3.
    for (int i = 0; i < TMainMDIForm::MaxProjectWindows; ++i) openProject();
    const QString path = savedProject("four.kyr");
    main->action(Cmd::FileNew)->trigger();
    EXPECT_EQ(main->OpenProjectFile(path), nullptr);
    EXPECT_EQ(main->projectWindowCount(), 3);
    ASSERT_EQ(dialog.texts(), (std::vector<std::string>{"Too many open files", "Too many open files"}));
    EXPECT_EQ(dialog.entries[0].title, "KYR");
    EXPECT_EQ(dialog.entries[0].kind, MsgKind::Warning);
}

TEST_F(ProjectWindowTest, OpeningAMissingFileSaysSo) {
    // A missing file opens no window and shows a single message instead.
    EXPECT_EQ(main->OpenProjectFile(dir.filePath("missing.kyr")), nullptr);
    ASSERT_EQ(dialog.texts(), std::vector<std::string>{" File not found."});
    EXPECT_EQ(main->projectWindowCount(), 0);
}

TEST_F(ProjectWindowTest, OpeningAFileShowsItAndPutsItFirstInTheRecentList) {
    const QString first = savedProject("first.kyr");
    const QString second = savedProject("second.kyr");
    main->OpenProjectFile(first);
    TKyrFileForm* form = main->OpenProjectFile(second);
    ASSERT_NE(form, nullptr);
    // An opened file's window is titled with its full path. The recent list puts the newest file
    // first, so second comes before first.
    EXPECT_EQ(form->windowTitle(), second);
    EXPECT_EQ(main->recentFiles().files(),
              (std::vector<std::string>{second.toStdString(), first.toStdString()}));
    EXPECT_EQ(test::findNamed<QStackedWidget>(form, "Notebook")->currentIndex(),
              TKyrFileForm::PageScreens);
}

TEST_F(ProjectWindowTest, ReopeningAnOpenChangedFileBringsItToTheFront) {
    const QString path = savedProject("open.kyr");
    TKyrFileForm* form = main->OpenProjectFile(path);
    main->OpenProjectFile(savedProject("other.kyr"));
    // The file is marked changed, and opening it again must reuse its window, bring it to the
    // front and only inform the user, so no third window appears.
    form->project().SetModified();
    EXPECT_EQ(main->OpenProjectFile(path), form);
    EXPECT_EQ(main->projectWindowCount(), 2);
    EXPECT_EQ(main->activeProjectWindow(), form);
    ASSERT_EQ(dialog.texts().size(), 1u);
    EXPECT_EQ(dialog.texts()[0], "The file " + path.toStdString() + " is already open and was changed.");
    EXPECT_EQ(dialog.entries[0].kind, MsgKind::Information);
}

TEST_F(ProjectWindowTest, WithoutProtocolOnlyTheSetupPageIsShown) {
    TKyrFileForm* form = openProject(0, 0);
    auto* tabs = test::findNamed<QTabBar>(form, "TabSet");
    // Without a protocol the tab bar is disabled. TabSetChange refuses and returns false, leaving
    // both the page and the tab on Setup.
    EXPECT_FALSE(tabs->isEnabled());
    EXPECT_EQ(form->pageIndex(), TKyrFileForm::PageSetup);
    EXPECT_FALSE(form->TabSetChange(TKyrFileForm::PageScreens));
    EXPECT_EQ(form->pageIndex(), TKyrFileForm::PageSetup);
    EXPECT_EQ(tabs->currentIndex(), TKyrFileForm::PageSetup);
}

TEST_F(ProjectWindowTest, TabsAndButtonsFollowTheLanguage) {
    TKyrFileForm* form = openProject();
    auto* tabs = test::findNamed<QTabBar>(form, "TabSet");
    EXPECT_EQ(tabs->tabText(0), "&Screens");
    EXPECT_EQ(tabs->tabText(1), "Control Ta&ble");
    EXPECT_EQ(tabs->tabText(2), "&EXD Tables");
    EXPECT_EQ(tabs->tabText(3), "S&etup");
    // Each trigger moves to the next language. The tab texts, the sort button and the edit menu
    // are translated again in place, without rebuilding the window.
    main->action(Cmd::TestLanguage)->trigger();
    EXPECT_EQ(tabs->tabText(0), "&Obrazovky");
    EXPECT_EQ(test::findNamed<QPushButton>(form, "ScrSortBtn")->text(), "Seřadit");
    main->action(Cmd::TestLanguage)->trigger();
    EXPECT_EQ(tabs->tabText(0), "&Bildschirme");
    EXPECT_EQ(form->editMenu()->title(), "&Bearbeiten");
}

TEST_F(ProjectWindowTest, ScreenLinesLineUpTheNumbers) {
    TKyrFileForm* form = openProject();
    addScreens(form, {5, 50, 500});
    form->project().Screen(0).SetComment("start");
    form->RefreshScreenList(0);
    QListWidget* list = screens(form);
    // Numbers are right-aligned with two spaces for each digit short of three: 5 gets four spaces,
    // 50 two and 500 none. Then come two spaces and the comment, which may be empty.
    EXPECT_EQ(list->item(0)->text(), "    5  start");
    EXPECT_EQ(list->item(1)->text(), "  50  ");
    EXPECT_EQ(list->item(2)->text(), "500  ");
}

TEST_F(ProjectWindowTest, ARefreshKeepsTheCurrentLineHighlighted) {
    TKyrFileForm* form = openProject();
    addScreens(form, {5, 50, 500});
    QListWidget* list = screens(form);
    list->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
    form->project().Screen(1).SetComment("pump");  // as a screen editor changes it
    // Passing -1 rebuilds the list from the model while keeping the current row and its single
    // selection, so the edited comment shows on row 1 and that row stays highlighted.
    form->RefreshScreenList(-1);
    EXPECT_EQ(list->item(1)->text(), "  50  pump");
    EXPECT_EQ(list->currentRow(), 1);
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems().front(), list->item(1));
}

TEST_F(ProjectWindowTest, InsertScreenPlacesTheNewScreenByTheCurrentLine) {
    TKyrFileForm* form = openProject();
    addScreens(form, {10, 20, 30});
    QListWidget* list = screens(form);

    // Traced through the cases: with no current row, 1 goes first. With the last row (30) current,
    // 2 goes to the end. With row 2 (screen 20) current, 3 goes in before 20. The newly inserted
    // screen ends as the current row, which is row 2.
    struct Case {
        int current;
        const char* number;
        std::vector<int> expected;
    } cases[] = {
        {-1, "1", {1, 10, 20, 30}},
        {3, "2", {1, 10, 20, 30, 2}},
        {2, "3", {1, 10, 3, 20, 30, 2}},
    };
    for (const Case& c : cases) {
        list->setCurrentRow(c.current);
        // Each command takes its number from the queued inputs, and the insert marks the project
        // modified.
        dialog.inputs.push_back(c.number);
        form->runCommand(Cmd::InsertScreen);
        EXPECT_EQ(screenNumbers(form), c.expected) << c.number;
    }
    EXPECT_TRUE(form->project().Modified());
    EXPECT_EQ(list->currentRow(), 2);
}

TEST_F(ProjectWindowTest, InsertScreenProposalsAreSharedByAllWindows) {
    TKyrFileForm* first = openProject();
    TKyrFileForm* second = openProject();
    dialog.inputs = {std::string("0"), std::string("1")};
    first->runCommand(Cmd::InsertScreen);
    // The first query proposes 0 because SetUp reset the counter. The second window's first query
    // also proposes 1, not 0, so the proposal is shared by all windows rather than kept per
    // window.
    EXPECT_EQ(dialog.lastInitial, "0");
    first->runCommand(Cmd::InsertScreen);
    EXPECT_EQ(dialog.lastInitial, "1") << "the next query starts at the last number given";
    dialog.inputs = {std::string("1")};
    second->runCommand(Cmd::InsertScreen);
    EXPECT_EQ(dialog.lastInitial, "1");
    EXPECT_EQ(dialog.entries.back().title, "New Screen");
    EXPECT_EQ(dialog.entries.back().text, "Enter number");
}

TEST_F(ProjectWindowTest, TheNumberQueryKeepsToItsLimits) {
    struct Case {
        bool exd;
        int max;
        bool system;
    } cases[] = {{false, 999, false}, {false, 3000, true}, {true, 9, false}};
    for (const Case& c : cases) {
        // Each case sets the static limit, opens a fresh window and takes number 0 with a screen
        // and an EXD table. It then feeds max+1, -1 and x1, which are rejected as bad numbers,
        // then 0, which is rejected as already used, and finally max, which is accepted. For the
        // EXD case that means 10 fails and 9 passes.
        TKyrFileForm::MaxScreenNumber = c.system ? 3000 : 999;
        TKyrFileForm* form = openProject();
        form->project().AddScreen(0, 0);
        form->project().AddExdTable(0, 0);
        // Clearing the dialog record makes texts() start with this case's prompt, "Enter number",
        // followed by one message for each rejected input.
        dialog.clear();
        dialog.inputs = {std::to_string(c.max + 1), std::string("-1"), std::string("x1"),
                         std::string("0"), std::to_string(c.max)};
        int number = 0;
        EXPECT_TRUE(form->AskNumber(number, c.exd, false));
        EXPECT_EQ(number, c.max);
        ASSERT_EQ(dialog.texts(),
                  (std::vector<std::string>{"Enter number", "Bad number; try again",
                                            "Bad number; try again", "Bad number; try again",
                                            "This number is already used; enter another"}));
        EXPECT_EQ(dialog.entries[0].title, c.exd ? "New EXD Table" : "New Screen");
        form->project().ClearModified();
        // The flag is cleared first, so closing this case's window asks nothing and the next case
        // starts with a single window.
        form->parentWidget()->close();
    }
    // The static limit is put back, so later tests see the usual 999.
    TKyrFileForm::MaxScreenNumber = 999;
}

TEST_F(ProjectWindowTest, InsertExdTableDoesNothingWhenAllNumbersAreUsed) {
    TKyrFileForm* form = openProject();
    // EXD numbers 0 to 9 are all taken, so the insert command must not even ask and must leave ten
    // tables.
    for (int n = 0; n <= 9; ++n) form->project().AddExdTable(static_cast<std::uint8_t>(n), n);
    form->RefreshExdList(0);
    ASSERT_TRUE(form->TabSetChange(TKyrFileForm::PageExd));
    form->runCommand(Cmd::InsertExd);
    EXPECT_TRUE(dialog.entries.empty());
    EXPECT_EQ(form->project().ExdCount(), 10);
}

TEST_F(ProjectWindowTest, DeleteAsksAndRemovesTheSelectedScreens) {
    TKyrFileForm* form = openProject();
    addScreens(form, {1, 2, 3, 4});
    QListWidget* list = screens(form);

    list->clearSelection();
    // With nothing selected, Delete only beeps and asks no question.
    form->runCommand(Cmd::DeleteScreen);
    EXPECT_EQ(dialog.beeps, 1);

    selectRows(list, {1});
    // Answering No keeps every screen. The question names the project's title followed by the
    // screen number in brackets.
    dialog.answers = {Answer::No};
    form->runCommand(Cmd::DeleteScreen);
    EXPECT_EQ(dialog.texts().back(), "Do you really want to delete screen NoName  [2] ?");
    EXPECT_EQ(dialog.entries.back().title, "KYR");
    EXPECT_EQ(screenNumbers(form), (std::vector<int>{1, 2, 3, 4}));

    // A modified screen gets the cancel-changes question instead. Answering Yes removes it, and
    // the current row stays at 1, which now holds screen 3.
    form->project().Screen(1).SetModified(true);
    selectRows(list, {1});
    dialog.answers = {Answer::Yes};
    form->runCommand(Cmd::DeleteScreen);
    EXPECT_EQ(dialog.texts().back(),
              "Screen NoName  [2] is modified; Do you want to cancel all changes ?");
    EXPECT_EQ(screenNumbers(form), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(list->currentRow(), 1);

    // Marking two rows brings up the plural question. Answering Yes removes screens 1 and 4,
    // leaving 3, and marks the project modified.
    selectRows(list, {0, 2});
    dialog.answers = {Answer::Yes};
    form->runCommand(Cmd::DeleteScreen);
    EXPECT_EQ(dialog.texts().back(), "Do you really want to delete all marked screens?");
    EXPECT_EQ(screenNumbers(form), (std::vector<int>{3}));
    EXPECT_TRUE(form->project().Modified());
}

TEST_F(ProjectWindowTest, GermanDeleteQuestionsEndWithLoeschen) {
    setLanguage(LangGerman);
    TKyrFileForm* form = openProject();
    addScreens(form, {7});
    selectRows(screens(form), {0});
    form->runCommand(Cmd::DeleteScreen);
    // The German question puts the verb after the screen name, so the sentence is not built by
    // plain concatenation.
    EXPECT_EQ(dialog.texts().back(), "Wollen Sie wirklich den Bildschirm NoName  [7] löschen ?");
}

TEST_F(ProjectWindowTest, SortOrdersTheScreensByNumber) {
    TKyrFileForm* form = openProject();
    addScreens(form, {30, 10, 20});
    // Clicking the sort button reorders the model itself and marks the project modified.
    test::findNamed<QPushButton>(form, "ScrSortBtn")->click();
    EXPECT_EQ(screenNumbers(form), (std::vector<int>{10, 20, 30}));
    EXPECT_TRUE(form->project().Modified());
}

TEST_F(ProjectWindowTest, PastingTwoCopiedScreensAsksTwiceForFreeNumbers) {
    TKyrFileForm* form = openProject();
    addScreens(form, {5, 6, 7});
    form->project().Screen(0).SetComment("five");
    // Screens 5 and 6 are copied while row 2 is current. Both numbers are taken, so each pasted
    // screen asks for a new number, and the dialog title names the copied number. The pasted
    // screens go after the current row, keep their comments, and the last of them becomes current.
    selectRows(screens(form), {0, 1});
    form->runCommand(Cmd::Copy);

    screens(form)->setCurrentRow(2);
    dialog.inputs = {std::string("8"), std::string("9")};
    form->runCommand(Cmd::Paste);
    ASSERT_EQ(dialog.entries.size(), 2u);
    EXPECT_EQ(dialog.entries[0].title, "New Screen (5)");
    EXPECT_EQ(dialog.entries[1].title, "New Screen (6)");
    EXPECT_EQ(screenNumbers(form), (std::vector<int>{5, 6, 7, 8, 9}));
    EXPECT_EQ(form->project().Screen(3).Comment(), "five");
    EXPECT_EQ(screens(form)->currentRow(), 4);
    EXPECT_TRUE(form->project().Modified());
}

TEST_F(ProjectWindowTest, PastingOnlyAsksWhenTheNumberIsTaken) {
    TKyrFileForm* source = openProject();
    addScreens(source, {40});
    selectRows(screens(source), {0});
    source->runCommand(Cmd::Copy);
    TKyrFileForm* target = openProject();
    addScreens(target, {1});
    // Number 40 is free in the target, so the paste asks nothing. With no current row, the pasted
    // screen goes in first.
    screens(target)->setCurrentRow(-1);
    target->runCommand(Cmd::Paste);
    EXPECT_TRUE(dialog.entries.empty());
    EXPECT_EQ(screenNumbers(target), (std::vector<int>{40, 1}));
}

TEST_F(ProjectWindowTest, PastingTextThatIsNoScreenBeeps) {
    TKyrFileForm* form = openProject();
    // Clipboard text that does not read as a screen makes the paste beep and add nothing.
    QGuiApplication::clipboard()->setText("not a screen");
    form->runCommand(Cmd::Paste);
    EXPECT_EQ(dialog.beeps, 1);
    EXPECT_EQ(form->project().ScreenCount(), 0);
}

TEST_F(ProjectWindowTest, AnExdTableNameIsCutAtABracketWhenPasted) {
    TKyrFileForm* form = openProject();
    // The name "ab[cd" comes back as "ab" after copy and paste. Number 2 is taken, so the paste
    // asks for a new one, and its title names the copied table's number.
    form->project().AddExdTable(2, 0).SetName("ab[cd");
    form->RefreshExdList(0);
    ASSERT_TRUE(form->TabSetChange(TKyrFileForm::PageExd));
    selectRows(exdTables(form), {0});
    form->runCommand(Cmd::Copy);
    dialog.inputs = {std::string("4")};
    form->runCommand(Cmd::Paste);
    ASSERT_EQ(form->project().ExdCount(), 2);
    EXPECT_EQ(form->project().ExdTable(1).Number(), 4);
    EXPECT_EQ(form->project().ExdTable(1).Name(), "ab");
    EXPECT_EQ(dialog.entries.at(0).title, "New EXD Table (2)");
}

TEST_F(ProjectWindowTest, DefaultExdButtonSetsAndClears) {
    TKyrFileForm* form = openProject();
    form->project().AddExdTable(3, 0);
    form->project().AddExdTable(5, 1);
    // Tables 3 and 5 are listed with row 1 current, so Set makes table 5 the default, shows 5 in
    // the label and turns the button into Clear. Clear then sets the default to -1 and the button
    // back to Set.
    form->RefreshExdList(1);
    ASSERT_TRUE(form->TabSetChange(TKyrFileForm::PageExd));
    auto* button = test::findNamed<QPushButton>(form, "ExdDefaultBitBtn");
    auto* label = test::findNamed<QLabel>(form, "DefaultExdTabLabel");
    EXPECT_EQ(button->text(), "Set");
    EXPECT_EQ(label->text(), "");
    button->click();
    EXPECT_EQ(form->project().Setup().DefaultExd(), 5);
    EXPECT_EQ(label->text(), "5");
    EXPECT_EQ(button->text(), "Clear");
    button->click();
    EXPECT_EQ(form->project().Setup().DefaultExd(), -1);
    EXPECT_EQ(button->text(), "Set");
}

TEST_F(ProjectWindowTest, CloseQuestionPaths) {
    TKyrFileForm* form = openProject();
    form->project().SetModified();
    QMdiSubWindow* sub = main->mdiArea()->subWindowList().front();

    // Cancel on the save question keeps the window open. No closes it without saving, but the
    // window is only counted as gone after the deferred deletion has been flushed.
    dialog.answers = {Answer::Cancel};
    sub->close();
    EXPECT_EQ(main->projectWindowCount(), 1);
    EXPECT_EQ(dialog.texts().back(), "The file NoName  was changed. Save before closing?");
    EXPECT_EQ(dialog.entries.back().kind, MsgKind::Question);

    dialog.answers = {Answer::No};
    sub->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->projectWindowCount(), 0);
}

TEST_F(ProjectWindowTest, YesToCloseANewProjectAndCancellingSaveAsKeepsTheWindowOpen) {
    TKyrFileForm* form = openProject();
    form->project().SetModified();
    // Yes for a project that was never saved opens Save As. Cancelling that dialog must abort the
    // close, keep the modified flag and write no .kyr file. AppIdle comes first so that File Close
    // is enabled.
    dialog.answers = {Answer::Yes};
    test::whenModal([](QWidget* modal) {
        ASSERT_EQ(modal->windowTitle(), "Save KYR File");
        test::findNamed<QPushButton>(modal, "CancelBtn")->click();
    });
    main->AppIdle();
    main->action(Cmd::FileClose)->trigger();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(main->projectWindowCount(), 1);
    EXPECT_TRUE(form->project().IsModified());
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.kyr"}, QDir::Files).isEmpty());

    // Saved through Save As, the window closes.
    const QString target = dir.filePath("kept.kyr");
    // This time a name is typed in the dialog, so the save succeeds and the same close goes
    // through.
    dialog.answers = {Answer::Yes};
    test::whenModal([&](QWidget* modal) {
        test::findNamed<QLineEdit>(modal, "FileNameEdit")->setText(target);
        test::findNamed<QPushButton>(modal, "OkBtn")->click();
    });
    main->action(Cmd::FileClose)->trigger();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->projectWindowCount(), 0);
    EXPECT_TRUE(QFile::exists(target));
}

TEST_F(ProjectWindowTest, YesToCloseAndAFailedSaveKeepsTheWindowOpen) {
    // The project's file name is taken by a folder by now, so the save is refused.
    const QString path = savedProject("taken.kyr");
    TKyrFileForm* form = main->OpenProjectFile(path);
    ASSERT_NE(form, nullptr);
    form->project().SetModified();
    // The saved file is replaced by a folder with the same name, so saving to the project's path
    // must fail.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.kyr"));
    dialog.answers = {Answer::Yes};
    main->AppIdle();
    // Yes makes the close try a save. The save fails, so the window stays open and still modified,
    // and two texts are recorded: the question and the failure message.
    main->action(Cmd::FileClose)->trigger();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(main->projectWindowCount(), 1);
    EXPECT_TRUE(form->project().IsModified());
    ASSERT_EQ(dialog.texts().size(), 2u);
    EXPECT_EQ(dialog.texts()[1], path.toStdString() +
                                     " is not a file but a folder or device; the project was "
                                     "not saved.");

    // File Exit asks again and, the save failing once more, leaves the program running.
    dialog.answers = {Answer::Yes};
    // File Exit asks again and fails again, adding two more texts for a total of 4. The main form
    // stays visible.
    main->action(Cmd::FileExit)->trigger();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->projectWindowCount(), 1);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(dialog.texts().size(), 4u);

    // Once the way is clear the same answer saves and closes.
    ASSERT_TRUE(QDir(dir.path()).rmdir("taken.kyr"));
    dialog.answers = {Answer::Yes};
    // With the folder gone, the same Yes saves to the original path, and every window closes.
    main->action(Cmd::FileExit)->trigger();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->projectWindowCount(), 0);
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(ProjectWindowTest, SaveAsByExtension) {
    TKyrFileForm* form = openProject();
    const QString target = dir.filePath("saved.kyr");
    test::whenModal([&](QWidget* modal) {
        // A .txt name is refused with an ERROR message and a beep, and the dialog stays open. The
        // .kyr name is then accepted, the window takes that path as its title, the project's
        // origin becomes a file, and the path goes first in the recent list.
        auto* edit = test::findNamed<QLineEdit>(modal, "FileNameEdit");
        edit->setText(dir.filePath("saved.txt"));
        test::findNamed<QPushButton>(modal, "OkBtn")->click();  // refused, the dialog stays
        edit->setText(target);
        test::findNamed<QPushButton>(modal, "OkBtn")->click();
    });
    main->AppIdle();
    main->action(Cmd::FileSaveAs)->trigger();
    ASSERT_EQ(dialog.texts(), std::vector<std::string>{"File must have the .KYR or .HEX extension"});
    EXPECT_EQ(dialog.entries.back().title, "ERROR");
    EXPECT_EQ(dialog.beeps, 1);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(form->windowTitle(), target);
    EXPECT_EQ(form->project().Origin(), TKyrData::OriginFile);
    EXPECT_EQ(main->recentFiles().files().front(), target.toStdString());
}

TEST_F(ProjectWindowTest, SaveAsOverAnExistingFileAsksFirst) {
    const QString existing = savedProject("exists.kyr");
    TKyrFileForm* form = openProject();
    // The answers are taken in order. The first OK asks the overwrite question and No keeps the
    // dialog open. The second OK asks again and Yes overwrites, so two questions are recorded.
    dialog.answers = {Answer::No, Answer::Yes};
    test::whenModal([&](QWidget* modal) {
        test::findNamed<QLineEdit>(modal, "FileNameEdit")->setText(existing);
        test::findNamed<QPushButton>(modal, "OkBtn")->click();
        EXPECT_TRUE(modal->isVisible()) << "No keeps the dialog open";
        test::findNamed<QPushButton>(modal, "OkBtn")->click();
    });
    EXPECT_TRUE(form->SaveAs());
    ASSERT_EQ(dialog.texts().size(), 2u);
    EXPECT_EQ(dialog.texts()[0], "File with this name already exists: overwrite?");
    EXPECT_EQ(dialog.entries[0].title, "CONFIRM");
    EXPECT_EQ(form->windowTitle(), existing);
}

TEST_F(ProjectWindowTest, SaveCommandStateFollowsTheProject) {
    const QString path = savedProject("state.kyr");
    TKyrFileForm* form = main->OpenProjectFile(path);
    // AppIdle refreshes the action states. A freshly opened, unmodified file disables Save while
    // leaving Save As and Close enabled and Insert Screen visible. Once the project is modified,
    // Save is enabled, and triggering it clears the flag.
    main->AppIdle();
    EXPECT_FALSE(main->action(Cmd::FileSave)->isEnabled());
    EXPECT_TRUE(main->action(Cmd::FileSaveAs)->isEnabled());
    EXPECT_TRUE(main->action(Cmd::FileClose)->isEnabled());
    EXPECT_TRUE(main->action(Cmd::InsertScreen)->isVisible());
    form->project().SetModified();
    main->AppIdle();
    EXPECT_TRUE(main->action(Cmd::FileSave)->isEnabled());
    main->action(Cmd::FileSave)->trigger();
    EXPECT_FALSE(form->project().IsModified());
}

}  // namespace
}  // namespace kyr
