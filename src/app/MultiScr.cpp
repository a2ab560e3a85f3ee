/*
 * Shows consecutive screens of a project as a column of screen editors (slots), fewer slots than
 * screens, and reuses them by binding each slot to another screen as the view scrolls. The
 * vertical scroll bar maps a position to a screen index through range_.increment. place() computes
 * a Placement, rebinds slots that need another screen, and moves them into position. Three flags
 * guard re-entry: created_ turns the handlers off before set-up and during teardown, busy_ blocks
 * nested placement, and settingScroll_ hides programmatic scroll changes from the scroll handler.
 * Editor signals are forwarded to the owning project window, and a local Edit menu runs its
 * commands on the active editor.
 */
#include "app/MultiScr.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <charconv>

#include "app/AppTexts.h"
#include "app/FileForm.h"
#include "app/MainForm.h"
#include "app/MultiScrTexts.h"
#include "app/ScreenFrm.h"
#include "model/DataClass.h"
#include "model/Func.h"
#include "model/Screen.h"
#include "model/UserDialog.h"
#include "qt/QtText.h"

namespace kyr {

namespace {

namespace at = apptexts;
// The status line shows this much of a field's description, as the editor does.
constexpr int DescriptionLimit = 80;
namespace mt = multiscrtexts;
using multiscreen::Step;

}  // namespace

// Menu items and the editor command each one runs; the hidden twins run the same command.
struct TMultiScrForm::MenuItem {
    const char* name;
    // command is the name passed to the editor; a hidden twin shares it with the visible item and
    // only adds another shortcut.
    const char* command;
    const char* shortcut;
    const Text3* text;  // nullptr: a hidden twin, in no menu
    const Text3* hint;
};

namespace {

using MenuItem = TMultiScrForm::MenuItem;

// The X entries are hidden twins: they are added to the window, so their alternative shortcuts
// work, but they never appear in the menu.
constexpr MenuItem ClipboardItems[] = {
    {"CutItem", "CutItem", "Ctrl+X", &at::Cut, &at::CutHint},
    {"CopyItem", "CopyItem", "Ctrl+C", &at::Copy, &at::CopyHint},
    {"PasteItem", "PasteItem", "Ctrl+V", &at::Paste, &at::PasteHint},
    {"CutItemX", "CutItem", "Shift+Del", nullptr, nullptr},
    {"CopyItemX", "CopyItem", "Ctrl+Ins", nullptr, nullptr},
    {"PasteItemX", "PasteItem", "Shift+Ins", nullptr, nullptr},
};
constexpr MenuItem HistoryItems[] = {
    {"UndoItem", "UndoItem", "Ctrl+Z", &mt::Undo, &mt::UndoHint},
    {"RedoItem", "RedoItem", "Ctrl+Y", &mt::Redo, &mt::RedoHint},
    {"SelectAllItem", "SelectAllItem", "Ctrl+A", &mt::SelectAll, &mt::SelectAllHint},
};
// An empty shortcut means none is set.
constexpr MenuItem InsertItems[] = {
    {"InsertMNUM", "InsertMNUM", "", &mt::InsertNumber, &mt::InsertNumberHint},
    {"InsertMSTR", "InsertMSTR", "", &mt::InsertText, &mt::InsertTextHint},
    {"InsertSSTR", "InsertSSTR", "", &mt::InsertSelectedText, &mt::InsertSelectedTextHint},
    {"InsertBUTT", "InsertBUTT", "", &mt::InsertBit, &mt::InsertBitHint},
    {"InsertBAR", "InsertBAR", "", &mt::InsertBargraph, &mt::InsertBargraphHint},
    {"InsCharSet", "InsCharSet", "Ctrl+W", &mt::InsertCharacters, &mt::InsertCharactersHint},
};

// Maps tool bar commands to editor command names; any other command gives nullptr, and runCommand
// then does nothing.
const char* commandName(Cmd cmd) {
    switch (cmd) {
    case Cmd::Cut: return "CutItem";
    case Cmd::Copy: return "CopyItem";
    case Cmd::Paste: return "PasteItem";
    case Cmd::InsertMNUM: return "InsertMNUM";
    case Cmd::InsertMSTR: return "InsertMSTR";
    case Cmd::InsertSSTR: return "InsertSSTR";
    case Cmd::InsertBUTT: return "InsertBUTT";
    case Cmd::InsertBAR: return "InsertBAR";
    default: return nullptr;
    }
}

// splitHint gives the short part to the tooltip and the long part to the status tip.
void setTexts(QAction* action, const Text3& text, const Text3& hint) {
    action->setText(qtr(text));
    const HintParts parts = splitHint(kyr::tr(hint));
    action->setToolTip(parts.shortHint);
    action->setStatusTip(parts.longHint);
}

// A screen number as typed, -1 for anything else.
int parseNumber(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    // Example: " 12 " gives 12, while "12a", "" and an out-of-range number all give -1 because
    // from_chars must succeed and consume the whole trimmed text.
    int value = -1;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || error != std::errc() || end != s.data() + s.size()) return -1;
    return value;
}

}  // namespace

