#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/MdiChild.h"
#include "model/FileFormLink.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace kyr {

class TCommPage;
class TDragListBox;
class TFuncListForm;
class TKyrScreen;
class TMultiScrForm;
class TScreenForm;
class TSetupPage;
class TKyrData;
class TMainMDIForm;
class TXrefForm;
struct Reference;

// The project window: one project, shown as a notebook of four pages (screens, the
// communication table, EXD tables, setup) chosen by a tab set at the bottom. It owns the
// project for its whole life.
class TKyrFileForm : public QWidget, public MdiChild, public TFileFormLink {
    Q_OBJECT
public:
    enum Page { PageScreens = 0, PageComm = 1, PageExd = 2, PageSetup = 3 };
    static constexpr int MaxExdNumber = 9;

    // Shared by every project window: where the number queries start, and the highest
    // screen number (3000 in system mode).
    static int NextScreenNumber;
    static int NextExdNumber;
    static int MaxScreenNumber;

    TKyrFileForm(TMainMDIForm& mainForm, std::unique_ptr<TKyrData> project);
    ~TKyrFileForm() override;

    TKyrData& project() const { return *project_; }
    TMainMDIForm& mainForm() const { return mainForm_; }

    // MdiChild
    ChildKind childKind() const override { return ChildKind::Project; }
    void SetLanguageTexts() override;
    std::optional<ProjectSummary> projectSummary() const override;
    TKyrFileForm* projectWindow() override { return this; }
    int pageIndex() const override;
    EditState UpdateMenus() override;
    void runCommand(Cmd cmd) override;
    QMenu* editMenu() const override { return editMenu_; }

    // TFileFormLink
    void RefreshScreenList(int index) override;
    bool StoreAll() override;

    void RefreshExdList(int index);
    void RefreshDefaultExd();
    // The number query of Insert Screen, Insert EXD Table and Paste; false when cancelled
    // or when every number is used.
    bool AskNumber(int& number, bool exd, bool showNumber);
    // Changes the page; false when the change is refused.
    bool TabSetChange(int tab);
    // Closes the windows this project window owns (multi-screen view, function list) before
    // the screen list changes; false
    // when one of them refused (an editor holds an entry it cannot accept), and the caller
    // then leaves the screen list as it is.
    bool CloseChildWindows();

    // The function list, when it is open.
    TFuncListForm* FuncListWindow() const;
    void FuncListClosed(const TFuncListForm* list);
    // The multi-screen view, when it is open.
    TMultiScrForm* MultiScreenWindow() const;
    void MultiScreenClosed(const TMultiScrForm* view);
    // The editor of the view the user worked in last, when it is open.
    TScreenForm* CurrentScreenEditor() const;
    // An editor of the view became the one the user works in: the screen list and the
    // function list follow it.
    void ScreenEditorActivated(TScreenForm* editor, TKyrScreen* screen, bool active);
    // A screen was changed in an editor: the function list shows it again.
    void ScreenChanged(TKyrScreen* screen);
    // A change to a screen from outside its editor (function list, cross-reference), made
    // as one step of the screen's undo history; false when nothing changed.
    bool ChangeScreen(TKyrScreen& screen, const std::function<void()>& change);
    // Opens the multi-screen view on screen `screenIndex` (or brings it to the front there)
    // and marks field `fieldIndex` in its editor.
    void ShowField(int screenIndex, int fieldIndex);
    // A child window's selection changed: the function list's row or an editor's cursor.
    void ChildSelectionChanged(QWidget* child);
    // Makes the previous (true) or next screen of the list current, as if clicked; nothing at
    // either end of the list.
    void StepScreen(bool previous);
    // Opens the dialog of function `index` of `screen`; true when it was accepted. The
    // change is one undo step of the screen.
    bool EditFunction(TKyrScreen& screen, int index);
    void SetTitle();

    // Save As through the program's file dialog; SaveAsHex offers "*.hex" instead.
    bool SaveAs();
    bool SaveAsHex();

    void InsertScreenClick();
    void DeleteScreenClick();
    void InsertExdClick();
    void DeleteExdClick();
    void ScrSortBtnClick();
    void ScrEditBtnClick();
    void FuncListBtnClick();
    void ExdEditBtnClick();
    void ExdDefaultBitBtnClick();
    // Opens the project's cross-reference window, or activates it when it is open.
    void CrossRefClick();
    // Shows where a reference is used: its screen on the Screens page, the EXD table editor
    // on its table, or the Comm Tables page.
    void GoToReference(const Reference& ref);
    // After the project was changed from outside the window's pages: the lists and the
    // Comm Tables page show the model again.
    void ProjectChanged();
    // Clipboard commands of the Screens and EXD Tables pages.
    void CopyClick();
    void CutClick();
    void PasteClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildScreensPage(QWidget* page);
    void buildExdPage(QWidget* page);
    void hostPage(QWidget* container, QWidget* page);
    void ProtocolChanged();
    void buildEditMenu();
    bool FormCloseQuery();
    void ScreenMoved(int from, int to);
    void ExdMoved(int from, int to);
    int currentRow(const TDragListBox* list) const;
    QList<int> selectedRows(const TDragListBox* list) const;
    bool saveAs(const QString& mask);
    void pasteScreens(const std::string& text);
    void pasteExdTables(std::string text);
    void ScrListBoxClick(int row);
    TKyrScreen* currentScreen() const;
    int indexOfScreen(const TKyrScreen* screen) const;

    TMainMDIForm& mainForm_;
    std::unique_ptr<TKyrData> project_;
    bool shown_ = false;
    bool listRefreshing_ = false;
    QPointer<TFuncListForm> funcListWindow_;
    QPointer<TMultiScrForm> multiScreen_;
    QPointer<TScreenForm> currentScreenEditor_;

    QStackedWidget* notebook_;
    QTabBar* tabSet_;
    TCommPage* commPage_;
    TSetupPage* setupPage_;
    TDragListBox* scrListBox_;
    QPushButton* scrEditBtn_;
    QPushButton* funcListBtn_;
    QPushButton* scrSortBtn_;
    TDragListBox* exdTabListBox_;
    QPushButton* exdEditBtn_;
    QPushButton* exdDefaultBitBtn_;
    QLabel* defaultExdTabTxtLabel_;
    QLabel* defaultExdTabLabel_;

    QMenu* editMenu_;
    QAction* cutItem_;
    QAction* copyItem_;
    QAction* pasteItem_;
    QAction* insertScreen_;
    QAction* deleteScreen_;
    QAction* insertExd_;
    QAction* deleteExd_;
    QAction* crossRef_;
    QPointer<TXrefForm> xrefForm_;
};

}  // namespace kyr
