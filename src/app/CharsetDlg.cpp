/*
 * Shows the terminal's codes 32..255 as a 32 × 7 grid drawn in the terminal font, and wraps that
 * grid in a dialog for composing a short text. The grid keeps one chosen code. It emits chosen
 * when that code changes and activated on a double click or Space. The dialog updates its code
 * label on chosen, and inserts the chosen code into its text edit on activated or on the Insert
 * button. Callers run setup before showing the dialog and read text() afterwards; the largest
 * count given to setup limits the text through the edit's growth rule.
 */
#include "app/CharsetDlg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AppTexts.h"
#include "edit/FieldDialogTexts.h"
#include "app/TerminalTextEdit.h"
#include "edit/FieldTexts.h"
#include "model/UserDialog.h"
#include "qt/QtText.h"
#include "render/TerminalFonts.h"

namespace kyr {

namespace {

// Padding in pixels on each side of the glyph, so a cell is the glyph size plus 4 in each
// dimension.
constexpr int CellPadding = 2;  // around the 12 × 20 glyph, the grid lines between cells
// 32 + 32 × 7 − 1 gives 255, the last code in the grid.
constexpr int LastCode = TCharSetGrid::FirstCode + TCharSetGrid::Columns * TCharSetGrid::Rows - 1;

QSize gridCell() {
    const QSize glyph = TerminalFonts::cellSize();
    return {glyph.width() + 2 * CellPadding, glyph.height() + 2 * CellPadding};
}

}  // namespace

// ---- grid ---------------------------------------------------------------------------------------

TCharSetGrid::TCharSetGrid(QWidget* parent) : QWidget(parent) {
    // Strong focus lets both Tab and a click give the grid the keyboard for the arrow keys.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TCharSetGrid::setCharSet(CharSet set) {
    set_ = set;
    update();
}

void TCharSetGrid::setChosenCode(int code) {
    // Clamping comes before the comparison, so a move past either end repeats the current code and
    // causes no repaint and no chosen signal. For example, Left on 32 clamps back to 32.
    const int c = std::clamp(code, FirstCode, LastCode);
    if (c == chosen_) return;
    chosen_ = c;
    update();
    emit chosen(c);
}

QSize TCharSetGrid::sizeHint() const {
    const QSize cell = gridCell();
    // The extra pixel fits the right and bottom grid lines of the last cells, which drawRect
    // paints one pixel past the cell width.
    return {Columns * cell.width() + 1, Rows * cell.height() + 1};
}

// For example, code 65 is offset 33, so it sits in column 1 and row 1. With 16 × 24 cells its
// rectangle is (16, 24, 16, 24).
QRect TCharSetGrid::cellRect(int code) const {
    const QSize cell = gridCell();
    return {columnOf(code) * cell.width(), rowOf(code) * cell.height(), cell.width(),
            cell.height()};
}

int TCharSetGrid::codeAtPoint(QPoint p) const {
    const QSize cell = gridCell();
    const int column = p.x() / cell.width();
    const int row = p.y() / cell.height();
    // The sign test is needed because integer division truncates toward zero: x = −5 would
    // otherwise give column 0.
    if (p.x() < 0 || p.y() < 0 || column >= Columns || row >= Rows) return -1;
    return codeAt(column, row);
}

void TCharSetGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QColor lines(0xc0, 0xc0, 0xc0);
    for (int code = FirstCode; code <= LastCode; ++code) {
        const QRect r = cellRect(code);
        const bool isChosen = code == chosen_;
        // The chosen cell is filled with the highlight colour while the grid has focus, and black
        // otherwise. Its glyph is then drawn white.
        if (isChosen) painter.fillRect(r, hasFocus() ? palette().color(QPalette::Highlight) : Qt::black);
        painter.setPen(lines);
        painter.drawRect(r);
        // Each code is drawn as a one-byte string holding that byte value.
        const std::string one(1, static_cast<char>(code));
        drawTerminalCodes(painter, r.topLeft() + QPoint(CellPadding, CellPadding), set_, one,
                          isChosen ? Qt::white : Qt::black);
    }
}

void TCharSetGrid::mousePressEvent(QMouseEvent* e) {
    // The grid takes focus even when the click lands outside every cell.
    setFocus(Qt::MouseFocusReason);
    const int code = codeAtPoint(e->position().toPoint());
    if (code >= 0) setChosenCode(code);
}

void TCharSetGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    const int code = codeAtPoint(e->position().toPoint());
    if (code < 0) return;
    setChosenCode(code);
    // The press before the double click has already chosen this code; activated is what asks the
    // dialog to insert it.
    emit activated(code);
}

