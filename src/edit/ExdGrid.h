#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/EditResult.h"
#include "edit/ExdCellRules.h"

namespace kyr {

class TExdTab;
class TKyrData;

// The editable columns of the EXD table editor's grid (column 0 is the row number).
enum class ExdColumn { System = 1, Space = 2, Address = 3 };

// The outcome of leaving a cell. Done: the selection may move (cells may have been completed
// or rewritten). Refused: the selection goes to `row`/`column` and `message` is shown (an
// empty message: nothing is shown). Ask: `message` is the delete-line question; the answer
// goes to answerDeleteLine.
struct ExdCellCheck {
    EditResult result = EditResult::Done;
    std::string message;
    int row = 0;
    ExdColumn column = ExdColumn::System;
};

// The EXD table editor's grid without a window: the 16 rows as cell texts, the check of a
// cell when it is left (blank removal, range checks, completion of a new row from the row
// above, the Allen-Bradley Space/Address interplay), row moves, undo of cell changes, and the
// conversion back into the table. Rows are 0..15 here; the window shows them as 1..16.
class ExdGrid {
public:
    static constexpr int RowCount = 16;

    explicit ExdGrid(const TKyrData& data);

    const ExdCellRules& rules() const { return rules_; }

    // Cells of the table's rows; the undo history starts empty.
    void load(const TExdTab& table);
    const ExdCells& cells(int row) const;
    const std::string& cell(int row, ExdColumn column) const;

    // A typed cell text; a change is one undo step, which the check of the cell joins.
    void setCell(int row, ExdColumn column, std::string_view text);
    // The check of a cell that is being left.
    ExdCellCheck leaveCell(int row, ExdColumn column);
    // The answer to the delete-line question: Yes empties the row's Space and Address (Done);
    // No puts the System cell back as it was and the check fails without a message.
    ExdCellCheck answerDeleteLine(int row, bool yes);

    // Moves a row with its three cells; false (nothing done) for a bad index or no move.
    bool moveRow(int from, int to);

    bool canUndo() const { return !history_.empty(); }
    // Puts back the cells as they were before the last change; false when there is none.
    bool undo();

    // Writes the rows into the table (the number and name are the window's). A row whose
    // cells are still those the table gave is written back unchanged.
    void store(TExdTab& table) const;

private:
    struct Row {
        ExdCells cells;
        std::optional<ExdRowValue> original;  // while the cells are the table's own
    };
    using Rows = std::array<Row, RowCount>;

    static bool valid(int row) { return row >= 0 && row < RowCount; }
    std::string& text(int row, ExdColumn column);
    // Records the state before a change unless the open step already holds it.
    void beginChange();
    void change(int row, ExdColumn column, std::string value);
    void closeStep() { stepOpen_ = false; }

    ExdCellCheck checkSystem(int row);
    ExdCellCheck checkSpace(int row);
    ExdCellCheck checkAddress(int row);
    ExdCellCheck refuse(int row, ExdColumn column, std::string message) const;
    std::optional<int> rowSpaceCode(int row) const;

    const TKyrData& data_;
    ExdCellRules rules_;
    Rows rows_{};
    std::vector<Rows> history_;
    bool stepOpen_ = false;
};

}  // namespace kyr
