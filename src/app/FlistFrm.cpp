/*
 * Shows the functions of one screen of a project as a read-only table, one row per function, with
 * the function's number in the row header. ShowFunctions rebuilds the whole grid from funcListRows
 * and the titles from funcListTitles. SelectFunction scrolls to a row and selects it without
 * reporting it, because the filling_ flag mutes the selection handler. User actions go back to the
 * owning project window: selection changes through ChildSelectionChanged, row drags through
 * ChangeScreen, double-clicks through EditFunction, and PageUp/PageDown through StepScreen.
 * active_ follows the MDI sub-window's active state and gates what is reported; closing clears
 * screen_ and tells the owner.
 */
#include "app/FlistFrm.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "app/FileForm.h"
#include "edit/FuncListRows.h"
#include "edit/FuncListTexts.h"
#include "model/DataClass.h"
#include "model/Screen.h"
#include "qt/QtText.h"

namespace kyr {

namespace {

// Widths of the data columns (keyword .. edit mode); a title that needs more gets more.
constexpr std::array<int, FuncListColumnCount - 1> ColumnWidths{49, 37, 73, 74, 52, 79};
// Least width of the row-number header; sizeHint also uses it as a floor.
constexpr int NumberColumnWidth = 24;
// Added to a title's text width when the title is wider than its preset column.
constexpr int TitlePadding = 12;
// Height the list opens with; it can be resized like any window.
constexpr int InitialHeight = 164;

}  // namespace

TFuncListForm::TFuncListForm(TKyrFileForm& owner, TKyrData& project)
    : owner_(owner), project_(project) {
    setObjectName("FuncListForm");
    grid_ = new QTableWidget(this);
    grid_->setObjectName("StringGrid1");
    // Column 0 of each FuncListRow, the function number, goes into the vertical header, so the
    // grid has one column fewer.
    grid_->setColumnCount(FuncListColumnCount - 1);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid_->setWordWrap(false);
    QHeaderView* numbers = grid_->verticalHeader();
    // Movable header sections let the user drag rows; StringGrid1RowMoved undoes the visual move
    // and changes the screen instead.
    numbers->setSectionsMovable(true);
    numbers->setMinimumWidth(NumberColumnWidth);
    numbers->setDefaultAlignment(Qt::AlignCenter);
    numbers->setSectionResizeMode(QHeaderView::Fixed);
    numbers->setDefaultSectionSize(fontMetrics().height() + 4);
    grid_->horizontalHeader()->setHighlightSections(false);
    // Key presses and focus on the grid reach eventFilter first.
    grid_->installEventFilter(this);

    connect(grid_, &QTableWidget::currentCellChanged, this,
            [this](int row) { StringGrid1SelectCell(row); });
    connect(grid_, &QTableWidget::cellDoubleClicked, this,
            [this](int row) { StringGrid1DblClick(row); });
    // A double-click on a row number acts like a double-click on the row.
    connect(numbers, &QHeaderView::sectionDoubleClicked, this,
            [this](int logical) { StringGrid1DblClick(logical); });
    connect(numbers, &QHeaderView::sectionMoved, this,
            [this](int, int from, int to) { StringGrid1RowMoved(from, to); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(grid_);
    // Starts with no screen: one blank, disabled row. Titles and column widths are set here, which
    // sizeHint needs before the resize below.
    ShowFunctions(nullptr);
    resize(sizeHint());
}

TFuncListForm::~TFuncListForm() = default;

QSize TFuncListForm::sizeHint() const {
    // The width sums the header, every column, both frame sides, the margins and the scroll bar,
    // so all columns fit without horizontal scrolling.
    int width = std::max(NumberColumnWidth, grid_->verticalHeader()->sizeHint().width());
    for (int column = 0; column < grid_->columnCount(); ++column) width += grid_->columnWidth(column);
    const QMargins margins = layout()->contentsMargins();
    width += 2 * grid_->frameWidth() + margins.left() + margins.right() +
             grid_->verticalScrollBar()->sizeHint().width();
    return {width, InitialHeight};
}

// With no screen the count is 0, so every index check rejects every row.
int TFuncListForm::functionCount() const { return screen_ ? screen_->FuncCount() : 0; }

void TFuncListForm::SetTitle() {
    QString title = qs(project_.DisplayName()) + qtr(funclisttexts::TitleSuffix);
    // For screen 12 the title ends in " [12]".
    if (screen_) title += QString(" [%1]").arg(screen_->Number());
    setWindowTitle(title);
}

void TFuncListForm::fillTitles() {
    const FuncListRow titles = funcListTitles(project_);
    const QFontMetrics metrics = grid_->horizontalHeader()->fontMetrics();
    for (int column = 1; column < FuncListColumnCount; ++column) {
        const QString title = qs(titles[static_cast<std::size_t>(column)]);
        grid_->setHorizontalHeaderItem(column - 1, new QTableWidgetItem(title));
        // Example: a title 60 pixels wide in the first column gets max(49, 60 + 12) = 72.
        const int width = std::max(ColumnWidths[static_cast<std::size_t>(column - 1)],
                                   metrics.horizontalAdvance(title) + TitlePadding);
        grid_->setColumnWidth(column - 1, width);
    }
}

void TFuncListForm::ShowFunctions(TKyrScreen* screen) {
    // Clearing and refilling emits currentCellChanged; filling_ keeps those signals from reaching
    // StringGrid1SelectCell and the owner.
    filling_ = true;
    screen_ = screen;
    lastSelectedRow_ = -1;
    SetTitle();
    fillTitles();
    grid_->clearSelection();
    grid_->setCurrentCell(-1, -1);
    const std::vector<FuncListRow> rows =
        screen ? funcListRows(*screen) : std::vector<FuncListRow>{};
    const bool any = !rows.empty();
    // An empty list keeps one row of disabled blank items, with no header or grid lines, instead
    // of zero rows.
    grid_->setRowCount(any ? static_cast<int>(rows.size()) : 1);
    grid_->verticalHeader()->setVisible(any);
    grid_->setShowGrid(any);
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const FuncListRow* row = any ? &rows[static_cast<std::size_t>(r)] : nullptr;
        if (row) grid_->setVerticalHeaderItem(r, new QTableWidgetItem(qs((*row)[0])));
        for (int column = 1; column < FuncListColumnCount; ++column) {
            auto* item = new QTableWidgetItem(row ? qs((*row)[static_cast<std::size_t>(column)])
                                                  : QString());
            if (!row) item->setFlags(Qt::NoItemFlags);
            grid_->setItem(r, column - 1, item);
        }
    }
    // Cleared again so the refilled grid starts with no current row.
    grid_->clearSelection();
    grid_->setCurrentCell(-1, -1);
    filling_ = false;
}

void TFuncListForm::SelectFunction(int index) {
    filling_ = true;
    // Any out-of-range index, including -1, clears the selection and the remembered row.
    if (index < 0 || index >= functionCount()) {
        grid_->clearSelection();
        grid_->setCurrentCell(-1, -1);
        lastSelectedRow_ = -1;
        filling_ = false;
        return;
    }
    const int rowHeight = std::max(1, grid_->rowHeight(0));
    // Whole rows that fit in the viewport. For example, 160 pixels at 20 per row gives 8. With
    // ScrollPerItem the scroll bar counts rows, so topRowShowing's result is used as its value.
    const int visible = std::max(1, grid_->viewport()->height() / rowHeight);
    const int top = std::max(0, grid_->rowAt(0));
    grid_->verticalScrollBar()->setValue(topRowShowing(index, top, visible, functionCount()));
    grid_->setCurrentCell(index, 0,
                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Remembered so that a later signal for this same row is not reported again as a change.
    lastSelectedRow_ = index;
    filling_ = false;
}

int TFuncListForm::SelectedFunction() const {
    // An inactive window, or a current row that is not selected, reports no function.
    if (!active_) return -1;
    const int row = grid_->currentRow();
    if (row < 0 || row >= functionCount()) return -1;
    return grid_->selectionModel()->isRowSelected(row, QModelIndex()) ? row : -1;
}

void TFuncListForm::StringGrid1SelectCell(int row) {
    // Ignores refills, an inactive window and a repeat of the row already reported.
    if (filling_ || !active_ || row == lastSelectedRow_) return;
    lastSelectedRow_ = row;
    if (row >= 0 && row < functionCount()) grid_->selectRow(row);
    owner_.ChildSelectionChanged(this);
}

void TFuncListForm::StringGrid1RowMoved(int from, int to) {
    // The header only shows the move; the screen's list is changed and the rows refilled
    // in their new order.
    {
        // Blocked so that moving the section back does not re-enter this handler.
        const QSignalBlocker block(grid_->verticalHeader());
        grid_->verticalHeader()->moveSection(to, from);
    }
    if (!screen_) return;
    TKyrScreen* screen = screen_;
    bool moved = false;
    // Runs inside ChangeScreen so the move is one undo step; moved stays false when MoveFunction
    // refuses.
    owner_.ChangeScreen(*screen, [&] { moved = screen->MoveFunction(from, to); });
    if (!moved) return;
    ShowFunctions(screen);
    SelectFunction(to);
    owner_.ChildSelectionChanged(this);
}

void TFuncListForm::StringGrid1DblClick(int row) {
    if (!screen_ || row < 0 || row >= functionCount()) return;
    TKyrScreen* screen = screen_;
    if (!owner_.EditFunction(*screen, row)) return;
    // Refills only if the list still shows the same screen after the dialog.
    if (screen_ != screen) return;
    ShowFunctions(screen);
    SelectFunction(row);
}

bool TFuncListForm::StringGrid1KeyDown(int key) {
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // PageUp steps to the previous screen and PageDown to the next. The selection is then
        // cleared.
        owner_.StepScreen(key == Qt::Key_PageUp);
        SelectFunction(-1);
        return true;
    case Qt::Key_Escape: closeWindow(); return true;
    default: return false;
    }
}

bool TFuncListForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_) {
        if (event->type() == QEvent::KeyPress &&
            StringGrid1KeyDown(static_cast<QKeyEvent*>(event)->key()))
            return true;
        // While active, focus entering the grid reports the selection to the owner.
        if (event->type() == QEvent::FocusIn && active_) owner_.ChildSelectionChanged(this);
    }
    return QWidget::eventFilter(watched, event);
}

