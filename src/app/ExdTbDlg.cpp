/*
 * Edits one EXD table through an ExdGrid model (grid_), which holds the 16×3 cells, while the
 * QTableWidget only mirrors it: fillGrid copies the model into the items, and cellEdited and
 * takeEditorText copy typed text back. A cell is checked when it is left, either by moving the
 * current cell (StringGrid1SelectCell) or by focus leaving the grid (focusChanged, then
 * StringGrid1Exit). Both go through checkCell, which may ask a question, refills the grid and
 * reopens the editor on the cell the check names. The filling_ flag marks programmatic changes,
 * and checking_ stops a running check's own message boxes and focus moves from starting another.
 * Row drags are reverted in the header and replayed as model moves, Ctrl+Z goes to the model's
 * undo, and OK writes number, name and cells into the table.
 */
#include "app/ExdTbDlg.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "app/AppTexts.h"
#include "edit/ExdTexts.h"
#include "model/Charset.h"
#include "model/DataClass.h"
#include "model/ExdTab.h"
#include "model/UserDialog.h"
#include "qt/QtText.h"

namespace kyr {

namespace {

inline constexpr Text3 Title{"EXD tabulka", "EXD-Tabelle", "EXD Table"};
inline constexpr Text3 NumberHint{"Číslo tabulky (0..9)", "Tabellennummer (0..9)",
                                  "Table number (0..9)"};
inline constexpr Text3 NameHint{"Název tabulky", "Tabellenname", "Table name"};

// Grid columns count from 0, while the ExdColumn values used here count from 1. gridColumn
// subtracts 1 and exdColumn adds it back, so grid column 0 is the column whose enum value is 1.
constexpr int ColumnCount = 3;
// The longest table name the name box accepts, in characters.
constexpr int NameLength = 255;
// The widest Space and Address texts a cell shows, for the column widths.
constexpr const char* WidestCell = "SYSDATA255";
// Three characters, matching the number box's setMaxLength(3); the box is made twice as wide as
// this text.
constexpr const char* WidestTableNumber = "000";

int gridColumn(ExdColumn column) { return static_cast<int>(column) - 1; }
ExdColumn exdColumn(int gridColumn) { return static_cast<ExdColumn>(gridColumn + 1); }

// The cell editor: a plain line edit; Ctrl+Z in an editor whose text is still the cell's
// goes to the dialog's undo instead of the line edit's own.
class TExdCellDelegate : public QStyledItemDelegate {
public:
    // undo is the dialog's own undo, called from eventFilter when Ctrl+Z should not stay inside
    // the line edit.
    TExdCellDelegate(std::function<void()> undo, QObject* parent)
        : QStyledItemDelegate(parent), undo_(std::move(undo)) {}

    // Remembers the editor it creates so the grid can reach the open editor through editor(). Only
    // the latest one is kept, and the QPointer turns null when that widget is deleted.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        editor_ = edit;
        return edit;
    }
    // initial_ is the cell's text at the moment the editor opens; eventFilter compares against it
    // to tell whether anything has been typed.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        QStyledItemDelegate::setEditorData(editor, index);
        initial_ = index.data().toString();
    }
    // Clears editor_ only when the editor being destroyed is the tracked one, so a newer editor
    // opened meanwhile stays reachable.
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        if (editor == editor_) editor_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }
    QLineEdit* editor() const { return editor_; }

protected:
    // The view installs the delegate as an event filter on its editors. Ctrl+Z with unchanged text
    // is consumed here and runs undo_; once the text differs from initial_, the key passes on to
    // the line edit's own undo. Example: the cell shows "A1", the user types "A12" and presses
    // Ctrl+Z, so the line edit undoes its typing; pressing Ctrl+Z again at "A1" undoes the
    // dialog's last cell change.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && object == editor_ &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo) &&
            editor_->text() == initial_) {
            undo_();
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    std::function<void()> undo_;
    // mutable because the const delegate overrides set it.
    mutable QPointer<QLineEdit> editor_;
    mutable QString initial_;
};

}  // namespace

