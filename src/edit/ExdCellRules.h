#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kyr {

class TKyrData;
class TExdTab;

// The three editable cells of one EXD table row as the editor shows them.
struct ExdCells {
    std::string system;
    std::string space;
    std::string address;
    bool empty() const { return system.empty() && space.empty() && address.empty(); }
    friend bool operator==(const ExdCells&, const ExdCells&) = default;
};

// One table row as stored: System, Space byte (code plus the family-7 selector) and Address.
struct ExdRowValue {
    std::int8_t system = -1;
    std::uint8_t space = 0;
    std::uint16_t address = 0;
    friend bool operator==(const ExdRowValue&, const ExdRowValue&) = default;
};

// What a Space cell names: a space code and, for family 7, the file number typed after it.
struct ExdSpace {
    int code = 0;
    int fileNumber = 0;
    friend bool operator==(const ExdSpace&, const ExdSpace&) = default;
};

// What an Address cell names within a space: the stored address (family 7: the element) and
// the family-7 sub-element selector.
struct ExdAddress {
    std::uint16_t address = 0;
    int selector = 0;
    friend bool operator==(const ExdAddress&, const ExdAddress&) = default;
};

// How the EXD table editor writes and reads the cells of a row in the notation of the
// project's PLC family, how it completes a new row from the row above, and what it accepts.
class ExdCellRules {
public:
    explicit ExdCellRules(const TKyrData& data);

    int family() const { return family_; }
    bool hasSystemNumbers() const { return hasSystemNumbers_; }
    int lowestSystem() const { return lowestSystem_; }
    int highestSystem() const { return highestSystem_; }

    // The cells of a stored row; an empty row gives three empty cells.
    ExdCells cellsOf(const ExdRowValue& row) const;

    // System: a decimal number between the family's limits ("Bad number entry" otherwise).
    std::optional<int> parseSystem(std::string_view cell) const;

    // Space: a name of the family's word list (family 7: followed by the file number).
    std::optional<ExdSpace> parseSpace(std::string_view cell) const;
    // The name as the program spells it (family 7 with the file number).
    std::string spaceText(const ExdSpace& space) const;
    // What an empty Space cell of a new row gets when there is no row above to copy.
    std::string defaultSpaceText() const;

    // Address within `space` (nullopt: the row's Space cell names none): the editor's ranges
    // by family. Family 7: element 0..255 with a sub-element .0 to .2 for T, C and R only;
    // family 6: a typed number of the space's ranges; families 9 and 10: their address text;
    // family 16: hexadecimal 0..FFFE; others decimal 0..32767; terminal spaces 0..65535.
    std::optional<ExdAddress> parseAddress(std::optional<int> space, std::string_view cell) const;
    std::string addressText(std::optional<int> space, const ExdAddress& address) const;
    // The second line of "Bad number entry": what the Address cell takes in `space`.
    std::string expectedAddress(std::optional<int> space) const;

    // The Address of a new row below a row with `aboveSpace`/`aboveAddress` (cells as shown),
    // its own space being `space`: the address above plus the family's step, always an
    // address the Address cell accepts; "0" without an address above.
    std::string nextAddress(std::string_view aboveSpace, std::string_view aboveAddress,
                            std::optional<int> space) const;

    // The stored row of three cells (checked or not). An empty System cell is an empty row;
    // an empty or unknown Space is the family's first space, an address that does not parse
    // is 0.
    ExdRowValue rowOf(const ExdCells& cells) const;

    // The space code a Space cell names, when it names one.
    std::optional<int> spaceCode(std::string_view cell) const;

private:
    std::optional<ExdAddress> parseElement(std::optional<int> space, std::string_view cell) const;
    std::string family6Ranges(int code) const;

    const TKyrData& data_;
    int family_;
    bool hasSystemNumbers_;
    int lowestSystem_;
    int highestSystem_;
};

// The check of the table number box when it is left: accepted when it did not change or
// names a number 0..9 that no other table of the project uses; otherwise the message.
struct ExdNumberCheck {
    std::optional<int> number;
    std::string message;
    bool ok() const { return number.has_value(); }
};
inline constexpr int HighestExdTableNumber = 9;
ExdNumberCheck checkExdTableNumber(const TKyrData& data, const TExdTab& table,
                                   std::string_view text);

}  // namespace kyr
