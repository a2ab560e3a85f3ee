#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "link/Comm.h"
#include "link/JobLink.h"
#include "link/JobState.h"
#include "link/ProgressView.h"
#include "link/Timeout.h"
#include "model/Texts.h"
#include "model/UserDialog.h"

namespace kyr {

// How the last job came out, for the command line's exit status.
struct TJobOutcome {
    bool success = false;
    bool partial = false;
    bool cancelled = false;
    bool identical = true;  // verify: no difference found
};

// Sub-step results of partial transfers.
enum TResultCode : std::uint8_t {
    rcErrors = 0,
    rcBadScreenNumber = 1,
    rcBadCharSet = 2,
    rcUnknownFormat = 3,
};

// One job: download, upload or verify, or a firmware update. The runner steps it; each job
// keeps its own phases.
class TJob {
public:
    virtual ~TJob() = default;
    // One step, for a job tick or for a delivered reply.
    virtual void Step() = 0;
    // The number of the current phase, as the progress labels count them.
    virtual TJobPhase PhaseNumber() const = 0;
    virtual std::string_view Label() const = 0;
    // False for a job that keeps the pace of its own dialogue: it steps on ticks only.
    virtual bool StepsOnReplies() const { return true; }
    // The job was ended from outside (time-out or Cancel).
    virtual void Aborted() {}
};

// Runs one job at a time: its ticks and the replies that move it, its time-out, progress,
// message boxes, its end and Cancel. A job that has ended stays until the idle pass.
class TJobRunner {
public:
    TJobRunner(TMKom& kom, TProgressView& progress);
    TJobRunner(const TJobRunner&) = delete;
    TJobRunner& operator=(const TJobRunner&) = delete;
    ~TJobRunner();

    void SetProgressView(TProgressView& progress) { progress_ = &progress; }
    TMKom& Kom() { return *kom_; }
    TJobLink& Link() { return link_; }
    const TJobLink& Link() const { return link_; }
    TTimeout& Timeout() { return timeout_; }

    // Refused with a beep unless the phase is 0; opens the port; resets the time-out, result
    // and message state; sets the flags, title and gauge. The caller then hands over the job.
    bool Begin(TJobFlags flags, const Text3& title, int comPort);
    void Run(std::unique_ptr<TJob> job);
    // Replaces the running job after its current step (a download that finds a LUM terminal).
    void HandOver(std::unique_ptr<TJob> job);

    // One job tick: nothing while the port is closed or a job's message box is open.
    void JobStep();
    // The link delivered a reply: the job steps at once. Inside a step (a message box open)
    // it is held and runs when that step has ended.
    void EventStep();
    void CancelByUser();
    // After a job ended (phase 1 or 2): closes the port and returns to phase 0. False while
    // no job has ended or its result box is still open.
    bool Tidy();

    TJobPhase Phase() const;
    const TJobFlags& Flags() const { return flags_; }
    bool Running() const { return flags_.Any(); }
    const TJobOutcome& Outcome() const { return outcome_; }
    void SetDifferent() { outcome_.identical = false; }
    bool Partial() const { return partial_; }
    std::uint8_t ResultCode() const { return resultCode_; }
    void SetPartial(std::uint8_t code);
    void SetPartial() { partial_ = true; }

    // --- for the jobs -----------------------------------------------------------------------
    void SetPercent(int percent);
    void SetGaugeColor(TGaugeColor color) { progress_->SetGaugeColor(color); }
    // A job's message box; the job does not step meanwhile.
    void ShowMessage(MsgKind kind, std::string_view title, std::string_view text);
    Answer AskOkCancel(std::string_view text);
    // A job's error box ("ERROR"), then the job ends in phase 1.
    void EndWithError(std::string_view text);
    // The job ends in phase 2 and the progress dialog closes; the caller shows the result
    // box afterwards, so that no finished phase stands behind it.
    void EndSuccess();
    // The job ends in phase 1 without a further message.
    void EndFailed();
    // The result box of a download or upload ("DONE"); a download names the memory used.
    void ShowTransferResult(bool download, std::uint32_t used, int usedPercent);

private:
    // Steps of one tick or event: more follow while a step leaves the line idle, at most
    // this many (a job always comes to wait for a reply well before).
    static constexpr int MaxStepsInARow = 1'000'000;
    void RunSteps(bool tick);
    bool StepAgain() const;
    void Step();
    void TimeoutAbort();
    void End(TJobPhase phase);

    TMKom* kom_;
    TProgressView* progress_;
    TTimeout timeout_;
    TJobLink link_;

    std::unique_ptr<TJob> job_;
    std::unique_ptr<TJob> next_;
    // A job replaced while its step still runs (a step that lets window messages through),
    // kept until that step has returned.
    std::unique_ptr<TJob> retired_;
    TJobFlags flags_;
    TJobPhase ended_ = jpIdle;  // 0, or 1 or 2 once the job has ended
    int messagePending_ = 0;
    bool stepping_ = false;      // inside a job step
    bool eventPending_ = false;  // a reply was delivered during a step
    TJobOutcome outcome_;
    bool partial_ = false;
    std::uint8_t resultCode_ = rcErrors;
};

}  // namespace kyr