// With an invalid start index, the window beeps and returns with created_ false and no slots, so
// every handler returns early; the edit menu already exists, so relabelling still works.
TMultiScrForm::TMultiScrForm(TKyrFileForm& owner, TKyrData& project, int startIndex,
                             int availableHeight)
    : owner_(owner), project_(project), screenCount_(project.ScreenCount()) {
    setObjectName("MultiScrForm");
    slotArea_ = new QWidget(this);
    slotArea_->setObjectName("SlotArea");
    slotArea_->installEventFilter(this);
    vertScrollBar_ = new QScrollBar(Qt::Vertical, this);
    vertScrollBar_->setObjectName("VertScrollBar");
    horzScrollBar_ = new QScrollBar(Qt::Horizontal, this);
    horzScrollBar_->setObjectName("HorzScrollBar");
    horzScrollBar_->hide();
    vertScrollBar_->hide();
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(slotArea_, 0, 0);
    layout->addWidget(vertScrollBar_, 0, 1);
    layout->addWidget(horzScrollBar_, 1, 0);

    // Changes made while the slider is held down are ignored until it is released, and changes
    // made by setScrollPosition are hidden by settingScroll_.
    connect(vertScrollBar_, &QScrollBar::valueChanged, this, [this] {
        if (!settingScroll_ && !vertScrollBar_->isSliderDown()) scrollEnded();
    });
    connect(vertScrollBar_, &QScrollBar::sliderReleased, this, &TMultiScrForm::scrollEnded);
    connect(horzScrollBar_, &QScrollBar::valueChanged, this, [this] {
        // Horizontal scrolling only shifts the slots and never rebinds them.
        if (created_) place(currentIndex_, false);
    });

    buildEditMenu();
    if (startIndex < 0 || startIndex >= screenCount_) {
        dialogs().beep();
        return;
    }
    // The editor size must be known before createSlots, which derives the slot count and geometry
    // from it.
    editorSize_ = TScreenForm::editorSize(project_);
    createSlots(availableHeight);
    created_ = true;
    ShowScreen(startIndex);
    // The focus the window gets when it is first activated.
    FocusCurrent();
}

// created_ is cleared first so that signals raised while the editors are released no longer reach
// the owner.
TMultiScrForm::~TMultiScrForm() {
    created_ = false;
    for (TScreenForm* editor : slots_) editor->Release();
}

// Example: a 600-pixel viewport with a 22-pixel title bar and 4-pixel frames leaves 600 - 22 - 8 =
// 570.
int TMultiScrForm::availableHeightIn(const QMdiArea& area) {
    // The sub-window's title bar and frame take their share of the workspace.
    const QStyle* style = area.style();
    const int frame = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight);
    return area.viewport()->height() - title - 2 * frame;
}

