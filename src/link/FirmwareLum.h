#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "image/FirmwareImage.h"
#include "link/FirmwareJob.h"
#include "link/JobRunner.h"

namespace kyr {

// The LUM firmware update: the BOOT loader dialogue on the bare line, with "U"
// synchronisation, the status check of the model, the erase and the records with echo
// check. Each phase runs as one step that sleeps between its polls.
class TLumFirmware final : public TJob {
public:
    // Polls of the echo check: the erase, and each data record.
    static constexpr int ErasePolls = 400;
    static constexpr int RecordPolls = 100;

    enum class Phase : std::uint8_t { Boot = 25, Erase = 26, Program = 27 };

    // `lumSigma`: the file names "LUM Sigma".
    TLumFirmware(TJobRunner& runner, std::shared_ptr<TFirmwareRun> run, bool lumSigma,
                 FirmwareImage image);

    void Step() override;
    TJobPhase PhaseNumber() const override { return static_cast<TJobPhase>(phase_); }
    std::string_view Label() const override;
    bool StepsOnReplies() const override { return false; }
    void Aborted() override { image_ = FirmwareImage(); }

private:
    void GoTo(Phase phase);
    void StepBoot();
    void StepErase();
    void StepProgram();
    bool Synchronise();
    bool SendLine(std::string_view line, int polls);
    bool EchoLine(std::string_view line, int polls);
    void WriteText(std::string_view text);
    void Pump();
    void Fail(std::string_view text);
    bool Running() const { return runner_->Running(); }

    TJobRunner* runner_;
    std::shared_ptr<TFirmwareRun> run_;
    bool lumSigma_;
    FirmwareImage image_;
    Phase phase_ = Phase::Boot;
};

}  // namespace kyr
