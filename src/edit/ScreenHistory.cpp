/*
 * Keeps per-screen undo and redo stacks of whole-screen snapshots, plus a program-wide map from
 * screen id to history. A caller records each change. To undo, it reads nextUndo, puts that step's
 * before back and then calls undone; redo works the same way with nextRedo and redone. Histories
 * are dropped with their project's data or with their screen.
 */
#include "edit/ScreenHistory.h"

#include <utility>

#include "model/Screen.h"

namespace kyr {

void ScreenHistory::record(Step step, bool join) {
    redo_.clear();
    // Consecutive typing steps merge. The older step keeps its before and cursorBefore and only
    // takes the new after and cursorAfter, so one undo takes back the whole run.
    if (join && step.typing && !undo_.empty() && undo_.back().typing) {
        undo_.back().after = std::move(step.after);
        undo_.back().cursorAfter = step.cursorAfter;
        return;
    }
    undo_.push_back(std::move(step));
    if (undo_.size() > MaxSteps) undo_.pop_front();
}

void ScreenHistory::undone() {
    if (undo_.empty()) return;
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    // A step that went through undo no longer accepts joined typing once it is redone.
    redo_.back().typing = false;
}

void ScreenHistory::redone() {
    if (redo_.empty()) return;
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
}

void ScreenHistory::clear() {
    undo_.clear();
    redo_.clear();
}

ScreenHistory& ScreenHistories::of(const TKyrScreen& screen) {
    auto it = histories_.find(screen.Id());
    if (it == histories_.end()) it = histories_.emplace(screen.Id(), Entry{&screen.Data(), {}}).first;
    return it->second.history;
}

void ScreenHistories::forget(const TKyrData& data) {
    std::erase_if(histories_, [&data](const auto& entry) { return entry.second.data == &data; });
}

void ScreenHistories::forget(const TKyrScreen& screen) { histories_.erase(screen.Id()); }

ScreenHistories& screenHistories() {
    static ScreenHistories histories;
    return histories;
}

}  // namespace kyr
