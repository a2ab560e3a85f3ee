#pragma once

#include "cli/CliTypes.h"

namespace kyr::cli {

// print FILE.kyr OUT.pdf [--pages LIST] [--odd|--even] [--exd list|detailed]
//       [--function-table] [--complete] [--no-condensed] [--no-white-forms] [--cross-reference]
// Lays the project's printout out as the print dialog does (same defaults) and writes the
// chosen pages as a PDF file, without showing a window. A bad page list is a bad command
// line; a missing selected page asks whether to go on (No: nothing is written).
int RunPrint(CommandContext& context);

}  // namespace kyr::cli
