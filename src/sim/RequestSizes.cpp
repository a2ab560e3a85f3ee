#include "sim/RequestSizes.h"

#include <array>

#include "link/LinkCommands.h"

namespace kyr::sim {

namespace {

// Parameter bytes after the command code: a fixed size, a size the dialect chooses, or the
// first parameter (a count byte) plus a constant.
enum class SizeBy { Fixed, Dialect, Count };

struct SizeRule {
    std::uint8_t code;
    SizeBy by;
    int bytes;  // Fixed: the size; Count: added to the count byte
};

constexpr std::array<SizeRule, 33> Rules = {{
    {cmd::ReadClock, SizeBy::Fixed, 0},       // read clock
    {cmd::SetClock, SizeBy::Fixed, 8},        // set clock
    {cmd::Status, SizeBy::Fixed, 0},          // status
    {cmd::Version, SizeBy::Fixed, 0},         // firmware version
    {cmd::BootVersion, SizeBy::Fixed, 0},     // BOOT version
    {cmd::ToolVersions, SizeBy::Fixed, 0},    // minimum tool versions
    {cmd::ClearMemory, SizeBy::Fixed, 1},     // memory clear
    {cmd::ReadSetup, SizeBy::Fixed, 0},       // read setup
    {cmd::WriteSetup, SizeBy::Fixed, 10},     // write setup
    {cmd::FreeMemory, SizeBy::Fixed, 0},      // free memory / LUM memory structure
    {cmd::ReadComm, SizeBy::Fixed, 0},        // read communication table
    {cmd::ReadCommLong, SizeBy::Fixed, 0},    // read communication table, long form
    {cmd::WriteComm, SizeBy::Dialect, 0},     // write communication table
    {cmd::WriteCommLong, SizeBy::Fixed, 24},  // write communication table, long form
    {cmd::ExdList, SizeBy::Fixed, 1},         // EXD list
    {cmd::ReadExd, SizeBy::Fixed, 1},         // read EXD table
    {cmd::WriteExd, SizeBy::Fixed, 65},       // write EXD table
    {cmd::ScreenList8, SizeBy::Dialect, 0},   // screen list (8-bit) / firmware flash erase
    {cmd::ScreenList16, SizeBy::Fixed, 1},    // screen list (16-bit)
    {cmd::ScreenListMore, SizeBy::Fixed, 1},  // screen list continued
    {cmd::LocateScreen, SizeBy::Dialect, 0},  // locate screen
    {cmd::ReadBlock, SizeBy::Fixed, 3},       // read block
    {cmd::ReadBankBlock, SizeBy::Fixed, 4},   // read block in a bank
    {cmd::AllocateScreen, SizeBy::Fixed, 3},  // allocate screen
    {cmd::WriteBlock, SizeBy::Count, 2},      // write block
    {cmd::WriteBankBlock, SizeBy::Count, 3},  // write block in a bank
    {cmd::CloseScreen, SizeBy::Fixed, 1},     // close screen
    {cmd::LumProtocols, SizeBy::Fixed, 3},    // LUM protocol list
    {cmd::LumWrite, SizeBy::Count, 2},        // LUM block write
    {cmd::FirmwareBlock, SizeBy::Count, 3},   // firmware data block
    {cmd::EndProgramming, SizeBy::Fixed, 0},  // end of firmware programming
    {cmd::BootSwitch, SizeBy::Fixed, 1},      // switch to BOOT mode
    {cmd::LumBootSwitch, SizeBy::Fixed, 0},   // LUM: switch to BOOT mode
}};

std::size_t dialectParameters(std::uint8_t code, const RequestDialect& dialect) {
    switch (code) {
        case cmd::WriteComm:
            return dialect.commTableSize;
        case cmd::ScreenList8:
            return dialect.bootLoader ? 4 : 1;  // flash erase: area and three key bytes
        default:  // LocateScreen: number (one or two bytes) and memory selector
            return dialect.wideScreenNumbers ? 3 : 2;
    }
}

}  // namespace

std::optional<std::size_t> requestSize(std::span<const std::uint8_t> request,
                                       const RequestDialect& dialect) {
    if (request.empty()) return std::size_t{0};
    for (const SizeRule& r : Rules) {
        if (r.code != request[0]) continue;
        switch (r.by) {
            case SizeBy::Fixed:
                return 1 + static_cast<std::size_t>(r.bytes);
            case SizeBy::Dialect:
                return 1 + dialectParameters(r.code, dialect);
            case SizeBy::Count:
                if (request.size() < 2) return std::size_t{0};
                return 1 + static_cast<std::size_t>(request[1]) + static_cast<std::size_t>(r.bytes);
        }
    }
    return std::nullopt;
}

}  // namespace kyr::sim
