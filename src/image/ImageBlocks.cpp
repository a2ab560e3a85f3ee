/*
 * Builds the byte blocks of a project's EPROM image: the setup block, the used rows of the
 * communication table, one EXD table, and an empty screen record.
 */
#include "image/ImageBlocks.h"

#include <algorithm>

#include "model/DataClass.h"
#include "model/TermTypes.h"

namespace kyr {

namespace {

// Types 0 and 1 always take rows 0..4 into the EPROM.
constexpr std::size_t KyrBCommRows = 5;

std::size_t commRows(const TKyrData& data) {
    // Types for which isKyrBC holds always take five rows, and others take rows up to LastCommRow;
    // both are capped at the table's row count.
    const std::size_t rows =
        isKyrBC(data.TermType()) ? KyrBCommRows : std::size_t{data.LastCommRow()} + 1;
    return std::min<std::size_t>(rows, TCommTable::RowCount);
}

}  // namespace

std::array<std::uint8_t, TSetup::Size> SetupBlock(const TKyrData& data) {
    std::array<std::uint8_t, TSetup::Size> block{};
    data.GetSetupImage(block);
    return block;
}

Bytes CommBlock(const TKyrData& data) {
    std::array<std::uint8_t, TCommTable::Size> all{};
    data.GetCommImage(all);
    const auto n = static_cast<long>(commRows(data) * TCommTable::RowSize);
    return Bytes(all.begin(), all.begin() + n);
}

Bytes ExdBlock(const TKyrData& data, int index) {
    std::array<std::uint8_t, TExdTab::ImageSlotSize> slot{};
    // A table whose image size is not exactly ImageSize gives an empty block; otherwise the slot's
    // first byte is left out.
    if (data.ExdTableImage(index, slot) != TExdTab::ImageSize) return {};
    return Bytes(slot.begin() + 1, slot.end());
}

Bytes EmptyScreenRecord(int number, int format) {
    const auto n = static_cast<std::uint16_t>(number);
    // Formats below 218 give six bytes holding only the number's low byte; later formats give
    // seven bytes with the number's high byte first. Example: 300 gives 0x2C alone, or 0x01 then
    // 0x2C.
    if (format < 218) return {0x00, 0x06, static_cast<std::uint8_t>(n & 0xFF), 0x00, 0x00, 0x00};
    return {
        0x00, 0x07, static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n & 0xFF), 0x00,
        0x00, 0x00};
}

}  // namespace kyr
