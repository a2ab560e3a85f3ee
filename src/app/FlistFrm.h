#pragma once

#include <QWidget>

#include "app/MdiChild.h"

class QTableWidget;

namespace kyr {

class TKyrData;
class TKyrFileForm;
class TKyrScreen;

// The function list: a table of the fields of the project's current screen, one row per
// function in the screen's list order. It follows the current screen, reports its selection
// to the project window (which highlights that field in the screen editor), reorders the
// functions when a row is dragged by its number, and opens a field's dialog on a double click.
class TFuncListForm : public QWidget, public MdiChild {
    Q_OBJECT
public:
    TFuncListForm(TKyrFileForm& owner, TKyrData& project);
    ~TFuncListForm() override;

    // Fills the list for `screen` (also to refresh it); nullptr empties it.
    void ShowFunctions(TKyrScreen* screen);
    TKyrScreen* shownScreen() const { return screen_; }
    // Selects the row of function `index`, scrolled into view; a negative index clears the
    // selection. The project window is not told.
    void SelectFunction(int index);
    // The selected function's index; -1 when none is selected or the window is not active.
    int SelectedFunction() const;
    bool isActiveList() const { return active_; }
    // The title: the project's name, " - Func" and the screen number.
    void SetTitle();

    // MdiChild
    ChildKind childKind() const override { return ChildKind::Other; }
    void SetLanguageTexts() override;
    std::optional<ProjectSummary> projectSummary() const override;
    TKyrFileForm* projectWindow() override { return &owner_; }

    // Wide enough for every column, a few rows high.
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setActive(bool active);
    void fillTitles();
    void StringGrid1SelectCell(int row);
    void StringGrid1RowMoved(int from, int to);
    void StringGrid1DblClick(int row);
    bool StringGrid1KeyDown(int key);
    void closeWindow();
    int functionCount() const;

    TKyrFileForm& owner_;
    TKyrData& project_;
    TKyrScreen* screen_ = nullptr;
    int lastSelectedRow_ = -1;
    bool active_ = false;
    bool filling_ = false;
    bool hooked_ = false;
    QTableWidget* grid_;
};

}  // namespace kyr
