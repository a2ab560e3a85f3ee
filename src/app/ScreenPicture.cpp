/*
 * Two widgets draw a TScreenForm's screen and pass input back to that form. TScreenPicture paints
 * the text picture inside a Margin-wide frame whose colour shows whether it has the keys while the
 * form is active. It turns points into screen positions for the form's mouse-down, drag and
 * double-click handlers, and passes keys to ScreenKeyDown. TSevenSegmentPicture paints the
 * seven-segment preview and turns a press on a digit into DigitClick. Both read form_.data_ and
 * form_.screen_ afresh on each paint or click, and each check that the pointer they use is set.
 */
#include "app/ScreenPicture.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "app/ScreenFrm.h"
#include "edit/ScreenEdit.h"
#include "model/DataClass.h"
#include "model/Screen.h"
#include "render/ScreenGeometry.h"
#include "render/ScreenPainter.h"

namespace kyr {

namespace {

// The size a terminal type's picture needs, or one 4 × 40 screen while none is known.
QSize cellsSize(const TKyrData* data, bool segments) {
    // The flag picks the seven-segment size or the text size from the terminal data.
    if (data) return segments ? ScreenPainter::sevenSegmentSize(*data) : ScreenPainter::textSize(*data);
    return {};
}

}  // namespace

// ---- text picture -------------------------------------------------------------------------

TScreenPicture::TScreenPicture(TScreenForm& form) : QWidget(&form), form_(form) {
    setObjectName("ScreenImage");
    // StrongFocus lets both Tab and a click give focus, and keys reach keyPressEvent only while
    // the widget holds focus.
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole rectangle itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // With compression off, each key press arrives as its own event, so fast typing is never
    // merged into one event's text.
    setAttribute(Qt::WA_KeyCompression, false);
    // A fixed policy, together with minimumSizeHint equal to sizeHint, keeps the widget exactly
    // the size of the picture.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TScreenPicture::sizeHint() const {
    const QSize cells = cellsSize(form_.data_, false);
    // The frame is added on both sides; with Margin 2 the hint is 4 pixels wider and taller than
    // the cells.
    return cells + QSize(2 * Margin, 2 * Margin);
}

int TScreenPicture::positionAt(QPoint point, bool nearestEdge) const {
    // Without terminal data there is no geometry, so every point maps to position 0.
    if (!form_.data_) return 0;
    const ScreenGeometry geometry = ScreenGeometry::text(*form_.data_);
    QPoint inCells = point - QPoint(Margin, Margin);
    // Adding half a cell makes a point in a cell's right half resolve to the next position. With
    // 8-pixel cells, x 5 becomes 9, which falls in the second cell, so a drag ends at the nearer
    // boundary.
    if (nearestEdge) inCells.rx() += geometry.cell().width() / 2;
    return geometry.positionAt(inCells);
}

void TScreenPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const ScreenPaintOptions options = form_.paintOptions();
    // The frame tells where the keys go.
    painter.fillRect(rect(), palette().color(form_.active_ && hasFocus() ? QPalette::Highlight
                                                                        : QPalette::Mid));
    // With no screen, only the inside is filled with the gap colour.
    if (!form_.screen_) {
        painter.fillRect(rect().adjusted(Margin, Margin, -Margin, -Margin), options.colors.gap);
        return;
    }
    ScreenPainter().paintText(painter, {Margin, Margin}, *form_.screen_, options);
}

void TScreenPicture::keyPressEvent(QKeyEvent* event) {
    // An unused key is ignored, so Qt passes it on to the parent widgets.
    if (!form_.ScreenKeyDown(event->key(), event->modifiers(), event->text())) event->ignore();
}

void TScreenPicture::mousePressEvent(QMouseEvent* event) {
    // Other buttons get the default handling; the right button's menu comes through
    // contextMenuEvent.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Focus is taken before the form handles the click, so the frame turns to the highlight colour
    // and the following keys arrive here.
    setFocus(Qt::MouseFocusReason);
    form_.ScreenMouseDown(positionAt(event->position().toPoint()),
                          event->modifiers().testFlag(Qt::ShiftModifier));
}

void TScreenPicture::mouseMoveEvent(QMouseEvent* event) {
    // Moves without the left button held are not drags and are dropped.
    if (!event->buttons().testFlag(Qt::LeftButton)) return;
    form_.ScreenMouseDrag(positionAt(event->position().toPoint(), true));
}

void TScreenPicture::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    form_.ScreenDblClick(positionAt(event->position().toPoint()));
}

void TScreenPicture::contextMenuEvent(QContextMenuEvent* event) {
    // With no screen there is nothing to act on, so no menu opens.
    if (!form_.screen_) return;
    setFocus(Qt::PopupFocusReason);
    form_.ScreenPopup(event->globalPos());
}

void TScreenPicture::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // A repaint is needed because the frame colour depends on hasFocus().
    update();
}

void TScreenPicture::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

// ---- seven-segment preview ----------------------------------------------------------------

TSevenSegmentPicture::TSevenSegmentPicture(TScreenForm& form) : QWidget(&form), form_(form) {
    setObjectName("SevenSegImage");
    setAttribute(Qt::WA_OpaquePaintEvent);
    // PreventContextMenu delivers right-button presses to mousePressEvent, where they become the
    // right-click case of DigitClick.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TSevenSegmentPicture::sizeHint() const {
    return cellsSize(form_.data_, true) + QSize(2 * Margin, 2 * Margin);
}

int TSevenSegmentPicture::digitAt(QPoint point) const {
    if (!form_.data_) return -1;
    const ScreenGeometry geometry = ScreenGeometry::sevenSegment(*form_.data_);
    const QPoint inCells = point - QPoint(Margin, Margin);
    // Points in the frame or beyond the picture are rejected before positionAt is asked.
    if (!QRect(QPoint(0, 0), geometry.size()).contains(inCells)) return -1;
    const int digit = geometry.positionAt(inCells);
    // positionAt gives the digit for the point, and the check against that digit's own rectangle
    // rejects points outside it.
    return geometry.cellRect(digit).contains(inCells) ? digit : -1;
}

void TSevenSegmentPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const ScreenPaintOptions options = form_.paintOptions();
    // The segment background also covers the Margin band, since the seven segments are painted
    // inset by Margin.
    painter.fillRect(rect(), options.colors.segmentBackground);
    if (form_.screen_) ScreenPainter().paintSevenSegment(painter, {Margin, Margin}, *form_.screen_, options);
}

void TSevenSegmentPicture::mousePressEvent(QMouseEvent* event) {
    const int digit = digitAt(event->position().toPoint());
    if (digit < 0) return;
    // Any button other than the right one, including the middle one, counts as a left click.
    form_.DigitClick(digit, event->button() == Qt::RightButton);
}

}  // namespace kyr
