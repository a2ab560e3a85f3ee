#pragma once

#include <cstdint>

#include "link/JobRunner.h"
#include "link/ScreenTransfer.h"
#include "link/TerminalCheck.h"
#include "link/TerminalLists.h"

namespace kyr {

// Download to a KYR family terminal: memory clear and size, setup, communication table, EXD
// tables and screens, each compared with what the terminal holds before it is written. A
// LUM terminal found by the status is handed to the LUM download.
class TKyrDownload final : public TJob {
public:
    enum class Phase : std::uint8_t {
        Check,  // status, version, tool versions
        Clear = jpClear,
        MemorySize = jpMemorySize,
        Setup = jpSetup,
        CommTable = jpCommTable,
        ExdTables = jpExdTables,
        Screens = jpScreens,
        MemorySizeEnd = jpMemorySizeEnd,
    };

    TKyrDownload(TJobRunner& runner, TTransferFacts& facts, TKyrData& project);

    void Step() override;
    TJobPhase PhaseNumber() const override;
    std::string_view Label() const override;

private:
    void GoTo(Phase phase);
    void StepClear();
    void StepMemorySize();
    void StepSetup();
    void StepCommTable();
    void StartExd();
    void StepExd();
    bool ExdWriteNext();
    bool ExdRemoveNext();
    void StartScreens();
    void StepScreens();
    void StepScreenCompare();
    void StepScreenWrite(bool deleting);
    void ScreenNext();
    void ScreenDeleteNext();
    bool ScreenWritten();
    void StepMemorySizeEnd();
    bool Running() const { return runner_->Running(); }

    TJobRunner* runner_;
    TTransferFacts* facts_;
    TKyrData* project_;
    TTerminalCheck check_;
    Phase phase_ = Phase::Check;
    TLinkStep request_;
    bool clearSent_ = false;

    // EXD tables.
    enum class ExdStage { Reading, Writing, Sending, Removing, RemoveSending, Done };
    ExdStage exdStage_ = ExdStage::Done;
    TExdListReader exdReader_;
    int exdIndex_ = 0;
    std::size_t exdRemoved_ = 0;
    std::size_t exdRemoveAt_ = 0;

    // Screens.
    enum class ScreenStage { List, Next, Compare, Write, Delete, DeleteWrite, Done };
    ScreenStage screenStage_ = ScreenStage::Done;
    TScreenListReader screenList_;
    TScreenReader screenReader_;
    TScreenWriter screenWriter_;
    int screenIndex_ = 0;
    int screenNumber_ = 0;
    Bytes screenImage_;
    std::size_t deleteAt_ = 0;
    std::size_t deleted_ = 0;
};

}  // namespace kyr
