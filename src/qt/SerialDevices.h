#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Texts.h"

namespace kyr {

// One device a link can use: a serial device of the system or the built-in simulated terminal.
struct SerialDevice {
    std::string name;          // "/dev/ttyUSB0", "sim:"
    std::string description;   // what the system calls it ("USB-Serial Controller")
    std::string manufacturer;  // the maker the system reports, if any
    std::optional<std::uint16_t> vendorId;   // USB ids, where known
    std::optional<std::uint16_t> productId;

    bool operator==(const SerialDevice&) const = default;
};

namespace devicetexts {
inline constexpr Text3 SimulatedTerminal{"simulovaný terminál (vestavěný)",
                                         "simuliertes Terminal (eingebaut)",
                                         "simulated terminal (built in)"};
}  // namespace devicetexts

// The name of the built-in simulated terminal.
inline constexpr const char* SimulatedDeviceName = "sim:";

// The serial devices the system has, sorted by name.
std::vector<SerialDevice> systemSerialDevices();
// The built-in simulated terminal as a device, described in the current language.
SerialDevice simulatedDevice();
// The system's devices followed by the simulated terminal: what `kyr2cli ports` lists and
// the desktop program's device choice offers.
std::vector<SerialDevice> linkDevices();

// One line of text about a device: description, the manufacturer when the description does
// not already name it, and the USB ids as "USB vvvv:pppp" (hex); empty when nothing is known.
std::string describeDevice(const SerialDevice& device);

}  // namespace kyr
