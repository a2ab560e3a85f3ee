/*
 * Provides a single-line editor over a byte string of terminal codes in one character set, drawn
 * cell by cell, plus drawTerminalCodes, which this editor and the grid delegate share for
 * painting. The editor's state is codes_, caret_ and anchor_; the selection is the span between
 * anchor and caret. Edits that make the text longer go through the growth_ callback first, in
 * insertCodes and replaceAll, while deletions never consult it. Typed and pasted text is mapped
 * from Unicode with unicodeToTerm, and copying maps back with termToUtf8. Return, Escape and Tab
 * are ignored so the surrounding view or dialog handles them.
 */
#include "app/TerminalTextEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "app/FieldDialogs.h"
#include "edit/FieldDialogTexts.h"
#include "model/UserDialog.h"
#include "qt/QtText.h"
#include "render/TerminalFonts.h"

namespace kyr {

namespace {

// Inner padding to the first cell; positionAt subtracts the same value.
constexpr int Margin = 4;
constexpr int FirstPrintable = 32;
constexpr int Delete = 127;

// Codes below 32, and 127, are refused as typed or pasted characters.
bool printableCode(std::uint8_t code) { return code >= FirstPrintable && code != Delete; }

}  // namespace

// Draws terminal codes: with the terminal fonts when they are registered, else with the
// characters the codes stand for in a fixed-pitch font (the same cells).
void drawTerminalCodes(QPainter& painter, QPoint topLeft, CharSet set, std::string_view codes,
                       const QColor& ink) {
    const QSize cell = TerminalFonts::cellSize();
    const TerminalFonts* fonts = TerminalFonts::active();
    if (fonts != nullptr && fonts->hasFace(set)) {
        fonts->drawText(painter, topLeft, set, codes, ink);
        return;
    }
    // Without a terminal face, each code is mapped to Unicode and centred in its own cell, so
    // positions match the terminal font path and the caret arithmetic. The pixel size is cell
    // height minus 6 so the glyph fits the cell.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(cell.height() - 6);
    painter.save();
    painter.setFont(font);
    painter.setPen(ink);
    QPoint at = topLeft;
    for (char c : codes) {
        const char32_t ch = termToUnicode(static_cast<std::uint8_t>(c), set);
        painter.drawText(QRect(at, cell), Qt::AlignCenter, QString::fromUcs4(&ch, 1));
        at.rx() += cell.width();
    }
    painter.restore();
}

TTerminalTextEdit::TTerminalTextEdit(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Input methods are off, so every character arrives through keyPressEvent and its printable
    // check.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TTerminalTextEdit::setCharSet(CharSet set) {
    set_ = set;
    update();
}

// Puts the caret at the end with no selection. It does not emit edited, so loading a value is not
// reported as an edit.
void TTerminalTextEdit::setCodes(std::string codes) {
    codes_ = std::move(codes);
    caret_ = anchor_ = static_cast<int>(codes_.size());
    update();
}

// At least one character, so the size hint never collapses to the margins.
void TTerminalTextEdit::setVisibleChars(int chars) {
    visibleChars_ = std::max(chars, 1);
    updateGeometry();
}

void TTerminalTextEdit::selectAll() {
    anchor_ = 0;
    caret_ = static_cast<int>(codes_.size());
    update();
}

QSize TTerminalTextEdit::sizeHint() const {
    const QSize cell = TerminalFonts::cellSize();
    return {visibleChars_ * cell.width() + 2 * Margin, cell.height() + 2 * Margin};
}

QSize TTerminalTextEdit::minimumSizeHint() const {
    const QSize cell = TerminalFonts::cellSize();
    return {4 * cell.width() + 2 * Margin, cell.height() + 2 * Margin};
}

// Every user edit ends here: repaint, then notify listeners.
void TTerminalTextEdit::changed() {
    update();
    emit edited();
}

// Erases [start, end) and collapses the selection to its start. It neither repaints nor emits;
// callers follow up with changed().
void TTerminalTextEdit::removeSelection() {
    if (!hasSelection()) return;
    codes_.erase(static_cast<std::size_t>(selectionStart()),
                 static_cast<std::size_t>(selectionEnd() - selectionStart()));
    caret_ = anchor_ = selectionStart();
}

// The new length accounts for the selection being replaced, and the growth rule is asked only when
// the text would get longer. For example, 5 codes with 2 selected plus 3 inserted gives 6, so it
// asks; inserting 2 gives 5, so it does not. A refusal leaves the text and selection untouched.
bool TTerminalTextEdit::insertCodes(const std::string& codes) {
    const int removed = selectionEnd() - selectionStart();
    const int newLength = static_cast<int>(codes_.size()) - removed + static_cast<int>(codes.size());
    if (newLength > static_cast<int>(codes_.size()) && growth_ && !growth_(newLength)) return false;
    removeSelection();
    codes_.insert(static_cast<std::size_t>(caret_), codes);
    caret_ += static_cast<int>(codes.size());
    anchor_ = caret_;
    changed();
    return true;
}

// All or nothing: one unmappable or non-printable character beeps and inserts nothing. Empty text
// succeeds without touching anything.
bool TTerminalTextEdit::insertText(const QString& text) {
    std::string codes;
    for (char32_t ch : text.toUcs4()) {
        const auto code = unicodeToTerm(ch, set_);
        if (!code || !printableCode(*code)) {
            dialogs().beep();
            return false;
        }
        codes.push_back(static_cast<char>(*code));
    }
    return codes.empty() || insertCodes(codes);
}

// Checks the whole new length against the growth rule only when it is longer. setCodes does not
// emit, so edited is emitted here.
bool TTerminalTextEdit::replaceAll(const std::string& codes) {
    if (codes.size() > codes_.size() && growth_ && !growth_(static_cast<int>(codes.size())))
        return false;
    setCodes(codes);
    emit edited();
    return true;
}

void TTerminalTextEdit::cut() {
    if (!hasSelection()) return;
    copy();
    removeSelection();
    changed();
}

void TTerminalTextEdit::copy() const {
    if (!hasSelection()) return;
    const std::string part = codes_.substr(static_cast<std::size_t>(selectionStart()),
                                           static_cast<std::size_t>(selectionEnd() - selectionStart()));
    // Converted to UTF-8 so other programs receive readable characters, not raw codes.
    QApplication::clipboard()->setText(qs(termToUtf8(part, set_)));
}

void TTerminalTextEdit::paste() {
    QString text = QApplication::clipboard()->text();
    // Only the first line is used, with carriage returns removed, because the box holds a single
    // line.
    text.remove(QLatin1Char('\r'));
    text = text.section(QLatin1Char('\n'), 0, 0);
    insertText(text);
}

void TTerminalTextEdit::insertCharacters() {
    // A zero chooser count falls back to the current length, so an empty box with no set count
    // just beeps. The chosen text replaces the whole content through replaceAll and the growth
    // rule.
    const int count = chooserCount_ > 0 ? chooserCount_ : static_cast<int>(codes_.size());
    if (count <= 0) {
        dialogs().beep();
        return;
    }
    const auto result = execCharSetChooser(window(), count, set_, codes_);
    if (result) replaceAll(*result);
}

// With select, the anchor stays put and the selection extends to the new caret.
void TTerminalTextEdit::moveCaret(int to, bool select) {
    caret_ = std::clamp(to, 0, static_cast<int>(codes_.size()));
    if (!select) anchor_ = caret_;
    update();
}

int TTerminalTextEdit::positionAt(QPoint point) const {
    const int cell = TerminalFonts::cellSize().width();
    // Rounds to the nearest cell boundary. With cell width 10: x = 18 gives (18 - 4 + 5) / 10 = 1,
    // and x = 20 gives 2.
    const int at = (point.x() - Margin + cell / 2) / cell;
    return std::clamp(at, 0, static_cast<int>(codes_.size()));
}

bool TTerminalTextEdit::event(QEvent* e) {
    // The box's own editing keys win over the dialog's shortcuts.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
            key->matches(QKeySequence::Paste) || key->matches(QKeySequence::SelectAll)) {
            // Accepting the override stops the dialog shortcut, so the key reaches keyPressEvent
            // instead.
            e->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

void TTerminalTextEdit::keyPressEvent(QKeyEvent* e) {
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    if (e->matches(QKeySequence::Copy)) return copy();
    if (e->matches(QKeySequence::Cut)) return cut();
    if (e->matches(QKeySequence::Paste)) return paste();
    if (e->matches(QKeySequence::SelectAll)) return selectAll();
    switch (e->key()) {
        case Qt::Key_Left:
            return moveCaret(caret_ - 1, shift);
        case Qt::Key_Right:
            return moveCaret(caret_ + 1, shift);
        case Qt::Key_Home:
            return moveCaret(0, shift);
        case Qt::Key_End:
            return moveCaret(static_cast<int>(codes_.size()), shift);
        case Qt::Key_Backspace:
            // Without a selection, the code before the caret is selected, so deletion takes the
            // same path as a selection. Delete below does the same with the code after the caret.
            if (!hasSelection() && caret_ > 0) anchor_ = caret_ - 1;
            removeSelection();
            return changed();
        case Qt::Key_Delete:
            if (!hasSelection() && caret_ < static_cast<int>(codes_.size())) anchor_ = caret_ + 1;
            removeSelection();
            return changed();
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Ignored so the item view or dialog can commit, cancel or move focus.
            e->ignore();
            return;
        default:
            break;
    }
    const QString text = e->text();
    // Control or Alt combinations and non-printable text fall through to the parent as possible
    // shortcuts.
    if (text.isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ||
        !text.at(0).isPrint()) {
        e->ignore();
        return;
    }
    insertText(text);
}

void TTerminalTextEdit::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    if (e->button() == Qt::LeftButton)
        moveCaret(positionAt(e->position().toPoint()), e->modifiers() & Qt::ShiftModifier);
}

void TTerminalTextEdit::mouseMoveEvent(QMouseEvent* e) {
    // Dragging with the left button extends the selection from the anchor set on press.
    if (e->buttons() & Qt::LeftButton) moveCaret(positionAt(e->position().toPoint()), true);
}

void TTerminalTextEdit::contextMenuEvent(QContextMenuEvent* e) {
    namespace t = fielddlgtexts;
    QMenu menu(this);
    // Cut and Copy are enabled only when a selection exists; Insert characters opens the chooser.
    menu.addAction(qtr(t::Cut), this, &TTerminalTextEdit::cut)->setEnabled(hasSelection());
    menu.addAction(qtr(t::Copy), this, &TTerminalTextEdit::copy)->setEnabled(hasSelection());
    menu.addAction(qtr(t::Paste), this, &TTerminalTextEdit::paste);
    menu.addAction(qtr(t::SelectAll), this, &TTerminalTextEdit::selectAll);
    menu.addSeparator();
    menu.addAction(qtr(t::InsertCharacters), this, &TTerminalTextEdit::insertCharacters);
    menu.exec(e->globalPos());
}

void TTerminalTextEdit::focusInEvent(QFocusEvent* e) {
    // Tab focus selects everything, as a line edit does; mouse focus keeps the caret where the
    // click puts it.
    if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason) selectAll();
    QWidget::focusInEvent(e);
    update();
}

