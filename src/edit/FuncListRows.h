#pragma once

#include <array>
#include <string>
#include <vector>

namespace kyr {

class TFunc;
class TKyrData;
class TKyrScreen;

// The function list of one screen as text: a title row and one row per function in the
// screen's list order. Columns: row number, keyword, position, System, Space, Address
// (with ".bit" for a BIT field outside the PLC's bit spaces) and the edit mode.
enum class FuncListColumn { Number, Keyword, Position, System, Space, Address, Editable };
inline constexpr int FuncListColumnCount = 7;

using FuncListRow = std::array<std::string, FuncListColumnCount>;

// The titles in the current language; the System column is titled with the PLC family's
// long name, the number column has none.
FuncListRow funcListTitles(const TKyrData& data);
// The row of function `index` (0-based; its number column shows index + 1).
FuncListRow funcListRow(const TFunc& func, int index);
std::vector<FuncListRow> funcListRows(const TKyrScreen& screen);

// The top row that brings `row` into view in a table of `rowCount` rows of which
// `visibleRows` are shown from `topRow` on: unchanged while the row is visible, otherwise the
// row is put in the middle, and the top row kept between `firstRow` and the last top row that
// still fills the view.
int topRowShowing(int row, int topRow, int visibleRows, int rowCount, int firstRow = 0);

}  // namespace kyr
