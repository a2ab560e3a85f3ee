/*
 * Lists every address use of one project window's project in a sortable, filterable table and
 * moves address ranges on request. Refresh rebuilds all rows from listReferences and findOverlaps,
 * keeping the sort column and reapplying the filter; each row's Address cell keeps its index into
 * refs_, which GoToRow uses after sorting has reordered the rows. The file form is held through a
 * QPointer, so each action first checks that the project window still exists. MoveBtnClick
 * collects the typed range in a dialog and hands it to MoveAddresses, which parses, plans, asks,
 * applies and then calls Refresh.
 */
#include "app/XrefForm.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "app/AppTexts.h"
#include "app/FileForm.h"
#include "app/MainForm.h"
#include "edit/CrossRefTexts.h"
#include "model/DataClass.h"
#include "model/PlcTables.h"
#include "model/UserDialog.h"
#include "qt/QtText.h"

namespace kyr {

namespace {

// Each Text3 holds the Czech, German and English wording, in that order.
constexpr Text3 TitleTail{" - Křížové odkazy", " - Querverweise", " - Cross-reference"};
constexpr Text3 Filter{"&Hledat:", "&Suchen:", "&Filter:"};
constexpr Text3 MoveButton{"&Přesunout adresy...", "Adressen &verschieben...", "&Move addresses..."};
constexpr Text3 MoveTitle{"Přesunout adresy", "Adressen verschieben", "Move addresses"};
constexpr Text3 FromLabel{"&Od:", "&Von:", "&From:"};
constexpr Text3 ToLabel{"&Do:", "&Bis:", "&To:"};
constexpr Text3 StartLabel{"&Nový začátek:", "&Neuer Anfang:", "&New start:"};
constexpr Text3 SystemLabel{"S&ystém:", "S&ystem:", "S&ystem:"};
constexpr Text3 SpaceLabel{"&Oblast:", "&Bereich:", "S&pace:"};
constexpr Text3 Overlaps{"Překrývá se s: ", "Überschneidet sich mit: ", "Overlaps: "};
// Column titles, in the order of the Column enum.
constexpr Text3 Titles[] = {
    {"Adresa", "Adresse", "Address"},   {"Systém", "System", "System"},
    {"Oblast", "Bereich", "Space"},     {"Velikost", "Größe", "Size"},
    {"Použito v", "Verwendet in", "Used by"}, {"Role", "Rolle", "Role"},
};
// Lines of the move's preview in its question; the rest is counted.
constexpr std::size_t PreviewLines = 20;
// Background of every cell of a row whose use overlaps another use.
const QColor OverlapColour(0xff, 0xe0, 0xb0);
// SortKeyRole holds the value TSortItem compares; RefIndexRole, set on the Address cell only,
// holds the row's index into refs_.
constexpr int SortKeyRole = Qt::UserRole;
constexpr int RefIndexRole = Qt::UserRole + 1;

// A cell that sorts by its key (numbers, the start order) instead of its text.
class TSortItem : public QTableWidgetItem {
public:
    TSortItem(const QString& text, const QVariant& key) : QTableWidgetItem(text) {
        setData(SortKeyRole, key);
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    // When either key is a string, both compare as text without case; otherwise both compare as
    // 64-bit integers, so numbers sort by value and not as text (e.g. 9 before 10).
    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant a = data(SortKeyRole);
        const QVariant b = other.data(SortKeyRole);
        if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
            return a.toString().compare(b.toString(), Qt::CaseInsensitive) < 0;
        return a.toLongLong() < b.toLongLong();
    }
};

// Address order inside a space: the space's code above the address.
qlonglong spaceAddressKey(const Reference& r) {
    // Example: space code 3, address 0x10, spaceByte 0xC0 gives 0x3001003; the space code decides
    // first as long as the address fits in 16 bits, and the top two bits of spaceByte decide last.
    return (static_cast<qlonglong>(r.spaceCode()) << 24) | (static_cast<qlonglong>(r.address) << 8) |
           (r.spaceByte >> 6);
}

}  // namespace

TXrefForm::TXrefForm(TKyrFileForm& fileForm) : fileForm_(&fileForm) {
    setObjectName("XrefForm");
    // The form is deleted when its window is closed, which is why fileForm_ is the only link kept
    // to the project window.
    setAttribute(Qt::WA_DeleteOnClose);
    filterLabel_ = new QLabel(this);
    filterEdit_ = new QLineEdit(this);
    filterEdit_->setObjectName("FilterEdit");
    filterEdit_->setClearButtonEnabled(true);
    filterLabel_->setBuddy(filterEdit_);
    moveBtn_ = new QPushButton(this);
    moveBtn_->setObjectName("MoveBtn");
    grid_ = new QTableWidget(0, ColumnCount, this);
    grid_->setObjectName("XrefGrid");
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setSortingEnabled(true);
    // The filter catches Enter and Return in the grid, see eventFilter.
    grid_->installEventFilter(this);

    auto* top = new QHBoxLayout;
    top->addWidget(filterLabel_);
    top->addWidget(filterEdit_, 1);
    top->addWidget(moveBtn_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);

    connect(filterEdit_, &QLineEdit::textChanged, this, &TXrefForm::ApplyFilter);
    connect(moveBtn_, &QPushButton::clicked, this, &TXrefForm::MoveBtnClick);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { GoToRow(row); });
    // Any activation in the MDI area reaches subWindowActivated, which refreshes only when it is
    // this form's window.
    connect(fileForm.mainForm().mdiArea(), &QMdiArea::subWindowActivated, this,
            &TXrefForm::subWindowActivated);
    SetLanguageTexts();
    Refresh();
    // The first view is sorted by the Space column's start-order key.
    grid_->sortItems(ColSpace);
}