void TFuncListForm::setActive(bool active) {
    // The owner is told only on a real change.
    if (active == active_) return;
    active_ = active;
    owner_.ChildSelectionChanged(this);
}

void TFuncListForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // hooked_ makes the sub-window connection once, however often the window is shown. There is
    // none while the window has no sub-window parent.
    if (hooked_) return;
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub) return;
    hooked_ = true;
    connect(sub, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates, Qt::WindowStates now) {
                setActive(now.testFlag(Qt::WindowActive));
            });
    // The starting state is whether the MDI area's active sub-window is this one.
    setActive(sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub);
}

void TFuncListForm::closeWindow() {
    // Closes the enclosing sub-window so its frame goes too; without one the form closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void TFuncListForm::closeEvent(QCloseEvent* event) {
    // State is reset before the owner is told; the close is always accepted.
    active_ = false;
    screen_ = nullptr;
    owner_.FuncListClosed(this);
    event->accept();
}

void TFuncListForm::SetLanguageTexts() {
    // Saved first because ShowFunctions resets lastSelectedRow_.
    const int selected = lastSelectedRow_;
    ShowFunctions(screen_);
    if (selected >= 0) SelectFunction(selected);
}

std::optional<ProjectSummary> TFuncListForm::projectSummary() const {
    return ProjectSummary{project_.IsModified(), project_.Origin(), project_.TermFamily()};
}

}  // namespace kyr
