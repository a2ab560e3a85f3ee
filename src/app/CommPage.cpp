/*
 * Edits the project's communication table: one header row, then CommLineCount rows of widgets,
 * each with a check box, length label, system edit, space combo box and begin edit, plus a file
 * edit and a selector edit that stay hidden unless needed. A widget line and its table row differ,
 * and commLineRow maps between them using the I/O board. FillCommPage copies the table into the
 * widgets while CommFilling is set, so signals during filling neither store back nor mark the
 * project. StoreCommPage checks the focused edit, then writes every line back. An event filter
 * checks each edit when focus moves on within the project window. Most methods do nothing until
 * setProject gives them a project.
 */
#include "app/CommPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "model/AddressNotation.h"
#include "model/CommLines.h"
#include "model/DataClass.h"
#include "model/PlcTables.h"
#include "model/Texts.h"
#include "model/UserDialog.h"

namespace kyr {

namespace {

namespace txt {
constexpr Text3 Item{"Položka", "Eintrag", "Item"};
constexpr Text3 Length{"Délka", "Länge", "Length"};
constexpr Text3 System{"Systém", "System", "System"};
constexpr Text3 Space{"Oblast", "Bereich", "Space"};
constexpr Text3 Begin{"Začátek", "Anfang", "Begin"};
constexpr Text3 BadNumberEntry{"Chybně zadané číslo", "Falsche Zahleneingabe", "Bad number entry"};
}  // namespace txt

constexpr int Family7 = 7;
// System byte markers: 255 means the line is unused, and 254 is used for lines whose space is a
// terminal space.
constexpr int UnusedSystem = 255;
constexpr int TerminalSystem = 254;
constexpr int ScrnLine = 1;
constexpr int BeepOnlyLines = 5;  // focus going to the Space list of lines 1..5 only beeps
// This is the default maximum length of a QLineEdit, so setting it lifts any earlier limit.
constexpr int NoLengthLimit = 32767;

QString q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string s(const QString& text) { return text.toStdString(); }

QString name(const char* base, int line) {
    return QString::fromLatin1(base) + QString::number(line + 1);
}

}  // namespace

TCommPage::TCommPage(QWidget* parent) : QWidget(parent) {
    setObjectName("CommPage");
    auto* grid = new QGridLayout(this);
    itemTitle_ = new QLabel(this);
    lengthTitle_ = new QLabel(this);
    systemTitle_ = new QLabel(this);
    spaceTitle_ = new QLabel(this);
    beginTitle_ = new QLabel(this);
    itemTitle_->setObjectName("ItemTitleLabel");
    lengthTitle_->setObjectName("LengthTitleLabel");
    systemTitle_->setObjectName("SystemTitleLabel");
    spaceTitle_->setObjectName("SpaceTitleLabel");
    beginTitle_->setObjectName("BeginTitleLabel");
    systemTitle_->setAlignment(Qt::AlignCenter);
    grid->addWidget(itemTitle_, 0, 0);
    grid->addWidget(lengthTitle_, 0, 1);
    grid->addWidget(systemTitle_, 0, 2);
    grid->addWidget(spaceTitle_, 0, 3);
    grid->addWidget(beginTitle_, 0, 4);
    for (int line = 0; line < CommLineCount; ++line) buildLine(line, grid);
    // The stretch row below the last line and stretch column 5 take the spare space, which keeps
    // the grid at the top left.
    grid->setRowStretch(CommLineCount + 1, 1);
    grid->setColumnStretch(5, 1);
    SetLanguageTexts();
}

void TCommPage::buildLine(int line, QGridLayout* grid) {
    Line& l = lines_[static_cast<std::size_t>(line)];
    l.check = new QCheckBox(this);
    l.length = new QLabel(this);
    l.system = new QLineEdit(this);
    l.space = new QComboBox(this);
    l.spaceS = new QLineEdit(this);
    l.begin = new QLineEdit(this);
    l.itemSel = new QLineEdit(this);
    l.check->setObjectName(name("TabCheckBox", line));
    l.length->setObjectName(name("LengthLabel", line));
    l.system->setObjectName(name("SystemEdit", line));
    l.space->setObjectName(name("SpaceComboBox", line));
    l.spaceS->setObjectName(name("SpaceSEdit", line));
    l.begin->setObjectName(name("BeginEdit", line));
    l.itemSel->setObjectName(name("ItemSelEdit", line));
    // The file and selector edits hold at most 3 and 1 characters. They start hidden, and only
    // fillBegin shows them, for family 7 positions.
    l.spaceS->setMaxLength(3);
    l.itemSel->setMaxLength(1);
    l.system->setMaximumWidth(48);
    l.spaceS->setMaximumWidth(40);
    l.itemSel->setMaximumWidth(24);
    l.length->setAlignment(Qt::AlignCenter);
    l.spaceS->hide();
    l.itemSel->hide();

    auto* spaceBox = new QHBoxLayout;
    spaceBox->addWidget(l.space, 1);
    spaceBox->addWidget(l.spaceS);
    auto* beginBox = new QHBoxLayout;
    beginBox->addWidget(l.begin, 1);
    beginBox->addWidget(l.itemSel);
    const int row = line + 1;
    grid->addWidget(l.check, row, 0);
    grid->addWidget(l.length, row, 1);
    grid->addWidget(l.system, row, 2);
    grid->addLayout(spaceBox, row, 3);
    grid->addLayout(beginBox, row, 4);

    // The filter lets eventFilter check each of these four edits when it loses focus.
    for (QLineEdit* edit : {l.system, l.spaceS, l.begin, l.itemSel}) edit->installEventFilter(this);
    // toggled fires on programmatic changes too; TabCheckBoxClick ignores those while CommFilling
    // is set.
    connect(l.check, &QCheckBox::toggled, this, [this, line] { TabCheckBoxClick(line); });
    connect(l.system, &QLineEdit::textChanged, this, [this] { FormDataChange(); });
    // activated fires only on a user's choice, not on the setCurrentIndex calls in FillCommPage.
    connect(l.space, &QComboBox::activated, this, [this, line] { SpaceComboBoxChange(line); });
    // Every Begin edit marks the project at once, so that closing it asks to save the change.
    connect(l.begin, &QLineEdit::textChanged, this, [this] { FormDataChange(); });
}

void TCommPage::setProject(TKyrData* project) {
    project_ = project;
    ApplyTypeLayout();
}

void TCommPage::ApplyTypeLayout() {
    if (!project_) return;
    const int type = project_->TermType();
    for (int line = 0; line < CommLineCount; ++line) {
        Line& l = lines_[static_cast<std::size_t>(line)];
        l.check->setText(q(commLineLabel(type, line)));
        l.length->setText(q(commLineLength(type, line)));
        // When a line is hidden, its file and selector edits are hidden as well. When it is shown,
        // fillBegin decides whether they appear, so they are left out of the list above.
        const bool visible = commLineVisible(type, line);
        for (QWidget* w :
             std::initializer_list<QWidget*>{l.check, l.length, l.system, l.space, l.begin})
            w->setVisible(visible);
        if (!visible) {
            l.spaceS->hide();
            l.itemSel->hide();
        }
    }
}

void TCommPage::SetLanguageTexts() {
    itemTitle_->setText(q(kyr::tr(txt::Item)));
    lengthTitle_->setText(q(kyr::tr(txt::Length)));
    spaceTitle_->setText(q(kyr::tr(txt::Space)));
    beginTitle_->setText(q(kyr::tr(txt::Begin)));
    UpdateSystemTitle();
}

void TCommPage::UpdateSystemTitle() {
    // Without a project the title falls back to the generic System text.
    systemTitle_->setText(project_ ? q(project_->FamilyLongName()) : q(kyr::tr(txt::System)));
}

QWidget* TCommPage::projectWindow() {
    QWidget* w = this;
    // Climbs to the widget just below the enclosing QMdiSubWindow, or to the top-level widget when
    // there is none.
    while (w->parentWidget() && !w->parentWidget()->inherits("QMdiSubWindow"))
        w = w->parentWidget();
    return w;
}

int TCommPage::family() const { return project_ ? project_->PlcFamily() : -1; }
int TCommPage::ioBoard() const { return project_ ? project_->Setup().IoBoard() : 0; }
// The crosswise mapping is its own inverse.
int TCommPage::lineOfRow(int row) const { return commLineRow(ioBoard(), row); }

int TCommPage::spaceCodeOfLine(int line) const {
    const int index = lines_[static_cast<std::size_t>(line)].space->currentIndex();
    // An empty combo box gives index −1, which is read as 0. A negative space code from the
    // mapping also becomes 0.
    return std::max(0, spaceIndexToCode(family(), SpaceList::Word, std::max(0, index)));
}

bool TCommPage::systemEditEnabled(int line, int row) const {
    const Line& l = lines_[static_cast<std::size_t>(line)];
    // Masked the same way as the other space reads on this page, so the selector bits that
    // StoreCommPage adds do not affect the comparison.
    const int code = project_->CommTable().Space(row) & SpaceCodeMask;
    // The system edit is enabled only when every condition holds: the line is checked, the family
    // is at least 2, the project has system numbers, the space is not a terminal space, and the
    // line is usable.
    return l.check->isChecked() && family() >= 2 && !project_->HasNoSystemNumbers() &&
           code < FirstTerminalSpace && commLineUsable(project_->TermType(), ioBoard(), line);
}

void TCommPage::RefreshCommLine(int row) {
    if (!project_ || row < 0 || row >= CommLineCount) return;
    const int line = lineOfRow(row);
    Line& l = lines_[static_cast<std::size_t>(line)];
    const auto systemByte = static_cast<std::uint8_t>(project_->CommTable().System(row));
    // Filling is forced on around setChecked so that toggled does not store the line again. The
    // old value is put back, which keeps FillCommPage's own filling state intact.
    const bool wasFilling = CommFilling;
    CommFilling = true;
    // Any byte below 255 counts as used. For example, the terminal marker 254 still shows as
    // checked.
    l.check->setChecked(systemByte < UnusedSystem);
    CommFilling = wasFilling;
    l.system->setText(q(commSystemText(systemByte, project_->HasNoSystemNumbers())));
    // The text limit follows the project's count of system digits.
    l.system->setMaxLength(project_->SystemDigits());
    l.system->setEnabled(systemEditEnabled(line, row));
}

void TCommPage::fillBegin(int line, int row) {
    Line& l = lines_[static_cast<std::size_t>(line)];
    const TCommTable& table = project_->CommTable();
    const std::uint16_t begin = table.Begin(row);
    const std::uint8_t spaceByte = table.Space(row);
    const int position = l.space->currentIndex();
    const int code = spaceCodeOfLine(line);
    const bool visible = commLineVisible(project_->TermType(), line);
    // For family 7 positions with a file number, the begin value is split up: its low byte goes
    // into the begin edit, and the file number and selector are drawn from the begin value and the
    // space byte into their own edits.
    if (family() == Family7 && family7HasFileNumber(position)) {
        // The file edit appears only for rows up to the project's last communication row, and only
        // on a visible line.
        const bool fileShown = row <= project_->LastCommRow() && visible;
        l.spaceS->setVisible(fileShown);
        l.spaceS->setEnabled(fileShown);
        l.begin->setText(QString::number(begin & 0xFF));
        l.spaceS->setText(q(family7FileNumberText(Family7, begin)));
        l.itemSel->setText(q(family7SelectorText(Family7, spaceByte)));
        const bool selector = family7HasSelector(position);
        l.itemSel->setVisible(selector && visible);
        l.itemSel->setEnabled(selector);
        // The begin edit is limited to 3 characters while the selector is shown, and is unlimited
        // otherwise.
        l.begin->setMaxLength(selector ? 3 : NoLengthLimit);
        return;
    }
    // All other cases hide both extra edits and lift the length limit that an earlier family 7
    // fill may have set.
    l.spaceS->hide();
    l.itemSel->hide();
    l.begin->setMaxLength(NoLengthLimit);
    l.begin->setText(q(commBeginText(family(), code, begin)));
}

void TCommPage::applyUsability(int line) {
    Line& l = lines_[static_cast<std::size_t>(line)];
    if (commLineUsable(project_->TermType(), ioBoard(), line)) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{l.check, l.space, l.begin, l.spaceS, l.itemSel})
            w->setEnabled(true);
        // A selector that is not shown on the page stays disabled.
        l.itemSel->setEnabled(l.itemSel->isVisibleTo(this));
        return;
    }
    l.check->setChecked(false);  // CommFilling is set: nothing is stored
    for (QWidget* w :
         std::initializer_list<QWidget*>{l.check, l.system, l.space, l.begin, l.spaceS, l.itemSel})
        w->setEnabled(false);
}

