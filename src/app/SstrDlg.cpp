/*
 * Builds the field-dialog form for a text picked from a numbered list: a two-column grid of number
 * and terminal-code rows, a character count, an optional default text and three edit flags. The
 * constructor reads stored values through loadSelectedText and fills the widgets. It connects the
 * check-box and count signals only after that, so loading triggers no handlers. The grid keeps
 * each row's raw codes as a QByteArray under CodesRole, and TTerminalTextDelegate paints and edits
 * them there. The grid editors and the default-text box share textMayGrow as their growth rule,
 * and it may raise the count spin box. checkKind validates a values() snapshot, and storeValues
 * writes that snapshot through storeSelectedText.
 */
#include "app/SstrDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "edit/FieldDialogTexts.h"
#include "edit/FieldTexts.h"
#include "model/Func.h"
#include "model/UserDialog.h"
#include "qt/QtText.h"
#include "render/TerminalFonts.h"

namespace kyr {

namespace {

enum Column { NumberColumn = 0, TextColumn = 1 };
// Pixel padding around codes in a grid cell. It is used for the delegate's paint offset, its size
// hint and the grid's row height, so all three agree.
constexpr int CellMargin = 3;
// Minimum grid height, in rows of the default row height.
constexpr int VisibleRows = 6;

// Sets the object name and returns the same pointer, so a widget can be created and named in one
// expression.
template <typename W>
W* named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// Builds the string with an explicit length so zero bytes inside the codes survive; a plain const
// char* copy would stop at the first zero.
std::string codesOf(const QModelIndex& index) {
    const QByteArray bytes = index.data(TTerminalTextDelegate::CodesRole).toByteArray();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Same explicit-length copy in the other direction, keeping zero bytes.
QByteArray bytesOf(const std::string& codes) {
    return QByteArray(codes.data(), static_cast<qsizetype>(codes.size()));
}

}  // namespace

// ---- delegate ----------------------------------------------------------------------------------

TTerminalTextDelegate::TTerminalTextDelegate(CharSet set, int chooserCount,
                                             TTerminalTextEdit::GrowthRule rule, QObject* parent)
    : QStyledItemDelegate(parent), set_(set), chooserCount_(chooserCount), rule_(std::move(rule)) {}

// The base class draws background, focus and selection from a copy whose display text is cleared,
// so no default text appears under the codes. The codes are then drawn on top, vertically centred.
// With the grid's row height of cell height + 2 * CellMargin, the top offset works out to exactly
// CellMargin.
void TTerminalTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    plain.text.clear();
    QStyledItemDelegate::paint(painter, plain, QModelIndex());
    // Selected rows use the highlighted-text colour so the codes stay readable on the selection
    // background.
    const bool selected = option.state & QStyle::State_Selected;
    const QColor ink = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    const QSize cell = TerminalFonts::cellSize();
    const QPoint at(option.rect.left() + CellMargin,
                    option.rect.top() + (option.rect.height() - cell.height()) / 2);
    painter->save();
    // Clipping keeps long texts from spilling into the neighbouring cell; save/restore undoes the
    // clip for later items.
    painter->setClipRect(option.rect);
    drawTerminalCodes(*painter, at, set_, codesOf(index), ink);
    painter->restore();
}

// Width follows the code count but never drops below 8 characters. For example, 3 codes with a
// cell width of 10 give 8 * 10 + 6 = 86 pixels.
QSize TTerminalTextDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const QSize cell = TerminalFonts::cellSize();
    const int chars = std::max<int>(static_cast<int>(codesOf(index).size()), 8);
    return {chars * cell.width() + 2 * CellMargin, cell.height() + 2 * CellMargin};
}

// Every editor gets the delegate's character set, chooser count and growth rule, so grid edits
// follow the same limits as the default-text box.
QWidget* TTerminalTextDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex&) const {
    auto* edit = new TTerminalTextEdit(parent);
    edit->setObjectName("GridTextEdit");
    edit->setCharSet(set_);
    edit->setChooserCount(chooserCount_);
    edit->setGrowthRule(rule_);
    return edit;
}

void TTerminalTextDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // Editors of any other type are left alone.
    if (auto* edit = qobject_cast<TTerminalTextEdit*>(editor)) edit->setCodes(codesOf(index));
}

// Writes under CodesRole, the role codesOf and rows() read; no display text is stored.
void TTerminalTextDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                         const QModelIndex& index) const {
    if (auto* edit = qobject_cast<TTerminalTextEdit*>(editor))
        model->setData(index, bytesOf(edit->codes()), CodesRole);
}

