/*
 * A group box collects where a field's data comes from: system, memory space with address, file
 * number and selector, an offset in the same shape, plus length, coding, unit and sign. The
 * constructor builds and lays out all widgets, and parts and the rules object decide which rows
 * can show. load fills the widgets with the group's own signals blocked; values, binary and
 * sourceSigned read them back. Edits surface as the changed signal, and space, length and unit
 * edits first pass through handlers that refresh boxes or enforce rules. rules_ is a reference, so
 * the FieldSourceRules object must outlive this widget.
 */
#include "app/DataSourceGroup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "edit/FieldDialogTexts.h"
#include "model/UserDialog.h"
#include "qt/QtText.h"

namespace kyr {

namespace {

// Widths are given in characters and are used only to size the edits. The address edits later lift
// their length limit to 32.
constexpr int FileNumberChars = 3;
constexpr int SelectorChars = 1;
constexpr int AddressChars = 8;

// Returns the same typed pointer so a widget can be created, named and stored in one expression.
template <typename W>
W* named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

QLineEdit* smallEdit(QWidget* parent, const char* name, int chars) {
    auto* edit = named(new QLineEdit(parent), name);
    edit->setMaxLength(chars);
    // Sizes the edit for chars plus two digits of the current font. For example, a 3-character
    // file number edit is as wide as "00000".
    const int width = edit->fontMetrics().horizontalAdvance(QString(chars + 2, QLatin1Char('0')));
    edit->setMinimumWidth(width);
    edit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return edit;
}

}  // namespace

// Every widget is created with this group as parent, so Qt owns and deletes them with the group.
TDataSourceGroup::TDataSourceGroup(const FieldSourceRules& rules, Parts parts, QWidget* parent)
    : QGroupBox(parent), rules_(rules), parts_(parts) {
    setObjectName("DataSourceGroup");
    systemLabel_ = named(new QLabel(this), "SystemLabel");
    systemEdit_ = named(new QSpinBox(this), "SystemEdit");
    // Taking the max keeps the range valid when the rules report a highest system below the
    // lowest. For example, lowest 1 and highest 0 gives the range 1..1.
    systemEdit_->setRange(rules.lowestSystem(), std::max(rules.lowestSystem(), rules.highestSystem()));
    systemLabel_->setBuddy(systemEdit_);

    spaceLabel_ = named(new QLabel(this), "SpaceLabel");
    spaceComboBox_ = named(new QComboBox(this), "SpaceComboBox");
    // Items are added in the rules' order, so a combo index is the space index that values stores
    // and showFamilyBoxes passes back to rules_.
    for (std::string_view name : rules.spaceNames()) spaceComboBox_->addItem(qs(name));
    spaceLabel_->setBuddy(spaceComboBox_);
    fileHeader_ = named(new QLabel(this), "FileNumberLabel");
    addressHeader_ = named(new QLabel(this), "AddressLabel");
    selectorHeader_ = named(new QLabel(this), "SelectorLabel");
    fileNumberEdit_ = smallEdit(this, "FileNumberEdit", FileNumberChars);
    addressEdit_ = smallEdit(this, "AddressEdit", AddressChars);
    // Overrides the 8-character limit set by smallEdit while keeping the 8-character width.
    addressEdit_->setMaxLength(32);
    selectorEdit_ = smallEdit(this, "SelectorEdit", SelectorChars);
    addressHeader_->setBuddy(addressEdit_);

    offsetLabel_ = named(new QLabel(this), "OffsetLabel");
    offsetSpaceComboBox_ = named(new QComboBox(this), "OffsetSpaceComboBox");
    for (std::string_view name : rules.offsetSpaceNames()) offsetSpaceComboBox_->addItem(qs(name));
    offsetLabel_->setBuddy(offsetSpaceComboBox_);
    offsetFileNumberEdit_ = smallEdit(this, "OffsetFileNumberEdit", FileNumberChars);
    offsetAddressEdit_ = smallEdit(this, "OffsetAddressEdit", AddressChars);
    offsetAddressEdit_->setMaxLength(32);
    offsetSelectorEdit_ = smallEdit(this, "OffsetSelectorEdit", SelectorChars);

    lengthLabel_ = named(new QLabel(this), "LengthLabel");
    lengthEdit_ = named(new QSpinBox(this), "LengthEdit");
    lengthEdit_->setRange(SmallestSourceLength, LargestSourceLength);
    lengthLabel_->setBuddy(lengthEdit_);
    coding_ = new QButtonGroup(this);
    bcdRadio_ = named(new QRadioButton(this), "BcdRadioButton");
    binRadio_ = named(new QRadioButton(this), "BinRadioButton");
    // binary reads the BIN radio directly, so these ids matter only for the idClicked connection.
    coding_->addButton(bcdRadio_, 0);
    coding_->addButton(binRadio_, 1);
    units_ = new QButtonGroup(this);
    byteRadio_ = named(new QRadioButton(this), "ByteRadioButton");
    wordRadio_ = named(new QRadioButton(this), "WordRadioButton");
    dwordRadio_ = named(new QRadioButton(this), "DwordRadioButton");
    // Button ids equal the DataUnit values, so checkedId can be cast straight back to a DataUnit.
    units_->addButton(byteRadio_, static_cast<int>(DataUnit::Byte));
    units_->addButton(wordRadio_, static_cast<int>(DataUnit::Word));
    units_->addButton(dwordRadio_, static_cast<int>(DataUnit::Dword));
    signedCheck_ = named(new QCheckBox(this), "SignedCheckBox");
    descriptionLabel_ = named(new QLabel(this), "DescriptionLabel");
    descriptionLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = descriptionLabel_->font();
    bold.setBold(true);
    descriptionLabel_->setFont(bold);

    auto* grid = new QGridLayout;
    grid->addWidget(systemLabel_, 0, 0);
    grid->addWidget(systemEdit_, 0, 1, Qt::AlignLeft);
    grid->addWidget(fileHeader_, 1, 2);
    grid->addWidget(addressHeader_, 1, 3);
    grid->addWidget(selectorHeader_, 1, 4);
    grid->addWidget(spaceLabel_, 2, 0);
    grid->addWidget(spaceComboBox_, 2, 1);
    grid->addWidget(fileNumberEdit_, 2, 2);
    grid->addWidget(addressEdit_, 2, 3);
    grid->addWidget(selectorEdit_, 2, 4);
    grid->addWidget(offsetLabel_, 3, 0);
    grid->addWidget(offsetSpaceComboBox_, 3, 1);
    grid->addWidget(offsetFileNumberEdit_, 3, 2);
    grid->addWidget(offsetAddressEdit_, 3, 3);
    grid->addWidget(offsetSelectorEdit_, 3, 4);
    // The address column takes all spare width.
    grid->setColumnStretch(3, 1);

    auto* unitRow = new QHBoxLayout;
    unitRow->addWidget(lengthLabel_);
    unitRow->addWidget(lengthEdit_);
    unitRow->addSpacing(12);
    unitRow->addWidget(bcdRadio_);
    unitRow->addWidget(binRadio_);
    unitRow->addSpacing(12);
    unitRow->addWidget(byteRadio_);
    unitRow->addWidget(wordRadio_);
    unitRow->addWidget(dwordRadio_);
    unitRow->addSpacing(12);
    unitRow->addWidget(signedCheck_);
    unitRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(unitRow);
    layout->addWidget(descriptionLabel_);

    // Parts hide length, coding and sign, but the three unit radios stay visible in every
    // configuration.
    lengthLabel_->setVisible(parts.length);
    lengthEdit_->setVisible(parts.length);
    bcdRadio_->setVisible(parts.coding);
    binRadio_->setVisible(parts.coding);
    signedCheck_->setVisible(parts.sign);
    systemLabel_->setVisible(rules.systemVisible());
    systemEdit_->setVisible(rules.systemVisible());

    // The chain includes one radio per button group, bcdRadio_ and byteRadio_, as that group's
    // stop.
    setTabOrder(systemEdit_, spaceComboBox_);
    setTabOrder(spaceComboBox_, fileNumberEdit_);
    setTabOrder(fileNumberEdit_, addressEdit_);
    setTabOrder(addressEdit_, selectorEdit_);
    setTabOrder(selectorEdit_, offsetSpaceComboBox_);
    setTabOrder(offsetSpaceComboBox_, offsetFileNumberEdit_);
    setTabOrder(offsetFileNumberEdit_, offsetAddressEdit_);
    setTabOrder(offsetAddressEdit_, offsetSelectorEdit_);
    setTabOrder(offsetSelectorEdit_, lengthEdit_);
    setTabOrder(lengthEdit_, bcdRadio_);
    setTabOrder(bcdRadio_, byteRadio_);
    setTabOrder(byteRadio_, signedCheck_);

    const auto emitChanged = [this] { emit changed(); };
    connect(systemEdit_, &QSpinBox::valueChanged, this, emitChanged);
    // Space changes go through SpaceComboBoxChange so enablement is refreshed before listeners
    // hear changed.
    connect(spaceComboBox_, &QComboBox::currentIndexChanged, this, [this] { SpaceComboBoxChange(); });
    connect(offsetSpaceComboBox_, &QComboBox::currentIndexChanged, this,
            [this] { SpaceComboBoxChange(); });
    for (QLineEdit* edit : {fileNumberEdit_, addressEdit_, selectorEdit_, offsetFileNumberEdit_,
                            offsetAddressEdit_, offsetSelectorEdit_})
        connect(edit, &QLineEdit::textChanged, this, emitChanged);
    connect(lengthEdit_, &QSpinBox::valueChanged, this, &TDataSourceGroup::LengthEditChange);
    connect(units_, &QButtonGroup::idClicked, this, &TDataSourceGroup::UnitClick);
    connect(coding_, &QButtonGroup::idClicked, this, emitChanged);
    connect(signedCheck_, &QCheckBox::toggled, this, emitChanged);
    // Runs once after the combos are filled, so box state matches their initial index. That index
    // is -1 when the rules supply no names.
    showFamilyBoxes();
    SetLanguageTexts();
}

// Family 7 alone decides whether the file number and selector boxes and headers appear at all. The
// chosen space and offset space then decide which of them accept input. The main address edit is
// never disabled, while the offset address is disabled when the offset space maps to
// NoOffsetSpace.
void TDataSourceGroup::showFamilyBoxes() {
    const int index = spaceComboBox_->currentIndex();
    const int offsetIndex = offsetSpaceComboBox_->currentIndex();
    const bool file = rules_.fileNumberVisible(index);
    const bool offsetFile = rules_.offsetFileNumberVisible(offsetIndex);
    const bool family7 = rules_.family() == 7;
    fileHeader_->setVisible(family7);
    selectorHeader_->setVisible(family7);
    fileNumberEdit_->setVisible(family7);
    selectorEdit_->setVisible(family7);
    offsetFileNumberEdit_->setVisible(family7);
    offsetSelectorEdit_->setVisible(family7);
    fileNumberEdit_->setEnabled(file);
    selectorEdit_->setEnabled(rules_.selectorVisible(index));
    offsetFileNumberEdit_->setEnabled(offsetFile);
    offsetSelectorEdit_->setEnabled(rules_.offsetSelectorVisible(offsetIndex));
    offsetAddressEdit_->setEnabled(rules_.offsetSpaceCode(offsetIndex) != NoOffsetSpace);
}

void TDataSourceGroup::SpaceComboBoxChange() {
    showFamilyBoxes();
    emit changed();
}

void TDataSourceGroup::LengthEditChange(int length) {
    // With no unit checked, checkedId is -1 and the unit with value 0 is used.
    const auto unit = static_cast<DataUnit>(std::max(units_->checkedId(), 0));
    const int limited = limitLength(unit, length);
    // Writing back the limited value makes valueChanged fire again, re-entering this slot with the
    // new length, which then emits changed. Returning here avoids a second emission for the same
    // edit.
    if (limited != length) {
        lengthEdit_->setValue(limited);
        return;
    }
    emit changed();
}

// Without a length box there is no unit/length rule to apply.
void TDataSourceGroup::UnitClick(int unit) {
    if (!parts_.length) {
        emit changed();
        return;
    }
    const UnitChoice choice = chooseUnit(static_cast<DataUnit>(unit), lengthEdit_->value());
    // On refusal the group beeps and checks the unit chooseUnit returned. setChecked does not emit
    // idClicked, so this slot is not re-entered.
    if (choice.result == EditResult::Refused) {
        dialogs().beep();
        units_->button(static_cast<int>(choice.unit))->setChecked(true);
    }
    emit changed();
}

void TDataSourceGroup::load(const SourceValues& v, bool binary, bool sourceSigned) {
    // Blocks only this group's own signals. Child widgets still fire, so the handlers run and may
    // clamp the length or refresh boxes, but their changed emissions are swallowed.
    const QSignalBlocker block(this);
    systemEdit_->setValue(v.system);
    spaceComboBox_->setCurrentIndex(v.spaceIndex);
    addressEdit_->setText(qs(v.address));
    fileNumberEdit_->setText(qs(v.fileNumber));
    selectorEdit_->setText(qs(v.selector));
    offsetSpaceComboBox_->setCurrentIndex(v.offsetSpaceIndex);
    offsetAddressEdit_->setText(qs(v.offsetAddress));
    offsetFileNumberEdit_->setText(qs(v.offsetFileNumber));
    offsetSelectorEdit_->setText(qs(v.offsetSelector));
    // A unit with no button leaves the previous choice checked. The unit is set before the length
    // so that LengthEditChange limits the loaded length against the loaded unit.
    if (QAbstractButton* b = units_->button(static_cast<int>(v.unit))) b->setChecked(true);
    lengthEdit_->setValue(v.length);
    (binary ? binRadio_ : bcdRadio_)->setChecked(true);
    signedCheck_->setChecked(sourceSigned);
    // Needed because setCurrentIndex with an unchanged index emits nothing, which would leave the
    // boxes from an earlier state.
    showFamilyBoxes();
}

SourceValues TDataSourceGroup::values() const {
    SourceValues v;
    v.system = systemEdit_->value();
    v.spaceIndex = spaceComboBox_->currentIndex();
    v.address = us(addressEdit_->text());
    v.fileNumber = us(fileNumberEdit_->text());
    v.selector = us(selectorEdit_->text());
    v.offsetSpaceIndex = offsetSpaceComboBox_->currentIndex();
    v.offsetAddress = us(offsetAddressEdit_->text());
    v.offsetFileNumber = us(offsetFileNumberEdit_->text());
    v.offsetSelector = us(offsetSelectorEdit_->text());
    v.length = lengthEdit_->value();
    // Uses the same fallback to the unit with value 0 as LengthEditChange when no radio is
    // checked.
    v.unit = static_cast<DataUnit>(std::max(units_->checkedId(), 0));
    return v;
}

bool TDataSourceGroup::binary() const { return binRadio_->isChecked(); }
bool TDataSourceGroup::sourceSigned() const { return signedCheck_->isChecked(); }

QWidget* TDataSourceGroup::lastEdit() const { return offsetSelectorEdit_; }

// SourceBox::None leaves focus where it is. A line edit also gets its whole text selected, so
// typing replaces it.
void TDataSourceGroup::focusBox(SourceBox box) {
    QWidget* target = nullptr;
    switch (box) {
        case SourceBox::System: target = systemEdit_; break;
        case SourceBox::Space: target = spaceComboBox_; break;
        case SourceBox::Address: target = addressEdit_; break;
        case SourceBox::FileNumber: target = fileNumberEdit_; break;
        case SourceBox::Selector: target = selectorEdit_; break;
        case SourceBox::OffsetSpace: target = offsetSpaceComboBox_; break;
        case SourceBox::OffsetAddress: target = offsetAddressEdit_; break;
        case SourceBox::OffsetFileNumber: target = offsetFileNumberEdit_; break;
        case SourceBox::OffsetSelector: target = offsetSelectorEdit_; break;
        case SourceBox::Length: target = lengthEdit_; break;
        case SourceBox::None: break;
    }
    if (target == nullptr) return;
    target->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->selectAll();
}

void TDataSourceGroup::setDescription(const QString& text) { descriptionLabel_->setText(text); }

// Only captions are set here; the description label is filled solely through setDescription.
void TDataSourceGroup::SetLanguageTexts() {
    namespace t = fielddlgtexts;
    setTitle(qtr(t::DataSource));
    systemLabel_->setText(qtr(t::System));
    spaceLabel_->setText(qtr(t::Space));
    fileHeader_->setText(qtr(t::FileNumber));
    addressHeader_->setText(qtr(t::Address));
    selectorHeader_->setText(qtr(t::Selector));
    offsetLabel_->setText(qtr(t::OffsetSpace));
    lengthLabel_->setText(qtr(t::Length));
    bcdRadio_->setText(qtr(t::Bcd));
    binRadio_->setText(qtr(t::Bin));
    byteRadio_->setText(qtr(t::Byte));
    wordRadio_->setText(qtr(t::Word));
    dwordRadio_->setText(qtr(t::Dword));
    signedCheck_->setText(qtr(t::Signed));
}

}  // namespace kyr
