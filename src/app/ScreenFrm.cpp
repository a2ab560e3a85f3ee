/*
 * Edits one screen of a project through a row of boxes and buttons (number, EXD table, comment,
 * links, character set), a picture of the screen, a seven-segment picture for projects where
 * IsLumQ holds, and a popup menu. Keys, clicks and menu commands go to a ScreenEdit made for the
 * open screen. The changing ones run through perform, which asks the edit's question when it
 * answers Ask, repeats the call confirmed, beeps on a refusal and then lets afterChange refresh
 * the boxes, flags and title and emit the change signals. Box text is stored only when a box loses
 * the focus, gets Enter or the form is asked to close. Every live form is kept in one list, so the
 * shared overwrite switch relabels them all.
 */
#include "app/ScreenFrm.h"

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <vector>

#include "app/AppTexts.h"
#include "app/FieldDialogs.h"
#include "app/ProjectClipboard.h"
#include "app/ScreenFrmTexts.h"
#include "app/ScreenPicture.h"
#include "edit/ScreenEdit.h"
#include "model/Charset.h"
#include "model/DataClass.h"
#include "model/Func.h"
#include "model/Screen.h"
#include "model/UserDialog.h"
#include "qt/QtText.h"
#include "render/ScreenPainter.h"

namespace kyr {

namespace {

namespace t = scrformtexts;

// The status line shows at most this much of a field's description.
constexpr int DescriptionLimit = 80;
// Widest entries of the number and EXD boxes.
constexpr int NumberDigits = 4;
constexpr int ExdDigits = 2;

// The insert commands and the kinds of field they insert.
struct InsertCommand {
    const char* name;
    // The TFunc kind that newField is asked to create.
    int kind;
    const Text3* hint;  // "short|long": the short part names the popup item
};
// The menu order: these items come first, then a separator, then PopupItems.
constexpr std::array<InsertCommand, 5> InsertCommands{{
    {"InsertMNUM", TFunc::KindNum, &apptexts::InsertMnumHint},
    {"InsertMSTR", TFunc::KindTxt, &apptexts::InsertMstrHint},
    {"InsertSSTR", TFunc::KindTxs, &apptexts::InsertSstrHint},
    {"InsertBUTT", TFunc::KindBit, &apptexts::InsertButtHint},
    {"InsertBAR", TFunc::KindBar, &apptexts::InsertBarHint},
}};

// The other popup items, in menu order after the insert commands.
struct PopupItem {
    const char* name;
    const Text3* text;
    const char* shortcut;  // shown beside the item; the keys are handled by the editor or view
};
// buildPopup puts a separator before UndoItem. An empty shortcut means that no key is shown.
constexpr std::array<PopupItem, 9> PopupItems{{
    {"EditFieldItem", &t::EditField, "Enter"},
    {"CutItem", &apptexts::Cut, "Ctrl+X"},
    {"CopyItem", &apptexts::Copy, "Ctrl+C"},
    {"PasteItem", &apptexts::Paste, "Ctrl+V"},
    {"DeleteItem", &t::DeleteItem, "Del"},
    {"InsCharSet", &t::InsCharSet, ""},
    {"SelectAllItem", &t::SelectAll, "Ctrl+A"},
    {"UndoItem", &t::Undo, "Ctrl+Z"},
    {"RedoItem", &t::Redo, "Ctrl+Y"},
}};

// A missing project counts as not seven-segment.
bool isSevenSegment(const TKyrData* data) { return data && data->IsLumQ(); }

// One digit wider than the box accepts: NumberDigits 4 gives "00000".
QString boxWidthSample(int digits) { return QString(digits + 1, QLatin1Char('0')); }

// Every editor alive: the overwrite switch is shared, so the Insert key in one editor
// relabels them all at once.
std::vector<TScreenForm*>& openEditors() {
    // A function-local static, created on first use and shared by every form.
    static std::vector<TScreenForm*> editors;
    return editors;
}

}  // namespace

// Open(nullptr) leaves a new form released (no edit, controls disabled). The form joins the editor
// list only once it is fully built.
TScreenForm::TScreenForm(QWidget* parent) : QWidget(parent) {
    setObjectName("ScreenForm");
    buildControls();
    buildPopup();
    SetLanguageTexts();
    Open(nullptr);
    openEditors().push_back(this);
}

TScreenForm::~TScreenForm() {
    // Removed first, so that an Insert key in another editor never reaches a destroyed form.
    std::erase(openEditors(), this);
    // The children outlive this body; their last focus change is not an entry to check.
    for (QObject* child : children()) child->removeEventFilter(this);
}

void TScreenForm::buildControls() {
    // Returns the same typed pointer, so that creating, naming and assigning fit in one line.
    auto named = [](auto* widget, const char* name) {
        widget->setObjectName(name);
        return widget;
    };
    scrNoEdit_ = named(new QLineEdit(this), "ScrNoEdit");
    exdNoLabel_ = named(new QLabel(this), "ExdNoLabel");
    exdNoEdit_ = named(new QLineEdit(this), "ExdNoEdit");
    commentEdit_ = named(new QLineEdit(this), "CommentEdit");
    pgUpBtn_ = named(new QToolButton(this), "PgUpBtn");
    pgDnBtn_ = named(new QToolButton(this), "PgDnBtn");
    latRadio_ = named(new QRadioButton(this), "LatRadioButton");
    cyrRadio_ = named(new QRadioButton(this), "CyrRadioButton");
    posLabel_ = named(new QLabel(this), "PosLabel");
    image_ = new TScreenPicture(*this);
    segments_ = new TSevenSegmentPicture(*this);

    scrNoEdit_->setMaxLength(NumberDigits);
    exdNoEdit_->setMaxLength(ExdDigits);
    commentEdit_->setMaxLength(ScreenEdit::maxCommentLength());
    const QFontMetrics metrics = scrNoEdit_->fontMetrics();
    // The size hint minus the text width of 17 'x' leaves the frame and margins, which each width
    // set below adds back. For example, the number box is as wide as "00000" plus this padding.
    const int boxPadding = scrNoEdit_->sizeHint().width() - metrics.horizontalAdvance(QString(17, 'x'));
    scrNoEdit_->setFixedWidth(metrics.horizontalAdvance(boxWidthSample(NumberDigits)) + boxPadding);
    exdNoEdit_->setFixedWidth(metrics.horizontalAdvance(boxWidthSample(ExdDigits)) + boxPadding);
    commentEdit_->setMinimumWidth(metrics.horizontalAdvance(QString(8, 'x')) + boxPadding);
    // Checkable, so they show the link flags. Tab focus only, so a click on them leaves the focus
    // (and any box being edited) where it was.
    for (QToolButton* button : {pgUpBtn_, pgDnBtn_}) {
        button->setCheckable(true);
        button->setFocusPolicy(Qt::TabFocus);
    }
    // The group keeps the two radios exclusive; Release loosens it for a moment to clear both.
    charSetGroup_ = new QButtonGroup(this);
    charSetGroup_->addButton(latRadio_);
    charSetGroup_->addButton(cyrRadio_);
    posLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The filter catches focus changes (activation, storing box text) and Enter in the boxes.
    for (QWidget* w : std::initializer_list<QWidget*>{scrNoEdit_, exdNoEdit_, commentEdit_, pgUpBtn_,
                                                      pgDnBtn_, latRadio_, cyrRadio_, image_})
        w->installEventFilter(this);

    // clicked fires only for the user's clicks, not for setChecked from showFlags, so showing the
    // flags never toggles a link.
    connect(pgUpBtn_, &QToolButton::clicked, this, [this] { LinkBtnClick(true); });
    connect(pgDnBtn_, &QToolButton::clicked, this, [this] { LinkBtnClick(false); });
    connect(latRadio_, &QRadioButton::clicked, this, [this] { CharSetClick(false); });
    connect(cyrRadio_, &QRadioButton::clicked, this, [this] { CharSetClick(true); });

    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    top->addWidget(scrNoEdit_);
    top->addWidget(exdNoLabel_);
    top->addWidget(exdNoEdit_);
    top->addWidget(commentEdit_, 1);
    top->addWidget(pgUpBtn_);
    top->addWidget(pgDnBtn_);
    top->addWidget(latRadio_);
    top->addWidget(cyrRadio_);
    top->addWidget(posLabel_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(image_, 0, Qt::AlignLeft);
    layout->addWidget(segments_, 0, Qt::AlignLeft);
    // The stretch keeps the row and pictures at the top when the form is taller than they need.
    layout->addStretch();
}

void TScreenForm::buildPopup() {
    popup_ = new QMenu(this);
    popup_->setObjectName("ScreenPopupMenu");
    auto add = [this](const char* name, const char* shortcut) {
        auto* action = popup_->addAction(QString());
        action->setObjectName(name);
        // InsCharSet has an empty shortcut and gets none.
        if (*shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        // Shown only: the keys reach the editor as key presses or through the view's menu.
        action->setShortcutContext(Qt::WidgetShortcut);
        // The action's object name is the command name, which runMenuCommand dispatches on.
        connect(action, &QAction::triggered, this,
                [this, action] { runMenuCommand(action->objectName()); });
    };
    // Insert items show no shortcut; SetLanguageTexts gives them their text.
    for (const InsertCommand& command : InsertCommands) add(command.name, "");
    popup_->addSeparator();
    for (const PopupItem& item : PopupItems) {
        if (std::string_view(item.name) == "UndoItem") popup_->addSeparator();
        add(item.name, item.shortcut);
    }
}

void TScreenForm::SetLanguageTexts() {
    exdNoLabel_->setText(qtr(t::ExdLabel));
    scrNoEdit_->setToolTip(qtr(t::NumberTip));
    exdNoEdit_->setToolTip(qtr(t::ExdTip));
    commentEdit_->setToolTip(qtr(t::CommentTip));
    pgUpBtn_->setText(qtr(t::PgUp));
    pgDnBtn_->setText(qtr(t::PgDn));
    pgUpBtn_->setToolTip(qtr(t::PgUpTip));
    pgDnBtn_->setToolTip(qtr(t::PgDnTip));
    latRadio_->setText(qtr(t::Lat));
    cyrRadio_->setText(qtr(t::Cyr));
    posLabel_->setToolTip(qtr(t::PositionTip));
    segments_->setToolTip(qtr(t::SegmentsTip));
    // Room for the widest position text, so that the row does not move as the cursor does.
    const QFontMetrics metrics = posLabel_->fontMetrics();
    const int widest = std::max(metrics.horizontalAdvance(qtr(t::InsertMode)),
                                metrics.horizontalAdvance(qtr(t::OverwriteMode)));
    posLabel_->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("00:00 ")) + widest);
    for (const InsertCommand& command : InsertCommands) {
        if (auto* action = popup_->findChild<QAction*>(command.name))
            action->setText(splitHint(kyr::tr(*command.hint)).shortHint);
    }
    for (const PopupItem& item : PopupItems) {
        if (auto* action = popup_->findChild<QAction*>(item.name)) action->setText(qtr(*item.text));
    }
    // Relabels the insert or overwrite mode in the new language.
    showPosition();
}

// Builds a throwaway form laid out for `data` and returns its size hint. The probe is in the
// editor list only while this call runs.
QSize TScreenForm::editorSize(const TKyrData& data) {
    TScreenForm probe;
    probe.layoutFor(&data);
    return probe.sizeHint();
}

// ---- binding ------------------------------------------------------------------------------

void TScreenForm::layoutFor(const TKyrData* data) {
    const bool segments = isSevenSegment(data);
    data_ = data;
    // A seven-segment project hides the EXD, link and character-set controls and shows the segment
    // picture instead.
    for (QWidget* w : std::initializer_list<QWidget*>{exdNoLabel_, exdNoEdit_, pgUpBtn_, pgDnBtn_,
                                                      latRadio_, cyrRadio_})
        w->setVisible(!segments);
    segments_->setVisible(segments);
    // The pictures' sizes depend on data_, so the layout must ask for them again.
    image_->updateGeometry();
    segments_->updateGeometry();
}

void TScreenForm::setControlsEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{scrNoEdit_, exdNoEdit_, commentEdit_, pgUpBtn_,
                                                      pgDnBtn_, latRadio_, cyrRadio_})
        w->setEnabled(enabled);
}

