#pragma once

#include <QDialog>
#include <QWidget>
#include <string>

#include "model/Charset.h"

class QLabel;
class QPushButton;

namespace kyr {

class TTerminalTextEdit;

// The grid of the character codes 32..255: 32 columns × 7 rows in the terminal font, the
// chosen cell drawn inverted (a white character).
class TCharSetGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int Columns = 32;
    static constexpr int Rows = 7;
    static constexpr int FirstCode = 32;

    explicit TCharSetGrid(QWidget* parent = nullptr);

    void setCharSet(CharSet set);
    CharSet charSet() const { return set_; }
    int chosenCode() const { return chosen_; }
    void setChosenCode(int code);

    static int codeAt(int column, int row) { return row * Columns + column + FirstCode; }
    static int columnOf(int code) { return (code - FirstCode) % Columns; }
    static int rowOf(int code) { return (code - FirstCode) / Columns; }
    // The cell rectangle of a code in widget coordinates.
    QRect cellRect(int code) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void chosen(int code);
    void activated(int code);  // double click or Enter on a cell

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int codeAtPoint(QPoint point) const;
    CharSet set_ = CharSet::Latin;
    int chosen_ = FirstCode;
};

// "Character Set": the user composes a short text from the terminal's character codes.
class TFormCharSet : public QDialog {
    Q_OBJECT
public:
    explicit TFormCharSet(QWidget* parent = nullptr);

    // Largest count of characters, character set and the starting text (terminal codes).
    void setup(int largestCount, CharSet set, std::string text);
    const std::string& text() const;
    int largestCount() const { return largestCount_; }

    TCharSetGrid* grid() const { return grid_; }
    TTerminalTextEdit* textEdit() const { return textEdit_; }

    // Puts the chosen code into the text at the caret (replacing a selection); beyond the
    // largest count "Text is too long" and nothing changes.
    void InsertCharBtnClick();
    void SetLanguageTexts();

private:
    TCharSetGrid* grid_;
    QLabel* codeLabel_;
    QLabel* textLabel_;
    TTerminalTextEdit* textEdit_;
    QPushButton* insertBtn_;
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
    int largestCount_ = 0;
};

}  // namespace kyr
