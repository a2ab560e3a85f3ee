/*
 * Turns the lines of an Intel HEX text into data frames for loader requests. SplitLines cuts the
 * text into lines. TFirmwareFrameBuilder walks those lines with the cursor next_, holds in kept_
 * the one parsed record not yet placed, and keeps in page_ the page set by the last extended
 * address record. Next reads a new record only when kept_ is empty, then passes it to take, which
 * answers consume, flush or bad. A record that ends a frame without joining it stays in kept_ and
 * opens the next frame.
 */
#include "link/FirmwareFrames.h"

#include "link/LinkCommands.h"

namespace kyr {

namespace {

constexpr std::uint8_t HexExtendedLinear = 0x04;

// Big-endian value of the first two bytes; the caller checks that there are at least two. {0x00,
// 0x03} gives 3.
std::uint16_t u16(const Bytes& data) {
    return static_cast<std::uint16_t>((data[0] << 8) | data[1]);
}

}  // namespace

Bytes TFirmwareFrame::Request() const {
    // The count byte is the data size plus one. Data is capped at MaxFrameData (249), so the count
    // is at most 250. Address 0x1234 goes out as 0x12, 0x34.
    Bytes out{cmd::FirmwareBlock, static_cast<std::uint8_t>(data.size() + 1), page,
              static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address & 0xFF)};
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            lines.emplace_back(text);
            break;
        }
        lines.emplace_back(text.substr(0, end));
        // CR LF is one break, and a lone CR or LF is one break each, so "a\r\r\nb" yields "a", "",
        // "b". A final break adds no empty line, since the loop stops on empty text.
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
    return lines;
}

TFirmwareFrameBuilder::TFirmwareFrameBuilder(std::vector<std::string> lines)
    : lines_(std::move(lines)) {}

int TFirmwareFrameBuilder::Percent() const {
    // No lines counts as done, which also keeps the division below from dividing by zero.
    if (lines_.empty()) return 100;
    // Truncates: 3 of 8 lines read gives 37. Skipped lines and a bad line count as read.
    return static_cast<int>(next_ * 100 / lines_.size());
}

bool TFirmwareFrameBuilder::readRecord(bool& bad) {
    bad = false;
    while (next_ < lines_.size()) {
        const std::string& line = lines_[next_++];
        // Blank lines and any line not starting with a colon are passed over without error.
        if (line.empty() || line[0] != ':') continue;
        const HexParseResult parsed = parseHexRecord(line);
        if (parsed.status != HexParseStatus::Ok) {
            bad = true;
            return false;
        }
        kept_ = parsed.record;
        return true;
    }
    return false;
}

TFirmwareFrameBuilder::Take TFirmwareFrameBuilder::takeData(TFirmwareFrame& frame) {
    HexRecord& r = *kept_;
    // Data before any extended address record leaves page_ at 0 and is refused, as is any page
    // above 15.
    if (page_ < 1 || page_ > MaxPage) return Take::Bad;
    // A later record must start exactly where the frame's data ends and must fit whole; otherwise
    // the frame is sent and the record stays in kept_. With 16 bytes from 0x0100, a record at
    // 0x0110 joins and one at 0x0120 flushes. The sum is widened so it cannot wrap at 16 bits.
    if (frame.records == 0) {
        frame.page = static_cast<std::uint8_t>(page_);
        frame.address = r.address;
    } else if (std::uint32_t{frame.address} + frame.data.size() != r.address ||
               frame.data.size() + r.data.size() > MaxFrameData) {
        return Take::Flush;
    }
    const std::size_t room = MaxFrameData - frame.data.size();
    if (r.data.size() > room) {
        // Only a record too long for any frame gets here: it goes out in parts.
        frame.data.insert(frame.data.end(), r.data.begin(), r.data.begin() + static_cast<std::ptrdiff_t>(room));
        // The rest stays in kept_ at an advanced address: a 255-byte record at 0x0000 sends 249
        // bytes now and leaves 6 bytes at 0x00F9 to open the next frame.
        r.data.erase(r.data.begin(), r.data.begin() + static_cast<std::ptrdiff_t>(room));
        r.address = static_cast<std::uint16_t>(r.address + room);
        ++frame.records;
        return Take::Flush;
    }
    frame.data.insert(frame.data.end(), r.data.begin(), r.data.end());
    ++frame.records;
    kept_.reset();
    // A frame closes after its eighth record even if it has room left.
    return frame.records >= MaxRecords ? Take::Flush : Take::Consumed;
}

TFirmwareFrameBuilder::Take TFirmwareFrameBuilder::take(TFirmwareFrame& frame) {
    const HexRecord& r = *kept_;
    switch (r.type) {
        case HexData: return takeData(frame);
        case HexExtendedSegment:
        case HexExtendedLinear: {
            // A page change first flushes what was gathered and leaves the record kept, so no
            // frame mixes two pages.
            if (frame.records > 0) return Take::Flush;
            if (r.data.size() < 2) return Take::Bad;
            const std::uint16_t value = u16(r.data);
            // A linear record's value is the page itself. A segment value becomes an address when
            // shifted left 4 bits, so its top 4 bits are the 64 KB page: 0x2000 gives page 2.
            page_ = r.type == HexExtendedLinear ? value : value >> 12;
            kept_.reset();
            return Take::Consumed;
        }
        case HexEndOfFile:
            // After the end record no further lines are read, and every later Next returns End.
            ended_ = true;
            kept_.reset();
            return Take::Flush;
        default:
            // Start addresses and the like mean nothing to the loader.
            kept_.reset();
            return Take::Consumed;
    }
}

TFirmwareFrameBuilder::TStatus TFirmwareFrameBuilder::Next(TFirmwareFrame& frame) {
    // Cleared so that the record count and the data start empty on each call.
    frame = {};
    while (!ended_) {
        if (!kept_) {
            bool bad = false;
            if (!readRecord(bad)) {
                if (bad) return TStatus::BadLine;
                // Running out of lines without an end record ends the records the same way an end
                // record does.
                ended_ = true;
                break;
            }
        }
        const Take t = take(frame);
        if (t == Take::Bad) return TStatus::BadLine;
        if (t == Take::Flush) break;
    }
    // A flush with no records, as happens after the end record, reports End.
    return frame.records > 0 ? TStatus::Frame : TStatus::End;
}

}  // namespace kyr
