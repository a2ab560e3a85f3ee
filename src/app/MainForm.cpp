/*
 * The program's main MDI window: it builds one action per entry of the command table, places them
 * in menus and on the tool bar, and hosts the project windows and their helper windows as
 * sub-windows. A triggered action runs one of three things: a handler on this window, a terminal
 * command, or a command forwarded to the active child. AppIdle runs each time the event loop is
 * about to wait; it asks the active child for its state and enables or shows every action to
 * match. A timer pushes a shared blink phase to all children, and closing writes the recent files
 * and window place, but only once every child has closed.
 */
#include "app/MainForm.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/AboutDlg.h"
#include "app/AppTexts.h"
#include "app/FileDlg.h"
#include "app/FileForm.h"
#include "app/MdiChild.h"
#include "app/PrintDlg.h"
#include "app/SettingsDlg.h"
#include "app/TerminalCommands.h"
#include "app/ToolIcons.h"
#include "app/WindowPlacement.h"
#include "app/TypeDlg.h"
#include "image/EpromHexFile.h"
#include "model/DataClass.h"
#include "model/ProjectTexts.h"
#include "model/UserDialog.h"
#include "qt/QtText.h"

namespace kyr {

namespace {

// Milliseconds per blink phase; the phase flips on each timeout, so one on-and-off cycle takes
// 1000 ms.
constexpr int BlikInterval = 500;

// actions_ and menus_ are indexed by these values, and AppIdle walks actions_ by the same index as
// the command states.
std::size_t idx(Cmd cmd) { return static_cast<std::size_t>(cmd); }
std::size_t idx(MenuId id) { return static_cast<std::size_t>(id); }

// Recent-file items show the name after "&", the number and a blank; an "&" in the name is
// doubled so that it is shown and not taken for a mnemonic.
QString recentItemText(int number, const std::string& fileName) {
    // Example: number 2 and "A&B.kyr" give "&2 A&&B.kyr", which the menu shows as "2 A&B.kyr" with
    // 2 as the mnemonic.
    return QString("&%1 ").arg(number) + qs(fileName).replace("&", "&&");
}

}  // namespace

// The build steps depend on their order: menus, tool bar and connections all look actions up, so
// createActions must come first, and RebuildRecentMenu needs the two separators that createMenus
// makes.
TMainMDIForm::TMainMDIForm(SettingsFile iniFile, Settings settings, ProgramOptions options,
                           QWidget* parent)
    : QMainWindow(parent),
      iniFile_(std::move(iniFile)),
      settings_(std::move(settings)),
      options_(std::move(options)),
      recentFiles_(settings_.recentFiles) {
    setObjectName("MainMDIForm");
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName("MdiArea");
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    statusBar()->setObjectName("StatusLine");
    fieldDescription_ = new QLabel(this);
    fieldDescription_->setObjectName("FieldDescriptionLabel");
    QFont bold = fieldDescription_->font();
    bold.setBold(true);
    fieldDescription_->setFont(bold);
    // Stretch 1 lets the description label take the status bar's free width.
    statusBar()->addWidget(fieldDescription_, 1);

    createActions();
    createMenus();
    createToolBar();
    connectActions();
    RebuildRecentMenu();

    // The long-lived dialogs, in the order the program has always created them.
    aboutBox_ = new TAboutBox(this);
    settingsDlg_ = new TSettingsDlg(this);
    typeDlg_ = new TKyrTypeDlg(this);
    fileDlg_ = new TFileInfoDlg(this);
    terminal_ = std::make_unique<TTerminalCommands>(*this);
    terminal_->SetLinkSettings(settings_);
    // The limit is shared by all project windows and is set here, before any of them exists: 3000
    // in system mode, otherwise 999.
    TKyrFileForm::MaxScreenNumber = options_.systemMode ? 3000 : 999;

    blikTimer_ = new QTimer(this);
    blikTimer_->setObjectName("BlikTimer");
    blikTimer_->setInterval(BlikInterval);
    connect(blikTimer_, &QTimer::timeout, this, &TMainMDIForm::BlikTimerTimer);
    blikTimer_->start();

    // Each connection is stored so that the destructor can cut it before the children are torn
    // down.
    connections_ << connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this] { updateEditMenu(); });
    // aboutToBlock fires whenever the loop has no more events to handle, so AppIdle runs after
    // every batch of events. Without a dispatcher, only the single AppIdle call below runs.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connections_ << connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                                &TMainMDIForm::AppIdle);

    restoreWindowPlace();
    SetLanguageTexts();
    // One pass now, so the actions' states are right before the loop first goes idle.
    AppIdle();
}

