// kyr2sim: a simulated terminal on a pseudo-terminal.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "PtyServer.h"
#include "sim/SimConfig.h"
#include "sim/SimTerminal.h"

namespace {

using namespace kyr::sim;

// volatile sig_atomic_t is the type a signal handler may write and the main loop may read;
// onSignal only sets it, and main checks it between serve calls.
volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) { stopRequested = 1; }

constexpr const char* Usage =
    "usage: kyr2sim --type N [--firmware 2.18] [--state FILE] [options]\n"
    "\n"
    "Plays a terminal of type N on a pseudo-terminal, prints the device path and serves it\n"
    "until stopped (Ctrl+C, SIGTERM). Set the program's portName to the printed path.\n"
    "\n"
    "  --type N          terminal type 0..9: 0 KYR-T240(E), 1 KYR-T220, 2 KYR Mini,\n"
    "                    3 KYR Grand (binary link); 4 LUM Sigma, 5 LUMQ1, 6 LUMQ1H,\n"
    "                    7 LUMQ2, 8 LUMQ3, 9 LUMQ4 (ASCII link)\n"
    "  --firmware V      firmware version the terminal reports (\"2.18\", \"2.18R\");\n"
    "                    default 2.57 for the KYR family, 2.60 for LUM\n"
    "  --memory KIND     KYR-T240(E)/KYR-T220 auxiliary memory MEM: none, ram32, ram128,\n"
    "                    flash32, flash128, eprom64, eprom128 (as the type allows)\n"
    "  --program WHERE   KYR-T240(E)/KYR-T220 user program in ram, mem or both\n"
    "  --write-protect   MEM is not write-enabled\n"
    "  --keep-on-clear   the memory clear leaves the program (screens can be compared)\n"
    "  --state FILE      write the terminal's memory as JSON to FILE on exit\n"
    "  --fault FAULT     spoil replies: KIND is drop, corrupt, delay or noise; COUNT replies\n"
    "                    (default 1, 0 for every reply); CMD only replies to that command\n"
    "                    code (hex, e.g. B0). May be given more than once.\n"
    "  --baud N          model a serial line of N baud (11 bits a character) both ways:\n"
    "                    requests reach the terminal and replies leave at the line's\n"
    "                    pace; by default both cross at once\n"
    "  --stats FILE      keep in FILE what crossed the line so far: request and reply\n"
    "                    characters, the line's busy time, the requests answered\n"
    "  --help            this text\n";

