#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kyr {

// The print dialog's choice of pages: "1,3,5-12" with the odd/even filter.
inline constexpr int LargestPageNumber = 32766;

enum class PageFilter { OddAndEven, Odd, Even };

bool passesPageFilter(int page, PageFilter filter);

// One item of a selection: a single page has first == last.
struct PageRange {
    int first = 0;
    int last = 0;
    bool operator==(const PageRange&) const = default;
};

// The characters of the blank-free text that make a selection fail, to be selected in the edit.
struct PageSelectionFault {
    std::size_t start = 0;
    std::size_t length = 0;
    bool operator==(const PageSelectionFault&) const = default;
};

struct PageSelection {
    std::string text;  // the typed text with every blank removed
    std::vector<PageRange> ranges;
    std::optional<PageSelectionFault> fault;
    bool ok() const { return !fault.has_value(); }
};

// Reads a typed selection: blanks removed, then items separated by "," each a page number
// 1..32766 or a rising range "a-b". The first fault is reported and no ranges are kept.
PageSelection checkPageSelection(std::string_view typed);

// The pages of a valid selection in the order written, filtered.
std::vector<int> selectedPages(const PageSelection& selection, PageFilter filter);

}  // namespace kyr
