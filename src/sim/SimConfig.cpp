/*
 * Gathers what each terminal type implies and turns a SimConfig into the replies a terminal gives
 * about itself. forType() fills defaults by family, problem() checks a possibly edited
 * configuration, and statusBytes() encodes type, memory and switch settings into the three status
 * bytes. The memory bits come from per-model tables, so the same AuxMemory value yields different
 * bits on a KYR-T240(E) and a KYR-T220. firmwareLevel() turns the version text into a number that
 * other code compares against thresholds such as 218.
 */
#include "sim/SimConfig.h"

#include <array>
#include <cctype>

#include "link/LinkCommands.h"

namespace kyr::sim {

namespace {

// Indexed directly by type; modelName() checks isKnownType() first, so only 0..9 reach it.
constexpr std::array<const char*, 10> ModelNames = {
    "KYR-T240(E)", "KYR-T220", "KYR Mini", "KYR Grand", "LUM Sigma",
    "LUMQ1",       "LUMQ1H",   "LUMQ2",    "LUMQ3",     "LUMQ4"};

// Model code of the LUM status byte (bits 5..0) for types 4..9.
constexpr std::array<std::uint8_t, 6> LumModelCodes = {0, 1, 5, 2, 3, 4};

// Bits 2..0 of a KYR-T240(E) status byte: 7 − index in its memory-type table.
std::uint8_t t240MemoryBits(AuxMemory m) {
    // Kinds outside this table (None, Flash32k) fall to 2, the same bits as Ram128k.
    switch (m) {
        case AuxMemory::Eprom64k:
            return 7;
        case AuxMemory::Eprom128k:
            return 6;
        case AuxMemory::Flash128k:
            return 4;
        case AuxMemory::Ram32k:
            return 3;
        case AuxMemory::Ram128k:
            return 2;
        default:
            return 2;
    }
}

// Bits 1..0 of a KYR-T220 status byte: 3 − index in its memory-type table.
std::uint8_t t220MemoryBits(AuxMemory m) {
    // None, Eprom128k, Flash128k and Ram128k all fall to 1, the same bits as Ram32k.
    switch (m) {
        case AuxMemory::Eprom64k:
            return 3;
        case AuxMemory::Flash32k:
            return 2;
        case AuxMemory::Ram32k:
            return 1;
        default:
            return 1;
    }
}

// None fits any type; KyrB accepts five memory kinds, and every other type checked here accepts
// only Eprom64k, Flash32k and Ram32k.
bool fitsType(AuxMemory m, int type) {
    if (m == AuxMemory::None) return true;
    if (type == term::KyrB)
        return m == AuxMemory::Eprom64k || m == AuxMemory::Eprom128k || m == AuxMemory::Flash128k ||
               m == AuxMemory::Ram32k || m == AuxMemory::Ram128k;
    return m == AuxMemory::Eprom64k || m == AuxMemory::Flash32k || m == AuxMemory::Ram32k;
}

}  // namespace

const char* modelName(int type) {
    if (!isKnownType(type)) return "??????";
    return ModelNames[static_cast<std::size_t>(type)];
}

LinkEncoding encodingOfType(int type) {
    return isLumType(type) ? LinkEncoding::Ascii : LinkEncoding::Binary;
}

SimConfig SimConfig::forType(int type) {
    SimConfig c;
    c.type = type;
    // Every family other than KyrBC and MiniGrand takes the default branch with firmware 2.60 and
    // no auxiliary memory.
    switch (termFamilyOf(type)) {
        case termfamily::KyrBC:
            c.firmware = "2.57";
            // KyrB starts with Ram128k and KyrC with Ram32k; both pass fitsType().
            c.auxMemory = type == term::KyrB ? AuxMemory::Ram128k : AuxMemory::Ram32k;
            break;
        case termfamily::MiniGrand:
            c.firmware = "2.57";
            c.auxMemory = AuxMemory::None;
            break;
        default:
            c.firmware = "2.60";
            c.auxMemory = AuxMemory::None;
            break;
    }
    return c;
}

int SimConfig::firmwareLevel() const {
    // "D.DD" optionally followed by "R".
    const std::string& f = firmware;
    // For example, "2.18R" has size 5 with 'R' last and digits at 0, 2 and 3, giving 2·100 + 1·10
    // + 8 = 218. "2.18x", "218" and "2,18" all give 0.
    const bool shape = (f.size() == 4 || (f.size() == 5 && (f[4] == 'R' || f[4] == 'r'))) &&
                       std::isdigit(static_cast<unsigned char>(f[0])) && f[1] == '.' &&
                       std::isdigit(static_cast<unsigned char>(f[2])) &&
                       std::isdigit(static_cast<unsigned char>(f[3]));
    if (!shape) return 0;
    return (f[0] - '0') * 100 + (f[2] - '0') * 10 + (f[3] - '0');
}

// Checks run in order and the first failure is returned, so a configuration with several problems
// reports only one at a time.
std::string SimConfig::problem() const {
    if (!isKnownType(type)) return "terminal type must be 0..9";
    if (firmwareLevel() == 0) return "firmware must look like 2.18 or 2.18R";
    // The address is a byte, so 0 is the only value below the 1..255 range.
    if (address == 0) return "terminal address must be 1..255";
    if (family() == termfamily::KyrBC && !fitsType(auxMemory, type))
        return std::string("this memory type does not exist in a ") + modelName(type);
    // A KyrBC terminal without auxiliary memory may only keep its program in RAM.
    if (family() == termfamily::KyrBC && auxMemory == AuxMemory::None &&
        programIn != ProgramPlace::Ram)
        return "a user program in MEM needs an auxiliary memory";
    if (lumProtocols.size() > 10) return "at most 10 LUM protocols";
    if (identChars.size() != 6) return "the identification must be six characters";
    if (!TerminalClock::valid(clockStart)) return "the clock start is not a valid time";
    return {};
}

// Mini/Grand programs always count as flash; a KyrB or KyrC only with its flash memory kind; LUM
// types never.
bool SimConfig::programIsFlash() const {
    if (family() == termfamily::MiniGrand) return true;
    if (type == term::KyrB) return auxMemory == AuxMemory::Flash128k;
    if (type == term::KyrC) return auxMemory == AuxMemory::Flash32k;
    return false;
}

StatusBytes statusBytes(const SimConfig& c, bool validData) {
    StatusBytes s;
    // Bit 7 of the flags byte is set when the terminal holds no valid data.
    const std::uint8_t noData = validData ? 0 : 0x80;
    switch (c.type) {
        case term::KyrB:
        case term::KyrC: {
            const bool t220 = c.type == term::KyrC;
            // A KYR-T220 sets bit 7 of the type byte above its two memory bits. For example,
            // Ram32k gives 0x80 | 1 = 0x81, and 0x89 when writable. A T240 leaves bit 7 clear.
            s.type = t220 ? static_cast<std::uint8_t>(0x80 | t220MemoryBits(c.auxMemory))
                          : t240MemoryBits(c.auxMemory);
            if (c.auxWritable) s.type |= 0x08;
            if (c.programModeDisabled) s.mode |= 0x01;
            if (t220 && c.bridgeModeDisabled) s.mode |= 0x02;
            // ProgramPlace::Ram sets neither 0x10 nor 0x20.
            if (c.programIn == ProgramPlace::Mem) s.mode |= 0x10;
            if (c.programIn == ProgramPlace::RamAndMem) s.mode |= 0x20;
            s.flags =
                static_cast<std::uint8_t>((c.auxMemory != AuxMemory::None ? 0x01 : 0) | noData);
            break;
        }
        case term::KyrMini:
            s.type = 0x20;
            s.mode = c.programModeDisabled ? 0x01 : 0x00;
            s.flags = noData;
            break;
        case term::KyrGrand:
            s.type = static_cast<std::uint8_t>(0x21 | (c.grandL ? 0x40 : 0));
            s.mode = c.programModeDisabled ? 0x01 : 0x00;
            s.flags = noData;
            break;
        default:
            // The offset from LumSigma picks the model code, and the modulo keeps the index inside
            // the six entries. The mode byte stays 0 for LUM types.
            s.type = static_cast<std::uint8_t>(
                statusbyte::LumNibble |
                LumModelCodes[static_cast<std::size_t>(c.type - term::LumSigma) %
                              LumModelCodes.size()]);
            s.flags = noData;
            break;
    }
    return s;
}

}  // namespace kyr::sim
