/*
 * Splits project file text into lines and sections. Lines end at LF, drop one CR just before the
 * LF, and are cut to ProjectLineMax characters. A section starts at a line beginning with '[' and
 * runs up to the next such line. Lines before the first header are dropped, and section lines are
 * rejoined with CR, except after the file's last line. SplitSections builds sections from a ready
 * line vector, while SectionCursor reads the same sections one per call straight from the content,
 * holding the header it read ahead until the next call. A section over MaxSize is flagged tooLong
 * and has empty text.
 */
#include "model/ProjectLines.h"

#include <algorithm>

namespace kyr {

namespace {

// The line that starts at `pos`, cut as project lines are; `pos` moves to the next line.
std::string_view takeLine(std::string_view content, std::size_t& pos) {
    // For "ab\r\ncd" at pos 0 this returns "ab" and moves pos to 4; a last line without LF runs to
    // the end of the content.
    std::size_t end = content.find('\n', pos);
    const std::size_t next = end == std::string_view::npos ? content.size() : end + 1;
    if (end == std::string_view::npos)
        end = content.size();
    else if (end > pos && content[end - 1] == '\r')
        --end;
    // A longer line is cut, but pos still moves past the whole line.
    const std::string_view line = content.substr(pos, std::min(end - pos, ProjectLineMax));
    pos = next;
    return line;
}

}  // namespace

std::vector<std::string_view> SplitProjectLines(std::string_view content) {
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < content.size()) lines.push_back(takeLine(content, pos));
    return lines;
}

std::string_view TextSection::Header() const {
    const std::string_view all = text;
    // The header is the text up to the first CR, or the whole text if there is none.
    return all.substr(0, all.find('\r'));
}

std::size_t TextSection::BodyOffset() const {
    const std::size_t cr = text.find('\r');
    // The body starts after the first CR and is empty if there is no CR.
    return cr == std::string::npos ? text.size() : cr + 1;
}

std::string_view TextSection::Body() const { return std::string_view(text).substr(BodyOffset()); }

int TextSection::LineOf(std::size_t offset) const {
    // Each CR before the offset is one line: with firstLine 10 and text "[A]\rx\ry", offset 6
    // follows two CRs and gives 12.
    offset = std::min(offset, text.size());
    const auto crs =
        std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\r');
    return firstLine + static_cast<int>(crs);
}

namespace {

bool isHeader(std::string_view line) { return !line.empty() && line.front() == '['; }

TextSection joinSection(const std::vector<std::string_view>& lines, std::size_t from,
                        std::size_t to) {
    TextSection section;
    // Line numbers are 1-based.
    section.firstLine = static_cast<int>(from) + 1;
    std::size_t size = 0;
    for (std::size_t i = from; i < to; ++i) size += lines[i].size() + 1;
    // This gives the exact size: each line plus its CR, minus one when the section ends the file.
    if (to == lines.size()) --size;  // no CR after the file's last line
    if (size > TextSection::MaxSize) {
        // A section that is too long keeps its firstLine but gets no text.
        section.tooLong = true;
        return section;
    }
    section.text.reserve(size);
    for (std::size_t i = from; i < to; ++i) {
        section.text += lines[i];
        if (i + 1 < lines.size()) section.text += '\r';
    }
    return section;
}

}  // namespace

std::vector<TextSection> SplitSections(const std::vector<std::string_view>& lines) {
    std::vector<TextSection> sections;
    std::size_t i = 0;
    while (i < lines.size() && !isHeader(lines[i])) ++i;
    while (i < lines.size()) {
        std::size_t end = i + 1;
        while (end < lines.size() && !isHeader(lines[end])) ++end;
        sections.push_back(joinSection(lines, i, end));
        i = end;
    }
    return sections;
}

bool SectionCursor::nextLine(std::string_view& line) {
    // lineCount_ ends up as the 1-based number of the last line read.
    if (atEnd()) return false;
    line = takeLine(content_, pos_);
    ++lineCount_;
    return true;
}

bool SectionCursor::Next(TextSection& section) {
    std::string_view header;
    bool headerIsLast = false;
    int headerLine = 0;
    // This header was read ahead by the previous call, which stopped on it.
    if (havePending_) {
        header = pending_;
        headerIsLast = pendingIsLast_;
        headerLine = pendingLine_;
        havePending_ = false;
    } else {
        do {
            if (!nextLine(header)) return false;
        } while (!isHeader(header));
        // A header that is the file's last line gets no CR, matching joinSection.
        headerIsLast = atEnd();
        headerLine = lineCount_;
    }
    section = TextSection{};
    section.firstLine = headerLine;
    section.text = header;
    if (!headerIsLast) section.text += '\r';
    std::string_view line;
    while (nextLine(line)) {
        if (isHeader(line)) {
            havePending_ = true;
            pending_ = line;
            pendingIsLast_ = atEnd();
            pendingLine_ = lineCount_;
            break;
        }
        // Once a section is too long, its remaining lines are still read, so the cursor reaches
        // the next header.
        if (section.tooLong) continue;
        section.text += line;
        if (!atEnd()) section.text += '\r';
        if (section.text.size() > TextSection::MaxSize) {
            section.tooLong = true;
            // Swapping with an empty string frees the text's memory, not just its contents.
            std::string().swap(section.text);
        }
    }
    return true;
}

}  // namespace kyr