// ---- dialog ------------------------------------------------------------------------------------

TSstrForm::TSstrForm(TFunc& func, const FieldDialogContext& context, QWidget* parent)
    : TFieldForm(func, context, {true, true, false}, parent) {
    setObjectName("SstrForm");
    // The largest width bounds the count spin box (1..largest), the character chooser and the
    // default box's visible width.
    const int largest = this->context().largestWidth;
    // Called by both text editors before any edit that makes a text longer; returning false makes
    // the editor drop that edit.
    const auto growth = [this](int newLength) { return textMayGrow(newLength); };

    stringsGroup_ = named(new QGroupBox(this), "StringsGroup");
    stringGrid_ = named(new QTableWidget(0, 2, stringsGroup_), "StringGrid");
    // Only the text column gets the delegate; the number column uses plain item text. Parenting
    // the delegate to the grid ties its lifetime to the grid.
    stringGrid_->setItemDelegateForColumn(
        TextColumn, new TTerminalTextDelegate(this->context().charSet, largest, growth, stringGrid_));
    stringGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Row height equals the delegate's size-hint height, so painted codes sit centred with
    // CellMargin above and below.
    stringGrid_->verticalHeader()->setDefaultSectionSize(TerminalFonts::cellSize().height() +
                                                         2 * CellMargin);
    stringGrid_->horizontalHeader()->setStretchLastSection(true);
    // AnyKeyPressed lets typing start an edit directly, without a double click first.
    stringGrid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    stringGrid_->setMinimumHeight(VisibleRows * stringGrid_->verticalHeader()->defaultSectionSize());
    insertLineBtn_ = named(new QPushButton(stringsGroup_), "InsertLineBtn");
    deleteLineBtn_ = named(new QPushButton(stringsGroup_), "DeleteLineBtn");
    // Without autoDefault these buttons do not take over the Return key when they have focus.
    insertLineBtn_->setAutoDefault(false);
    deleteLineBtn_->setAutoDefault(false);
    connect(insertLineBtn_, &QPushButton::clicked, this, &TSstrForm::InsertLineBtnClick);
    connect(deleteLineBtn_, &QPushButton::clicked, this, &TSstrForm::DeleteLineBtnClick);

    charCountLabel_ = named(new QLabel(stringsGroup_), "CharCountLabel");
    charCountEdit_ = named(new QSpinBox(stringsGroup_), "CharCountEdit");
    charCountEdit_->setRange(1, largest);
    charCountLabel_->setBuddy(charCountEdit_);
    defaultCheck_ = named(new QCheckBox(stringsGroup_), "DefaultTextCheckBox");
    defaultEdit_ = named(new TTerminalTextEdit(stringsGroup_), "DefaultTextEdit");
    defaultEdit_->setCharSet(this->context().charSet);
    defaultEdit_->setChooserCount(largest);
    defaultEdit_->setGrowthRule(growth);
    // Visible width is clamped to 8..40 characters. For example, largest 60 shows 40 and largest 5
    // shows 8.
    defaultEdit_->setVisibleChars(std::clamp(largest, 8, 40));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(insertLineBtn_);
    buttons->addWidget(deleteLineBtn_);
    buttons->addStretch();
    auto* grid = new QGridLayout(stringsGroup_);
    grid->addWidget(stringGrid_, 0, 0, 1, 2);
    grid->addLayout(buttons, 0, 2);
    grid->addWidget(charCountLabel_, 1, 0);
    grid->addWidget(charCountEdit_, 1, 1, Qt::AlignLeft);
    grid->addWidget(defaultCheck_, 2, 0);
    grid->addWidget(defaultEdit_, 2, 1);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(1, 1);

    editGroup_ = named(new QGroupBox(this), "EditGroup");
    editableCheck_ = named(new QCheckBox(editGroup_), "EditableCheckBox");
    instantEditCheck_ = named(new QCheckBox(editGroup_), "InstantEditCheckBox");
    instantUpdateCheck_ = named(new QCheckBox(editGroup_), "InstantUpdateCheckBox");
    auto* edit = new QVBoxLayout(editGroup_);
    edit->addWidget(editableCheck_);
    edit->addWidget(instantEditCheck_);
    edit->addWidget(instantUpdateCheck_);
    edit->addStretch();

    auto* row = new QHBoxLayout;
    row->addWidget(stringsGroup_, 1);
    row->addWidget(editGroup_);
    body()->addLayout(row, 1);

    const SelectedTextValues v = loadSelectedText(rules(), func);
    sourceGroup()->load(v.source, v.binary, false);
    // Keeps a stored count larger than the current maximum inside the spin box range.
    charCountEdit_->setValue(std::min(v.chars, largest));
    // Makes the first row current when any rows exist.
    showRows(v.rows, 0);
    defaultCheck_->setChecked(v.hasDefault);
    defaultEdit_->setCodes(v.defaultText);
    editableCheck_->setChecked(v.editable);
    instantEditCheck_->setChecked(v.instantEdit);
    instantUpdateCheck_->setChecked(v.instantUpdate);
    // Applies the enabled states once by hand, because the toggled signals are not connected yet.
    // If editable is off, this also clears loaded instant flags.
    DefaultCheckClick();
    EditableCheckClick();
    connect(defaultCheck_, &QCheckBox::toggled, this, &TSstrForm::DefaultCheckClick);
    connect(editableCheck_, &QCheckBox::toggled, this, &TSstrForm::EditableCheckClick);
    // A new character count refreshes the form's description.
    connect(charCountEdit_, &QSpinBox::valueChanged, this, &TSstrForm::updateDescription);

    // The tab chain continues from the source group's last editor through this form's widgets in
    // visual order.
    setTabOrder(sourceGroup()->lastEdit(), stringGrid_);
    setTabOrder(stringGrid_, insertLineBtn_);
    setTabOrder(insertLineBtn_, deleteLineBtn_);
    setTabOrder(deleteLineBtn_, charCountEdit_);
    setTabOrder(charCountEdit_, defaultCheck_);
    setTabOrder(defaultCheck_, defaultEdit_);
    setTabOrder(defaultEdit_, editableCheck_);
    setTabOrder(editableCheck_, instantEditCheck_);
    setTabOrder(instantEditCheck_, instantUpdateCheck_);
    finishLayout();
    SetLanguageTexts();
}

