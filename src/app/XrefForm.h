#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

#include "app/MdiChild.h"
#include "edit/CrossReference.h"

class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;
class QTableWidget;

namespace kyr {

class TKyrFileForm;

// The cross-reference of one project window's project: every address its fields, EXD tables
// and communication rows use, sortable by any column, filtered as the user types; uses whose
// addresses overlap another use of the same system and space are marked. A double click (or
// Enter) goes to the use; "Move addresses..." moves the uses of an address range. The list
// is read again whenever the window is activated.
class TXrefForm : public QWidget, public MdiChild {
    Q_OBJECT
public:
    enum Column { ColAddress, ColSystem, ColSpace, ColSize, ColUsedBy, ColRole, ColumnCount };

    explicit TXrefForm(TKyrFileForm& fileForm);
    ~TXrefForm() override;

    // MdiChild
    ChildKind childKind() const override { return ChildKind::Other; }
    void SetLanguageTexts() override;

    // Reads the project's references again and shows them (keeping sort and filter).
    void Refresh();
    // Shows only the rows whose address or "used by" text holds the filter text.
    void ApplyFilter();
    // Goes to the use of a table row (as a double click does).
    void GoToRow(int row);
    // The "Move addresses..." dialog, then the list of changes and the question.
    void MoveBtnClick();
    // Runs a typed move: the preview and the question, then the move. False when it was
    // refused (with its message) or answered No.
    bool MoveAddresses(const TypedMove& typed);

    const std::vector<Reference>& references() const { return refs_; }

    // Wide enough for every column and tall enough for a screenful of rows.
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void subWindowActivated(QMdiSubWindow* window);

    QPointer<TKyrFileForm> fileForm_;
    std::vector<Reference> refs_;
    QLineEdit* filterEdit_;
    QLabel* filterLabel_;
    QTableWidget* grid_;
    QPushButton* moveBtn_;
};

}  // namespace kyr
