/*
 * Sends requests to terminals over a serial port. Callers queue requests in a fixed ring; one is
 * sent at a time in binary or ASCII framing, and its reply is read on KomStep ticks or as soon as
 * the port signals arrival. The state moves from sending to awaiting start or receiving, then to
 * done or error, and an error is resent until the send count runs out. Each finished request gets
 * its status written to its box before its callback runs. The busy flag and the Entry guard keep
 * ticks, arrivals and nested calls from running the machine twice at once.
 */
#include "link/Comm.h"

#include <utility>

#include "link/LinkCommands.h"
#include "link/PortName.h"

namespace kyr {

namespace {

// More characters than the line carries in one tick; a flooding port cannot hold a step.
constexpr int MaxAsciiCharsPerStep = 2048;

void setStatus(const TRequestBoxPtr& box, TReqStatus status) {
    if (box) box->status = status;
}

// Ends a request for good: its status, then its callback.
void finish(TLinkRequest& request, TReqStatus status) {
    setStatus(request.box, status);
    if (request.callback) request.callback(request.callbackArg);
}

}  // namespace

// Marks the object busy for the scope of a call, and only the outermost guard clears the flag. On
// leaving, that guard serves arrivals that OnArrival could not serve while busy.
class TMKom::Entry {
public:
    explicit Entry(TMKom& kom) : kom_(kom), outer_(!kom.busy_) { kom.busy_ = true; }
    ~Entry() {
        if (!outer_) return;
        kom_.busy_ = false;
        if (kom_.arrivalPending_) kom_.ServeArrivals();
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

private:
    TMKom& kom_;
    bool outer_;
};

TMKom::TMKom(TPortFactory factory, TLinkSettings settings)
    : factory_(std::move(factory)), settings_(std::move(settings)) {}

TMKom::~TMKom() {
    if (port_) port_->close();
}

bool TMKom::OpenPort(int n) {
    portNumber_ = n;
    const std::string name = portDeviceName(n, settings_.portName);
    // A port with the same device name is kept and reopened. A new name, or no port, makes a new
    // one from the factory with the arrival handler attached. Without a factory, or when open
    // fails, the result is false.
    if (port_ && port_->isOpen()) port_->close();
    if (!port_ || name != deviceName_) {
        port_.reset();
        if (factory_) port_ = factory_(name);
        if (port_) port_->setArrivalHandler([this] { OnArrival(); });
    }
    deviceName_ = name;
    return port_ && port_->open(name);
}

void TMKom::ClosePort() {
    FlushRequests();
    if (port_) port_->close();
}

bool TMKom::ReopenPort(int n) {
    if (port_) port_->close();
    return OpenPort(n);
}

bool TMKom::IsPortOpen() const { return port_ && port_->isOpen(); }

int TMKom::ReadAvailable(std::span<std::uint8_t> buffer) {
    return IsPortOpen() ? port_->readAvailable(buffer) : -1;
}

bool TMKom::WriteBytes(std::span<const std::uint8_t> data) {
    return IsPortOpen() && port_->writeBytes(data);
}

bool TMKom::SetParityNone() { return IsPortOpen() && port_->setParity(SerialPort::Parity::None); }

bool TMKom::SetParitySpace() { return IsPortOpen() && port_->setParity(SerialPort::Parity::Space); }

void TMKom::Sleep(int milliseconds) {
    if (port_) port_->sleep(milliseconds);
}

TReqStatus TMKom::SendRequest(std::uint8_t address, const TRequestBoxPtr& box,
                              TLinkCallback callback, std::uint32_t callbackArg, int replyLength,
                              std::span<const std::uint8_t> request) {
    TLinkRequest entry{
        address,    box, Bytes(request.begin(), request.end()), replyLength, std::move(callback),
        callbackArg};
    // A request needs 1..MaxRequestLength bytes and a reply length of 0..MaxReplyLength.
    // Otherwise, or with a closed port, it fails at once, and its callback has already run when
    // rsFailed returns.
    const bool lengthsOk = !request.empty() &&
                           request.size() <= static_cast<std::size_t>(link::MaxRequestLength) &&
                           replyLength >= 0 && replyLength <= link::MaxReplyLength;
    if (!IsPortOpen() || !lengthsOk) {
        finish(entry, rsFailed);
        return rsFailed;
    }
    Entry inside(*this);
    TLinkRequest& slot = queue_[static_cast<std::size_t>(writeIndex_)];
    // The ring is full when the write slot is still taken; the new request is then ended with
    // rsQueueFull and the queue stays unchanged.
    if (!slot.empty()) {
        finish(entry, rsQueueFull);
        return rsQueueFull;
    }
    slot = std::move(entry);
    writeIndex_ = (writeIndex_ + 1) % QueueSize;
    setStatus(box, rsPending);
    // Sending starts at once only when no request is active and the line is free; otherwise a
    // later tick or delivery starts it.
    if (!active_ && state_ != lsSending && state_ != lsReceiving && state_ != lsAwaitStart)
        StartNext();
    return rsPending;
}

void TMKom::KomStep() {
    if (busy_) return;  // a tick inside a step (a message box lets timers fire)
    Entry inside(*this);
    if (state_ == lsReceiving || state_ == lsAwaitStart) Receive();
    const bool onLine = state_ == lsSending || state_ == lsReceiving || state_ == lsAwaitStart;
    // The timeout counts ticks down, and a tick that finds it already 0 while the line is in use
    // turns the attempt into an error. Example: a timeout of 3 allows three ticks of waiting and
    // fails on the fourth.
    if (timeout_ == 0 && onLine)
        state_ = lsError;
    else if (timeout_ != 0)
        --timeout_;
    if (state_ == lsDone)
        Deliver();
    else if (state_ == lsError && active_ && retries_ != 0)
        Retry();
    // A request still waiting for its resend keeps the line.
    if (!active_ && (state_ == lsIdle || state_ == lsError)) StartNext();
}

void TMKom::OnArrival() {
    arrivalPending_ = true;
    // While busy, the arrival only sets the flag; the outermost Entry or the running ServeArrivals
    // loop picks it up.
    if (!busy_) ServeArrivals();
}

void TMKom::ServeArrivals() {
    bool delivered = false;
    busy_ = true;
    // Loops while arrivals were flagged during a pass, so data that came in during delivery is
    // still read. The delivered hook runs once, after busy is cleared.
    while (arrivalPending_) {
        arrivalPending_ = false;
        delivered = ReceiveAndDeliver() || delivered;
    }
    busy_ = false;
    if (delivered && delivered_) delivered_();
}

bool TMKom::ReceiveAndDeliver() {
    if (state_ != lsReceiving && state_ != lsAwaitStart) return false;
    Receive();
    if (state_ != lsDone) return false;
    Deliver();
    // The next queued request starts at once, so replies can follow one another without waiting
    // for a tick.
    if (!active_) StartNext();
    return true;
}

bool TMKom::WaitForArrival(int milliseconds) {
    return IsPortOpen() && port_->waitForArrival(milliseconds);
}

void TMKom::FlushRequests() {
    // Every request fails: the active one first, then the queued ones. These lie in consecutive
    // slots from the read index up to the first empty slot.
    state_ = lsError;
    std::vector<TLinkRequest> failed;
    if (active_) {
        failed.push_back(std::move(current_));
        current_ = {};
        active_ = false;
        retries_ = 0;
    }
    for (int i = readIndex_; !queue_[static_cast<std::size_t>(i)].empty();
         i = (i + 1) % QueueSize) {
        failed.push_back(std::move(queue_[static_cast<std::size_t>(i)]));
        queue_[static_cast<std::size_t>(i)] = {};
    }
    readIndex_ = 0;
    writeIndex_ = 0;
    // Callbacks run last, on a clean ring, so that one that queues again finds it consistent.
    for (auto& request : failed) finish(request, rsFailed);
}

int TMKom::QueuedCount() const {
    int n = 0;
    for (const auto& slot : queue_)
        if (!slot.empty()) ++n;
    return n;
}

void TMKom::StartNext() {
    TLinkRequest& slot = queue_[static_cast<std::size_t>(readIndex_)];
    if (slot.empty()) return;
    current_ = std::move(slot);
    slot = {};
    readIndex_ = (readIndex_ + 1) % QueueSize;
    active_ = true;
    transmit_ = link::withCrc(current_.address, current_.request);
    // Boot-switch commands get their own count. retries_ counts total sends: with 3 there is one
    // first send and up to two resends before the request fails.
    retries_ = current_.request.front() == cmd::BootSwitch ? link::BootSwitchSends : link::Sends;
    SendFrame();
}

void TMKom::SendFrame() {
    state_ = lsSending;
    if (!IsPortOpen()) {
        timeout_ = 0;  // nothing sent: the next tick fails the attempt
        return;
    }
    sentAscii_ = settings_.ascii;
    if (sentAscii_)
        SendAscii();
    else
        SendBinary();
}

void TMKom::DiscardInput() {
    // Drops up to 256 bytes of stale input so that old data is not taken for the new reply.
    std::array<std::uint8_t, 256> junk{};
    port_->readAvailable(junk);
}

void TMKom::SendBinary() {
    DiscardInput();
    binary_.reset(current_.replyLength);
    // A non-zero address goes out alone with mark parity, followed by the whole frame with space
    // parity. With address 0, the frame's first byte takes the mark-parity place and the rest
    // follows. comDelay separates the two parts.
    const bool addressed = current_.address != 0;
    port_->setParity(SerialPort::Parity::Mark);
    port_->transmitChar(addressed ? current_.address : transmit_.front());
    port_->sleep(settings_.comDelay);
    port_->setParity(SerialPort::Parity::Space);
    const std::span<const std::uint8_t> rest =
        addressed ? std::span<const std::uint8_t>(transmit_)
                  : std::span<const std::uint8_t>(transmit_).subspan(1);
    if (!port_->writeBytes(rest)) {
        state_ = lsError;
        return;
    }
    state_ = lsReceiving;
    // The timeout in ticks is derived from the expected reply length.
    timeout_ = link::binaryTimeoutTicks(current_.replyLength);
}

void TMKom::SendAscii() {
    DiscardInput();
    ascii_.reset(current_.replyLength);
    const std::string frame = link::asciiFrame(current_.address, transmit_);
    const Bytes data(frame.begin(), frame.end());
    if (!port_->writeBytes(data)) {
        state_ = lsError;
        return;
    }
    // The state stays lsAwaitStart until the parser reports that the reply has started, then
    // ReceiveAscii switches to lsReceiving.
    state_ = lsAwaitStart;
    timeout_ = link::asciiTimeoutTicks(current_.replyLength);
}

void TMKom::Receive() {
    if (!IsPortOpen()) return;
    if (sentAscii_)
        ReceiveAscii();
    else
        ReceiveBinary();
}

void TMKom::ReceiveBinary() {
    std::array<std::uint8_t, link::MaxReplyLength + 2> chunk{};
    // Reads no more than the parser still has room for, so bytes after the reply stay in the port.
    const int n = port_->readAvailable(std::span<std::uint8_t>(chunk).first(binary_.room()));
    if (n <= 0) return;
    switch (binary_.feed(std::span<const std::uint8_t>(chunk).first(static_cast<std::size_t>(n)))) {
        case link::ReplyProgress::Done:
            state_ = lsDone;
            break;
        case link::ReplyProgress::Bad:
            state_ = lsError;
            break;
        case link::ReplyProgress::More:
            break;
    }
}

void TMKom::ReceiveAscii() {
    // Reads one character at a time so it stops right at the end of the reply or at a bad
    // character, leaving later input unread.
    for (int i = 0; i < MaxAsciiCharsPerStep; ++i) {
        std::uint8_t c = 0;
        if (port_->readAvailable(std::span<std::uint8_t>(&c, 1)) != 1) return;
        const link::ReplyProgress progress = ascii_.feed(c);
        if (ascii_.started()) state_ = lsReceiving;
        if (progress == link::ReplyProgress::Done) {
            state_ = lsDone;
            return;
        }
        if (progress == link::ReplyProgress::Bad) {
            state_ = lsError;
            return;
        }
    }
}

void TMKom::Deliver() {
    // The machine is idle and the box holds the reply before the callback runs, so a callback may
    // queue a new request.
    const auto reply = sentAscii_ ? ascii_.reply() : binary_.reply();
    TLinkRequest done = std::move(current_);
    current_ = {};
    active_ = false;
    state_ = lsIdle;
    reopen_ = false;
    if (done.box) done.box->reply.assign(reply.begin(), reply.end());
    finish(done, rsDone);
}

void TMKom::Retry() {
    // When reopen_ is set, the port is reopened before the next attempt or the final failure.
    if (reopen_) ReopenPort(portNumber_);
    reopen_ = false;
    if (--retries_ == 0) {
        FailCurrent();
        return;
    }
    SendFrame();
}

void TMKom::FailCurrent() {
    // The request is moved out and the active flag cleared before the callback; the state stays
    // lsError, so the next tick starts the next request.
    TLinkRequest failed = std::move(current_);
    current_ = {};
    active_ = false;
    finish(failed, rsFailed);
}

}  // namespace kyr
