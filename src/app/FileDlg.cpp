/*
 * Serves as one file dialog for four modes: opening a project, saving a project, and two firmware
 * modes. The name box is the centre: every change to it runs FileNameEditChange, which recomputes
 * fullName_, the file date, the description memo and the valid_ and lumSigma_ flags. The folder
 * list, file list and recent-files popup all work by writing into that box. Firmware files are
 * described by an installed inspector, other files by previewDescription on the file's first
 * bytes. accept checks the name for the mode and saves the name and memo text, which description()
 * then returns.
 */
#include "app/FileDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/AppTexts.h"
#include "app/DescriptionPreview.h"
#include "model/UserDialog.h"
#include "qt/QtText.h"

namespace kyr {

namespace {

// The memo takes at most 500 characters, enforced in its textChanged handler, and at most 5 lines,
// enforced in eventFilter by refusing Enter.
constexpr int MemoMaxChars = 500;
constexpr int MemoMaxLines = 5;
// The recent-files popup is made tall enough for up to 10 rows; longer lists scroll.
constexpr int RecentVisibleLines = 10;
// Grey marks the file list in save mode and memo text that is shown rather than typed.
const QColor GreyText(128, 128, 128);

// Sets the object name and returns the same pointer, so each widget is created and named in one
// expression.
template <typename W>
W* named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// Only Windows builds show the drive label and combo box.
bool platformHasDrives() {
#ifdef _WIN32
    return true;
#else
    return false;
#endif
}

// The return after the switch covers values outside the four enumerators.
const Text3& titleOf(TFileInfoDlg::Mode mode) {
    switch (mode) {
    case TFileInfoDlg::Mode::OpenProject: return apptexts::OpenKyrFile;
    case TFileInfoDlg::Mode::SaveProject: return apptexts::SaveKyrFile;
    case TFileInfoDlg::Mode::FirmwareM: return apptexts::OpenKyrFirmware;
    case TFileInfoDlg::Mode::FirmwareLum: return apptexts::OpenLumFirmware;
    }
    return apptexts::OpenKyrFile;
}

}  // namespace

// The dialog starts in the process's current directory and in OpenProject mode.
TFileInfoDlg::TFileInfoDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("FileInfoDlg");
    directory_ = QDir::currentPath();

    fileNameLabel_ = named(new QLabel(this), "FileNameLabel");
    fileNameEdit_ = named(new QLineEdit(this), "FileNameEdit");
    fileNameLabel_->setBuddy(fileNameEdit_);
    fileListBox_ = named(new QListWidget(this), "FileListBox");
    directoryLabel_ = named(new QLabel(this), "DirectoryLabel");
    directoryPathLabel_ = named(new QLabel(this), "DirectoryPathLabel");
    directoryPathLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    directoryListBox_ = named(new QListWidget(this), "DirectoryListBox");
    // Enter on a folder opens it in eventFilter instead of pressing OK.
    directoryListBox_->installEventFilter(this);
    directoryLabel_->setBuddy(directoryListBox_);
    driveLabel_ = named(new QLabel(this), "DriveLabel");
    driveComboBox_ = named(new QComboBox(this), "DriveComboBox");
    driveLabel_->setBuddy(driveComboBox_);
    descriptionLabel_ = named(new QLabel(this), "DescriptionLabel");
    descriptionMemo_ = named(new QPlainTextEdit(this), "DescriptionMemo");
    descriptionMemo_->setTabChangesFocus(true);
    // Six lines of text plus 8 pixels for the frame.
    descriptionMemo_->setFixedHeight(descriptionMemo_->fontMetrics().lineSpacing() * 6 + 8);
    descriptionMemo_->installEventFilter(this);
    descriptionLabel_->setBuddy(descriptionMemo_);
    dateLabel_ = named(new QLabel(this), "DateLabel");
    recentBtn_ = named(new QToolButton(this), "RecentBtn");
    recentBtn_->setArrowType(Qt::DownArrow);
    recentBtn_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    recentListBox_ = named(new QListWidget(this), "RecentListBox");
    // As a Qt::Popup the recent list is its own window and closes when the user clicks outside it.
    recentListBox_->setWindowFlags(Qt::Popup);
    recentListBox_->installEventFilter(this);
    okBtn_ = named(new QPushButton(this), "OkBtn");
    okBtn_->setDefault(true);
    cancelBtn_ = named(new QPushButton(this), "CancelBtn");

