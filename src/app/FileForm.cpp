/*
 * The project window: a tab bar along the bottom switches a stack of four pages (the screen list,
 * the communication tables, the EXD tables and the setup), and an edit menu sends cut, copy,
 * paste, insert and delete to whichever page is current. From the screen list it opens, on demand,
 * one multi-screen editor and one function list, and one cross-reference window from the menu, and
 * keeps a pointer to each. The screen list, the current editor and the function list are kept in
 * step, with listRefreshing_ stopping their updates from echoing back. Inserting, deleting,
 * sorting, moving and pasting screens first close the multi-screen editor and the function list.
 * showEvent fills everything on the first show, and closing asks whether a modified project is
 * saved.
 */
#include "app/FileForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>

#include "app/AppTexts.h"
#include "app/CommPage.h"
#include "app/DragListBox.h"
#include "app/ExdTbDlg.h"
#include "app/FieldDialogs.h"
#include "app/FileDlg.h"
#include "app/FlistFrm.h"
#include "app/MainForm.h"
#include "app/MultiScr.h"
#include "app/ProjectClipboard.h"
#include "app/ScreenFrm.h"
#include "app/SetupPage.h"
#include "app/XrefForm.h"
#include "edit/ScreenChange.h"
#include "edit/ScreenHistory.h"
#include "edit/ScreenState.h"
#include "model/Charset.h"
#include "model/DataClass.h"
#include "model/Func.h"
#include "model/TermTypes.h"
#include "model/UserDialog.h"
#include "qt/QtText.h"

namespace kyr {

// The starting point for the next new screen's number. AskNumber writes the chosen number back
// here, so after screen 12 is inserted the next proposal searches upward from 12 and offers 13 if
// it is free.
int TKyrFileForm::NextScreenNumber = 0;
int TKyrFileForm::NextExdNumber = 0;
// The highest screen number AskNumber accepts. screenLine lays numbers out for up to three digits.
int TKyrFileForm::MaxScreenNumber = 999;

namespace {

namespace t = apptexts;

// Indexed 0..3 by SetLanguageTexts; the order is the tab order set by PageNames.
constexpr const Text3* TabTexts[] = {&t::TabScreens, &t::TabControlTable, &t::TabExdTables,
                                     &t::TabSetup};
constexpr Text3 CrossRefText{"&Křížové odkazy", "&Querverweise", "Cross-&reference"};
constexpr Text3 CrossRefHint{"Křížové odkazy|Všechny adresy, které projekt používá",
                             "Querverweise|Alle Adressen, die das Projekt verwendet",
                             "Cross-reference|Every address the project uses"};
// The pages and tabs are created in this order, so tab i shows notebook page i. These names are
// also the tabs' first texts until SetLanguageTexts replaces them.
constexpr const char* PageNames[] = {"ScreensPage", "CommTablesPage", "ExdTablesPage",
                                     "SetupTabPage"};

template <typename W>
W* named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// A decimal integer, or -1 for anything else.
int parseNumber(const std::string& text) {
    std::string_view s(text);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    // std::from_chars does not accept a leading '+', so it is removed here: "+7" gives 7.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int value = -1;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || error != std::errc() || end != s.data() + s.size()) return -1;
    return value;
}

// Pads twice: screen 5 gets two spaces plus "%3d" ("  5"), which makes "    5". Screen 42 becomes
// "  42" and screen 123 stays "123". The comment text follows two spaces later.
QString screenLine(const TKyrScreen& screen) {
    const int number = screen.Number();
    QString line;
    if (number < 100) line += ' ';
    if (number < 10) line += ' ';
    return line + QString::asprintf("%3d", number) + "  " + qs(cp1250ToUtf8(screen.Comment()));
}

// The MDI frame around a child window, or the window itself when it has none.
QWidget* subWindowOf(QWidget* child) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget())) return sub;
    return child;
}

// Unlike screenLine, only the "%3d" padding is used: table 7 becomes "  7  name".
QString exdLine(const TExdTab& table) {
    return QString::asprintf("%3d", table.Number()) + "  " + qs(cp1250ToUtf8(table.Name()));
}

// Builds, for example, prefix + "proj [7]" + suffix from the translated prefix and suffix around
// the project name and item number.
std::string itemQuestion(const Text3& prefix, const std::string& name, int number,
                         const Text3& suffix) {
    return std::string(kyr::tr(prefix)) + name + " [" + std::to_string(number) + "]" +
           std::string(kyr::tr(suffix));
}

bool askKyr(const std::string& text) {
    return askYesNo(MsgKind::Warning, kyr::tr(texts::TitleKyr), text);
}

// Signals are blocked while the list is cleared and refilled, so no row change is reported for its
// brief, empty state. The row set afterwards does emit currentRowChanged. An index of -1 keeps the
// previous row when it still exists. Any other index is clamped, so index 5 on three items selects
// row 2.
void rebuildList(QListWidget* list, const QStringList& lines, int index, bool focus) {
    const int previous = list->currentRow();
    {
        const QSignalBlocker block(list);
        list->clear();
        list->addItems(lines);
    }
    if (index == -1) {
        if (previous >= 0 && previous < list->count())
            list->setCurrentRow(previous, QItemSelectionModel::ClearAndSelect);
        return;
    }
    // With no items there is no row to select, and the list is left without a current row.
    if (list->count() == 0) return;
    list->setCurrentRow(std::clamp(index, 0, list->count() - 1),
                        QItemSelectionModel::ClearAndSelect);
    // Focus is only moved into a visible list.
    if (focus && list->isVisible()) list->setFocus();
}

}  // namespace

