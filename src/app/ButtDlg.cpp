/*
 * Builds the bit field form: radio buttons pick lamp, button or switch, a spin box holds the bit
 * position, and two terminal-code text edits hold the texts. The constructor loads everything from
 * loadBit, and storeValues writes values() back through storeBit. FunctionClick shows the second
 * text only when hasSecondText allows it for the chosen function, and relabels the first text to
 * match. SpaceChange shows the bit position only when bitPositionVisible allows it for the source
 * group's space index. Both run once after loading, then on their signals.
 */
#include "app/ButtDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "edit/FieldDialogTexts.h"
#include "app/TerminalTextEdit.h"
#include "edit/FieldTexts.h"
#include "model/Func.h"
#include "model/UserDialog.h"
#include "qt/QtText.h"

namespace kyr {

namespace {

// Sets the object name and returns the same widget, so creating and naming fit in one expression.
template <typename W>
W* named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

}  // namespace

TButtForm::TButtForm(TFunc& func, const FieldDialogContext& context, QWidget* parent)
    : TFieldForm(func, context, {}, parent) {
    setObjectName("ButtForm");
    functionGroup_ = named(new QGroupBox(this), "FunctionGroup");
    functions_ = new QButtonGroup(this);
    lampRadio_ = named(new QRadioButton(functionGroup_), "LampRadioButton");
    buttonRadio_ = named(new QRadioButton(functionGroup_), "ButtonRadioButton");
    switchRadio_ = named(new QRadioButton(functionGroup_), "SwitchRadioButton");
    // Each button's id is its BitFunction value as an int, which lets function() cast checkedId
    // straight back.
    functions_->addButton(lampRadio_, static_cast<int>(BitFunction::Lamp));
    functions_->addButton(buttonRadio_, static_cast<int>(BitFunction::Button));
    functions_->addButton(switchRadio_, static_cast<int>(BitFunction::Switch));
    auto* radios = new QVBoxLayout(functionGroup_);
    radios->addWidget(lampRadio_);
    radios->addWidget(buttonRadio_);
    radios->addWidget(switchRadio_);
    radios->addStretch();

    textGroup_ = named(new QGroupBox(this), "TextGroup");
    bitPositionLabel_ = named(new QLabel(textGroup_), "BitPositionLabel");
    bitPositionEdit_ = named(new QSpinBox(textGroup_), "BitPositionEdit");
    bitPositionEdit_->setRange(0, LargestBitPosition);
    bitPositionLabel_->setBuddy(bitPositionEdit_);
    const int largest = this->context().largestWidth;
    // Growth rule for both text edits: a new length up to the largest width is accepted. Anything
    // longer shows the too-long error and is refused. For example, with largest 20, length 20
    // passes and 21 is rejected.
    const auto tooLong = [largest](int newLength) {
        if (newLength <= largest) return true;
        showError(kyr::tr(fieldtexts::TextTooLong));
        return false;
    };
    firstTextLabel_ = named(new QLabel(textGroup_), "FirstTextLabel");
    firstTextEdit_ = named(new TTerminalTextEdit(textGroup_), "FirstTextEdit");
    secondTextLabel_ = named(new QLabel(textGroup_), "SecondTextLabel");
    secondTextEdit_ = named(new TTerminalTextEdit(textGroup_), "SecondTextEdit");
    for (TTerminalTextEdit* edit : {firstTextEdit_, secondTextEdit_}) {
        edit->setCharSet(this->context().charSet);
        edit->setGrowthRule(tooLong);
        edit->setChooserCount(largest);
        // Visible width is the largest width clamped to 8..40. For example, largest 4 shows 8
        // characters, 20 shows 20, and 80 shows 40.
        edit->setVisibleChars(std::clamp(largest, 8, 40));
        connect(edit, &TTerminalTextEdit::edited, this, &TButtForm::updateDescription);
    }
    firstTextLabel_->setBuddy(firstTextEdit_);
    secondTextLabel_->setBuddy(secondTextEdit_);
    auto* grid = new QGridLayout(textGroup_);
    grid->addWidget(bitPositionLabel_, 0, 0);
    grid->addWidget(bitPositionEdit_, 0, 1, Qt::AlignLeft);
    grid->addWidget(firstTextLabel_, 1, 0);
    grid->addWidget(firstTextEdit_, 1, 1);
    grid->addWidget(secondTextLabel_, 2, 0);
    grid->addWidget(secondTextEdit_, 2, 1);
    grid->setColumnStretch(1, 1);
    // The empty row 3 takes spare height, which keeps the three rows at the top.
    grid->setRowStretch(3, 1);

    columns()->addWidget(functionGroup_);
    columns()->addWidget(textGroup_, 1);

    const BitValues v = loadBit(rules(), func);
    // A bit source is loaded with both the binary and the signed flags false.
    sourceGroup()->load(v.source, false, false);
    functions_->button(static_cast<int>(v.function))->setChecked(true);
    bitPositionEdit_->setValue(v.bitPosition);
    firstTextEdit_->setCodes(v.firstText);
    secondTextEdit_->setCodes(v.secondText);
    // Called directly so the visibility matches the loaded values, because setting a button
    // checked in code does not emit idClicked.
    FunctionClick();
    SpaceChange();
    connect(functions_, &QButtonGroup::idClicked, this, &TButtForm::FunctionClick);
    connect(sourceGroup()->spaceComboBox(), &QComboBox::currentIndexChanged, this,
            &TButtForm::SpaceChange);
    connect(bitPositionEdit_, &QSpinBox::valueChanged, this, &TButtForm::updateDescription);
    setTabOrder(sourceGroup()->lastEdit(), lampRadio_);
    setTabOrder(lampRadio_, bitPositionEdit_);
    setTabOrder(bitPositionEdit_, firstTextEdit_);
    setTabOrder(firstTextEdit_, secondTextEdit_);
    finishLayout();
    SetLanguageTexts();
}

BitFunction TButtForm::function() const {
    // checkedId is -1 when no button is checked; max turns that into BitFunction value 0.
    return static_cast<BitFunction>(std::max(functions_->checkedId(), 0));
}

void TButtForm::FunctionClick() {
    const bool two = hasSecondText(function());
    secondTextLabel_->setVisible(two);
    secondTextEdit_->setVisible(two);
    // Without a second text the first one takes the plain Text label instead of TextOn.
    firstTextLabel_->setText(qtr(two ? fielddlgtexts::TextOn : fielddlgtexts::Text));
    updateDescription();
}

void TButtForm::SpaceChange() {
    // Uses the space index currently chosen in the source group, so the spin box follows each
    // change of the combo box.
    const bool visible = bitPositionVisible(rules(), sourceGroup()->values().spaceIndex);
    bitPositionLabel_->setVisible(visible);
    bitPositionEdit_->setVisible(visible);
}

BitValues TButtForm::values() const {
    BitValues v;
    v.source = sourceGroup()->values();
    // A bit field always stores a source length of 1, whatever the source group holds.
    v.source.length = 1;
    v.function = function();
    v.bitPosition = bitPositionEdit_->value();
    v.firstText = firstTextEdit_->codes();
    v.secondText = secondTextEdit_->codes();
    return v;
}

void TButtForm::storeValues(TFunc& target, const SourceRecord& record) const {
    storeBit(rules(), values(), record, target);
}

void TButtForm::SetLanguageTexts() {
    namespace t = fielddlgtexts;
    TFieldForm::SetLanguageTexts();
    functionGroup_->setTitle(qtr(t::Function));
    lampRadio_->setText(qtr(t::Lamp));
    buttonRadio_->setText(qtr(t::Button));
    switchRadio_->setText(qtr(t::Switch));
    textGroup_->setTitle(qtr(t::TextColumn));
    bitPositionLabel_->setText(qtr(t::BitPosition));
    // Chosen the same way as in FunctionClick, so a language change keeps TextOn or Text as it
    // fits the function.
    firstTextLabel_->setText(qtr(hasSecondText(function()) ? t::TextOn : t::Text));
    secondTextLabel_->setText(qtr(t::TextOff));
}

}  // namespace kyr
