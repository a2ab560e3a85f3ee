#pragma once

#include <iosfwd>
#include <vector>

#include "cli/CliTypes.h"
#include "qt/SerialDevices.h"

namespace kyr::cli {

// ports: lists the devices --port accepts, one a line: the name, then what is known of it.
int RunPorts(CommandContext& context);

// The list as the command prints it, names in one column.
void PrintDevices(const std::vector<SerialDevice>& devices, std::ostream& out);

}  // namespace kyr::cli
