/*
 * Checks how a serial device's description is built from whichever of its product, maker and USB
 * ids are known, and that the list of devices offered for a link ends with the simulated terminal,
 * described in the language set when the list is built.
 */
#include <gtest/gtest.h>

#include "qt/SerialDevices.h"

namespace kyr {
namespace {

TEST(SerialDevices, DescriptionSaysWhatIsKnown) {
    const struct {
        SerialDevice device;
        std::string text;
    } cases[] = {
        {{"/dev/ttyS0", "", "", std::nullopt, std::nullopt}, ""},
        {{"/dev/ttyUSB0", "USB-Serial Controller", "Prolific Technology Inc.", 0x067b, 0x2303},
         "USB-Serial Controller, Prolific Technology Inc. (USB 067b:2303)"},
        {{"/dev/ttyUSB1", "FT232R USB UART", "FTDI", 0x0403, 0x6001},
         "FT232R USB UART, FTDI (USB 0403:6001)"},
        {{"/dev/ttyACM0", "FTDI adapter", "ftdi", 0x0403, 0x6015}, "FTDI adapter (USB 0403:6015)"},
        {{"/dev/ttyUSB2", "", "", 0x1a86, 0x7523}, "USB 1a86:7523"},
        {{"/dev/ttyUSB3", "", "WCH", std::nullopt, std::nullopt}, "WCH"},
        {{"/dev/ttyUSB4", "Adapter", "", 0x1a86, std::nullopt}, "Adapter"},
    };
    // The cases show the rules: ids appear only when both are known, a maker already contained in
    // the product text (ignoring case) is left out, and a device with nothing known gets an empty
    // description.
    for (const auto& c : cases) EXPECT_EQ(describeDevice(c.device), c.text) << c.device.name;
}

TEST(SerialDevices, TheSimulatedTerminalComesLastInItsLanguage) {
    setLanguage(LangGerman);
    const std::vector<SerialDevice> devices = linkDevices();
    // English is restored before any assertion can end the test, so later tests never inherit
    // German.
    setLanguage(LangEnglish);
    ASSERT_FALSE(devices.empty());
    EXPECT_EQ(devices.back().name, "sim:");
    EXPECT_EQ(devices.back().description, "simuliertes Terminal (eingebaut)");
    // The list is the system's serial devices plus exactly one simulated entry.
    EXPECT_EQ(devices.size(), systemSerialDevices().size() + 1);
    EXPECT_EQ(simulatedDevice().description, "simulated terminal (built in)");
}

}  // namespace
}  // namespace kyr
