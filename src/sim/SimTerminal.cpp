/*
 * Plays one terminal's side of the link. Incoming bytes pass through the binary or ASCII frame
 * parser, or the LUM boot loader while it is active. Each complete frame addressed to this
 * terminal is matched against a command table and handled by a member function, or by the KYR boot
 * loader while that is active. The reply is framed and appended to output_ as an Emission with a
 * delay, which the port drains through takeOutput(). LUM types keep their data in a LumMemory
 * image; other types use KyrMemory plus member copies of the setup, communication table, EXD
 * tables and screen directory. The accessors read whichever of the two stores exists.
 */
#include "sim/SimTerminal.h"

#include <algorithm>

#include "link/CommTableForm.h"
#include "link/LinkCommands.h"
#include "sim/RequestSizes.h"

namespace kyr::sim {

namespace {

// The setup of a new project (English system language) and unused communication rows:
// what a terminal holds before anything is written to it.
const Bytes DefaultSetup = {0x02, 0x05, 0x01, 0x01, 0x01, 0x02, 0xFF, 0x00, 0x00, 0x00};

// Eight 4-byte rows, each starting with 0xFF and 20, with the rest zero.
Bytes defaultCommTable() {
    Bytes b(32, 0);
    for (std::size_t row = 0; row < 8; ++row) {
        b[row * 4] = 0xFF;
        b[row * 4 + 1] = 20;
    }
    return b;
}

Bytes defaultNoise(LinkEncoding encoding) {
    // ASCII noise holds a "*" of its own, so the reply proper starts at the last one.
    if (encoding == LinkEncoding::Ascii) return {'#', '7', '*', '1', 'F'};
    return {0xFF, 0x00};
}

// Replaces a one-byte acknowledge when a Corrupt fault is applied.
constexpr std::uint8_t WrongAck = 0x15;

}  // namespace

SimTerminal::SimTerminal(const SimConfig& config)
    : config_(config),
      binary_(config.address),
      clock_(config.clockStart),
      validData_(config.validData),
      setup_(DefaultSetup),
      comm_(defaultCommTable()) {
    // A LUM with valid data from the start gets the default setup and communication table written
    // into its memory with checksums. hasValidData() looks for a stored setup, so this write is
    // what makes it true. Other types rely on the validData_ flag alone.
    if (config_.isLum()) {
        lum_ = std::make_unique<LumMemory>(config_);
        if (config_.validData) {
            storeSetup(DefaultSetup);
            storeCommTable(comm_);
        }
    } else {
        kyr_ = std::make_unique<KyrMemory>(config_);
    }
}

const std::vector<SimTerminal::Command>& SimTerminal::commands() {
    using F = Families;
    using T = SimTerminal;
    // Lookup takes the first entry whose code matches and is available, so one code may appear
    // once per family, as FreeMemory does. A minLevel compares against firmwareLevel(): 218 means
    // firmware 2.18 or later, 255 means 2.55 or later.
    static const std::vector<Command> table = {
        {cmd::ReadClock, F::All, 0, &T::onReadClock},
        {cmd::SetClock, F::All, 0, &T::onSetClock},
        {cmd::Status, F::All, 0, &T::onStatus},
        {cmd::Version, F::All, 0, &T::onVersion},
        {cmd::BootVersion, F::MiniGrand, 0, &T::onBootVersion},
        {cmd::ToolVersions, F::All, 0, &T::onToolVersions},
        {cmd::ClearMemory, F::Kyr, 0, &T::onClear},
        {cmd::ReadSetup, F::Kyr, 0, &T::onReadSetup},
        {cmd::WriteSetup, F::Kyr, 0, &T::onWriteSetup},
        {cmd::FreeMemory, F::Kyr, 0, &T::onFreeMemory},
        {cmd::FreeMemory, F::Lum, 0, &T::onLumMemoryStructure},
        {cmd::ReadComm, F::Kyr, 0, &T::onReadComm},
        {cmd::ReadCommLong, F::T240T220, 255, &T::onReadCommLong},
        {cmd::WriteComm, F::Kyr, 0, &T::onWriteComm},
        {cmd::WriteCommLong, F::T240T220, 255, &T::onWriteCommLong},
        {cmd::ExdList, F::Kyr, 0, &T::onExdList},
        {cmd::ReadExd, F::Kyr, 0, &T::onReadExd},
        {cmd::WriteExd, F::Kyr, 0, &T::onWriteExd},
        {cmd::ScreenList8, F::Kyr, 0, &T::onScreenList8},
        {cmd::ScreenList16, F::Kyr, 218, &T::onScreenList16},
        {cmd::ScreenListMore, F::Kyr, 218, &T::onScreenListMore},
        {cmd::LocateScreen, F::Kyr, 0, &T::onLocate},
        {cmd::ReadBlock, F::Kyr, 0, &T::onReadBlock},
        {cmd::ReadBankBlock, F::Kyr, 0, &T::onReadBankBlock},
        {cmd::AllocateScreen, F::Kyr, 0, &T::onAllocate},
        {cmd::WriteBlock, F::Kyr, 0, &T::onWriteBlock},
        {cmd::WriteBankBlock, F::Kyr, 0, &T::onWriteBankBlock},
        {cmd::CloseScreen, F::Kyr, 0, &T::onCloseScreen},
        {cmd::LumProtocols, F::Lum, 0, &T::onLumProtocols},
        {cmd::LumWrite, F::Lum, 0, &T::onLumWrite},
        {cmd::BootSwitch, F::MiniGrand, 0, &T::onBootSwitch},
        {cmd::LumBootSwitch, F::Lum, 0, &T::onLumBootSwitch},
    };
    return table;
}

bool SimTerminal::available(const Command& command) const {
    // The level is parsed from the firmware text again on every lookup.
    if (config_.firmwareLevel() < command.minLevel) return false;
    switch (command.families) {
        case Families::All:
            return true;
        case Families::Kyr:
            return !config_.isLum();
        case Families::Lum:
            return config_.isLum();
        case Families::MiniGrand:
            // Family numbers are compared directly: 1 for Mini/Grand and 0 for T240/T220.
            return config_.family() == 1;
        case Families::T240T220:
            return config_.family() == 0;
    }
    return false;
}

void SimTerminal::receive(std::uint8_t byte, CharKind kind, std::int64_t nowMs) {
    now_ = nowMs;
    // The LUM boot loader takes every byte and bypasses both frame parsers and the address check.
    if (lumBoot_.active()) {
        std::vector<BootOutput> out;
        lumBoot_.receive(byte, kind, out);
        for (BootOutput& o : out) sendLater(std::move(o.bytes), o.delayMs);
        return;
    }
    if (encoding() == LinkEncoding::Binary) {
        // The dialect is set before each byte because entering the boot loader changes the request
        // sizes the parser must expect.
        binary_.setDialect(dialect());
        binary_.feed(byte, kind);
        while (auto frame = binary_.next()) handleFrame(*frame);
        // The counter mirrors the active parser's total, so switching encoding would report the
        // other parser's count.
        counters_.badFrames = binary_.badFrames();
    } else {
        ascii_.feed(byte);
        while (auto frame = ascii_.next()) handleFrame(*frame);
        counters_.badFrames = ascii_.badFrames();
    }
}

void SimTerminal::receive(std::span<const std::uint8_t> bytes, CharKind kind, std::int64_t nowMs) {
    for (std::uint8_t b : bytes) receive(b, kind, nowMs);
}

std::vector<Emission> SimTerminal::takeOutput() {
    std::vector<Emission> out;
    out.swap(output_);
    return out;
}

void SimTerminal::resetLink() {
    binary_.reset();
    ascii_.reset();
}

void SimTerminal::handleFrame(const Frame& frame) {
    // Frames for other addresses or with no request are ignored without counting.
    if (frame.address != config_.address || frame.request.empty()) return;
    const std::uint8_t code = frame.request[0];
    ++counters_.frames;
    ++counters_.byCommand[code];
    // During a boot-loader delay every frame is counted and left unanswered.
    if (now_ < busyUntil_) {
        ++counters_.unanswered;
        return;
    }
    if (kyrBoot_.active()) {
        replyDelayMs_ = 0;
        // The boot loader sets replyDelayMs_, and the same delay makes the terminal deaf until it
        // has passed.
        const Reply reply = kyrBoot_.handle(frame.request, replyDelayMs_);
        busyUntil_ = now_ + replyDelayMs_;
        sendReply(code, reply);
        return;
    }
    // A request whose length differs from the one its code implies under the current dialect is
    // not answered, just like an unknown or unavailable command.
    const bool sizeFits = requestSize(frame.request, dialect()) == frame.request.size();
    const auto& table = commands();
    const auto it = std::find_if(table.begin(), table.end(),
                                 [&](const Command& c) { return c.code == code && available(c); });
    if (!sizeFits || it == table.end()) {
        ++counters_.unanswered;
        return;
    }
    // Cleared so that only a handler that sets a delay gets one.
    replyDelayMs_ = 0;
    const Reply reply = (this->*(it->handler))(Params(frame.request).subspan(1));
    sendReply(code, reply);
}

void SimTerminal::sendReply(std::uint8_t code, const Reply& reply) {
    // A none reply, such as the one after the LUM boot switch, is counted as unanswered.
    if (reply.kind == Reply::Kind::None) {
        ++counters_.unanswered;
        return;
    }
    Bytes payload = replyPayload(reply);
    int delay = replyDelayMs_;
    // A Drop fault returns before the replies counter, so it counts only as an applied fault.
    if (const auto fault = faults_.take(code)) {
        ++counters_.faultsApplied;
        switch (fault->kind) {
            case FaultKind::Drop:
                return;
            case FaultKind::Corrupt:
                // The acknowledge byte becomes another byte; in data, the last byte before
                // the CRC changes, so the CRC no longer fits.
                if (payload.size() == 1)
                    payload[0] = WrongAck;
                else
                    payload[payload.size() - 3] ^= 0x01;
                break;
            case FaultKind::Delay:
                delay += fault->delayMs;
                break;
            case FaultKind::Noise:
                // The noise is queued before the reply with the same delay. The port keeps sending
                // order for equal due times, so the noise always reads first.
                sendLater(fault->noise.empty() ? defaultNoise(encoding()) : fault->noise, delay);
                break;
        }
    }
    ++counters_.replies;
    sendLater(frameReply(payload, encoding()), delay);
}

void SimTerminal::sendLater(Bytes bytes, int delayMs) {
    output_.push_back(Emission{std::move(bytes), delayMs});
}

RequestDialect SimTerminal::dialect() const {
    constexpr int WideNumbersLevel = 218;
    RequestDialect d;
    // Firmware 2.18 and later uses the wide screen numbers.
    d.wideScreenNumbers = config_.firmwareLevel() >= WideNumbersLevel;
    // The short form: the long one has commands of its own.
    d.commTableSize = CommTableForm(config_.type, 0).size;
    d.bootLoader = kyrBoot_.active();
    return d;
}

bool SimTerminal::hasValidData() const {
    if (lum_) return lum_->setup().has_value();
    return validData_;
}

ScreenFormat SimTerminal::screenFormat() const {
    // The first flag holds for LUM types and for firmware 2.18 or later; the second only for LUM
    // types.
    return ScreenFormat{config_.isLum() || config_.firmwareLevel() >= 218, config_.isLum()};
}

Bytes SimTerminal::setup() const {
    if (lum_) return lum_->read(lum_->setupAddress(), LumMemory::SetupSize);
    return setup_;
}

Bytes SimTerminal::commTable() const {
    if (!lum_) return comm_;
    Bytes b = lum_->read(lum_->commAddress(), LumMemory::CommSize);
    // The LUM table is resized to 32 bytes, padded with zeros, so callers get the same size as the
    // KYR table.
    b.resize(32, 0);
    return b;
}

std::vector<std::uint8_t> SimTerminal::exdNumbers() const {
    std::vector<std::uint8_t> out;
    for (const auto& [number, rows] : exd_) out.push_back(number);
    return out;
}

std::optional<Bytes> SimTerminal::exdTable(std::uint8_t number) const {
    auto it = exd_.find(number);
    if (it == exd_.end()) return std::nullopt;
    return it->second;
}

std::vector<ScreenInfo> SimTerminal::screens() const {
    std::vector<ScreenInfo> out;
    if (lum_) {
        // LUM records lie back to back from screensStart; each address is the sum of the sizes
        // before it, in bank 0. A record whose number cannot be read is listed as number 0.
        std::uint16_t at = lum_->screensStart();
        for (Bytes& record : lum_->screenRecords()) {
            const std::uint16_t number = screenNumberOf(record, screenFormat()).value_or(0);
            const auto size = static_cast<std::uint16_t>(record.size());
            out.push_back({number, Allocation{0, at, size}, std::move(record)});
            at = static_cast<std::uint16_t>(at + size);
        }
        return out;
    }
    for (const ScreenEntry& e : directory_) {
        const Allocation used{e.where.bank, e.where.address, e.length};
        out.push_back({e.number, e.where, kyr_->read(used)});
    }
    // KYR screens come from the directory and are sorted by number; LUM screens keep their memory
    // order.
    std::sort(out.begin(), out.end(),
              [](const ScreenInfo& a, const ScreenInfo& b) { return a.number < b.number; });
    return out;
}

std::optional<Bytes> SimTerminal::screenRecord(std::uint16_t number) const {
    // Builds the whole screen list for each lookup.
    for (ScreenInfo& s : screens())
        if (s.number == number) return std::move(s.record);
    return std::nullopt;
}

void SimTerminal::storeSetup(std::span<const std::uint8_t> tenBytes) {
    // Anything but exactly SetupSize bytes is ignored.
    if (tenBytes.size() != LumMemory::SetupSize) return;
    if (!lum_) {
        setup_.assign(tenBytes.begin(), tenBytes.end());
        validData_ = true;
        return;
    }
    Bytes block(tenBytes.begin(), tenBytes.end());
    // A LUM setup is written with a 2-byte little-endian checksum after it.
    block.resize(12);
    bytes::setU16le(block, 10, LumMemory::checkSum(tenBytes));
    lum_->write(lum_->setupAddress(), block);
}

void SimTerminal::storeCommTable(std::span<const std::uint8_t> table) {
    if (!lum_) {
        // A shorter table overwrites only the front of comm_, and extra bytes are dropped.
        std::copy_n(table.begin(), std::min(table.size(), comm_.size()), comm_.begin());
        return;
    }
    // A LUM table needs at least CommSize bytes. Only the first CommSize are stored, followed by
    // their checksum.
    if (table.size() < LumMemory::CommSize) return;
    Bytes block(table.begin(), table.begin() + LumMemory::CommSize);
    block.resize(LumMemory::CommSize + 2);
    bytes::setU16le(block, LumMemory::CommSize,
                    LumMemory::checkSum(table.first(LumMemory::CommSize)));
    lum_->write(lum_->commAddress(), block);
}

bool SimTerminal::storeExdTable(std::uint8_t number, std::span<const std::uint8_t> rows) {
    // EXD tables exist only on non-LUM types and must be exactly 64 bytes. A second store under
    // the same number replaces the first.
    if (lum_ || rows.size() != 64) return false;
    exd_[number] = Bytes(rows.begin(), rows.end());
    return true;
}

bool SimTerminal::storeScreen(std::span<const std::uint8_t> record) {
    const auto info = checkScreenRecord(record, screenFormat());
    // The record must pass the format check and its declared length must equal its size.
    if (!info || info->length != record.size()) return false;
    if (lum_) {
        // A LUM screen is appended after the existing records with two zero bytes after it.
        std::uint16_t at = lum_->screensStart();
        for (const Bytes& r : lum_->screenRecords()) at = static_cast<std::uint16_t>(at + r.size());
        Bytes block(record.begin(), record.end());
        block.push_back(0);
        block.push_back(0);
        return lum_->write(at, block);
    }
    std::uint8_t selector = SelectProgram;
    // Only T240/T220 choose the memory from the program-place switch, and they allocate 2 bytes
    // beyond the record.
    if (config_.family() == 0) {
        selector = config_.programIn == ProgramPlace::Ram   ? SelectRam
                   : config_.programIn == ProgramPlace::Mem ? SelectMem
                                                            : SelectRamAndMem;
    }
    const std::uint16_t extra = config_.family() == 0 ? 2 : 0;
    const auto where = kyr_->allocate(selector, static_cast<std::uint16_t>(record.size() + extra));
    if (!where || !kyr_->write(*where, record)) return false;
    // After a successful close, no directory entry counts as written in the current download.
    if (closeScreen(*where) != 0) return false;
    for (ScreenEntry& e : directory_) e.writtenThisDownload = false;
    return true;
}

Reply SimTerminal::onBootSwitch(Params) {
    // Acknowledges, and every later frame then goes to the KYR boot loader in handleFrame().
    kyrBoot_.enter();
    return Reply::ack();
}

Reply SimTerminal::onLumBootSwitch(Params) {
    // Gives no reply; from here on the LUM boot loader receives the raw bytes.
    lumBoot_.enter();
    return Reply::none();
}

}  // namespace kyr::sim