TXrefForm::~TXrefForm() = default;

QSize TXrefForm::sizeHint() const {
    constexpr int ShownRows = 16;
    // Width is the frames, the vertical scroll bar and the sum of the columns as sized by Refresh.
    int width = 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < grid_->columnCount(); ++column) width += grid_->columnWidth(column);
    const QMargins margins = layout()->contentsMargins();
    // A character's room beside the columns, so that no pixel rounding brings a scroll bar.
    width += margins.left() + margins.right() + fontMetrics().averageCharWidth();
    // Height is the filter row, the spacing, the header, sixteen default rows, the frames and the
    // margins.
    const int height = layout()->itemAt(0)->sizeHint().height() + layout()->spacing() +
                       grid_->horizontalHeader()->sizeHint().height() +
                       ShownRows * grid_->verticalHeader()->defaultSectionSize() +
                       2 * grid_->frameWidth() + margins.top() + margins.bottom();
    // The filter row's own width is the least.
    return {std::max(width, layout()->itemAt(0)->sizeHint().width()), height};
}

void TXrefForm::SetLanguageTexts() {
    // After the project window is gone the QPointer is null and the title is left as it was.
    if (fileForm_)
        setWindowTitle(qs(fileForm_->project().DisplayName()) + qtr(TitleTail));
    filterLabel_->setText(qtr(Filter));
    moveBtn_->setText(qtr(MoveButton));
    QStringList titles;
    for (const Text3& t : Titles) titles << qtr(t);
    grid_->setHorizontalHeaderLabels(titles);
    Refresh();
}

void TXrefForm::subWindowActivated(QMdiSubWindow* window) {
    // parentWidget() is the MDI subwindow that holds this form.
    if (window != nullptr && window == parentWidget()) Refresh();
}

