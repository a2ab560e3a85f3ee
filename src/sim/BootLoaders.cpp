/*
 * Simulated boot loaders of two terminal families. The KYR loader answers framed commands by their
 * code and keeps written flash in pages that only exist after an erase. The LUM loader takes a
 * character stream, echoes it, assembles hex record lines and answers each finished line with "."
 * or "?". In both, writes are refused until an erase has happened. The eraseFails,
 * writeErrorAtFrame and garbledRecords members inject failures.
 */
#include "sim/BootLoaders.h"

#include "image/HexRecord.h"
#include "link/LinkCommands.h"

namespace kyr::sim {

namespace {

constexpr std::uint8_t FlashWriteOk = 0x00;
constexpr std::uint8_t FlashWriteError = 0xFF;
// BOOT status: loader running, nothing pending.
constexpr std::uint8_t BootStatusType = 0x20;

// Returns -1 for any character that is not a hex digit, which the record-length check in receive
// relies on.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }

}  // namespace

// ---- KYR Series M ---------------------------------------------------------------------------

std::optional<std::uint8_t> KyrBootLoader::flashByte(int page, std::uint16_t address) const {
    // Pages never written read as empty; a written page returns its stored byte, and bytes not yet
    // written there read as 0xFF.
    const auto it = pages_.find(page);
    if (it == pages_.end()) return std::nullopt;
    return it->second[address];
}

Reply KyrBootLoader::writeFrame(std::span<const std::uint8_t> p) {
    // count + 1, page, address high, address low, data
    const int index = frames_++;
    // Refused before an erase, on the injected error frame, or when the four header bytes are
    // missing.
    if (!erased_ || index == writeErrorAtFrame || p.size() < 4) return Reply::bytes({FlashWriteError});
    const int page = p[1];
    // The page is byte 1 and the address is big-endian in bytes 2 and 3; the count in byte 0 is
    // not checked against the data length.
    const std::size_t address = (std::size_t{p[2]} << 8) | p[3];
    const auto data = p.subspan(4);
    // A write must fit inside one page; anything crossing the page end is refused as a whole.
    if (address + data.size() > PageSize) return Reply::bytes({FlashWriteError});
    // A page is created on its first write, filled with 0xFF like erased flash.
    Bytes& bytes = pages_.try_emplace(page, Bytes(PageSize, 0xFF)).first->second;
    for (std::size_t i = 0; i < data.size(); ++i) bytes[address + i] = data[i];
    return Reply::bytes({FlashWriteOk});
}

Reply KyrBootLoader::handle(std::span<const std::uint8_t> request, int& delayMs) {
    // Callers must pass at least the command byte.
    const std::uint8_t code = request[0];
    switch (code) {
        case cmd::BootVersion:
            return Reply::bytes({0x12, 0x00, 0x00, 0x00, 0x00});
        case cmd::BootSwitch:
            return Reply::ack();
        case cmd::Status:
            return Reply::bytes({BootStatusType, erased_ ? std::uint8_t{1} : std::uint8_t{0}});
        case cmd::BootEraseFlash:
            // The erase request must be exactly 5 bytes; a wrong size or an injected failure gets
            // no reply at all. delayMs tells the caller how long the erase takes.
            if (request.size() != 5 || eraseFails) return Reply::none();
            erased_ = true;
            pages_.clear();
            delayMs = eraseMs;
            return Reply::ack();
        case cmd::FirmwareBlock:
            return writeFrame(request.subspan(1));
        case cmd::EndProgramming:
            // Ending programming also deactivates the loader, so it ignores later requests.
            ended_ = true;
            active_ = false;
            return Reply::ack();
        default: return Reply::none();
    }
}

// ---- LUM ------------------------------------------------------------------------------------

void LumBootLoader::receive(std::uint8_t byte, CharKind kind, std::vector<BootOutput>& out) {
    // Address and data characters are ignored, and so is everything once the loader is inactive.
    if (!active_ || kind == CharKind::Address || kind == CharKind::Data) return;
    // After the start command only the next character counts: a zero starts the program and
    // deactivates the loader, and any other character is swallowed.
    if (awaitZero_) {
        awaitZero_ = false;
        if (byte == 0) {
            started_ = true;
            active_ = false;
        }
        return;
    }
    const char c = static_cast<char>(byte);
    // Between lines, a 'U' is echoed and every character except ':' is dropped.
    if (line_.empty()) {
        if (c == 'U') out.push_back({{'U'}, 0});
        if (c != ':') return;
    }
    // When silent, the loader echoes and buffers nothing further.
    if (silent) return;
    line_.push_back(c);
    out.push_back({{byte}, 0});
    if (line_.size() == 3) {
        const int hi = hexValue(line_[1]);
        const int lo = hexValue(line_[2]);
        // A line holds ':' plus count, 4 address, 2 type and 2 checksum digits, which is 11, plus
        // 2 digits per data byte; a count of 0x10 gives 43. A non-hex count sets 3, so the line
        // ends at once and fails to parse.
        expected_ = hi < 0 || lo < 0 ? 3 : 11 + 2 * static_cast<std::size_t>(hi * 16 + lo);
    }
    if (line_.size() >= 3 && line_.size() >= expected_) finishLine(out);
}

void LumBootLoader::finishLine(std::vector<BootOutput>& out) {
    // The line is taken out before parsing, so the next ':' starts a fresh line.
    const std::string line = std::move(line_);
    line_.clear();
    const HexParseResult parsed = parseHexRecord(line);
    bool ok = parsed.status == HexParseStatus::Ok;
    int delay = 0;
    bool garbled = false;
    // garbledRecords counts down on data records only; a garbled record gets "?" and stores
    // nothing.
    if (ok && parsed.record.type == HexData && garbledRecords > 0) {
        --garbledRecords;
        garbled = true;
    }
    if (ok && !garbled) {
        const HexRecord& r = parsed.record;
        // This boot command erases the flash: every byte goes to 0xFF and every written flag is
        // reset.
        if (r.type == HexBootCommand && r.data == Bytes{0x07}) {
            ok = !eraseFails;
            if (ok) {
                erased_ = true;
                flash_.assign(FlashSize, 0xFF);
                written_.assign(FlashSize, false);
            }
            // The erase delay is reported even when the erase is made to fail.
            delay = eraseMs;
        } else if (r.type == HexBootCommand && r.data == Bytes{0x03, 0x01, 0x00, 0x00}) {
            // The start command sends no reply; the character that follows decides the outcome.
            awaitZero_ = true;
            return;
        } else if (r.type == HexData && erased_ &&
                   std::size_t{r.address} + r.data.size() <= FlashSize) {
            // Data is stored only after an erase and only when the whole record fits in the flash;
            // the written flags mark which bytes a record has set.
            for (std::size_t i = 0; i < r.data.size(); ++i) {
                flash_[r.address + i] = r.data[i];
                written_[r.address + i] = true;
            }
            ++records_;
        } else {
            // Any other record, or data sent before an erase or out of range, is answered with
            // "?".
            ok = false;
        }
    }
    // Each finished line gets exactly one reply, carrying the erase delay when there is one.
    out.push_back({text(ok && !garbled ? ".\r\n" : "?\r\n"), delay});
}

}  // namespace kyr::sim
