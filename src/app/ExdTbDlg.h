#pragma once

#include <QDialog>
#include <QPointer>

#include "edit/ExdGrid.h"

class QAction;
class QLineEdit;
class QPushButton;

namespace kyr {

class TExdTab;
class TExdGridWidget;
class TKyrData;

// The EXD table editor: the table's number, name and 16 rows of System, Space and Address,
// edited in place in a grid whose rows can be dragged by their number. Each cell is checked
// (and completed, normalised) when it is left; only OK writes the dialog's content back into
// the table, Cancel leaves it untouched. Ctrl+Z takes back the last cell change.
class TExdTabForm : public QDialog {
    Q_OBJECT
public:
    TExdTabForm(TExdTab& table, TKyrData& data, QWidget* parent);
    ~TExdTabForm() override;

    const ExdGrid& grid() const { return grid_; }

    // The OK button's work: the table number and the current cell are checked, then the
    // table is written and the dialog closes with OK.
    void OkBtnClick();
    // The check of the table number box when it is left; false keeps the focus there.
    bool TabNoEditExit();
    // The check of the grid's current cell (when the grid is left); false puts the focus
    // back on the cell the check names.
    bool StringGrid1Exit();
    // Takes back the last cell change.
    void UndoCellChange();
    void SetLanguageTexts();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void StringGrid1SelectCell(int row, int column, int previousRow, int previousColumn);
    void StringGrid1RowMoved(int logical, int oldVisual, int newVisual);
    void cellEdited(int row, int column);
    void focusChanged(QWidget* old, QWidget* now);
    // Runs the check of a cell and shows its message or question; true when it passed.
    bool checkCell(int row, ExdColumn column);
    // The open editor's text into the grid's cell.
    void takeEditorText();
    void fillGrid();
    void editCell(int row, ExdColumn column);
    bool inGrid(const QWidget* widget) const;

    TExdTab& table_;
    TKyrData& data_;
    ExdGrid grid_;
    TExdGridWidget* stringGrid1_;
    QLineEdit* tabNoEdit_;
    QLineEdit* commentEdit_;
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
    QAction* undoAction_;
    QMetaObject::Connection focusConnection_;
    bool filling_ = false;   // the grid's texts are being set from the model
    bool checking_ = false;  // a check (with its boxes) is running
};

}  // namespace kyr