// Example: 570 pixels available with 100-pixel editors may give 5 slots and a 500-pixel client.
// The scroll bar's width is added only when the screens do not all fit, and the maximum size
// equals the initial size, so the window cannot grow taller than its slots.
void TMultiScrForm::createSlots(int availableHeight) {
    using multiscreen::slotCount;
    const int count = slotCount(availableHeight, editorSize_.height(), screenCount_);
    const int clientHeight = count * editorSize_.height();
    range_ = multiscreen::scrollRange(screenCount_, clientHeight, editorSize_.height());
    const int scrollWidth = range_.needed ? vertScrollBar_->sizeHint().width() : 0;
    initialClient_ = QSize(editorSize_.width() + scrollWidth, clientHeight);
    maximumClient_ = initialClient_;
    vertScrollBar_->setVisible(range_.needed);
    for (int i = 0; i < count; ++i) {
        auto* editor = new TScreenForm(slotArea_);
        editor->setObjectName(QString("ScreenSlot%1").arg(i));
        editor->setGeometry(0, i * editorSize_.height(), editorSize_.width(), editorSize_.height());
        connect(editor, &TScreenForm::activated, this, &TMultiScrForm::editorActivated);
        // Each forwarded signal is dropped while created_ is false; the status text is forwarded
        // only from the active editor.
        connect(editor, &TScreenForm::cursorMoved, this, [this](TScreenForm* e) {
            if (created_) owner_.ChildSelectionChanged(e);
        });
        connect(editor, &TScreenForm::changed, this, [this](TKyrScreen* screen) {
            if (created_) owner_.ScreenChanged(screen);
        });
        connect(editor, &TScreenForm::numberOrCommentChanged, this, [this] {
            if (created_) owner_.RefreshScreenList(-1);
        });
        connect(editor, &TScreenForm::statusText, this, [this, editor](const QString& text) {
            if (created_ && editor->isActiveEditor()) owner_.mainForm().ShowFieldDescription(text);
        });
        slots_.push_back(editor);
    }
    setMaximumSize(maximumClient_);
    resize(initialClient_);
}

QSize TMultiScrForm::sizeHint() const {
    return initialClient_.isEmpty() ? QWidget::sizeHint() : initialClient_;
}

// Before the first resize of the slot area, the height is taken as slots × editor height; after
// it, the real area height is used.
int TMultiScrForm::clientHeight() const {
    return laidOut_ ? slotArea_->height() : static_cast<int>(slots_.size()) * editorSize_.height();
}

// busy_ stops a resize during placement from starting another one. The result is the slot showing
// the screen, found at index - firstIndex.
TScreenForm* TMultiScrForm::ShowScreen(int index) {
    if (!created_ || busy_ || index < 0 || index >= screenCount_) return nullptr;
    busy_ = true;
    const bool placed = place(index, true);
    if (placed) currentIndex_ = index;
    busy_ = false;
    return placed ? slot(index - placement_.firstIndex) : nullptr;
}

// With reload false, the slots only move. With reload true, every slot must be able to store
// pending typing before any of them is rebound, so a refusal leaves all editors on their old
// screens and returns false.
bool TMultiScrForm::place(int target, bool reload) {
    if (slots_.empty() || target < 0) return false;
    const int height = editorSize_.height();
    const int visible = multiscreen::visibleSlots(clientHeight(), height);
    const multiscreen::Placement placement =
        multiscreen::placeSlots(target, visible, slotCount(), screenCount_);
    if (reload) {
        // An editor whose screen changes stores what is typed into its box first; a value it
        // cannot accept keeps the view where it is.
        std::vector<TKyrScreen*> wanted;
        for (int i = 0; i < slotCount(); ++i) {
            wanted.push_back(&project_.Screen(placement.firstIndex + i));
            TScreenForm* editor = slots_[static_cast<std::size_t>(i)];
            if (editor->screen() != wanted.back() && editor == typingEditor() && !editor->CloseQuery())
                return false;
        }
        // Open binds the editor to the other screen; releasing it first would only disable
        // and enable its controls once more.
        for (int i = 0; i < slotCount(); ++i) {
            TScreenForm* editor = slots_[static_cast<std::size_t>(i)];
            if (editor->screen() != wanted[static_cast<std::size_t>(i)])
                editor->Open(wanted[static_cast<std::size_t>(i)]);
        }
        // The scroll position follows the target: increment × target.
        setScrollPosition(range_.increment * target);
    }
    placement_ = placement;
    // A visible horizontal bar shifts every slot left by its value.
    const int left = horzScrollBar_->isVisible() ? -horzScrollBar_->value() : 0;
    for (int i = 0; i < slotCount(); ++i)
        slots_[static_cast<std::size_t>(i)]->move(left, multiscreen::slotTop(i, placement_, height));
    return true;
}

