/*
 * Implements a screen's text editing and its list of functions. The image text is the stored form,
 * and the display text plus one point per position is the edited form. ToDisplayText and
 * ToImageText convert between the two, and every position access is limited to the screen size
 * that chars() takes from the project. Inserting, deleting and resizing a function keep text and
 * field positions in step: openGap or closeGap first shifts the display text and points, then
 * ShiftPositions moves the later fields, and the screen is marked modified.
 */
#include "model/Screen.h"

#include <algorithm>

#include "model/DataClass.h"
#include "model/Func.h"
#include "model/ShortString.h"
#include "model/Texts.h"
#include "model/UserDialog.h"

namespace kyr {

namespace {

// tr picks the text for the current language; the function's kind name goes between head and tail.
constexpr Text3 DeleteQuestionHead{"Chcete smazat funkci ", "Wollen Sie die Funktion ",
                               "Do you want to delete the function "};
constexpr Text3 DeleteQuestionTail{" ?", " löschen?", " ?"};

// A process-wide counter, so an id is never handed out twice during a run, even after a screen is
// freed.
std::uint64_t nextScreenId() {
    static std::uint64_t last = 0;
    return ++last;
}

// Both texts start as TextSize blanks, so indexing any valid position stays inside the string.
std::string blankText() { return std::string(TKyrScreen::TextSize, ' '); }

// `text` padded with blanks or cut to `size` characters.
std::string fitted(std::string_view text, std::size_t size) {
    std::string out(text.substr(0, size));
    out.resize(size, ' ');
    return out;
}

}  // namespace

TKyrScreen::TKyrScreen(TKyrData& data)
    : data_(&data), id_(nextScreenId()), imageText_(blankText()), displayText_(blankText()) {}

TKyrScreen::~TKyrScreen() = default;

void TKyrScreen::SetComment(std::string_view comment) { comment_ = shortString(comment); }

// The project's screen size capped at ImageTextMax; position checks and gap moves stop here even
// though the texts are TextSize long.
int TKyrScreen::chars() const { return std::min<int>(data_->ScreenSize(), ImageTextMax); }

// ---- texts ------------------------------------------------------------------------------

void TKyrScreen::SetDisplayText(std::string_view text) { displayText_ = fitted(text, TextSize); }

void TKyrScreen::SetImageText(std::string_view text) { imageText_ = fitted(text, TextSize); }

// A position outside the screen reads as a blank rather than failing.
std::uint8_t TKyrScreen::DisplayChar(int position) const {
    if (!validPosition(position)) return ' ';
    return static_cast<std::uint8_t>(displayText_[static_cast<std::size_t>(position)]);
}

void TKyrScreen::SetDisplayChar(int position, std::uint8_t code) {
    if (validPosition(position))
        displayText_[static_cast<std::size_t>(position)] = static_cast<char>(code);
}

bool TKyrScreen::Point(int position) const {
    return validPosition(position) && points_[static_cast<std::size_t>(position)] != 0;
}

void TKyrScreen::SetPoint(int position, bool lit) {
    if (validPosition(position)) points_[static_cast<std::size_t>(position)] = lit ? 1 : 0;
}

// On LUMQ terminals each '.' becomes the point of the character before it when that character has
// no point yet, and the text shrinks by one. Otherwise the '.' stays as a blank with its own
// point. For example "1.2.." gives "12 " with points on 0, 1 and 2.
void TKyrScreen::ToDisplayText() {
    points_.fill(0);
    std::string text = imageText_;
    if (data_->IsLumQ()) {
        std::size_t i = 0;
        // Also bounded by points_.size(), so the point array is never indexed past its end.
        while (i < text.size() && i < points_.size()) {
            if (text[i] != '.') {
                ++i;
                continue;
            }
            if (i > 0 && points_[i - 1] == 0) {
                text.erase(i, 1);
                points_[i - 1] = 1;
            } else {
                text[i] = ' ';
                points_[i] = 1;
                ++i;
            }
        }
    }
    // Cut to the screen size before padding, so characters past chars() become blanks.
    displayText_ =
        fitted(std::string_view(text).substr(0, static_cast<std::size_t>(chars())), TextSize);
    // Points the loop set beyond the screen size are cleared, so ImageTextFromDisplay and FreeTail
    // never see them.
    for (std::size_t i = static_cast<std::size_t>(chars()); i < points_.size(); ++i) points_[i] = 0;
}

// Walks backwards so each insertion leaves earlier indices unchanged: "12 " with points on 0, 1
// and 2 gives "1.2. .". The result is cut to 160, so many points can push trailing characters off.
std::string TKyrScreen::ImageTextFromDisplay() const {
    std::string text = displayText_.substr(0, static_cast<std::size_t>(chars()));
    for (int i = chars() - 1; i >= 0; --i) {
        if (points_[static_cast<std::size_t>(i)])
            text.insert(static_cast<std::size_t>(i) + 1, 1, '.');
    }
    text = fitted(text, ImageTextMax);
    return fitted(text, TextSize);
}

void TKyrScreen::ToImageText() { imageText_ = ImageTextFromDisplay(); }

// ---- functions --------------------------------------------------------------------------

TFunc* TKyrScreen::FunctionAt(int position) const {
    const int index = FunctionIndexAt(position);
    return index < 0 ? nullptr : funcs_[static_cast<std::size_t>(index)].get();
}

// Linear scan, so where spans overlap, the earliest function in list order wins.
int TKyrScreen::FunctionIndexAt(int position) const {
    for (std::size_t i = 0; i < funcs_.size(); ++i) {
        if (funcs_[i]->Covers(position)) return static_cast<int>(i);
    }
    return -1;
}

// Reorders the list only. The function is removed before it is reinserted, so `to` indexes the
// shortened list: from 0 to 2 turns [a,b,c] into [b,c,a].
bool TKyrScreen::MoveFunction(int from, int to) {
    const int n = FuncCount();
    if (from < 0 || from >= n || to < 0 || to >= n || from == to) return false;
    auto func = std::move(funcs_[static_cast<std::size_t>(from)]);
    funcs_.erase(funcs_.begin() + from);
    funcs_.insert(funcs_.begin() + to, std::move(func));
    modified_ = true;
    return true;
}

// Matches by address, not by value, so only a function owned by this screen gives an index.
int TKyrScreen::IndexOf(const TFunc& func) const {
    for (std::size_t i = 0; i < funcs_.size(); ++i) {
        if (funcs_[i].get() == &func) return static_cast<int>(i);
    }
    return -1;
}

// Moves text and points from `at` right by `width`; the last `width` positions fall off and
// the gap becomes blank without points.
void TKyrScreen::openGap(int at, int width) {
    const int n = chars();
    if (at < 0 || at >= n || width <= 0) return;
    // Width is capped at the room left, so a gap near the end blanks up to the screen end.
    width = std::min(width, n - at);
    // Copies from the end backwards, so each source cell is read before it is overwritten.
    for (int i = n - 1; i >= at + width; --i) {
        displayText_[static_cast<std::size_t>(i)] =
            displayText_[static_cast<std::size_t>(i - width)];
        points_[static_cast<std::size_t>(i)] = points_[static_cast<std::size_t>(i - width)];
    }
    for (int i = at; i < at + width; ++i) {
        displayText_[static_cast<std::size_t>(i)] = ' ';
        points_[static_cast<std::size_t>(i)] = 0;
    }
}

// Moves text and points after `at` + `width` left by `width`; the last `width` positions
// become blank without points.
void TKyrScreen::closeGap(int at, int width) {
    const int n = chars();
    if (at < 0 || at >= n || width <= 0) return;
    width = std::min(width, n - at);
    // Copies forwards, mirroring openGap, so each source cell is read before it is overwritten.
    for (int i = at; i < n - width; ++i) {
        displayText_[static_cast<std::size_t>(i)] =
            displayText_[static_cast<std::size_t>(i + width)];
        points_[static_cast<std::size_t>(i)] = points_[static_cast<std::size_t>(i + width)];
    }
    for (int i = n - width; i < n; ++i) {
        displayText_[static_cast<std::size_t>(i)] = ' ';
        points_[static_cast<std::size_t>(i)] = 0;
    }
}

std::string TKyrScreen::DeleteQuestion(const TFunc& func) {
    return std::string(tr(DeleteQuestionHead)) + std::string(func.KindName()) +
           std::string(tr(DeleteQuestionTail));
}

// The gap and the position shift happen before the function joins the list, so ShiftPositions
// moves the existing fields at or after its position by its width but never the new function
// itself.
TFunc& TKyrScreen::InsertFunction(std::unique_ptr<TFunc> func) {
    const int at = func->Position();
    const int width = func->Width();
    openGap(at, width);
    ShiftPositions(at, width);
    modified_ = true;
    return AppendFunction(std::move(func));
}

// No gap, no shift and no Modified flag, so a screen can be rebuilt from stored data without
// appearing changed.
TFunc& TKyrScreen::AppendFunction(std::unique_ptr<TFunc> func) {
    funcs_.push_back(std::move(func));
    return *funcs_.back();
}

// Position and width are read before the erase because erasing the owning pointer destroys the
// function `func` refers to.
bool TKyrScreen::DeleteFunction(const TFunc& func, bool ask) {
    const int index = IndexOf(func);
    if (index < 0) return false;
    if (ask) {
        if (!askYesNo(MsgKind::Warning, tr(texts::TitleKyr), DeleteQuestion(func))) return false;
    }
    const int at = func.Position();
    const int width = func.Width();
    funcs_.erase(funcs_.begin() + index);
    closeGap(at, width);
    ShiftPositions(at, -width);
    modified_ = true;
    return true;
}

// Growing opens the extra space at the function's start; shrinking closes it after the new width.
// Shifting from at + 1 leaves the function's own position unchanged, so widening from 4 to 6 at
// position 10 moves text from 10 and fields from 11 on by 2.
void TKyrScreen::ResizeFunction(const TFunc& func, int oldWidth, int newWidth) {
    const int at = func.Position();
    const int delta = newWidth - oldWidth;
    if (delta > 0) {
        openGap(at, delta);
    } else if (delta < 0) {
        closeGap(at + newWidth, -delta);
    }
    ShiftPositions(at + 1, delta);
    modified_ = true;
}

// Results are held to 0..255; DeleteFunction and ResizeFunction pass a negative delta.
void TKyrScreen::ShiftPositions(int from, int delta) {
    for (auto& f : funcs_) {
        if (f->Position() >= from) f->SetPosition(std::clamp(f->Position() + delta, 0, 255));
    }
}

// Counts back from the last usable position, stopping at the first non-blank or pointed cell or at
// the end of the furthest field. With 20 positions, one field at 3 of width 4 and the last
// non-blank at 9, the result is 10.
int TKyrScreen::FreeTail() const {
    int lastEnd = 0;
    for (const auto& f : funcs_) lastEnd = std::max(lastEnd, f->Position() + f->Width());
    int free = 0;
    for (int i = chars() - 1; i >= lastEnd; --i) {
        if (displayText_[static_cast<std::size_t>(i)] != ' ' ||
            points_[static_cast<std::size_t>(i)])
            break;
        ++free;
    }
    return free;
}

// ---- links and firmware -----------------------------------------------------------------

void TKyrScreen::UpdateLinks() {
    // Only clears link bits and never sets them; number 0 has no previous screen.
    if (number_ == 0 || data_->IndexOfScreen(number_ - 1) < 0) flags_ &= ~FlagLinkPrev;
    if (data_->IndexOfScreen(number_ + 1) < 0) flags_ &= ~FlagLinkNext;
}

int TKyrScreen::FirmwareLevel() const {
    int level = 0;
    for (const auto& f : funcs_) level = std::max(level, f->FirmwareLevel());
    return level;
}

}  // namespace kyr