// A null screen releases the form. Otherwise a new ScreenEdit is made for this screen, and the
// layout is redone only when the project differs from the last one.
void TScreenForm::Open(TKyrScreen* screen) {
    if (!screen) {
        Release();
        return;
    }
    screen_ = screen;
    edit_ = std::make_unique<ScreenEdit>(*screen);
    if (data_ != &screen->Data()) layoutFor(&screen->Data());
    setControlsEnabled(true);
    setWindowTitle(qs(screen->Data().DisplayName()) + QString(" [%1]").arg(screen->Number()));
    fillBoxes();
    showFlags();
    // -1 forces reportCursor below to emit cursorMoved for the new screen.
    reportedCursor_ = -1;
    updatePictures();
    reportCursor();
}

// Drops the edit and empties every control, leaving the form disabled. The blockers keep the box
// clearing from firing textChanged handlers.
void TScreenForm::Release() {
    screen_ = nullptr;
    edit_.reset();
    const QSignalBlocker a(scrNoEdit_), b(exdNoEdit_), c(commentEdit_);
    scrNoEdit_->clear();
    exdNoEdit_->clear();
    commentEdit_->clear();
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{pgUpBtn_, pgDnBtn_})
        button->setChecked(false);
    // An exclusive group will not uncheck its last checked button, so exclusivity is dropped while
    // both radios are cleared.
    charSetGroup_->setExclusive(false);
    latRadio_->setChecked(false);
    cyrRadio_->setChecked(false);
    charSetGroup_->setExclusive(true);
    setControlsEnabled(false);
    setWindowTitle(QString());
    // -1 never matches a screen number, so the next afterChange sees a change.
    shownNumber_ = -1;
    shownComment_.clear();
    reportedCursor_ = -1;
    // An empty status is emitted only when something was shown.
    if (!reportedStatus_.isEmpty()) {
        reportedStatus_.clear();
        emit statusText(QString());
    }
    showPosition();
    updatePictures();
}

