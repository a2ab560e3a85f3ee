/*
 * Lists the serial devices a link can use and words one line of text about each.
 * systemSerialDevices copies what Qt reports for each port, sorted by device name; linkDevices
 * adds the simulated terminal after them. describeDevice joins a device's description, its
 * manufacturer and its USB ids.
 */
#include "qt/SerialDevices.h"

#include <QSerialPortInfo>
#include <algorithm>
#include <cctype>
#include <cstdio>

namespace kyr {

namespace {

std::string usbIds(std::uint16_t vendor, std::uint16_t product) {
    // "ffff:ffff" needs 10 bytes with its terminator, so 16 always fits.
    char text[16];
    std::snprintf(text, sizeof text, "%04x:%04x", vendor, product);
    return std::string("USB ") + text;
}

// A case-insensitive substring test that lowers each byte of both strings first.
bool contains(const std::string& text, const std::string& part) {
    const auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    return lower(text).find(lower(part)) != std::string::npos;
}

}  // namespace

std::vector<SerialDevice> systemSerialDevices() {
    std::vector<SerialDevice> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialDevice device;
        device.name = info.systemLocation().toStdString();
        device.description = info.description().trimmed().toStdString();
        device.manufacturer = info.manufacturer().trimmed().toStdString();
        if (info.hasVendorIdentifier()) device.vendorId = info.vendorIdentifier();
        if (info.hasProductIdentifier()) device.productId = info.productIdentifier();
        devices.push_back(std::move(device));
    }
    std::sort(devices.begin(), devices.end(),
              [](const SerialDevice& a, const SerialDevice& b) { return a.name < b.name; });
    return devices;
}

SerialDevice simulatedDevice() {
    SerialDevice device;
    device.name = SimulatedDeviceName;
    device.description = std::string(tr(devicetexts::SimulatedTerminal));
    return device;
}

std::vector<SerialDevice> linkDevices() {
    std::vector<SerialDevice> devices = systemSerialDevices();
    devices.push_back(simulatedDevice());
    return devices;
}

std::string describeDevice(const SerialDevice& device) {
    std::string text = device.description;
    // The manufacturer is skipped when the description already contains it, in any letter case.
    if (!device.manufacturer.empty() && !contains(text, device.manufacturer))
        text += (text.empty() ? "" : ", ") + device.manufacturer;
    // The ids are shown only when both are known. Description "Serial port", maker "Maker" and ids
    // 0x1a2b and 0x0003 give "Serial port, Maker (USB 1a2b:0003)".
    if (device.vendorId && device.productId) {
        const std::string ids = usbIds(*device.vendorId, *device.productId);
        text += text.empty() ? ids : " (" + ids + ")";
    }
    return text;
}

}  // namespace kyr
