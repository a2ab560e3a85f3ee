/*
 * Bridges a simulated terminal to a pseudo-terminal master and paces its bytes as a serial line
 * would. serve polls the master and stamps each byte it reads with an arrival time from the
 * outgoing SerialLine, queuing it in arriving_. deliverArrived hands due bytes to the terminal,
 * and collect turns the terminal's output into pending_ replies stamped by the return SerialLine.
 * sendDue writes the replies whose time has come. waitMs bounds each poll by the next due byte or
 * reply, so both queues advance even when no input comes.
 */
#include "PtyServer.h"

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kyr::sim {

namespace {

// A line quiet for this long ends whatever partial frame came before.
constexpr std::int64_t IdleResetUs = 300'000;

// Truncates, so 1999 us becomes 1 ms.
std::int64_t toMs(std::int64_t us) { return us / 1000; }

}  // namespace

// Closes only the ends that open() set; both start at -1.
PtyServer::~PtyServer() {
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
}

bool PtyServer::open(std::string& error) {
    char name[256] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
        error = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    // Raw mode keeps the line discipline from echoing or translating bytes; if the attributes
    // cannot be read, the line stays as opened.
    termios raw{};
    if (::tcgetattr(slave_, &raw) == 0) {
        ::cfmakeraw(&raw);
        ::tcsetattr(slave_, TCSANOW, &raw);
    }
    // The slave end stays open here too, so that a client closing it does not end the line.
    path_ = name;
    return true;
}

void PtyServer::setBaudRate(int baud) {
    toTerminal_ = SerialLine(baud);
    fromTerminal_ = SerialLine(baud);
}

LineStats PtyServer::stats() const {
    LineStats s;
    s.requestChars = toTerminal_.chars();
    s.replyChars = fromTerminal_.chars();
    s.busyUs = toTerminal_.busyUs() + fromTerminal_.busyUs();
    s.frames = terminal_.counters().frames;
    s.binary = terminal_.encoding() == LinkEncoding::Binary;
    return s;
}

void PtyServer::deliverArrived(std::int64_t nowUs) {
    while (!arriving_.empty() && arriving_.front().atUs <= nowUs) {
        const Arriving a = arriving_.front();
        arriving_.pop_front();
        // A gap longer than IdleResetUs resets the link before the byte is given; for example, a
        // byte at 1.0 s after one at 0.6 s is a 400000 us gap.
        if (a.atUs - lastInputUs_ > IdleResetUs) terminal_.resetLink();
        lastInputUs_ = a.atUs;
        terminal_.receive(a.byte, CharKind::Unknown, toMs(a.atUs));
        // The terminal answers from the moment the request's last character arrived.
        collect(a.atUs);
    }
}

void PtyServer::collect(std::int64_t sinceUs) {
    for (Emission& e : terminal_.takeOutput()) {
        const std::int64_t readyUs = sinceUs + std::int64_t{e.delayMs} * 1000;
        // A reply is there when its last character has crossed the line.
        const std::int64_t dueUs = fromTerminal_.carry(e.bytes.size(), readyUs);
        // upper_bound keeps pending_ sorted by dueUs and places a reply after others due at the
        // same time, so equal-time replies leave in emission order and sendDue only ever looks at
        // the front.
        auto at = std::upper_bound(pending_.begin(), pending_.end(), dueUs,
                                   [](std::int64_t d, const Pending& p) { return d < p.dueUs; });
        pending_.insert(at, Pending{dueUs, std::move(e.bytes)});
    }
}

bool PtyServer::sendDue(std::int64_t nowUs) {
    while (!pending_.empty() && pending_.front().dueUs <= nowUs) {
        const Bytes& b = pending_.front().bytes;
        std::size_t done = 0;
        while (done < b.size()) {
            const ssize_t n = ::write(master_, b.data() + done, b.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno == EAGAIN) break;
            if (n < 0) return false;
            done += static_cast<std::size_t>(n);
        }
        pending_.erase(pending_.begin());
    }
    return true;
}

int PtyServer::waitMs(int timeoutMs) const {
    std::int64_t nextUs = -1;
    if (!pending_.empty()) nextUs = pending_.front().dueUs;
    if (!arriving_.empty() && (nextUs < 0 || arriving_.front().atUs < nextUs))
        nextUs = arriving_.front().atUs;
    if (nextUs < 0) return timeoutMs;
    const std::int64_t waitUs = nextUs - clock_.nowUs();
    // Rounds up to whole milliseconds and clamps to 0..timeoutMs: 1500 us waits 2 ms, and an
    // overdue -500 us gives 499 / 1000 = 0.
    return static_cast<int>(std::clamp<std::int64_t>((waitUs + 999) / 1000, 0, timeoutMs));
}

bool PtyServer::serve(int timeoutMs) {
    pollfd fd{master_, POLLIN, 0};
    const int ready = ::poll(&fd, 1, waitMs(timeoutMs));
    if (ready < 0 && errno != EINTR) return false;
    const std::int64_t nowUs = clock_.nowUs();
    if (ready > 0 && (fd.revents & POLLIN)) {
        std::uint8_t buf[512];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        // Each byte gets its own one-character carry and is queued in read order; a read returning
        // 0 or -1 queues nothing.
        for (ssize_t i = 0; i < n; ++i) arriving_.push_back({toTerminal_.carry(1, nowUs), buf[i]});
    }
    deliverArrived(nowUs);
    return sendDue(nowUs);
}

}  // namespace kyr::sim