TKyrScreen* TScreenForm::screen() const { return screen_; }

int TScreenForm::cursorPosition() const { return edit_ ? edit_->cursor() : -1; }

// Needs screen_. The number is shown in decimal, the EXD box is empty for NoExdTable, and the
// comment is converted from Windows-1250.
QString TScreenForm::storedText(const QLineEdit* box) const {
    if (box == scrNoEdit_) return QString::number(screen_->Number());
    if (box == exdNoEdit_) {
        const std::uint8_t exd = screen_->ExdTable();
        return exd == TKyrScreen::NoExdTable ? QString() : QString::number(exd);
    }
    return qs(cp1250ToUtf8(screen_->Comment()));
}

void TScreenForm::fillBoxes() {
    if (!screen_) return;
    for (QLineEdit* box : {scrNoEdit_, exdNoEdit_, commentEdit_}) {
        const QString text = storedText(box);
        // Only a box whose text differs is rewritten (with signals blocked), so an unchanged box
        // keeps its cursor and selection.
        if (box->text() == text) continue;
        const QSignalBlocker block(box);
        box->setText(text);
    }
    // Remembered for afterChange, which compares against them to detect a new number or comment.
    shownNumber_ = screen_->Number();
    shownComment_ = screen_->Comment();
}

void TScreenForm::showFlags() {
    if (!edit_) return;
    pgUpBtn_->setChecked(edit_->linked(ScreenEdit::Link::Previous));
    pgDnBtn_->setChecked(edit_->linked(ScreenEdit::Link::Next));
    (screen_->CharSetBits() == 1 ? cyrRadio_ : latRadio_)->setChecked(true);
}