// The verdict depends on the proposed length, the current count and the largest width. TooLong
// shows an error that ends with the maximum and refuses the edit. AskRaiseCount asks first; on
// yes, the count becomes the larger of count + 1 and the new length. For example, count 10 with
// length 14 gives 14.
bool TSstrForm::textMayGrow(int newLength) {
    const int largest = context().largestWidth;
    switch (txsTextGrowth(newLength, charCountEdit_->value(), largest)) {
        case TextGrowth::TooLong:
            showError(std::string(kyr::tr(fieldtexts::TextTooLongMax)) + std::to_string(largest));
            return false;
        case TextGrowth::AskRaiseCount:
            if (!askYesNo(MsgKind::Question, kyr::tr(texts::TitleConfirm), kyr::tr(fieldtexts::IncrementCount)))
                return false;
            charCountEdit_->setValue(std::max(charCountEdit_->value() + 1, newLength));
            return true;
        case TextGrowth::Accept:
            return true;
    }
    // Reached only for a value outside the listed cases, which is then accepted.
    return true;
}

// The default-text box is editable only while its check box is ticked.
void TSstrForm::DefaultCheckClick() {
    defaultEdit_->setEnabled(defaultCheck_->isChecked());
    updateDescription();
}

// Turning editable off also unchecks both instant flags, so values() never reports them set while
// editable is off.
void TSstrForm::EditableCheckClick() {
    const bool on = editableCheck_->isChecked();
    instantEditCheck_->setEnabled(on);
    instantUpdateCheck_->setEnabled(on);
    if (!on) {
        instantEditCheck_->setChecked(false);
        instantUpdateCheck_->setChecked(false);
    }
}

// Rebuilds the whole grid from the rows, replacing every item. The current row is clamped into
// range: current 5 with 3 rows selects row 2. With no rows, no current cell is set.
void TSstrForm::showRows(const std::vector<TxsRow>& rows, int current) {
    stringGrid_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const TxsRow& row = rows[static_cast<std::size_t>(r)];
        // The text column item holds only CodesRole data; its look comes entirely from the
        // delegate.
        stringGrid_->setItem(r, NumberColumn, new QTableWidgetItem(qs(row.number)));
        auto* text = new QTableWidgetItem;
        text->setData(TTerminalTextDelegate::CodesRole, bytesOf(row.text));
        stringGrid_->setItem(r, TextColumn, text);
    }
    if (!rows.empty()) stringGrid_->setCurrentCell(std::clamp(current, 0, stringGrid_->rowCount() - 1),
                                                   TextColumn);
}

