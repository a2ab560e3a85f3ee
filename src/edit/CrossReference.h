#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/PlcTables.h"

namespace kyr {

class TKyrData;

// Every PLC and terminal address a project uses: each field's source and (when used) offset,
// each used EXD table row and each used communication row, with where it is used and the
// texts the function list shows for it.

enum class RefRole : std::uint8_t { Source, Offset };
enum class RefPlace : std::uint8_t { Screen, Exd, Comm };

struct Reference {
    // What is referenced.
    int system = 0;
    std::uint8_t spaceByte = 0;  // code in bits 0-5, the family-7 selector in bits 6-7
    std::uint16_t address = 0;
    int size = 0;  // bytes
    // Bytes one address step covers in a terminal space: a field's data unit; EXD and
    // communication rows count bytes.
    int unit = 1;
    RefRole role = RefRole::Source;

    // Where: a field of a screen, a row of an EXD table or a communication row.
    RefPlace place = RefPlace::Screen;
    int screenIndex = -1;  // in the project's screen list
    int screenNumber = 0;
    std::string screenComment;  // PC code page, as the project keeps it
    int fieldIndex = -1;        // in the screen's field list
    std::string fieldKeyword;   // "NUM", "TXT", ...
    int fieldRow = 0;           // 0-based screen position
    int fieldColumn = 0;
    int exdIndex = -1;  // in the project's EXD list
    int exdNumber = 0;
    int exdRow = 0;    // 0-based
    int commRow = -1;  // 0..7

    // The System, Space and Address texts as the function list shows them.
    std::string systemText;
    std::string spaceText;
    std::string addressText;

    int spaceCode() const { return spaceByte & SpaceCodeMask; }
    bool terminalSpace() const { return spaceCode() >= FirstTerminalSpace; }
};

// Every reference of the project: screens in list order with their fields in order (source,
// then offset), then EXD tables in list order with their used rows, then the communication
// rows the project writes, when used.
std::vector<Reference> listReferences(const TKyrData& data);

// Sorted by space, then address (then system); equal ones keep their order.
void sortBySpaceAndAddress(std::vector<Reference>& refs);

// For each reference, the index of another one of the same system and space whose range of
// addresses overlaps it (the first such in address order), or -1. An address counts one
// byte in the byte-addressed families 14 and 16, one bit in bit spaces and a 16-bit word
// otherwise.
std::vector<int> findOverlaps(const TKyrData& data, const std::vector<Reference>& refs);

// "Screen 3 Main: NUM 2:5", "EXD 2 Hall: row 4", "Control Table: SCRN" in the current
// language (UTF-8); rows and columns 1-based.
std::string usedByText(const Reference& ref);
// The role in the current language.
std::string roleText(RefRole role);

// The machine-readable parts: "screen 3", "exd 2", "comm"; "NUM@2:5", "row 4", "SCRN";
// "source", "offset".
std::string whereKey(const Reference& ref);
std::string itemKey(const Reference& ref);
std::string roleKey(RefRole role);

// Moving addresses: every reference of `system` (any system when negative, and always for
// projects without system numbers and terminal spaces) in the space `code` whose address
// lies in from..to (stored addresses) moves by start - from.
struct AddressMove {
    int system = -1;
    int code = 0;
    std::uint16_t from = 0;
    std::uint16_t to = 0;
    std::uint16_t start = 0;
};

struct MoveChange {
    Reference ref;  // before the move
    std::uint16_t address = 0;
    std::string addressText;  // after the move
};

// What the move would change, or the message naming the first reference that would leave
// its space's range (then nothing may be moved).
struct MovePlan {
    std::vector<MoveChange> changes;
    std::string error;
    bool ok() const { return error.empty(); }
};

MovePlan planMove(const TKyrData& data, const AddressMove& move);

// A move as typed: the space by name (family 7 with its file number, or a terminal space's
// name), the addresses in the space's notation, the system in decimal (ignored where the
// project or the space has none). The message names the first text that does not read.
struct TypedMove {
    std::string system;
    std::string space;
    std::string from;
    std::string to;
    std::string start;
};
struct MoveParse {
    std::optional<AddressMove> move;
    std::string error;
};
MoveParse parseMove(const TKyrData& data, const TypedMove& typed);
// Writes a plan made for `data` (fields, EXD rows, communication rows) and marks what
// changed modified. Does nothing for a refused plan.
void applyMove(TKyrData& data, const MovePlan& plan);

}  // namespace kyr
