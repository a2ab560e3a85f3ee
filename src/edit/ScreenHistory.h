#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "edit/ScreenState.h"

namespace kyr {

class TKyrData;
class TKyrScreen;

// One screen's undo and redo: every change is a step holding the whole screen before and
// after it, and the cursor before and after.
class ScreenHistory {
public:
    struct Step {
        ScreenState before;
        ScreenState after;
        int cursorBefore = 0;
        int cursorAfter = 0;
        // Typed characters: a next typed character may join this step.
        bool typing = false;
    };

    // The oldest steps are dropped beyond this many.
    static constexpr std::size_t MaxSteps = 500;

    // Adds a step and forgets what could be redone. A typing step joins the last step when
    // that is a typing step too and `join` is set.
    void record(Step step, bool join = false);
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // The step the next undo takes back (nullptr when none) ...
    const Step* nextUndo() const { return undo_.empty() ? nullptr : &undo_.back(); }
    // ... and, once the caller put its `before` back, moves it over to the redo list.
    void undone();
    // The step the next redo does again, and its move back to the undo list.
    const Step* nextRedo() const { return redo_.empty() ? nullptr : &redo_.back(); }
    void redone();
    void clear();

private:
    std::deque<Step> undo_;
    std::deque<Step> redo_;
};

// The histories of the screens of all open projects, kept for as long as their project
// windows are open, whichever editor shows the screen meanwhile.
class ScreenHistories {
public:
    ScreenHistory& of(const TKyrScreen& screen);
    // Drops the histories of the project's screens (its window closes).
    void forget(const TKyrData& data);
    // Drops one screen's history (the screen is deleted).
    void forget(const TKyrScreen& screen);
    std::size_t count() const { return histories_.size(); }

private:
    struct Entry {
        const TKyrData* data;
        ScreenHistory history;
    };
    std::map<std::uint64_t, Entry> histories_;
};

// The program's one set of histories.
ScreenHistories& screenHistories();

}  // namespace kyr
