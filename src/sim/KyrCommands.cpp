// Commands of the KYR family's user-program firmware: setup, communication table, EXD
// tables, screens and memory blocks.
#include <algorithm>

#include "link/CommTableForm.h"
#include "sim/SimTerminal.h"

namespace kyr::sim {

namespace {

// Largest block, in bytes, that one read or write request may carry.
constexpr std::size_t MaxBlock = 128;
constexpr std::size_t ExdRows = 64;
constexpr std::uint8_t HighestExdTable = 20;
constexpr std::size_t ScreenListPart = 120;
constexpr std::size_t MaxShortList = 254;
// Close reply when no allocation is open; 2 and 3 are the other close results, and 0 means
// success.
constexpr std::uint8_t NothingToClose = 0xFF;
constexpr std::uint8_t ScreenExists = 2;
constexpr std::uint8_t BadFormat = 3;

std::uint16_t be16(std::span<const std::uint8_t> p, std::size_t at) { return bytes::u16be(p, at); }

void appendBe16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

// Steps through the bytes as four-byte rows and looks only at each row's first byte. A span with
// no rows counts as empty.
bool exdRowsEmpty(std::span<const std::uint8_t> rows) {
    for (std::size_t r = 0; r < rows.size(); r += 4)
        if (rows[r] < 0x80) return false;  // a row with a system number ≥ 0 is used
    return true;
}

}  // namespace

// Clears the selected memory areas and drops the directory entries whose bank lies in the
// selection. The EXD tables, the open allocation and validData_ are reset whatever the selector.
void SimTerminal::eraseProgram(std::uint8_t selector) {
    kyr_->clear(selector);
    std::erase_if(directory_,
                  [&](const ScreenEntry& e) { return kyr_->inSelection(e.where.bank, selector); });
    exd_.clear();
    openScreen_.reset();
    validData_ = false;
}

// A flash memory that is set to fail, or clearErases off, leaves the contents in place, but the
// reply still acknowledges.
Reply SimTerminal::onClear(Params p) {
    const bool flash = config_.programIsFlash();
    if (!(flash && config_.flashFault) && config_.clearErases) eraseProgram(p[0]);
    if (flash && config_.flashEraseMs > 0) {
        // Erasing takes time; the terminal hears nothing until it is done.
        busyUntil_ = now_ + config_.flashEraseMs;
        replyDelayMs_ = config_.flashEraseMs;
    }
    return Reply::ack();
}

Reply SimTerminal::onReadSetup(Params) { return Reply::bytes(setup_); }

Reply SimTerminal::onWriteSetup(Params p) {
    storeSetup(p);
    return Reply::ack();
}

// Nine big-endian words, 18 bytes in all.
Reply SimTerminal::onFreeMemory(Params) {
    Bytes out;
    for (std::uint16_t w : kyr_->freeWords(config_.flashFault)) appendBe16(out, w);
    return Reply::bytes(std::move(out));
}

Reply SimTerminal::onReadComm(Params) {
    // The short form sends only the first `size` bytes of comm_; the long form below uses the size
    // of the long table level.
    const std::size_t size = CommTableForm(config_.type, 0).size;
    return Reply::bytes(Bytes(comm_.begin(), comm_.begin() + static_cast<std::ptrdiff_t>(size)));
}

Reply SimTerminal::onReadCommLong(Params) {
    const std::size_t size = CommTableForm(config_.type, LongCommTableLevel).size;
    return Reply::bytes(Bytes(comm_.begin(), comm_.begin() + static_cast<std::ptrdiff_t>(size)));
}

Reply SimTerminal::onWriteComm(Params p) {
    storeCommTable(p);
    return Reply::ack();
}

Reply SimTerminal::onWriteCommLong(Params p) {
    storeCommTable(p);
    return Reply::ack();
}

Reply SimTerminal::onExdList(Params) { return Reply::variable(exdNumbers()); }

// An unknown table number gets an empty variable reply; a known one gets its number followed by
// its rows.
Reply SimTerminal::onReadExd(Params p) {
    const auto rows = exdTable(p[0]);
    if (!rows) return Reply::variable({});
    Bytes body{p[0]};
    body.insert(body.end(), rows->begin(), rows->end());
    return Reply::variable(body);
}

// Numbers above 20 get no reply at all. The row bytes follow the number byte.
Reply SimTerminal::onWriteExd(Params p) {
    const std::uint8_t number = p[0];
    if (number > HighestExdTable) return Reply::none();
    const auto rows = p.subspan(1, ExdRows);
    if (exdRowsEmpty(rows))
        exd_.erase(number);  // the empty table of a number removes that table
    else
        storeExdTable(number, rows);
    return Reply::ack();
}

// Returns the numbers in ascending order, whatever order the directory keeps.
std::vector<std::uint16_t> SimTerminal::listedNumbers(std::uint8_t selector) const {
    std::vector<std::uint16_t> out;
    for (const ScreenEntry& e : directory_)
        if (kyr_->inSelection(e.where.bank, selector)) out.push_back(e.number);
    std::sort(out.begin(), out.end());
    return out;
}

// A list request marks the start of a download, so each screen may be replaced once more. Numbers
// above 255 do not fit one byte and are left out, and the list stops at 254 entries.
Reply SimTerminal::onScreenList8(Params p) {
    // Four parameter bytes are the BOOT loader's flash erase, not a list request.
    if (p.size() != 1) return Reply::none();
    for (ScreenEntry& e : directory_) e.writtenThisDownload = false;
    Bytes body;
    for (std::uint16_t n : listedNumbers(p[0]))
        if (n <= 0xFF && body.size() < MaxShortList) body.push_back(static_cast<std::uint8_t>(n));
    return Reply::variable(body);
}

// The snapshot keeps the later continuation parts consistent with this list even if the directory
// changes meanwhile.
Reply SimTerminal::onScreenList16(Params p) {
    for (ScreenEntry& e : directory_) e.writtenThisDownload = false;
    listSnapshot_ = listedNumbers(p[0]);
    listCursor_ = 0;
    return screenListPart();
}

Reply SimTerminal::onScreenListMore(Params) { return screenListPart(); }

// Each reply carries at most 120 numbers (240 bytes). The min keeps a cursor past the end from
// underflowing, so a request after the last part gets an empty body. Example: 250 screens give
// parts of 120, 120 and 10, then empty ones.
Reply SimTerminal::screenListPart() {
    const std::size_t left = listSnapshot_.size() - std::min(listCursor_, listSnapshot_.size());
    const std::size_t n = std::min(left, ScreenListPart);
    Bytes body;
    for (std::size_t i = 0; i < n; ++i) appendBe16(body, listSnapshot_[listCursor_ + i]);
    listCursor_ += n;
    return Reply::variable(body);
}

// Three parameter bytes mean a two-byte number. The first matching entry answers with address,
// length and bank, five bytes in all.
Reply SimTerminal::onLocate(Params p) {
    const bool wide = p.size() == 3;
    const std::uint16_t number = wide ? be16(p, 0) : p[0];
    const std::uint8_t selector = p[wide ? 2 : 1];
    for (const ScreenEntry& e : directory_) {
        if (e.number != number || !kyr_->inSelection(e.where.bank, selector)) continue;
        Bytes out;
        appendBe16(out, e.where.address);
        appendBe16(out, e.length);
        out.push_back(e.where.bank);
        return Reply::bytes(std::move(out));
    }
    return Reply::bytes(Bytes(5, 0));  // length 0: no such screen
}

Reply SimTerminal::onReadBlock(Params p) {
    // The count byte holds the count minus one, so 0 reads 1 byte and 127 reads 128. Values from
    // 128 up exceed MaxBlock and get no reply. The big-endian address follows the count byte.
    const std::size_t count = p[0] + 1u;
    if (count > MaxBlock) return Reply::none();
    return Reply::bytes(kyr_->readRam(be16(p, 1), count));
}

Reply SimTerminal::onReadBankBlock(Params p) {
    const std::size_t count = p[0] + 1u;
    if (count > MaxBlock) return Reply::none();
    return Reply::bytes(kyr_->readBanked(p[1], be16(p, 2), count));
}

Reply SimTerminal::onAllocate(Params p) {
    // A failed allocation also clears openScreen_, so a following close answers NothingToClose.
    openScreen_ = kyr_->allocate(p[0], be16(p, 1));
    if (!openScreen_) return Reply::bytes({0x00, 0x00, 0xFF, 0x00});  // bank 255: no room
    Bytes out;
    appendBe16(out, openScreen_->address);
    out.push_back(openScreen_->bank);
    out.push_back(0x00);
    return Reply::bytes(std::move(out));
}

Reply SimTerminal::onWriteBlock(Params p) {
    // p[0] is the data length plus one, so 0 is refused and 129 allows the largest 128-byte block.
    // Example: p[0]=5 carries 4 data bytes after the two address bytes.
    if (p[0] == 0 || p[0] - 1u > MaxBlock) return Reply::none();
    return kyr_->writeRam(be16(p, 1), p.subspan(3)) ? Reply::ack() : Reply::none();
}

Reply SimTerminal::onWriteBankBlock(Params p) {
    if (p[0] == 0 || p[0] - 1u > MaxBlock) return Reply::none();
    return kyr_->writeBanked(p[1], be16(p, 2), p.subspan(4)) ? Reply::ack() : Reply::none();
}

Reply SimTerminal::onCloseScreen(Params) {
    // The open allocation is forgotten whatever the outcome, so a second close answers 0xFF.
    const std::uint8_t code = openScreen_ ? closeScreen(*openScreen_) : NothingToClose;
    openScreen_.reset();
    return Reply::bytes({code});
}

// Checks the whole allocated record. An empty record deletes the entry of its number; otherwise
// the entry is replaced or added and marked as written in this download.
std::uint8_t SimTerminal::closeScreen(const Allocation& where) {
    const Bytes record = kyr_->read(where);
    const auto info = checkScreenRecord(record, screenFormat());
    if (!info) return BadFormat;
    auto it = std::find_if(directory_.begin(), directory_.end(),
                           [&](const ScreenEntry& e) { return e.number == info->number; });
    // A screen may replace the one of its number once per download; twice means the
    // program holds two screens with that number.
    if (it != directory_.end() && it->writtenThisDownload) return ScreenExists;
    if (info->empty) {
        if (it != directory_.end()) directory_.erase(it);
        return 0;
    }
    const ScreenEntry entry{info->number, where, info->length, true};
    if (it != directory_.end())
        *it = entry;
    else
        directory_.push_back(entry);
    return 0;
}

}  // namespace kyr::sim
