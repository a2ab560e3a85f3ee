/*
 * Parses the print dialog's page selection and expands it into page numbers. checkPageSelection
 * strips blanks and hands the text to SelectionReader. The reader checks the characters, then
 * reads a number, an optional '-' and number, and a ','. Fault positions index the blank-free
 * text. On a fault the ranges are cleared, so selectedPages yields nothing for an invalid
 * selection.
 */
#include "edit/PageSelection.h"

namespace kyr {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string withoutBlanks(std::string_view typed) {
    std::string text;
    for (char c : typed)
        if (c != ' ') text.push_back(c);
    return text;
}

// Reads the selection text left to right; the first fault stops it.
class SelectionReader {
public:
    explicit SelectionReader(const std::string& text) : text_(text) {}

    std::optional<PageSelectionFault> read(std::vector<PageRange>& ranges) {
        // A stray character is reported before any structure fault, so "1,a," faults at 'a', not
        // at the trailing comma.
        for (std::size_t i = 0; i < text_.size(); ++i)
            if (!isDigit(text_[i]) && text_[i] != ',' && text_[i] != '-') return fault(i, 1);
        if (text_.empty()) return fault(0, 0);
        for (;;) {
            int first = 0;
            if (auto bad = number(first)) return bad;
            int last = first;
            if (at('-')) {
                const std::size_t dash = pos_++;
                if (pos_ == text_.size()) return fault(dash, 1);
                const std::size_t start = pos_;
                if (auto bad = number(last)) return bad;
                // A range must rise, so "5-5" and "5-3" both fault over the second number.
                if (last <= first) return fault(start, pos_ - start);
                if (at('-')) return fault(pos_, 1);
            }
            ranges.push_back({first, last});
            if (pos_ == text_.size()) return std::nullopt;
            const std::size_t comma = pos_++;
            // A trailing comma faults on the comma itself.
            if (pos_ == text_.size()) return fault(comma, 1);
        }
    }

private:
    bool at(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

    static PageSelectionFault fault(std::size_t start, std::size_t length) {
        return {start, length};
    }

    std::optional<PageSelectionFault> number(int& value) {
        const std::size_t start = pos_;
        if (!isDigit(text_[pos_])) return fault(pos_, 1);
        long long read = 0;
        while (pos_ < text_.size() && isDigit(text_[pos_])) {
            // Digits stop accumulating once the value passes the limit, so long digit runs cannot
            // overflow; they are still consumed and reported as one fault.
            if (read <= LargestPageNumber) read = read * 10 + (text_[pos_] - '0');
            ++pos_;
        }
        // Zero is refused, while leading zeros are accepted, so "007" reads as 7.
        if (read < 1 || read > LargestPageNumber) return fault(start, pos_ - start);
        value = static_cast<int>(read);
        return std::nullopt;
    }

    const std::string& text_;
    std::size_t pos_ = 0;
};

}  // namespace

bool passesPageFilter(int page, PageFilter filter) {
    switch (filter) {
    case PageFilter::Odd: return page % 2 == 1;
    case PageFilter::Even: return page % 2 == 0;
    case PageFilter::OddAndEven: break;
    }
    return true;
}

PageSelection checkPageSelection(std::string_view typed) {
    PageSelection selection;
    selection.text = withoutBlanks(typed);
    selection.fault = SelectionReader(selection.text).read(selection.ranges);
    if (selection.fault) selection.ranges.clear();
    return selection;
}

std::vector<int> selectedPages(const PageSelection& selection, PageFilter filter) {
    std::vector<int> pages;
    // Pages keep the written order, and overlapping items give duplicates.
    for (const PageRange& range : selection.ranges)
        for (int page = range.first; page <= range.last; ++page)
            if (passesPageFilter(page, filter)) pages.push_back(page);
    return pages;
}

}  // namespace kyr
