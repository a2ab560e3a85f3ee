/*
 * Prints one line per device for `ports`. Names are padded to the longest name plus two blanks, so
 * the descriptions line up. A device with no description gets just its name.
 */
#include "cli/PortsCommand.h"

#include <algorithm>
#include <ostream>

namespace kyr::cli {

namespace {

constexpr std::size_t ColumnGap = 2;

}  // namespace

void PrintDevices(const std::vector<SerialDevice>& devices, std::ostream& out) {
    std::size_t nameWidth = 0;
    // The widths are byte lengths, and every device counts, including those without a description.
    for (const SerialDevice& d : devices) nameWidth = std::max(nameWidth, d.name.size());
    for (const SerialDevice& d : devices) {
        const std::string about = describeDevice(d);
        if (about.empty()) {
            out << d.name << '\n';
            continue;
        }
        out << d.name << std::string(nameWidth - d.name.size() + ColumnGap, ' ') << about << '\n';
    }
}

int RunPorts(CommandContext& context) {
    // `ports` takes no arguments; any argument makes a bad command line.
    if (!context.args.empty()) return ExitBadCommandLine;
    PrintDevices(linkDevices(), context.out);
    return ExitDone;
}

}  // namespace kyr::cli
