#pragma once

#include <QWidget>

namespace kyr {

class TScreenForm;

// The screen editor's picture of the screen as the terminal shows it, with the cursor line
// and the selection. It takes the keyboard focus; its keys and clicks go to the editor.
class TScreenPicture : public QWidget {
    Q_OBJECT
public:
    explicit TScreenPicture(TScreenForm& form);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The screen position under a point of the widget: the cell under it, or, with
    // `nearestEdge`, the position whose left edge is nearest (for drag selection).
    int positionAt(QPoint point, bool nearestEdge = false) const;

    // Frame around the cells.
    static constexpr int Margin = 2;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TScreenForm& form_;
};

// The seven-segment preview of a LUMQ screen. A left click on a digit switches its blinking,
// a right click its colour (on the terminal type that has colours).
class TSevenSegmentPicture : public QWidget {
    Q_OBJECT
public:
    explicit TSevenSegmentPicture(TScreenForm& form);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The digit under a point of the widget, -1 when none.
    int digitAt(QPoint point) const;

    static constexpr int Margin = 2;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TScreenForm& form_;
};

}  // namespace kyr
