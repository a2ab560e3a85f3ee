#pragma once

#include "app/FieldForm.h"
#include "edit/TextFieldRules.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QSpinBox;

namespace kyr {

// "Text": a text read from the PLC, its character count and whether it is editable.
class TMstrForm : public TFieldForm {
    Q_OBJECT
public:
    TMstrForm(TFunc& func, const FieldDialogContext& context, QWidget* parent = nullptr);
    void SetLanguageTexts() override;

protected:
    SourceValues sourceValues() const override;
    void storeValues(TFunc& target, const SourceRecord& record) const override;

private:
    TextValues values() const;
    void EditableCheckClick();

    QGroupBox* textGroup_;
    QLabel* charCountLabel_;
    QSpinBox* charCountEdit_;
    QGroupBox* editGroup_;
    QCheckBox* editableCheck_;
    QCheckBox* instantEditCheck_;
};

}  // namespace kyr