void TCommPage::FillCommPage() {
    if (!project_) return;
    // The modified flag is saved and put back, so refilling the widgets never by itself leaves the
    // project marked as changed.
    const bool modified = project_->Modified();
    CommFilling = true;
    UpdateSystemTitle();
    const auto names = commSpaceList(family());
    for (int row = 0; row < CommLineCount; ++row) {
        RefreshCommLine(row);
        const int line = lineOfRow(row);
        QComboBox* space = lines_[static_cast<std::size_t>(line)].space;
        // The combo box is rebuilt on every fill from the current family's list of space names.
        space->clear();
        for (std::string_view n : names) space->addItem(q(n));
        const int code = project_->CommTable().Space(row) & SpaceCodeMask;
        const int index = spaceCodeToIndex(family(), SpaceList::Word, code);
        // A code that has no entry in the list falls back to the first item.
        space->setCurrentIndex(index >= 0 && index < space->count() ? index : 0);
        // Must follow setCurrentIndex, because fillBegin reads the combo box's index.
        fillBegin(line, row);
    }
    // Runs in a second pass over lines, after all rows are filled, so that disabling a line does
    // not get undone by a later row's fill.
    for (int line = 0; line < CommLineCount; ++line) applyUsability(line);
    CommFilling = false;
    project_->SetModified(modified);
}

