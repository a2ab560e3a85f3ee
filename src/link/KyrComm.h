#pragma once

#include <cstdint>
#include <memory>

#include "link/Comm.h"
#include "link/JobRunner.h"
#include "link/ProgressView.h"
#include "link/TerminalCheck.h"
#include "model/Texts.h"

namespace kyr {

class TKyrData;

// What a finished job leaves for the idle pass.
struct TJobEnd {
    bool ended = false;    // a job had ended and has now been tidied up
    bool success = false;  // it ended in phase 2
    // After a successful upload: the new project, for a project window. Null otherwise.
    std::unique_ptr<TKyrData> uploaded;
};

// The transfer jobs (download, upload, verify) as the programs start and watch them: one
// job at a time on the job runner, shown by a progress view. A job steps on every 50 ms job
// tick and, in between, whenever the link delivers a reply; only ticks count against its
// time-out.
class TKyrComm {
public:
    TKyrComm(TMKom& kom, TProgressView& progress);
    TKyrComm(const TKyrComm&) = delete;
    TKyrComm& operator=(const TKyrComm&) = delete;
    ~TKyrComm();

    void SetProgressView(TProgressView& progress) { runner_.SetProgressView(progress); }
    TMKom& Kom() { return runner_.Kom(); }
    TJobRunner& Runner() { return runner_; }

    // Refused with a beep while a job has not been tidied up. True when the job runs: the
    // caller then shows the progress view modally.
    bool StartDownload(TKyrData* project, int comPort);
    bool StartVerify(TKyrData* project, int comPort);
    // `fresh` is the new, empty project the upload fills.
    bool StartUpload(std::unique_ptr<TKyrData> fresh, int comPort);

    // One job tick: nothing while the port is closed or a job's message box is open.
    void JobStep() { runner_.JobStep(); }
    // The progress view was closed with Cancel.
    void CancelByUser() { runner_.CancelByUser(); }
    // The application's idle pass: after a job ended (phase 1 or 2) closes the port, hands
    // over the uploaded project (or discards it) and returns to phase 0.
    TJobEnd IdlePass();

    TJobPhase Phase() const { return runner_.Phase(); }
    const TJobFlags& Flags() const { return runner_.Flags(); }
    bool Running() const { return runner_.Running(); }
    const TJobOutcome& Outcome() const { return runner_.Outcome(); }

    // What the last transfer job learnt.
    const TTerminalStatus& Terminal() const { return facts_.terminal; }
    const TFirmwareVersion& Firmware() const { return facts_.firmware; }
    const TToolVersions& ToolVersions() const { return facts_.toolVersions; }
    std::uint32_t FreeBefore() const { return facts_.freeBefore; }
    std::uint32_t FreeAfter() const { return facts_.freeAfter; }
    // The memory the last download occupied, and its share of the useable memory.
    std::uint32_t Used() const { return facts_.used; }
    int UsedPercent() const { return facts_.usedPercent; }
    bool Partial() const { return runner_.Partial(); }
    std::uint8_t ResultCode() const { return runner_.ResultCode(); }
    bool ProgramFlash() const { return facts_.flash; }
    // Request and reply bytes of the completed requests of the current or last job.
    std::uint64_t PayloadBytes() const { return runner_.Link().PayloadBytes(); }
    TTimeout& Timeout() { return runner_.Timeout(); }

private:
    bool StartOnProject(TKyrData* project, TJobFlags flags, const Text3& title, int comPort);

    TJobRunner runner_;
    TTransferFacts facts_;
    std::unique_ptr<TKyrData> uploaded_;  // upload: the project being filled
};

}  // namespace kyr