    auto* left = new QVBoxLayout;
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(fileNameEdit_, 1);
    nameRow->addWidget(recentBtn_);
    left->addWidget(fileNameLabel_);
    left->addLayout(nameRow);
    left->addWidget(fileListBox_, 1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(directoryLabel_);
    middle->addWidget(directoryPathLabel_);
    middle->addWidget(directoryListBox_, 1);
    middle->addWidget(driveLabel_);
    middle->addWidget(driveComboBox_);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okBtn_);
    buttons->addWidget(cancelBtn_);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(middle, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(descriptionLabel_);
    layout->addWidget(descriptionMemo_);
    layout->addWidget(dateLabel_);
    resize(620, 460);

    // textChanged fires for setText too, so list clicks and recent choices also run
    // FileNameEditChange.
    connect(fileNameEdit_, &QLineEdit::textChanged, this, [this] { FileNameEditChange(); });
    connect(fileListBox_, &QListWidget::itemClicked, this, &TFileInfoDlg::FileClicked);
    // Moving through the list names its file; a list that only receives the focus keeps the
    // typed name (see fillFiles).
    connect(fileListBox_, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* item) { FileClicked(item); });
    connect(fileListBox_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(directoryListBox_, &QListWidget::itemActivated, this,
            &TFileInfoDlg::DirectoryActivated);
    connect(driveComboBox_, &QComboBox::activated, this,
            [this](int index) { setDirectory(driveComboBox_->itemData(index).toString()); });
    // Text set by setMemoText is ignored (settingMemo_); any other change counts as typed. Text
    // over 500 characters is cut to the first 500 with a beep; the setPlainText inside re-enters
    // this handler, which then finds 500 characters and changes nothing.
    connect(descriptionMemo_, &QPlainTextEdit::textChanged, this, [this] {
        if (settingMemo_) return;
        memoTyped_ = true;
        const QString text = descriptionMemo_->toPlainText();
        if (text.size() > MemoMaxChars) {
            QApplication::beep();
            descriptionMemo_->setPlainText(text.left(MemoMaxChars));
            descriptionMemo_->moveCursor(QTextCursor::End);
        }
    });
    connect(recentBtn_, &QToolButton::clicked, this, &TFileInfoDlg::RecentBtnClick);
    connect(recentListBox_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { RecentChosen(item, false); });
    connect(okBtn_, &QPushButton::clicked, this, &TFileInfoDlg::accept);
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);

    // buildDrives runs before setMode and the first texts, so the drive widgets are hidden from
    // the start on platforms without drives.
    buildDrives();
    setMode(Mode::OpenProject);
    SetLanguageTexts();
}

void TFileInfoDlg::SetLanguageTexts() {
    setWindowTitle(qtr(titleOf(mode_)));
    fileNameLabel_->setText(qtr(apptexts::FileNameLabel));
    directoryLabel_->setText(qtr(apptexts::DirectoriesLabel));
    driveLabel_->setText(qtr(apptexts::DrivesLabel));
    descriptionLabel_->setText(qtr(apptexts::DescriptionLabel));
    recentBtn_->setText(qtr(apptexts::RecentFilesButton));
    okBtn_->setText(qtr(apptexts::Ok));
    cancelBtn_->setText(qtr(apptexts::Cancel));
}

// Clears accepted_ so description() reads the memo again. The file list turns grey in save mode,
// and the recent button shows only when opening a project.
void TFileInfoDlg::setMode(Mode mode) {
    mode_ = mode;
    accepted_ = false;
    QPalette palette = fileListBox_->palette();
    palette.setColor(QPalette::Text, mode == Mode::SaveProject ? GreyText
                                                               : QApplication::palette().color(QPalette::Text));
    fileListBox_->setPalette(palette);
    recentBtn_->setVisible(mode == Mode::OpenProject);
    updateMemoAccess();
    SetLanguageTexts();
}

void TFileInfoDlg::setMask(const QString& mask) {
    mask_ = mask;
    updateMemoAccess();
    fillFiles();
}

void TFileInfoDlg::updateMemoAccess() {
    // The memo is editable only in save mode and only when the mask is not *.hex, compared
    // case-insensitively.
    const bool editable = mode_ == Mode::SaveProject && mask_.compare("*.hex", Qt::CaseInsensitive) != 0;
    descriptionMemo_->setReadOnly(!editable);
}

