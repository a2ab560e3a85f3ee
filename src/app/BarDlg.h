#pragma once

#include "app/FieldForm.h"
#include "edit/TextFieldRules.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace kyr {

// "Bargraph": a bar of a character count that shows a value between two reals.
class TBarForm : public TFieldForm {
    Q_OBJECT
public:
    TBarForm(TFunc& func, const FieldDialogContext& context, QWidget* parent = nullptr);
    void SetLanguageTexts() override;

protected:
    void storeValues(TFunc& target, const SourceRecord& record) const override;

private:
    BarValues values() const;

    QGroupBox* barGroup_;
    QLabel* charCountLabel_;
    QSpinBox* charCountEdit_;
    QGroupBox* rangeGroup_;
    QLabel* beginLabel_;
    QLineEdit* beginEdit_;
    QLabel* endLabel_;
    QLineEdit* endEdit_;
};

}  // namespace kyr
