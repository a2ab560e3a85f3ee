#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "link/FirmwareFile.h"
#include "link/JobRunner.h"
#include "link/KyrComm.h"

namespace kyr {

// How the last firmware job came out.
enum class TFirmwareResult { None, Success, Partial, Failed, Cancelled };

// What the firmware job and the update it runs share: the dispatcher's busy flag, how the
// update came out and the pump that lets window messages through between the LUM loader's
// polls.
struct TFirmwareRun {
    bool busy = false;
    TFirmwareResult result = TFirmwareResult::None;
    std::function<void()> pump;
};

// Clears the busy flag however a firmware step ends; a step that finds it set is skipped.
class TFirmwareBusy {
public:
    explicit TFirmwareBusy(bool& flag) : flag_(flag) { flag_ = true; }
    ~TFirmwareBusy() { flag_ = false; }
    TFirmwareBusy(const TFirmwareBusy&) = delete;
    TFirmwareBusy& operator=(const TFirmwareBusy&) = delete;

private:
    bool& flag_;
};

// The firmware update: replaces a terminal's firmware from an Intel HEX file, as phases
// 19..27 of the job runner. KYR Series M goes over the link protocol to its BOOT loader
// (TKyrFirmware); LUM talks to its BOOT loader character by character with echo checking
// (TLumFirmware).
class TFirmwareJob {
public:
    explicit TFirmwareJob(TKyrComm& comm);
    TFirmwareJob(const TFirmwareJob&) = delete;
    TFirmwareJob& operator=(const TFirmwareJob&) = delete;

    // Starts the update from `file`: refused with a beep while a job has not been tidied up,
    // with a message for a file that cannot be read or is not a firmware file of `series`
    // (LUM: or whose records are not sound). True when the job runs.
    bool Start(TFirmwareSeries series, const std::filesystem::path& file, int comPort);
    bool StartText(TFirmwareSeries series, std::string_view fileText, int comPort);

    // A firmware step is running (the pump lets timers fire inside it).
    bool Busy() const { return run_->busy; }
    // Lets pending window messages be processed between the LUM loader's polls.
    void SetMessagePump(std::function<void()> pump) { run_->pump = std::move(pump); }

    TFirmwareResult Result() const;
    const TFirmwareDescription& Description() const { return description_; }

private:
    TJobRunner* runner_;
    std::shared_ptr<TFirmwareRun> run_;
    TFirmwareDescription description_;
    bool started_ = false;
};

}  // namespace kyr
