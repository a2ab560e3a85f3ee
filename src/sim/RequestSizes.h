#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace kyr::sim {

// What the terminal's firmware knows about the requests whose size is not set by their command
// code alone. A terminal reads each request in the one form its firmware speaks; trying both
// forms would take a shorter frame whose CRC happens to fit (one in 256) for the request.
struct RequestDialect {
    bool wideScreenNumbers = true;   // LocateScreen names the screen with two bytes (level 218 on)
    std::size_t commTableSize = 20;  // WriteComm carries 32 bytes on a KYR Grand
    bool bootLoader = false;  // ScreenList8 is the BOOT loader's flash erase, not a list request
};

// The size (command byte included, CRC excluded) of a request of the command in request[0]:
// nullopt for a command code the link does not know; 0 while the count byte that decides
// the size has not arrived yet.
std::optional<std::size_t> requestSize(std::span<const std::uint8_t> request,
                                       const RequestDialect& dialect);

// The longest request the link sends (its transmit buffer holds 254 request bytes).
inline constexpr std::size_t MaxRequestSize = 254;

}  // namespace kyr::sim