void TCommPage::StoreCommLine(int line) {
    if (!project_ || line < 0 || line >= CommLineCount) return;
    const int row = commLineRow(ioBoard(), line);
    const Line& l = lines_[static_cast<std::size_t>(line)];
    TCommTable& table = project_->CommTable();
    // Unchecked gives 255. Checked starts at 0 and becomes 254 for a terminal space; otherwise the
    // text decides below.
    int system = l.check->isChecked() ? 0 : UnusedSystem;
    if ((table.Space(row) & SpaceCodeMask) >= FirstTerminalSpace && system < UnusedSystem)
        system = TerminalSystem;
    // For example, a checked line with the text "300" is clamped to 253. A text with no value
    // gives 0.
    if (system < TerminalSystem && !project_->HasNoSystemNumbers()) {
        const auto v = decimalValue(s(l.system->text()));
        // An unchecked text never reaches the station markers 254 and 255.
        system = static_cast<int>(std::clamp<long long>(v.value_or(0), 0, TerminalSystem - 1));
    }
    // Cast through an unsigned byte, so a value such as 253 keeps its bit pattern in the signed
    // byte.
    table.SetSystem(row, static_cast<std::int8_t>(static_cast<std::uint8_t>(system)));
}

bool TCommPage::StoreCommPage() {
    if (!project_) return true;
    // The focused edit is checked first, but only while the page is visible. If that entry is
    // invalid, nothing is stored and false is returned.
    if (isVisible()) {
        QWidget* focused = window()->focusWidget();
        auto* edit = qobject_cast<QLineEdit*>(focused);
        QCheckBox* scrn = lines_[ScrnLine].check;
        if (edit && kindOf(edit, nullptr) != EditKind::None && !TabEditExit(edit, scrn))
            return false;
        // Guards the focus move to the check box, so eventFilter does not check the same edit a
        // second time.
        checking_ = true;  // the entry was just checked
        scrn->setFocus(Qt::OtherFocusReason);
        checking_ = false;
    }
    TCommTable& table = project_->CommTable();
    for (int line = 0; line < CommLineCount; ++line) {
        const int row = commLineRow(ioBoard(), line);
        const Line& l = lines_[static_cast<std::size_t>(line)];
        int spaceByte = spaceCodeOfLine(line);
        const std::string beginText = s(l.begin->text());
        std::uint16_t begin = 0;
        if (family() == Family7 && spaceByte < FirstTerminalSpace) {
            const int selector = std::max(0, entryNumber(s(l.itemSel->text())));
            const int file = std::max(0, entryNumber(s(l.spaceS->text())));
            // Family 7 packing: the selector goes into the space byte in steps of 64, and the file
            // number into the begin value in steps of 256. For example, space code 3, selector 2,
            // file 5 and begin 10 give space byte 131 and begin 1290.
            spaceByte += 64 * (selector & 0x03);
            begin = static_cast<std::uint16_t>((std::max(0, entryNumber(beginText)) + 256 * file) &
                                               0xFFFF);
        } else {
            begin = commBeginValue(family(), spaceByte, beginText);
        }
        table.SetSpace(row, static_cast<std::uint8_t>(spaceByte));
        table.SetBegin(row, begin);
        // Runs after SetSpace, because StoreCommLine reads the new space to decide on the terminal
        // marker.
        StoreCommLine(line);
    }
    return true;
}

