/*
 * Turns the terminal's replies to the status, version, tool-version and free-memory requests into
 * plain values, and maps job phase numbers to progress labels. DecodeStatus fills the type and
 * memory selector that ProgramIsFlash and FreeMemory read later, so the status reply must be
 * decoded before either is asked.
 */
#include "link/JobState.h"

#include <array>
#include <cctype>

#include "link/JobTexts.h"
#include "link/LinkCommands.h"
#include "model/Bytes.h"

namespace kyr {

bool TTerminalStatus::EpromFitted() const {
    // With bit 7 set, both bits 1 and 0 must be set (0x83 gives true, 0x81 false); otherwise both
    // bits 2 and 1 (0x06).
    if ((rawType & 0x80) != 0) return (rawType & 0x03) == 0x03;
    return (rawType & 0x06) == 0x06;
}

namespace {

// LUM models by T AND 0x3F.
constexpr std::array<int, 6> LumByCode{term::LumSigma, term::LumQ1, term::LumQ2,
                                       term::LumQ3,    term::LumQ4, term::LumQ1H};

}  // namespace

TTerminalStatus DecodeStatus(std::span<const std::uint8_t> reply, bool ascii) {
    TTerminalStatus s;
    // The defaults remain: unknown type and the RAM selector.
    if (reply.size() < 3) return s;
    s.rawType = reply[0];
    s.mode = reply[1];
    s.flags = reply[2];
    const std::uint8_t t = s.rawType;
    // The ASCII setting forces the LUM path whatever T holds. A model code of 6 or more leaves the
    // type unknown.
    if (ascii || (t & statusbyte::HighNibble) == statusbyte::LumNibble) {
        const std::size_t code = t & statusbyte::LumModelBits;
        if (code < LumByCode.size()) s.type = static_cast<std::uint8_t>(LumByCode[code]);
        return s;
    }
    if ((t & statusbyte::FamilyBits) < statusbyte::FamilyBits &&
        (t & statusbyte::MiniGrandBit) == 0) {
        s.type = t < 0x80 ? term::KyrB : term::KyrC;
        // Bit 0x20 wins over 0x10, so a mode of 0x30 gives SelectorRamAndMem.
        if ((s.mode & 0x20) != 0)
            s.selector = SelectorRamAndMem;
        else if ((s.mode & 0x10) != 0)
            s.selector = SelectorMem;
        else
            s.selector = SelectorRam;
        return s;
    }
    // Otherwise, T of 0x20 or 0 is a Mini. A T whose bits other than 5 and 6 read exactly 1 is a
    // Grand. Any other T leaves the type unknown.
    if (t == 0x20 || t == 0) {
        s.type = term::KyrMini;
        s.selector = SelectorProgram;
    } else if ((t & 0x9F) == 1) {
        s.type = term::KyrGrand;
        s.selector = SelectorProgram;
    }
    return s;
}

bool ProgramIsFlash(int projectTermFamily, const TTerminalStatus& status) {
    // A Mini/Grand project counts as flash whatever the status reply says.
    if (projectTermFamily == termfamily::MiniGrand) return true;
    if (status.type == term::KyrB) return (status.rawType & 0x07) == 4;
    if (status.type == term::KyrC) return (status.rawType & 0x03) == 2;
    return false;
}

TFirmwareVersion DecodeVersion(std::span<const std::uint8_t> reply) {
    TFirmwareVersion v;
    // Length byte, then the text up to its zero byte.
    for (std::size_t i = 1; i < reply.size() && reply[i] != 0; ++i) {
        const char c = static_cast<char>(reply[i]);
        v.text.push_back(c == 'v' ? 'V' : c);
    }
    // For example, "KYR V2.21" gives 221, "KYR V2.16" gives 215, and "KYR V2.30" keeps 999.
    if (v.text.size() >= 9 && v.text.compare(0, 7, "KYR V2.") == 0 &&
        std::isdigit(static_cast<unsigned char>(v.text[7])) &&
        std::isdigit(static_cast<unsigned char>(v.text[8]))) {
        const int minor = (v.text[7] - '0') * 10 + (v.text[8] - '0');
        if ((minor >= 12 && minor <= 27) || (minor >= 50 && minor <= 57))
            v.level = minor == 16 ? 215 : 200 + minor;
    }
    // The Unknown test keeps 999 from counting as 250 or more; within the ranges above, only
    // 250..257 qualify by level.
    v.extended = (!v.text.empty() && v.text.back() == 'R') ||
                 (v.level != TFirmwareVersion::Unknown && v.level >= 250);
    return v;
}

std::optional<TToolVersions> DecodeToolVersions(std::span<const std::uint8_t> reply,
                                                bool lowFirst) {
    // Two 16-bit numbers at offsets 1 and 3; lowFirst picks the byte order.
    if (reply.size() < 5) return std::nullopt;
    return TToolVersions{bytes::u16(reply, 1, lowFirst), bytes::u16(reply, 3, lowFirst)};
}

std::uint32_t FreeMemory(std::span<const std::uint8_t> reply, const TTerminalStatus& status) {
    if (reply.size() < 18) return 0;
    // The 18 bytes are nine big-endian words: word 0, then the eight bank words 1..8.
    const auto word = [&](std::size_t i) -> std::uint32_t { return bytes::u16be(reply, 2 * i); };
    const auto banks = [&] {
        std::uint32_t sum = 0;
        for (std::size_t i = 1; i <= 8; ++i) sum += word(i);
        return sum;
    };
    const std::uint8_t sel = status.selector;
    if (sel == SelectorProgram) return banks();
    std::uint32_t free = 0;
    if (sel == SelectorRam || sel == SelectorRamAndMem) free += word(0);
    // The banks count only while the auxiliary memory is write-enabled and not an EPROM; RamAndMem
    // with an EPROM gives word 0 alone.
    if ((sel == SelectorMem || sel == SelectorRamAndMem) && status.AuxWriteEnabled() &&
        !status.EpromFitted())
        free += banks();
    return free;
}

const Text3* PhaseLabelText(int phase, bool flash) {
    switch (phase) {
        case jpStatus: return &texts::PhaseStatus;
        case jpVersion: return &texts::PhaseVersion;
        case jpToolVersion: return &texts::PhaseCompatibility;
        case jpClear: return flash ? &texts::PhaseFlashErase : &texts::PhaseClear;
        case jpMemorySize:
        case jpMemorySizeEnd: return &texts::PhaseMemorySize;
        case jpSetup:
        case jpLumSetup: return &texts::PhaseSetup;
        case jpCommTable:
        case jpLumCommTable: return &texts::PhaseControlTable;
        case jpExdTables: return &texts::PhaseExdTables;
        case jpScreens:
        case jpLumScreens: return &texts::PhaseScreens;
        case jpLumStart:
        case jpLumStructure: return &texts::PhaseLumStructure;
        case jpLumProtocols: return &texts::PhaseProtocolTest;
        // The firmware phases are listed by number; 0..2 and any unlisted phase give nullptr,
        // which PhaseLabel turns into an empty view.
        case 19: return &texts::PhaseCommTest;
        case 20: return &texts::PhaseBootVersion;
        case 21:
        case 25: return &texts::PhaseBootSwitch;
        case 22:
        case 23:
        case 26: return &texts::PhaseFlashErasing;
        case 24:
        case 27: return &texts::PhaseFirmwareProgramming;
        default: return nullptr;
    }
}

std::string_view PhaseLabel(int phase, bool flash) {
    const Text3* t = PhaseLabelText(phase, flash);
    return t ? tr(*t) : std::string_view{};
}

}  // namespace kyr
