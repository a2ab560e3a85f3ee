/*
 * Edits a text field: a character count bounded by the widest allowed field, plus the editable and
 * instant-edit flags. The constructor loads through loadText, clamps the count into the spin box
 * range, sets the instant-edit state, and connects handlers only afterwards. values() derives the
 * source length from the character count, and storeValues passes the result to storeText.
 */
#include "app/MstrDlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "edit/FieldDialogTexts.h"
#include "model/Func.h"
#include "qt/QtText.h"

namespace kyr {

TMstrForm::TMstrForm(TFunc& func, const FieldDialogContext& context, QWidget* parent)
    : TFieldForm(func, context, {}, parent) {
    setObjectName("MstrForm");
    textGroup_ = new QGroupBox(this);
    textGroup_->setObjectName("TextGroup");
    charCountLabel_ = new QLabel(textGroup_);
    charCountLabel_->setObjectName("CharCountLabel");
    charCountEdit_ = new QSpinBox(textGroup_);
    charCountEdit_->setObjectName("CharCountEdit");
    // The range is 1 to largestWidth. A loaded count above the widest is clamped below, and one
    // under 1 is raised to 1 by the spin box itself.
    charCountEdit_->setRange(1, this->context().largestWidth);
    charCountLabel_->setBuddy(charCountEdit_);
    auto* form = new QFormLayout(textGroup_);
    form->addRow(charCountLabel_, charCountEdit_);

    editGroup_ = new QGroupBox(this);
    editGroup_->setObjectName("EditGroup");
    editableCheck_ = new QCheckBox(editGroup_);
    editableCheck_->setObjectName("EditableCheckBox");
    instantEditCheck_ = new QCheckBox(editGroup_);
    instantEditCheck_->setObjectName("InstantEditCheckBox");
    auto* edit = new QVBoxLayout(editGroup_);
    edit->addWidget(editableCheck_);
    edit->addWidget(instantEditCheck_);

    columns()->addWidget(textGroup_);
    columns()->addWidget(editGroup_);

    const TextValues v = loadText(rules(), func);
    // A text source is always loaded as neither binary nor signed.
    sourceGroup()->load(v.source, false, false);
    charCountEdit_->setValue(std::min(v.chars, this->context().largestWidth));
    editableCheck_->setChecked(v.editable);
    instantEditCheck_->setChecked(v.instantEdit);
    // Called once by hand so that the instant-edit state matches the loaded flags; the connection
    // follows.
    EditableCheckClick();
    connect(editableCheck_, &QCheckBox::toggled, this, &TMstrForm::EditableCheckClick);
    connect(charCountEdit_, &QSpinBox::valueChanged, this, &TMstrForm::updateDescription);
    setTabOrder(sourceGroup()->lastEdit(), charCountEdit_);
    setTabOrder(charCountEdit_, editableCheck_);
    setTabOrder(editableCheck_, instantEditCheck_);
    finishLayout();
    SetLanguageTexts();
}

// Instant edit applies only to editable text, so unchecking Editable both disables and clears it.
void TMstrForm::EditableCheckClick() {
    instantEditCheck_->setEnabled(editableCheck_->isChecked());
    if (!editableCheck_->isChecked()) instantEditCheck_->setChecked(false);
}

TextValues TMstrForm::values() const {
    TextValues v;
    v.source = sourceGroup()->values();
    v.chars = charCountEdit_->value();
    // The source length is recomputed from the character count in the source's unit, replacing
    // what the source group reported.
    v.source.length = textUnits(v.chars, v.source.unit);
    v.editable = editableCheck_->isChecked();
    v.instantEdit = instantEditCheck_->isChecked();
    return v;
}

// Gives the base class the same derived length that storeValues writes.
SourceValues TMstrForm::sourceValues() const { return values().source; }

void TMstrForm::storeValues(TFunc& target, const SourceRecord& record) const {
    storeText(values(), record, target);
}

void TMstrForm::SetLanguageTexts() {
    namespace t = fielddlgtexts;
    TFieldForm::SetLanguageTexts();
    textGroup_->setTitle(qtr(t::TextColumn));
    charCountLabel_->setText(qtr(t::CharCount));
    editGroup_->setTitle(qtr(t::Edit));
    editableCheck_->setText(qtr(t::Editable));
    instantEditCheck_->setText(qtr(t::InstantEdit));
}

}  // namespace kyr
