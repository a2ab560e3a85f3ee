/*
 * The base arrival wait only sleeps the given time and reports that nothing arrived.
 */
#include "link/SerialPort.h"

namespace kyr {

SerialPort::~SerialPort() = default;

bool SerialPort::waitForArrival(int milliseconds) {
    sleep(milliseconds);
    return false;
}

}  // namespace kyr
