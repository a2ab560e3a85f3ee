#pragma once

#include <cstdint>

// The command codes of the terminal link: the first byte of every request. The link, the
// simulated terminal and the tests name them from here only.
namespace kyr::cmd {

// Identity and clock.
inline constexpr std::uint8_t ReadClock = 0x04;     // 8 bytes: day of week, date and time (BCD)
inline constexpr std::uint8_t SetClock = 0x0C;      // 0, day of week, date and time; ack
inline constexpr std::uint8_t Status = 0xB0;        // type, mode and flag bytes
inline constexpr std::uint8_t Version = 0xAC;       // firmware version text
inline constexpr std::uint8_t BootVersion = 0xA8;   // BOOT loader version, 5 bytes
inline constexpr std::uint8_t ToolVersions = 0xB9;  // minimum tool versions

// Program memory and its parts.
inline constexpr std::uint8_t ClearMemory = 0xC4;     // memory selector; ack
inline constexpr std::uint8_t ReadSetup = 0xBC;       // 10 bytes
inline constexpr std::uint8_t WriteSetup = 0xBD;      // 10 setup bytes; ack
inline constexpr std::uint8_t FreeMemory = 0xB6;      // free words (KYR), memory structure (LUM)
inline constexpr std::uint8_t ReadComm = 0xB7;        // communication table, 20 or 32 bytes
inline constexpr std::uint8_t ReadCommLong = 0xC7;    // communication table, 24 bytes
inline constexpr std::uint8_t WriteComm = 0xB8;       // 20 or 32 table bytes; ack
inline constexpr std::uint8_t WriteCommLong = 0xC8;   // 24 table bytes; ack
inline constexpr std::uint8_t ExdList = 0xB2;         // memory selector; list of table numbers
inline constexpr std::uint8_t ReadExd = 0xC1;         // table number; one EXD table
inline constexpr std::uint8_t WriteExd = 0xC2;        // number and 64 table bytes; ack
inline constexpr std::uint8_t ScreenList8 = 0xB1;     // memory selector; 8-bit screen numbers
inline constexpr std::uint8_t ScreenList16 = 0xC5;    // memory selector; 16-bit, 120 a part
inline constexpr std::uint8_t ScreenListMore = 0xC6;  // memory selector; the next part
inline constexpr std::uint8_t LocateScreen = 0xB4;    // number, selector; address, length, bank
inline constexpr std::uint8_t ReadBlock = 0xA1;       // count - 1, address
inline constexpr std::uint8_t ReadBankBlock = 0xBE;   // count - 1, bank, address
inline constexpr std::uint8_t AllocateScreen = 0xB3;  // selector, size; address, bank
inline constexpr std::uint8_t WriteBlock = 0xA4;      // count + 1, address, data; ack
inline constexpr std::uint8_t WriteBankBlock = 0xBF;  // count + 1, bank, address, data; ack
inline constexpr std::uint8_t CloseScreen = 0xB5;     // one byte; 0 accepted, else an error

// LUM family.
inline constexpr std::uint8_t LumProtocols = 0xA2;   // "1", list parameter; 50 bytes
inline constexpr std::uint8_t LumWrite = 0xA5;       // count + 1, address (low first), data
inline constexpr std::uint8_t LumBootSwitch = 0xC9;  // written as text outside the queue

// Firmware update through the KYR Series M BOOT loader.
inline constexpr std::uint8_t FirmwareBlock = 0xAF;   // count + 1, page, address, data
inline constexpr std::uint8_t EndProgramming = 0xAA;  // ack
inline constexpr std::uint8_t BootSwitch = 0xC0;      // 0x01; ack; sent 5 times at most
inline constexpr std::uint8_t BootEraseFlash = 0xB1;  // the loader's reading of ScreenList8

// The parameter byte of BootSwitch and the key bytes that follow BootEraseFlash.
inline constexpr std::uint8_t BootSwitchParameter = 0x01;
inline constexpr std::uint8_t BootEraseKey[] = {0x01, 0xFE, 0x5A, 0xA6};
// The first parameter of LumProtocols: the character "1".
inline constexpr std::uint8_t LumProtocolsParameter = 0x31;

}  // namespace kyr::cmd

// The type byte of the Status reply, as far as it names the family.
namespace kyr::statusbyte {

inline constexpr std::uint8_t FamilyBits = 0xC0;  // bits 7 and 6
inline constexpr std::uint8_t HighNibble = 0xF0;
inline constexpr std::uint8_t LumNibble = 0xC0;     // high nibble 0xC: a LUM terminal
inline constexpr std::uint8_t LumModelBits = 0x3F;  // the LUM model's code
inline constexpr std::uint8_t MiniGrandBit = 0x20;  // bit 5: KYR Mini or KYR Grand

}  // namespace kyr::statusbyte