// The form owns the project and registers itself with it. The destructor removes that link.
TKyrFileForm::TKyrFileForm(TMainMDIForm& mainForm, std::unique_ptr<TKyrData> project)
    : mainForm_(mainForm), project_(std::move(project)) {
    setObjectName("KyrFileForm");
    // Closing the form does not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    project_->SetFileForm(this);

    notebook_ = named(new QStackedWidget(this), "Notebook");
    for (const char* name : PageNames) notebook_->addWidget(named(new QWidget(notebook_), name));
    // Both lists are built inside the stacked pages, which were created in PageNames order.
    buildScreensPage(notebook_->widget(PageScreens));
    buildExdPage(notebook_->widget(PageExd));
    // These pages are created without a parent. hostPage's layout reparents them into their
    // notebook containers.
    commPage_ = new TCommPage;
    setupPage_ = new TSetupPage;
    hostPage(notebook_->widget(PageComm), commPage_);
    hostPage(notebook_->widget(PageSetup), setupPage_);
    connect(setupPage_, &TSetupPage::protocolChanged, this, &TKyrFileForm::ProtocolChanged);
    // A new I/O board changes what the communication tables offer, so the page is handed the
    // project again and refilled.
    connect(setupPage_, &TSetupPage::ioBoardChanged, this, [this] {
        commPage_->setProject(project_.get());
        commPage_->FillCommPage();
    });

    tabSet_ = named(new QTabBar(this), "TabSet");
    tabSet_->setShape(QTabBar::RoundedSouth);
    tabSet_->setExpanding(false);
    tabSet_->setDrawBase(false);
    // Placeholder texts, replaced by SetLanguageTexts on the first show.
    for (const char* name : PageNames) tabSet_->addTab(QString::fromLatin1(name));
    // TabSetChange may refuse a tab and set the bar back to the page still shown.
    connect(tabSet_, &QTabBar::currentChanged, this, [this](int tab) { TabSetChange(tab); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->setSpacing(0);
    layout->addWidget(notebook_, 1);
    layout->addWidget(tabSet_);

    buildEditMenu();
    resize(460, 360);
    SetTitle();
}

// Runs before project_ is released, so each child window that refers to the project is destroyed
// first. The undo histories kept for its screens are dropped before the screens themselves go.
TKyrFileForm::~TKyrFileForm() {
    // The windows this one owns refer to its project: they go first.
    if (multiScreen_) delete subWindowOf(multiScreen_);
    if (funcListWindow_) delete subWindowOf(funcListWindow_);
    if (xrefForm_) delete subWindowOf(xrefForm_);
    screenHistories().forget(*project_);
    project_->SetFileForm(nullptr);
}

// Zero margins, so a hosted page fills its notebook container.
void TKyrFileForm::hostPage(QWidget* container, QWidget* page) {
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

// Without a PLC family, only the setup page can be reached: the tab bar is disabled, and
// TabSetChange refuses every other page.
void TKyrFileForm::ProtocolChanged() {
    SetTitle();
    commPage_->UpdateSystemTitle();
    commPage_->FillCommPage();
    tabSet_->setEnabled(project_->PlcFamily() != 0);
}

// The list sits on the left with its buttons stacked at the top right.
void TKyrFileForm::buildScreensPage(QWidget* page) {
    scrListBox_ = named(new TDragListBox(page), "ScrListBox");
    scrEditBtn_ = named(new QPushButton(page), "ScrEditBtn");
    funcListBtn_ = named(new QPushButton(page), "FuncListBtn");
    scrSortBtn_ = named(new QPushButton(page), "ScrSortBtn");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {scrEditBtn_, funcListBtn_, scrSortBtn_}) buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(scrListBox_, 1);
    layout->addLayout(buttons);

    connect(scrEditBtn_, &QPushButton::clicked, this, &TKyrFileForm::ScrEditBtnClick);
    connect(funcListBtn_, &QPushButton::clicked, this, &TKyrFileForm::FuncListBtnClick);
    connect(scrSortBtn_, &QPushButton::clicked, this, &TKyrFileForm::ScrSortBtnClick);
    // Double-click or Enter on a screen opens or raises the editor, the same as the Edit button.
    connect(scrListBox_, &QListWidget::itemActivated, this, [this] { ScrEditBtnClick(); });
    connect(scrListBox_, &TDragListBox::moveRequested, this, &TKyrFileForm::ScreenMoved);
    // Row changes made by the code itself set listRefreshing_ and are skipped here. Row changes
    // made by the user reach ScrListBoxClick.
    connect(scrListBox_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!listRefreshing_) ScrListBoxClick(row);
    });
    // A click on the row that is already current emits no row change, so clicks are handled too.
    // That way a click still brings that screen into view.
    connect(scrListBox_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ScrListBoxClick(scrListBox_->row(item)); });
}

// The default-table label is bold so it stands out from its caption.
void TKyrFileForm::buildExdPage(QWidget* page) {
    exdTabListBox_ = named(new TDragListBox(page), "ExdTabListBox");
    exdEditBtn_ = named(new QPushButton(page), "ExdEditBtn");
    exdDefaultBitBtn_ = named(new QPushButton(page), "ExdDefaultBitBtn");
    defaultExdTabTxtLabel_ = named(new QLabel(page), "DefaultExdTabTxtLabel");
    defaultExdTabLabel_ = named(new QLabel(page), "DefaultExdTabLabel");
    QFont bold = defaultExdTabLabel_->font();
    bold.setBold(true);
    defaultExdTabLabel_->setFont(bold);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(exdEditBtn_);
    buttons->addSpacing(12);
    buttons->addWidget(defaultExdTabTxtLabel_);
    buttons->addWidget(defaultExdTabLabel_);
    buttons->addWidget(exdDefaultBitBtn_);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(exdTabListBox_, 1);
    layout->addLayout(buttons);

    connect(exdEditBtn_, &QPushButton::clicked, this, &TKyrFileForm::ExdEditBtnClick);
    connect(exdDefaultBitBtn_, &QPushButton::clicked, this, &TKyrFileForm::ExdDefaultBitBtnClick);
    connect(exdTabListBox_, &QListWidget::itemActivated, this, [this] { ExdEditBtnClick(); });
    // Both a row change and a click refresh the Set/Clear button, since it depends on the selected
    // table.
    connect(exdTabListBox_, &QListWidget::currentRowChanged, this, [this] { RefreshDefaultExd(); });
    connect(exdTabListBox_, &QListWidget::itemClicked, this, [this] { RefreshDefaultExd(); });
    connect(exdTabListBox_, &TDragListBox::moveRequested, this, &TKyrFileForm::ExdMoved);
}