TMainMDIForm::~TMainMDIForm() {
    // The child windows go after this body has run; nothing may call back into it then.
    for (const QMetaObject::Connection& c : connections_) disconnect(c);
}

// A shortcut is set only when the table's string is non-empty, and an icon only for commands that
// have a tool button.
void TMainMDIForm::createActions() {
    for (const CommandDef& def : commandTable()) {
        auto* a = new QAction(this);
        a->setObjectName(def.objectName);
        if (*def.shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(def.shortcut)));
        if (def.buttonName) a->setIcon(toolIcon(def.cmd));
        actions_[idx(def.cmd)] = a;
    }
    // The language test has no menu entry of its own; its shortcut works everywhere.
    action(Cmd::TestLanguage)->setShortcutContext(Qt::ApplicationShortcut);
    // A shortcut fires only for an action that belongs to a widget; this one belongs to no menu,
    // so it is added to the window.
    addAction(action(Cmd::TestLanguage));
}

// Every menu is made empty first, so the add calls below can reach any of them by id.
void TMainMDIForm::createMenus() {
    for (const MenuDef& def : menuTable()) {
        auto* menu = new QMenu(this);
        menu->setObjectName(def.objectName);
        menus_[idx(def.id)] = menu;
    }
    fileMenu_ = menus_[idx(MenuId::File)];
    auto add = [this](MenuId menu, Cmd cmd) { menus_[idx(menu)]->addAction(action(cmd)); };
    add(MenuId::File, Cmd::FileNew);
    add(MenuId::File, Cmd::FileOpen);
    add(MenuId::File, Cmd::FileClose);
    fileMenu_->addSeparator();
    add(MenuId::File, Cmd::FileSave);
    add(MenuId::File, Cmd::FileSaveAs);
    add(MenuId::File, Cmd::FileHex);
    fileMenu_->addSeparator();
    add(MenuId::File, Cmd::FilePrint);
    fileMenu_->addSeparator();
    add(MenuId::File, Cmd::FirmwareM);
    add(MenuId::File, Cmd::FirmwareLum);
    // The recent files go between these two separators. With an empty list RebuildRecentMenu hides
    // the first one, so only one separator stands above Exit.
    recentSeparator_ = fileMenu_->addSeparator();
    exitSeparator_ = fileMenu_->addSeparator();
    add(MenuId::File, Cmd::FileExit);
    for (Cmd cmd : {Cmd::KyrInfo, Cmd::KyrClock}) add(MenuId::Kyr, cmd);
    menus_[idx(MenuId::Kyr)]->addSeparator();
    for (Cmd cmd : {Cmd::KyrUpload, Cmd::KyrVerify, Cmd::KyrDownload}) add(MenuId::Kyr, cmd);
    for (Cmd cmd : {Cmd::WindowCascade, Cmd::WindowTile, Cmd::WindowArrange, Cmd::WindowMinimize})
        add(MenuId::Window, cmd);
    QMenu* windowMenu = menus_[idx(MenuId::Window)];
    windowListSeparator_ = windowMenu->addSeparator();
    // The window list is rebuilt each time the menu opens, so it always matches the open windows.
    connect(windowMenu, &QMenu::aboutToShow, this, &TMainMDIForm::RebuildWindowList);

    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu");
    bar->addMenu(fileMenu_);
    // Settings and About are plain actions on the bar that run when clicked. The active child's
    // edit menu is inserted before Settings.
    bar->addAction(action(Cmd::Settings));
    bar->addMenu(menus_[idx(MenuId::Kyr)]);
    bar->addMenu(menus_[idx(MenuId::Window)]);
    bar->addAction(action(Cmd::About));
}