// Reads the grid back in row order. A missing item yields an empty number or text instead of being
// skipped, so indexes stay aligned with grid rows.
std::vector<TxsRow> TSstrForm::rows() const {
    std::vector<TxsRow> out;
    for (int r = 0; r < stringGrid_->rowCount(); ++r) {
        const QTableWidgetItem* number = stringGrid_->item(r, NumberColumn);
        const QTableWidgetItem* text = stringGrid_->item(r, TextColumn);
        out.push_back({number ? us(number->text()) : std::string{},
                       text ? codesOf(stringGrid_->model()->index(r, TextColumn)) : std::string{}});
    }
    return out;
}

// Works on a copy of the rows. insertTxsRow returns the index of the new row, which becomes
// current after the rebuild, and focus goes back to the grid.
void TSstrForm::InsertLineBtnClick() {
    std::vector<TxsRow> r = rows();
    const int at = insertTxsRow(r, stringGrid_->currentRow());
    showRows(r, at);
    stringGrid_->setFocus();
    updateDescription();
}

// A refused delete reports the one-row minimum as an error when at most one row remains; any other
// refusal just beeps. After a delete, showRows clamps the same index, so removing the last row
// selects the new last row.
void TSstrForm::DeleteLineBtnClick() {
    std::vector<TxsRow> r = rows();
    const int current = stringGrid_->currentRow();
    if (deleteTxsRow(r, current) == EditResult::Refused) {
        if (r.size() <= 1) showError(kyr::tr(fieldtexts::AtLeastOneRow));
        else dialogs().beep();
        return;
    }
    showRows(r, current);
    updateDescription();
}

// Gathers the widget state into one record, mirroring what the constructor loaded.
SelectedTextValues TSstrForm::values() const {
    SelectedTextValues v;
    v.source = sourceGroup()->values();
    v.binary = sourceGroup()->binary();
    v.rows = rows();
    v.chars = charCountEdit_->value();
    v.hasDefault = defaultCheck_->isChecked();
    v.defaultText = defaultEdit_->codes();
    v.editable = editableCheck_->isChecked();
    v.instantEdit = instantEditCheck_->isChecked();
    v.instantUpdate = instantUpdateCheck_->isChecked();
    return v;
}

// The first row fault wins: its message is shown and the cursor moves to that row's number cell.
// Texts or a default longer than the count each need a yes before they are trimmed. A no on either
// returns false.
bool TSstrForm::checkKind() {
    const SelectedTextValues v = values();
    if (const auto fault = checkTxsRows(v.rows)) {
        showError(fault->message);
        stringGrid_->setCurrentCell(fault->row, NumberColumn);
        stringGrid_->setFocus();
        return false;
    }
    if (txsTextsTooLong(v) &&
        !askYesNo(MsgKind::Question, kyr::tr(texts::TitleConfirm), kyr::tr(fieldtexts::TextsTrimmed)))
        return false;
    if (txsDefaultTooLong(v) &&
        !askYesNo(MsgKind::Question, kyr::tr(texts::TitleConfirm), kyr::tr(fieldtexts::DefaultTrimmed)))
        return false;
    return true;
}

// Stores the current widget state as read by values(); the form itself is not changed.
void TSstrForm::storeValues(TFunc& target, const SourceRecord& record) const {
    storeSelectedText(values(), record, target);
}

// Base texts come first, then this form's own. Header labels are set here as well, so a language
// switch renames the columns.
void TSstrForm::SetLanguageTexts() {
    namespace t = fielddlgtexts;
    TFieldForm::SetLanguageTexts();
    stringsGroup_->setTitle(qtr(t::Strings));
    stringGrid_->setHorizontalHeaderLabels({qtr(t::NumberColumn), qtr(t::TextColumn)});
    insertLineBtn_->setText(qtr(t::InsertLine));
    deleteLineBtn_->setText(qtr(t::DeleteLine));
    charCountLabel_->setText(qtr(t::CharCount));
    defaultCheck_->setText(qtr(t::DefaultText));
    editGroup_->setTitle(qtr(t::Edit));
    editableCheck_->setText(qtr(t::Editable));
    instantEditCheck_->setText(qtr(t::InstantEdit));
    instantUpdateCheck_->setText(qtr(t::InstantUpdate));
}

}  // namespace kyr