// Without this flag, the valueChanged handler would treat the change as the end of a user scroll.
void TMultiScrForm::setScrollPosition(int position) {
    settingScroll_ = true;
    vertScrollBar_->setValue(position);
    settingScroll_ = false;
}

// The vertical range runs from 0 to extent - client, one step is one screen's increment, and a
// page is the client height. Example: 640-pixel editors in a 500-pixel area give overflow 140, a
// horizontal range of 0..140 and a visible bar. Visibility is changed only when it actually
// differs.
void TMultiScrForm::updateScrollBars() {
    const int client = clientHeight();
    range_ = multiscreen::scrollRange(screenCount_, client, editorSize_.height());
    settingScroll_ = true;
    vertScrollBar_->setRange(0, std::max(0, range_.extent - client));
    vertScrollBar_->setSingleStep(range_.increment);
    vertScrollBar_->setPageStep(std::max(1, client));
    if (currentIndex_ >= 0) vertScrollBar_->setValue(range_.increment * currentIndex_);
    settingScroll_ = false;
    if (vertScrollBar_->isHidden() == range_.needed) vertScrollBar_->setVisible(range_.needed);

    const int overflow = editorSize_.width() - slotArea_->width();
    horzScrollBar_->setRange(0, std::max(0, overflow));
    horzScrollBar_->setPageStep(std::max(1, slotArea_->width()));
    if (horzScrollBar_->isHidden() == (overflow > 0)) horzScrollBar_->setVisible(overflow > 0);
}

// Snaps the released position to the start of the screen it falls in, then shows that screen.
void TMultiScrForm::scrollEnded() {
    if (!created_) return;
    const int index =
        multiscreen::screenAtPosition(vertScrollBar_->value(), range_.increment, screenCount_);
    setScrollPosition(range_.increment * index);
    if (ShowScreen(index)) FocusCurrent();
}

// Page steps depend on how many slots are visible now, not on how many exist.
void TMultiScrForm::step(Step step) {
    if (!created_ || currentIndex_ < 0) return;
    const int visible = multiscreen::visibleSlots(clientHeight(), editorSize_.height());
    if (ShowScreen(multiscreen::stepTarget(step, currentIndex_, visible, screenCount_)))
        FocusCurrent();
}

// Returns quietly when the current screen is outside the placed slots.
void TMultiScrForm::FocusCurrent() {
    const int slotIndex = currentIndex_ - placement_.firstIndex;
    if (!created_ || currentIndex_ < 0 || slotIndex < 0 || slotIndex >= slotCount()) return;
    TScreenForm* editor = slot(slotIndex);
    // The keys go to the screen picture, not to the boxes above it.
    if (auto* picture = editor->findChild<QWidget*>("ScreenImage")) picture->setFocus();
    else editor->setFocus();
    editorActivated(editor);
}

// Exactly one slot is marked active, and only slots whose state differs are updated. The current
// index is taken from the slot's position in the placement.
void TMultiScrForm::editorActivated(TScreenForm* editor) {
    if (!created_) return;
    const auto it = std::find(slots_.begin(), slots_.end(), editor);
    if (it == slots_.end() || !editor->screen()) return;
    for (TScreenForm* e : slots_)
        if (e->isActiveEditor() != (e == editor)) e->setActiveEditor(e == editor);
    currentIndex_ = placement_.firstIndex + static_cast<int>(it - slots_.begin());
    showFieldDescription(editor);
    owner_.ScreenEditorActivated(editor, editor->screen(), true);
}

// The status line describes the field under the cursor of the editor the user works in.
void TMultiScrForm::showFieldDescription(const TScreenForm* editor) {
    // With no field selected, or no screen, the status line gets an empty text, which clears it;
    // otherwise it gets at most DescriptionLimit characters.
    const int field = editor->selectedField();
    const TKyrScreen* screen = editor->screen();
    owner_.mainForm().ShowFieldDescription(
        field >= 0 && screen ? qs(screen->Func(field).Description()).left(DescriptionLimit) : QString());
}