void TMainMDIForm::createToolBar() {
    toolBar_ = addToolBar(QString());
    toolBar_->setObjectName("SpeedBar");
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(24, 24));
    for (Cmd cmd : toolBarOrder()) {
        QAction* a = action(cmd);
        toolBar_->addAction(a);
        if (QWidget* button = toolBar_->widgetForAction(a))
            button->setObjectName(commandDef(cmd).buttonName);
        // Separators after these three commands split the buttons into groups.
        if (cmd == Cmd::FileExit || cmd == Cmd::DeleteExd || cmd == Cmd::InsertBAR)
            toolBar_->addSeparator();
    }
}

// connectActions runs before terminal_ is created. The terminal lambdas therefore read terminal_
// only when they are triggered, and by then it exists.
void TMainMDIForm::connectActions() {
    const std::pair<Cmd, void (TMainMDIForm::*)()> handlers[] = {
        {Cmd::FileNew, &TMainMDIForm::FileNewItemClick},
        {Cmd::FileOpen, &TMainMDIForm::FileOpenItemClick},
        {Cmd::FileClose, &TMainMDIForm::FileCloseItemClick},
        {Cmd::FileSave, &TMainMDIForm::FileSaveItemClick},
        {Cmd::FileSaveAs, &TMainMDIForm::FileSaveAsItemClick},
        {Cmd::FileHex, &TMainMDIForm::FileHexItemClick},
        {Cmd::FilePrint, &TMainMDIForm::FilePrintItemClick},
        {Cmd::FileExit, &TMainMDIForm::FileExitItemClick},
        {Cmd::Settings, &TMainMDIForm::SettingsItemClick},
        {Cmd::WindowCascade, &TMainMDIForm::WindowCascadeItemClick},
        {Cmd::WindowTile, &TMainMDIForm::WindowTileItemClick},
        {Cmd::WindowArrange, &TMainMDIForm::WindowArrangeItemClick},
        {Cmd::WindowMinimize, &TMainMDIForm::WindowMinimizeItemClick},
        {Cmd::About, &TMainMDIForm::AboutItemClick},
        {Cmd::TestLanguage, &TMainMDIForm::TestLanguageItemClick},
    };
    for (const auto& [cmd, handler] : handlers) connect(action(cmd), &QAction::triggered, this, handler);
    const std::pair<Cmd, void (TTerminalCommands::*)()> terminalHandlers[] = {
        {Cmd::KyrInfo, &TTerminalCommands::KyrInfoItemClick},
        {Cmd::KyrClock, &TTerminalCommands::KyrClockItemClick},
        {Cmd::KyrUpload, &TTerminalCommands::KyrUploadItemClick},
        {Cmd::KyrVerify, &TTerminalCommands::KyrVerifyItemClick},
        {Cmd::KyrDownload, &TTerminalCommands::KyrDownloadItemClick},
        {Cmd::FirmwareM, &TTerminalCommands::FirmwareMItemClick},
        {Cmd::FirmwareLum, &TTerminalCommands::FirmwareLumItemClick},
    };
    for (const auto& [cmd, handler] : terminalHandlers)
        connect(action(cmd), &QAction::triggered, this,
                [this, handler] { (terminal_.get()->*handler)(); });
    for (Cmd cmd : {Cmd::Cut, Cmd::Copy, Cmd::Paste, Cmd::InsertScreen, Cmd::DeleteScreen,
                    Cmd::InsertExd, Cmd::DeleteExd, Cmd::InsertMNUM, Cmd::InsertMSTR,
                    Cmd::InsertSSTR, Cmd::InsertBUTT, Cmd::InsertBAR})
        connect(action(cmd), &QAction::triggered, this, [this, cmd] { runOnActiveChild(cmd); });
}