// Each action gets Qt::WidgetWithChildrenShortcut, so its keys work only while focus is inside
// this form. Actions added to the form but not to the menu serve only as extra key bindings.
void TKyrFileForm::buildEditMenu() {
    editMenu_ = named(new QMenu(this), "EditMenu");
    auto make = [this](const char* name, const char* shortcut, bool inMenu) {
        auto* a = new QAction(this);
        a->setObjectName(name);
        if (*shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        if (inMenu) editMenu_->addAction(a);
        return a;
    };
    cutItem_ = make("CutItem", "Ctrl+X", true);
    copyItem_ = make("CopyItem", "Ctrl+C", true);
    pasteItem_ = make("PasteItem", "Ctrl+V", true);
    // The alternative clipboard keys run the same commands as the menu items but have no menu
    // entry.
    QAction* cutX = make("CutX", "Shift+Del", false);
    QAction* copyX = make("CopyX", "Ctrl+Ins", false);
    QAction* pasteX = make("PasteX", "Shift+Ins", false);
    editMenu_->addSeparator();
    // These actions start without keys. UpdateMenus gives Insert and Delete to the current page's
    // pair.
    insertScreen_ = make("InsertScreen", "", true);
    deleteScreen_ = make("DeleteScreen", "", true);
    insertExd_ = make("InsertExd", "", true);
    deleteExd_ = make("DeleteExd", "", true);
    editMenu_->addSeparator();
    crossRef_ = make("CrossRefItem", "Ctrl+R", true);
    connect(crossRef_, &QAction::triggered, this, &TKyrFileForm::CrossRefClick);

    // The init-capture copies cmd because a structured binding cannot be captured by a lambda
    // before C++20.
    for (auto [action, cmd] : {std::pair{cutItem_, Cmd::Cut}, {cutX, Cmd::Cut},
                               {copyItem_, Cmd::Copy}, {copyX, Cmd::Copy},
                               {pasteItem_, Cmd::Paste}, {pasteX, Cmd::Paste},
                               {insertScreen_, Cmd::InsertScreen},
                               {deleteScreen_, Cmd::DeleteScreen}, {insertExd_, Cmd::InsertExd},
                               {deleteExd_, Cmd::DeleteExd}})
        connect(action, &QAction::triggered, this, [this, cmd = cmd] { runCommand(cmd); });
}

// Each hint holds a short and a long part separated by "|", as CrossRefHint shows. The short part
// becomes the tooltip and the long part the status-bar tip.
void TKyrFileForm::SetLanguageTexts() {
    editMenu_->setTitle(qtr(t::EditMenu));
    const std::pair<QAction*, std::pair<const Text3*, const Text3*>> items[] = {
        {cutItem_, {&t::Cut, &t::CutHint}},
        {copyItem_, {&t::Copy, &t::CopyHint}},
        {pasteItem_, {&t::Paste, &t::PasteHint}},
        {insertScreen_, {&t::InsertScreen, &t::InsertScreenHint}},
        {deleteScreen_, {&t::DeleteScreen, &t::DeleteScreenHint}},
        {insertExd_, {&t::InsertExd, &t::InsertExdHint}},
        {deleteExd_, {&t::DeleteExd, &t::DeleteExdHint}},
        {crossRef_, {&CrossRefText, &CrossRefHint}},
    };
    for (const auto& [action, text] : items) {
        action->setText(qtr(*text.first));
        const HintParts hint = splitHint(kyr::tr(*text.second));
        action->setToolTip(hint.shortHint);
        action->setStatusTip(hint.longHint);
    }
    for (int i = 0; i < 4; ++i) tabSet_->setTabText(i, qtr(*TabTexts[i]));
    scrEditBtn_->setText(qtr(t::EditButton));
    funcListBtn_->setText(qtr(t::FunctionsButton));
    scrSortBtn_->setText(qtr(t::SortButton));
    exdEditBtn_->setText(qtr(t::EditButton));
    defaultExdTabTxtLabel_->setText(qtr(t::DefaultExdTable));
    commPage_->SetLanguageTexts();
    setupPage_->SetLanguageTexts();
    // Refreshed last, because the Set/Clear button text is translated too.
    RefreshDefaultExd();
}

// A modified project shows an asterisk after its name.
void TKyrFileForm::SetTitle() {
    const QString title = qs(project_->DisplayName()) + (project_->IsModified() ? "*" : "");
    if (windowTitle() != title) setWindowTitle(title);
}

// Always returns a summary, built from the project's current modified flag, origin and terminal
// family.
std::optional<ProjectSummary> TKyrFileForm::projectSummary() const {
    return ProjectSummary{project_->IsModified(), project_->Origin(), project_->TermFamily()};
}

int TKyrFileForm::pageIndex() const { return notebook_->currentIndex(); }

// The lists and pages are filled only on the first show, guarded by shown_. Later shows only pass
// the event on.
void TKyrFileForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) return;
    shown_ = true;
    SetTitle();
    RefreshScreenList(0);
    RefreshExdList(0);
    commPage_->setProject(project_.get());
    setupPage_->setProject(project_.get());
    commPage_->FillCommPage();
    setupPage_->FillSetupPage();
    SetLanguageTexts();
    // For this terminal type the default EXD table is reset to -1, meaning none.
    if (isKyrMini(project_->TermType())) project_->Setup().SetDefaultExd(-1);
    const bool tabs = project_->PlcFamily() != 0;
    tabSet_->setEnabled(tabs);
    // Going through Comm Tables first makes the bar emit a change for Screens even if it already
    // stood there. TabSetChange then runs, and the notebook follows.
    if (tabs) {
        tabSet_->setCurrentIndex(PageComm);
        tabSet_->setCurrentIndex(PageScreens);
    } else {
        // Without a PLC family, both the bar and the notebook are set directly to Setup, with the
        // bar's signals blocked so TabSetChange does not run.
        const QSignalBlocker block(tabSet_);
        tabSet_->setCurrentIndex(PageSetup);
        notebook_->setCurrentIndex(PageSetup);
    }
}

// A tab is allowed when the project has a PLC family or the tab is Setup. Leaving the Comm Tables
// page while the form is visible also needs StoreCommPage to accept what is typed there. On
// refusal, the bar is set back to the page still shown, with its signal blocked so this method
// does not run again. Returns whether the requested tab was taken.
bool TKyrFileForm::TabSetChange(int tab) {
    const bool allowed = (project_->PlcFamily() != 0 || tab == PageSetup) &&
                         !(notebook_->currentIndex() == PageComm && isVisible() && !commPage_->StoreCommPage());
    if (allowed) {
        notebook_->setCurrentIndex(tab);
    } else {
        if (project_->PlcFamily() == 0) notebook_->setCurrentIndex(PageSetup);
        const QSignalBlocker block(tabSet_);
        tabSet_->setCurrentIndex(notebook_->currentIndex());
    }
    // A refused entry on the Comm Tables page is replaced by the stored value.
    if (notebook_->currentIndex() == PageComm) commPage_->FillCommPage();
    return allowed;
}

// The order matters: typing in an editor is stored first, and either the editor or the Comm Tables
// page can refuse and stop the rest. The setup page is stored whenever both accept.
bool TKyrFileForm::StoreAll() {
    // What is typed into an editor's boxes counts as entered.
    if (multiScreen_ && !multiScreen_->StoreTyping()) return false;
    if (!commPage_->StoreCommPage()) return false;
    setupPage_->StoreSetupPage();
    return true;
}

