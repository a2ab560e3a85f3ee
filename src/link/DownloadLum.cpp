// Download to a LUM family terminal: memory structure, protocol test, setup and table
// blocks with their check sums, and the screens as one buffer.
#include <algorithm>

#include "link/JobImages.h"
#include "link/JobTexts.h"
#include "link/KyrComm.h"
#include "link/LinkCommands.h"
#include "model/DataClass.h"

namespace kyr {

namespace {

// LUM screens end below this address.
constexpr std::uint32_t LumMemoryTop = 0xFE00;
// The percentage of memory used is measured against the room between the screen start and this
// address.
constexpr std::uint32_t LumUseableTop = 0xFDFF;
// The check sum starts from this seed, not from zero.
constexpr std::uint16_t BlockSeed = 0x1234;

// Indexes into lumStructure_, the words the terminal reports for its memory structure: the setup
// and table addresses, the screen start and the protocol parameter.
enum LumWord { lwFirst = 0, lwSetup = 1, lwComm = 2, lwScreens = 3, lwProtocols = 4 };

// LumWrite: count + 1, address low byte first, the data.
Bytes lumWrite(std::uint16_t address, std::span<const std::uint8_t> data) {
    // The count byte is the data size plus one, truncated to 8 bits; 3 bytes to address 0x0200
    // begin LumWrite, 4, 0x00, 0x02.
    Bytes out{cmd::LumWrite, static_cast<std::uint8_t>(data.size() + 1),
              static_cast<std::uint8_t>(address & 0xFF), static_cast<std::uint8_t>(address >> 8)};
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// A block followed by its check sum, low byte first.
Bytes withCheckSum(std::span<const std::uint8_t> block) {
    std::uint16_t sum = BlockSeed;
    // The sum wraps at 16 bits; the block {1, 2} gives 0x1237, appended as 0x37, 0x12.
    for (std::uint8_t b : block) sum = static_cast<std::uint16_t>(sum + b);
    Bytes out(block.begin(), block.end());
    out.push_back(static_cast<std::uint8_t>(sum & 0xFF));
    out.push_back(static_cast<std::uint8_t>(sum >> 8));
    return out;
}

}  // namespace

// ---- phases 13 and 14: memory structure -----------------------------------------------------

void TKyrComm::StartLumStart() {}

// The LUM path has nothing to prepare, so the first step goes straight to reading the memory
// structure.
void TKyrComm::StepLumStart() { GoTo(jpLumStructure); }

void TKyrComm::StartLumStructure() {
    const std::uint8_t request[] = {cmd::FreeMemory};
    // The reply length is variable, so its first byte is the length and the structure words follow
    // it.
    request_.Start(request, link::VariableReply);
}

void TKyrComm::StepLumStructure() {
    if (!link_.Await(request_)) return;
    const auto reply = request_.Reply();
    // The reply must hold the length byte and two bytes for each structure word; a shorter reply
    // ends the job rather than leaving words unread.
    if (reply.size() < 1 + 2 * lumStructure_.size()) {
        EndWithError(tr(texts::TransmissionFailed));
        return;
    }
    for (std::size_t i = 0; i < lumStructure_.size(); ++i)
        lumStructure_[i] = bytes::u16le(reply, 1 + 2 * i);
    GoTo(jpLumProtocols);
}

// ---- phase 15: protocol compatibility -------------------------------------------------------

void TKyrComm::StartLumProtocols() {
    // The protocol parameter reported by the terminal is sent back low byte first, after the fixed
    // parameter byte.
    const std::uint16_t param = lumStructure_[lwProtocols];
    const std::uint8_t request[] = {cmd::LumProtocols, cmd::LumProtocolsParameter,
                                    static_cast<std::uint8_t>(param & 0xFF),
                                    static_cast<std::uint8_t>(param >> 8)};
    request_.Start(request, 50);
}

void TKyrComm::StepLumProtocols() {
    if (!link_.Await(request_)) return;
    const auto reply = request_.Reply();
    // The list of protocol codes ends at the first byte of 0x80 or more, or at the end of the
    // reply; the project's protocol must appear before that point.
    const auto end = std::find_if(reply.begin(), reply.end(), [](std::uint8_t b) { return b >= 0x80; });
    const std::uint8_t wanted = project_->Setup().Protocol();
    if (std::find(reply.begin(), end, wanted) == end) {
        EndWithError(tr(texts::ProtocolMissing));
        return;
    }
    GoTo(jpLumSetup);
}

// ---- phases 16 and 17: setup and communication table ----------------------------------------

void TKyrComm::StartLumSetup() {
    std::array<std::uint8_t, TSetup::Size> setup{};
    project_->GetSetupImage(setup);
    // The setup is written, together with its check sum, at the setup address the terminal
    // reported.
    request_.Start(lumWrite(lumStructure_[lwSetup], withCheckSum(setup)), link::AckReply);
}

void TKyrComm::StepLumSetup() {
    if (!link_.Await(request_)) return;
    GoTo(jpLumCommTable);
}

void TKyrComm::StartLumComm() {
    std::array<std::uint8_t, TCommTable::Size> image{};
    project_->GetCommImage(image);
    // A LUM terminal takes only the first 16 bytes of the communication table.
    const auto table = std::span<const std::uint8_t>(image).first(16);
    request_.Start(lumWrite(lumStructure_[lwComm], withCheckSum(table)), link::AckReply);
}

void TKyrComm::StepLumComm() {
    if (!link_.Await(request_)) return;
    GoTo(jpLumScreens);
}

// ---- phase 18: screens ----------------------------------------------------------------------

void TKyrComm::StartLumScreens() {
    const std::uint32_t start = lumStructure_[lwScreens];
    // The room runs from the screen start up to LumMemoryTop, capped at LumScreenBuffer: a start
    // of 0xF000 gives at most 3584 bytes, and a start at or above the top gives none.
    const std::size_t room =
        start >= LumMemoryTop ? 0 : std::min<std::size_t>(LumMemoryTop - start, LumScreenBuffer);
    lumBuffer_.clear();
    lumOffset_ = 0;
    for (const auto& screen : project_->Screens()) {
        // LUM screens are always built at level 218, whatever firmware level was read.
        TScreenImage image = BuildScreenImage(*screen, 218, firmware_.extended);
        if (!image.ok()) {
            SetPartial(static_cast<std::uint8_t>(image.problem));
            continue;
        }
        // The two zero bytes that end the screens must fit behind the last one.
        if (lumBuffer_.size() + image.bytes.size() + 2 > room) {
            EndWithError(tr(texts::NoSpaceForScreen));
            return;
        }
        lumBuffer_.insert(lumBuffer_.end(), image.bytes.begin(), image.bytes.end());
    }
    // Checked again after the loop, so that a project with no screens that build still needs room
    // for the two closing zero bytes.
    if (lumBuffer_.size() + 2 > room) {
        EndWithError(tr(texts::NoSpaceForScreen));
        return;
    }
    lumBuffer_.push_back(0);
    lumBuffer_.push_back(0);
    StartLumBlock();
}

void TKyrComm::StartLumBlock() {
    // Each block is MaxBlock bytes or whatever remains of the buffer, written at the screen start
    // plus the offset already sent.
    lumBlock_ = std::min(MaxBlock, lumBuffer_.size() - lumOffset_);
    const auto address = static_cast<std::uint16_t>(lumStructure_[lwScreens] + lumOffset_);
    request_.Start(lumWrite(address, std::span<const std::uint8_t>(lumBuffer_).subspan(lumOffset_, lumBlock_)),
                   link::AckReply);
}

void TKyrComm::StepLumScreens() {
    // Here a block that fails after all the link's retries ends the job.
    if (request_.Status() == rsFailed) {
        EndWithError(tr(texts::TransmissionFailed));
        return;
    }
    if (!link_.Await(request_)) return;
    // The offset moves on only after the block's acknowledge, so a block is never counted as sent
    // before the terminal has taken it.
    lumOffset_ += lumBlock_;
    SetPercent(static_cast<int>(lumOffset_ * 100 / lumBuffer_.size()));
    if (lumOffset_ < lumBuffer_.size()) {
        StartLumBlock();
        // The next block is put on the line at once instead of waiting for the next tick.
        request_.Send(link_.Kom());
        return;
    }
    const std::uint32_t start = lumStructure_[lwScreens];
    used_ = static_cast<std::uint32_t>(lumBuffer_.size());
    // used_ includes the two closing zero bytes; a start of 0xF000 leaves 3583 bytes, so 1000 used
    // gives 27.
    usedPercent_ = start >= LumUseableTop ? 0 : static_cast<int>(used_ * 100 / (LumUseableTop - start));
    EndSuccess();
    ShowResult(true);
}

}  // namespace kyr