void TXrefForm::Refresh() {
    // Without the project window the table keeps what it last showed.
    if (!fileForm_) return;
    const TKyrData& data = fileForm_->project();
    refs_ = listReferences(data);
    std::vector<Reference> sorted = refs_;
    sortBySpaceAndAddress(sorted);
    // The start order is the Space column's sort key.
    std::vector<qlonglong> rank(refs_.size());
    {
        std::vector<std::size_t> order(refs_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return spaceAddressKey(refs_[a]) < spaceAddressKey(refs_[b]);
        });
        for (std::size_t r = 0; r < order.size(); ++r) rank[order[r]] = static_cast<qlonglong>(r);
    }
    // overlaps[i] is the index in refs_ of a use that use i overlaps, when it is zero or more.
    const std::vector<int> overlaps = findOverlaps(data, refs_);

    // The sort is read before the rebuild and set back after it; sorting is off while filling,
    // because with it on each setItem could move rows that are still being filled.
    const int sortColumn = grid_->horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder sortOrder = grid_->horizontalHeader()->sortIndicatorOrder();
    grid_->setSortingEnabled(false);
    grid_->clearContents();
    grid_->setRowCount(static_cast<int>(refs_.size()));
    for (std::size_t i = 0; i < refs_.size(); ++i) {
        const Reference& r = refs_[i];
        const int row = static_cast<int>(i);
        const QString usedBy = qs(usedByText(r));
        // The array is indexed by Column, so its order must match the enum. Terminal spaces get
        // system key -1, below system numbers of zero and more.
        TSortItem* cells[] = {
            new TSortItem(qs(r.addressText), spaceAddressKey(r)),
            new TSortItem(qs(r.systemText), r.terminalSpace() ? -1 : r.system),
            new TSortItem(qs(r.spaceText), rank[i]),
            new TSortItem(QString::number(r.size), r.size),
            new TSortItem(usedBy, usedBy),
            new TSortItem(qs(roleText(r.role)), static_cast<int>(r.role)),
        };
        cells[ColAddress]->setData(RefIndexRole, row);
        const int other = overlaps[i];
        for (int c = 0; c < ColumnCount; ++c) {
            // Every cell of an overlapping row gets the colour and a tooltip naming the other
            // use's space, address and users.
            if (other >= 0) {
                const Reference& o = refs_[static_cast<std::size_t>(other)];
                cells[c]->setBackground(OverlapColour);
                cells[c]->setToolTip(qtr(Overlaps) + qs(o.spaceText + " " + o.addressText) + ", " +
                                     qs(usedByText(o)));
            }
            grid_->setItem(row, c, cells[c]);
        }
    }
    grid_->setSortingEnabled(true);
    grid_->sortItems(sortColumn, sortOrder);
    // Columns are sized after the rows exist; sizeHint relies on these widths.
    grid_->resizeColumnsToContents();
    // The new rows start shown, so the filter is applied again.
    ApplyFilter();
}

void TXrefForm::ApplyFilter() {
    const QString filter = filterEdit_->text().trimmed();
    // Example: filter "D 100" gives compact "D100", which finds a row whose space text is "D" and
    // address text "100".
    const QString compact = QString(filter).remove(' ');
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const QString address = grid_->item(row, ColAddress)->text();
        const QString spaced = grid_->item(row, ColSpace)->text() + address;
        const bool shown = filter.isEmpty() || address.contains(filter, Qt::CaseInsensitive) ||
                           spaced.contains(compact, Qt::CaseInsensitive) ||
                           grid_->item(row, ColUsedBy)->text().contains(filter, Qt::CaseInsensitive);
        grid_->setRowHidden(row, !shown);
    }
}

void TXrefForm::GoToRow(int row) {
    // currentRow is -1 when no row is current, so the range is checked here.
    if (!fileForm_ || row < 0 || row >= grid_->rowCount()) return;
    const int index = grid_->item(row, ColAddress)->data(RefIndexRole).toInt();
    if (index < 0 || index >= static_cast<int>(refs_.size())) return;
    fileForm_->GoToReference(refs_[static_cast<std::size_t>(index)]);
}

