/*
 * Builds the function list's text rows for one screen and works out scrolling for a table of such
 * rows. Every reference cell comes from the ReferenceText field texts for the source reference.
 * Rows follow the screen's index order.
 */
#include "edit/FuncListRows.h"

#include <algorithm>

#include "edit/FuncListTexts.h"
#include "edit/ReferenceText.h"
#include "model/DataClass.h"
#include "model/Func.h"
#include "model/Screen.h"

namespace kyr {

namespace t = funclisttexts;

namespace {

// Turns a column into its array index, relying on the enumerators running 0..6 in the same order
// as the row array.
std::size_t at(FuncListColumn column) { return static_cast<std::size_t>(column); }

}  // namespace

FuncListRow funcListTitles(const TKyrData& data) {
    FuncListRow titles;
    titles[at(FuncListColumn::Keyword)] = tr(t::Func);
    titles[at(FuncListColumn::Position)] = tr(t::Pos);
    titles[at(FuncListColumn::System)] = data.FamilyLongName();
    titles[at(FuncListColumn::Space)] = tr(t::Space);
    titles[at(FuncListColumn::Address)] = tr(t::Address);
    titles[at(FuncListColumn::Editable)] = tr(t::Editable);
    return titles;
}

FuncListRow funcListRow(const TFunc& func, int index) {
    FuncListRow row;
    row[at(FuncListColumn::Number)] = std::to_string(index + 1);
    row[at(FuncListColumn::Keyword)] = func.Keyword();
    row[at(FuncListColumn::Position)] = std::to_string(func.Position());
    row[at(FuncListColumn::System)] = fieldSystemText(func, FieldRef::Source);
    row[at(FuncListColumn::Space)] = fieldSpaceText(func, FieldRef::Source);
    row[at(FuncListColumn::Address)] = fieldAddressText(func, FieldRef::Source);
    row[at(FuncListColumn::Editable)] = func.EditModeText();
    return row;
}

std::vector<FuncListRow> funcListRows(const TKyrScreen& screen) {
    std::vector<FuncListRow> rows;
    rows.reserve(static_cast<std::size_t>(screen.FuncCount()));
    for (int i = 0; i < screen.FuncCount(); ++i) rows.push_back(funcListRow(screen.Func(i), i));
    return rows;
}

int topRowShowing(int row, int topRow, int visibleRows, int rowCount, int firstRow) {
    if (row >= topRow && row < topRow + visibleRows) return topRow;
    // The last top row that still fills the view, never below firstRow when the table is shorter
    // than the view. Example: row 95, 20 visible, 100 rows gives 95 - 10 = 85, clamped to 80.
    const int lastTop = std::max(firstRow, rowCount - visibleRows);
    return std::clamp(row - visibleRows / 2, firstRow, lastTop);
}

}  // namespace kyr
