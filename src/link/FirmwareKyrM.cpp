// The KYR Series M firmware update: BOOT version, switch to BOOT, communication test,
// erase, data frames, the description frame and the end of programming.
#include "link/FirmwareKyrM.h"

#include <algorithm>

#include "link/JobTexts.h"
#include "link/LinkCommands.h"
#include "model/UserDialog.h"

namespace kyr {

namespace {

constexpr int BootVersionReply = 5;
constexpr int BootStatusReply = 2;
// A frame reply whose first byte is this value reports a failed flash write.
constexpr std::uint8_t FlashWriteError = 0xFF;
// The description frame holds up to 60 text bytes and a terminating zero: 61 bytes from 0xFFC0 on
// page 7, ending at 0xFFFC.
constexpr std::uint8_t DescriptionPage = 7;
constexpr std::uint16_t DescriptionAddress = 0xFFC0;

}  // namespace

TKyrFirmware::TKyrFirmware(TJobRunner& runner, std::shared_ptr<TFirmwareRun> run,
                           const TFirmwareDescription& description, std::string_view fileText)
    : runner_(&runner),
      run_(std::move(run)),
      description_(description.kyrDescription),
      frames_(SplitLines(fileText)) {
    // The first request is started at once, so the first Step already awaits the BOOT version.
    GoTo(Phase::BootVersion);
}

std::string_view TKyrFirmware::Label() const { return PhaseLabel(PhaseNumber(), false); }

void TKyrFirmware::GoTo(Phase phase) {
    phase_ = phase;
    // Each phase starts with a fresh time-out. Only the BOOT version, communication test and erase
    // requests are set up here; the other phases start nothing.
    runner_->Timeout().Reset();
    switch (phase) {
        case Phase::BootVersion: {
            const std::uint8_t request[] = {cmd::BootVersion};
            bootVersion_.Start(request, BootVersionReply);
            return;
        }
        case Phase::CommTest: {
            const std::uint8_t request[] = {cmd::Status};
            commTest_.Start(request, BootStatusReply);
            return;
        }
        case Phase::Erase: {
            const std::uint8_t request[] = {cmd::BootEraseFlash, cmd::BootEraseKey[0],
                                            cmd::BootEraseKey[1], cmd::BootEraseKey[2],
                                            cmd::BootEraseKey[3]};
            // Erase is only prepared here. It is sent by the Erase step and then awaited in
            // EraseWait.
            erase_.Start(request, link::AckReply);
            return;
        }
        default:
            return;
    }
}

void TKyrFirmware::Step() {
    // A tick that arrives while a firmware step is still running is skipped. The guard clears the
    // busy flag on every return below.
    if (run_->busy || !Running()) return;
    const TFirmwareBusy busy(run_->busy);
    TJobLink& link = runner_->Link();
    switch (phase_) {
        case Phase::BootVersion:
            // Await advances the time-out for each tick that passes without a reply.
            if (link.Await(bootVersion_)) GoTo(Phase::BootSwitch);
            return;
        case Phase::BootSwitch:
            StepBootSwitch();
            return;
        case Phase::CommTest:
            if (link.Await(commTest_)) GoTo(Phase::Erase);
            return;
        case Phase::Erase:
            erase_.Send(runner_->Kom());
            GoTo(Phase::EraseWait);
            return;
        case Phase::EraseWait:
            StepEraseWait();
            return;
        case Phase::Program:
            StepProgram();
            return;
    }
}

void TKyrFirmware::Fail(std::string_view text) {
    CloseFile();
    run_->result = TFirmwareResult::Failed;
    runner_->EndWithError(text);
}

void TKyrFirmware::StepBootSwitch() {
    // A switch request still pending from an earlier attempt is not sent again; the user hears a
    // beep instead.
    if (bootSwitch_.Status() == rsPending) {
        dialogs().beep();
    } else {
        const std::uint8_t request[] = {cmd::BootSwitch, cmd::BootSwitchParameter};
        bootSwitch_.Start(request, link::AckReply);
        bootSwitch_.Send(runner_->Kom());
    }
    // No reply to the switch is awaited; the communication test follows at once.
    GoTo(Phase::CommTest);
}

void TKyrFirmware::StepEraseWait() {
    // The erase may keep the loader silent for a while: waiting does not count, but an
    // erase that every link attempt failed to reach counts, so a dead line ends the job.
    if (erase_.Status() == rsFailed) runner_->Timeout().Tick();
    // The tick above may have ended the job.
    if (!Running()) return;
    if (!runner_->Link().AwaitUncounted(erase_)) return;
    // Nothing has been sent yet, so the first Program step does not wait for a frame reply.
    frameSent_ = false;
    GoTo(Phase::Program);
}

void TKyrFirmware::SendFrame(const Bytes& request) {
    // frameSent_ makes the next step check this frame's reply before another frame goes out.
    frame_.Start(request, 1);
    frame_.Send(runner_->Kom());
    frameSent_ = true;
}

// The verdict on the frame last sent; true when the next one may go.
bool TKyrFirmware::FrameAnswered() {
    if (!frameSent_) return true;
    // A link that failed every attempt ends the job. A finished reply starting with 0xFF ends it
    // with the flash message.
    if (frame_.Status() == rsFailed) {
        Fail(tr(texts::TransmissionFailed));
        return false;
    }
    if (frame_.Status() == rsDone && !frame_.Reply().empty() &&
        frame_.Reply()[0] == FlashWriteError) {
        Fail(tr(texts::ErrorWritingFlash));
        return false;
    }
    // Otherwise the reply is still awaited, and the wait counts against the time-out.
    return runner_->Link().Await(frame_);
}

void TKyrFirmware::StepProgram() {
    if (finishing_) {
        StepFinish();
        return;
    }
    // At most one frame goes out per tick, and only after the previous one has been answered.
    if (!FrameAnswered()) return;
    TFirmwareFrame frame;
    switch (frames_.Next(frame)) {
        case TFirmwareFrameBuilder::TStatus::Frame:
            SendFrame(frame.Request());
            // The gauge follows the share of HEX lines read, not the bytes written.
            runner_->SetPercent(frames_.Percent());
            return;
        case TFirmwareFrameBuilder::TStatus::BadLine:
            CloseFile();
            // Frames already written stay in flash, so the result is Partial and the job ends as
            // failed with a warning.
            run_->result = TFirmwareResult::Partial;
            runner_->ShowMessage(MsgKind::Warning, tr(texts::TitleDone), tr(texts::PartialErrors));
            runner_->EndFailed();
            return;
        case TFirmwareFrameBuilder::TStatus::End: QueueFinish(); return;
    }
}

void TKyrFirmware::QueueFinish() {
    TFirmwareFrame description;
    description.page = DescriptionPage;
    description.address = DescriptionAddress;
    // The description is cut to 60 bytes and ended with a zero: a 75-character text sends 61 data
    // bytes, with count byte 62.
    const auto length = std::min(description_.size(), DescriptionFrameText);
    description.data.assign(description_.begin(),
                            description_.begin() + static_cast<std::ptrdiff_t>(length));
    description.data.push_back(0);
    // Drops the HEX lines; the builder is not used again.
    CloseFile();
    // The description frame and the end of programming go out back to back, and StepFinish awaits
    // them in that order.
    SendFrame(description.Request());
    const std::uint8_t end[] = {cmd::EndProgramming};
    endProgramming_.Start(end, link::AckReply);
    endProgramming_.Send(runner_->Kom());
    // Routes every later Program tick to StepFinish.
    finishing_ = true;
}

// The description frame and the end of programming are answered before the job reports
// success, so the port is not closed under them.
void TKyrFirmware::StepFinish() {
    if (!FrameAnswered()) return;
    // Once the description frame is answered, later ticks go straight to awaiting the end of
    // programming.
    frameSent_ = false;
    if (!runner_->Link().Await(endProgramming_)) return;
    run_->result = TFirmwareResult::Success;
    runner_->SetPercent(100);
    // The job is marked ended before the success message is shown.
    runner_->EndSuccess();
    runner_->ShowMessage(MsgKind::Information, tr(texts::TitleDone), tr(texts::TransferSuccess));
}

}  // namespace kyr
