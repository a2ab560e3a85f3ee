#pragma once

#include <cstdint>

#include "link/JobRunner.h"
#include "link/JobState.h"
#include "link/LinkStep.h"

namespace kyr {

class TKyrData;

// What a transfer job learnt about the terminal and the memory it used.
struct TTransferFacts {
    TTerminalStatus terminal;
    TFirmwareVersion firmware;
    TToolVersions toolVersions;
    bool flash = false;  // the terminal's program memory is flash
    std::uint32_t freeBefore = 0;
    std::uint32_t freeAfter = 0;
    std::uint32_t used = 0;  // bytes of the download, for the result message
    int usedPercent = 0;
};

// The phases every transfer job begins with: the terminal's status, its firmware version
// and, when that is unknown, the tool versions it asks for. A terminal that does not fit
// the transfer ends the job with its message.
class TTerminalCheck {
public:
    enum class Purpose { Download, Upload, Verify };
    enum class Phase : std::uint8_t {
        Status = jpStatus,
        Version = jpVersion,
        ToolVersion = jpToolVersion,
        Done,
    };

    TTerminalCheck(TJobRunner& runner, TTransferFacts& facts, TKyrData& project, Purpose purpose);

    // One step; true once the terminal may be served.
    bool Step();
    Phase Current() const { return phase_; }

private:
    void GoTo(Phase phase);
    void StepStatus();
    void StepVersion();
    void StepToolVersion();
    bool RefusesDownload();
    bool RefusesReading();

    TJobRunner* runner_;
    TTransferFacts* facts_;
    TKyrData* project_;
    Purpose purpose_;
    Phase phase_ = Phase::Status;
    TLinkStep request_;
};

}  // namespace kyr