// The language can change at run time, so every visible text is set again here: titles, menus,
// actions, recent items, dialogs and every open child.
void TMainMDIForm::SetLanguageTexts() {
    updateTitles();

    for (const MenuDef& def : menuTable()) {
        QMenu* menu = menus_[idx(def.id)];
        menu->setTitle(qtr(*def.text));
        menu->menuAction()->setStatusTip(splitHint(kyr::tr(*def.hint)).longHint);
    }
    for (const CommandDef& def : commandTable()) {
        QAction* a = action(def.cmd);
        // A hint is split into a short part, used for the tooltip, and a long part, used for the
        // status bar; a command with no hint gets empty texts.
        const HintParts hint = def.hint ? splitHint(kyr::tr(*def.hint)) : HintParts{};
        // Commands that appear in no menu are shown only as buttons, so their short hint serves as
        // their text.
        a->setText(def.menu == MenuId::None ? hint.shortHint : qtr(*def.text));
        a->setToolTip(hint.shortHint);
        a->setStatusTip(hint.longHint);
    }
    RebuildRecentMenu();

    aboutBox_->SetLanguageTexts();
    settingsDlg_->SetLanguageTexts();
    typeDlg_->SetLanguageTexts();
    fileDlg_->SetLanguageTexts();
    terminal_->SetLanguageTexts();
    for (QMdiSubWindow* sub : mdiArea_->subWindowList())
        if (auto* child = dynamic_cast<MdiChild*>(sub->widget())) child->SetLanguageTexts();
    updateEditMenu();
}

// AppIdle runs this on every pass, so the frame title is assigned only when it actually differs.
void TMainMDIForm::updateTitles() {
    for (TKyrFileForm* form : projectWindows()) form->SetTitle();
    QString title = qtr(apptexts::AppTitle);
    if (options_.systemMode) title += qtr(apptexts::SystemSuffix);
    toolBar_->setWindowTitle(title);
    // A maximised child window puts its own title into the frame's ("KYR2 - [NAME]").
    const QMdiSubWindow* sub = mdiArea_->activeSubWindow();
    if (sub && sub->isMaximized()) return;
    // With a project active, the frame reads "<app title> - <project window title>". A helper
    // window counts through its project window.
    if (TKyrFileForm* form = activeProjectWindow()) title += " - " + form->windowTitle();
    if (windowTitle() != title) setWindowTitle(title);
}

// The Window menu ends with the open windows, the active one checked; choosing one brings it
// to the front.
void TMainMDIForm::RebuildWindowList() {
    QMenu* menu = menus_[idx(MenuId::Window)];
    for (QAction* a : windowListActions_) {
        menu->removeAction(a);
        a->setObjectName(QString());
        a->deleteLater();
    }
    windowListActions_.clear();
    const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList();
    windowListSeparator_->setVisible(!windows.isEmpty());
    int number = 1;
    for (QMdiSubWindow* sub : windows) {
        const QString title = sub->widget()->windowTitle();
        auto* a = new QAction(QString("&%1 ").arg(number) + QString(title).replace("&", "&&"), menu);
        a->setObjectName(QString("WindowListItem%1").arg(number++));
        a->setCheckable(true);
        a->setChecked(sub == mdiArea_->activeSubWindow());
        // The QPointer catches a window closed after the menu was built; in that case the click
        // does nothing. A minimised window is restored before it is activated.
        connect(a, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
            if (!sub) return;
            if (sub->isMinimized()) sub->showNormal();
            mdiArea_->setActiveSubWindow(sub);
        });
        menu->addAction(a);
        windowListActions_.push_back(a);
    }
}

