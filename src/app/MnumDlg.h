/*
 * Declares the number field form, a TFieldForm whose widgets edit a number field's display format,
 * conversion, limits, LUMQ zones and edit modes. It overrides checkKind to validate the digit
 * layout and storeValues to write the result. Its private handlers keep those widgets consistent
 * with one another.
 */
#pragma once

#include "app/FieldForm.h"
#include "edit/NumberRules.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace kyr {

// "Number": a number read from the PLC, its display format, conversion, limits (on LUMQ
// terminals the display zones) and edit modes.
class TMnumForm : public TFieldForm {
    Q_OBJECT
public:
    TMnumForm(TFunc& func, const FieldDialogContext& context, QWidget* parent = nullptr);
    void SetLanguageTexts() override;

protected:
    bool checkKind() override;
    void storeValues(TFunc& target, const SourceRecord& record) const override;

private:
    NumberValues values() const;
    NumberFormat format() const;
    void showFormat(const NumberFormat& format);
    void IntDigitsChange(int count);
    void FracDigitsChange(int count);
    void RadixClick(int radix);
    void EditCheckClick();
    void ZoneChange();
    void buildFormatGroup();
    void buildConversionGroup();
    void buildLimitGroup();
    void buildEditGroup();

    // Decides which digit counts and radixes a format may take; built from the widest allowed
    // field and the LUMQ flag.
    NumberDigitRules digitRules_;
    bool lumQ_;
    // True only for the two-colour LUMQ type: it shows the colour panels and makes values() read
    // the green flags.
    bool zoneColours_;
    QGroupBox* formatGroup_;
    QLabel* formatLabel_;
    QComboBox* formatComboBox_;
    QLabel* intDigitsLabel_;
    QSpinBox* intDigitsEdit_;
    QLabel* fracDigitsLabel_;
    QSpinBox* fracDigitsEdit_;
    // Ids 0 to 3 match the Radix values.
    QButtonGroup* radix_;
    QRadioButton* radixRadios_[4];
    QButtonGroup* zeros_;
    QRadioButton* blanksRadio_;
    QRadioButton* zerosRadio_;
    QCheckBox* signCheck_;
    QGroupBox* conversionGroup_;
    QLabel* gainLabel_;
    QLineEdit* gainEdit_;
    QLabel* offsetLabel_;
    QLineEdit* offsetEdit_;
    QGroupBox* limitGroup_;
    QLabel* maxLabel_;
    QLineEdit* maxEdit_;
    QLabel* minLabel_;
    QLineEdit* minEdit_;
    // Indexed by Zone.
    QLabel* zoneLabels_[3];
    QCheckBox* blinkChecks_[3];       // high, middle, low
    QToolButton* colourPanels_[3];    // high, middle, low; checked = green
    QGroupBox* editGroup_;
    QCheckBox* numeralCheck_;
    QCheckBox* upDownCheck_;
    QCheckBox* instantEditCheck_;
    QCheckBox* instantUpdateCheck_;
    QCheckBox* instantEditEndCheck_;
};

}  // namespace kyr
