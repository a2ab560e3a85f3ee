#pragma once

#include "cli/CliTypes.h"

namespace kyr::cli {

// xref FILE.kyr [--csv]: every PLC and terminal address the project uses, sorted by space
// and address, as a table or as CSV (system,space,address,size,where,item,role).
int RunXref(CommandContext& context);
// move-addresses FILE.kyr OUT.kyr --space NAME [--system N] --from A --to B --start C: moves
// every use of the addresses A..B to start at C, after the list of changes and a question
// (answered by --yes), and saves the project as OUT.
int RunMoveAddresses(CommandContext& context);

}  // namespace kyr::cli
