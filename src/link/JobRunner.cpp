/*
 * Drives one job at a time. Begin opens the port and resets the result state, and Run installs the
 * job. RunSteps then steps it on each job tick (JobStep) and on each reply the link delivers
 * (EventStep), repeating while a step leaves the line idle. A call that comes back in during a
 * step, as a message box lets window messages through, is caught by stepping_: a reply is only
 * flagged, and a replaced job is parked in retired_ until the step returns. Ending sets ended_ and
 * clears the flags; Tidy later closes the port and returns to idle once no message box is open.
 */
#include "link/JobRunner.h"

#include <algorithm>

#include "link/CommDataModule.h"
#include "link/JobTexts.h"

namespace kyr {

// link_ is built from timeout_, which works because timeout_ is declared before link_ and so is
// constructed first.
TJobRunner::TJobRunner(TMKom& kom, TProgressView& progress)
    : kom_(&kom), progress_(&progress), link_(kom, timeout_) {
    timeout_.SetAbortAction([this] { TimeoutAbort(); });
    kom_->SetDeliveredHandler([this] { EventStep(); });
}

// Clears the delivered handler, whose lambda captures this, so the port no longer calls into the
// destroyed runner.
TJobRunner::~TJobRunner() { kom_->SetDeliveredHandler({}); }

// ---- starting -------------------------------------------------------------------------------

bool TJobRunner::Begin(TJobFlags flags, const Text3& title, int comPort) {
    // Phase() is idle only when no ended job still awaits Tidy and no job is running.
    if (Phase() != jpIdle) {
        dialogs().beep();
        return false;
    }
    if (!OpenPortOrReport(*kom_, comPort)) return false;
    timeout_.Reset();
    link_.ResetPayload();
    flags_ = flags;
    progress_->SetTitle(tr(title));
    progress_->SetGaugeColor(TGaugeColor::Green);
    progress_->SetPercent(0);
    partial_ = false;
    // rcErrors is the default, so a SetPartial() without a code later shows the general
    // partial-errors text.
    resultCode_ = rcErrors;
    messagePending_ = 0;
    outcome_ = {};
    ended_ = jpIdle;
    return true;
}

void TJobRunner::Run(std::unique_ptr<TJob> job) {
    // Inside a step the current job's Step is still on the stack, so it is parked instead of
    // destroyed; outside a step the old job is destroyed here. Any job queued by HandOver is
    // discarded.
    if (stepping_) retired_ = std::move(job_);
    job_ = std::move(job);
    next_.reset();
}

// Takes effect in Step, only after the current job's Step has returned.
void TJobRunner::HandOver(std::unique_ptr<TJob> job) { next_ = std::move(job); }

TJobPhase TJobRunner::Phase() const {
    // An ended phase (1 or 2) outranks the job's own phase until Tidy resets ended_.
    if (ended_ != jpIdle) return ended_;
    if (job_ && flags_.Any()) return job_->PhaseNumber();
    return jpIdle;
}

// ---- running --------------------------------------------------------------------------------

void TJobRunner::JobStep() { RunSteps(true); }

void TJobRunner::EventStep() {
    if (!job_ || !job_->StepsOnReplies()) return;
    RunSteps(false);
}

void TJobRunner::RunSteps(bool tick) {
    if (stepping_) {
        // A re-entrant reply is remembered for the loop below; a re-entrant tick is simply
        // dropped.
        eventPending_ = eventPending_ || !tick;
        return;
    }
    stepping_ = true;
    // Only the first step carries the tick flag; follow-on steps run with it off, and it is set
    // back on afterwards.
    link_.SetTick(tick);
    Step();
    // A step that leaves the line idle has moved on without waiting for a reply: the next
    // one runs at once, and a reply delivered meanwhile is taken up the same way.
    link_.SetTick(false);
    for (int i = 0; i < MaxStepsInARow && StepAgain(); ++i) {
        eventPending_ = false;
        Step();
    }
    eventPending_ = false;
    link_.SetTick(true);
    stepping_ = false;
    // The job parked by Run during these steps is destroyed only here, once none of its steps is
    // on the stack.
    retired_.reset();
}

bool TJobRunner::StepAgain() const {
    if (!Running() || !job_ || !job_->StepsOnReplies()) return false;
    if (messagePending_ != 0 || !kom_->IsPortOpen()) return false;
    // Either a reply arrived during the step, or the step left no request active and none queued.
    return eventPending_ || (!kom_->RequestActive() && kom_->QueuedCount() == 0);
}

void TJobRunner::Step() {
    if (!kom_->IsPortOpen() || messagePending_ != 0 || !Running() || !job_) return;
    progress_->SetLabel(job_->Label());
    job_->Step();
    // The HandOver swap happens after the step returns; the old job is destroyed by this move.
    if (next_) job_ = std::move(next_);
}

// For example, 130 shows as 100 and -5 as 0.
void TJobRunner::SetPercent(int percent) { progress_->SetPercent(std::clamp(percent, 0, 100)); }

void TJobRunner::ShowMessage(MsgKind kind, std::string_view title, std::string_view text) {
    // A counter, not a flag, so nested boxes keep Step, StepAgain and Tidy blocked until the last
    // one closes.
    ++messagePending_;
    dialogs().message(kind, title, text);
    --messagePending_;
}

Answer TJobRunner::AskOkCancel(std::string_view text) {
    ++messagePending_;
    const Answer a =
        dialogs().question(MsgKind::Error, tr(texts::TitleError), text, Buttons::OkCancel);
    --messagePending_;
    return a;
}

void TJobRunner::SetPartial(std::uint8_t code) {
    partial_ = true;
    resultCode_ = code;
}

// ---- ending ---------------------------------------------------------------------------------

void TJobRunner::End(TJobPhase phase) {
    flags_.Clear();
    ended_ = phase;
    // End clears the flags, so Running() turns false and Step does nothing more; Phase() now
    // reports ended_.
    outcome_.success = phase == jpFinished;
}

void TJobRunner::EndFailed() {
    End(jpFailed);
    progress_->Close(TModalResult::Abort);
}

void TJobRunner::EndWithError(std::string_view text) {
    // The box comes first; while it is open, messagePending_ keeps the still-running job from
    // stepping.
    ShowMessage(MsgKind::Error, tr(texts::TitleError), text);
    EndFailed();
}

void TJobRunner::EndSuccess() {
    End(jpFinished);
    // The partial mark reaches the outcome only on success.
    outcome_.partial = partial_;
    progress_->Close(TModalResult::Ok);
}

void TJobRunner::TimeoutAbort() {
    End(jpFailed);
    if (job_) job_->Aborted();
    ShowMessage(MsgKind::Error, tr(texts::TitleError), tr(texts::TransmissionFailed));
    progress_->Close(TModalResult::Abort);
}

void TJobRunner::CancelByUser() {
    if (!Running()) return;
    // Read before End clears the flags.
    const bool verify = flags_.verify;
    End(jpFailed);
    if (job_) job_->Aborted();
    outcome_.cancelled = true;
    ShowMessage(MsgKind::Error, tr(texts::TitleError),
                tr(verify ? texts::VerificationAborted : texts::TransmissionAborted));
    // The progress view is not closed here; only its gauge is reset.
    progress_->SetPercent(0);
    progress_->SetGaugeColor(TGaugeColor::Green);
}

bool TJobRunner::Tidy() {
    // A result box still open keeps the job until it is answered.
    if (messagePending_ != 0) return false;
    if (ended_ != jpFailed && ended_ != jpFinished) return false;
    // The port is closed before the phase returns to idle, so the next Begin reopens it.
    kom_->ClosePort();
    ended_ = jpIdle;
    // A job still inside a step (its box was open) is dropped when that step has ended.
    if (!stepping_) job_.reset();
    return true;
}

void TJobRunner::ShowTransferResult(bool download, std::uint32_t used, int usedPercent) {
    const std::string_view title = tr(texts::TitleDone);
    if (partial_) {
        // rcErrors and any code not listed keep the general text; for example, code 2 picks
        // PartialBadCharset.
        const Text3* text = &texts::PartialErrors;
        if (resultCode_ == rcBadScreenNumber) text = &texts::PartialBadNumber;
        if (resultCode_ == rcBadCharSet) text = &texts::PartialBadCharset;
        if (resultCode_ == rcUnknownFormat) text = &texts::PartialUnknownFormat;
        ShowMessage(MsgKind::Warning, title, tr(*text));
        return;
    }
    std::string text(tr(texts::TransferSuccess));
    // A download adds a second line, for example Occupied + "1234" + BytesIe + "12" +
    // PercentOfMemory.
    if (download) {
        text += '\n';
        text += tr(texts::Occupied);
        text += std::to_string(used);
        text += tr(texts::BytesIe);
        text += std::to_string(usedPercent);
        text += tr(texts::PercentOfMemory);
    }
    ShowMessage(MsgKind::Information, title, text);
}

}  // namespace kyr
