/*
 * Builds the bar-graph field form: a character-count spin box and a begin/end text pair, placed
 * beside the source group that the TFieldForm base provides. The constructor fills every widget
 * from loadBar, and storeValues later hands values() to storeBar, so the form and the model meet
 * only at those two calls. All widgets must exist before finishLayout and SetLanguageTexts run,
 * because SetLanguageTexts sets text on each of them.
 */
#include "app/BarDlg.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "edit/FieldDialogTexts.h"
#include "model/Func.h"
#include "qt/QtText.h"

namespace kyr {

TBarForm::TBarForm(TFunc& func, const FieldDialogContext& context, QWidget* parent)
    : TFieldForm(func, context, {true, true, true}, parent) {
    setObjectName("BarForm");
    barGroup_ = new QGroupBox(this);
    barGroup_->setObjectName("BarGroup");
    charCountLabel_ = new QLabel(barGroup_);
    charCountLabel_->setObjectName("CharCountLabel");
    charCountEdit_ = new QSpinBox(barGroup_);
    charCountEdit_->setObjectName("CharCountEdit");
    // The spin box never offers more characters than the context's largest width, and never fewer
    // than one.
    charCountEdit_->setRange(1, this->context().largestWidth);
    charCountLabel_->setBuddy(charCountEdit_);
    auto* bar = new QFormLayout(barGroup_);
    bar->addRow(charCountLabel_, charCountEdit_);

    rangeGroup_ = new QGroupBox(this);
    rangeGroup_->setObjectName("DisplayRangeGroup");
    beginLabel_ = new QLabel(rangeGroup_);
    beginLabel_->setObjectName("BeginLabel");
    beginEdit_ = new QLineEdit(rangeGroup_);
    beginEdit_->setObjectName("BeginEdit");
    endLabel_ = new QLabel(rangeGroup_);
    endLabel_->setObjectName("EndLabel");
    endEdit_ = new QLineEdit(rangeGroup_);
    endEdit_->setObjectName("EndEdit");
    beginLabel_->setBuddy(beginEdit_);
    endLabel_->setBuddy(endEdit_);
    auto* range = new QFormLayout(rangeGroup_);
    range->addRow(beginLabel_, beginEdit_);
    range->addRow(endLabel_, endEdit_);

    columns()->addWidget(barGroup_);
    // Stretch factor 1 gives any spare width to the range group, while the bar group keeps its
    // size hint.
    columns()->addWidget(rangeGroup_, 1);

    const BarValues v = loadBar(rules(), func);
    sourceGroup()->load(v.source, v.binary, v.sourceSigned);
    // A stored width above the limit is shown at the limit. For example, width 50 with
    // largestWidth 40 shows 40, and values() would then store 40.
    charCountEdit_->setValue(std::min(v.width, this->context().largestWidth));
    beginEdit_->setText(qs(v.begin));
    endEdit_->setText(qs(v.end));
    // Connected only after the value is loaded, so loading does not call updateDescription.
    connect(charCountEdit_, &QSpinBox::valueChanged, this, &TBarForm::updateDescription);
    // Continues the tab chain from the source group's last edit into this form's own edits.
    setTabOrder(sourceGroup()->lastEdit(), charCountEdit_);
    setTabOrder(charCountEdit_, beginEdit_);
    setTabOrder(beginEdit_, endEdit_);
    finishLayout();
    SetLanguageTexts();
}

// Reads the widgets as they stand. Begin and end stay as text here and are not parsed.
BarValues TBarForm::values() const {
    BarValues v;
    v.source = sourceGroup()->values();
    v.binary = sourceGroup()->binary();
    v.sourceSigned = sourceGroup()->sourceSigned();
    v.width = charCountEdit_->value();
    v.begin = us(beginEdit_->text());
    v.end = us(endEdit_->text());
    return v;
}

void TBarForm::storeValues(TFunc& target, const SourceRecord& record) const {
    storeBar(values(), record, target);
}

void TBarForm::SetLanguageTexts() {
    namespace t = fielddlgtexts;
    // The base texts are set first, then this form's own group titles and labels.
    TFieldForm::SetLanguageTexts();
    barGroup_->setTitle(qtr(t::Display));
    charCountLabel_->setText(qtr(t::CharCount));
    rangeGroup_->setTitle(qtr(t::DisplayRange));
    beginLabel_->setText(qtr(t::Begin));
    endLabel_->setText(qtr(t::End));
}

}  // namespace kyr