TScreenForm* TMultiScrForm::editorOf(const TKyrScreen* screen) const {
    if (!screen) return nullptr;
    for (TScreenForm* editor : slots_)
        if (editor->screen() == screen) return editor;
    return nullptr;
}

TScreenForm* TMultiScrForm::activeEditor() const {
    for (TScreenForm* editor : slots_)
        if (editor->isActiveEditor() && editor->screen()) return editor;
    return nullptr;
}

// Finds the editor whose line edit has the focus, or nullptr.
TScreenForm* TMultiScrForm::typingEditor() const {
    // A box stores its value when it loses the focus, so only the focused one can hold more.
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!box) return nullptr;
    for (TScreenForm* editor : slots_)
        if (editor->screen() && editor->isAncestorOf(box)) return editor;
    return nullptr;
}

// True when nothing is being typed or the typed value is stored.
bool TMultiScrForm::StoreTyping() {
    TScreenForm* editor = typingEditor();
    return !editor || editor->CloseQuery();
}

// Only editors bound to a screen are asked; the first refusal stops the close.
bool TMultiScrForm::CloseQuery() {
    for (TScreenForm* editor : slots_)
        if (editor->screen() && !editor->CloseQuery()) return false;
    return true;
}

// The user types a screen number, not an index: IndexOfScreen maps it. The prompt starts with the
// current screen's number, and an unknown number beeps.
void TMultiScrForm::GoToScreenClick() {
    if (!created_) return;
    const TKyrScreen* current =
        currentIndex_ >= 0 ? &project_.Screen(currentIndex_) : nullptr;
    const auto answer =
        dialogs().inputBox(kyr::tr(mt::GoToScreenTitle), kyr::tr(mt::ScreenNumberPrompt),
                           current ? std::to_string(current->Number()) : std::string());
    if (!answer) return;
    const int number = parseNumber(*answer);
    const int index = number < 0 ? -1 : project_.IndexOfScreen(number);
    if (index < 0 || index >= screenCount_) {
        dialogs().beep();
        return;
    }
    if (ShowScreen(index)) FocusCurrent();
}