// ---- drawing ------------------------------------------------------------------------------

ScreenPaintOptions TScreenForm::paintOptions() const {
    ScreenPaintOptions options;
    // The blink phase applies even without an edit. The cursor is drawn only in the active editor,
    // and cursorHeld_ keeps it visible until the next blink tick.
    options.blinkDark = blinkPhase_;
    if (!edit_) return options;
    if (active_) {
        options.cursor = edit_->cursor();
        options.cursorShown = cursorHeld_ || blinkPhase_;
    }
    if (edit_->hasSelection()) {
        options.selectionFirst = edit_->selectionFirst();
        options.selectionLast = edit_->selectionLast();
    }
    return options;
}

void TScreenForm::updatePictures() {
    image_->update();
    // The segment picture is repainted only while it would be visible.
    if (segments_->isVisibleTo(this)) segments_->update();
}

// Each blink tick clears cursorHeld_, so the cursor resumes blinking. The segments repaint only
// when the screen has DispFlags set.
void TScreenForm::setBlinkPhase(bool phase) {
    blinkPhase_ = phase;
    cursorHeld_ = false;
    if (!screen_) return;
    if (active_) image_->update();
    if (segments_->isVisibleTo(this) && screen_->DispFlags() != 0) segments_->update();
}

void TScreenForm::setActiveEditor(bool active) {
    if (active_ == active) return;
    active_ = active;
    // A newly activated editor shows its cursor at once instead of waiting for a blink phase.
    cursorHeld_ = active;
    image_->update();
}

void TScreenForm::showPosition() {
    if (!edit_ || !data_) {
        posLabel_->clear();
        return;
    }
    // At least 1, so the division cannot be by zero. With 40 columns and cursor 85 the text is
    // "3:6 " followed by the mode.
    const int cols = std::max(1, int{data_->Cols()});
    const int cursor = edit_->cursor();
    const QString text = QString("%1:%2 ").arg(cursor / cols + 1).arg(cursor % cols + 1) +
                         qtr(ScreenEdit::overwrite() ? t::OverwriteMode : t::InsertMode);
    if (posLabel_->text() != text) posLabel_->setText(text);
}

