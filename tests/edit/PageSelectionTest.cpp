#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/PageSelection.h"

namespace kyr {
namespace {

TEST(PageSelection, ItemsAndRangesInTheOrderWrittenThroughTheFilter) {
    struct Case {
        const char* typed;
        PageFilter filter;
        std::vector<int> pages;
    };
    const Case cases[] = {
        {"1,3,5-12", PageFilter::OddAndEven, {1, 3, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"1,3,5-12", PageFilter::Even, {6, 8, 10, 12}},
        {"1,3,5-12", PageFilter::Odd, {1, 3, 5, 7, 9, 11}},
        {"7, 2, 4 - 5", PageFilter::OddAndEven, {7, 2, 4, 5}},
        {" 32766 ", PageFilter::OddAndEven, {32766}},
        {"3,3", PageFilter::OddAndEven, {3, 3}},
    };
    for (const Case& c : cases) {
        const PageSelection selection = checkPageSelection(c.typed);
        ASSERT_TRUE(selection.ok()) << c.typed;
        EXPECT_EQ(selectedPages(selection, c.filter), c.pages) << c.typed;
    }
}

TEST(PageSelection, TheFirstFaultIsSelectedInTheBlankFreeText) {
    struct Case {
        const char* typed;
        std::string text;
        PageSelectionFault fault;
    };
    const Case cases[] = {
        {"5-3", "5-3", {2, 1}},          // the end of a range is not above its start
        {"0", "0", {0, 1}},              // no page 0
        {"3-", "3-", {1, 1}},            // ends with a separator
        {"1--4", "1--4", {2, 1}},        // a dash where a number belongs
        {"2,,3", "2,,3", {2, 1}},        // an empty item
        {"1-4-6", "1-4-6", {3, 1}},      // a range continued with another dash
        {"4,", "4,", {1, 1}},
        {",4", ",4", {0, 1}},
        {"1, 2a", "1,2a", {3, 1}},       // a character that is neither digit, comma nor dash
        {"1,32767", "1,32767", {2, 5}},  // above the largest page number
        {"9-99999999999", "9-99999999999", {2, 11}},
        {"  ", "", {0, 0}},
    };
    for (const Case& c : cases) {
        const PageSelection selection = checkPageSelection(c.typed);
        EXPECT_EQ(selection.text, c.text) << c.typed;
        ASSERT_FALSE(selection.ok()) << c.typed;
        EXPECT_EQ(*selection.fault, c.fault) << c.typed;
        EXPECT_TRUE(selection.ranges.empty()) << c.typed;
    }
}

}  // namespace
}  // namespace kyr