// A folder that does not exist is ignored. The path is cleaned so that highlightedDirectory can
// compare it with list items.
void TFileInfoDlg::setDirectory(const QString& directory) {
    const QDir dir(directory);
    if (!dir.exists()) return;
    directory_ = QDir::cleanPath(dir.absolutePath());
    fillDirectories();
    fillFiles();
    FileNameEditChange();
}

// setText raises no textChanged when the text is the same, so the name is recomputed explicitly in
// that case.
void TFileInfoDlg::setFileName(const QString& name) {
    if (fileNameEdit_->text() == name) FileNameEditChange();
    else fileNameEdit_->setText(name);
}

void TFileInfoDlg::setDescription(const QString& text) { setMemoText(text, false); }

void TFileInfoDlg::setRecentFiles(const std::vector<std::string>& files) { recent_ = files; }

void TFileInfoDlg::setFirmwareInspector(FirmwareInspector inspector) {
    firmwareInspector_ = std::move(inspector);
}

// After accept, this is the memo text saved at that moment; before it, the memo as it stands now.
std::string TFileInfoDlg::description() const {
    return accepted_ ? acceptedDescription_ : memoDescription();
}

std::string TFileInfoDlg::memoDescription() const {
    QString text = descriptionMemo_->toPlainText();
    // Line breaks are stored as \r; setMemoText turns \r\n and \r back into \n.
    text.replace('\n', '\r');
    return us(text);
}

void TFileInfoDlg::buildDrives() {
    const bool drives = platformHasDrives();
    driveLabel_->setVisible(drives);
    driveComboBox_->setVisible(drives);
    if (!drives) return;
    for (const QFileInfo& drive : QDir::drives())
        driveComboBox_->addItem(QDir::toNativeSeparators(drive.absolutePath()), drive.absolutePath());
}

void TFileInfoDlg::fillDirectories() {
    directoryListBox_->clear();
    directoryPathLabel_->setText(QDir::toNativeSeparators(directory_));
    QStringList chain;
    // Walks up from directory_ to the root, prepending each level, so the chain runs from the root
    // down. For example, /home/a/b gives /, /home, /home/a, /home/a/b. The walk stops at the root
    // or when cdUp fails.
    for (QDir dir(directory_);; ) {
        chain.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp()) break;
    }
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    int depth = 0;
    for (const QString& path : chain) {
        // The root is shown in native form, other levels by their last name, indented two spaces
        // per level.
        const QString name = QDir(path).isRoot() ? QDir::toNativeSeparators(path) : QDir(path).dirName();
        auto* item = new QListWidgetItem(open, QString(depth * 2, ' ') + name, directoryListBox_);
        item->setData(Qt::UserRole, path);
        ++depth;
    }
    // The shown folder, the last in the chain, becomes current before its sub-folders are added
    // below it.
    directoryListBox_->setCurrentRow(directoryListBox_->count() - 1);
    const QDir here(directory_);
    // Sub-folders are indented one level below the shown folder and sorted by name,
    // case-insensitively.
    for (const QString& sub : here.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(closed, QString(depth * 2, ' ') + sub, directoryListBox_);
        item->setData(Qt::UserRole, here.filePath(sub));
    }
    // Selects the drive of the chain's root when the combo box has it.
    const int drive = driveComboBox_->findData(QDir(chain.front()).absolutePath());
    if (drive >= 0) driveComboBox_->setCurrentIndex(drive);
}