// Parses KIND[:COUNT[:CMD]]: "drop" gives Fault(kind) unchanged, "corrupt:3" spoils three replies,
// and "delay:0:B0" spoils every reply to command 0xB0. An unknown kind, a negative count, a code
// outside 0..0xFF or text std::stoi throws on gives nullopt.
std::optional<Fault> parseFault(const std::string& faultText) {
    const auto first = faultText.find(':');
    const std::string kind = faultText.substr(0, first);
    Fault fault;
    if (kind == "drop")
        fault = Fault(FaultKind::Drop);
    else if (kind == "corrupt")
        fault = Fault(FaultKind::Corrupt);
    else if (kind == "delay")
        fault = Fault(FaultKind::Delay);
    else if (kind == "noise")
        fault = Fault(FaultKind::Noise);
    else
        return std::nullopt;
    if (first == std::string::npos) return fault;
    const std::string rest = faultText.substr(first + 1);
    const auto second = rest.find(':');
    try {
        const int count = std::stoi(rest.substr(0, second));
        if (count < 0) return std::nullopt;
        fault = count == 0 ? fault.always() : fault.times(count);
        if (second != std::string::npos) {
            // Base 16, so "B0" is 176, while "1FF" (511) fails the range check.
            const int code = std::stoi(rest.substr(second + 1), nullptr, 16);
            if (code < 0 || code > 0xFF) return std::nullopt;
            fault = fault.onCommand(static_cast<std::uint8_t>(code));
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return fault;
}

// Maps each --memory word to its AuxMemory; any other text, including another letter case, gives
// nullopt for parseArgs to report.
std::optional<AuxMemory> parseMemory(const std::string& v) {
    if (v == "none") return AuxMemory::None;
    if (v == "ram32") return AuxMemory::Ram32k;
    if (v == "ram128") return AuxMemory::Ram128k;
    if (v == "flash32") return AuxMemory::Flash32k;
    if (v == "flash128") return AuxMemory::Flash128k;
    if (v == "eprom64") return AuxMemory::Eprom64k;
    if (v == "eprom128") return AuxMemory::Eprom128k;
    return std::nullopt;
}

std::optional<ProgramPlace> parsePlace(const std::string& v) {
    if (v == "ram") return ProgramPlace::Ram;
    if (v == "mem") return ProgramPlace::Mem;
    if (v == "both") return ProgramPlace::RamAndMem;
    return std::nullopt;
}

// Holds the parsed command line. A type of -1 and a baud of 0 mean the option was not given, and
// empty optionals and strings leave SimConfig's value alone or skip that file.
struct Options {
    int type = -1;
    std::string firmware;
    std::optional<AuxMemory> memory;
    std::optional<ProgramPlace> place;
    bool writeProtect = false;
    bool keepOnClear = false;
    std::string stateFile;
    std::string statsFile;
    std::vector<Fault> faults;
    int baud = 0;
};

// 0 to run, else the exit status.
int parseArgs(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // --help prints the usage to stdout and returns -1, which main turns into exit status 0.
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            return -1;
        }
        // An option that needs a value but comes last matches no value branch and ends in the
        // unknown-or-incomplete error.
        const bool hasValue = i + 1 < argc;
        if (arg == "--type" && hasValue) {
            const std::string v = argv[++i];
            // Only a single digit is taken, so "10" and "-1" are both rejected.
            if (v.size() != 1 || v[0] < '0' || v[0] > '9') {
                std::cerr << "kyr2sim: the terminal type must be 0..9\n";
                return 2;
            }
            options.type = v[0] - '0';
        } else if (arg == "--firmware" && hasValue) {
            options.firmware = argv[++i];
        } else if (arg == "--memory" && hasValue) {
            options.memory = parseMemory(argv[++i]);
            if (!options.memory) {
                std::cerr << "kyr2sim: unknown memory \"" << argv[i] << "\"\n";
                return 2;
            }
        } else if (arg == "--program" && hasValue) {
            options.place = parsePlace(argv[++i]);
            if (!options.place) {
                std::cerr << "kyr2sim: the program is in ram, mem or both\n";
                return 2;
            }
        } else if (arg == "--write-protect") {
            options.writeProtect = true;
        } else if (arg == "--keep-on-clear") {
            options.keepOnClear = true;
        } else if (arg == "--state" && hasValue) {
            options.stateFile = argv[++i];
        } else if (arg == "--stats" && hasValue) {
            options.statsFile = argv[++i];
        } else if (arg == "--baud" && hasValue) {
            const std::string v = argv[++i];
            // A limit of 7 digits keeps std::stoi from overflowing. Empty or non-digit text
            // becomes 0, which the 300 check rejects: "9600" gives 9600, while "96k" gives the
            // error.
            const bool digits =
                !v.empty() && v.size() <= 7 &&
                std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
            options.baud = digits ? std::stoi(v) : 0;
            if (options.baud < 300) {
                std::cerr << "kyr2sim: the baud rate must be a number from 300 up\n";
                return 2;
            }
        } else if (arg == "--fault" && hasValue) {
            const auto fault = parseFault(argv[++i]);
            if (!fault) {
                std::cerr << "kyr2sim: bad fault \"" << argv[i] << "\"\n";
                return 2;
            }
            options.faults.push_back(*fault);
        } else {
            std::cerr << "kyr2sim: unknown or incomplete option \"" << arg << "\"\n" << Usage;
            return 2;
        }
    }
    if (options.type < 0) {
        std::cerr << "kyr2sim: --type is required\n" << Usage;
        return 2;
    }
    return 0;
}

// Returns the local wall-clock time as ClockFields, for the terminal's clock to start from.
ClockFields localClock() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900, so % 100 leaves two digits; tm_mon is 0-based, hence the +1;
    // tm_wday is passed as is, with 0 for Sunday.
    return ClockFields{local.tm_wday, local.tm_year % 100, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour, local.tm_min,        local.tm_sec};
}

