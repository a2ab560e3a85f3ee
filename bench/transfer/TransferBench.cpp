// Transfer speed against the line: downloads, verifies and uploads a generated project with
// kyr2cli to kyr2sim on a pseudo-terminal, and sets each time beside the ceiling that the line
// and the protocol allow: the line-busy time kyr2sim counted (both directions) plus one
// comDelay pause per binary frame.
//
//   kyr_transfer_bench [--baud N] [--screens N] [--com-delay MS] [--bin DIR]
//
// DIR is the build folder that holds tools/kyr2sim and src/cli/kyr2cli (default: the folder
// above this program's own).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GeneratedProjects.h"
#include "model/TermTypes.h"

namespace {

namespace fs = std::filesystem;

struct Options {
    int baud = 57600;
    int screens = 300;
    int comDelay = 10;
    fs::path bin;
};

struct Link {
    const char* name;
    int type;
    const char* encoding;
    std::vector<const char*> transfers;
};

// A terminal of the KYR family on the binary link; a LUM terminal on the ASCII link, which
// takes a download only (a LUM terminal's program cannot be read back).
const std::vector<Link> Links = {
    {"binary (KYR Grand)", 3, "--binary", {"download", "verify", "upload"}},
    {"ASCII (LUMQ4)", 9, "--ascii", {"download"}},
};

std::map<std::string, long long> readStats(const fs::path& file) {
    std::map<std::string, long long> out;
    std::ifstream in(file);
    std::string name;
    long long value = 0;
    while (in >> name >> value) out[name] = value;
    return out;
}

// In a child: its messages are not the benchmark's.
void quietStderr() {
    const int null = ::open("/dev/null", O_WRONLY);
    if (null < 0) return;
    ::dup2(null, STDERR_FILENO);
    ::close(null);
}

// Runs a program, waits for it and gives its standard output.
std::optional<std::string> runCapture(const std::vector<std::string>& argv, int& status) {
    int pipeFd[2];
    if (::pipe(pipeFd) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        ::dup2(pipeFd[1], STDOUT_FILENO);
        quietStderr();
        ::close(pipeFd[0]);
        ::close(pipeFd[1]);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        std::_Exit(127);
    }
    ::close(pipeFd[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFd[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    ::close(pipeFd[0]);
    ::waitpid(pid, &status, 0);
    return out;
}

// kyr2sim in the background; its first line of output is the device path.
class Simulator {
public:
    Simulator(const fs::path& program, int type, int baud, const fs::path& stats) {
        int pipeFd[2];
        if (::pipe(pipeFd) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(pipeFd[1], STDOUT_FILENO);
            quietStderr();
            ::close(pipeFd[0]);
            ::close(pipeFd[1]);
            const std::string t = std::to_string(type);
            const std::string b = std::to_string(baud);
            ::execl(program.c_str(), program.c_str(), "--type", t.c_str(), "--baud", b.c_str(),
                    "--stats", stats.c_str(), static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        ::close(pipeFd[1]);
        char c = 0;
        while (::read(pipeFd[0], &c, 1) == 1 && c != '\n') device_.push_back(c);
        ::close(pipeFd[0]);
    }
    ~Simulator() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    const std::string& device() const { return device_; }

private:
    pid_t pid_ = -1;
    std::string device_;
};

std::optional<double> elapsedSeconds(const std::string& output) {
    const auto at = output.find("Elapsed ");
    if (at == std::string::npos) return std::nullopt;
    return std::strtod(output.c_str() + at + 8, nullptr);
}

std::optional<Options> parse(int argc, char** argv) {
    Options o;
    o.bin = fs::absolute(fs::path(argv[0])).parent_path().parent_path();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        const std::string value = argv[i + 1];
        if (arg == "--baud")
            o.baud = std::atoi(value.c_str());
        else if (arg == "--screens")
            o.screens = std::atoi(value.c_str());
        else if (arg == "--com-delay")
            o.comDelay = std::atoi(value.c_str());
        else if (arg == "--bin")
            o.bin = value;
        else
            return std::nullopt;
    }
    if (argc % 2 == 0 || o.baud < 300 || o.screens < 1 || o.comDelay < 0) return std::nullopt;
    return o;
}

// The generated project of a link: on a LUM terminal all screens share one 24000-byte
// buffer, so they carry fewer fields.
std::string projectText(const Link& link, int screens) {
    const bool lum = kyr::isLumType(link.type);
    kyr::test::GeneratedProjectShape shape;
    shape.type = link.type;
    shape.seed = 300;
    shape.screens = screens;
    shape.fieldsPerScreen = lum ? 1 : 3;
    // A LUM firmware without "R" in its version takes the first character set only.
    shape.cyrillic = !lum;
    return kyr::test::generatedProjectText(shape);
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = parse(argc, argv);
    if (!options) {
        std::cerr << "usage: kyr_transfer_bench [--baud N] [--screens N] [--com-delay MS] [--bin DIR]\n";
        return 2;
    }
    const fs::path sim = options->bin / "tools" / "kyr2sim";
    const fs::path cli = options->bin / "src" / "cli" / "kyr2cli";
    char folderName[] = "/tmp/kyr-transfer-bench-XXXXXX";
    if (!::mkdtemp(folderName)) return 1;
    const fs::path folder = folderName;

    // Both programs wait on the scheduler for every frame: a busy machine lowers the ratios.
    double load[1] = {0};
    ::getloadavg(load, 1);
    std::printf("%d screens, %d Bd, comDelay %d ms, load average %.1f\n", options->screens, options->baud,
                options->comDelay, load[0]);
    std::printf("%-20s %-9s %9s %9s %7s\n", "link", "transfer", "time s", "ceiling s", "ratio");
    int failures = 0;
    for (const Link& link : Links) {
        const fs::path project = folder / ("project" + std::to_string(link.type) + ".kyr");
        std::ofstream(project, std::ios::binary) << projectText(link, options->screens);
        const fs::path stats = folder / ("stats" + std::to_string(link.type));
        Simulator simulator(sim, link.type, options->baud, stats);
        if (simulator.device().empty()) {
            std::cerr << "cannot start " << sim << "\n";
            return 1;
        }
        for (const char* transfer : link.transfers) {
            const fs::path file = std::string(transfer) == "upload" ? folder / "uploaded.kyr" : project;
            // kyr2sim writes its statistics after the reply has left; wait for a steady file.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            auto before = readStats(stats);
            int status = 0;
            const auto output = runCapture({cli.string(), "--yes", transfer, file.string(), "--port",
                                            simulator.device(), link.encoding, "--com-delay",
                                            std::to_string(options->comDelay)},
                                           status);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            auto after = readStats(stats);
            const auto seconds = output ? elapsedSeconds(*output) : std::nullopt;
            if (!seconds || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::printf("%-20s %-9s failed (status %d)\n", link.name, transfer, WEXITSTATUS(status));
                ++failures;
                continue;
            }
            const double busy = static_cast<double>(after["busyUs"] - before["busyUs"]) / 1e6;
            const long long frames = after["frames"] - before["frames"];
            const double pauses = after["binary"] ? static_cast<double>(frames) * options->comDelay / 1e3 : 0.0;
            const double ceiling = busy + pauses;
            std::printf("%-20s %-9s %9.1f %9.1f %6.0f%%\n", link.name, transfer, *seconds, ceiling,
                        100.0 * ceiling / *seconds);
        }
    }
    fs::remove_all(folder);
    return failures == 0 ? 0 : 1;
}