// Without a saved place the first-run geometry is used. A saved place is fitted to the available
// screen area. The maximised flag is applied after the geometry, so un-maximising returns to the
// saved rectangle.
void TMainMDIForm::restoreWindowPlace() {
    const QRect available = screen()->availableGeometry();
    if (!settings_.mainWindow) {
        setGeometry(firstRunGeometry(available));
        return;
    }
    const WindowPlace& place = *settings_.mainWindow;
    setGeometry(placeOnScreen(QRect(place.x, place.y, place.width, place.height), available));
    if (place.maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

WindowPlace TMainMDIForm::windowPlace() const {
    // While the window is maximised or minimised, normalGeometry keeps the restored rectangle. A
    // minimised window is therefore saved with that rectangle and as not maximised.
    const QRect frame = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    return {frame.x(), frame.y(), frame.width(), frame.height(), isMaximized()};
}

void TMainMDIForm::AddRecentFile(const std::string& fileName) {
    recentFiles_.add(fileName);
    RebuildRecentMenu();
}

// Each item is inserted before exitSeparator_, so the list keeps its order between the two
// separators. The file name is stored in the action's data and read only when it is clicked.
void TMainMDIForm::RebuildRecentMenu() {
    for (QAction* a : recentActions_) {
        fileMenu_->removeAction(a);
        a->setObjectName(QString());
        a->deleteLater();  // the item may be the one whose click runs this
    }
    recentActions_.clear();
    recentSeparator_->setVisible(!recentFiles_.empty());
    const HintParts hint = splitHint(kyr::tr(apptexts::RecentFileHint));
    int number = 1;
    for (const std::string& name : recentFiles_.files()) {
        auto* a = new QAction(recentItemText(number, name), fileMenu_);
        a->setObjectName(QString("RecentFile%1").arg(number++));
        a->setStatusTip(hint.longHint);
        a->setData(qs(name));
        connect(a, &QAction::triggered, this, [this, a] { RecentFileClick(a->data().toString()); });
        fileMenu_->insertAction(exitSeparator_, a);
        recentActions_.push_back(a);
    }
}

void TMainMDIForm::RecentFileClick(const QString& fileName) { OpenProjectFile(fileName); }

// The result is null when no sub-window is active or its widget is not an MdiChild.
MdiChild* TMainMDIForm::activeChild() const {
    QMdiSubWindow* sub = mdiArea_->activeSubWindow();
    return sub ? dynamic_cast<MdiChild*>(sub->widget()) : nullptr;
}

TKyrFileForm* TMainMDIForm::activeProjectWindow() const {
    // The windows a project window owns act for it.
    MdiChild* child = activeChild();
    // For example, a function list returns the project window that owns it, so Save acts on that
    // list's project.
    return child ? child->projectWindow() : nullptr;
}

// Only sub-windows holding a project window are counted; function lists and other helper windows
// are left out.
QList<TKyrFileForm*> TMainMDIForm::projectWindows() const {
    QList<TKyrFileForm*> windows;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList())
        if (auto* form = qobject_cast<TKyrFileForm*>(sub->widget())) windows << form;
    return windows;
}

int TMainMDIForm::projectWindowCount() const { return static_cast<int>(projectWindows().size()); }

// Opening stops once the count reaches MaxProjectWindows; the user is warned and nothing is
// opened.
bool TMainMDIForm::CheckWindowLimit() {
    if (projectWindowCount() < MaxProjectWindows) return true;
    dialogs().message(MsgKind::Warning, kyr::tr(texts::TitleKyr), kyr::tr(apptexts::TooManyOpenFiles));
    return false;
}

QMdiSubWindow* TMainMDIForm::addChildWindow(QWidget* child) {
    QMdiSubWindow* sub = mdiArea_->addSubWindow(child);
    // Closing the sub-window deletes it together with its child, so projectWindows and the lists
    // built from it never see a closed window.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    child->show();
    mdiArea_->setActiveSubWindow(sub);
    return sub;
}

// The fields that depend on the child are filled only when a child is active; otherwise they keep
// their defaults. UpdateMenus is therefore called on every idle pass.
CommandContext TMainMDIForm::commandContext() {
    CommandContext c;
    c.childCount = static_cast<int>(mdiArea_->subWindowList().size());
    c.systemMode = options_.systemMode;
    c.canCreateProjects = true;
    c.terminalLink = true;
    c.printing = true;
    if (MdiChild* child = activeChild()) {
        c.active = child->childKind();
        c.projectPage = child->pageIndex();
        c.project = child->projectSummary();
        c.edit = child->UpdateMenus();
    }
    return c;
}

void TMainMDIForm::AppIdle() {
    terminal_->IdlePass();
    updateTitles();
    const CommandStates states = commandStates(commandContext());
    for (std::size_t i = 0; i < CmdCount; ++i) {
        QAction* a = actions_[i];
        // Each property is set only on a change, so an idle pass that changes nothing sends out no
        // change signals.
        if (a->isEnabled() != states[i].enabled) a->setEnabled(states[i].enabled);
        if (a->isVisible() != states[i].visible) a->setVisible(states[i].visible);
    }
}

void TMainMDIForm::ShowFieldDescription(const QString& text) {
    if (fieldDescription_->text() != text) fieldDescription_->setText(text);
}

void TMainMDIForm::runOnActiveChild(Cmd cmd) {
    if (MdiChild* child = activeChild()) child->runCommand(cmd);
}

// Nothing happens when the wanted menu is already merged. Otherwise the old menu leaves the bar,
// and the new one, if any, goes in before Settings.
void TMainMDIForm::updateEditMenu() {
    QMenu* wanted = nullptr;
    if (MdiChild* child = activeChild()) wanted = child->editMenu();
    if (wanted == mergedEditMenu_) return;
    if (mergedEditMenu_) menuBar()->removeAction(mergedEditMenu_->menuAction());
    mergedEditMenu_ = wanted;
    if (wanted) menuBar()->insertMenu(action(Cmd::Settings), wanted);
}

TKyrFileForm* TMainMDIForm::activeProjectOrMessage() {
    if (TKyrFileForm* form = activeProjectWindow()) return form;
    dialogs().message(MsgKind::Warning, kyr::tr(texts::TitleKyr), kyr::tr(apptexts::NoKyrDataSelected));
    return nullptr;
}

// The new window takes ownership of the project.
TKyrFileForm* TMainMDIForm::CreateProjectWindow(std::unique_ptr<TKyrData> project) {
    auto* form = new TKyrFileForm(*this, std::move(project));
    addChildWindow(form);
    return form;
}

void TMainMDIForm::FileNewItemClick() {
    if (!CheckWindowLimit()) return;
    // The texts are set before every showing, since the language may have changed since the last
    // time.
    typeDlg_->SetLanguageTexts();
    if (typeDlg_->exec() != QDialog::Accepted) return;
    const auto type = static_cast<std::uint8_t>(typeDlg_->termType());
    // Each new project gets the next untitled number; the counter is never reset.
    CreateProjectWindow(TKyrData::NewProject(untitledCount_++, type));
}

void TMainMDIForm::FileOpenItemClick() {
    if (!CheckWindowLimit()) return;
    fileDlg_->setMode(TFileInfoDlg::Mode::OpenProject);
    fileDlg_->setMask("*.kyr");
    fileDlg_->setRecentFiles(recentFiles_.files());
    fileDlg_->setFileName("*.kyr");
    if (fileDlg_->exec() != QDialog::Accepted) return;
    OpenProjectFile(fileDlg_->fullFileName());
}

// The steps are: make the path absolute, reject a folder or a missing file, reuse a window that
// already has the file open, and only then load. A project that fails to load adds no recent entry
// and no window.
TKyrFileForm* TMainMDIForm::OpenProjectFile(const QString& fileName) {
    if (!CheckWindowLimit()) return nullptr;
    const QString path = QFileInfo(fileName).absoluteFilePath();
    if (QFileInfo(path).isDir()) {
        dialogs().message(MsgKind::Warning, kyr::tr(texts::TitleKyr),
                          FillIn(kyr::tr(apptexts::FolderIsNoProject), {us(QDir::toNativeSeparators(path))}));
        return nullptr;
    }
    if (!QFileInfo(path).isFile()) {
        dialogs().message(MsgKind::Warning, kyr::tr(texts::TitleKyr), kyr::tr(apptexts::FileNotFound));
        return nullptr;
    }
    for (TKyrFileForm* form : projectWindows()) {
        TKyrData& open = form->project();
        // Only projects loaded from a file are compared; new projects have no file to match.
        if (open.Origin() != TKyrData::OriginFile || !RecentFiles::sameFile(open.FileName(), us(path)))
            continue;
        // If the open copy has unsaved changes, the user is told that it is already open, and that
        // copy is what they get; the file is not loaded again.
        if (open.IsModified())
            dialogs().message(MsgKind::Information, kyr::tr(texts::TitleKyr),
                              std::string(kyr::tr(apptexts::FileAlreadyOpenPrefix)) +
                                  open.DisplayName() +
                                  std::string(kyr::tr(apptexts::FileAlreadyOpenSuffix)));
        for (QMdiSubWindow* sub : mdiArea_->subWindowList())
            if (sub->widget() == form) {
                if (sub->isMinimized()) sub->showNormal();
                mdiArea_->setActiveSubWindow(sub);
            }
        return form;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<TKyrData> project = TKyrData::FromFile(us(path));
    QApplication::restoreOverrideCursor();
    if (project->LoadFailed()) return nullptr;
    AddRecentFile(us(path));
    return CreateProjectWindow(std::move(project));
}

bool TMainMDIForm::WriteHexFile(TKyrData& project, const QString& fileName) {
    EpromSettings eprom;
    // Any epromSize other than 0 selects 128 KB, and any hexVersion other than 0 selects format
    // 218.
    eprom.size = settings_.epromSize == 0 ? EpromSize::Kb64 : EpromSize::Kb128;
    eprom.format = settings_.hexVersion == 0 ? 217 : 218;
    eprom.systemMode = options_.systemMode;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const HexFileStatus status = kyr::WriteHexFile(project, us(fileName), eprom);
    QApplication::restoreOverrideCursor();
    // An incomplete hex file still counts as written for the caller.
    return status == HexFileStatus::Written || status == HexFileStatus::Incomplete;
}

void TMainMDIForm::openCommandLineFiles() {
    // A file that is not there and a folder are reported; an existing file that is no
    // project is ignored.
    for (const QString& name : options_.files) {
        const QFileInfo info(name);
        // Examples: "data.KYR" opens, since the suffix check ignores case. "notes.txt" is skipped
        // without a message. A missing "x.txt" reaches OpenProjectFile and gets its not-found
        // message.
        if (!info.exists() || info.isDir() || (info.isFile() && info.suffix().toUpper() == "KYR"))
            OpenProjectFile(name);
    }
}

void TMainMDIForm::FileCloseItemClick() {
    // The child's own close handling may refuse, and then the window stays open.
    if (QMdiSubWindow* sub = mdiArea_->activeSubWindow()) sub->close();
}

void TMainMDIForm::FileSaveItemClick() {
    TKyrFileForm* form = activeProjectOrMessage();
    if (!form) return;
    // Only a project loaded from a file is saved directly; any other has no file yet and goes
    // through SaveAs.
    if (form->project().Origin() != TKyrData::OriginFile) form->SaveAs();
    else form->project().SaveToFile("", "");
}

void TMainMDIForm::FileSaveAsItemClick() {
    if (TKyrFileForm* form = activeProjectOrMessage()) form->SaveAs();
}

void TMainMDIForm::FileHexItemClick() {
    if (TKyrFileForm* form = activeProjectOrMessage()) form->SaveAsHex();
}

void TMainMDIForm::FilePrintItemClick() {
    // Unlike Save, printing without an active project window does nothing and shows no message. If
    // StoreAll fails, printing stops.
    TKyrFileForm* form = activeProjectWindow();
    // The printout shows the pages' values as the model holds them.
    if (form == nullptr || !form->StoreAll()) return;
    TPrintDialog dialog(this);
    dialog.Execute(&form->project());
}

void TMainMDIForm::FileExitItemClick() { close(); }

void TMainMDIForm::SettingsItemClick() {
    settingsDlg_->SetLanguageTexts();
    settingsDlg_->load(settings_, language());
    if (settingsDlg_->exec() != QDialog::Accepted) return;
    // Only the dialog's keys and the port name are written now; the recent files and the window
    // place are written when the window closes.
    settings_ = settingsDlg_->apply(settings_);
    iniFile_.writeDialogKeys(settings_);
    iniFile_.writePortName(settings_.portName);
    terminal_->SetLinkSettings(settings_);
    setLanguage(settings_.language);
    SetLanguageTexts();
}

void TMainMDIForm::WindowCascadeItemClick() { mdiArea_->cascadeSubWindows(); }

void TMainMDIForm::WindowTileItemClick() { mdiArea_->tileSubWindows(); }

// Example: a viewport 300 wide and three minimised windows 160x30 each. The first goes to x 0, 30
// above the bottom. The second would end at 320, past 300, so it wraps to x 0 one row higher, and
// the third wraps again. Each row's height comes from its first window.
void TMainMDIForm::WindowArrangeItemClick() {
    // Minimised windows in a row along the bottom, left to right, wrapping upwards.
    const QRect area = mdiArea_->viewport()->rect();
    int x = 0;
    int y = area.bottom() + 1;
    int rowHeight = 0;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList()) {
        if (!sub->isMinimized()) continue;
        const QSize size = sub->size();
        // The x > 0 test puts a window wider than the area alone on its row instead of wrapping
        // before it.
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= rowHeight;
            rowHeight = 0;
        }
        if (rowHeight == 0) rowHeight = size.height();
        sub->move(x, y - rowHeight);
        x += size.width();
    }
}