void TCharSetGrid::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Left:
            // Codes run on from row to row, so Right from 63, the end of row 0, goes to 64 at the
            // start of row 1. The clamp stops the move at 32 and 255.
            return setChosenCode(chosen_ - 1);
        case Qt::Key_Right:
            return setChosenCode(chosen_ + 1);
        case Qt::Key_Up:
            // Up and Down move only inside the grid; in the top or bottom row the key does
            // nothing.
            if (rowOf(chosen_) > 0) setChosenCode(chosen_ - Columns);
            return;
        case Qt::Key_Down:
            if (rowOf(chosen_) < Rows - 1) setChosenCode(chosen_ + Columns);
            return;
        case Qt::Key_Home:
            return setChosenCode(codeAt(0, rowOf(chosen_)));
        case Qt::Key_End:
            return setChosenCode(codeAt(Columns - 1, rowOf(chosen_)));
        // Space activates the chosen code, just like a double click.
        case Qt::Key_Space:
            emit activated(chosen_);
            return;
        default:
            // Other keys go to the base handler, which ignores them, so the dialog still receives
            // keys such as Enter and Escape.
            QWidget::keyPressEvent(e);
    }
}

// ---- dialog -------------------------------------------------------------------------------------

TFormCharSet::TFormCharSet(QWidget* parent) : QDialog(parent) {
    setObjectName("FormCharSet");
    grid_ = new TCharSetGrid(this);
    grid_->setObjectName("CharSetGrid");
    codeLabel_ = new QLabel(this);
    codeLabel_->setObjectName("CodeLabel");
    textLabel_ = new QLabel(this);
    textLabel_->setObjectName("TextLabel");
    textEdit_ = new TTerminalTextEdit(this);
    textEdit_->setObjectName("TextEdit");
    textLabel_->setBuddy(textEdit_);
    insertBtn_ = new QPushButton(this);
    insertBtn_->setObjectName("InsertCharBtn");
    // Insert and Cancel are not auto-default, so Enter always reaches the default OK button.
    insertBtn_->setAutoDefault(false);
    okBtn_ = new QPushButton(this);
    okBtn_->setObjectName("OkBtn");
    okBtn_->setDefault(true);
    cancelBtn_ = new QPushButton(this);
    cancelBtn_->setObjectName("CancelBtn");
    cancelBtn_->setAutoDefault(false);

    connect(insertBtn_, &QPushButton::clicked, this, &TFormCharSet::InsertCharBtnClick);
    connect(grid_, &TCharSetGrid::activated, this, &TFormCharSet::InsertCharBtnClick);
    connect(grid_, &TCharSetGrid::chosen, this,
            [this](int code) { codeLabel_->setText(QString::number(code)); });
    connect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
    // The rule reads largestCount_ at the moment it is called, so the value from setup applies.
    // Before setup the count is 0 and any growth is refused.
    textEdit_->setGrowthRule([this](int newLength) {
        if (newLength <= largestCount_) return true;
        showError(kyr::tr(fieldtexts::TextTooLong));
        return false;
    });

    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(grid_);
    gridRow->addStretch();
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(textLabel_);
    textRow->addWidget(textEdit_, 1);
    textRow->addWidget(insertBtn_);
    textRow->addWidget(codeLabel_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBtn_);
    buttons->addWidget(cancelBtn_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(gridRow);
    layout->addLayout(textRow);
    layout->addLayout(buttons);
    // The dialog takes its size from the layout and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(grid_, insertBtn_);
    setTabOrder(insertBtn_, textEdit_);
    setTabOrder(textEdit_, okBtn_);
    setTabOrder(okBtn_, cancelBtn_);
    // Set here because setup's setChosenCode(FirstCode) emits nothing when the code is already 32,
    // so the label would otherwise stay empty.
    codeLabel_->setText(QString::number(grid_->chosenCode()));
    SetLanguageTexts();
}

void TFormCharSet::setup(int largestCount, CharSet set, std::string text) {
    // A negative count is treated as 0.
    largestCount_ = std::max(largestCount, 0);
    grid_->setCharSet(set);
    textEdit_->setCharSet(set);
    textEdit_->setVisibleChars(std::clamp(largestCount_, 8, 40));
    textEdit_->setCodes(std::move(text));
    // Every setup starts again from code 32; chosen is emitted only if the previous choice was
    // different.
    grid_->setChosenCode(TCharSetGrid::FirstCode);
    grid_->setFocus();
}

const std::string& TFormCharSet::text() const { return textEdit_->codes(); }

void TFormCharSet::InsertCharBtnClick() {
    // The code goes in as a one-byte string; the growth rule may refuse it, and then the text
    // stays unchanged.
    textEdit_->insertCodes(std::string(1, static_cast<char>(grid_->chosenCode())));
}

void TFormCharSet::SetLanguageTexts() {
    setWindowTitle(qtr(fielddlgtexts::CharSetTitle));
    textLabel_->setText(qtr(fielddlgtexts::ComposedText));
    insertBtn_->setText(qtr(fielddlgtexts::InsertCharacter));
    okBtn_->setText(qtr(apptexts::Ok));
    cancelBtn_->setText(qtr(apptexts::Cancel));
}

}  // namespace kyr
