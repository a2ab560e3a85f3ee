/*
 * Picks the command pair and table length for a terminal's communication table; the Grand check
 * comes first, so a Grand gets 32 bytes at any firmware level.
 */
#include "link/CommTableForm.h"

#include "link/LinkCommands.h"
#include "model/TermTypes.h"

namespace kyr {

namespace {

constexpr std::size_t GrandSize = 32;
constexpr std::size_t LongSize = 24;
constexpr std::size_t ShortSize = 20;

}  // namespace

TCommTableForm CommTableForm(int type, int level) {
    if (isKyrGrand(type)) return {cmd::ReadComm, cmd::WriteComm, GrandSize};
    if (isKyrBC(type) && level >= LongCommTableLevel)
        return {cmd::ReadCommLong, cmd::WriteCommLong, LongSize};
    return {cmd::ReadComm, cmd::WriteComm, ShortSize};
}

}  // namespace kyr
