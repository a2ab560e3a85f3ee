/*
 * Keeps the sixteen rows of the EXD table editor as texts and runs the checks when a cell is left.
 * Each row carries its cells and, until any of them changes, the stored value it came from, so
 * store writes untouched rows back as they were and rebuilds the others with rowOf. Every change
 * goes through change, which snapshots all rows into the history at the start of an undo step;
 * stepOpen_ joins a typed text and the rewrites of its check into one step. The window loads a
 * table, calls setCell and leaveCell as the user types, answers an Ask through answerDeleteLine
 * and finally calls store.
 */
#include "edit/ExdGrid.h"

#include <algorithm>

#include "edit/ExdTexts.h"
#include "model/AddressNotation.h"
#include "model/DataClass.h"
#include "model/ExdTab.h"

namespace kyr {

namespace {

constexpr int FamilyHitachiEc = 6;
constexpr int FamilyAllenBradley = 7;
// Empty text returned by reference where a row or column has none.
const std::string NoText;

std::string lines(std::string_view first, std::string_view second) {
    return std::string(first) + "\n" + std::string(second);
}

}  // namespace

ExdGrid::ExdGrid(const TKyrData& data) : data_(data), rules_(data) {}

void ExdGrid::load(const TExdTab& table) {
    for (int row = 0; row < RowCount; ++row) {
        const ExdRowValue value{table.System(row), table.Space(row), table.Address(row)};
        Row& r = rows_[static_cast<std::size_t>(row)];
        r.cells = rules_.cellsOf(value);
        r.original = value;
    }
    // A new table starts a fresh history, so undo cannot reach the previous table's rows.
    history_.clear();
    stepOpen_ = false;
}

const ExdCells& ExdGrid::cells(int row) const {
    // An out-of-range row yields empty cells instead of indexing past the array.
    static const ExdCells none;
    return valid(row) ? rows_[static_cast<std::size_t>(row)].cells : none;
}

const std::string& ExdGrid::cell(int row, ExdColumn column) const {
    const ExdCells& c = cells(row);
    switch (column) {
        case ExdColumn::System:
            return c.system;
        case ExdColumn::Space:
            return c.space;
        case ExdColumn::Address:
            return c.address;
    }
    // Reached only for a value outside the three enumerators.
    return NoText;
}

std::string& ExdGrid::text(int row, ExdColumn column) {
    // No bounds check: callers pass only rows that valid accepted.
    ExdCells& c = rows_[static_cast<std::size_t>(row)].cells;
    if (column == ExdColumn::System) return c.system;
    return column == ExdColumn::Space ? c.space : c.address;
}

void ExdGrid::beginChange() {
    // One snapshot per step, so later changes in the same step are undone together.
    if (stepOpen_) return;
    history_.push_back(rows_);
    stepOpen_ = true;
}

void ExdGrid::change(int row, ExdColumn column, std::string value) {
    std::string& target = text(row, column);
    // An unchanged text records no undo step and keeps the row's stored value.
    if (target == value) return;
    beginChange();
    target = std::move(value);
    // Once edited, the row is rebuilt from its cells by store.
    rows_[static_cast<std::size_t>(row)].original.reset();
}

void ExdGrid::setCell(int row, ExdColumn column, std::string_view value) {
    if (!valid(row) || text(row, column) == value) return;
    // Closing first makes each typed text its own undo step; change leaves it open so the check in
    // leaveCell joins it.
    closeStep();
    change(row, column, std::string(value));
}

ExdCellCheck ExdGrid::leaveCell(int row, ExdColumn column) {
    if (!valid(row)) return {};
    // Blank removal joins the open step as well.
    change(row, column, removeBlanks(text(row, column)));
    ExdCellCheck check;
    switch (column) {
        case ExdColumn::System:
            check = checkSystem(row);
            break;
        case ExdColumn::Space:
            check = checkSpace(row);
            break;
        case ExdColumn::Address:
            check = checkAddress(row);
            break;
    }
    // After Ask the step stays open so a No answer can restore the rows from before the typing.
    if (check.result != EditResult::Ask) closeStep();
    return check;
}

ExdCellCheck ExdGrid::answerDeleteLine(int row, bool yes) {
    if (!valid(row)) return {};
    if (yes) {
        change(row, ExdColumn::Space, {});
        change(row, ExdColumn::Address, {});
        closeStep();
        return {};
    }
    if (stepOpen_) {
        // The snapshot holds the rows from before the open step began, so the System cell and
        // whatever the check rewrote come back; with no open step nothing is restored.
        rows_ = history_.back();
        history_.pop_back();
    }
    closeStep();
    // An empty message: the selection returns to System and nothing is shown.
    return refuse(row, ExdColumn::System, {});
}

ExdCellCheck ExdGrid::refuse(int row, ExdColumn column, std::string message) const {
    return {EditResult::Refused, std::move(message), row, column};
}

std::optional<int> ExdGrid::rowSpaceCode(int row) const {
    const std::string& space = cell(row, ExdColumn::Space);
    if (space.empty()) return std::nullopt;
    return rules_.spaceCode(space);
}

ExdCellCheck ExdGrid::checkSystem(int row) {
    const ExdCells& c = cells(row);
    if (c.system.empty()) {
        if (c.space.empty() && c.address.empty()) return {};
        const std::string question = std::string(tr(exdtexts::DeleteLinePrefix)) +
                                     std::to_string(row + 1) +
                                     std::string(tr(exdtexts::DeleteLineSuffix));
        return {EditResult::Ask, question, row, ExdColumn::System};
    }
    if (!rules_.hasSystemNumbers()) {
        // Without system numbers any typed text becomes "*".
        change(row, ExdColumn::System, "*");
    } else {
        const auto system = rules_.parseSystem(c.system);
        if (!system) {
            const std::string expected = std::string(tr(exdtexts::Expected)) +
                                         std::to_string(rules_.lowestSystem()) + ".." +
                                         std::to_string(rules_.highestSystem());
            return refuse(row, ExdColumn::System, lines(tr(exdtexts::BadNumberEntry), expected));
        }
        // Rewrites the number in plain decimal, e.g. "007" becomes "7".
        change(row, ExdColumn::System, std::to_string(*system));
    }
    const bool hasAbove = row > 0;
    // A new row copies the Space of the row above, or takes the family's default when there is no
    // row above or its Space is empty.
    if (cells(row).space.empty()) {
        const std::string& above = hasAbove ? cells(row - 1).space : NoText;
        change(row, ExdColumn::Space, above.empty() ? rules_.defaultSpaceText() : above);
    }
    if (cells(row).address.empty()) {
        // Row 0 has no row above, so nextAddress gets empty cells and returns the space's first
        // address.
        const ExdCells& above = hasAbove ? cells(row - 1) : ExdCells{};
        change(row, ExdColumn::Address,
               rules_.nextAddress(above.space, above.address, rowSpaceCode(row)));
    }
    return {};
}

ExdCellCheck ExdGrid::checkSpace(int row) {
    const std::string& typed = cells(row).space;
    if (typed.empty()) return {};
    const auto space = rules_.parseSpace(typed);
    if (!space) return refuse(row, ExdColumn::Space, std::string(tr(exdtexts::BadSpaceEntry)));
    change(row, ExdColumn::Space, rules_.spaceText(*space));

    const std::string& address = cells(row).address;
    if (rules_.family() == FamilyAllenBradley && !address.empty()) {
        // The family-7 Address follows the new space: "12" becomes "12.0" in a space with a
        // sub-element, "12.1" becomes "12" in one without.
        const bool withSelector = family7HasSelector(space->code);
        const auto dot = address.find('.');
        if (withSelector && dot == std::string::npos) change(row, ExdColumn::Address, address + ".0");
        if (!withSelector && dot != std::string::npos)
            change(row, ExdColumn::Address, address.substr(0, dot));
    }
    // A family-6 address the new space does not take sends the selection to Address with no
    // message.
    if (rules_.family() == FamilyHitachiEc && !address.empty() &&
        !rules_.parseAddress(space->code, address))
        return refuse(row, ExdColumn::Address, {});
    return {};
}

ExdCellCheck ExdGrid::checkAddress(int row) {
    const std::string& typed = cells(row).address;
    if (typed.empty()) return {};
    const auto space = rowSpaceCode(row);
    const auto address = rules_.parseAddress(space, typed);
    if (!address)
        return refuse(row, ExdColumn::Address,
                      lines(tr(exdtexts::BadNumberEntry), rules_.expectedAddress(space)));
    // Stored in the shown form, e.g. decimal "0012" becomes "12".
    change(row, ExdColumn::Address, rules_.addressText(space, *address));
    return {};
}

bool ExdGrid::moveRow(int from, int to) {
    if (!valid(from) || !valid(to) || from == to) return false;
    // A move is its own undo step, closed on both sides so no cell edit joins it.
    closeStep();
    beginChange();
    const auto first = rows_.begin();
    // Moving 2 to 5 shifts rows 3..5 up one and puts the old row 2 at 5; moving up rotates the
    // other way, and each row keeps its stored value.
    if (from < to) std::rotate(first + from, first + from + 1, first + to + 1);
    else std::rotate(first + to, first + from, first + from + 1);
    closeStep();
    return true;
}

bool ExdGrid::undo() {
    if (history_.empty()) return false;
    rows_ = history_.back();
    history_.pop_back();
    // The next change opens a new step rather than joining the one just undone.
    closeStep();
    return true;
}

void ExdGrid::store(TExdTab& table) const {
    for (int row = 0; row < RowCount; ++row) {
        const Row& r = rows_[static_cast<std::size_t>(row)];
        // Untouched rows keep their stored value exactly; edited ones are rebuilt from the cells.
        const ExdRowValue value = r.original.value_or(rules_.rowOf(r.cells));
        table.SetRow(row, value.system, value.space, value.address);
    }
}

}  // namespace kyr