// Tells the view where the cursor stands and what the status line shows.
void TScreenForm::reportCursor() {
    showPosition();
    if (!edit_) return;
    QString status;
    // A field under the cursor gives its description, cut to DescriptionLimit characters.
    if (const TFunc* func = edit_->fieldAtCursor()) status = qs(func->Description()).left(DescriptionLimit);
    // The status and cursor signals are emitted only when their values change.
    if (status != reportedStatus_) {
        reportedStatus_ = status;
        emit statusText(status);
    }
    if (edit_->cursor() != reportedCursor_) {
        reportedCursor_ = edit_->cursor();
        emit cursorMoved(this);
    }
}

// ---- results of the logic -----------------------------------------------------------------

bool TScreenForm::perform(const std::function<EditResult(bool)>& call) {
    // The first call is unconfirmed. On Ask the edit's question is shown; Yes repeats the call
    // confirmed, while No only repaints and reports and skips afterChange.
    EditResult result = call(false);
    if (result == EditResult::Ask) {
        if (!askYesNo(MsgKind::Warning, kyr::tr(texts::TitleKyr), edit_->question())) {
            updatePictures();
            reportCursor();
            return false;
        }
        result = call(true);
    }
    // A refusal beeps. afterChange runs for every answer except a No to the question, but treats
    // only Done as a change.
    if (result == EditResult::Refused) dialogs().beep();
    afterChange(result == EditResult::Done);
    return result == EditResult::Done;
}

void TScreenForm::afterChange(bool done) {
    if (!screen_) return;
    cursorHeld_ = true;
    updatePictures();
    showFlags();
    // Compared before fillBoxes, which overwrites shownNumber_ and shownComment_.
    const bool numberOrComment =
        screen_->Number() != shownNumber_ || screen_->Comment() != shownComment_;
    fillBoxes();
    // changed is emitted only for a Done result that left the screen modified.
    if (done && screen_->Modified()) emit changed(screen_);
    if (numberOrComment) {
        setWindowTitle(qs(screen_->Data().DisplayName()) + QString(" [%1]").arg(screen_->Number()));
        emit numberOrCommentChanged(screen_);
    }
    reportCursor();
}

// ---- keys and clicks on the picture -------------------------------------------------------

void TScreenForm::cursorKey(int key, bool shift) {
    using Move = ScreenEdit::Move;
    // cursorKey gets only the six movement keys, so End is the one left for the default.
    Move move = Move::Right;
    switch (key) {
        case Qt::Key_Left: move = Move::Left; break;
        case Qt::Key_Right: move = Move::Right; break;
        case Qt::Key_Up: move = Move::Up; break;
        case Qt::Key_Down: move = Move::Down; break;
        case Qt::Key_Home: move = Move::Home; break;
        default: move = Move::End; break;
    }
    edit_->move(move, shift);
    cursorHeld_ = true;
    image_->update();
    reportCursor();
}

bool TScreenForm::ScreenKeyDown(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    if (!edit_) return false;
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            if (ctrl) return false;  // Ctrl+Home/End belong to the view
            cursorKey(key, shift);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (ctrl) return false;
            cursorKey(key, shift);
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // Only Alt+PageUp/PageDown toggle the links; without Alt the keys are left to others.
            if (!alt) return false;
            LinkBtnClick(key == Qt::Key_PageUp);
            return true;
        case Qt::Key_Insert:
            // Only a bare Insert toggles overwrite. The switch is shared, so every open editor
            // relabels its mode.
            if (modifiers != Qt::NoModifier) return false;
            ScreenEdit::toggleOverwrite();
            edit_->clearSelection();
            image_->update();
            for (TScreenForm* editor : openEditors()) editor->showPosition();
            return true;
        case Qt::Key_Delete:
            if (modifiers != Qt::NoModifier) return false;
            deleteAtCursor();
            return true;
        case Qt::Key_Backspace:
            if (modifiers != Qt::NoModifier) return false;
            perform([this](bool confirmed) { return edit_->backspace(confirmed); });
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter off a field is not handled here and goes to the caller.
            if (!edit_->fieldAtCursor()) return false;
            editFieldAtCursor();
            return true;
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Returned unhandled, so they keep their usual meaning outside the picture.
            return false;
        default: break;
    }
    // Ctrl without Alt: Ctrl+Shift+Z redoes, as Ctrl+Y does.
    if (ctrl && !alt) {
        switch (key) {
            case Qt::Key_Z:
                if (shift) redo();
                else undo();
                return true;
            case Qt::Key_Y: redo(); return true;
            case Qt::Key_A: return selectAll();
            default: return false;  // Ctrl+X/C/V come through the view's menu
        }
    }
    // Alt alone never types. Ctrl+Alt with text falls through and is typed.
    if (text.isEmpty() || (alt && !ctrl)) return false;
    typeText(text);
    return true;
}