// WidgetWithChildrenShortcut limits the shortcuts to when focus is inside this window, so several
// such windows do not clash.
void TMultiScrForm::buildEditMenu() {
    editMenu_ = new QMenu(this);
    editMenu_->setObjectName("ScreenEdit");
    auto make = [this](const MenuItem& item) {
        auto* action = new QAction(this);
        action->setObjectName(item.name);
        if (*item.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        if (item.text) editMenu_->addAction(action);
        const QString command = QString::fromLatin1(item.command);
        connect(action, &QAction::triggered, this, [this, command] { runMenuCommand(command); });
        menuItems_.push_back({action, &item});
        return action;
    };
    for (const MenuItem& item : ClipboardItems) make(item);
    editMenu_->addSeparator();
    for (const MenuItem& item : HistoryItems) make(item);
    editMenu_->addSeparator();
    for (const MenuItem& item : InsertItems) make(item);
    editMenu_->addSeparator();
    goToScreen_ = new QAction(this);
    goToScreen_->setObjectName("GoToScreenItem");
    goToScreen_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    goToScreen_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(goToScreen_);
    editMenu_->addAction(goToScreen_);
    connect(goToScreen_, &QAction::triggered, this, &TMultiScrForm::GoToScreenClick);
}

// Does nothing when no editor is active.
void TMultiScrForm::runMenuCommand(const QString& name) {
    if (TScreenForm* editor = activeEditor()) editor->runMenuCommand(name);
}

void TMultiScrForm::SetLanguageTexts() {
    editMenu_->setTitle(qtr(at::EditMenu));
    for (const auto& [action, item] : menuItems_)
        if (item->text) setTexts(action, *item->text, *item->hint);
    setTexts(goToScreen_, mt::GoToScreen, mt::GoToScreenHint);
    for (TScreenForm* editor : slots_) editor->SetLanguageTexts();
    SetTitle();
}

void TMultiScrForm::SetTitle() {
    setWindowTitle(qs(project_.DisplayName()) + qtr(mt::TitleSuffix));
}

// The project counts as modified when any editor holds unstored typing, even before it reaches the
// project.
std::optional<ProjectSummary> TMultiScrForm::projectSummary() const {
    const bool typing = std::any_of(slots_.begin(), slots_.end(),
                                    [](const TScreenForm* editor) { return editor->hasUnstoredText(); });
    return ProjectSummary{project_.IsModified() || typing, project_.Origin(), project_.TermFamily()};
}

// Clipboard items follow the active editor's state, undo and redo follow the editor, and all other
// items are enabled whenever an editor is active. Twins share their command, so they are enabled
// together with the visible item.
EditState TMultiScrForm::UpdateMenus() {
    const TScreenForm* editor = activeEditor();
    const EditState state = editor ? editor->editState() : EditState{};
    for (const auto& [action, item] : menuItems_) {
        const std::string_view command = item->command;
        bool enabled = editor != nullptr;
        if (command == "CutItem") enabled = state.cut;
        else if (command == "CopyItem") enabled = state.copy;
        else if (command == "PasteItem") enabled = state.paste;
        else if (command == "UndoItem") enabled = editor && editor->canUndo();
        else if (command == "RedoItem") enabled = editor && editor->canRedo();
        if (action->isEnabled() != enabled) action->setEnabled(enabled);
    }
    goToScreen_->setEnabled(created_);
    return state;
}

void TMultiScrForm::runCommand(Cmd cmd) {
    if (const char* name = commandName(cmd)) runMenuCommand(QString::fromLatin1(name));
}

void TMultiScrForm::setBlinkPhase(bool phase) {
    for (TScreenForm* editor : slots_) editor->setBlinkPhase(phase);
}

bool TMultiScrForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == slotArea_ && event->type() == QEvent::Resize && created_) {
        // The first resize switches clientHeight to the real area height; placement then reloads
        // so the slots follow the new height.
        laidOut_ = true;
        updateScrollBars();
        // The slots follow the new height; editors keep their screens where they can.
        if (currentIndex_ >= 0 && !busy_) {
            busy_ = true;
            place(currentIndex_, true);
            busy_ = false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMultiScrForm::keyPressEvent(QKeyEvent* event) {
    // The keypad modifier is removed so that the keypad's navigation keys count as plain or Ctrl
    // keys.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    const bool plain = mods == Qt::NoModifier;
    std::optional<Step> target;
    switch (event->key()) {
    case Qt::Key_Home: if (ctrl) target = Step::First; break;
    case Qt::Key_End: if (ctrl) target = Step::Last; break;
    case Qt::Key_PageUp: if (plain) target = Step::PageUp; break;
    case Qt::Key_PageDown: if (plain) target = Step::PageDown; break;
    case Qt::Key_Up: if (ctrl) target = Step::Previous; break;
    case Qt::Key_Down: if (ctrl) target = Step::Next; break;
    case Qt::Key_Escape:
        if (plain) {
            closeWindow();
            return;
        }
        break;
    default: break;
    }
    // Keys that are not navigation keys go to the base handler.
    if (!target) {
        QWidget::keyPressEvent(event);
        return;
    }
    step(*target);
}

void TMultiScrForm::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        QWidget::wheelEvent(event);
        return;
    }
    // Wheel up shows the previous screen, and wheel down the next one.
    step(delta > 0 ? Step::Previous : Step::Next);
}

void TMultiScrForm::closeWindow() {
    // Inside the MDI area the sub-window frame is closed, so that closeEvent runs through it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void TMultiScrForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Texts and focus are set only on the first show.
    if (shown_) return;
    shown_ = true;
    SetLanguageTexts();
    FocusCurrent();
}

void TMultiScrForm::closeEvent(QCloseEvent* event) {
    // If any editor cannot store its typing, the window stays open.
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    // created_ is cleared before the release so that editor signals are not forwarded during
    // teardown.
    created_ = false;
    for (TScreenForm* editor : slots_) editor->Release();
    owner_.MultiScreenClosed(this);
    event->accept();
}

}  // namespace kyr
