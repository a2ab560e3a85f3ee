#pragma once

#include <array>
#include <cstdint>

#include "link/JobRunner.h"
#include "link/LinkStep.h"
#include "link/TerminalCheck.h"

namespace kyr {

// The LUM screen buffer's capacity.
inline constexpr std::size_t LumScreenBuffer = 24000;

// Download to a LUM family terminal, once the status has named one: memory structure,
// protocol test, setup and table blocks with their check sums, and the screens as one buffer.
class TLumDownload final : public TJob {
public:
    enum class Phase : std::uint8_t {
        Start = jpLumStart,
        Structure = jpLumStructure,
        Protocols = jpLumProtocols,
        Setup = jpLumSetup,
        CommTable = jpLumCommTable,
        Screens = jpLumScreens,
    };

    TLumDownload(TJobRunner& runner, TTransferFacts& facts, TKyrData& project);

    void Step() override;
    TJobPhase PhaseNumber() const override { return static_cast<TJobPhase>(phase_); }
    std::string_view Label() const override;

private:
    void GoTo(Phase phase);
    void StepStructure();
    void StepProtocols();
    void StartScreens();
    void StartBlock();
    void StepScreens();

    TJobRunner* runner_;
    TTransferFacts* facts_;
    TKyrData* project_;
    Phase phase_ = Phase::Start;
    TLinkStep request_;
    // The memory structure's five words, the screen buffer and the block on the line.
    std::array<std::uint16_t, 5> structure_{};
    Bytes buffer_;
    std::size_t offset_ = 0;
    std::size_t block_ = 0;
};

}  // namespace kyr