// The grid: three cell columns under the titles, the row numbers in the movable vertical
// header, no scroll bars (it is as large as its 16 rows).
class TExdGridWidget : public QTableWidget {
public:
    // Every cell gets an item here, so item(row, column) is never null later in fillGrid,
    // cellEdited and takeEditorText. AllEditTriggers opens the editor on a click or on typing. The
    // items are created before the form connects cellChanged, so they raise no edits.
    TExdGridWidget(std::function<void()> undo, QWidget* parent)
        : QTableWidget(ExdGrid::RowCount, ColumnCount, parent),
          delegate_(new TExdCellDelegate(std::move(undo), this)) {
        setItemDelegate(delegate_);
        setEditTriggers(QAbstractItemView::AllEditTriggers);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        setTabKeyNavigation(true);
        // A movable header lets the user drag a row by its number; StringGrid1RowMoved puts the
        // section back and moves the rows in the model instead.
        verticalHeader()->setSectionsMovable(true);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
        horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        QStringList numbers;
        for (int row = 1; row <= ExdGrid::RowCount; ++row) numbers << QString::number(row);
        setVerticalHeaderLabels(numbers);
        for (int row = 0; row < ExdGrid::RowCount; ++row)
            for (int column = 0; column < ColumnCount; ++column)
                setItem(row, column, new QTableWidgetItem);
    }