void TTerminalTextEdit::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    update();
}

// Draws the style's line-edit frame, then the codes in normal ink. The selected span is then
// redrawn in the highlighted-text colour, clipped to its rectangle, so colours change mid-text.
// The 2-pixel inset clip keeps drawing inside the frame, and a 2-pixel caret bar appears only
// while focused.
void TTerminalTextEdit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    frame.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
    const QSize cell = TerminalFonts::cellSize();
    const QPoint origin(Margin, (height() - cell.height()) / 2);
    painter.setClipRect(rect().adjusted(2, 2, -2, -2));
    if (hasSelection()) {
        const QRect marked(origin.x() + selectionStart() * cell.width(), origin.y(),
                           (selectionEnd() - selectionStart()) * cell.width(), cell.height());
        painter.fillRect(marked, palette().color(QPalette::Highlight));
    }
    const QColor ink = isEnabled() ? palette().color(QPalette::Text)
                                   : palette().color(QPalette::Disabled, QPalette::Text);
    drawTerminalCodes(painter, origin, set_, codes_, ink);
    if (hasSelection()) {
        painter.setClipRect(QRect(origin.x() + selectionStart() * cell.width(), origin.y(),
                                  (selectionEnd() - selectionStart()) * cell.width(),
                                  cell.height()));
        drawTerminalCodes(painter, origin, set_, codes_,
                          palette().color(QPalette::HighlightedText));
        painter.setClipRect(rect().adjusted(2, 2, -2, -2));
    }
    if (hasFocus()) {
        const int x = origin.x() + caret_ * cell.width();
        painter.fillRect(QRect(x, origin.y(), 2, cell.height()), ink);
    }
}

}  // namespace kyr
