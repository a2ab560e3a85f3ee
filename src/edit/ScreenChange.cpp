/*
 * Runs a caller's change on a screen and records it as one history step, but only when the
 * screen's state actually changed.
 */
#include "edit/ScreenChange.h"

#include "edit/ScreenHistory.h"
#include "edit/ScreenState.h"

namespace kyr {

bool changeAsOneStep(TKyrScreen& screen, ScreenHistory& history,
                     const std::function<void()>& change, int cursor) {
    ScreenState before = ScreenState::of(screen);
    change();
    ScreenState after = ScreenState::of(screen);
    if (after == before) return false;
    // The same cursor stands on both sides of the step, and the step is not marked as typing.
    history.record({std::move(before), std::move(after), cursor, cursor, false});
    return true;
}

}  // namespace kyr