// listRefreshing_ stays set while rebuildList selects a row, so the refresh does not move the
// multi-screen view. The function list's title is updated as well.
void TKyrFileForm::RefreshScreenList(int index) {
    QStringList lines;
    for (const auto& screen : project_->Screens()) lines << screenLine(*screen);
    listRefreshing_ = true;
    rebuildList(scrListBox_, lines, index, true);
    listRefreshing_ = false;
    if (funcListWindow_) funcListWindow_->SetTitle();
}

void TKyrFileForm::RefreshExdList(int index) {
    QStringList lines;
    for (const auto& table : project_->ExdTables()) lines << exdLine(*table);
    // The EXD list is rebuilt without taking focus.
    rebuildList(exdTabListBox_, lines, index, false);
    RefreshDefaultExd();
}

// The label shows the default number only when it is not -1 and a table with that number exists.
// The caption, label and button are hidden when there are no tables. For example, with default 3
// and the selected table numbered 3, the button reads Clear; on any other table it reads Set.
void TKyrFileForm::RefreshDefaultExd() {
    const int defaultExd = project_->Setup().DefaultExd();
    defaultExdTabLabel_->setText(project_->IndexOfExdTable(defaultExd) >= 0 && defaultExd >= 0
                                     ? QString::number(defaultExd)
                                     : QString());
    const bool any = project_->ExdCount() > 0;
    for (QWidget* w : {static_cast<QWidget*>(defaultExdTabTxtLabel_),
                       static_cast<QWidget*>(defaultExdTabLabel_),
                       static_cast<QWidget*>(exdDefaultBitBtn_)})
        w->setVisible(any);
    if (!any) return;
    const int row = currentRow(exdTabListBox_);
    const bool isDefault = row >= 0 && project_->ExdTable(row).Number() == defaultExd;
    exdDefaultBitBtn_->setText(qtr(isDefault ? t::ClearButton : t::SetButton));
    exdDefaultBitBtn_->setIcon(
        style()->standardIcon(isDefault ? QStyle::SP_DialogDiscardButton : QStyle::SP_DialogApplyButton));
}

// Toggles the default: the selected table becomes the default, or when it already is, the default
// goes back to -1.
void TKyrFileForm::ExdDefaultBitBtnClick() {
    const int row = currentRow(exdTabListBox_);
    if (row < 0) return;
    const int number = project_->ExdTable(row).Number();
    project_->Setup().SetDefaultExd(
        static_cast<std::int8_t>(project_->Setup().DefaultExd() == number ? -1 : number));
    project_->SetModified();
    RefreshDefaultExd();
}

// Returns -1 both when there is no current row and when the row lies past the list's end.
int TKyrFileForm::currentRow(const TDragListBox* list) const {
    const int row = list->currentRow();
    return row >= 0 && row < list->count() ? row : -1;
}

// Rows are collected in ascending order, which the delete loops rely on when they walk them
// backwards.
QList<int> TKyrFileForm::selectedRows(const TDragListBox* list) const {
    QList<int> rows;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected()) rows << i;
    return rows;
}

// First finds a free proposal. A number out of 0..limit starts at 0, and each used number moves
// one up, wrapping after limit. For example, if 5 and 6 are used and 7 is not, 5 becomes 7. It
// gives up once every number from 0 to limit has been tried. It then asks until a free, in-range
// number is typed or the box is cancelled. number is written only on success. With showNumber, the
// title carries the original, clashing number.
bool TKyrFileForm::AskNumber(int& number, bool exd, bool showNumber) {
    const int limit = exd ? MaxExdNumber : MaxScreenNumber;
    auto used = [&](int n) {
        return exd ? project_->IndexOfExdTable(n) >= 0 : project_->IndexOfScreen(n) >= 0;
    };
    int candidate = number >= 0 && number <= limit ? number : 0;
    int attempts = 0;
    while (used(candidate)) {
        candidate = candidate >= limit ? 0 : candidate + 1;
        if (++attempts > limit) return false;
    }
    std::string title(kyr::tr(exd ? t::NewExdTitle : t::NewScreenTitle));
    if (showNumber) title += " (" + std::to_string(number) + ")";

    std::string proposal = std::to_string(candidate);
    const Text3* prompt = &t::EnterNumber;
    // Each retry keeps the user's text as the proposal and swaps the prompt for the matching error
    // message.
    for (;;) {
        const auto answer = dialogs().inputBox(title, kyr::tr(*prompt), proposal);
        if (!answer) return false;
        proposal = *answer;
        const int value = parseNumber(*answer);
        if (value < 0 || value > limit) {
            prompt = &t::BadNumber;
        } else if (used(value)) {
            prompt = &t::NumberUsed;
        } else {
            number = value;
            return true;
        }
    }
}

// Closes the multi-screen editor and then the function list. A window that refuses to close stops
// this and returns false. The cross-reference window is not closed here.
bool TKyrFileForm::CloseChildWindows() {
    if (multiScreen_ && !subWindowOf(multiScreen_)->close()) return false;
    if (funcListWindow_ && !subWindowOf(funcListWindow_)->close()) return false;
    return true;
}

TFuncListForm* TKyrFileForm::FuncListWindow() const { return funcListWindow_; }

// A report from a list window that is not the tracked one leaves the pointer alone.
void TKyrFileForm::FuncListClosed(const TFuncListForm* list) {
    if (funcListWindow_ == list) funcListWindow_ = nullptr;
}

TMultiScrForm* TKyrFileForm::MultiScreenWindow() const { return multiScreen_; }

// The current editor pointer is dropped together with the window, so it never outlives it.
void TKyrFileForm::MultiScreenClosed(const TMultiScrForm* view) {
    if (multiScreen_ != view) return;
    multiScreen_ = nullptr;
    currentScreenEditor_ = nullptr;
}

TScreenForm* TKyrFileForm::CurrentScreenEditor() const { return currentScreenEditor_; }

// Only an activation carrying both an editor and a screen counts. The previous editor's field mark
// is cleared, so only one editor shows a marked field.
void TKyrFileForm::ScreenEditorActivated(TScreenForm* editor, TKyrScreen* screen, bool active) {
    if (!active || !editor || !screen) return;
    if (currentScreenEditor_ && currentScreenEditor_ != editor) currentScreenEditor_->selectField(-1);
    currentScreenEditor_ = editor;
    const int row = indexOfScreen(screen);
    if (row >= 0 && row < scrListBox_->count()) {
        // The list follows the editor; it must not move the view in turn.
        listRefreshing_ = true;
        scrListBox_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        listRefreshing_ = false;
    }
    if (!funcListWindow_) return;
    // The function list switches screens only when needed, then marks the field the editor has
    // selected.
    if (funcListWindow_->shownScreen() != screen) funcListWindow_->ShowFunctions(screen);
    funcListWindow_->SelectFunction(editor->selectedField());
}