void TMainMDIForm::WindowMinimizeItemClick() {
    for (QMdiSubWindow* sub : mdiArea_->subWindowList()) sub->showMinimized();
}

void TMainMDIForm::AboutItemClick() {
    aboutBox_->SetLanguageTexts();
    aboutBox_->exec();
}

void TMainMDIForm::TestLanguageItemClick() {
    // Cycles the language 0, 1, 2, then back to 0.
    setLanguage(static_cast<std::uint8_t>((language() + 1) % 3));
    SetLanguageTexts();
}

void TMainMDIForm::BlikTimerTimer() {
    // Every child gets the same phase, so all of them blink in step.
    blinkPhase_ = !blinkPhase_;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList())
        if (auto* child = dynamic_cast<MdiChild*>(sub->widget())) child->setBlinkPhase(blinkPhase_);
}

void TMainMDIForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first showing only: the files named on the command line open once the frame is visible,
    // but not in system mode.
    if (!firstShow_) return;
    firstShow_ = false;
    SetLanguageTexts();
    if (!options_.systemMode) openCommandLineFiles();
}

void TMainMDIForm::closeEvent(QCloseEvent* event) {
    // A child that refuses to close stays in the list, so the main window stays open and nothing
    // is written.
    mdiArea_->closeAllSubWindows();
    if (!mdiArea_->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    iniFile_.writeRecentFiles(recentFiles_.files());
    iniFile_.writeMainWindow(windowPlace());
    event->accept();
}

}  // namespace kyr
