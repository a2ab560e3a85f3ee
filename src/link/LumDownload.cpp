// Download to a LUM family terminal: memory structure, protocol test, setup and table
// blocks with their check sums, and the screens as one buffer.
#include "link/LumDownload.h"

#include <algorithm>

#include "link/JobImages.h"
#include "link/JobTexts.h"
#include "link/LinkCommands.h"
#include "model/DataClass.h"

namespace kyr {

namespace {

// LUM screens end below this address.
constexpr std::uint32_t LumMemoryTop = 0xFE00;
// Only the used-percent figure measures against this address; the room check uses LumMemoryTop.
constexpr std::uint32_t LumUseableTop = 0xFDFF;
constexpr std::uint16_t BlockSeed = 0x1234;

// These are the indexes into structure_, in the order the words follow the first byte of the
// FreeMemory reply.
enum LumWord { lwFirst = 0, lwSetup = 1, lwComm = 2, lwScreens = 3, lwProtocols = 4 };

// The protocol request awaits a reply of this fixed length.
constexpr int LumProtocolsReply = 50;
// The first byte of 0x80 or more ends the list of protocol numbers.
constexpr std::uint8_t ProtocolListEnd = 0x80;
// Only the first 16 bytes of the comm image are written, and the check sum covers just these.
constexpr std::size_t LumCommTable = 16;
// LUM screens are built in the format of level 218.
constexpr int LumScreenLevel = 218;

// LumWrite: count + 1, address low byte first, the data.
Bytes lumWrite(std::uint16_t address, std::span<const std::uint8_t> data) {
    // The count byte is the data length plus one; for example, 3 data bytes give a count of 4.
    Bytes out{cmd::LumWrite, static_cast<std::uint8_t>(data.size() + 1),
              static_cast<std::uint8_t>(address & 0xFF), static_cast<std::uint8_t>(address >> 8)};
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// A block followed by its check sum, low byte first.
Bytes withCheckSum(std::span<const std::uint8_t> block) {
    // The uint16 cast makes the sum wrap modulo 65536. For example, the block {0x01, 0x02} stores
    // BlockSeed + 3.
    std::uint16_t sum = BlockSeed;
    for (std::uint8_t b : block) sum = static_cast<std::uint16_t>(sum + b);
    Bytes out(block.begin(), block.end());
    out.push_back(static_cast<std::uint8_t>(sum & 0xFF));
    out.push_back(static_cast<std::uint8_t>(sum >> 8));
    return out;
}

}  // namespace

// Only pointers are kept, so the runner, the facts and the project must outlive the job.
TLumDownload::TLumDownload(TJobRunner& runner, TTransferFacts& facts, TKyrData& project)
    : runner_(&runner), facts_(&facts), project_(&project) {}

std::string_view TLumDownload::Label() const { return PhaseLabel(PhaseNumber(), false); }

// Enters a phase: prepares its request.
void TLumDownload::GoTo(Phase phase) {
    // phase_ is set first so the next Step dispatches to the phase whose request is prepared here.
    phase_ = phase;
    switch (phase) {
        case Phase::Start:
            // Start prepares nothing; the first Step moves on to Structure.
            return;
        case Phase::Structure: {
            const std::uint8_t request[] = {cmd::FreeMemory};
            // StepStructure needs at least 1 + 2 * 5 = 11 reply bytes.
            request_.Start(request, link::VariableReply);
            return;
        }
        case Phase::Protocols: {
            // The parameter comes from the fifth structure word, so Structure must have been read
            // before this phase.
            const std::uint16_t param = structure_[lwProtocols];
            const std::uint8_t request[] = {cmd::LumProtocols, cmd::LumProtocolsParameter,
                                            static_cast<std::uint8_t>(param & 0xFF),
                                            static_cast<std::uint8_t>(param >> 8)};
            request_.Start(request, LumProtocolsReply);
            return;
        }
        case Phase::Setup: {
            std::array<std::uint8_t, TSetup::Size> setup{};
            // The setup image and its two check sum bytes go to the address in the setup word.
            project_->GetSetupImage(setup);
            request_.Start(lumWrite(structure_[lwSetup], withCheckSum(setup)), link::AckReply);
            return;
        }
        case Phase::CommTable: {
            std::array<std::uint8_t, TCommTable::Size> image{};
            project_->GetCommImage(image);
            // first() requires TCommTable::Size to be at least LumCommTable.
            const auto table = std::span<const std::uint8_t>(image).first(LumCommTable);
            request_.Start(lumWrite(structure_[lwComm], withCheckSum(table)), link::AckReply);
            return;
        }
        case Phase::Screens:
            StartScreens();
            return;
    }
}

// Each call makes at most one transition. The Await-based phases stay put while Await returns
// false.
void TLumDownload::Step() {
    switch (phase_) {
        case Phase::Start:
            GoTo(Phase::Structure);
            return;
        case Phase::Structure:
            StepStructure();
            return;
        case Phase::Protocols:
            StepProtocols();
            return;
        case Phase::Setup:
            if (runner_->Link().Await(request_)) GoTo(Phase::CommTable);
            return;
        case Phase::CommTable:
            if (runner_->Link().Await(request_)) GoTo(Phase::Screens);
            return;
        case Phase::Screens:
            StepScreens();
            return;
    }
}

// ---- phase 14: memory structure -------------------------------------------------------------

void TLumDownload::StepStructure() {
    if (!runner_->Link().Await(request_)) return;
    const auto reply = request_.Reply();
    if (reply.size() < 1 + 2 * structure_.size()) {
        runner_->EndWithError(tr(texts::TransmissionFailed));
        return;
    }
    // The words are little-endian and start after byte 0; for example, structure_[3] comes from
    // bytes 7 and 8.
    for (std::size_t i = 0; i < structure_.size(); ++i)
        structure_[i] = bytes::u16le(reply, 1 + 2 * i);
    GoTo(Phase::Protocols);
}

// ---- phase 15: protocol compatibility -------------------------------------------------------

void TLumDownload::StepProtocols() {
    if (!runner_->Link().Await(request_)) return;
    const auto reply = request_.Reply();
    // end is the first byte of 0x80 or more, or the reply's end, so the search below covers only
    // the list before it.
    const auto end = std::find_if(reply.begin(), reply.end(),
                                  [](std::uint8_t b) { return b >= ProtocolListEnd; });
    const std::uint8_t wanted = project_->Setup().Protocol();
    if (std::find(reply.begin(), end, wanted) == end) {
        runner_->EndWithError(tr(texts::ProtocolMissing));
        return;
    }
    GoTo(Phase::Setup);
}

// ---- phase 18: screens ----------------------------------------------------------------------

void TLumDownload::StartScreens() {
    const std::uint32_t start = structure_[lwScreens];
    const std::size_t room =
        start >= LumMemoryTop ? 0 : std::min<std::size_t>(LumMemoryTop - start, LumScreenBuffer);
    buffer_.clear();
    offset_ = 0;
    for (const auto& screen : project_->Screens()) {
        TScreenImage image = BuildScreenImage(*screen, LumScreenLevel, facts_->firmware.extended);
        if (!image.ok()) {
            // A screen that cannot be built is skipped after its problem is recorded as partial,
            // and the download goes on.
            runner_->SetPartial(static_cast<std::uint8_t>(image.problem));
            continue;
        }
        // The two zero bytes that end the screens must fit behind the last one.
        if (buffer_.size() + image.bytes.size() + 2 > room) {
            runner_->EndWithError(tr(texts::NoSpaceForScreen));
            return;
        }
        buffer_.insert(buffer_.end(), image.bytes.begin(), image.bytes.end());
    }
    // Repeats the room test for the end bytes alone, which covers the case where no screen was
    // added.
    if (buffer_.size() + 2 > room) {
        runner_->EndWithError(tr(texts::NoSpaceForScreen));
        return;
    }
    buffer_.push_back(0);
    buffer_.push_back(0);
    // StartBlock only prepares the first block; later blocks are sent at once in StepScreens.
    StartBlock();
}

void TLumDownload::StartBlock() {
    // Each block takes at most MaxBlock bytes, so the last one takes whatever remains.
    block_ = std::min(MaxBlock, buffer_.size() - offset_);
    // The room check keeps start plus offset below LumMemoryTop, so the address fits in 16 bits.
    const auto address = static_cast<std::uint16_t>(structure_[lwScreens] + offset_);
    const auto data = std::span<const std::uint8_t>(buffer_).subspan(offset_, block_);
    request_.Start(lumWrite(address, data), link::AckReply);
}

void TLumDownload::StepScreens() {
    // Here a block that fails after all the link's retries ends the job.
    if (request_.Status() == rsFailed) {
        runner_->EndWithError(tr(texts::TransmissionFailed));
        return;
    }
    if (!runner_->Link().Await(request_)) return;
    offset_ += block_;
    // For example, 256 of 1000 bytes sent gives 25 percent.
    runner_->SetPercent(static_cast<int>(offset_ * 100 / buffer_.size()));
    if (offset_ < buffer_.size()) {
        StartBlock();
        request_.Send(runner_->Kom());
        return;
    }
    const std::uint32_t start = structure_[lwScreens];
    facts_->used = static_cast<std::uint32_t>(buffer_.size());
    facts_->usedPercent =
        start >= LumUseableTop ? 0 : static_cast<int>(facts_->used * 100 / (LumUseableTop - start));
    runner_->EndSuccess();
    runner_->ShowTransferResult(true, facts_->used, facts_->usedPercent);
}

}  // namespace kyr
