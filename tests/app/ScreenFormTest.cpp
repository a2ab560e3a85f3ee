/*
 * Drives a TScreenForm editor through Qt events and menu commands, then checks the screen model,
 * undo history, saved file and clipboard that result. Each test starts from make, which builds a
 * fresh project of one terminal type holding screen 1, places the form inside a Host, counts its
 * changed and numberOrCommentChanged signals, keeps the last status text and focuses the picture.
 * key tells whether the editor consumed a key by comparing the Host's key log before and after the
 * send. Field dialogs are answered through test::whenModal or a replaced runner, and message boxes
 * and beeps collect in the RecordingDialog.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "RecordingDialog.h"
#include "app/FieldDialogs.h"
#include "app/ScreenFrm.h"
#include "app/ScreenPicture.h"
#include "edit/ScreenEdit.h"
#include "model/Charset.h"
#include "model/DataClass.h"
#include "model/Func.h"
#include "model/Screen.h"
#include "model/Texts.h"
#include "render/ScreenGeometry.h"

namespace kyr {
namespace {

using test::findNamed;

// Terminal types: 0 KYR-T240(E) 2 × 40; 5 LUMQ1 with colours; 7 LUMQ2 2 × 4.
constexpr std::uint8_t KyrB = 0;
constexpr std::uint8_t LumQ1 = 5;
constexpr std::uint8_t LumQ2 = 7;

// A widget that keeps the keys its child editor leaves to it, as the multi-screen view does.
class Host : public QWidget {
public:
    // Qt key codes of every press the child left unhandled, in arrival order; key() compares its
    // size before and after each send.
    std::vector<int> keys;

protected:
    // Records the key without calling the base handler, so the event stops here instead of
    // climbing further.
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

class ScreenFormTest : public ::testing::Test {
protected:
    // Overwrite mode and the last system are static editor state, so they are reset before every
    // test; otherwise an Insert toggled in an earlier test would leak into this one.
    void SetUp() override {
        test::guiApp();
        setLanguage(LangEnglish);
        ScreenEdit::setOverwrite(false);
        ScreenEdit::setLastSystem(0);
        make(KyrB);
    }
    // The runners go back to empty functions so later tests get the real dialogs again.
    // host.reset() destroys the form with it, because Qt parenting makes the form the host's
    // child, and then the history forgets the project.
    void TearDown() override {
        setFieldDialogRunner({});
        setCharSetChooserRunner({});
        ScreenEdit::setOverwrite(false);
        host.reset();
        screenHistories().forget(*data);
    }

    // Can be called again inside a test to switch terminal type. The old project's history is
    // forgotten and the old host, together with the form it owns, is destroyed before a new
    // project replaces data.
    void make(std::uint8_t type) {
        if (data) screenHistories().forget(*data);
        host.reset();
        data = TKyrData::NewProject(0, type);
        screen = &data->AddScreen(1, 0);
        host = std::make_unique<Host>();
        // The host owns the form through Qt parenting, so form is a raw pointer that becomes
        // invalid whenever host is reset.
        form = new TScreenForm(host.get());
        (new QVBoxLayout(host.get()))->addWidget(form);
        // Qt drops these connections when the form is destroyed, so the lambdas capturing this
        // never outlive the fixture.
        QObject::connect(form, &TScreenForm::changed, [this](TKyrScreen*) { ++changes; });
        QObject::connect(form, &TScreenForm::numberOrCommentChanged,
                         [this](TKyrScreen*) { ++listRefreshes; });
        QObject::connect(form, &TScreenForm::statusText,
                         [this](const QString& text) { status = text; });
        form->Open(screen);
        host->show();
        // Focus only takes effect in the active window; without this and processEvents, hasFocus
        // would stay false and the first key could go astray.
        QApplication::setActiveWindow(host.get());
        image()->setFocus();
        QApplication::processEvents();
    }

    // Looked up by object name on every call, so it stays valid after make rebuilds the form.
    TScreenPicture* image() const { return findNamed<TScreenPicture>(form, "ScreenImage"); }
    QLineEdit* box(const char* name) const { return findNamed<QLineEdit>(form, name); }

    // Sends a key to the picture; true when the editor took it, false when it climbed to the
    // host.
    bool key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        const std::size_t before = host->keys.size();
        QKeyEvent event(QEvent::KeyPress, code, modifiers, text);
        QApplication::sendEvent(image(), &event);
        // The Host only sees a key the picture ignored and Qt passed up to the parent, so an
        // unchanged log means the editor consumed it.
        return host->keys.size() == before;
    }
    void type(const char* text) {
        // Each character goes out as key code 0 carrying the character as its text, the way
        // printable input arrives; "Hello" sends five events.
        for (const char* c = text; *c; ++c) key(0, Qt::NoModifier, QString(QChar(*c)));
    }
    void enter(QLineEdit* edit) {
        // Return is how a box commits its value; the event is sent straight to the edit, whether
        // or not it holds focus.
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(edit, &event);
    }
    QPoint cellCentre(int position) const {
        // The cell rectangle does not include the picture's margin, so Margin is added on both
        // axes to land on the cell's centre inside the widget.
        const QRect cell = ScreenGeometry::text(*data).cellRect(position);
        return cell.center() + QPoint(TScreenPicture::Margin, TScreenPicture::Margin);
    }
    void mouse(QEvent::Type kind, QWidget* target, QPoint at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Press and move carry the button among the held buttons, while a release carries none;
        // for example, a left release sends button Left with buttons NoButton.
        const Qt::MouseButtons held = kind == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(kind, at, target->mapToGlobal(at), button, held, modifiers);
        QApplication::sendEvent(target, &event);
    }
    // Press only, with no release, which is enough to place the cursor or select a field.
    void click(int position) { mouse(QEvent::MouseButtonPress, image(), cellCentre(position)); }

    // The display text without trailing blanks.
    std::string text() const {
        // DisplayText may be longer than the visible screen, so it is cut to ScreenSize first. On
        // an all-blank screen find_last_not_of gives npos, npos + 1 wraps to 0, and everything is
        // erased, so the result is "".
        std::string t(screen->DisplayText().substr(0, data->ScreenSize()));
        t.erase(t.find_last_not_of(' ') + 1);
        return t;
    }
    // The screen's section of the saved project file, from its header to the next section.
    std::string savedScreen() {
        const QString path = folder.filePath("screen.kyr");
        EXPECT_TRUE(data->SaveToFile(path.toStdString(), "")) << "save";
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const std::string all = file.readAll().toStdString();
        const std::size_t start = all.find("[0001]");
        if (start == std::string::npos) return {};
        // Keeps the span from "[0001]" to just past the CRLF before the next "[" header. If no
        // section follows, npos + 2 wraps to 1 and the count underflows to a huge value, so substr
        // returns the rest of the file.
        return all.substr(start, all.find("\r\n[", start) + 2 - start);
    }

    // Collects message texts with their titles and kinds, counts beeps and replies from its
    // answers queue; clear() empties it between cases.
    test::RecordingDialog dialog;
    QTemporaryDir folder;
    std::unique_ptr<TKyrData> data;
    TKyrScreen* screen = nullptr;
    std::unique_ptr<Host> host;
    TScreenForm* form = nullptr;
    // Incremented by every changed signal; compared before and after a step to show that a refusal
    // emits nothing.
    int changes = 0;
    int listRefreshes = 0;
    QString status;
};

TEST_F(ScreenFormTest, TypingInsertsAndOverwritesAndEveryStepUndoes) {
    ASSERT_TRUE(image()->hasFocus());
    EXPECT_TRUE(form->isActiveEditor());
    type("Hello");
    EXPECT_EQ(text(), "Hello");
    EXPECT_EQ(form->cursorPosition(), 5);
    // The cursor at index 5 on the first row reads as column 6, because the label counts rows and
    // columns from 1.
    EXPECT_EQ(findNamed<QLabel>(form, "PosLabel")->text(), "1:6 Ins");
    EXPECT_TRUE(screen->Modified());
    EXPECT_GT(changes, 0);

    key(Qt::Key_Insert);
    key(Qt::Key_Home);
    type("J");
    EXPECT_EQ(text(), "Jello");
    EXPECT_EQ(findNamed<QLabel>(form, "PosLabel")->text(), "1:2 Ovr");
    key(Qt::Key_Insert);

    key(Qt::Key_End);
    key(Qt::Key_Left, Qt::ShiftModifier);  // nothing selected yet: the anchor stays
    // The first undo takes back only the overwritten J and returns the cursor to where that edit
    // began, 0.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), "Hello");
    EXPECT_EQ(form->cursorPosition(), 0);
    key(Qt::Key_Z, Qt::ControlModifier);  // the five letters were one run
    EXPECT_EQ(text(), "");
    EXPECT_FALSE(form->canUndo());
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(text(), "Hello");
    // Ctrl+Shift+Z works as a second redo key alongside Ctrl+Y.
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(text(), "Jello");
    EXPECT_FALSE(form->canRedo());
    EXPECT_TRUE(form->runMenuCommand("UndoItem"));
    EXPECT_EQ(text(), "Hello");
    EXPECT_TRUE(form->runMenuCommand("RedoItem"));
    const int changesBefore = changes;
    // With nothing left to redo, the menu command returns false and beeps.
    EXPECT_FALSE(form->runMenuCommand("RedoItem"));
    EXPECT_EQ(dialog.beeps, 1);
    EXPECT_EQ(changes, changesBefore) << "a refusal changes nothing";

    key(0, Qt::NoModifier, QString(QChar(0x2603)));  // a snowman is not in the terminal's set
    EXPECT_EQ(dialog.beeps, 2);
    EXPECT_EQ(text(), "Jello");
}

TEST_F(ScreenFormTest, KeysOfTheViewPassThrough) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    // Every one of these must be ignored so it climbs to the Host; each press adds one log entry,
    // so the log size equals the case count.
    const Case passed[] = {{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, Qt::ControlModifier},
                           {Qt::Key_PageUp, Qt::NoModifier},    {Qt::Key_PageDown, Qt::NoModifier},
                           {Qt::Key_Up, Qt::ControlModifier},   {Qt::Key_Down, Qt::ControlModifier},
                           {Qt::Key_Escape, Qt::NoModifier},    {Qt::Key_X, Qt::ControlModifier},
                           {Qt::Key_C, Qt::ControlModifier},    {Qt::Key_V, Qt::ControlModifier}};
    for (const Case& c : passed) EXPECT_FALSE(key(c.key, c.modifiers)) << c.key;
    EXPECT_EQ(host->keys.size(), std::size(passed));
    EXPECT_FALSE(screen->Modified());
    // A plain arrow is consumed and moves the cursor one cell.
    EXPECT_TRUE(key(Qt::Key_Right));
    EXPECT_EQ(form->cursorPosition(), 1);
}

TEST_F(ScreenFormTest, FieldInsertedThroughItsDialogEditedAndSaved) {
    type("T=");
    // The click moves the cursor to cell 10, so the field is inserted there.
    click(10);
    EXPECT_EQ(form->cursorPosition(), 10);
    QString title;
    test::whenModal([&](QWidget* modal) {
        title = modal->windowTitle();
        findNamed<QLineEdit>(modal, "AddressEdit")->setText("120");
        findNamed<QSpinBox>(modal, "IntDigitsEdit")->setValue(4);
        findNamed<QPushButton>(modal, "OkBtn")->click();
    });
    // whenModal fills in the modal dialog as it appears: address 120 and 4 integer digits give a
    // field 4 wide at 10, with the cursor after it at 14.
    ASSERT_TRUE(form->runMenuCommand("InsertMNUM"));
    EXPECT_EQ(title, "Number");
    ASSERT_EQ(screen->FuncCount(), 1);
    EXPECT_EQ(screen->Func(0).Position(), 10);
    EXPECT_EQ(screen->Func(0).Width(), 4);
    EXPECT_EQ(form->cursorPosition(), 14);
    type("kW");

    // Enter on the field opens its dialog with the largest width it may take.
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    // From 16, after "kW", the three Left presses go 15, then 14, then 10: the field is crossed in
    // a single step.
    EXPECT_EQ(form->cursorPosition(), 10);
    EXPECT_EQ(form->selectedField(), 0);
    EXPECT_TRUE(status.startsWith("Number  KYR.##[120]")) << status.toStdString();
    test::whenModal([&](QWidget* modal) {
        findNamed<QSpinBox>(modal, "IntDigitsEdit")->setValue(6);
        findNamed<QPushButton>(modal, "OkBtn")->click();
    });
    // Return is consumed and opens the field's dialog; widening the field to 6 pushes "kW" from 14
    // to 16.
    EXPECT_TRUE(key(Qt::Key_Return));
    EXPECT_EQ(screen->Func(0).Width(), 6);
    // Positions 2 to 15 read as blanks: 8 plain blanks plus the 6-wide field, which leaves no
    // characters in the display text.
    const std::string row = "T=" + std::string(14, ' ') + "kW";
    EXPECT_EQ(text(), row);

    const std::string section = savedScreen();
    // The row is padded inside quotes to the 40-column width, the second row is blank, the field
    // follows on one line, and an empty line ends the section.
    EXPECT_EQ(section,
              "[0001] \r\n"
              "  FLAGS $00\r\n"
              "  \"" + row + std::string(40 - row.size(), ' ') + "\"\r\n"
              "  \"                                        \"\r\n"
              " NUM 10 0 120 0 20 21 1 $06 0 $0910 1 0 0 0\r\n"
              "\r\n");

    // Undo takes back the resize, then the text, then the field.
    form->runMenuCommand("UndoItem");
    // With the resize undone, the field is 4 wide again and "kW" is back at 14, which leaves 12
    // blanks after "T=".
    EXPECT_EQ(screen->Func(0).Width(), 4);
    EXPECT_EQ(text(), "T=" + std::string(12, ' ') + "kW");
    form->runMenuCommand("UndoItem");
    form->runMenuCommand("UndoItem");
    EXPECT_EQ(screen->FuncCount(), 0);
    EXPECT_EQ(text(), "T=");
}

TEST_F(ScreenFormTest, FieldDialogGetsTheRoomOrTheFieldsLargestWidth) {
    std::vector<int> largest;
    // Stands in for the dialog: it records the largest width offered and makes the field 5
    // characters wide without showing anything.
    setFieldDialogRunner([&](QWidget*, TFunc& func, const FieldDialogContext& context) {
        largest.push_back(context.largestWidth);
        func.SetTxtChars(5);
        return true;
    });
    screen->SetDisplayChar(70, 'x');  // free tail 9
    click(66);
    ASSERT_TRUE(form->runMenuCommand("InsertMSTR"));  // room: min(free tail, 80 - 66)
    ASSERT_EQ(screen->FuncCount(), 1);
    EXPECT_EQ(screen->Func(0).Position(), 66);
    click(66);
    // click(66) selected the field; the double click inside it opens the dialog again for that
    // field.
    mouse(QEvent::MouseButtonDblClick, image(), cellCentre(67));
    // The second offer is written as the field's own 5 plus 4 further cells.
    EXPECT_EQ(largest, (std::vector<int>{9, 5 + 4}));
    screen->SetDisplayChar(79, 'y');  // no room
    click(20);
    // With 'y' in the last cell there is no room at 20, so the command fails with a beep and the
    // runner is never called.
    EXPECT_FALSE(form->runMenuCommand("InsertMSTR"));
    EXPECT_EQ(dialog.beeps, 1);
    EXPECT_EQ(largest.size(), 2u);
}

TEST_F(ScreenFormTest, CancelledDialogInsertsNothing) {
    test::whenModal([](QWidget* modal) { findNamed<QPushButton>(modal, "CancelBtn")->click(); });
    // Cancel makes the command return false and leaves no undo step behind.
    EXPECT_FALSE(form->runMenuCommand("InsertBAR"));
    EXPECT_EQ(screen->FuncCount(), 0);
    EXPECT_FALSE(form->canUndo());
}

TEST_F(ScreenFormTest, NumberBoxRefusesBadAndUsedNumbers) {
    // Screen 2 exists so that typing 2 hits a number that is already used.
    data->AddScreen(2, 1);
    QLineEdit* number = box("ScrNoEdit");
    number->setFocus();
    ASSERT_TRUE(number->hasFocus());
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {{"2", "This number is already used; enter another"},
                          {"abc", "Bad number; try again"},
                          {"1000", "Bad number; try again"},
                          {"-1", "Bad number; try again"}};
    // Each refusal shows exactly one warning titled ERROR, beeps, keeps the number 1 and leaves
    // focus in the box.
    for (const Case& c : cases) {
        dialog.clear();
        number->setText(c.typed);
        enter(number);
        EXPECT_EQ(dialog.texts(), std::vector<std::string>{c.message}) << c.typed;
        EXPECT_EQ(dialog.beeps, 1) << c.typed;
        ASSERT_FALSE(dialog.entries.empty());
        EXPECT_EQ(dialog.entries.back().title, "ERROR");
        EXPECT_EQ(dialog.entries.back().kind, MsgKind::Warning);
        EXPECT_EQ(screen->Number(), 1);
        EXPECT_TRUE(number->hasFocus()) << c.typed;
    }
    // Closing is refused while the box holds a bad number; leaving it is checked too.
    EXPECT_FALSE(form->CloseQuery());
    dialog.clear();
    // Moving focus away runs the same check, shows the warning again and pulls focus back into the
    // box.
    image()->setFocus();
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{"Bad number; try again"});
    EXPECT_TRUE(number->hasFocus());

    // A valid, unused number is stored, refreshes the list exactly once and puts the number in
    // brackets in the form's title.
    number->setText("7");
    enter(number);
    EXPECT_EQ(screen->Number(), 7);
    EXPECT_EQ(listRefreshes, 1);
    EXPECT_EQ(form->windowTitle().toStdString(), data->DisplayName() + " [7]");
    EXPECT_TRUE(form->CloseQuery());
    form->runMenuCommand("UndoItem");  // the box has nothing of its own to undo now
    EXPECT_EQ(screen->Number(), 1);
    EXPECT_EQ(number->text(), "1");
}

TEST_F(ScreenFormTest, UntouchedBoxesStoreNothing) {
    // The test focuses the box and leaves it without editing; nothing may be written back, no
    // warning may appear and no undo step may be added.
    screen->SetExdTable(12);  // as a file may hold it; the box would refuse it
    // Opening again makes the box show the value that was set directly on the screen.
    form->Open(screen);
    box("ExdNoEdit")->setFocus();
    image()->setFocus();
    EXPECT_TRUE(form->CloseQuery());
    EXPECT_TRUE(dialog.entries.empty());
    EXPECT_EQ(screen->ExdTable(), 12);
    EXPECT_FALSE(form->canUndo());
}

TEST_F(ScreenFormTest, ExdTableAndCommentBoxes) {
    QLineEdit* exd = box("ExdNoEdit");
    exd->setFocus();
    exd->setText("12");
    // 12 is refused, 3 is accepted, and an empty box stores NoExdTable.
    enter(exd);
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{"Bad number; try again"});
    exd->setText("3");
    enter(exd);
    EXPECT_EQ(screen->ExdTable(), 3);
    exd->setText("");
    enter(exd);
    EXPECT_EQ(screen->ExdTable(), TKyrScreen::NoExdTable);

    QLineEdit* comment = box("CommentEdit");
    EXPECT_EQ(comment->maxLength(), ScreenEdit::maxCommentLength());
    comment->setFocus();
    comment->setText(QString::fromUtf8("Čerpadlo"));
    image()->setFocus();  // leaving the box stores it
    // The stored comment uses the terminal's one-byte codes, so Č takes a single byte, as the
    // expected string shows.
    EXPECT_EQ(screen->Comment(), "\xC8" "erpadlo");
    EXPECT_EQ(listRefreshes, 1);
    // Only the warning for 12 was shown; the valid entries raised none.
    EXPECT_EQ(dialog.texts().size(), 1u);
}

TEST_F(ScreenFormTest, DeleteAsksAndMouseSelectsForTheClipboard) {
    type("AB");
    auto field = std::make_unique<TFunc>(*data, TFunc::KindTxt);
    field->SetTxtChars(3);
    // applyExternalChange wraps a direct model edit so the form refreshes around it; here a 3-wide
    // text field goes in at position 2.
    form->applyExternalChange([&] {
        field->SetPosition(2);
        screen->InsertFunction(std::move(field));
    });
    type("C");  // the cursor stood on the field's first position: typing goes before it
    ASSERT_EQ(text(), "ABC");
    ASSERT_EQ(screen->Func(0).Position(), 3);

    // A click inside the field snaps the cursor to the field's first cell, 3.
    click(4);  // inside the field: its first position
    EXPECT_EQ(form->cursorPosition(), 3);
    // Delete on a field asks for confirmation before removing it.
    key(Qt::Key_Delete);
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{"Do you want to delete the function Text ?"});
    EXPECT_EQ(dialog.entries.back().title, "KYR");
    EXPECT_EQ(screen->FuncCount(), 1);  // answered No

    // Drag from A over the field into the right half of the cell after it: that cell is in.
    mouse(QEvent::MouseButtonPress, image(), cellCentre(0));
    mouse(QEvent::MouseMove, image(), cellCentre(6) + QPoint(3, 0));
    mouse(QEvent::MouseButtonRelease, image(), cellCentre(6) + QPoint(3, 0));
    const EditState state = form->editState();
    EXPECT_TRUE(state.cut);
    EXPECT_TRUE(state.copy);
    ASSERT_TRUE(form->runMenuCommand("CopyItem"));
    // The copied fragment carries both the text and the field's description, and is compared byte
    // for byte.
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              "ABC\x02TXT 3 0 0 0 20 21 3 $10\r\n\x03 ");
    dialog.clear();
    // Yes is queued so that the cut's confirmation goes through, removing both the text and the
    // field.
    dialog.answers.push_back(Answer::Yes);
    ASSERT_TRUE(form->runMenuCommand("CutItem"));
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{"Do you really want to delete the marked part of the screen?"});
    EXPECT_EQ(screen->FuncCount(), 0);
    EXPECT_EQ(text(), "");

    click(20);
    ASSERT_TRUE(form->runMenuCommand("PasteItem"));
    EXPECT_EQ(screen->FuncCount(), 1);
    // Pasted at 20, "ABC" fills cells 20 to 22 and the field lands at 23, keeping its offset of 3
    // from the start of the fragment.
    EXPECT_EQ(screen->Func(0).Position(), 23);
    EXPECT_EQ(text(), std::string(20, ' ') + "ABC");
}

TEST_F(ScreenFormTest, OtherProgramsSeeAFragmentInTheCodePageOfItsCharacterSet) {
    struct Case {
        CharSet set;
        const char* word;
    };
    for (const Case& c : {Case{CharSet::Latin, "Žluť"}, Case{CharSet::Cyrillic, "Привет"}}) {
        make(KyrB);
        // The Cyrillic button switches the screen's set, so the word is converted with that set's
        // code page.
        if (c.set == CharSet::Cyrillic) findNamed<QRadioButton>(form, "CyrRadioButton")->click();
        const std::string codes = utf8ToTerm(c.word, c.set);
        // Index of the final terminal code; the drag ends in that cell.
        const int last = static_cast<int>(codes.size()) - 1;
        form->applyExternalChange([&] { screen->SetDisplayText(codes); });
        mouse(QEvent::MouseButtonPress, image(), cellCentre(0));
        // Ending in the right half of the last cell includes that cell in the selection.
        mouse(QEvent::MouseMove, image(), cellCentre(last) + QPoint(3, 0));
        mouse(QEvent::MouseButtonRelease, image(), cellCentre(last) + QPoint(3, 0));
        ASSERT_TRUE(form->runMenuCommand("CopyItem")) << c.word;
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(c.word));

        // The same word typed in another program lands as the same terminal codes.
        QApplication::clipboard()->setText(QString::fromUtf8(c.word));
        click(20);
        ASSERT_TRUE(form->runMenuCommand("PasteItem")) << c.word;
        // Pasting at 20 must produce exactly the same codes as the direct conversion.
        EXPECT_EQ(screen->DisplayText().substr(20, codes.size()), codes) << c.word;
    }
}

TEST_F(ScreenFormTest, BoxesTakeTheClipboardCommandsWhileFocused) {
    QLineEdit* comment = box("CommentEdit");
    comment->setFocus();
    comment->setText("pump");
    comment->selectAll();
    // While a box has focus, the clipboard commands act on the box's own text.
    EXPECT_TRUE(form->editState().copy);
    EXPECT_TRUE(form->runMenuCommand("CutItem"));
    EXPECT_EQ(comment->text(), "");
    EXPECT_TRUE(form->runMenuCommand("PasteItem"));
    EXPECT_EQ(comment->text(), "pump");
    // With the box focused, field insertion is refused with a beep and the screen stays without
    // functions.
    EXPECT_FALSE(form->runMenuCommand("InsertMNUM"));
    EXPECT_EQ(dialog.beeps, 1);
    EXPECT_EQ(screen->FuncCount(), 0);
}

TEST_F(ScreenFormTest, LinkButtonsAndCharacterSet) {
    data->AddScreen(2, 1);
    auto* pgUp = findNamed<QToolButton>(form, "PgUpBtn");
    auto* pgDn = findNamed<QToolButton>(form, "PgDnBtn");
    pgUp->click();  // no screen 0
    EXPECT_EQ(dialog.beeps, 1);
    EXPECT_FALSE(pgUp->isChecked());
    // PgDn sets FlagLinkNext because screen 2 exists; Alt+PageDown toggles the flag off again.
    pgDn->click();
    EXPECT_TRUE(pgDn->isChecked());
    EXPECT_EQ(screen->Flags(), TKyrScreen::FlagLinkNext);
    key(Qt::Key_PageDown, Qt::AltModifier);
    EXPECT_FALSE(pgDn->isChecked());
    EXPECT_EQ(screen->Flags(), 0);

    // The character-set switch is an undoable step, and undoing it also resets the radio buttons.
    findNamed<QRadioButton>(form, "CyrRadioButton")->click();
    EXPECT_EQ(screen->CharSetBits(), 1);
    form->runMenuCommand("UndoItem");
    EXPECT_EQ(screen->CharSetBits(), 0);
    EXPECT_TRUE(findNamed<QRadioButton>(form, "LatRadioButton")->isChecked());
}

TEST_F(ScreenFormTest, SevenSegmentDigitsBlinkAndChangeColour) {
    struct Case {
        std::uint8_t type;
        Qt::MouseButton button;
        std::uint16_t flags;
    };
    const Case cases[] = {{LumQ2, Qt::LeftButton, 0x0002},
                          {LumQ1, Qt::LeftButton, 0x0002},
                          {LumQ1, Qt::RightButton, 0x0200},
                          {LumQ2, Qt::RightButton, 0}};  // colours only on the LUMQ1
    for (const Case& c : cases) {
        make(c.type);
        auto* segments = findNamed<QWidget>(form, "SevenSegImage");
        // Each case rebuilds the form for its terminal type: the seven-segment picture is shown
        // and the text terminal's boxes are hidden.
        ASSERT_TRUE(segments->isVisibleTo(form));
        for (const char* hidden : {"ExdNoEdit", "PgUpBtn", "PgDnBtn", "LatRadioButton", "CyrRadioButton"})
            EXPECT_FALSE(findNamed<QWidget>(form, hidden)->isVisibleTo(form)) << hidden;
        // Cell index 1 plus the picture's margin gives a point inside that digit.
        const QRect digit1 = ScreenGeometry::sevenSegment(*data).cellRect(1);
        mouse(QEvent::MouseButtonPress, segments,
              digit1.center() + QPoint(TSevenSegmentPicture::Margin, TSevenSegmentPicture::Margin), c.button);
        EXPECT_EQ(screen->DispFlags(), c.flags) << int{c.type} << " " << c.button;
        // Only an actual change adds an undo step; the right button on LumQ2 changes nothing.
        EXPECT_EQ(form->canUndo(), c.flags != 0);
    }
    EXPECT_FALSE(findNamed<QWidget>(form, "ExdNoEdit")->isVisibleTo(form));
}

TEST_F(ScreenFormTest, FunctionListSelectsAndChangesFromOutside) {
    // Two 2-wide fields at 5 and 20; index 1 is the one at 20.
    for (int at : {5, 20}) {
        auto f = std::make_unique<TFunc>(*data, TFunc::KindTxt);
        f->SetTxtChars(2);
        f->SetPosition(at);
        screen->InsertFunction(std::move(f));
    }
    std::vector<int> followed;
    QObject::connect(form, &TScreenForm::cursorMoved,
                     [&](TScreenForm* editor) { followed.push_back(editor->selectedField()); });
    // selectField moves the cursor to the field's start without emitting cursorMoved.
    form->selectField(1);
    EXPECT_EQ(form->cursorPosition(), 20);
    EXPECT_EQ(form->selectedField(), 1);
    EXPECT_TRUE(followed.empty()) << "the list chose it; it is not told back";
    // Right leaves the field and reports -1, meaning no field; Left goes back into it and reports
    // 1.
    key(Qt::Key_Right);
    EXPECT_EQ(followed, std::vector<int>{-1});
    key(Qt::Key_Left);
    EXPECT_EQ(followed, (std::vector<int>{-1, 1}));

    // MoveFunction(1, 0) puts the field at 20 first in the list; the call returns true and the
    // change can be undone.
    EXPECT_TRUE(form->applyExternalChange([&] { screen->MoveFunction(1, 0); }));
    EXPECT_EQ(screen->Func(0).Position(), 20);
    form->runMenuCommand("UndoItem");
    EXPECT_EQ(screen->Func(0).Position(), 5);
}

TEST_F(ScreenFormTest, ReleasedEditorIsAnEmptySlot) {
    // Without a screen, keys climb to the host, commands fail, closing is allowed and the edit
    // state is empty; Open then restores it all.
    form->Release();
    EXPECT_EQ(form->screen(), nullptr);
    EXPECT_FALSE(box("ScrNoEdit")->isEnabled());
    EXPECT_FALSE(key(Qt::Key_Right));
    EXPECT_FALSE(form->runMenuCommand("InsertMNUM"));
    EXPECT_TRUE(form->CloseQuery());
    EXPECT_EQ(form->editState(), EditState{});
    form->Open(screen);
    EXPECT_EQ(box("ScrNoEdit")->text(), "1");
    // editorSize works out from the project alone the same size the form hints.
    EXPECT_EQ(TScreenForm::editorSize(*data), form->sizeHint());
}

TEST_F(ScreenFormTest, PopupAndLabelsFollowTheLanguage) {
    for (std::uint8_t lang : {LangCzech, LangGerman, LangEnglish}) {
        setLanguage(lang);
        // The popup's Undo item follows each language, while the EXD label stays the same in all
        // three.
        form->SetLanguageTexts();
        const Text3 undo{"&Zpět", "&Rückgängig", "&Undo"};
        EXPECT_EQ(form->popupMenu()->findChild<QAction*>("UndoItem")->text().toStdString(), tr(undo));
        EXPECT_EQ(findNamed<QLabel>(form, "ExdNoLabel")->text(), "EXD:");
    }
}

}  // namespace
}  // namespace kyr
