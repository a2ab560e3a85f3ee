// The image blocks a project gives to and takes from the terminal: communication table, EXD
// tables and screens.
#include "model/DataClass.h"
#include "model/TermTypes.h"

namespace kyr {

// The bool passed to the table tells it whether the terminal family stores multi-byte values low
// byte first, so the image's byte order follows the project's terminal.
void TKyrData::GetCommImage(std::span<std::uint8_t, TCommTable::Size> dest) const {
    commTable_.GetImage(dest, lowByteFirst(TermFamily()));
}

void TKyrData::SetCommImage(std::span<const std::uint8_t, TCommTable::Size> src) {
    commTable_.SetImage(src, lowByteFirst(TermFamily()));
}

int TKyrData::ExdTableImage(int index, std::span<std::uint8_t> dest) const {
    // An out-of-range index writes nothing and returns the index itself rather than a byte count.
    if (index < 0 || index >= ExdCount()) return index;
    return ExdTable(index).PutToImage(dest);
}

int TKyrData::NewExdTableImage(std::uint8_t number, std::span<std::uint8_t> dest) {
    TExdTab table(*this);
    table.SetNumber(number);
    return table.PutToImage(dest);
}

bool TKyrData::AddExdTableFromImage(std::span<const std::uint8_t> src) {
    auto table = TExdTab::FromImage(*this, src);
    if (table->Error()) return false;
    AppendExdTable(std::move(table));
    return true;
}

int TKyrData::AddScreenFromImage(std::span<const std::uint8_t> record, int format) {
    int number = -1;
    auto screen = TKyrScreen::FromImage(*this, record, format, number);
    // On a parse error the number filled in by FromImage is returned; success returns
    // ScreenImageAccepted, so callers tell the two cases apart by that constant.
    if (screen->Error()) return number;
    AppendScreen(std::move(screen));
    return ScreenImageAccepted;
}

}  // namespace kyr
