#pragma once

#include "app/FieldForm.h"
#include "edit/TextFieldRules.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace kyr {

class TTerminalTextEdit;

// "Bit": a lamp, button or switch bound to one bit, with one or two texts in terminal codes.
class TButtForm : public TFieldForm {
    Q_OBJECT
public:
    TButtForm(TFunc& func, const FieldDialogContext& context, QWidget* parent = nullptr);
    void SetLanguageTexts() override;

protected:
    void storeValues(TFunc& target, const SourceRecord& record) const override;

private:
    BitValues values() const;
    BitFunction function() const;
    void FunctionClick();
    void SpaceChange();

    QGroupBox* functionGroup_;
    QButtonGroup* functions_;
    QRadioButton* lampRadio_;
    QRadioButton* buttonRadio_;
    QRadioButton* switchRadio_;
    QGroupBox* textGroup_;
    QLabel* bitPositionLabel_;
    QSpinBox* bitPositionEdit_;
    QLabel* firstTextLabel_;
    TTerminalTextEdit* firstTextEdit_;
    QLabel* secondTextLabel_;
    TTerminalTextEdit* secondTextEdit_;
};

}  // namespace kyr
