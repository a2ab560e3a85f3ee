#pragma once

#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "edit/EditResult.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;

namespace kyr {

class ScreenEdit;
class TKyrData;
class TKyrScreen;
class TScreenPicture;
class TSevenSegmentPicture;
struct ScreenPaintOptions;

// The screen editor: one screen's number, EXD table, comment, link and character-set flags,
// its text and its fields. The widget is thin: keys, clicks and drawing go to a ScreenEdit,
// which holds the cursor and the selection and performs every change as one undo step. The
// multi-screen view holds as many of these as fit and reloads them as it scrolls.
//
// Ctrl+Home/End, PgUp/PgDn, Ctrl+Up/Down and Escape are left to the view (the events are
// ignored and propagate); Ctrl+X/C/V reach the editor through the view's menu and
// runMenuCommand.
class TScreenForm : public QWidget {
    Q_OBJECT
public:
    explicit TScreenForm(QWidget* parent = nullptr);
    ~TScreenForm() override;

    // Client size of one editor for the project's terminal type.
    static QSize editorSize(const TKyrData& data);

    // Binds the editor to `screen` (nullptr: an empty slot): the title "<DisplayName> [N]",
    // the boxes, the buttons and the picture follow the screen.
    void Open(TKyrScreen* screen);
    // Forgets the screen, before the view reloads the slot or the screen list changes. What
    // the boxes hold unchecked is dropped: CloseQuery first keeps it.
    void Release();
    TKyrScreen* screen() const;

    // The boxes are checked as on Enter; false (the message was shown and the focus put
    // back into the box) keeps the editor open.
    bool CloseQuery();
    // A box holds typing that is not stored in the screen yet: the project counts as
    // modified, so that Save is offered at once and stores it.
    bool hasUnstoredText() const;

    // "InsertMNUM", "InsertMSTR", "InsertSSTR", "InsertBUTT", "InsertBAR", "CutItem",
    // "CopyItem", "PasteItem", "DeleteItem", "InsCharSet", "UndoItem", "RedoItem",
    // "SelectAllItem". While a text box has the focus, cut, copy, paste and select all act on
    // the box and the others are refused. False when refused (after the beep).
    bool runMenuCommand(const QString& name);
    // What cut, copy and paste can do now, for the menu and tool bar.
    EditState editState() const;
    bool canUndo() const;
    bool canRedo() const;

    // Puts the cursor on function `index` of the screen; -1 takes the highlight away.
    void selectField(int index);
    // The function under the cursor, -1 when none.
    int selectedField() const;

    // The 500 ms tick: the cursor line and the blinking digits.
    void setBlinkPhase(bool phase);
    // The view marks one editor active; only it shows the cursor line.
    void setActiveEditor(bool active);
    bool isActiveEditor() const { return active_; }

    // A change made outside the editor (a function list row dragged, a field dialog opened
    // from the list) as one undo step of this screen: `change` mutates the screen. False
    // when there is no screen.
    bool applyExternalChange(const std::function<void()>& change);

    // Texts of the current language.
    void SetLanguageTexts();

    // The cursor position and the logic behind the picture (tests, benchmarks).
    int cursorPosition() const;
    ScreenEdit* edit() const { return edit_.get(); }
    // The popup menu of the picture.
    QMenu* popupMenu() const { return popup_; }

signals:
    // Any change of the screen: the project window marks the project modified.
    void changed(TKyrScreen* screen);
    // The number or the comment changed: the project window refreshes its screen list.
    void numberOrCommentChanged(TKyrScreen* screen);
    // The cursor moved: the function list follows the field under it.
    void cursorMoved(TScreenForm* editor);
    // The editor got the focus: the view makes it current.
    void activated(TScreenForm* editor);
    // The description of the field under the cursor, for the status line ("" clears it);
    // the main window shows it in bold (TMainMDIForm::ShowFieldDescription).
    void statusText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TScreenPicture;
    friend class TSevenSegmentPicture;

    void buildControls();
    void buildPopup();
    void fillBoxes();
    // What a box shows for the screen as it is.
    QString storedText(const QLineEdit* box) const;
    void showFlags();
    void layoutFor(const TKyrData* data);
    void setControlsEnabled(bool enabled);
    void updatePictures();
    void reportCursor();
    void showPosition();
    ScreenPaintOptions paintOptions() const;

    // The picture's keys and clicks.
    bool ScreenKeyDown(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    void ScreenMouseDown(int position, bool extend);
    void ScreenMouseDrag(int position);
    void ScreenDblClick(int position);
    void ScreenPopup(QPoint globalPos);
    void DigitClick(int digit, bool right);
    void cursorKey(int key, bool shift);

    // One call of the logic: Refused beeps, Ask asks its question and on Yes makes the call
    // again confirmed. True when it was done.
    bool perform(const std::function<EditResult(bool confirmed)>& call);
    // Shows the screen as it is now and tells the view what changed; `done` when the call
    // was carried out.
    void afterChange(bool done);
    bool typeText(const QString& text);
    bool insertField(int kind);
    bool editFieldAtCursor();
    bool cutSelection();
    bool copySelection();
    bool pasteClipboard();
    bool deleteAtCursor();
    bool insertChars();
    bool undo();
    bool redo();
    bool selectAll();
    bool boxCommand(QLineEdit* box, const QString& name);
    QLineEdit* focusedBox() const;
    bool isBox(QObject* object) const;

    // The boxes, checked on Enter and when they lose the focus; false when the entry is
    // refused (message shown, focus back in the box).
    bool checkBox(QLineEdit* box);
    bool ScrNoEditExit();
    bool ExdNoEditExit();
    bool CommentEditExit();
    void LinkBtnClick(bool previous);
    void CharSetClick(bool cyrillic);

    TKyrScreen* screen_ = nullptr;
    // The project of the screen shown last: the pictures keep its size in an empty slot.
    const TKyrData* data_ = nullptr;
    std::unique_ptr<ScreenEdit> edit_;
    bool blinkPhase_ = false;
    // The cursor line shows from a key or click until the next tick.
    bool cursorHeld_ = false;
    bool active_ = false;
    bool checking_ = false;
    int reportedCursor_ = -1;
    QString reportedStatus_;
    // Number and comment as last told to the view.
    int shownNumber_ = -1;
    std::string shownComment_;

    QLineEdit* scrNoEdit_;
    QLabel* exdNoLabel_;
    QLineEdit* exdNoEdit_;
    QLineEdit* commentEdit_;
    QToolButton* pgUpBtn_;
    QToolButton* pgDnBtn_;
    QRadioButton* latRadio_;
    QRadioButton* cyrRadio_;
    QButtonGroup* charSetGroup_;
    QLabel* posLabel_;
    QMenu* popup_ = nullptr;
    TScreenPicture* image_;
    TSevenSegmentPicture* segments_;
};

}  // namespace kyr