// Sets the title so the modified asterisk shows. The function list is rebuilt only when it shows
// this screen, and it gets its mark back from the current editor when that editor shows this
// screen too.
void TKyrFileForm::ScreenChanged(TKyrScreen* screen) {
    SetTitle();
    if (!funcListWindow_ || !screen || funcListWindow_->shownScreen() != screen) return;
    funcListWindow_->ShowFunctions(screen);
    if (currentScreenEditor_ && currentScreenEditor_->screen() == screen)
        funcListWindow_->SelectFunction(currentScreenEditor_->selectedField());
}

// When the screen is open in an editor, that editor applies the change. Otherwise changeAsOneStep
// applies it against the screen's own history. The screen is marked modified only when something
// changed, and the title is updated either way.
bool TKyrFileForm::ChangeScreen(TKyrScreen& screen, const std::function<void()>& change) {
    TScreenForm* editor = multiScreen_ ? multiScreen_->editorOf(&screen) : nullptr;
    const bool changed = editor ? editor->applyExternalChange(change)
                                : changeAsOneStep(screen, screenHistories().of(screen), change);
    if (changed) screen.SetModified();
    SetTitle();
    return changed;
}

// Finds the screen by address, not by number. Returns -1 for a screen not in the project.
int TKyrFileForm::indexOfScreen(const TKyrScreen* screen) const {
    for (int i = 0; i < project_->ScreenCount(); ++i)
        if (&project_->Screen(i) == screen) return i;
    return -1;
}

// The page is switched through the tab bar so TabSetChange can refuse, for example when the Comm
// Tables page rejects its input. A refusal ends the jump. The editor is then opened or raised on
// that screen, the field is selected, and the function list is brought in line.
void TKyrFileForm::ShowField(int screenIndex, int fieldIndex) {
    if (screenIndex < 0 || screenIndex >= project_->ScreenCount()) return;
    if (notebook_->currentIndex() != PageScreens) {
        tabSet_->setCurrentIndex(PageScreens);
        if (notebook_->currentIndex() != PageScreens) return;
    }
    listRefreshing_ = true;
    scrListBox_->setCurrentRow(screenIndex, QItemSelectionModel::ClearAndSelect);
    listRefreshing_ = false;
    ScrEditBtnClick();
    if (!multiScreen_) return;
    TScreenForm* editor = multiScreen_->editorOf(&project_->Screen(screenIndex));
    if (!editor) return;
    editor->selectField(fieldIndex);
    ChildSelectionChanged(editor);
}

// Returns null when no row is current.
TKyrScreen* TKyrFileForm::currentScreen() const {
    const int row = currentRow(scrListBox_);
    return row >= 0 && row < project_->ScreenCount() ? &project_->Screen(row) : nullptr;
}

// The multi-screen editor scrolls to this screen. When that makes a different editor current, the
// old one's field mark is cleared. The function list then shows the screen's functions, with the
// field marked when the current editor shows the same screen.
void TKyrFileForm::ScrListBoxClick(int row) {
    if (row < 0 || row >= project_->ScreenCount()) return;
    if (multiScreen_) {
        TScreenForm* editor = multiScreen_->ShowScreen(row);
        if (editor && editor != currentScreenEditor_) {
            if (currentScreenEditor_) currentScreenEditor_->selectField(-1);
            currentScreenEditor_ = editor;
        }
    }
    if (!funcListWindow_) return;
    funcListWindow_->ShowFunctions(&project_->Screen(row));
    if (currentScreenEditor_ && currentScreenEditor_->screen() == &project_->Screen(row))
        funcListWindow_->SelectFunction(currentScreenEditor_->selectedField());
}

// Called by a child whose selection changed. The function list and the editors update each other
// in opposite directions.
void TKyrFileForm::ChildSelectionChanged(QWidget* child) {
    if (!child) return;
    if (child == funcListWindow_) {
        // The list's row is the field the current editor marks; a list that is not active
        // reports none, which clears the mark.
        if (!currentScreenEditor_) return;
        const bool same = funcListWindow_->shownScreen() == currentScreenEditor_->screen();
        currentScreenEditor_->selectField(same ? funcListWindow_->SelectedFunction() : -1);
        return;
    }
    // Only the current editor updates the function list, and only when the list window exists and
    // the editor has a screen.
    auto* editor = qobject_cast<TScreenForm*>(child);
    if (!editor || editor != currentScreenEditor_ || !funcListWindow_ || !editor->screen()) return;
    if (funcListWindow_->shownScreen() != editor->screen())
        funcListWindow_->ShowFunctions(editor->screen());
    funcListWindow_->SelectFunction(editor->selectedField());
}

// The row is set without listRefreshing_, so currentRowChanged runs ScrListBoxClick and the editor
// follows. Nothing happens at either end of the list.
void TKyrFileForm::StepScreen(bool previous) {
    const int row = currentRow(scrListBox_);
    const int next = previous ? row - 1 : row + 1;
    if (row < 0 || next < 0 || next >= scrListBox_->count()) return;
    scrListBox_->setCurrentRow(next, QItemSelectionModel::ClearAndSelect);
}

// A field may grow into the screen's free tail: width 4 with a free tail of 6 allows up to 10. The
// dialog edits the function in place, and ResizeFunction moves the rest of the screen to the new
// width.
bool TKyrFileForm::EditFunction(TKyrScreen& screen, int index) {
    if (index < 0 || index >= screen.FuncCount()) return false;
    const ScreenState before = ScreenState::of(screen);
    TFunc& func = screen.Func(index);
    const int oldWidth = func.Width();
    FieldDialogContext context;
    context.largestWidth = oldWidth + screen.FreeTail();
    context.charSet = screen.TextCharSet();
    if (!execFieldDialog(this, func, context)) return false;
    screen.ResizeFunction(func, oldWidth, func.Width());
    // The dialog changed the screen in place; the change is made again as one undo step.
    const ScreenState after = ScreenState::of(screen);
    before.restore(screen);
    ChangeScreen(screen, [&] { after.restore(screen); });
    screen.SetModified();
    return true;
}

