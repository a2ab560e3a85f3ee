#pragma once

#include <QDialog>
#include <memory>

#include "app/DataSourceGroup.h"
#include "app/FieldDialogs.h"
#include "edit/FieldSource.h"

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace kyr {

class TFunc;

// What the five field dialogs share: the function and its context, the data-source group,
// OK and Cancel. OK runs the data-source checks, then the kind's own checks, and only then
// writes the function; Cancel and Escape leave it untouched.
class TFieldForm : public QDialog {
    Q_OBJECT
public:
    TFieldForm(TFunc& func, const FieldDialogContext& context, TDataSourceGroup::Parts parts,
               QWidget* parent);
    ~TFieldForm() override;

    TFunc& func() const { return func_; }
    const FieldDialogContext& context() const { return context_; }
    const FieldSourceRules& rules() const { return rules_; }
    TDataSourceGroup* sourceGroup() const { return source_; }

    // The OK button's work; the dialog closes with OK when every check passed.
    void OkBtnClick();
    virtual void SetLanguageTexts();

protected:
    // The kind's boxes go into `body` (beside or below the data source, as the kind likes).
    QVBoxLayout* body() const { return body_; }
    QHBoxLayout* columns() const { return columns_; }
    // The data-source values with what the kind's boxes add (a text's units).
    virtual SourceValues sourceValues() const;
    // The kind's checks after the data source; false keeps the dialog open.
    virtual bool checkKind() { return true; }
    // Writes the boxes into `target` with the checked data source.
    virtual void storeValues(TFunc& target, const SourceRecord& record) const = 0;
    // Shows the status-line text of the field the boxes describe.
    void updateDescription();
    void showEvent(QShowEvent* event) override;
    void finishLayout();

private:
    TFunc& func_;
    FieldDialogContext context_;
    FieldSourceRules rules_;
    TDataSourceGroup* source_;
    QVBoxLayout* body_;
    QHBoxLayout* columns_;
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
};

}  // namespace kyr