// Searches every line and sets *line only when the edit is found.
TCommPage::EditKind TCommPage::kindOf(const QLineEdit* edit, int* line) const {
    for (int i = 0; i < CommLineCount; ++i) {
        const Line& l = lines_[static_cast<std::size_t>(i)];
        EditKind kind = EditKind::None;
        if (edit == l.system) kind = EditKind::System;
        if (edit == l.begin) kind = EditKind::Begin;
        if (edit == l.itemSel) kind = EditKind::ItemSel;
        if (edit == l.spaceS) kind = EditKind::SpaceS;
        if (kind == EditKind::None) continue;
        if (line) *line = i;
        return kind;
    }
    return EditKind::None;
}

bool TCommPage::TabEditExit(QLineEdit* edit, QWidget* next) {
    int line = 0;
    const EditKind kind = kindOf(edit, &line);
    // Edits that do not belong to this page, or a page without a project, are always accepted.
    if (kind == EditKind::None || !project_) return true;
    const std::string text = s(edit->text());
    bool ok = true;
    switch (kind) {
        case EditKind::System:
            ok = systemEntryValid(family(), text);
            break;
        case EditKind::Begin:
            ok = beginEntryValid(family(), spaceCodeOfLine(line), text);
            break;
        case EditKind::ItemSel:
            ok = selectorEntryValid(text);
            break;
        case EditKind::SpaceS:
            ok = fileNumberEntryValid(text);
            break;
        case EditKind::None:
            break;
    }
    if (ok) return true;
    // Guards the setFocus below, so returning focus to this edit does not run the check again.
    checking_ = true;
    bool toSpaceList = false;
    // If focus is heading to the space list of one of the first five lines, the error is only a
    // beep instead of a message.
    for (int i = 0; i < BeepOnlyLines; ++i)
        toSpaceList = toSpaceList || (next && next == lines_[static_cast<std::size_t>(i)].space);
    if (toSpaceList)
        dialogs().beep();
    else
        showError(kyr::tr(txt::BadNumberEntry));
    // Focus goes back to the invalid edit, and false tells StoreCommPage to stop.
    edit->setFocus(Qt::OtherFocusReason);
    checking_ = false;
    return false;
}