void TKyrFileForm::InsertScreenClick() {
    // The number is asked before the child windows close. If a window refuses, nothing is
    // inserted, though NextScreenNumber already holds the chosen number.
    if (!AskNumber(NextScreenNumber, false, false)) return;
    if (!CloseChildWindows()) return;
    const int row = currentRow(scrListBox_);
    const int count = project_->ScreenCount();
    // With no current row the screen goes first. On the last row it is appended. Otherwise it
    // takes the current row's place, pushing that screen down: with 5 screens, row 4 gives 5 and
    // row 2 gives 2.
    const int position = row < 0 ? 0 : row == count - 1 ? count : row;
    project_->AddScreen(NextScreenNumber, position);
    RefreshScreenList(position);
}

// Same placement as for screens, but no child windows are closed first.
void TKyrFileForm::InsertExdClick() {
    if (!AskNumber(NextExdNumber, true, false)) return;
    const int row = currentRow(exdTabListBox_);
    const int count = project_->ExdCount();
    const int position = row < 0 ? 0 : row == count - 1 ? count : row;
    project_->AddExdTable(static_cast<std::uint8_t>(NextExdNumber), position);
    RefreshExdList(position);
}

// Beeps when nothing is selected. A single screen gets a question that differs when the screen is
// modified. Several screens share one question. The child windows close only after the user
// agrees.
void TKyrFileForm::DeleteScreenClick() {
    const QList<int> rows = selectedRows(scrListBox_);
    if (rows.isEmpty()) {
        dialogs().beep();
        return;
    }
    const std::string name = project_->DisplayName();
    if (rows.size() == 1) {
        const TKyrScreen& screen = project_->Screen(rows.front());
        const std::string question =
            screen.Modified()
                ? itemQuestion(t::ScreenModifiedPrefix, name, screen.Number(), t::ScreenModifiedSuffix)
                : itemQuestion(t::DeleteScreenPrefix, name, screen.Number(), t::DeleteItemSuffix);
        if (!askKyr(question)) return;
    } else if (!askKyr(std::string(kyr::tr(t::DeleteMarkedScreens)))) {
        return;
    }
    if (!CloseChildWindows()) return;
    // Deleting from the highest row down keeps the lower indices valid. The list is then refreshed
    // at the first deleted row, clamped by rebuildList.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) project_->DeleteScreen(*it);
    project_->SetModified();
    RefreshScreenList(rows.front());
}

// Works like DeleteScreenClick, without a separate question for modified items and without closing
// any child window.
void TKyrFileForm::DeleteExdClick() {
    const QList<int> rows = selectedRows(exdTabListBox_);
    if (rows.isEmpty()) {
        dialogs().beep();
        return;
    }
    const std::string name = project_->DisplayName();
    const std::string question =
        rows.size() == 1 ? itemQuestion(t::DeleteExdPrefix, name, project_->ExdTable(rows.front()).Number(),
                                        t::DeleteItemSuffix)
                         : std::string(kyr::tr(t::DeleteMarkedExd));
    if (!askKyr(question)) return;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) project_->DeleteExdTable(*it);
    project_->SetModified();
    RefreshExdList(rows.front());
}

// The child windows close first, because the screens are reordered. The list then starts again at
// the top.
void TKyrFileForm::ScrSortBtnClick() {
    if (!CloseChildWindows()) return;
    project_->SortScreens();
    project_->SetModified();
    RefreshScreenList(0);
}

// An open editor is raised, restored when minimized, and scrolled to the current row. Otherwise a
// new one is created, starting at row 0 when no row is current. Both of these row changes run
// ScrListBoxClick.
void TKyrFileForm::ScrEditBtnClick() {
    if (multiScreen_) {
        auto* sub = qobject_cast<QMdiSubWindow*>(multiScreen_->parentWidget());
        if (sub) {
            mainForm_.mdiArea()->setActiveSubWindow(sub);
            if (sub->isMinimized()) sub->showNormal();
        }
        const int row = currentRow(scrListBox_);
        if (row >= 0) multiScreen_->ShowScreen(row);
        multiScreen_->FocusCurrent();
        return;
    }
    if (project_->ScreenCount() == 0) {
        dialogs().beep();
        return;
    }
    if (currentRow(scrListBox_) < 0) {
        listRefreshing_ = true;
        // Set under listRefreshing_, because the editor this would drive does not exist yet.
        scrListBox_->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
        listRefreshing_ = false;
    }
    QMdiArea& area = *mainForm_.mdiArea();
    multiScreen_ = new TMultiScrForm(*this, *project_, currentRow(scrListBox_),
                                     TMultiScrForm::availableHeightIn(area));
    QMdiSubWindow* sub = area.addSubWindow(multiScreen_);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMinimizeButtonHint);
    sub->resize(sub->sizeHint());
    // The frame may not grow past all the slots, and the window stays inside the workspace.
    const QSize frame = sub->size() - multiScreen_->size();
    sub->setMaximumSize(multiScreen_->maximumClientSize() + frame);
    // geometry().bottom() is the last pixel row, so a frame reaching the viewport's height is
    // moved up to end inside it, but never above the top.
    const int bottom = area.viewport()->height();
    if (sub->geometry().bottom() >= bottom) sub->move(sub->x(), std::max(0, bottom - sub->height()));
    sub->show();
    area.setActiveSubWindow(sub);
    if (multiScreen_) multiScreen_->FocusCurrent();
}

// Beeps when the project has no screens. When no row is current, row 0 is selected without
// listRefreshing_, so ScrListBoxClick runs. The list window is created once, then shows the
// current screen and is raised.
void TKyrFileForm::FuncListBtnClick() {
    if (project_->ScreenCount() == 0) {
        dialogs().beep();
        return;
    }
    if (currentRow(scrListBox_) < 0) scrListBox_->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    if (!funcListWindow_) {
        funcListWindow_ = new TFuncListForm(*this, *project_);
        mainForm_.addChildWindow(funcListWindow_);
    }
    funcListWindow_->ShowFunctions(currentScreen());
    auto* sub = qobject_cast<QMdiSubWindow*>(funcListWindow_->parentWidget());
    if (!sub) return;
    if (sub->isMinimized()) sub->showNormal();
    mainForm_.mdiArea()->setActiveSubWindow(sub);
}

// Edits in a modal dialog. Only an accepted dialog marks the project modified, and the list is
// rebuilt on the same row to show a changed name.
void TKyrFileForm::ExdEditBtnClick() {
    const int row = currentRow(exdTabListBox_);
    if (row < 0) {
        dialogs().beep();
        return;
    }
    TExdTabForm editor(project_->ExdTable(row), *project_, this);
    if (editor.exec() != QDialog::Accepted) return;
    project_->SetModified();
    RefreshExdList(-1);
}

