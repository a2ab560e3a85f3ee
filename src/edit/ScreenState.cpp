/*
 * Takes a full copy of a screen's settings, texts, point map and field list, puts such a copy back
 * onto a screen, and compares two copies. Fields are held as clones, so later edits to the screen
 * do not reach the copy. Restore clones them again, so one copy can be put back any number of
 * times.
 */
#include "edit/ScreenState.h"

#include <algorithm>

#include "model/DataClass.h"
#include "model/Func.h"
#include "model/Screen.h"

namespace kyr {

namespace {

// Two fields match when their record bytes and their buffer bytes are equal in both length and
// content.
bool sameFunc(const TFunc& a, const TFunc& b) {
    const auto ra = a.Record();
    const auto rb = b.Record();
    const auto ba = a.Buffer();
    const auto bb = b.Buffer();
    return std::equal(ra.begin(), ra.end(), rb.begin(), rb.end()) &&
           std::equal(ba.begin(), ba.end(), bb.begin(), bb.end());
}

}  // namespace

ScreenState ScreenState::of(const TKyrScreen& screen) {
    ScreenState s;
    s.number_ = screen.Number();
    s.flags_ = screen.Flags();
    s.dispFlags_ = screen.DispFlags();
    s.exdTable_ = screen.ExdTable();
    s.comment_ = screen.Comment();
    s.displayText_ = std::string(screen.DisplayText());
    s.imageText_ = std::string(screen.ImageText());
    // The point count comes from the project's screen size rather than from the screen, so the
    // vector length follows that project setting.
    const int chars = screen.Data().ScreenSize();
    s.points_.resize(static_cast<std::size_t>(chars));
    for (int p = 0; p < chars; ++p) s.points_[static_cast<std::size_t>(p)] = screen.Point(p);
    s.funcs_.reserve(screen.Functions().size());
    for (const auto& f : screen.Functions()) s.funcs_.push_back(f->Clone());
    return s;
}

void ScreenState::restore(TKyrScreen& screen) const {
    while (screen.FuncCount() > 0) screen.DeleteFunction(screen.Func(screen.FuncCount() - 1), false);
    screen.SetNumber(number_);
    screen.SetFlags(flags_);
    screen.SetDispFlags(dispFlags_);
    screen.SetExdTable(exdTable_);
    screen.SetComment(comment_);
    screen.SetDisplayText(displayText_);
    screen.SetImageText(imageText_);
    for (std::size_t p = 0; p < points_.size(); ++p) screen.SetPoint(static_cast<int>(p), points_[p]);
    for (const auto& f : funcs_) screen.AppendFunction(f->Clone());
}

bool operator==(const ScreenState& a, const ScreenState& b) {
    if (a.number_ != b.number_ || a.flags_ != b.flags_ || a.dispFlags_ != b.dispFlags_ ||
        a.exdTable_ != b.exdTable_ || a.comment_ != b.comment_ ||
        a.displayText_ != b.displayText_ || a.imageText_ != b.imageText_ ||
        a.points_ != b.points_ || a.funcs_.size() != b.funcs_.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.funcs_.size(); ++i) {
        if (!sameFunc(*a.funcs_[i], *b.funcs_[i])) return false;
    }
    return true;
}

}  // namespace kyr