// Each character is converted to a terminal code in the screen's set and typed through its own
// perform. The first one that cannot be converted beeps, and the first refusal or No stops the
// rest. The result tells whether at least one character went in: for "ab" with "b" refused it is
// true.
bool TScreenForm::typeText(const QString& text) {
    const CharSet set = screen_->TextCharSet();
    bool typed = false;
    for (const char32_t ch : text.toUcs4()) {
        const std::optional<std::uint8_t> code = unicodeToTerm(ch, set);
        if (!code) {
            dialogs().beep();
            return typed;
        }
        if (!perform([this, c = *code](bool confirmed) { return edit_->type(c, confirmed); }))
            return typed;
        typed = true;
    }
    return typed;
}

void TScreenForm::ScreenMouseDown(int position, bool extend) {
    if (!edit_) return;
    // `extend` grows the selection from the old cursor instead of moving it.
    edit_->setCursor(position, extend);
    cursorHeld_ = true;
    image_->update();
    reportCursor();
}

void TScreenForm::ScreenMouseDrag(int position) {
    if (!edit_) return;
    const int before = edit_->cursor();
    const int first = edit_->selectionFirst();
    edit_->setCursor(position, true);
    // Mouse moves within the same cell change nothing and cause no repaint.
    if (edit_->cursor() == before && edit_->selectionFirst() == first) return;
    image_->update();
    reportCursor();
}

void TScreenForm::ScreenDblClick(int position) {
    if (!edit_) return;
    edit_->setCursor(position);
    if (edit_->fieldAtCursor()) editFieldAtCursor();
}

// Items are enabled for the current state before showing. The insert commands need room on the
// screen, and Cut, Copy, Paste, Undo and Redo follow the focused box when one has the focus.
void TScreenForm::ScreenPopup(QPoint globalPos) {
    const EditState state = editState();
    const bool onField = edit_ && edit_->fieldAtCursor();
    const bool room = edit_ && edit_->room() > 0;
    auto enable = [this](const char* name, bool on) {
        if (auto* action = popup_->findChild<QAction*>(name)) action->setEnabled(on);
    };
    for (const InsertCommand& command : InsertCommands) enable(command.name, room);
    enable("EditFieldItem", onField);
    enable("CutItem", state.cut);
    enable("CopyItem", state.copy);
    enable("PasteItem", state.paste);
    enable("UndoItem", canUndo());
    enable("RedoItem", canRedo());
    popup_->popup(globalPos);
}

void TScreenForm::DigitClick(int digit, bool right) {
    if (!edit_) return;
    // The right button toggles the digit's colour and the left its blinking.
    perform([this, digit, right](bool) {
        return right ? edit_->toggleColour(digit) : edit_->toggleBlink(digit);
    });
}

// ---- commands -----------------------------------------------------------------------------

QLineEdit* TScreenForm::focusedBox() const {
    for (QLineEdit* box : {scrNoEdit_, exdNoEdit_, commentEdit_}) {
        if (box->hasFocus()) return box;
    }
    return nullptr;
}

bool TScreenForm::isBox(QObject* object) const {
    return object == scrNoEdit_ || object == exdNoEdit_ || object == commentEdit_;
}

// Works on the box's own text. A command that does not apply, such as Cut with nothing selected,
// beeps and returns false.
bool TScreenForm::boxCommand(QLineEdit* box, const QString& name) {
    if (name == "CutItem" && box->hasSelectedText()) box->cut();
    else if (name == "CopyItem" && box->hasSelectedText()) box->copy();
    else if (name == "PasteItem") box->paste();
    else if (name == "SelectAllItem") box->selectAll();
    else if (name == "UndoItem" && box->isUndoAvailable()) box->undo();
    else if (name == "RedoItem" && box->isRedoAvailable()) box->redo();
    else {
        dialogs().beep();
        return false;
    }
    return true;
}

bool TScreenForm::runMenuCommand(const QString& name) {
    if (QLineEdit* box = focusedBox()) {
        // The box's own undo first; with nothing of its own to undo the screen's applies.
        const bool screenHistory = (name == "UndoItem" && !box->isUndoAvailable()) ||
                                   (name == "RedoItem" && !box->isRedoAvailable());
        // Without an edit, the focused box handles every command, including Undo and Redo.
        if (!screenHistory || !edit_) return boxCommand(box, name);
    }
    if (!edit_) {
        dialogs().beep();
        return false;
    }
    for (const InsertCommand& command : InsertCommands) {
        if (name == QLatin1String(command.name)) return insertField(command.kind);
    }
    if (name == "CutItem") return cutSelection();
    if (name == "CopyItem") return copySelection();
    if (name == "PasteItem") return pasteClipboard();
    if (name == "DeleteItem") return deleteAtCursor();
    if (name == "InsCharSet") return insertChars();
    if (name == "UndoItem") return undo();
    if (name == "RedoItem") return redo();
    if (name == "SelectAllItem") return selectAll();
    if (name == "EditFieldItem") return editFieldAtCursor();
    dialogs().beep();
    return false;
}

