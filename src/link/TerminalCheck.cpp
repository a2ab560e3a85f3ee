/*
 * Runs the opening checks of a transfer, one Step per tick, and writes each finding into the
 * shared TTransferFacts. The status comes first and is tested against the purpose. The firmware
 * version follows, and only when its level is unknown are the tool versions fetched. Any refusal
 * ends the job through the runner with a message and leaves the phase where it was, so Step keeps
 * returning false. Done is reached only when every test passes.
 */
#include "link/TerminalCheck.h"

#include "link/JobTexts.h"
#include "link/LinkCommands.h"
#include "model/DataClass.h"
#include "model/Version.h"

namespace kyr {

TTerminalCheck::TTerminalCheck(TJobRunner& runner, TTransferFacts& facts, TKyrData& project,
                               Purpose purpose)
    : runner_(&runner), facts_(&facts), project_(&project), purpose_(purpose) {
    *facts_ = {};
    GoTo(Phase::Status);
}

void TTerminalCheck::GoTo(Phase phase) {
    phase_ = phase;
    switch (phase) {
        case Phase::Status: {
            const std::uint8_t request[] = {cmd::Status};
            // The status reply is a fixed 3 bytes.
            request_.Start(request, 3);
            return;
        }
        case Phase::Version: {
            const std::uint8_t request[] = {cmd::Version};
            request_.Start(request, link::VariableReply);
            return;
        }
        case Phase::ToolVersion: {
            const std::uint8_t request[] = {cmd::ToolVersions};
            request_.Start(request, link::VariableReply);
            return;
        }
        case Phase::Done:
            return;
    }
}

bool TTerminalCheck::Step() {
    switch (phase_) {
        case Phase::Status:
            StepStatus();
            break;
        case Phase::Version:
            StepVersion();
            break;
        case Phase::ToolVersion:
            StepToolVersion();
            break;
        case Phase::Done:
            break;
    }
    return phase_ == Phase::Done;
}

// ---- status ---------------------------------------------------------------------------------

bool TTerminalCheck::RefusesDownload() {
    const TTerminalStatus& terminal = facts_->terminal;
    if (!terminal.Known()) {
        runner_->EndWithError(tr(texts::UnknownKyrType));
        return true;
    }
    // The memory selector is refused when auxiliary writing is off or an EPROM is fitted.
    if (terminal.selector == SelectorMem &&
        (!terminal.AuxWriteEnabled() || terminal.EpromFitted())) {
        runner_->EndWithError(tr(texts::AuxMemoryNotWriteable));
        return true;
    }
    if (terminal.type != project_->TermType()) {
        runner_->EndWithError(tr(texts::TypeMismatch));
        return true;
    }
    return false;
}

bool TTerminalCheck::RefusesReading() {
    const TTerminalStatus& terminal = facts_->terminal;
    // An upload adopts the terminal's type before any test, so even a refused upload has set it in
    // the project.
    if (purpose_ == Purpose::Upload) project_->SetTermType(terminal.type);
    if (!terminal.Known()) {
        runner_->EndWithError(tr(texts::UnknownKyrType));
        return true;
    }
    if (terminal.IsLum()) {
        runner_->EndWithError(tr(texts::UploadNotSupported));
        return true;
    }
    if (terminal.NoValidData()) {
        runner_->EndWithError(tr(texts::NoValidData));
        return true;
    }
    return false;
}

void TTerminalCheck::StepStatus() {
    if (!runner_->Link().Await(request_)) return;
    // The decoding depends on whether the link is in ASCII mode.
    facts_->terminal = DecodeStatus(request_.Reply(), runner_->Kom().Settings().ascii);
    facts_->flash = ProgramIsFlash(project_->TermFamily(), facts_->terminal);
    const bool refused = purpose_ == Purpose::Download ? RefusesDownload() : RefusesReading();
    if (!refused) GoTo(Phase::Version);
}

// ---- firmware version -----------------------------------------------------------------------

void TTerminalCheck::StepVersion() {
    if (!runner_->Link().Await(request_)) return;
    facts_->firmware = DecodeVersion(request_.Reply());
    const int level = facts_->firmware.level;
    // With an unknown level, the firmware requirement is not tested; the terminal's own minimum
    // tool version is checked instead.
    if (level == TFirmwareVersion::Unknown) {
        GoTo(Phase::ToolVersion);
        return;
    }
    if (purpose_ == Purpose::Download) {
        const int required = project_->RequiredFirmware();
        // For example, a required 300 against a level of 250 ends the job, naming the required
        // version.
        if (required > level) {
            runner_->EndWithError(std::string(tr(texts::OldFirmware)) + FormatVersion(required));
            return;
        }
    }
    GoTo(Phase::Done);
}

// ---- minimum tool versions ------------------------------------------------------------------

void TTerminalCheck::StepToolVersion() {
    if (!runner_->Link().Await(request_)) return;
    // A reply too short for both numbers names no requirement.
    facts_->toolVersions =
        DecodeToolVersions(request_.Reply(), facts_->terminal.IsLum()).value_or(TToolVersions{});
    const TToolVersions& tool = facts_->toolVersions;
    // Download checks the download minimum, while Upload and Verify both check uploadVerify.
    const int needed = purpose_ == Purpose::Download ? tool.download : tool.uploadVerify;
    if (needed > ProgramVersion) {
        runner_->EndWithError(std::string(tr(texts::OldTool)) + FormatVersion(needed));
        return;
    }
    GoTo(Phase::Done);
}

}  // namespace kyr
