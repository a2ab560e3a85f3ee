#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "link/FirmwareFile.h"
#include "link/FirmwareFrames.h"
#include "link/FirmwareJob.h"
#include "link/JobRunner.h"
#include "link/LinkStep.h"

namespace kyr {

// The KYR Series M firmware update over the link protocol: BOOT version, switch to BOOT,
// communication test, erase, data frames, the description frame and the end of programming.
class TKyrFirmware final : public TJob {
public:
    static constexpr std::size_t DescriptionFrameText = 60;

    enum class Phase : std::uint8_t {
        CommTest = 19,
        BootVersion = 20,
        BootSwitch = 21,
        Erase = 22,
        EraseWait = 23,
        Program = 24,
    };

    TKyrFirmware(TJobRunner& runner, std::shared_ptr<TFirmwareRun> run,
                 const TFirmwareDescription& description, std::string_view fileText);

    void Step() override;
    TJobPhase PhaseNumber() const override { return static_cast<TJobPhase>(phase_); }
    std::string_view Label() const override;
    // Keeps the pace of the loader dialogue: ticks only.
    bool StepsOnReplies() const override { return false; }
    void Aborted() override { CloseFile(); }

private:
    void GoTo(Phase phase);
    void StepBootSwitch();
    void StepEraseWait();
    void StepProgram();
    bool FrameAnswered();
    void SendFrame(const Bytes& request);
    void QueueFinish();
    void StepFinish();
    void CloseFile() { frames_ = TFirmwareFrameBuilder(); }
    void Fail(std::string_view text);
    bool Running() const { return runner_->Running(); }

    TJobRunner* runner_;
    std::shared_ptr<TFirmwareRun> run_;
    std::string description_;  // from the marker "KYR" on
    TFirmwareFrameBuilder frames_;
    Phase phase_ = Phase::BootVersion;

    TLinkStep bootVersion_;
    TLinkStep bootSwitch_;
    TLinkStep commTest_;
    TLinkStep erase_;
    TLinkStep frame_;
    TLinkStep endProgramming_;
    bool frameSent_ = false;
    bool finishing_ = false;
};

}  // namespace kyr