EditState TScreenForm::editState() const {
    if (const QLineEdit* box = focusedBox())
        return {box->hasSelectedText(), box->hasSelectedText(), clipboardHasText()};
    if (!edit_) return {};
    const bool selection = edit_->hasSelection();
    return {selection, selection, clipboardHasText()};
}

bool TScreenForm::canUndo() const {
    if (const QLineEdit* box = focusedBox(); box && box->isUndoAvailable()) return true;
    return edit_ && edit_->canUndo();
}

bool TScreenForm::canRedo() const {
    if (const QLineEdit* box = focusedBox(); box && box->isRedoAvailable()) return true;
    return edit_ && edit_->canRedo();
}

bool TScreenForm::insertField(int kind) {
    // A null field from newField beeps; a cancelled dialog returns false silently.
    std::unique_ptr<TFunc> func = edit_->newField(kind);
    if (!func) {
        dialogs().beep();
        return false;
    }
    const FieldDialogContext context{edit_->room(), screen_->TextCharSet()};
    if (!execFieldDialog(this, *func, context)) return false;
    // The field's system is remembered for the next new field before the insert runs.
    ScreenEdit::setLastSystem(func->System());
    return perform([this, &func](bool) { return edit_->insertField(std::move(func)); });
}

bool TScreenForm::editFieldAtCursor() {
    const TFunc* func = edit_ ? edit_->fieldAtCursor() : nullptr;
    if (!func) {
        dialogs().beep();
        return false;
    }
    // The old width is kept for endFieldEdit. The dialog edits the field in place between
    // beginFieldEdit and endFieldEdit, or cancelFieldEdit when it is dismissed.
    const int widthBefore = func->Width();
    // The dialog may widen the field only up to the largest width the cursor position allows.
    const FieldDialogContext context{edit_->largestWidthAtCursor(), screen_->TextCharSet()};
    edit_->beginFieldEdit();
    if (!execFieldDialog(this, *edit_->fieldAtCursor(), context)) {
        edit_->cancelFieldEdit();
        return false;
    }
    return perform([this, widthBefore](bool) { return edit_->endFieldEdit(widthBefore); });
}

bool TScreenForm::copySelection() {
    const std::string text = edit_->copy();
    // Nothing to copy beeps and leaves the clipboard as it was.
    if (text.empty()) {
        dialogs().beep();
        return false;
    }
    putProjectText(text, screen_->TextCharSet());
    return true;
}

bool TScreenForm::cutSelection() {
    if (!edit_->hasSelection()) {
        dialogs().beep();
        return false;
    }
    std::string text;
    const bool done = perform([this, &text](bool confirmed) { return edit_->cut(text, confirmed); });
    // The cut text reaches the clipboard only when the cut was done, not when it was refused or
    // answered No.
    if (done) putProjectText(text, screen_->TextCharSet());
    return done;
}

bool TScreenForm::pasteClipboard() {
    const std::string text = takeProjectText(screen_->TextCharSet());
    if (text.empty()) {
        dialogs().beep();
        return false;
    }
    return perform([this, &text](bool) { return edit_->paste(text); });
}

bool TScreenForm::deleteAtCursor() {
    return perform([this](bool confirmed) { return edit_->deleteKey(confirmed); });
}

bool TScreenForm::insertChars() {
    const int room = edit_->chooserRoom();
    // No room for a single character beeps. A cancelled or empty choice returns false without a
    // beep.
    if (room < 1) {
        dialogs().beep();
        return false;
    }
    const std::optional<std::string> codes = execCharSetChooser(this, room, screen_->TextCharSet());
    if (!codes || codes->empty()) return false;
    return perform([this, &codes](bool) { return edit_->enterChars(*codes); });
}

bool TScreenForm::undo() {
    return perform([this](bool) { return edit_->undo(); });
}

bool TScreenForm::redo() {
    return perform([this](bool) { return edit_->redo(); });
}

bool TScreenForm::selectAll() {
    edit_->selectAll();
    image_->update();
    return true;
}

void TScreenForm::selectField(int index) {
    if (!edit_) return;
    // An index out of range clears the selection and leaves the cursor where it is.
    if (index < 0 || index >= screen_->FuncCount()) {
        edit_->clearSelection();
    } else {
        edit_->setCursor(screen_->Func(index).Position());
        reportedCursor_ = edit_->cursor();  // the list knows: no cursorMoved back to it
    }
    image_->update();
    reportCursor();
}