bool TXrefForm::eventFilter(QObject* object, QEvent* event) {
    if (object == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only Enter and Return are consumed; every other key reaches the grid.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            GoToRow(grid_->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(object, event);
}

void TXrefForm::MoveBtnClick() {
    if (!fileForm_) return;
    QDialog dialog(this);
    dialog.setObjectName("MoveDlg");
    dialog.setWindowTitle(qtr(MoveTitle));
    auto* system = new QLineEdit(&dialog);
    system->setObjectName("SystemEdit");
    auto* space = new QComboBox(&dialog);
    space->setObjectName("SpaceComboBox");
    // The space box is editable, so any space name can be typed; the list offers the family's word
    // spaces and the first terminal space.
    space->setEditable(true);
    const TKyrData& data = fileForm_->project();
    for (std::string_view name : plcSpaceNames(data.PlcFamily(), SpaceList::Word))
        space->addItem(qs(name));
    space->addItem(qs(terminalSpaceName(FirstTerminalSpace)));
    auto* from = new QLineEdit(&dialog);
    from->setObjectName("FromEdit");
    auto* to = new QLineEdit(&dialog);
    to->setObjectName("ToEdit");
    auto* start = new QLineEdit(&dialog);
    start->setObjectName("StartEdit");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(qtr(apptexts::Ok));
    buttons->button(QDialogButtonBox::Cancel)->setText(qtr(apptexts::Cancel));
    auto* form = new QFormLayout(&dialog);
    // Without system numbers the system edit is hidden but still read; its text then is empty.
    if (!data.HasNoSystemNumbers()) form->addRow(qtr(SystemLabel), system);
    else system->hide();
    form->addRow(qtr(SpaceLabel), space);
    form->addRow(qtr(FromLabel), from);
    form->addRow(qtr(ToLabel), to);
    form->addRow(qtr(StartLabel), start);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        // An empty To takes From's text, so a single address is moved.
        const TypedMove typed{us(system->text()), us(space->currentText()), us(from->text()),
                              us(to->text().isEmpty() ? from->text() : to->text()),
                              us(start->text())};
        // The dialog closes only when the move ran; on a refusal or a No it stays open for another
        // try.
        if (MoveAddresses(typed)) dialog.accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    dialog.exec();
}

bool TXrefForm::MoveAddresses(const TypedMove& typed) {
    // StoreAll must succeed first, so that the model holds what the open editors show before the
    // move is parsed.
    if (!fileForm_ || !fileForm_->StoreAll()) return false;
    TKyrData& data = fileForm_->project();
    const MoveParse parsed = parseMove(data, typed);
    if (!parsed.move) {
        showError(parsed.error);
        return false;
    }
    const MovePlan plan = planMove(data, *parsed.move);
    if (!plan.ok()) {
        showError(plan.error);
        return false;
    }
    // An empty plan is reported and counts as refused, so the dialog stays open.
    if (plan.changes.empty()) {
        showInformation(kyr::tr(texts::TitleKyr), kyr::tr(xreftexts::NothingToMove));
        return false;
    }
    // The question gives the count, then at most PreviewLines lines "space address -> new address
    // users", then "..." when there are more.
    std::string text = std::string(kyr::tr(xreftexts::MoveQuestionHead)) +
                       std::to_string(plan.changes.size()) +
                       std::string(kyr::tr(xreftexts::MoveQuestionTail)) + "\n";
    for (std::size_t i = 0; i < plan.changes.size() && i < PreviewLines; ++i) {
        const MoveChange& c = plan.changes[i];
        text += "\n" + c.ref.spaceText + " " + c.ref.addressText + " -> " + c.addressText + "   " +
                usedByText(c.ref);
    }
    if (plan.changes.size() > PreviewLines) text += "\n...";
    if (!askYesNo(MsgKind::Question, kyr::tr(texts::TitleConfirm), text)) return false;
    // The fields move screen by screen, each screen's share one step of its undo history;
    // the EXD and communication rows after them.
    std::map<int, MovePlan> screens;
    MovePlan rows;
    for (const MoveChange& change : plan.changes) {
        if (change.ref.place == RefPlace::Screen) screens[change.ref.screenIndex].changes.push_back(change);
        else rows.changes.push_back(change);
    }
    for (const auto& [index, part] : screens)
        fileForm_->ChangeScreen(data.Screen(index), [&data, &part] { applyMove(data, part); });
    applyMove(data, rows);
    // Afterwards the project is marked modified, the project window is told and the list is read
    // again.
    data.SetModified();
    fileForm_->ProjectChanged();
    Refresh();
    return true;
}

}  // namespace kyr