void TFileInfoDlg::fillFiles() {
    // Blocks currentItemChanged while the list is refilled, so refilling never writes a file name
    // into the name box.
    const QSignalBlocker block(fileListBox_);
    fileListBox_->clear();
    const QDir dir(directory_);
    fileListBox_->addItems(dir.entryList({mask_}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    // No current file: entering the list by the keyboard would otherwise make its first file
    // current and put that name over the typed one.
    fileListBox_->setCurrentIndex(QModelIndex());
}

void TFileInfoDlg::DirectoryActivated(QListWidgetItem* item) {
    if (item) setDirectory(item->data(Qt::UserRole).toString());
}

// Empty when no folder is current or when the current item is the shown folder itself; otherwise
// it is a folder highlighted but not yet opened.
QString TFileInfoDlg::highlightedDirectory() const {
    const QListWidgetItem* item = directoryListBox_->currentItem();
    if (!item) return {};
    const QString path = item->data(Qt::UserRole).toString();
    return QDir::cleanPath(path) == directory_ ? QString() : path;
}

void TFileInfoDlg::FileClicked(QListWidgetItem* item) {
    if (item) fileNameEdit_->setText(item->text());
}

// A relative name is resolved against directory_, while a name with its own absolute path keeps
// it. The flags and date are reset first, and outside save mode the memo is cleared too. The
// method stops there for an empty name, a wildcard, or a path that is not an existing file.
void TFileInfoDlg::FileNameEditChange() {
    const QString text = fileNameEdit_->text().trimmed();
    fullName_ = text.isEmpty() ? QString() : QDir::cleanPath(QDir(directory_).absoluteFilePath(text));
    valid_ = false;
    lumSigma_ = false;
    dateLabel_->clear();
    if (mode_ != Mode::SaveProject) setMemoText(QString(), false);
    if (fullName_.isEmpty() || text.contains('*') || !QFileInfo(fullName_).isFile()) return;

    QFile file(fullName_);
    // The file is opened only to test that it can be read; failing shows an error and leaves
    // valid_ false.
    if (!file.open(QIODevice::ReadOnly)) {
        showError(kyr::tr(apptexts::FileOpenError));
        return;
    }
    file.close();
    dateLabel_->setText(QLocale().toString(QFileInfo(fullName_).lastModified(), QLocale::ShortFormat));
    const bool firmware = mode_ == Mode::FirmwareM || mode_ == Mode::FirmwareLum;
    // Firmware with the *.hex mask goes to the inspector, which gives the memo text and validity;
    // lumSigma_ can be true only for a valid file. With no inspector set, a default FirmwareCheck
    // is used.
    if (firmware && mask_.compare("*.hex", Qt::CaseInsensitive) == 0) {
        const FirmwareCheck check =
            firmwareInspector_ ? firmwareInspector_(mode_, us(fullName_)) : FirmwareCheck{};
        setMemoText(qs(check.description), false);
        valid_ = check.valid;
        lumSigma_ = check.valid && check.lumSigma;
        return;
    }
    // In save mode, text the user typed in the memo is kept instead of the file's preview. Any
    // readable existing file is valid here.
    if (mode_ != Mode::SaveProject || !memoTyped_) showDescription(fullName_);
    valid_ = true;
}

// Reads at most PreviewBytes bytes; a file that cannot be opened leaves the memo as it was. The
// not-a-project text is grey. A description is grey only in save mode, where it belongs to the
// file that would be overwritten.
void TFileInfoDlg::showDescription(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray head = file.read(static_cast<qint64>(PreviewBytes));
    const DescriptionPreview preview = previewDescription(std::string_view(head.constData(), static_cast<std::size_t>(head.size())));
    switch (preview.kind) {
    case DescriptionPreview::Kind::NotKyr: setMemoText(qtr(apptexts::NotKyrFile), true); break;
    case DescriptionPreview::Kind::Description:
        setMemoText(qs(preview.text), mode_ == Mode::SaveProject);
        break;
    case DescriptionPreview::Kind::Nothing: setMemoText(QString(), false); break;
    }
}

// settingMemo_ keeps the textChanged handler from counting this text as typed or cutting it.
void TFileInfoDlg::setMemoText(const QString& text, bool grey) {
    settingMemo_ = true;
    QPalette palette = descriptionMemo_->palette();
    palette.setColor(QPalette::Text, grey ? GreyText : QApplication::palette().color(QPalette::Text));
    descriptionMemo_->setPalette(palette);
    QString lines = text;
    lines.replace("\r\n", "\n");
    lines.replace('\r', '\n');
    descriptionMemo_->setPlainText(lines);
    settingMemo_ = false;
}

// The popup is rebuilt on each click, and an empty list only beeps. Its height is the number of
// rows shown times the row height plus the frames, and its width is at least 320 pixels. It is
// placed just under the name box with the first entry current.
void TFileInfoDlg::RecentBtnClick() {
    recentListBox_->clear();
    for (const std::string& name : recent_) recentListBox_->addItem(qs(name));
    if (recentListBox_->count() == 0) {
        QApplication::beep();
        return;
    }
    const int rows = std::min(recentListBox_->count(), RecentVisibleLines);
    const int height = recentListBox_->sizeHintForRow(0) * rows + 2 * recentListBox_->frameWidth();
    recentListBox_->setFixedSize(std::max(fileNameEdit_->width() + recentBtn_->width(), 320), height);
    recentListBox_->move(fileNameEdit_->mapToGlobal(QPoint(0, fileNameEdit_->height())));
    recentListBox_->setCurrentRow(0);
    recentListBox_->show();
    recentListBox_->setFocus();
}

// When the file's folder exists, that folder is opened and only the file name goes into the box.
// confirm is true for Enter, which accepts at once.
void TFileInfoDlg::RecentChosen(QListWidgetItem* item, bool confirm) {
    recentListBox_->hide();
    if (!item) return;
    const QFileInfo info(item->text());
    // A file whose folder is gone keeps its whole name: the same name in the folder shown
    // would be another file.
    const bool folderThere = info.dir().exists();
    if (folderThere) setDirectory(info.absolutePath());
    fileNameEdit_->setText(folderThere ? info.fileName() : item->text());
    fileNameEdit_->setFocus();
    if (confirm) accept();
}

// Enter in an editable memo is refused with a beep once it has 5 lines; in a read-only memo the
// key passes on. Escape in the memo closes the dialog as Cancel. Enter in the recent popup chooses
// the entry and accepts.
bool TFileInfoDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == descriptionMemo_ && enter) {
        if (descriptionMemo_->isReadOnly()) return false;
        // blockCount counts the memo's lines: with 5 lines already, Enter would start a sixth.
        if (descriptionMemo_->document()->blockCount() >= MemoMaxLines) {
            QApplication::beep();
            return true;
        }
        return false;
    }
    if (watched == descriptionMemo_ && key == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (watched == directoryListBox_ && enter) {
        // Enter opens the folder and goes no further: it does not also press OK.
        DirectoryActivated(directoryListBox_->currentItem());
        return true;
    }
    if (watched == recentListBox_ && enter) {
        RecentChosen(recentListBox_->currentItem(), true);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Each show resets accepted_ and memoTyped_, refills both lists from directory_, recomputes the
// name and selects its text for overtyping.
void TFileInfoDlg::showEvent(QShowEvent* event) {
    accepted_ = false;
    SetLanguageTexts();
    memoTyped_ = false;
    fillDirectories();
    fillFiles();
    FileNameEditChange();
    fileNameEdit_->setFocus();
    fileNameEdit_->selectAll();
    QDialog::showEvent(event);
}

// The suffix is upper-cased, so "a.Kyr" passes as KYR. Only kyr and hex names can be saved. An
// existing file needs a Yes to the overwrite question.
bool TFileInfoDlg::acceptSave() {
    const QString suffix = QFileInfo(fullName_).suffix().toUpper();
    if (suffix != "KYR" && suffix != "HEX") {
        dialogs().beep();
        showError(kyr::tr(apptexts::BadExtension));
        return false;
    }
    if (!QFileInfo::exists(fullName_)) return true;
    return askYesNo(MsgKind::Question, kyr::tr(texts::TitleConfirm),
                    kyr::tr(apptexts::OverwriteQuestion));
}

// The name is recomputed first, so fullName_ and valid_ match the disk at this moment. An empty
// name or a wildcard beeps. In save mode a failure gives no extra beep, because acceptSave has
// already reported it. On success the full name and memo text are saved before the dialog closes.
void TFileInfoDlg::accept() {
    FileNameEditChange();
    const QString text = fileNameEdit_->text().trimmed();
    // A folder picked in the list but not opened yet is opened first, and the dialog stays:
    // the file goes to the folder the dialog shows, never to the one it was opened in while
    // another is highlighted. A name typed with its own folder goes where it says.
    const QString pending = highlightedDirectory();
    // A bare name has no folder part: "a.kyr" passes this test, "sub/a.kyr" does not.
    if (!pending.isEmpty() && QFileInfo(text).fileName() == text) {
        setDirectory(pending);
        fileNameEdit_->setFocus();
        return;
    }
    if (text.isEmpty() || text.contains('*')) {
        dialogs().beep();
        return;
    }
    bool ok = false;
    switch (mode_) {
    case Mode::SaveProject: ok = acceptSave(); break;
    case Mode::OpenProject: ok = QFileInfo(fullName_).isFile(); break;
    case Mode::FirmwareM:
    case Mode::FirmwareLum: ok = valid_; break;
    }
    if (!ok) {
        if (mode_ != Mode::SaveProject) dialogs().beep();
        return;
    }
    acceptedName_ = fullName_;
    acceptedDescription_ = memoDescription();
    accepted_ = true;
    QDialog::accept();
}

}  // namespace kyr
