#pragma once

#include <string_view>

#include "cli/CliTypes.h"
#include "model/Texts.h"

namespace kyr::cli {

// One row of kyr2cli's command table. The usage line is the single source of the command's
// options and argument kinds: the help, the per-command help and the shell completion are
// all read from it.
struct Command {
    std::string_view name;
    std::string_view usage;  // after "kyr2cli "
    Text3 summary;
    int (*run)(CommandContext&);
};

}  // namespace kyr::cli
