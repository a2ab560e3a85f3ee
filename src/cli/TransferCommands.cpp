/*
 * Runs download, verify and upload with one loop. Each parses FILE and the port options, and loads
 * the project except for upload. It then builds the link (TMKom) and the job (TKyrComm). The link
 * and the job are stepped once per 50 ms tick until the job ends or Ctrl-C cancels it; between
 * ticks the code waits for arriving data. A clock set through SetTransferClock replaces the real
 * clock. At the end a summary line is printed and the job's result becomes the exit status.
 */
#include "cli/TransferCommands.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <ostream>
#include <thread>

#include "cli/CliDialog.h"
#include "cli/InterruptGuard.h"
#include "cli/PortOptions.h"
#include "cli/ProgressLine.h"
#include "cli/QtCoreScope.h"
#include "link/Comm.h"
#include "link/KyrComm.h"
#include "model/DataClass.h"
#include "model/ProjectTexts.h"
#include "qt/QtSerialPort.h"
#include "sim/SimPort.h"

namespace kyr::cli {

namespace {

constexpr Text3 kTransferSummary{"Doba přenosu %1 s, %2 bajtů dat, %3 bajtů/s",
                                 "Übertragungsdauer %1 s, %2 Bytes Nutzdaten, %3 Bytes/s",
                                 "Elapsed %1 s, %2 payload bytes, %3 bytes/s"};

constexpr int TickMs = 50;

enum class Kind { Download, Verify, Upload };

struct Options {
    std::string file;
    PortOptions link;
};

// FILE and the link options, in any order.
std::optional<Options> parse(const std::vector<std::string>& args) {
    Options o;
    std::vector<std::string> rest;
    if (!ParsePortOptions(args, o.link, rest)) return std::nullopt;
    if (rest.size() != 1 || rest[0].starts_with("-")) return std::nullopt;
    o.file = rest[0];
    return o;
}

// The real-time clock: 50 ms ticks, and the time between them for the replies.
TransferClock realClock() {
    auto start =
        std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
    auto ticks = std::make_shared<long>(0);
    const auto sinceStart = [start] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *start)
            .count();
    };
    TransferClock c;
    c.nextTick = [start, ticks, sinceStart] {
        ++*ticks;
        std::this_thread::sleep_until(*start + std::chrono::milliseconds(TickMs * *ticks));
        return sinceStart();
    };
    c.untilTick = [ticks, sinceStart] { return static_cast<double>(TickMs * (*ticks + 1)) - sinceStart(); };
    c.elapsed = sinceStart;
    c.cancelRequested = [] { return InterruptGuard::Interrupted(); };
    return c;
}

// Not owned; null means the real clock is used. A clock set here must outlive every transfer run.
const TransferClock* gClock = nullptr;

// One decimal place: 2.345 prints as "2.3".
std::string fixed1(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

int run(CommandContext& context, Kind kind) {
    const auto options = parse(context.args);
    if (!options) return ExitBadCommandLine;

    std::unique_ptr<TKyrData> project;
    if (kind != Kind::Upload) {
        project = TKyrData::FromFile(options->file);
        if (project->LoadFailed()) return ExitFailed;
    }
    const QtCoreScope qt;
    const TransferClock clock = gClock ? *gClock : realClock();
    // Upload has no project, so the port factory gets the type −1.
    const int type = project ? project->TermType() : -1;
    TMKom kom([&](const std::string& name) { return clock.makePort(name, type); },
              TLinkSettings{options->link.ascii, options->link.comDelay, options->link.port});

    // The progress line is shown only when stderr is a terminal and the command's output goes to
    // std::cout.
    ProgressLine progress(std::cerr, isatty(STDERR_FILENO) != 0 && &context.out == &std::cout);
    ProgressAwareDialog dialog(context.dialog, progress);
    InterruptGuard interrupt;
    TKyrComm job(kom, progress);

    bool started = false;
    switch (kind) {
        case Kind::Download:
            started = job.StartDownload(project.get(), 1);
            break;
        case Kind::Verify:
            started = job.StartVerify(project.get(), 1);
            break;
        case Kind::Upload:
            started = job.StartUpload(TKyrData::ForUpload(0), 1);
            break;
    }
    // The port is closed here, because the loop and its cleanup never run.
    if (!started) {
        kom.ClosePort();
        return ExitFailed;
    }
    double elapsedMs = 0;
    const auto ended = [&] { return job.Phase() == jpFailed || job.Phase() == jpFinished; };
    while (!ended()) {
        // Between ticks the link and the job move as the replies arrive.
        for (double left = 0; clock.untilTick && !ended() && (left = clock.untilTick()) >= 1;)
            if (!kom.WaitForArrival(static_cast<int>(left))) break;
        if (ended()) break;
        elapsedMs = clock.nextTick();
        kom.KomStep();
        // A cancel is checked after the link step and before the job step.
        if (clock.cancelRequested && clock.cancelRequested()) {
            progress.Close(TModalResult::Cancel);
            job.CancelByUser();
            break;
        }
        job.JobStep();
    }
    if (clock.elapsed) elapsedMs = clock.elapsed();
    const std::uint64_t payload = job.PayloadBytes();
    const TJobOutcome outcome = job.Outcome();
    TJobEnd end = job.IdlePass();

    const double seconds = elapsedMs / 1000.0;
    // For example, 4096 bytes in 2.0 s gives 2048 bytes/s. A zero duration gives 0 instead of a
    // division by zero.
    const auto rate =
        seconds > 0 ? static_cast<std::uint64_t>(static_cast<double>(payload) / seconds) : 0;
    context.out << FillIn(tr(kTransferSummary),
                          {fixed1(seconds), std::to_string(payload), std::to_string(rate)})
                << '\n';

    // The order matters: a failed end fails first, then an upload that cannot be saved, then a
    // verify that found differences. Only a run past all of these can end as partial.
    if (!end.success) return ExitFailed;
    if (kind == Kind::Upload) {
        if (!end.uploaded || !end.uploaded->SaveToFile(options->file, "")) return ExitFailed;
    }
    if (kind == Kind::Verify && !outcome.identical) return ExitFailed;
    return outcome.partial ? ExitPartial : ExitDone;
}

}  // namespace

// Uses the simulated port when makeSimPort returns one for this name; otherwise it uses a serial
// port.
std::unique_ptr<SerialPort> MakePort(const std::string& deviceName, int projectType) {
    if (auto simulated = sim::makeSimPort(deviceName, projectType, sim::SimClock::Kind::RealTime))
        return simulated;
    return std::make_unique<QtSerialPort>();
}

// Passing null goes back to the real clock.
void SetTransferClock(const TransferClock* clock) { gClock = clock; }

int RunDownload(CommandContext& context) { return run(context, Kind::Download); }
int RunVerify(CommandContext& context) { return run(context, Kind::Verify); }
int RunUpload(CommandContext& context) { return run(context, Kind::Upload); }

}  // namespace kyr::cli
