#include "model/CommTableText.h"

#include <algorithm>

#include "model/Charset.h"
#include "model/DataClass.h"
#include "model/ProjectTexts.h"
#include "model/TermTypes.h"
#include "model/TextNumbers.h"
#include "model/Texts.h"
#include "model/UserDialog.h"

namespace kyr {

namespace {

constexpr int InpRow = 5;

}  // namespace

int CommRowsWritten(const TKyrData& data) {
    if (data.TermType() == term::KyrB && data.Setup().IoBoard() != 4) return InpRow;
    return data.LastCommRow() + 1;
}

void WriteCommTableSection(const TKyrData& data, std::string& out) {
    out += "[Tables]\r\n";
    const TCommTable& table = data.CommTable();
    const int rows = CommRowsWritten(data);
    for (int row = 0; row < rows; ++row) {
        out += ' ';
        out += commRowInfo(row).fileName;
        out += ' ' + std::to_string(table.System(row)) + ' ' + std::to_string(table.Space(row)) +
               ' ' + std::to_string(table.Begin(row)) + "\r\n";
    }
}

namespace {

// The section line (0 for the header) of the character at `offset`.
int lineAt(std::string_view section, std::size_t offset) {
    return static_cast<int>(std::count(section.begin(),
                                       section.begin() + static_cast<std::ptrdiff_t>(offset), '\r'));
}

// Moves `pos` to the start of the line after the one it is on.
void skipRestOfLine(std::string_view section, std::size_t& pos) {
    const std::size_t cr = section.find('\r', pos);
    pos = cr == std::string_view::npos ? section.size() : cr + 1;
}

}  // namespace

bool ReadCommTableSection(TKyrData& data, std::string_view section, TextFault& fault) {
    TCommTable& table = data.CommTable();
    for (int row = 0; row < TCommTable::RowCount; ++row) {
        table.SetSystem(row, TCommTable::SystemUnused);
        table.SetSpace(row, TCommTable::SpaceTerminal);
    }
    // Each row is a name and three numbers; blanks, tabs and line ends all separate them, so
    // the numbers may stand on the lines after the name. What follows the third number on
    // its line is not read.
    std::size_t pos = 0;
    skipRestOfLine(section, pos);
    for (;;) {
        const std::string_view name = NextToken(section, pos);
        if (name.empty()) return true;
        const int nameLine = lineAt(section, static_cast<std::size_t>(name.data() - section.data()));
        const int row = commRowByName(name);
        if (row < 0 || row > data.LastCommRow()) {
            showWarning(tr(texts::TitleWarning),
                        std::string(tr(texts::BadCommTableName)) + cp1250ToUtf8(name));
            skipRestOfLine(section, pos);
            continue;
        }
        std::int32_t values[3] = {};
        for (auto& value : values) {
            const std::string_view token = NextToken(section, pos);
            if (token.empty()) {
                fault = TextFault{nameLine, {}};
                return false;
            }
            const auto number = ParseInteger(token);
            if (!number) {
                fault = TextFault{
                    lineAt(section, static_cast<std::size_t>(token.data() - section.data())),
                    std::string(token)};
                return false;
            }
            value = *number;
        }
        table.SetRow(row, static_cast<std::int8_t>(values[0] & 0xFF),
                     static_cast<std::uint8_t>(values[1] & 0xFF),
                     static_cast<std::uint16_t>(values[2] & 0xFFFF));
        skipRestOfLine(section, pos);
    }
}

}  // namespace kyr