    QLineEdit* openEditor() const { return delegate_->editor(); }
    // Closes the open editor without taking its text.
    void discardEditor() {
        // closeEditor does not commit the editor's data, so the cell keeps its item text.
        if (QLineEdit* editor = delegate_->editor()) closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    void fitRows() {
        // Rows are one and a half font heights tall, for example 14 + 7 = 21 pixels for a 14-pixel
        // font; the minimum is set too, so the header cannot make them smaller.
        const int height = fontMetrics().height() + fontMetrics().height() / 2;
        verticalHeader()->setMinimumSectionSize(height);
        verticalHeader()->setDefaultSectionSize(height);
    }

private:
    TExdCellDelegate* delegate_;
};

// grid_ is built from data but stays empty of the table's content until FormShow loads it; the
// constructor only builds widgets, layout and connections.
TExdTabForm::TExdTabForm(TExdTab& table, TKyrData& data, QWidget* parent)
    : QDialog(parent), table_(table), data_(data), grid_(data) {
    setObjectName("ExdTabForm");
    stringGrid1_ = new TExdGridWidget([this] { UndoCellChange(); }, this);
    stringGrid1_->setObjectName("StringGrid1");
    tabNoEdit_ = new QLineEdit(this);
    tabNoEdit_->setObjectName("TabNoEdit");
    tabNoEdit_->setMaxLength(3);
    // Twice the advance of "000", which leaves room for the frame and margins.
    tabNoEdit_->setMaximumWidth(tabNoEdit_->fontMetrics().horizontalAdvance(WidestTableNumber) * 2);
    commentEdit_ = new QLineEdit(this);
    commentEdit_->setObjectName("CommentEdit");
    commentEdit_->setMaxLength(NameLength);
    auto* bevel = new QFrame(this);
    bevel->setObjectName("Bevel1");
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    okBtn_ = new QPushButton(this);
    okBtn_->setObjectName("OkBtn");
    // OK is the default button, so Enter in the line edits presses it; Cancel is kept from
    // becoming the default when it has the focus.
    okBtn_->setDefault(true);
    cancelBtn_ = new QPushButton(this);
    cancelBtn_->setObjectName("CancelBtn");
    cancelBtn_->setAutoDefault(false);
    undoAction_ = new QAction(this);
    undoAction_->setObjectName("UndoAction");
    undoAction_->setShortcut(QKeySequence::Undo);
    // With this context, Ctrl+Z pressed anywhere inside the dialog reaches UndoCellChange, unless
    // the focused widget takes the key itself.
    undoAction_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(undoAction_);

    auto* top = new QHBoxLayout;
    top->addWidget(tabNoEdit_);
    top->addWidget(commentEdit_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBtn_);
    buttons->addWidget(cancelBtn_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(stringGrid1_, 1);
    layout->addWidget(bevel);
    layout->addLayout(buttons);
    // Fixed size: the dialog takes the layout's size hint, and the grid (AdjustToContents, no
    // scroll bars) asks for all 16 rows.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(tabNoEdit_, commentEdit_);
    setTabOrder(commentEdit_, stringGrid1_);
    setTabOrder(stringGrid1_, okBtn_);
    setTabOrder(okBtn_, cancelBtn_);

    connect(okBtn_, &QPushButton::clicked, this, &TExdTabForm::OkBtnClick);
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
    connect(undoAction_, &QAction::triggered, this, &TExdTabForm::UndoCellChange);
    connect(stringGrid1_, &QTableWidget::currentCellChanged, this,
            &TExdTabForm::StringGrid1SelectCell);
    connect(stringGrid1_, &QTableWidget::cellChanged, this, &TExdTabForm::cellEdited);
    connect(stringGrid1_->verticalHeader(), &QHeaderView::sectionMoved, this,
            &TExdTabForm::StringGrid1RowMoved);
    // focusChanged is application-wide, so the connection is kept for the destructor to cut.
    focusConnection_ = connect(qApp, &QApplication::focusChanged, this, &TExdTabForm::focusChanged);
}

// The focus moves while the dialog's widgets go away: the check must not run then.
TExdTabForm::~TExdTabForm() { disconnect(focusConnection_); }

void TExdTabForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// Runs on every show, so a dialog shown again after Cancel starts from the table's content again.
// The current cell is set under filling_, so StringGrid1SelectCell does not check a previously
// current cell. The focus then goes to the number box.
void TExdTabForm::FormShow() {
    SetLanguageTexts();
    grid_.load(table_);
    fillGrid();
    stringGrid1_->fitRows();
    tabNoEdit_->setText(QString::number(table_.Number()));
    commentEdit_->setText(qs(cp1250ToUtf8(table_.Name())));
    filling_ = true;
    stringGrid1_->setCurrentCell(0, 0);
    filling_ = false;
    tabNoEdit_->setFocus();
}

// Each column is as wide as the wider of its title and WidestCell, plus two average character
// widths. For example, a 70-pixel title against a 60-pixel WidestCell gives 70 + margin.
void TExdTabForm::SetLanguageTexts() {
    setWindowTitle(qtr(Title));
    okBtn_->setText(qtr(apptexts::Ok));
    cancelBtn_->setText(qtr(apptexts::Cancel));
    tabNoEdit_->setToolTip(qtr(NumberHint));
    commentEdit_->setToolTip(qtr(NameHint));
    // The first column's title comes from the data's family name, not from a fixed text.
    const QStringList titles{qs(data_.FamilyLongName()), qtr(exdtexts::SpaceTitle),
                             qtr(exdtexts::AddressTitle)};
    stringGrid1_->setHorizontalHeaderLabels(titles);
    const QFontMetrics metrics = stringGrid1_->fontMetrics();
    const int margin = metrics.averageCharWidth() * 2;
    for (int column = 0; column < ColumnCount; ++column) {
        const int width = std::max(metrics.horizontalAdvance(titles[column]),
                                   metrics.horizontalAdvance(WidestCell));
        stringGrid1_->setColumnWidth(column, width + margin);
    }
}

// True for the grid and for anything inside it, such as the open cell editor or the viewport.
bool TExdTabForm::inGrid(const QWidget* widget) const {
    return widget != nullptr && (widget == stringGrid1_ || stringGrid1_->isAncestorOf(widget));
}

// filling_ makes cellEdited ignore the cellChanged signals that these setText calls raise, so the
// model is not written back with its own texts.
void TExdTabForm::fillGrid() {
    filling_ = true;
    for (int row = 0; row < ExdGrid::RowCount; ++row) {
        for (int column = 0; column < ColumnCount; ++column)
            stringGrid1_->item(row, column)->setText(qs(grid_.cell(row, exdColumn(column))));
    }
    filling_ = false;
}

// Runs when an item's text changes after the user commits an edit, and stores that text as the
// model's cell.
void TExdTabForm::cellEdited(int row, int column) {
    if (filling_) return;
    const QTableWidgetItem* item = stringGrid1_->item(row, column);
    grid_.setCell(row, exdColumn(column), item->text().toStdString());
}

// Copies the editor's uncommitted text into both model and item, so a check or OK sees what is
// typed. filling_ keeps cellEdited from storing it a second time. It does nothing when no editor
// is open or no cell is current.
void TExdTabForm::takeEditorText() {
    const QLineEdit* editor = stringGrid1_->openEditor();
    const int row = stringGrid1_->currentRow();
    const int column = stringGrid1_->currentColumn();
    if (editor == nullptr || row < 0 || column < 0) return;
    grid_.setCell(row, exdColumn(column), editor->text().toStdString());
    filling_ = true;
    stringGrid1_->item(row, column)->setText(editor->text());
    filling_ = false;
}

// Moves the current cell under filling_, so the move does not run a check of the cell being left,
// then opens the editor on the new cell.
void TExdTabForm::editCell(int row, ExdColumn column) {
    filling_ = true;
    stringGrid1_->setCurrentCell(row, gridColumn(column));
    filling_ = false;
    stringGrid1_->editItem(stringGrid1_->item(row, gridColumn(column)));
}

// leaveCell checks (and may complete or normalise) the cell. An Ask result becomes a Yes/No
// question, whose answer answerDeleteLine turns into the final result. The grid is refilled in
// every case because the model may have changed. On failure the message, if any, is shown and the
// editor reopens at check.row and check.column, which need not be the cell that was left.
bool TExdTabForm::checkCell(int row, ExdColumn column) {
    ExdCellCheck check = grid_.leaveCell(row, column);
    if (check.result == EditResult::Ask) {
        const Answer answer = dialogs().question(MsgKind::Question, kyr::tr(texts::TitleKyr),
                                                 check.message, Buttons::YesNo);
        check = grid_.answerDeleteLine(row, answer == Answer::Yes);
    }
    fillGrid();
    if (check.result == EditResult::Done) return true;
    if (!check.message.empty()) showError(check.message);
    editCell(check.row, check.column);
    return false;
}

// Ignored during programmatic moves (filling_), during a running check (checking_), when there was
// no previous cell (-1), and when the cell did not change. After a passing check the editor opens
// on the new cell; after a failing one checkCell has already put it back.
void TExdTabForm::StringGrid1SelectCell(int row, int column, int previousRow, int previousColumn) {
    if (filling_ || checking_ || previousRow < 0 || previousColumn < 0) return;
    if (row == previousRow && column == previousColumn) return;
    checking_ = true;
    const bool passed = checkCell(previousRow, exdColumn(previousColumn));
    checking_ = false;
    if (passed && row >= 0 && column >= 0) editCell(row, exdColumn(column));
}

// No current cell passes at once. The editor's text is taken first so the check sees uncommitted
// typing; on failure the focus returns to the grid.
bool TExdTabForm::StringGrid1Exit() {
    const int row = stringGrid1_->currentRow();
    const int column = stringGrid1_->currentColumn();
    if (row < 0 || column < 0) return true;
    takeEditorText();
    checking_ = true;
    const bool passed = checkCell(row, exdColumn(column));
    if (!passed) stringGrid1_->setFocus();
    checking_ = false;
    return passed;
}

// On failure the dialog beeps, shows the message and puts the focus back in the box. checking_
// stops the focus moves this causes from starting another check in focusChanged.
bool TExdTabForm::TabNoEditExit() {
    const ExdNumberCheck check =
        checkExdTableNumber(data_, table_, tabNoEdit_->text().toStdString());
    if (check.ok()) return true;
    checking_ = true;
    dialogs().beep();
    showError(check.message);
    tabNoEdit_->setFocus();
    checking_ = false;
    return false;
}

// Skipped while a check runs, while the dialog is hidden, and when the focus goes outside the
// dialog, for example to a message box. Leaving the number box checks the number. Leaving the grid
// for a widget outside it checks the current cell, while moves inside the grid are handled by
// StringGrid1SelectCell.
void TExdTabForm::focusChanged(QWidget* old, QWidget* now) {
    if (checking_ || !isVisible() || now == nullptr || !isAncestorOf(now)) return;
    if (now == cancelBtn_ || now == okBtn_) return;  // Cancel skips the checks; OK runs them
    if (old == tabNoEdit_) {
        TabNoEditExit();
        return;
    }
    if (inGrid(old) && !inGrid(now)) StringGrid1Exit();
}

// The header move is reverted under filling_ because moveSection emits sectionMoved again. The
// current cell must pass its check before any row moves. Then the editor is discarded, since
// StringGrid1Exit already took its text, and the model moves the row. Example: dragging the row
// numbered 3 to place 5 gives moveRow(2, 4).
void TExdTabForm::StringGrid1RowMoved(int, int oldVisual, int newVisual) {
    if (filling_) return;
    // The header only shows the numbers 1..16: it goes back, the rows move in the model.
    filling_ = true;
    stringGrid1_->verticalHeader()->moveSection(newVisual, oldVisual);
    filling_ = false;
    if (!StringGrid1Exit()) return;
    stringGrid1_->discardEditor();
    if (grid_.moveRow(oldVisual, newVisual)) fillGrid();
}

// The editor is discarded first so its text is not committed over the restored value. With nothing
// to undo, the dialog beeps. If the focus is in the grid, the editor reopens on the current cell.
void TExdTabForm::UndoCellChange() {
    stringGrid1_->discardEditor();
    if (!grid_.undo()) {
        dialogs().beep();
        return;
    }
    fillGrid();
    if (inGrid(QApplication::focusWidget())) stringGrid1_->editItem(stringGrid1_->currentItem());
}

// Typed cell text is taken first, and both checks must pass. The number is checked again only to
// read its parsed value, falling back to the table's current number when the check yields none.
// The name is converted from UTF-8 to CP1250 before the grid is stored.
void TExdTabForm::OkBtnClick() {
    takeEditorText();
    if (!TabNoEditExit() || !StringGrid1Exit()) return;
    const ExdNumberCheck number =
        checkExdTableNumber(data_, table_, tabNoEdit_->text().toStdString());
    table_.SetNumber(static_cast<std::uint8_t>(number.number.value_or(table_.Number())));
    table_.SetName(utf8ToCp1250(commentEdit_->text().toStdString()));
    grid_.store(table_);
    accept();
}

}  // namespace kyr