// The line statistics as "name value" lines, replaced whole so a reader never sees half.
bool writeStats(const std::string& path, const LineStats& s) {
    // The text goes to a sibling file first, and rename then replaces the target in one step on
    // POSIX.
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << "requestChars " << s.requestChars << "\nreplyChars " << s.replyChars
            << "\nbusyUs " << s.busyUs << "\nframes " << s.frames << "\nbinary "
            << (s.binary ? 1 : 0) << "\n";
        // Checked while the stream is still open, so a write the stream already reports as failed
        // stops the rename; the block's end then closes the file.
        if (!out) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

// Parses the options, then builds and checks the terminal's configuration and opens the
// pseudo-terminal. It serves the terminal in 20 ms rounds until a signal sets stopRequested,
// rewriting the stats after each change and writing the memory state on exit.
int main(int argc, char** argv) {
    Options options;
    const int status = parseArgs(argc, argv, options);
    if (status != 0) return status < 0 ? 0 : status;

    // Starts from the type's configuration and overrides only what the command line gave.
    SimConfig config = SimConfig::forType(options.type);
    if (!options.firmware.empty()) config.firmware = options.firmware;
    if (options.memory) config.auxMemory = *options.memory;
    if (options.place) config.programIn = *options.place;
    if (options.writeProtect) config.auxWritable = false;
    if (options.keepOnClear) config.clearErases = false;
    config.clockStart = localClock();
    // A non-empty problem text rejects the configuration and exits with status 2 before anything
    // is opened.
    if (const std::string problem = config.problem(); !problem.empty()) {
        std::cerr << "kyr2sim: " << problem << "\n";
        return 2;
    }

    SimClock clock(SimClock::Kind::RealTime);
    SimTerminal terminal(config);
    for (const Fault& f : options.faults) terminal.faults().add(f);
    PtyServer server(terminal, clock);
    // Set before open(); when --baud is absent, options.baud is 0.
    server.setBaudRate(options.baud);
    std::string error;
    if (!server.open(error)) {
        std::cerr << "kyr2sim: " << error << "\n";
        return 1;
    }

    // The struct is zero-initialised, so SA_RESTART is not set. The handler only sets the flag,
    // and SIGINT and SIGTERM both end the loop after the current serve returns.
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    // Only the path goes to stdout, and std::endl flushes it, so a script reading stdout gets just
    // the device; the description goes to stderr.
    std::cout << server.devicePath() << std::endl;
    std::cerr << "kyr2sim: " << modelName(config.type) << " (type " << config.type << ", "
              << config.versionText() << ", "
              << (terminal.encoding() == LinkEncoding::Binary ? "binary" : "ASCII") << " link) on "
              << server.devicePath() << std::endl;

    int result = 0;
    // written starts as a default LineStats, so the stats file exists with zero counts before the
    // first request; failing to create it ends the program with status 1.
    LineStats written;
    if (!options.statsFile.empty() && !writeStats(options.statsFile, written)) {
        std::cerr << "kyr2sim: cannot write " << options.statsFile << "\n";
        return 1;
    }
    while (!stopRequested) {
        // The 20 ms limit caps how long a stop signal or a stats change waits before it is
        // noticed.
        if (!server.serve(20)) {
            std::cerr << "kyr2sim: the pseudo-terminal failed\n";
            result = 1;
            break;
        }
        // The file is rewritten only when some counter changed, as judged by LineStats' defaulted
        // ==.
        if (options.statsFile.empty() || server.stats() == written) continue;
        written = server.stats();
        writeStats(options.statsFile, written);
    }

    // The state is written after the loop however it ended, including after a pseudo-terminal
    // failure, stamped with the clock's time in ms.
    if (!options.stateFile.empty()) {
        std::ofstream out(options.stateFile, std::ios::binary | std::ios::trunc);
        out << terminal.stateJson(clock.nowMs());
        if (!out) {
            std::cerr << "kyr2sim: cannot write " << options.stateFile << "\n";
            result = 1;
        }
    }
    return result;
}
