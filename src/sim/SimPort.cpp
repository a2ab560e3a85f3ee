/*
 * Stands in for a serial port by wiring the link straight to an in-process SimTerminal. Writes are
 * fed to the terminal at once. Its emissions are scheduled into pending_ by due time and moved
 * into input_ once the clock reaches them. collectReplies() is the single step that does this
 * moving, and reads, waits, writes, byte counts and clock moves all go through it. All timing
 * follows the SimClock: a manual clock moves only through advance(), sleep() and waitForArrival().
 * The injected open, write and read failures are counters, each spent by one failing call.
 */
#include "sim/SimPort.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

namespace kyr::sim {

SimPort::SimPort(const SimConfig& config, SimClock::Kind clock)
    : clock_(clock), terminal_(config) {}

// Each open resets parity to Space and clears the terminal's frame parsers, so a half-received
// frame does not survive into the new connection.
bool SimPort::open(const std::string&) {
    if (failOpens_ > 0) {
        --failOpens_;
        return false;
    }
    open_ = true;
    parity_ = Parity::Space;
    terminal_.resetLink();
    return true;
}

void SimPort::close() {
    open_ = false;
    // What was on the wire is gone with the connection.
    collectReplies();
    pending_.clear();
    input_.clear();
}

void SimPort::collectReplies() {
    const std::int64_t now = clock_.nowMs();
    const auto schedule = [&](std::int64_t due, Bytes bytes) {
        // upper_bound places a new piece after every piece with the same due time, which keeps
        // sending order among equal times.
        auto at = std::upper_bound(pending_.begin(), pending_.end(), due,
                                   [](std::int64_t d, const Pending& p) { return d < p.dueMs; });
        pending_.insert(at, Pending{due, std::move(bytes)});
    };
    for (Emission& e : terminal_.takeOutput()) {
        const std::int64_t due = now + e.delayMs;
        // With no line speed, a whole emission arrives as one piece at its due time.
        if (lineSpeed_ <= 0) {
            schedule(due, std::move(e.bytes));
            continue;
        }
        // One character after the other: each leaves when the one before it has.
        const std::int64_t perCharUs = 1'000'000 / lineSpeed_;
        for (std::uint8_t b : e.bytes) {
            lineFreeUs_ = std::max(lineFreeUs_, due * 1000) + perCharUs;
            schedule(lineFreeUs_ / 1000, Bytes{b});
        }
    }
    // pending_ is sorted by due time, so the due pieces form a prefix that can be moved and erased
    // in one step.
    auto firstLater = std::find_if(pending_.begin(), pending_.end(),
                                   [&](const Pending& p) { return p.dueMs > now; });
    for (auto it = pending_.begin(); it != firstLater; ++it)
        input_.insert(input_.end(), it->bytes.begin(), it->bytes.end());
    pending_.erase(pending_.begin(), firstLater);
}

bool SimPort::deliver() {
    const std::size_t before = input_.size();
    collectReplies();
    // A closed port still drains the terminal but reports nothing. The result is true only when
    // new bytes reached input_.
    if (!open_ || input_.size() == before) return false;
    notifyArrival();
    return true;
}

void SimPort::advance(std::int64_t ms) {
    clock_.advance(ms);
    deliver();
}

bool SimPort::waitForArrival(int milliseconds) {
    if (!open_) return false;
    std::int64_t wait = milliseconds;
    // Shortens the wait to the first pending reply, and to 0 if it is overdue. For example, with a
    // reply due at 130 ms, now at 100 ms and 500 asked for, it waits 30 ms. With nothing pending
    // it waits the full time.
    if (!pending_.empty()) wait = std::clamp<std::int64_t>(pending_.front().dueMs - clock_.nowMs(), 0, wait);
    if (clock_.kind() == SimClock::Kind::RealTime)
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    else
        clock_.advance(wait);
    return deliver();
}

std::size_t SimPort::bytesWaiting() {
    collectReplies();
    return input_.size();
}

// Returns -1 when the port is closed or an injected read failure is spent, otherwise the bytes
// copied, which may be 0.
int SimPort::readAvailable(std::span<std::uint8_t> buffer) {
    if (!open_) return -1;
    if (failReads_ > 0) {
        --failReads_;
        return -1;
    }
    collectReplies();
    std::size_t n = std::min(buffer.size(), input_.size());
    // A read chunk caps each read below the buffer size.
    if (readChunk_ > 0) n = std::min(n, readChunk_);
    std::copy_n(input_.begin(), n, buffer.begin());
    input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(n));
    return static_cast<int>(n);
}

void SimPort::feed(std::span<const std::uint8_t> data) {
    // Mark parity flags the address character of a binary frame; with parity none (the
    // BOOT dialogue) the terminal sees characters without that mark.
    const CharKind kind = parity_ == Parity::Mark   ? CharKind::Address
                          : parity_ == Parity::None ? CharKind::Unknown
                                                    : CharKind::Data;
    // Each byte is recorded with the parity in force when it was written.
    for (std::uint8_t b : data) sent_.push_back({b, parity_});
    terminal_.receive(data, kind, clock_.nowMs());
    // Delivering right away makes zero-delay replies readable straight after the write.
    deliver();
}

bool SimPort::writeBytes(std::span<const std::uint8_t> data) {
    if (!open_) return false;
    if (failWrites_ > 0) {
        --failWrites_;
        return false;
    }
    feed(data);
    return true;
}

bool SimPort::transmitChar(std::uint8_t c) {
    if (!open_) return false;
    const std::uint8_t one[1] = {c};
    feed(one);
    return true;
}

bool SimPort::setParity(Parity parity) {
    if (!open_) return false;
    parity_ = parity;
    return true;
}

// On a real-time clock advance() does nothing, so sleep returns without waiting.
void SimPort::sleep(int milliseconds) { clock_.advance(milliseconds); }

Bytes SimPort::sentBytes() const {
    Bytes out;
    out.reserve(sent_.size());
    for (const SentByte& s : sent_) out.push_back(s.value);
    return out;
}

// The prefix match ignores case. "sim:" falls back to defaultType only if that type is known. A
// suffix must be a single digit, so "sim:12" and "sim:x" give nullopt.
std::optional<int> simPortType(const std::string& deviceName, int defaultType) {
    std::string lower = deviceName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.rfind("sim:", 0) != 0) return std::nullopt;
    const std::string rest = lower.substr(4);
    if (rest.empty()) {
        if (!isKnownType(defaultType)) return std::nullopt;
        return defaultType;
    }
    if (rest.size() != 1 || !std::isdigit(static_cast<unsigned char>(rest[0]))) return std::nullopt;
    return rest[0] - '0';
}

// The chosen type's defaults come from SimConfig::forType().
std::unique_ptr<SimPort> makeSimPort(const std::string& deviceName, int defaultType,
                                     SimClock::Kind clock) {
    const auto type = simPortType(deviceName, defaultType);
    if (!type) return nullptr;
    return std::make_unique<SimPort>(SimConfig::forType(*type), clock);
}

}  // namespace kyr::sim
