#include "model/Setup.h"

#include "model/TermTypes.h"

namespace kyr {

namespace {

// Positions in the port list of a type; types whose list has one entry show it at 0.
constexpr std::uint8_t PortRs232 = 1;
constexpr std::uint8_t PortOnly = 0;
// The I/O board value stored for the types of terminal family 1, whose board is fixed.
constexpr std::uint8_t FixedIoBoard = 2;
constexpr int FixedBoardFamily = termfamily::MiniGrand;

bool hasOnePort(int type) { return isKyrMini(type) || isLumType(type); }
bool hasNoBeep(int type) { return isKyrMini(type) || isLumType(type); }

}  // namespace

TSetup TSetup::Defaults(std::uint8_t language, int type) {
    TSetup s;
    s.SetBaudIndex(2);    // 9600 Bd
    s.SetParityIndex(5);  // N,8,1
    s.SetPortIndex(hasOnePort(type) ? PortOnly : PortRs232);
    s.SetAddress(0);  // no protocol yet, so no terminal address
    std::uint8_t flags = hasNoBeep(type) ? 0 : FlagKeyboardBeep;
    if (isLumQType(type)) flags |= FlagSuppressStartup;
    s.SetSetupFlags(flags);
    // The LUMQ types always speak English.
    s.SetLanguageEx(isLumQType(type) || language > 2 ? 2 : language);
    s.SetDefaultExd(-1);
    s.SetProtocol(0);
    s.SetIoBoard(termFamilyOf(type) == FixedBoardFamily ? FixedIoBoard : 0);
    s.SetExtDisplay(0);
    return s;
}

}  // namespace kyr
