#pragma once

#include <QWidget>
#include <vector>

#include "app/MdiChild.h"
#include "edit/MultiScreenLayout.h"

class QAction;
class QMdiArea;
class QMenu;
class QScrollBar;

namespace kyr {

class TKyrData;
class TKyrFileForm;
class TKyrScreen;
class TScreenForm;

// The multi-screen view: a column of screen editors through which the user pages over all
// screens of the project in list order. Only as many editors as fit on the main window
// exist; scrolling loads them with other screens. The view's Edit menu and the tool bar's
// commands go to the editor the user works in.
class TMultiScrForm : public QWidget, public MdiChild {
    Q_OBJECT
public:
    // `availableHeight` is the height the view may take (the main window's workspace); the
    // view opens on screen `startIndex` of the list (it stays empty and beeps when there is
    // no such screen).
    TMultiScrForm(TKyrFileForm& owner, TKyrData& project, int startIndex, int availableHeight);
    ~TMultiScrForm() override;

    // The height a view may take in the main window's workspace: the workspace less the
    // frame and title bar of a child window.
    static int availableHeightIn(const QMdiArea& area);

    // Shows the screen of list index `index` (centred as far as the ends allow) and makes it
    // current; the editor that shows it, nullptr for an index outside the list or while a
    // ShowScreen runs.
    TScreenForm* ShowScreen(int index);
    // Gives the focus to the current screen's editor.
    void FocusCurrent();
    // Asks each editor to store its boxes, in slot order; false at the first refusal.
    bool CloseQuery();
    // Stores what is typed into the focused box of an editor (before a save or a transfer);
    // false when the box holds a value it cannot accept.
    bool StoreTyping();
    // Asks for a screen number and shows that screen (a beep when there is none).
    void GoToScreenClick();
    void SetTitle();

    int currentIndex() const { return currentIndex_; }
    int firstIndex() const { return placement_.firstIndex; }
    int slotCount() const { return static_cast<int>(slots_.size()); }
    int screenCount() const { return screenCount_; }
    int scrollIncrement() const { return range_.increment; }
    TScreenForm* slot(int i) const { return slots_.at(static_cast<std::size_t>(i)); }
    // The editor that shows `screen`, nullptr when it is not in a slot.
    TScreenForm* editorOf(const TKyrScreen* screen) const;
    // The editor the user works in, nullptr when none is marked.
    TScreenForm* activeEditor() const;
    // The largest useful client size: all slots, and the scroll bar when one is needed.
    QSize maximumClientSize() const { return maximumClient_; }
    // The size the view opens with: every slot, and the scroll bar when one is needed.
    QSize sizeHint() const override;

    // An item of the Edit menu: its name and the editor command it runs.
    struct MenuItem;

    // MdiChild
    ChildKind childKind() const override { return ChildKind::MultiScreen; }
    void SetLanguageTexts() override;
    std::optional<ProjectSummary> projectSummary() const override;
    TKyrFileForm* projectWindow() override { return &owner_; }
    EditState UpdateMenus() override;
    void runCommand(Cmd cmd) override;
    QMenu* editMenu() const override { return editMenu_; }
    void setBlinkPhase(bool phase) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildEditMenu();
    void createSlots(int availableHeight);
    // Puts the slots in place for `target`; with `reload` the editors are loaded with the
    // screens they now stand for.
    // False when an editor that would get another screen holds a value it cannot accept.
    bool place(int target, bool reload);
    void updateScrollBars();
    void setScrollPosition(int position);
    void scrollEnded();
    void step(multiscreen::Step step);
    void editorActivated(TScreenForm* editor);
    void showFieldDescription(const TScreenForm* editor);
    void runMenuCommand(const QString& name);
    void closeWindow();
    // The editor whose box has the focus, nullptr when none has.
    TScreenForm* typingEditor() const;
    int clientHeight() const;

    TKyrFileForm& owner_;
    TKyrData& project_;
    QSize editorSize_;
    QSize initialClient_;
    QSize maximumClient_;
    int screenCount_ = 0;
    int currentIndex_ = -1;
    multiscreen::Placement placement_;
    multiscreen::ScrollRange range_;
    std::vector<TScreenForm*> slots_;
    bool created_ = false;
    bool busy_ = false;
    bool settingScroll_ = false;
    bool laidOut_ = false;
    bool shown_ = false;

    QWidget* slotArea_;
    QScrollBar* vertScrollBar_;
    QScrollBar* horzScrollBar_;
    QMenu* editMenu_;
    std::vector<std::pair<QAction*, const MenuItem*>> menuItems_;
    QAction* goToScreen_;
};

}  // namespace kyr
