#pragma once

namespace kyr::multiscreen {

// The multi-screen view pages over every screen of a project with a fixed set of slot
// editors, one editor height apart, reloaded with other screens as it scrolls. These are its
// rules in numbers, free of any window.

// The view creates at most this many editors, however tall the main window is.
inline constexpr int MaxSlots = 14;
// Above this many screens the scroll range is fixed and each screen gets an equal share of it.
inline constexpr int LargeProjectScreens = 200;
inline constexpr int LargeScrollRange = 30000;

// Editors that fit into `availableHeight` (at least 1, at most MaxSlots); a project with no
// more screens than that gets one editor per screen.
int slotCount(int availableHeight, int editorHeight, int screenCount);

// Whole editors that fit into the client height, at least 1.
int visibleSlots(int clientHeight, int editorHeight);

// The vertical scroll range: `extent` is the height of everything the view scrolls over (the
// end mark), `increment` the scroll distance of one screen; the scroll bar is shown when
// `needed`. Scroll positions run from 0 to extent - client height.
struct ScrollRange {
    int extent = 0;
    int increment = 1;
    bool needed = false;
};
ScrollRange scrollRange(int screenCount, int clientHeight, int editorHeight);

// The screen a scroll position stands for: position div increment, limited to the screens.
int screenAtPosition(int position, int increment, int screenCount);

// Which screen goes into the first slot so that `target` is centred, and how many slots are
// pushed above the window (placed at the top, behind the first visible one) when the target
// lies near the end of a window shorter than all its slots.
struct Placement {
    int firstIndex = 0;
    int pushedAbove = 0;
};
Placement placeSlots(int target, int visible, int slotCount, int screenCount);
// The top of slot `slot` in the client area.
int slotTop(int slot, const Placement& placement, int editorHeight);

// The screen a key of the view goes to, limited to 0 .. screenCount - 1: Ctrl+Home the first,
// Ctrl+End the last, PgUp / PgDn one window of visible slots back or on, Ctrl+Up / Ctrl+Down
// one screen.
enum class Step { First, Last, PageUp, PageDown, Previous, Next };
int stepTarget(Step step, int current, int visible, int screenCount);

}  // namespace kyr::multiscreen
