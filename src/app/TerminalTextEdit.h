#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "model/Charset.h"

class QPainter;

namespace kyr {

// Draws terminal codes left to right in 12 × 20 cells: with the terminal fonts when they are
// registered, else with the characters the codes stand for in a fixed-pitch font.
void drawTerminalCodes(QPainter& painter, QPoint topLeft, CharSet set, std::string_view codes,
                       const QColor& ink);

// A one-line box for terminal text: it holds terminal codes of a character set, draws them
// in the terminal font and converts typed and pasted characters to codes of that set. Every
// change that makes the text longer first asks the owner's growth rule, which may refuse
// (after telling the user) or accept.
class TTerminalTextEdit : public QWidget {
    Q_OBJECT
public:
    // Decides whether the text may grow to `newLength` characters.
    using GrowthRule = std::function<bool(int newLength)>;

    explicit TTerminalTextEdit(QWidget* parent = nullptr);

    void setCharSet(CharSet set);
    CharSet charSet() const { return set_; }
    const std::string& codes() const { return codes_; }
    // Replaces the text without asking the growth rule; caret at the end.
    void setCodes(std::string codes);
    void setGrowthRule(GrowthRule rule) { growth_ = std::move(rule); }
    // The largest count the character chooser offers ("Insert characters").
    void setChooserCount(int count) { chooserCount_ = count; }
    // Width in characters the box asks room for.
    void setVisibleChars(int chars);

    int caret() const { return caret_; }
    bool hasSelection() const { return anchor_ != caret_; }
    void selectAll();

    // Puts `codes` at the caret, replacing a selection; false when the growth rule refused.
    bool insertCodes(const std::string& codes);
    // Unicode text typed or pasted: every character is converted to a code of the set; one
    // the set cannot show is refused with a beep.
    bool insertText(const QString& text);

    void cut();
    void copy() const;
    void paste();
    // Opens the character chooser with the text; its result replaces the text.
    void insertCharacters();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void edited();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    int selectionStart() const { return std::min(anchor_, caret_); }
    int selectionEnd() const { return std::max(anchor_, caret_); }
    void removeSelection();
    void moveCaret(int to, bool select);
    int positionAt(QPoint point) const;
    bool replaceAll(const std::string& codes);
    void changed();

    std::string codes_;
    CharSet set_ = CharSet::Latin;
    int caret_ = 0;
    int anchor_ = 0;
    int visibleChars_ = 12;
    int chooserCount_ = 0;
    GrowthRule growth_;
};

}  // namespace kyr
