/*
 * Edits a number field of a screen function. The constructor builds the format, conversion, limit
 * and edit groups, fills them from loadNumber, and only then connects the handlers, so loading
 * sets off none of them; the sign box is the exception, and showFormat blocks its signals. The
 * handlers keep the widgets consistent: digit and radix changes pass a NumberFormat through
 * digitRules_ and show the result back with signals blocked, EditCheckClick settles the edit modes
 * and enables the limits, and ZoneChange enables the LUMQ zone rows. values() gathers every widget
 * into NumberValues, which checkKind checks against the digit rules and storeValues hands to
 * storeNumber.
 */
#include "app/MnumDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "edit/FieldDialogTexts.h"
#include "edit/FieldTexts.h"
#include "model/DataClass.h"
#include "model/Func.h"
#include "model/UserDialog.h"
#include "qt/QtText.h"

namespace kyr {

namespace {

// Display formats in combo order; the combo index itself is what format() stores as displayFormat,
// so this order must not change.
constexpr const char* FormatItems[] = {"1234.56", "1 234.56", "1234,56", "1 234,56"};
// Radio buttons in Radix order: button r gets id r in radix_, and format() and showFormat()
// convert directly between that id and Radix.
constexpr const char* RadixNames[] = {"DecRadioButton", "HexRadioButton", "OctRadioButton",
                                      "BinDisplayRadioButton"};
// Labels for the radix buttons, in the same order as RadixNames.
constexpr const Text3* RadixTexts[] = {&fielddlgtexts::Dec, &fielddlgtexts::Hex,
                                       &fielddlgtexts::Oct, &fielddlgtexts::Bin};
// One entry per zone, in Zone order (high, middle, low), as are PanelNames and ZoneTexts.
constexpr const char* BlinkNames[] = {"BlinkHighCheckBox", "BlinkMiddleCheckBox",
                                      "BlinkLowCheckBox"};
constexpr const char* PanelNames[] = {"HighColorPanel", "MiddleColorPanel", "LowColorPanel"};
constexpr const Text3* ZoneTexts[] = {&fielddlgtexts::HighZone, &fielddlgtexts::MiddleZone,
                                      &fielddlgtexts::LowZone};
// Only this LUMQ type shows two colours.
constexpr int TwoColourType = 5;
// Indexes into zoneLabels_, blinkChecks_ and colourPanels_.
enum Zone { High, Middle, Low };

// Sets the object name and hands the widget back, so that creating, naming and storing a widget
// fit in one statement.
template <typename W>
W* named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// A checked panel is painted green and an unchecked one red. It runs on every toggle and once
// after loading, because the loaded setChecked calls happen before the toggled connection exists.
void showColour(QToolButton* panel) {
    panel->setStyleSheet(panel->isChecked() ? "background-color: #00b000;"
                                            : "background-color: #e00000;");
}

}  // namespace

// digitRules_ is built from the widest field the context allows and from the LUMQ flag. lumQ_ and
// zoneColours_ are fixed here and decide which zone widgets are visible.
TMnumForm::TMnumForm(TFunc& func, const FieldDialogContext& context, QWidget* parent)
    : TFieldForm(func, context, {true, true, true}, parent),
      digitRules_(this->context().largestWidth, func.Data().IsLumQ()),
      lumQ_(func.Data().IsLumQ()),
      zoneColours_(func.Data().TermType() == TwoColourType) {
    setObjectName("MnumForm");
    buildFormatGroup();
    buildConversionGroup();
    buildLimitGroup();
    buildEditGroup();
    columns()->addWidget(formatGroup_);
    columns()->addWidget(conversionGroup_);
    auto* lower = new QHBoxLayout;
    lower->addWidget(limitGroup_);
    lower->addWidget(editGroup_);
    body()->addLayout(lower);

    // Values are loaded before the handlers below are connected; showFormat blocks the sign box,
    // the only control that is already connected.
    const NumberValues v = loadNumber(rules(), func);
    sourceGroup()->load(v.source, v.binary, v.sourceSigned);
    showFormat(v.format);
    (v.format.suppressZeros ? blanksRadio_ : zerosRadio_)->setChecked(true);
    gainEdit_->setText(qs(v.gain));
    offsetEdit_->setText(qs(v.offset));
    maxEdit_->setText(qs(v.maximum));
    minEdit_->setText(qs(v.minimum));
    numeralCheck_->setChecked(v.modes.numeral);
    upDownCheck_->setChecked(v.modes.upDown);
    instantEditCheck_->setChecked(v.modes.instantEdit);
    instantUpdateCheck_->setChecked(v.modes.instantUpdate);
    instantEditEndCheck_->setChecked(v.modes.instantEditEnd);
    const bool blink[] = {v.zones.blinkHigh, v.zones.blinkMiddle, v.zones.blinkLow};
    const bool green[] = {v.zones.greenHigh, v.zones.greenMiddle, v.zones.greenLow};
    for (int z = 0; z < 3; ++z) {
        blinkChecks_[z]->setChecked(blink[z]);
        colourPanels_[z]->setChecked(green[z]);
        showColour(colourPanels_[z]);
    }
    // Both handlers are run once by hand so that the enabled states match the loaded values; their
    // connections come later.
    EditCheckClick();
    ZoneChange();

    connect(intDigitsEdit_, &QSpinBox::valueChanged, this, &TMnumForm::IntDigitsChange);
    connect(fracDigitsEdit_, &QSpinBox::valueChanged, this, &TMnumForm::FracDigitsChange);
    connect(radix_, &QButtonGroup::idClicked, this, &TMnumForm::RadixClick);
    connect(formatComboBox_, &QComboBox::currentIndexChanged, this, &TMnumForm::updateDescription);
    for (QCheckBox* box : {numeralCheck_, upDownCheck_, instantEditCheck_, instantUpdateCheck_,
                           instantEditEndCheck_})
        connect(box, &QCheckBox::toggled, this, &TMnumForm::EditCheckClick);
    connect(minEdit_, &QLineEdit::textChanged, this, &TMnumForm::ZoneChange);
    connect(maxEdit_, &QLineEdit::textChanged, this, &TMnumForm::ZoneChange);
    for (QToolButton* panel : colourPanels_)
        connect(panel, &QToolButton::toggled, this, [panel] { showColour(panel); });

    // The tab chain continues from the source group's last edit through format, radix, zeros,
    // sign, conversion, limits and edit modes; only the first radix button is in the chain.
    setTabOrder(sourceGroup()->lastEdit(), formatComboBox_);
    setTabOrder(formatComboBox_, intDigitsEdit_);
    setTabOrder(intDigitsEdit_, fracDigitsEdit_);
    setTabOrder(fracDigitsEdit_, radixRadios_[0]);
    setTabOrder(radixRadios_[0], blanksRadio_);
    setTabOrder(blanksRadio_, signCheck_);
    setTabOrder(signCheck_, gainEdit_);
    setTabOrder(gainEdit_, offsetEdit_);
    setTabOrder(offsetEdit_, maxEdit_);
    setTabOrder(maxEdit_, minEdit_);
    setTabOrder(minEdit_, numeralCheck_);
    setTabOrder(numeralCheck_, upDownCheck_);
    setTabOrder(upDownCheck_, instantEditCheck_);
    setTabOrder(instantEditCheck_, instantUpdateCheck_);
    setTabOrder(instantUpdateCheck_, instantEditEndCheck_);
    finishLayout();
    SetLanguageTexts();
}

void TMnumForm::buildFormatGroup() {
    formatGroup_ = named(new QGroupBox(this), "DisplayFormatGroup");
    formatLabel_ = named(new QLabel(formatGroup_), "FormatLabel");
    formatComboBox_ = named(new QComboBox(formatGroup_), "FormatComboBox");
    for (const char* item : FormatItems) formatComboBox_->addItem(QString::fromLatin1(item));
    formatLabel_->setBuddy(formatComboBox_);
    intDigitsLabel_ = named(new QLabel(formatGroup_), "IntDigitsLabel");
    intDigitsEdit_ = named(new QSpinBox(formatGroup_), "IntDigitsEdit");
    // With keyboard tracking off, valueChanged fires when typing ends rather than per digit, so
    // typing 12 is never first judged as 1 by the digit rules.
    intDigitsEdit_->setRange(0, LargestDigitCount);
    intDigitsEdit_->setKeyboardTracking(false);
    intDigitsLabel_->setBuddy(intDigitsEdit_);
    fracDigitsLabel_ = named(new QLabel(formatGroup_), "FracDigitsLabel");
    fracDigitsEdit_ = named(new QSpinBox(formatGroup_), "FracDigitsEdit");
    fracDigitsEdit_->setRange(0, LargestSplitDigits);
    fracDigitsEdit_->setKeyboardTracking(false);
    fracDigitsLabel_->setBuddy(fracDigitsEdit_);
    radix_ = new QButtonGroup(this);
    auto* radixRow = new QHBoxLayout;
    for (int r = 0; r < 4; ++r) {
        radixRadios_[r] = named(new QRadioButton(formatGroup_), RadixNames[r]);
        // Button id r equals the Radix value r.
        radix_->addButton(radixRadios_[r], r);
        radixRow->addWidget(radixRadios_[r]);
    }
    zeros_ = new QButtonGroup(this);
    blanksRadio_ = named(new QRadioButton(formatGroup_), "LeadingBlanksRadioButton");
    zerosRadio_ = named(new QRadioButton(formatGroup_), "LeadingZerosRadioButton");
    zeros_->addButton(blanksRadio_);
    zeros_->addButton(zerosRadio_);
    QFont fixed = blanksRadio_->font();
    fixed.setFamily("monospace");
    fixed.setStyleHint(QFont::TypeWriter);
    blanksRadio_->setFont(fixed);
    zerosRadio_->setFont(fixed);
    auto* zerosRow = new QHBoxLayout;
    zerosRow->addWidget(blanksRadio_);
    zerosRow->addWidget(zerosRadio_);
    signCheck_ = named(new QCheckBox(formatGroup_), "SignCheckBox");
    zerosRow->addWidget(signCheck_);
    // Connected while the group is being built, so it already exists while values load; showFormat
    // blocks it.
    connect(signCheck_, &QCheckBox::toggled, this, &TMnumForm::updateDescription);
    auto* form = new QFormLayout(formatGroup_);
    form->addRow(formatLabel_, formatComboBox_);
    form->addRow(intDigitsLabel_, intDigitsEdit_);
    form->addRow(fracDigitsLabel_, fracDigitsEdit_);
    form->addRow(radixRow);
    form->addRow(zerosRow);
}

void TMnumForm::buildConversionGroup() {
    conversionGroup_ = named(new QGroupBox(this), "ConversionGroup");
    gainLabel_ = named(new QLabel(conversionGroup_), "GainLabel");
    gainEdit_ = named(new QLineEdit(conversionGroup_), "GainEdit");
    offsetLabel_ = named(new QLabel(conversionGroup_), "NumOffsetLabel");
    offsetEdit_ = named(new QLineEdit(conversionGroup_), "NumOffsetEdit");
    gainLabel_->setBuddy(gainEdit_);
    offsetLabel_->setBuddy(offsetEdit_);
    auto* form = new QFormLayout(conversionGroup_);
    form->addRow(gainLabel_, gainEdit_);
    form->addRow(offsetLabel_, offsetEdit_);
}

void TMnumForm::buildLimitGroup() {
    limitGroup_ = named(new QGroupBox(this), "LimitGroup");
    maxLabel_ = named(new QLabel(limitGroup_), "MaxLabel");
    maxEdit_ = named(new QLineEdit(limitGroup_), "MaxEdit");
    minLabel_ = named(new QLabel(limitGroup_), "MinLabel");
    minEdit_ = named(new QLineEdit(limitGroup_), "MinEdit");
    maxLabel_->setBuddy(maxEdit_);
    minLabel_->setBuddy(minEdit_);
    auto* grid = new QGridLayout(limitGroup_);
    grid->addWidget(maxLabel_, 0, 0);
    grid->addWidget(maxEdit_, 0, 1);
    // Min goes in row 2, which leaves row 1 for the middle zone; each zone row then lines up with
    // its threshold: high beside max, low beside min.
    grid->addWidget(minLabel_, 2, 0);
    grid->addWidget(minEdit_, 2, 1);
    // LUMQ zones: above the upper threshold, between the two, below the lower one.
    const int zoneRows[] = {0, 1, 2};
    for (int z = 0; z < 3; ++z) {
        zoneLabels_[z] = new QLabel(limitGroup_);
        blinkChecks_[z] = named(new QCheckBox(limitGroup_), BlinkNames[z]);
        colourPanels_[z] = named(new QToolButton(limitGroup_), PanelNames[z]);
        colourPanels_[z]->setCheckable(true);
        colourPanels_[z]->setFixedSize(24, 18);
        grid->addWidget(zoneLabels_[z], zoneRows[z], 2);
        grid->addWidget(blinkChecks_[z], zoneRows[z], 3);
        grid->addWidget(colourPanels_[z], zoneRows[z], 4);
        // Zone labels and blink boxes appear only on LUMQ terminals, and colour panels only on the
        // LUMQ type that has two colours.
        zoneLabels_[z]->setVisible(lumQ_);
        blinkChecks_[z]->setVisible(lumQ_);
        colourPanels_[z]->setVisible(lumQ_ && zoneColours_);
    }
    grid->setColumnStretch(1, 1);
}

void TMnumForm::buildEditGroup() {
    editGroup_ = named(new QGroupBox(this), "EditGroup");
    numeralCheck_ = named(new QCheckBox(editGroup_), "NumeralCheckBox");
    upDownCheck_ = named(new QCheckBox(editGroup_), "UpDownCheckBox");
    instantEditCheck_ = named(new QCheckBox(editGroup_), "InstantEditCheckBox");
    instantUpdateCheck_ = named(new QCheckBox(editGroup_), "InstantUpdateCheckBox");
    instantEditEndCheck_ = named(new QCheckBox(editGroup_), "InstantEditEndCheckBox");
    auto* column = new QVBoxLayout(editGroup_);
    for (QCheckBox* box : {numeralCheck_, upDownCheck_, instantEditCheck_, instantUpdateCheck_,
                           instantEditEndCheck_})
        column->addWidget(box);
}

// Reads the widgets back into a NumberFormat. checkedId is -1 when no radix is checked, and max
// turns that into the first radix.
NumberFormat TMnumForm::format() const {
    NumberFormat f;
    f.intDigits = intDigitsEdit_->value();
    f.fracDigits = fracDigitsEdit_->value();
    f.radix = static_cast<Radix>(std::max(radix_->checkedId(), 0));
    f.displayFormat = formatComboBox_->currentIndex();
    f.showSign = signCheck_->isChecked();
    f.suppressZeros = blanksRadio_->isChecked();
    return f;
}

void TMnumForm::showFormat(const NumberFormat& f) {
    // Signals are blocked so that writing the values does not re-enter IntDigitsChange,
    // FracDigitsChange or updateDescription. The radix group needs no blocker because idClicked
    // comes only from clicks, not from setChecked.
    const QSignalBlocker a(intDigitsEdit_), b(fracDigitsEdit_), c(formatComboBox_), d(signCheck_);
    intDigitsEdit_->setValue(f.intDigits);
    fracDigitsEdit_->setValue(f.fracDigits);
    // f.radix must lie in 0..3, the range of radixRadios_.
    radixRadios_[static_cast<int>(f.radix)]->setChecked(true);
    formatComboBox_->setCurrentIndex(f.displayFormat);
    signCheck_->setChecked(f.showSign);
}

// The rules may change any part of f, not only the count, so the whole of f is shown back before
// the description is refreshed.
void TMnumForm::IntDigitsChange(int count) {
    NumberFormat f = format();
    digitRules_.setIntDigits(f, count);
    showFormat(f);
    updateDescription();
}

void TMnumForm::FracDigitsChange(int count) {
    NumberFormat f = format();
    digitRules_.setFracDigits(f, count);
    showFormat(f);
    updateDescription();
}

// A radix the rules refuse causes a beep. showFormat then checks the radio of whatever radix f
// still holds, which undoes the click when that is the old one.
void TMnumForm::RadixClick(int radix) {
    NumberFormat f = format();
    if (digitRules_.setRadix(f, static_cast<Radix>(radix)) == EditResult::Refused)
        dialogs().beep();
    showFormat(f);
    updateDescription();
}

// settle() may change the three instant flags. They are written back with their signals blocked so
// that this handler does not run again for its own changes. The limit edits are enabled by
// limitsEnabled from the settled modes and the LUMQ flag.
void TMnumForm::EditCheckClick() {
    NumberEditModes m{numeralCheck_->isChecked(), upDownCheck_->isChecked(),
                      instantEditCheck_->isChecked(), instantUpdateCheck_->isChecked(),
                      instantEditEndCheck_->isChecked()};
    m.settle();
    const QSignalBlocker a(instantEditCheck_), b(instantUpdateCheck_), c(instantEditEndCheck_);
    instantEditCheck_->setChecked(m.instantEdit);
    instantUpdateCheck_->setChecked(m.instantUpdate);
    instantEditEndCheck_->setChecked(m.instantEditEnd);
    instantEditCheck_->setEnabled(m.instantEditEnabled());
    instantUpdateCheck_->setEnabled(m.instantUpdateEnabled());
    instantEditEndCheck_->setEnabled(m.instantEditEndEnabled());
    const bool limits = limitsEnabled(m, lumQ_);
    for (QWidget* w : {static_cast<QWidget*>(maxLabel_), static_cast<QWidget*>(maxEdit_),
                       static_cast<QWidget*>(minLabel_), static_cast<QWidget*>(minEdit_)})
        w->setEnabled(limits);
    updateDescription();
}

// Only LUMQ forms show zone widgets. Both limits are read through realOrZero, and zonesUsed
// decides whether all three zone rows are enabled.
void TMnumForm::ZoneChange() {
    if (!lumQ_) return;
    const bool used = zonesUsed(realOrZero(us(minEdit_->text())), realOrZero(us(maxEdit_->text())));
    for (int z = 0; z < 3; ++z) {
        zoneLabels_[z]->setEnabled(used);
        blinkChecks_[z]->setEnabled(used);
        colourPanels_[z]->setEnabled(used);
    }
}

NumberValues TMnumForm::values() const {
    NumberValues v;
    v.source = sourceGroup()->values();
    v.binary = sourceGroup()->binary();
    v.sourceSigned = sourceGroup()->sourceSigned();
    v.format = format();
    v.gain = us(gainEdit_->text());
    v.offset = us(offsetEdit_->text());
    v.minimum = us(minEdit_->text());
    v.maximum = us(maxEdit_->text());
    v.modes = {numeralCheck_->isChecked(), upDownCheck_->isChecked(), instantEditCheck_->isChecked(),
               instantUpdateCheck_->isChecked(), instantEditEndCheck_->isChecked()};
    v.zones.blinkHigh = blinkChecks_[High]->isChecked();
    v.zones.blinkMiddle = blinkChecks_[Middle]->isChecked();
    v.zones.blinkLow = blinkChecks_[Low]->isChecked();
    // The green flags are read only on the two-colour type; elsewhere they keep the defaults of
    // NumberValues.
    if (zoneColours_) {
        v.zones.greenHigh = colourPanels_[High]->isChecked();
        v.zones.greenMiddle = colourPanels_[Middle]->isChecked();
        v.zones.greenLow = colourPanels_[Low]->isChecked();
    }
    return v;
}

// A format the digit rules say does not fit is refused: the form shows the error, moves focus to
// the integer digits and returns false.
bool TMnumForm::checkKind() {
    if (digitRules_.fits(format())) return true;
    showError(kyr::tr(fieldtexts::FunctionTooLong));
    intDigitsEdit_->setFocus(Qt::OtherFocusReason);
    return false;
}

void TMnumForm::storeValues(TFunc& target, const SourceRecord& record) const {
    storeNumber(values(), record, target);
}

void TMnumForm::SetLanguageTexts() {
    namespace t = fielddlgtexts;
    TFieldForm::SetLanguageTexts();
    formatGroup_->setTitle(qtr(t::DisplayFormat));
    formatLabel_->setText(qtr(t::Format));
    intDigitsLabel_->setText(qtr(t::IntDigits));
    fracDigitsLabel_->setText(qtr(t::FracDigits));
    for (int r = 0; r < 4; ++r) radixRadios_[r]->setText(qtr(*RadixTexts[r]));
    blanksRadio_->setText(qtr(t::LeadingBlanks));
    zerosRadio_->setText(qtr(t::LeadingZeros));
    signCheck_->setText(qtr(t::Signed));
    conversionGroup_->setTitle(qtr(t::Conversion));
    gainLabel_->setText(qtr(t::Gain));
    offsetLabel_->setText(qtr(t::Offset));
    // LUMQ terminals title this group Display, all others Limit.
    limitGroup_->setTitle(qtr(lumQ_ ? t::Display : t::Limit));
    maxLabel_->setText(qtr(t::Max));
    minLabel_->setText(qtr(t::Min));
    for (int z = 0; z < 3; ++z) {
        zoneLabels_[z]->setText(qtr(*ZoneTexts[z]));
        blinkChecks_[z]->setText(qtr(t::Blink));
        colourPanels_[z]->setToolTip(qtr(t::ZoneColourHint));
    }
    editGroup_->setTitle(qtr(t::Edit));
    numeralCheck_->setText(qtr(t::Numeral));
    upDownCheck_->setText(qtr(t::UpDown));
    instantEditCheck_->setText(qtr(t::InstantEdit));
    instantUpdateCheck_->setText(qtr(t::InstantUpdate));
    instantEditEndCheck_->setText(qtr(t::InstantEditEnd));
}

}  // namespace kyr
