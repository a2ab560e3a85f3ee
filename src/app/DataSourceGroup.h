#pragma once

#include <QGroupBox>

#include "edit/FieldSource.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace kyr {

// The "Data Source" group of every field dialog: system, space, address, offset, the family-7
// file number and selector boxes, and, where the kind has them, length, coding and sign; the
// data unit always. Under it the field's status-line description, kept up to date.
class TDataSourceGroup : public QGroupBox {
    Q_OBJECT
public:
    struct Parts {
        bool length = false;  // length box and the unit/length rules
        bool coding = false;  // BCD / BIN
        bool sign = false;    // +/-
    };

    TDataSourceGroup(const FieldSourceRules& rules, Parts parts, QWidget* parent = nullptr);

    void load(const SourceValues& values, bool binary, bool sourceSigned);
    SourceValues values() const;
    bool binary() const;
    bool sourceSigned() const;

    void focusBox(SourceBox box);
    void setDescription(const QString& text);
    void SetLanguageTexts();

    QComboBox* spaceComboBox() const { return spaceComboBox_; }
    QWidget* lastEdit() const;

signals:
    void changed();

private:
    void SpaceComboBoxChange();
    void LengthEditChange(int length);
    void UnitClick(int unit);
    void showFamilyBoxes();

    const FieldSourceRules& rules_;
    Parts parts_;
    QLabel* systemLabel_;
    QSpinBox* systemEdit_;
    QLabel* spaceLabel_;
    QComboBox* spaceComboBox_;
    QLabel* fileHeader_;
    QLabel* addressHeader_;
    QLabel* selectorHeader_;
    QLineEdit* fileNumberEdit_;
    QLineEdit* addressEdit_;
    QLineEdit* selectorEdit_;
    QLabel* offsetLabel_;
    QComboBox* offsetSpaceComboBox_;
    QLineEdit* offsetFileNumberEdit_;
    QLineEdit* offsetAddressEdit_;
    QLineEdit* offsetSelectorEdit_;
    QLabel* lengthLabel_;
    QSpinBox* lengthEdit_;
    QButtonGroup* coding_;
    QRadioButton* bcdRadio_;
    QRadioButton* binRadio_;
    QButtonGroup* units_;
    QRadioButton* byteRadio_;
    QRadioButton* wordRadio_;
    QRadioButton* dwordRadio_;
    QCheckBox* signedCheck_;
    QLabel* descriptionLabel_;
};

}  // namespace kyr