// Only one cross-reference window exists: a second request just raises it.
void TKyrFileForm::CrossRefClick() {
    if (xrefForm_) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(xrefForm_->parentWidget()))
            mainForm_.mdiArea()->setActiveSubWindow(sub);
        return;
    }
    xrefForm_ = new TXrefForm(*this);
    QMdiSubWindow* sub = mainForm_.addChildWindow(xrefForm_);
    // The columns take their widths from the shown font only now; the window stays inside the
    // workspace.
    const QSize area = mainForm_.mdiArea()->viewport()->size();
    // Sized to its hint but no larger than the viewport, then clamped inside it: with an 800-wide
    // viewport, a 300-wide window at x 600 moves to x 500.
    sub->resize(sub->sizeHint().boundedTo(area));
    sub->move(std::clamp(sub->x(), 0, std::max(0, area.width() - sub->width())),
              std::clamp(sub->y(), 0, std::max(0, area.height() - sub->height())));
}

// References into screens go to ShowField. Any other reference first raises this project's window,
// then shows the page.
void TKyrFileForm::GoToReference(const Reference& ref) {
    if (ref.place == RefPlace::Screen) {
        ShowField(ref.screenIndex, ref.fieldIndex);
        return;
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        mainForm_.mdiArea()->setActiveSubWindow(sub);
    // Through the tab set, so that tabs and pages agree.
    auto showPage = [this](int page) {
        tabSet_->setCurrentIndex(page);
        return notebook_->currentIndex() == page;
    };
    switch (ref.place) {
        case RefPlace::Screen:
            return;
        // The selection is cleared so only the target row stays marked, and the table's editor
        // then opens on it.
        case RefPlace::Exd:
            if (!showPage(PageExd)) return;
            exdTabListBox_->clearSelection();
            exdTabListBox_->setCurrentRow(ref.exdIndex);
            ExdEditBtnClick();
            return;
        case RefPlace::Comm:
            showPage(PageComm);
            return;
    }
}

// Refills every view from the project, keeping the list rows where they still exist. The function
// list is brought in line with its shown screen.
void TKyrFileForm::ProjectChanged() {
    commPage_->FillCommPage();
    RefreshScreenList(-1);
    RefreshExdList(-1);
    if (funcListWindow_) ScreenChanged(funcListWindow_->shownScreen());
}

// Dropping an item on its own place does nothing. Otherwise the child windows close before the
// order changes, and nothing changes when one refuses.
void TKyrFileForm::ScreenMoved(int from, int to) {
    if (from == to || !CloseChildWindows()) return;
    if (!project_->MoveScreen(from, to)) return;
    project_->SetModified();
    RefreshScreenList(to);
}

// No child windows are closed for EXD tables.
void TKyrFileForm::ExdMoved(int from, int to) {
    if (!project_->MoveExdTable(from, to)) return;
    project_->SetModified();
    RefreshExdList(to);
}

// The Insert and Delete keys belong to the current page's pair of actions only, so the two pairs
// never hold the same key at once. Sorting needs at least two screens. Cut and copy need a
// selected row, and paste needs text on the clipboard. On other pages all three are disabled. The
// state is also returned to the caller.
EditState TKyrFileForm::UpdateMenus() {
    const int page = notebook_->currentIndex();
    const bool screens = page == PageScreens;
    const bool exd = page == PageExd;
    insertScreen_->setEnabled(screens);
    deleteScreen_->setEnabled(screens);
    insertScreen_->setShortcut(screens ? QKeySequence(Qt::Key_Insert) : QKeySequence());
    deleteScreen_->setShortcut(screens ? QKeySequence(Qt::Key_Delete) : QKeySequence());
    insertExd_->setEnabled(exd);
    deleteExd_->setEnabled(exd);
    insertExd_->setShortcut(exd ? QKeySequence(Qt::Key_Insert) : QKeySequence());
    deleteExd_->setShortcut(exd ? QKeySequence(Qt::Key_Delete) : QKeySequence());

    scrEditBtn_->setEnabled(scrListBox_->count() > 0);
    funcListBtn_->setEnabled(scrListBox_->count() > 0);
    scrSortBtn_->setEnabled(scrListBox_->count() > 1);
    exdEditBtn_->setEnabled(exdTabListBox_->count() > 0);

    EditState state;
    const TDragListBox* list = screens ? scrListBox_ : exd ? exdTabListBox_ : nullptr;
    if (list) {
        state.cut = state.copy = !list->selectedItems().isEmpty();
        state.paste = clipboardHasText();
    }
    cutItem_->setEnabled(state.cut);
    copyItem_->setEnabled(state.copy);
    pasteItem_->setEnabled(state.paste);
    return state;
}

// The insert and delete commands act only on their own page. The clipboard commands check the page
// themselves.
void TKyrFileForm::runCommand(Cmd cmd) {
    const int page = notebook_->currentIndex();
    switch (cmd) {
    case Cmd::Cut: CutClick(); break;
    case Cmd::Copy: CopyClick(); break;
    case Cmd::Paste: PasteClick(); break;
    case Cmd::InsertScreen:
        if (page == PageScreens) InsertScreenClick();
        break;
    case Cmd::DeleteScreen:
        if (page == PageScreens) DeleteScreenClick();
        break;
    case Cmd::InsertExd:
        if (page == PageExd) InsertExdClick();
        break;
    case Cmd::DeleteExd:
        if (page == PageExd) DeleteExdClick();
        break;
    default: break;
    }
}

// The blocks of all selected rows are joined in row order into one text, written in project text
// form.
void TKyrFileForm::CopyClick() {
    const int page = notebook_->currentIndex();
    if (page != PageScreens && page != PageExd) return;
    const QList<int> rows = selectedRows(page == PageScreens ? scrListBox_ : exdTabListBox_);
    if (rows.isEmpty()) return;
    std::string text;
    for (int row : rows) {
        if (page == PageScreens) project_->Screen(row).WriteBlock(text);
        else project_->ExdTable(row).WriteSection(text);
    }
    putProjectText(text, CharSet::Latin);
}

// Deleting still asks for confirmation: a refusal leaves the copy on the clipboard and the items
// in place.
void TKyrFileForm::CutClick() {
    const int page = notebook_->currentIndex();
    if (page != PageScreens && page != PageExd) return;
    CopyClick();
    if (page == PageScreens) DeleteScreenClick();
    else DeleteExdClick();
}

// An empty clipboard text does nothing.
void TKyrFileForm::PasteClick() {
    const int page = notebook_->currentIndex();
    if (page != PageScreens && page != PageExd) return;
    std::string text = takeProjectText(CharSet::Latin);
    if (text.empty()) return;
    if (page == PageScreens) pasteScreens(text);
    else pasteExdTables(std::move(text));
}

namespace {

// The start of the next line after `from` that begins with "[", npos when none does.
std::size_t nextBlock(const std::string& text, std::size_t from) {
    for (std::size_t i = text.find('[', from + 1); i != std::string::npos; i = text.find('[', i + 1))
        if (text[i - 1] == '\r' || text[i - 1] == '\n') return i;
    return std::string::npos;
}

}  // namespace

// Each pasted screen goes after the one before it, starting after the current row: with row 2
// current, screens land at 3, 4 and so on. With no current row they start at 0. An unreadable
// block beeps and stops the paste, and so does a cancelled renumbering. The screens already pasted
// stay.
void TKyrFileForm::pasteScreens(const std::string& text) {
    int position = currentRow(scrListBox_);
    bool pasted = false;
    for (std::size_t point = 0; point != std::string::npos; point = nextBlock(text, point)) {
        const std::size_t end = nextBlock(text, point);
        auto screen = TKyrScreen::ReadBlock(
            *project_, std::string_view(text).substr(point, end == std::string::npos ? end : end - point),
            ProgramVersion);
        if (!screen || screen->Error()) {
            dialogs().beep();
            break;
        }
        if (project_->IndexOfScreen(screen->Number()) >= 0) {
            int number = screen->Number();
            if (!AskNumber(number, false, true)) break;
            screen->SetNumber(number);
        }
        // The windows showing the screens close before the list changes.
        if (!pasted && !CloseChildWindows()) break;
        project_->AppendScreen(std::move(screen));
        // A screen that already ends up in its place at the end is not moved.
        if (project_->ScreenCount() > position + 1)
            project_->MoveScreen(project_->ScreenCount() - 1, position + 1);
        ++position;
        pasted = true;
    }
    if (!pasted) return;
    project_->SetModified();
    RefreshScreenList(position);
}

// Placement, renumbering and stopping work as for screens. The list is refreshed and the project
// marked modified after each table, so a later failure keeps the earlier tables visible.
void TKyrFileForm::pasteExdTables(std::string text) {
    int position = currentRow(exdTabListBox_);
    for (std::size_t point = 0; point != std::string::npos; point = nextBlock(text, point)) {
        // A table's block ends at the next "[" wherever it stands, so a name holding "[" is
        // cut there.
        const std::size_t cut = text.find('[', point + 1);
        const std::string_view block =
            std::string_view(text).substr(point, cut == std::string::npos ? cut : cut - point);
        auto table = TExdTab::ReadSection(*project_, block);
        if (!table || table->Error()) {
            dialogs().beep();
            break;
        }
        if (project_->IndexOfExdTable(table->Number()) >= 0) {
            int number = table->Number();
            if (!AskNumber(number, true, true)) break;
            table->SetNumber(static_cast<std::uint8_t>(number));
        }
        project_->AppendExdTable(std::move(table));
        if (project_->ExdCount() > position + 1)
            project_->MoveExdTable(project_->ExdCount() - 1, position + 1);
        ++position;
        project_->SetModified();
        RefreshExdList(position);
    }
}

bool TKyrFileForm::SaveAs() { return saveAs("*.kyr"); }

bool TKyrFileForm::SaveAsHex() { return saveAs("*.hex"); }

// The dialog is shared through the main form. The mask is set back to "*.kyr" after exec, whatever
// the answer, so the next user of the dialog starts with projects. For HEX, "plant.v2.kyr" is
// proposed as "plant.v2.hex". An unsaved project starts in the current directory with no name.
bool TKyrFileForm::saveAs(const QString& mask) {
    TFileInfoDlg& dlg = mainForm_.fileDlg();
    dlg.setMode(TFileInfoDlg::Mode::SaveProject);
    dlg.setMask(mask);
    const bool hasFile = project_->Origin() == TKyrData::OriginFile;
    const QFileInfo file(qs(project_->FileName()));
    dlg.setDirectory(hasFile ? file.absolutePath() : QDir::currentPath());
    QString proposal;
    if (hasFile) proposal = mask == "*.hex" ? file.completeBaseName() + ".hex" : file.fileName();
    dlg.setFileName(proposal);
    dlg.setDescription(qs(cp1250ToUtf8(project_->Description())));
    const bool accepted = dlg.exec() == QDialog::Accepted;
    dlg.setMask("*.kyr");
    if (!accepted) return false;

    const QString name = dlg.fullFileName();
    // The chosen name's suffix decides the action, in any letter case. Any suffix other than KYR
    // or HEX saves nothing and returns false.
    const QString suffix = QFileInfo(name).suffix().toUpper();
    if (suffix == "KYR") {
        // The description is converted back from UTF-8 to the project's code page. Only a saved
        // project is added to the recent files, and the window titles are updated to its new name.
        if (!project_->SaveToFile(us(name), utf8ToCp1250(dlg.description()))) return false;
        mainForm_.AddRecentFile(us(name));
        SetTitle();
        if (funcListWindow_) funcListWindow_->SetTitle();
        if (multiScreen_) multiScreen_->SetTitle();
        return true;
    }
    // A HEX file is written from the project. The project stays modified, which FormCloseQuery
    // checks.
    if (suffix == "HEX") return mainForm_.WriteHexFile(*project_, name);
    return false;
}

// Returns whether the window may close. A project with a file is saved to it again, and a new one
// goes through Save As.
bool TKyrFileForm::FormCloseQuery() {
    // The editors first: one holding a value it cannot accept keeps everything open.
    if (multiScreen_ && !multiScreen_->CloseQuery()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(multiScreen_->parentWidget()))
            mainForm_.mdiArea()->setActiveSubWindow(sub);
        return false;
    }
    if (!project_->IsModified()) return true;
    const std::string question = std::string(kyr::tr(t::ClosePrefix)) + project_->DisplayName() +
                                 std::string(kyr::tr(t::CloseSuffix));
    switch (dialogs().question(MsgKind::Question, kyr::tr(texts::TitleKyr), question,
                               Buttons::YesNoCancel)) {
    case Answer::Yes: {
        // The window closes only when the project is safely on disk: a cancelled Save As,
        // a failed write or a HEX file instead of the project keep it open.
        const bool saved = project_->Origin() == TKyrData::OriginFile
                               ? project_->SaveToFile("", "")
                               : SaveAs();
        return saved && !project_->IsModified();
    }
    // Clearing the flag keeps later checks from asking again while the window closes.
    case Answer::No: project_->ClearModified(); return true;
    default: return false;
    }
}

// The save question comes first. The child windows close only after it, and a refusal from either
// keeps the window open.
void TKyrFileForm::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    if (!CloseChildWindows()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace kyr