bool TCommPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && !checking_) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Only moves inside the project window are checked, not the window losing the focus
        // or another project window taking it.
        QWidget* next = QApplication::focusWidget();
        const bool inside = next && projectWindow()->isAncestorOf(next);
        // Focus lost because the window was deactivated or a popup opened is not checked.
        if (inside && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (auto* edit = qobject_cast<QLineEdit*>(watched)) TabEditExit(edit, next);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TCommPage::FormDataChange() {
    // Ignored while filling, so loading the page never marks the project as modified.
    if (project_ && !CommFilling) project_->SetModified();
}

void TCommPage::TabCheckBoxClick(int line) {
    if (!project_ || CommFilling) return;
    project_->SetModified();
    // The line is stored first, then its row is refreshed so that the enabled state of the system
    // edit follows the check box.
    StoreCommLine(line);
    RefreshCommLine(commLineRow(ioBoard(), line));
}

void TCommPage::SpaceComboBoxChange(int line) {
    if (!project_ || CommFilling) return;
    project_->SetModified();
    Line& l = lines_[static_cast<std::size_t>(line)];
    // In family 6, a begin text that is not valid for the new space sends focus to the begin edit,
    // and nothing is stored.
    if (family() == 6 && !beginEntryValid(6, spaceCodeOfLine(line), s(l.begin->text()))) {
        l.begin->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The whole page is stored and refilled, because a new space can change how the begin value is
    // shown and which extra edits appear.
    if (!StoreCommPage()) return;
    FillCommPage();
    l.space->setFocus(Qt::OtherFocusReason);
    // If the new family 7 position has a file number and its edit is enabled, focus moves on to
    // that edit.
    if (family() == Family7 && family7HasFileNumber(l.space->currentIndex()) &&
        l.spaceS->isEnabled())
        l.spaceS->setFocus(Qt::OtherFocusReason);
}

}  // namespace kyr
