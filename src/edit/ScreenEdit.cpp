/*
 * Carries out each editing action on one screen: cursor and selection moves, typing, deletion,
 * fields, clipboard, chooser input, flags, number, EXD table, comment, and undo and redo. Each
 * changing action builds a Change, which snapshots the screen's state and the cursor, then the
 * action changes the screen through TKyrScreen calls, and commit records a before/after step only
 * when the state differs. Typed characters set typingRun_, so that consecutive typed steps are
 * recorded with join; most other actions reset it to break the run. openGap and closeGap shift
 * display characters, their points and field positions together. The overwrite switch and the last
 * system number are file-level statics shared by every editor.
 */
#include "edit/ScreenEdit.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "edit/ScreenTexts.h"
#include "model/Charset.h"
#include "model/DataClass.h"
#include "model/Func.h"
#include "model/FuncLine.h"
#include "model/Screen.h"
#include "model/ShortString.h"
#include "model/SystemMode.h"
#include "model/Texts.h"

namespace kyr {

namespace {

// Shared by every ScreenEdit through the static accessors, not kept per screen.
bool overwriteSwitch = false;
int lastSystemNumber = 0;

constexpr std::uint8_t Blank = ' ';
constexpr std::uint8_t PointChar = '.';
// type refuses code-page bytes below FirstTyped and the byte Delete.
constexpr std::uint8_t FirstTyped = 32;
constexpr std::uint8_t Delete = 127;
// setExdTable accepts 0 up to this; empty text means NoExdTable instead.
constexpr int MaxExdTable = 9;
// "[NNNN] " written before a comment on the screen's header line, which is read back to at
// most a short string's length.
constexpr int HeaderPrefixLength = 7;
// LUMQ display flags: bits 0..7 blink, bits 8..15 colour of the LUMQ1's digits.
constexpr int ColourBitsType = 5;
// A blink digit must be below this, and so must a colour digit plus ColourBitOffset.
constexpr int DispFlagBits = 16;
constexpr int ColourBitOffset = 8;

// A whole decimal integer with nothing around it.
std::optional<long> wholeNumber(std::string_view text) {
    // from_chars takes no spaces and no '+', and requiring ptr == end rejects trailing text, so
    // "12a" gives nullopt and "-3" gives -3, which callers then range-check.
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Lines of a clipboard field: CR LF, CR or LF ends a line; empty lines are left out.
std::vector<std::string> lines(std::string_view text) {
    std::vector<std::string> out;
    std::string current;
    for (char c : text) {
        // Each line end closes the current line, and an empty one is dropped, so "a\r\n\r\nb"
        // gives {"a", "b"}.
        if (c == '\r' || c == '\n') {
            if (!current.empty()) out.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The last line needs no line end.
    if (!current.empty()) out.push_back(current);
    return out;
}

}  // namespace

// Takes the screen before a change and, on commit, records the step when anything changed.
class ScreenEdit::Change {
public:
    // Only the typing form can make a step that joins the one before it.
    explicit Change(ScreenEdit& edit, bool typing = false)
        : edit_(edit),
          before_(ScreenState::of(*edit.screen_)),
          cursor_(edit.cursor_),
          typing_(typing) {}
    // For endFieldEdit, whose before-state and cursor were taken when the field dialog opened.
    Change(ScreenEdit& edit, ScreenState before, int cursor)
        : edit_(edit), before_(std::move(before)), cursor_(cursor), typing_(false) {}

    void commit() {
        ScreenState after = ScreenState::of(*edit_.screen_);
        // Joins only when this step is typing and the step before was typing too; typing "ab"
        // records 'a' on its own and 'b' joined to it.
        const bool join = typing_ && edit_.typingRun_;
        // The run state changes before the no-change test, so an unchanged commit still starts,
        // continues or ends a run.
        edit_.typingRun_ = typing_;
        if (after == before_) return;
        // Only a real change marks the screen modified and adds a step.
        edit_.screen_->SetModified();
        edit_.history_->record({std::move(before_), std::move(after), cursor_, edit_.cursor_, typing_},
                               join);
    }

private:
    ScreenEdit& edit_;
    ScreenState before_;
    int cursor_;
    bool typing_;
};

ScreenEdit::ScreenEdit(TKyrScreen& screen, ScreenHistory& history)
    : screen_(&screen), history_(&history) {}

// Uses the history kept for this screen in the program-wide set.
ScreenEdit::ScreenEdit(TKyrScreen& screen) : ScreenEdit(screen, screenHistories().of(screen)) {}

TKyrData& ScreenEdit::data() const { return screen_->Data(); }
int ScreenEdit::chars() const { return data().ScreenSize(); }
bool ScreenEdit::sevenSegment() const { return data().IsLumQ(); }

bool ScreenEdit::overwrite() { return overwriteSwitch; }
void ScreenEdit::setOverwrite(bool on) { overwriteSwitch = on; }
void ScreenEdit::toggleOverwrite() { overwriteSwitch = !overwriteSwitch; }
int ScreenEdit::lastSystem() { return lastSystemNumber; }
void ScreenEdit::setLastSystem(int system) { lastSystemNumber = system; }

// ---- cursor and selection -----------------------------------------------------------------

TFunc* ScreenEdit::fieldAtCursor() const { return screen_->FunctionAt(cursor_); }

bool ScreenEdit::isField(int position) const { return screen_->FunctionAt(position) != nullptr; }

// Clamps to 0..chars()-1, then snaps onto the first position of a field it lands inside. With a
// field at 10 of width 4, cursor 12 becomes 10.
void ScreenEdit::normalizeCursor() {
    cursor_ = std::clamp(cursor_, 0, chars() - 1);
    if (const TFunc* f = fieldAtCursor()) cursor_ = f->Position();
}

// The selection runs from the smaller end to one before the larger, so anchor 3 with cursor 6
// selects 3..5; anchor equal to cursor selects nothing.
void ScreenEdit::updateSelection() {
    const int first = std::min(anchor_, cursor_);
    const int last = std::max(anchor_, cursor_) - 1;
    if (first > last) {
        clearSelection();
        return;
    }
    selFirst_ = first;
    selLast_ = last;
}

void ScreenEdit::clearSelection() {
    selFirst_ = -1;
    selLast_ = -1;
}

// The cursor stays where it is; only the anchor and the selection change.
void ScreenEdit::selectAll() {
    typingRun_ = false;
    anchor_ = 0;
    selFirst_ = 0;
    selLast_ = chars() - 1;
}

// Shift with a selection already present keeps the anchor, so the selection grows or shrinks;
// otherwise the anchor restarts at the cursor.
void ScreenEdit::move(Move key, bool shift) {
    typingRun_ = false;
    if (!shift || !hasSelection()) anchor_ = cursor_;
    const int cols = data().Cols();
    switch (key) {
        case Move::Right:
            // Right jumps past a whole field; Left moves one position and normalizeCursor snaps
            // back to a field's start, so with a field at 5 of width 3 and the cursor at 8, Left
            // gives 5.
            if (const TFunc* f = fieldAtCursor()) {
                cursor_ = f->Position() + f->Width();
            } else {
                ++cursor_;
            }
            break;
        case Move::Left:
            --cursor_;
            break;
        case Move::Down:
            // Up and Down do nothing where they would leave the screen; Left at 0 is clamped back
            // to 0.
            if (cursor_ + cols < chars()) cursor_ += cols;
            break;
        case Move::Up:
            if (cursor_ - cols >= 0) cursor_ -= cols;
            break;
        case Move::Home:
            cursor_ = 0;
            break;
        case Move::End:
            cursor_ = chars() - 1;
            break;
    }
    normalizeCursor();
    if (shift) {
        updateSelection();
    } else {
        clearSelection();
    }
}

void ScreenEdit::setCursor(int position, bool extend) {
    typingRun_ = false;
    cursor_ = position;
    normalizeCursor();
    // With extend the anchor is kept, so the selection runs from it to the new cursor.
    if (extend) {
        updateSelection();
        return;
    }
    anchor_ = cursor_;
    clearSelection();
}

// ---- text and gaps ------------------------------------------------------------------------

void ScreenEdit::openGap(int at, int width) {
    // Nothing happens for a position off the screen or a width not above zero; the width is cut to
    // what remains after at.
    const int n = chars();
    if (at < 0 || at >= n || width <= 0) return;
    width = std::min(width, n - at);
    std::string text(screen_->DisplayText());
    // Copies from the end backwards so each source is read before it is overwritten. For n=10,
    // at=2, width=3, positions 5..9 take 2..6, positions 2..4 become blanks without points, and
    // the old 7..9 are lost.
    for (int i = n - 1; i >= at + width; --i) {
        text[static_cast<std::size_t>(i)] = text[static_cast<std::size_t>(i - width)];
        screen_->SetPoint(i, screen_->Point(i - width));
    }
    for (int i = at; i < at + width; ++i) {
        text[static_cast<std::size_t>(i)] = static_cast<char>(Blank);
        screen_->SetPoint(i, false);
    }
    screen_->SetDisplayText(text);
    screen_->ShiftPositions(at, width);
}

void ScreenEdit::closeGap(int at, int width) {
    const int n = chars();
    if (at < 0 || at >= n || width <= 0) return;
    width = std::min(width, n - at);
    std::string text(screen_->DisplayText());
    // Copies forwards; for n=10, at=2, width=3, positions 2..6 take 5..9 and positions 7..9 become
    // blanks without points.
    for (int i = at; i < n - width; ++i) {
        text[static_cast<std::size_t>(i)] = text[static_cast<std::size_t>(i + width)];
        screen_->SetPoint(i, screen_->Point(i + width));
    }
    for (int i = n - width; i < n; ++i) {
        text[static_cast<std::size_t>(i)] = static_cast<char>(Blank);
        screen_->SetPoint(i, false);
    }
    screen_->SetDisplayText(text);
    // Passing at + 1 leaves a field that starts exactly at `at` in its place while later ones move
    // left.
    screen_->ShiftPositions(at + 1, -width);
}

void ScreenEdit::insertCode(std::uint8_t code) {
    // The last position falls off, so callers check the free tail or the room first.
    openGap(cursor_, 1);
    screen_->SetDisplayChar(cursor_, code);
}

void ScreenEdit::removeCharAt(int position) { closeGap(position, 1); }

void ScreenEdit::deleteFieldKeepingWidth(const TFunc& func) {
    // Position and width are taken before the field is deleted; the blank gap of the same width
    // keeps the text after it where it was.
    const int at = func.Position();
    const int width = func.Width();
    screen_->DeleteFunction(func, false);
    openGap(at, width);
}

// Deletes what the selection covers from its first position on, as the Delete key would.
void ScreenEdit::deleteSelectionNow() {
    const int first = selFirst_;
    // Counts the positions still to delete; the loop keeps working at `first` because each removal
    // pulls the following positions back there.
    int left = selLast_ - selFirst_ + 1;
    clearSelection();
    cursor_ = first;
    while (left > 0) {
        if (const TFunc* f = screen_->FunctionAt(first)) {
            // Takes off the field's positions from first to its end, so a field at 4 of width 3
            // with first 4 uses up 3.
            left -= first - f->Position() + f->Width();
            screen_->DeleteFunction(*f, false);
        } else {
            removeCharAt(first);
            --left;
        }
    }
    normalizeCursor();
    anchor_ = cursor_;
}

EditResult ScreenEdit::askFieldDelete(const TFunc& func) {
    // Nothing changes before the question; the window repeats the call with confirmed on Yes.
    question_ = TKyrScreen::DeleteQuestion(func);
    return EditResult::Ask;
}

EditResult ScreenEdit::askSelectionDelete() {
    question_ = std::string(tr(screentexts::DeleteMarked));
    return EditResult::Ask;
}

// ---- typing -------------------------------------------------------------------------------

EditResult ScreenEdit::type(std::uint8_t code, bool confirmed) {
    // The range check is on the code-page byte, but the terminal code is what gets stored.
    const std::uint8_t pc = termToPc(code, screen_->TextCharSet());
    if (pc < FirstTyped || pc == Delete) return EditResult::Refused;
    clearSelection();
    // A typing Change, so a run of typed characters can join into one step.
    Change change(*this, true);
    const EditResult result =
        sevenSegment() && code == PointChar ? typePoint(confirmed) : typeNow(code, confirmed);
    // Ask and Refused leave no step, since neither changes the screen before returning.
    if (result == EditResult::Done) change.commit();
    return result;
}

EditResult ScreenEdit::typeNow(std::uint8_t code, bool confirmed) {
    if (!overwrite()) {
        // Insert mode needs a free position at the end, because inserting pushes the last one off.
        if (screen_->FreeTail() < 1) return EditResult::Refused;
        insertCode(code);
    } else {
        if (const TFunc* f = fieldAtCursor()) {
            if (!confirmed) return askFieldDelete(*f);
            // Overwriting a field first asks, then replaces it with blanks of its width before the
            // character goes in.
            deleteFieldKeepingWidth(*f);
        }
        screen_->SetDisplayChar(cursor_, code);
    }
    // The cursor stops at the last position instead of passing the end, then snaps onto any field
    // it now stands in.
    cursor_ = std::min(cursor_ + 1, chars() - 1);
    normalizeCursor();
    return EditResult::Done;
}

// A '.' on a seven-segment display takes no position of its own, as when the terminal reads
// its text: it lights the point of the character before the cursor. Where that position
// already has its point, is a field or does not exist, the point comes with a blank of its
// own at the cursor (inserted, or in overwrite mode put over the cursor position).
EditResult ScreenEdit::typePoint(bool confirmed) {
    const int before = cursor_ - 1;
    // With the cursor at 5 and position 4 a plain character without a point, only the point of 4
    // is lit and nothing moves.
    if (before >= 0 && !screen_->Point(before) && !isField(before)) {
        screen_->SetPoint(before, true);
        return EditResult::Done;
    }
    const int at = cursor_;
    const EditResult result = typeNow(Blank, confirmed);
    // `at` is kept because typeNow moves the cursor.
    if (result == EditResult::Done) screen_->SetPoint(at, true);
    return result;
}

EditResult ScreenEdit::deleteKey(bool confirmed) {
    // A selection wins over a field under the cursor, and a field over a single character.
    if (hasSelection()) {
        if (!confirmed) return askSelectionDelete();
        Change change(*this);
        deleteSelectionNow();
        change.commit();
        return EditResult::Done;
    }
    if (const TFunc* f = fieldAtCursor()) {
        if (!confirmed) return askFieldDelete(*f);
        Change change(*this);
        screen_->DeleteFunction(*f, false);
        // Re-snaps the cursor after the positions shift.
        normalizeCursor();
        change.commit();
        return EditResult::Done;
    }
    Change change(*this);
    // Removes the character under the cursor and pulls the rest left; the cursor stays.
    removeCharAt(cursor_);
    change.commit();
    return EditResult::Done;
}

EditResult ScreenEdit::backspace(bool confirmed) {
    if (hasSelection()) return deleteKey(confirmed);
    // The answer to the question: the cursor already stands on the field.
    if (confirmed && fieldAtCursor()) return deleteKey(true);
    if (cursor_ < 1) return EditResult::Refused;
    // The cursor moves onto the start of the field before it, even before the answer, so both the
    // question and the confirmed repeat find the field through fieldAtCursor.
    if (const TFunc* f = screen_->FunctionAt(cursor_ - 1)) {
        typingRun_ = false;
        cursor_ = f->Position();
        anchor_ = cursor_;
        if (!confirmed) return askFieldDelete(*f);
        return deleteKey(true);
    }
    Change change(*this);
    // Removes the character before the cursor, and the cursor follows it left.
    removeCharAt(cursor_ - 1);
    --cursor_;
    normalizeCursor();
    change.commit();
    return EditResult::Done;
}

// ---- fields -------------------------------------------------------------------------------

int ScreenEdit::room() const { return std::min(screen_->FreeTail(), chars() - cursor_); }

std::unique_ptr<TFunc> ScreenEdit::newField(int kind) const {
    // nullptr both when there is no room and when the field reports an error for this kind;
    // insertField sets the position again.
    if (room() < 1) return nullptr;
    auto func = std::make_unique<TFunc>(data(), kind);
    if (func->Error()) return nullptr;
    func->SetPosition(cursor_);
    func->SetSystem(static_cast<std::uint8_t>(lastSystem()));
    return func;
}

EditResult ScreenEdit::insertField(std::unique_ptr<TFunc> func) {
    if (!func || func->Error() || func->Width() < 1 || func->Width() > room())
        return EditResult::Refused;
    Change change(*this);
    clearSelection();
    func->SetPosition(cursor_);
    const int width = func->Width();
    screen_->InsertFunction(std::move(func));
    // The cursor goes past the field, clamped to the last position.
    cursor_ = std::min(cursor_ + width, chars() - 1);
    normalizeCursor();
    anchor_ = cursor_;
    change.commit();
    return EditResult::Done;
}

int ScreenEdit::largestWidthAtCursor() const {
    const TFunc* f = fieldAtCursor();
    return f ? f->Width() + screen_->FreeTail() : 0;
}

bool ScreenEdit::beginFieldEdit() {
    if (!fieldAtCursor()) return false;
    typingRun_ = false;
    // The dialog changes the field in place outside any Change, so the state before it is kept
    // here until endFieldEdit.
    fieldEditBefore_ = std::make_unique<ScreenState>(ScreenState::of(*screen_));
    fieldEditCursor_ = cursor_;
    return true;
}

EditResult ScreenEdit::endFieldEdit(int widthBefore) {
    TFunc* f = fieldAtCursor();
    if (!fieldEditBefore_ || !f) return EditResult::Refused;
    Change change(*this, std::move(*fieldEditBefore_), fieldEditCursor_);
    fieldEditBefore_.reset();
    const int at = f->Position();
    // A field at 10 grown from 3 to 5 opens a gap of 2 at 13; shrunk from 5 to 3 it closes a gap
    // of 2 at 13, pulling 15 and later back.
    const int delta = f->Width() - widthBefore;
    // Other fields move with the gap; the edited one stays where it is.
    if (delta > 0) {
        openGap(at + widthBefore, delta);
    } else if (delta < 0) {
        closeGap(at + f->Width(), -delta);
    }
    // The field's system becomes the one new fields take.
    setLastSystem(f->System());
    change.commit();
    return EditResult::Done;
}

// Drops the snapshot, so no step is recorded.
void ScreenEdit::cancelFieldEdit() { fieldEditBefore_.reset(); }

// ---- clipboard ----------------------------------------------------------------------------

std::string ScreenEdit::copy() const {
    if (!hasSelection()) return {};
    std::string out;
    const CharSet set = screen_->TextCharSet();
    // A field is written once, where p reaches its first position, and p then skips its width;
    // positions inside a field that starts before the selection go out as text.
    for (int p = selFirst_; p <= selLast_;) {
        const TFunc* f = screen_->FunctionAt(p);
        if (f && f->Position() == p) {
            std::string line = WriteFuncLine(*f, screen_->CharSetBits());
            // The first byte of the function line becomes FieldStart, and FieldEnd closes the
            // field.
            if (!line.empty()) line[0] = FieldStart;
            out += line;
            out += FieldEnd;
            p += f->Width();
            continue;
        }
        // Text goes out converted from terminal codes to the code page.
        out += static_cast<char>(termToPc(screen_->DisplayChar(p), set));
        ++p;
    }
    return out;
}

EditResult ScreenEdit::cut(std::string& out, bool confirmed) {
    if (!hasSelection()) return EditResult::Refused;
    // Nothing is copied or deleted until the question is answered.
    if (!confirmed) return askSelectionDelete();
    out = copy();
    Change change(*this);
    deleteSelectionNow();
    change.commit();
    return EditResult::Done;
}

EditResult ScreenEdit::paste(std::string_view text) {
    text = text.substr(0, std::min(text.size(), PasteLimit));
    // One Change for the whole paste, so what went in before a refusal stays and is one step.
    Change change(*this);
    clearSelection();
    const CharSet set = screen_->TextCharSet();
    EditResult result = EditResult::Done;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // FieldStart is itself a control byte, so it is exempted here.
        if (c != FieldStart && static_cast<std::uint8_t>(c) < FirstTyped) {
            ++i;  // line ends and other control bytes of foreign text
            continue;
        }
        // The room is checked before each character and each field.
        if (room() < 1) {
            result = EditResult::Refused;
            break;
        }
        if (c != FieldStart) {
            insertCode(pcToTerm(static_cast<std::uint8_t>(c), set));
            cursor_ = std::min(cursor_ + 1, chars() - 1);
            ++i;
            continue;
        }
        // A field's text runs to the next FieldEnd, or to the end of the text when there is none,
        // and i moves past it. "\x02L1\r\nL2\x03" gives the first line "L1" and "L2" as the more
        // lines.
        const std::size_t end = std::min(text.find(FieldEnd, i + 1), text.size());
        std::vector<std::string> fieldLines = lines(text.substr(i + 1, end - i - 1));
        i = end + 1;
        if (fieldLines.empty()) {
            result = EditResult::Refused;
            break;
        }
        const std::string first = fieldLines.front();
        fieldLines.erase(fieldLines.begin());
        TFuncLineList more(std::move(fieldLines));
        auto func = ReadFuncLine(data(), first, screen_->CharSetBits(), more);
        if (!func || func->Error() || func->Width() < 1 || func->Width() > room()) {
            result = EditResult::Refused;
            break;
        }
        const int width = func->Width();
        func->SetPosition(cursor_);
        screen_->InsertFunction(std::move(func));
        cursor_ = std::min(cursor_ + width, chars() - 1);
    }
    normalizeCursor();
    anchor_ = cursor_;
    change.commit();
    return result;
}

// ---- character chooser --------------------------------------------------------------------

int ScreenEdit::chooserRoom() const {
    // In overwrite mode the chooser may write over every position from the cursor to the end; in
    // insert mode only the free tail is available.
    return overwrite() ? chars() - cursor_ : screen_->FreeTail();
}

EditResult ScreenEdit::enterChars(std::string_view codes) {
    typingRun_ = false;
    Change change(*this);
    clearSelection();
    EditResult result = EditResult::Done;
    // In overwrite mode the count stops the loop at the last position, since typeNow keeps the
    // cursor there; with 10 positions and the cursor at 8, only 8 and 9 are written.
    int left = overwrite() ? chars() - cursor_ : static_cast<int>(codes.size());
    for (char c : codes) {
        if (left-- <= 0) break;
        // Stops with Done, not Refused.
        if (overwrite() && fieldAtCursor()) break;  // a field's positions are not the chooser's
        if (!overwrite() && screen_->FreeTail() < 1) {
            result = EditResult::Refused;
            break;
        }
        // confirmed is passed as true so typeNow never asks; in overwrite mode a field was already
        // excluded above.
        typeNow(static_cast<std::uint8_t>(c), true);
    }
    change.commit();
    return result;
}

// ---- flags, links, number, EXD table, comment ---------------------------------------------

bool ScreenEdit::linked(Link link) const {
    const std::uint8_t bit = link == Link::Previous ? TKyrScreen::FlagLinkPrev : TKyrScreen::FlagLinkNext;
    return (screen_->Flags() & bit) != 0;
}

EditResult ScreenEdit::toggleLink(Link link) {
    typingRun_ = false;
    const bool previous = link == Link::Previous;
    const std::uint8_t bit = previous ? TKyrScreen::FlagLinkPrev : TKyrScreen::FlagLinkNext;
    const int other = screen_->Number() + (previous ? -1 : 1);
    // A link can be turned off at any time, but turning it on needs a screen with the neighbouring
    // number.
    if (!linked(link) && (other < 0 || data().IndexOfScreen(other) < 0)) return EditResult::Refused;
    Change change(*this);
    // Keeps the link and charset bits, clears the rest, then flips this link's bit.
    const std::uint8_t kept = screen_->Flags() & (TKyrScreen::FlagLinkPrev | TKyrScreen::FlagLinkNext |
                                                  TKyrScreen::CharSetMask);
    screen_->SetFlags(static_cast<std::uint8_t>(kept ^ bit));
    change.commit();
    return EditResult::Done;
}

EditResult ScreenEdit::setCyrillic(bool cyrillic) {
    typingRun_ = false;
    Change change(*this);
    // Keeps only the two link bits and sets the charset field to 1 or 0; every other flag bit ends
    // up cleared.
    const std::uint8_t links = screen_->Flags() & (TKyrScreen::FlagLinkPrev | TKyrScreen::FlagLinkNext);
    const std::uint8_t set = cyrillic ? std::uint8_t{1u << TKyrScreen::CharSetShift} : std::uint8_t{0};
    screen_->SetFlags(static_cast<std::uint8_t>(links | set));
    change.commit();
    return EditResult::Done;
}

bool ScreenEdit::numberFree(int number) const {
    for (const auto& s : data().Screens()) {
        // Compares against every other screen of the data, never this one.
        if (s.get() != screen_ && s->Number() == number) return false;
    }
    return true;
}

ScreenEdit::EntryResult ScreenEdit::setNumber(std::string_view text) {
    typingRun_ = false;
    // The upper limit depends on system mode.
    const int highest = isSystemMode() ? TKyrScreen::MaxSystemNumber : TKyrScreen::MaxNumber;
    const auto value = wholeNumber(text);
    if (!value || *value < 0 || *value > highest) return EntryResult::BadNumber;
    const int number = static_cast<int>(*value);
    if (!numberFree(number)) return EntryResult::NumberUsed;
    Change change(*this);
    screen_->SetNumber(number);
    change.commit();
    return EntryResult::Done;
}

ScreenEdit::EntryResult ScreenEdit::setExdTable(std::string_view text) {
    typingRun_ = false;
    std::uint8_t table = TKyrScreen::NoExdTable;
    // Empty text means no table.
    if (!text.empty()) {
        const auto value = wholeNumber(text);
        if (!value || *value < 0 || *value > MaxExdTable) return EntryResult::BadNumber;
        table = static_cast<std::uint8_t>(*value);
    }
    Change change(*this);
    screen_->SetExdTable(table);
    change.commit();
    return EntryResult::Done;
}

int ScreenEdit::maxCommentLength() {
    // What the comment may hold after the HeaderPrefixLength bytes of prefix.
    return static_cast<int>(ShortStringMax) - HeaderPrefixLength;
}

EditResult ScreenEdit::setComment(std::string_view text) {
    typingRun_ = false;
    Change change(*this);
    screen_->SetComment(text.substr(0, static_cast<std::size_t>(maxCommentLength())));
    change.commit();
    return EditResult::Done;
}

EditResult ScreenEdit::toggleBlink(int digit) {
    typingRun_ = false;
    // The digit must be below both the screen's character count and DispFlagBits; XOR flips its
    // blink bit.
    if (!sevenSegment() || digit < 0 || digit >= std::min(chars(), DispFlagBits))
        return EditResult::Refused;
    Change change(*this);
    screen_->SetDispFlags(static_cast<std::uint16_t>(screen_->DispFlags() ^ (1u << digit)));
    change.commit();
    return EditResult::Done;
}

EditResult ScreenEdit::toggleColour(int digit) {
    typingRun_ = false;
    const int bit = digit + ColourBitOffset;
    // Only for the terminal type ColourBitsType; digit + ColourBitOffset must stay below
    // DispFlagBits, so digit 2 flips bit 10.
    if (data().TermType() != ColourBitsType || digit < 0 || digit >= chars() || bit >= DispFlagBits)
        return EditResult::Refused;
    Change change(*this);
    screen_->SetDispFlags(static_cast<std::uint16_t>(screen_->DispFlags() ^ (1u << bit)));
    change.commit();
    return EditResult::Done;
}

EditResult ScreenEdit::applyExternal(const std::function<void()>& mutate) {
    typingRun_ = false;
    Change change(*this);
    // mutate runs inside the Change, so its whole effect is one step.
    mutate();
    // Positions may have moved, so the selection goes and the cursor is re-snapped.
    clearSelection();
    normalizeCursor();
    anchor_ = cursor_;
    change.commit();
    return EditResult::Done;
}

// ---- history ------------------------------------------------------------------------------

bool ScreenEdit::apply(const ScreenState& state, int cursor) {
    // Refuses when the state's number now belongs to another screen, leaving the screen untouched.
    if (!numberFree(state.number())) return false;
    state.restore(*screen_);
    screen_->SetModified();
    clearSelection();
    cursor_ = cursor;
    normalizeCursor();
    anchor_ = cursor_;
    return true;
}

EditResult ScreenEdit::undo() {
    typingRun_ = false;
    const ScreenHistory::Step* step = history_->nextUndo();
    // The history moves only after the state was applied.
    if (!step || !apply(step->before, step->cursorBefore)) return EditResult::Refused;
    history_->undone();
    return EditResult::Done;
}

EditResult ScreenEdit::redo() {
    typingRun_ = false;
    const ScreenHistory::Step* step = history_->nextRedo();
    // As in undo, a number now taken by another screen refuses the step.
    if (!step || !apply(step->after, step->cursorAfter)) return EditResult::Refused;
    history_->redone();
    return EditResult::Done;
}

}  // namespace kyr
