/*
 * Computes the multi-screen view's numbers: how many slot editors exist, the scroll range, which
 * screen a scroll position or key selects, and where each slot sits. placeSlots returns the first
 * screen and the pushed count, and slotTop then uses both for every slot. All functions work on
 * plain integers.
 */
#include "edit/MultiScreenLayout.h"

#include <algorithm>

namespace kyr::multiscreen {

int slotCount(int availableHeight, int editorHeight, int screenCount) {
    const int fitting = editorHeight > 0 ? availableHeight / editorHeight : 1;
    const int slots = std::clamp(fitting, 1, MaxSlots);
    return screenCount > 0 ? std::min(slots, screenCount) : slots;
}

int visibleSlots(int clientHeight, int editorHeight) {
    return editorHeight > 0 ? std::max(1, clientHeight / editorHeight) : 1;
}

ScrollRange scrollRange(int screenCount, int clientHeight, int editorHeight) {
    ScrollRange range;
    if (screenCount > LargeProjectScreens) {
        range.extent = LargeScrollRange;
        // Example: 300 screens in a 600-pixel client give (30000 - 600) / 299 = 98 per screen.
        range.increment = std::max(1, (LargeScrollRange - clientHeight) / (screenCount - 1));
        range.needed = true;
        return range;
    }
    range.extent = clientHeight + std::max(0, screenCount - 1) * editorHeight;
    range.increment = std::max(1, editorHeight);
    range.needed = visibleSlots(clientHeight, editorHeight) < screenCount;
    return range;
}

int screenAtPosition(int position, int increment, int screenCount) {
    if (screenCount <= 0) return 0;
    return std::clamp(position / std::max(1, increment), 0, screenCount - 1);
}

Placement placeSlots(int target, int visible, int slotCount, int screenCount) {
    Placement p;
    p.firstIndex = target - visible / 2;
    if (p.firstIndex < 0) {
        p.firstIndex = 0;
    } else if (p.firstIndex + slotCount > screenCount) {
        p.firstIndex = std::max(0, screenCount - slotCount);
        // Example: target 9, 5 visible, 7 slots, 10 screens. First index 7 overflows, so it
        // becomes 3 and 2 slots are pushed, which puts screen 9 in the bottom visible slot.
        p.pushedAbove = std::max(0, target - p.firstIndex - visible + 1);
    }
    return p;
}

int slotTop(int slot, const Placement& placement, int editorHeight) {
    // The pushed slots and the first visible slot all share top 0, so slot pushedAbove + 1 starts
    // one editor height down.
    return slot <= placement.pushedAbove ? 0 : (slot - placement.pushedAbove) * editorHeight;
}

int stepTarget(Step step, int current, int visible, int screenCount) {
    int target = current;
    switch (step) {
    case Step::First: target = 0; break;
    case Step::Last: target = screenCount - 1; break;
    case Step::PageUp: target = current - visible; break;
    case Step::PageDown: target = current + visible; break;
    case Step::Previous: target = current - 1; break;
    case Step::Next: target = current + 1; break;
    }
    return std::clamp(target, 0, std::max(0, screenCount - 1));
}

}  // namespace kyr::multiscreen
