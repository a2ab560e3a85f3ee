#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "sim/SerialLine.h"
#include "sim/SimClock.h"
#include "sim/SimTerminal.h"

namespace kyr::sim {

// What went over the line so far, for measuring transfers against it.
struct LineStats {
    std::uint64_t requestChars = 0;  // program to terminal
    std::uint64_t replyChars = 0;    // terminal to program
    std::int64_t busyUs = 0;         // line time of both at the set baud rate
    int frames = 0;                  // well-formed requests to the terminal
    bool binary = true;              // the terminal's link encoding

    bool operator==(const LineStats&) const = default;
};

// Serves a simulated terminal on a pseudo-terminal: the program that opens the device path
// talks to the terminal as over a serial line. A pseudo-terminal carries no parity, so the
// terminal finds binary frames by address, size and CRC.
class PtyServer {
public:
    PtyServer(SimTerminal& terminal, SimClock& clock) : terminal_(terminal), clock_(clock) {}
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // Opens the pseudo-terminal in raw mode; false with `error` set when it cannot.
    bool open(std::string& error);
    const std::string& devicePath() const { return path_; }

    // Models a serial line of `baud` in both directions: a request's characters reach the
    // terminal one after another at the line's pace, and its replies leave no faster. 0 hands
    // requests over and sends replies as soon as they are there.
    void setBaudRate(int baud);

    // Waits up to `timeoutMs` for input, hands it to the terminal and sends what is due.
    // False when the pseudo-terminal failed.
    bool serve(int timeoutMs);

    LineStats stats() const;

private:
    struct Pending {
        std::int64_t dueUs;
        Bytes bytes;
    };
    struct Arriving {
        std::int64_t atUs;
        std::uint8_t byte;
    };
    void deliverArrived(std::int64_t nowUs);
    void collect(std::int64_t sinceUs);
    bool sendDue(std::int64_t nowUs);
    int waitMs(int timeoutMs) const;

    SimTerminal& terminal_;
    SimClock& clock_;
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    std::deque<Arriving> arriving_;  // request characters still on their way
    std::vector<Pending> pending_;   // replies, by the time they have crossed the line
    std::int64_t lastInputUs_ = 0;
    SerialLine toTerminal_;
    SerialLine fromTerminal_;
};

}  // namespace kyr::sim
