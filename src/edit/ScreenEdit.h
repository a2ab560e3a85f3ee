#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "edit/EditResult.h"
#include "edit/ScreenHistory.h"
#include "edit/ScreenState.h"

namespace kyr {

class TFunc;
class TKyrData;
class TKyrScreen;

// The editing of one screen without a window: the cursor, the selection and its anchor, and
// every change of text, fields, flags, number, EXD table and comment as one call. A call
// answers Done, Refused (the window beeps, nothing changed) or Ask (the window asks
// question() with Yes/No and, on Yes, makes the same call again with `confirmed`). Each change
// is one step of the screen's history, so undo() and redo() give back the screen exactly.
class ScreenEdit {
public:
    enum class Move { Left, Right, Up, Down, Home, End };
    enum class Link { Previous, Next };
    enum class EntryResult { Done, BadNumber, NumberUsed };

    // Bytes that frame a field in the clipboard text.
    static constexpr char FieldStart = '\x02';
    static constexpr char FieldEnd = '\x03';
    // The clipboard text read by paste is cut to this many bytes.
    static constexpr std::size_t PasteLimit = 32767;

    explicit ScreenEdit(TKyrScreen& screen, ScreenHistory& history);
    // With the screen's history of the program's set.
    explicit ScreenEdit(TKyrScreen& screen);

    TKyrScreen& screen() const { return *screen_; }
    TKyrData& data() const;
    int chars() const;
    bool sevenSegment() const;

    // --- program-wide switches ---------------------------------------------------------
    // The overwrite switch shared by every screen editor (off = insert mode).
    static bool overwrite();
    static void setOverwrite(bool on);
    static void toggleOverwrite();  // the Insert key
    // The system number new fields take: the one last chosen in a field dialog.
    static int lastSystem();
    static void setLastSystem(int system);

    // --- cursor and selection ----------------------------------------------------------
    int cursor() const { return cursor_; }
    // The field under the cursor, nullptr when none.
    TFunc* fieldAtCursor() const;
    bool hasSelection() const { return selFirst_ >= 0; }
    int selectionFirst() const { return selFirst_; }
    int selectionLast() const { return selLast_; }
    // A cursor key; with `shift` the selection runs from the anchor to the cursor.
    void move(Move key, bool shift = false);
    // Puts the cursor at `position` (clamped; inside a field at its first position); with
    // `extend` the selection runs from the anchor, else the anchor moves there (a click).
    void setCursor(int position, bool extend = false);
    void clearSelection();
    void selectAll();
    // The other keys without Shift, Alt or Ctrl clear the selection; they call this.
    void endTypingRun() { typingRun_ = false; }

    // --- typing ------------------------------------------------------------------------
    // A typed character in terminal codes of the screen's set; its code-page byte must be
    // 32..126 or 128..255.
    EditResult type(std::uint8_t code, bool confirmed = false);
    EditResult deleteKey(bool confirmed = false);
    EditResult backspace(bool confirmed = false);
    // The question that the last Ask answer stands for.
    const std::string& question() const { return question_; }

    // --- fields ------------------------------------------------------------------------
    // Positions a new field may take at the cursor: min(free tail, chars - cursor).
    int room() const;
    // A new field of `kind` at the cursor with the last system number, for its dialog
    // (largest width room()); nullptr when there is no room.
    std::unique_ptr<TFunc> newField(int kind) const;
    // Puts the field (from newField, accepted in its dialog) in with its gap; the cursor
    // moves past it. Refused when it is wider than the room.
    EditResult insertField(std::unique_ptr<TFunc> func);
    // The widest the field under the cursor may become in its dialog: its width plus the
    // free tail; 0 without a field under the cursor.
    int largestWidthAtCursor() const;
    // Before the dialog of the field under the cursor edits it in place ...
    bool beginFieldEdit();
    // ... and after OK: the gap follows the field's new width. `widthBefore` is the width it
    // had when the dialog opened.
    EditResult endFieldEdit(int widthBefore);
    // After Cancel.
    void cancelFieldEdit();

    // --- clipboard ---------------------------------------------------------------------
    // The selection as clipboard text in the screen's code page: fields as their function
    // lines framed by FieldStart and FieldEnd. Empty without a selection.
    std::string copy() const;
    // copy(), then the selection is deleted after the question; the text is in `out`.
    EditResult cut(std::string& out, bool confirmed = false);
    // Inserts clipboard text at the cursor, stopping with Refused where the room runs out
    // or a field does not read or fit; what came before stays.
    EditResult paste(std::string_view text);

    // --- character chooser -------------------------------------------------------------
    // How many characters the chooser may give: in overwrite mode the positions from the
    // cursor to the end, else the free tail.
    int chooserRoom() const;
    // Enters chosen characters (terminal codes) as if typed, in one step; stops quietly
    // where the room runs out (Refused in insert mode, which beeps).
    EditResult enterChars(std::string_view codes);

    // --- flags, links, number, EXD table, comment --------------------------------------
    // Alt+PgUp / Alt+PgDn: on only when the screen numbered one less / more exists.
    EditResult toggleLink(Link link);
    bool linked(Link link) const;
    // Lat / Cyr: bits 2-3 of the flags; the other bits of the flags are cleared.
    EditResult setCyrillic(bool cyrillic);
    // The number box: an integer 0..999 (0..3000 in system mode) no other screen has.
    EntryResult setNumber(std::string_view text);
    // The EXD box: empty for none, else 0..9.
    EntryResult setExdTable(std::string_view text);
    // The comment, cut to what the project file reads back whole.
    EditResult setComment(std::string_view text);
    static int maxCommentLength();
    // Seven-segment preview: blink bit (left click) and colour bit (right click, LUMQ1
    // only) of a digit.
    EditResult toggleBlink(int digit);
    EditResult toggleColour(int digit);

    // A change made elsewhere (the function list, a field dialog opened from it): `mutate`
    // changes the screen, and the change is one step like the editor's own. The cursor then
    // stands on what is under it now.
    EditResult applyExternal(const std::function<void()>& mutate);

    // --- history -----------------------------------------------------------------------
    bool canUndo() const { return history_->canUndo(); }
    bool canRedo() const { return history_->canRedo(); }
    // Refused when there is nothing to undo, or when the number it gives back is now
    // another screen's.
    EditResult undo();
    EditResult redo();

private:
    class Change;

    void normalizeCursor();
    void updateSelection();
    bool isField(int position) const;
    // Text and points from `at` on move `width` right (the last fall off); fields at `at`
    // or later follow.
    void openGap(int at, int width);
    // Text and points after `at` + `width` move left, blanks enter at the end; fields after
    // `at` follow.
    void closeGap(int at, int width);
    void insertCode(std::uint8_t code);
    void removeCharAt(int position);
    void deleteSelectionNow();
    void deleteFieldKeepingWidth(const TFunc& func);
    EditResult typeNow(std::uint8_t code, bool confirmed);
    EditResult typePoint(bool confirmed);
    EditResult askFieldDelete(const TFunc& func);
    EditResult askSelectionDelete();
    bool numberFree(int number) const;
    bool apply(const ScreenState& state, int cursor);

    TKyrScreen* screen_;
    ScreenHistory* history_;
    int cursor_ = 0;
    int selFirst_ = -1;
    int selLast_ = -1;
    int anchor_ = 0;
    bool typingRun_ = false;
    std::string question_;
    std::unique_ptr<ScreenState> fieldEditBefore_;
    int fieldEditCursor_ = 0;
};

}  // namespace kyr
