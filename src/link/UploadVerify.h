#pragma once

#include <cstdint>
#include <string_view>

#include "link/JobRunner.h"
#include "link/ScreenTransfer.h"
#include "link/TerminalCheck.h"
#include "link/TerminalLists.h"

namespace kyr {

// Upload (the terminal into a new project) and verify (the terminal against the project):
// setup, communication table, EXD tables and screens, read with the same requests.
class TUploadVerify final : public TJob {
public:
    enum class Phase : std::uint8_t {
        Check,  // status, version, tool versions
        Setup = jpSetup,
        CommTable = jpCommTable,
        ExdTables = jpExdTables,
        Screens = jpScreens,
    };

    // `verify` compares with `project`; otherwise the upload fills it.
    TUploadVerify(TJobRunner& runner, TTransferFacts& facts, TKyrData& project, bool verify);

    void Step() override;
    TJobPhase PhaseNumber() const override;
    std::string_view Label() const override;

private:
    void GoTo(Phase phase);
    void StepSetup();
    void StepCommTable();
    void StartExd();
    void StepExd();
    void StartScreens();
    void StepScreens();
    void ScreenNext();
    bool Different(std::string_view text);
    void FinishUpload();
    void FinishVerify();
    bool Running() const { return runner_->Running(); }

    TJobRunner* runner_;
    TTransferFacts* facts_;
    TKyrData* project_;
    bool verify_;
    TTerminalCheck check_;
    Phase phase_ = Phase::Check;
    TLinkStep request_;

    bool exdDone_ = false;
    TExdListReader exdReader_;

    enum class ScreenStage { List, Read };
    ScreenStage screenStage_ = ScreenStage::List;
    TScreenListReader screenList_;
    TScreenReader screenReader_;
    int screenIndex_ = 0;
    int screenNumber_ = 0;
};

}  // namespace kyr
