#include <gtest/gtest.h>

#include "edit/MultiScreenLayout.h"

namespace kyr::multiscreen {
namespace {

TEST(MultiScreenLayout, SlotCountFollowsTheHeightTheCapAndTheScreenCount) {
    struct Case {
        int available, editor, screens, expected;
    };
    const Case cases[] = {
        {1000, 100, 3, 3},    // a short project: one editor per screen
        {1000, 100, 500, 10},
        {999, 100, 500, 9},
        {50, 100, 500, 1},    // at least one
        {5000, 100, 500, MaxSlots},
        {5000, 100, 14, 14},
        {5000, 100, 15, MaxSlots},
        {300, 100, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(slotCount(c.available, c.editor, c.screens), c.expected)
            << c.available << " " << c.screens;
}

TEST(MultiScreenLayout, ScrollRangeForFewAndForManyScreens) {
    // Three screens in three slots: nothing to scroll.
    ScrollRange three = scrollRange(3, 300, 100);
    EXPECT_FALSE(three.needed);
    EXPECT_EQ(three.extent, 300 + 2 * 100);
    EXPECT_EQ(three.increment, 100);

    ScrollRange two_hundred = scrollRange(200, 500, 100);
    EXPECT_TRUE(two_hundred.needed);
    EXPECT_EQ(two_hundred.extent, 500 + 199 * 100);
    EXPECT_EQ(two_hundred.increment, 100);

    // Above 200 screens the range is 30000 and each screen gets an equal share of it.
    ScrollRange five_hundred = scrollRange(500, 560, 80);
    EXPECT_TRUE(five_hundred.needed);
    EXPECT_EQ(five_hundred.extent, LargeScrollRange);
    EXPECT_EQ(five_hundred.increment, (30000 - 560) / 499);
    // The last screen's position stays inside the range.
    EXPECT_LE(499 * five_hundred.increment, five_hundred.extent - 560);

    EXPECT_GE(scrollRange(3001, 29990, 80).increment, 1);
}

TEST(MultiScreenLayout, ScrollPositionsNameScreens) {
    EXPECT_EQ(screenAtPosition(0, 59, 500), 0);
    EXPECT_EQ(screenAtPosition(59 * 7 + 58, 59, 500), 7);
    EXPECT_EQ(screenAtPosition(29440, 59, 500), 498);
    EXPECT_EQ(screenAtPosition(40000, 59, 500), 499);  // limited to the last screen
    EXPECT_EQ(screenAtPosition(-5, 59, 500), 0);
}

TEST(MultiScreenLayout, TheTargetIsCentred) {
    struct Case {
        int target, visible, slots, screens;
        int first, pushed;
    };
    const Case cases[] = {
        {0, 5, 5, 100, 0, 0},    // at the start
        {50, 5, 5, 100, 48, 0},  // centred
        {99, 5, 5, 100, 95, 0},  // at the end: the last slots hold the last screens
        {2, 3, 3, 3, 0, 0},      // all screens in view
        // A window resized to show 3 of its 6 slots, near the end of the list: slots are
        // pushed above so that the target stays visible.
        {99, 3, 6, 100, 94, 3},
        {97, 3, 6, 100, 94, 1},
        {96, 3, 6, 100, 94, 0},
    };
    for (const Case& c : cases) {
        const Placement p = placeSlots(c.target, c.visible, c.slots, c.screens);
        EXPECT_EQ(p.firstIndex, c.first) << c.target;
        EXPECT_EQ(p.pushedAbove, c.pushed) << c.target;
        // The target's slot is inside the window.
        const int slot = c.target - p.firstIndex;
        const int top = slotTop(slot, p, 100);
        EXPECT_GE(top, 0) << c.target;
        EXPECT_LT(top, c.visible * 100) << c.target;
    }
}

TEST(MultiScreenLayout, SlotsStackBelowThePushedOnes) {
    const Placement plain{10, 0};
    EXPECT_EQ(slotTop(0, plain, 80), 0);
    EXPECT_EQ(slotTop(3, plain, 80), 240);
    const Placement pushed{94, 2};
    EXPECT_EQ(slotTop(0, pushed, 80), 0);
    EXPECT_EQ(slotTop(2, pushed, 80), 0);
    EXPECT_EQ(slotTop(3, pushed, 80), 80);
    EXPECT_EQ(slotTop(5, pushed, 80), 240);
}

TEST(MultiScreenLayout, KeysStayInsideTheList) {
    struct Case {
        Step step;
        int current, expected;
    };
    const int visible = 4, screens = 50;
    const Case cases[] = {
        {Step::First, 37, 0},      {Step::Last, 3, 49},      {Step::PageDown, 10, 14},
        {Step::PageDown, 49, 49},  {Step::PageDown, 47, 49}, {Step::PageUp, 10, 6},
        {Step::PageUp, 2, 0},      {Step::Next, 10, 11},     {Step::Next, 49, 49},
        {Step::Previous, 0, 0},    {Step::Previous, 10, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stepTarget(c.step, c.current, visible, screens), c.expected)
            << static_cast<int>(c.step) << " from " << c.current;
    EXPECT_EQ(stepTarget(Step::Last, 0, 1, 1), 0);
}

TEST(MultiScreenLayout, VisibleSlotsAreWholeEditors) {
    EXPECT_EQ(visibleSlots(399, 100), 3);
    EXPECT_EQ(visibleSlots(400, 100), 4);
    EXPECT_EQ(visibleSlots(40, 100), 1);
}

}  // namespace
}  // namespace kyr::multiscreen
