/*
 * Turns a version integer into major.minor text, padding the minor part to two digits: 305 gives
 * "3.05".
 */
#include "model/Version.h"

#include <cstdio>

namespace kyr {

std::string FormatVersion(int version) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d.%.2d", version / 100, version % 100);
    return buf;
}

std::string VersionLine(std::string_view program) {
    return std::string(program) + " (KYR2) " + FormatVersion(ProgramVersion);
}

}  // namespace kyr