// -1 with no screen or edit, as well as wherever FunctionIndexAt gives it.
int TScreenForm::selectedField() const {
    return screen_ && edit_ ? screen_->FunctionIndexAt(edit_->cursor()) : -1;
}

bool TScreenForm::applyExternalChange(const std::function<void()>& change) {
    if (!edit_) return false;
    // Runs through perform, so the pictures, boxes and signals follow the change as they do for
    // any edit.
    return perform([this, &change](bool) { return edit_->applyExternal(change); });
}

// ---- boxes and buttons --------------------------------------------------------------------

bool TScreenForm::ScrNoEditExit() {
    // The text is trimmed. A number already used gets its own message; every other failure is
    // reported as a bad number.
    const ScreenEdit::EntryResult result = edit_->setNumber(us(scrNoEdit_->text().trimmed()));
    if (result == ScreenEdit::EntryResult::Done) {
        afterChange(true);
        return true;
    }
    dialogs().beep();
    showWarning(kyr::tr(texts::TitleError), kyr::tr(result == ScreenEdit::EntryResult::NumberUsed
                                               ? apptexts::NumberUsed
                                               : apptexts::BadNumber));
    return false;
}

bool TScreenForm::ExdNoEditExit() {
    if (edit_->setExdTable(us(exdNoEdit_->text().trimmed())) == ScreenEdit::EntryResult::Done) {
        afterChange(true);
        return true;
    }
    dialogs().beep();
    showWarning(kyr::tr(texts::TitleError), kyr::tr(apptexts::BadNumber));
    return false;
}

bool TScreenForm::CommentEditExit() {
    // The comment is converted to Windows-1250 and accepted as it is, so this exit never keeps the
    // focus.
    afterChange(edit_->setComment(utf8ToCp1250(us(commentEdit_->text()))) == EditResult::Done);
    return true;
}

bool TScreenForm::checkBox(QLineEdit* box) {
    // A box that shows what the screen holds has nothing to store, even a value read from a
    // file that the box itself would refuse.
    if (!edit_ || checking_ || box->text() == storedText(box)) return true;
    // checking_ stops nested checks while the warning dialog or the refocusing below moves the
    // focus.
    checking_ = true;
    bool ok = true;
    if (box == scrNoEdit_) ok = ScrNoEditExit();
    else if (box == exdNoEdit_) ok = ExdNoEditExit();
    else if (box == commentEdit_) ok = CommentEditExit();
    // A refused value gives the focus back to the box with all its text selected, so it can be
    // retyped.
    if (!ok) {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    }
    checking_ = false;
    return ok;
}

bool TScreenForm::hasUnstoredText() const {
    if (!edit_) return false;
    // True when any box shows text that differs from the screen's.
    for (const QLineEdit* box : {scrNoEdit_, exdNoEdit_, commentEdit_})
        if (box->text() != storedText(box)) return true;
    return false;
}

bool TScreenForm::CloseQuery() {
    if (!edit_) return true;
    // The boxes are checked in order, and the first refusal keeps the form open.
    for (QLineEdit* box : {scrNoEdit_, exdNoEdit_, commentEdit_}) {
        if (!checkBox(box)) return false;
    }
    return true;
}

void TScreenForm::LinkBtnClick(bool previous) {
    if (!edit_) return;
    perform([this, previous](bool) {
        return edit_->toggleLink(previous ? ScreenEdit::Link::Previous : ScreenEdit::Link::Next);
    });
    showFlags();  // a refused click leaves the button as the flag is
}

void TScreenForm::CharSetClick(bool cyrillic) {
    // Clicking the radio for the set already in use changes nothing.
    if (!edit_ || (screen_->CharSetBits() == 1) == cyrillic) return;
    perform([this, cyrillic](bool) { return edit_->setCyrillic(cyrillic); });
}

bool TScreenForm::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::FocusIn:
            // Focus on any watched control emits activated, but only the picture makes this the
            // active editor that draws a cursor.
            if (watched == image_) setActiveEditor(true);
            emit activated(this);
            break;
        case QEvent::FocusOut: {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Leaving the window or opening a menu is not leaving the box.
            if (isBox(watched) && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                checkBox(static_cast<QLineEdit*>(watched));
            break;
        }
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Enter in a box stores it at once and is consumed, so it never reaches a dialog's
            // default button.
            if (isBox(watched) && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                checkBox(static_cast<QLineEdit*>(watched));
                return true;
            }
            break;
        }
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kyr
