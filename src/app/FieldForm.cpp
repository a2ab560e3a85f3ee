/*
 * Forms the base of the field dialogs. It builds the data-source group, OK and Cancel, plus two
 * layouts (columns_ and body_) where subclasses place the boxes of their kind before calling
 * finishLayout. Every change in the data-source group recomputes the status description by writing
 * the current values into a clone of the function. The real function is written only in
 * OkBtnClick, after the data-source rules and then the subclass's checkKind have both passed.
 */
#include "app/FieldForm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AppTexts.h"
#include "model/DataClass.h"
#include "model/Func.h"
#include "model/UserDialog.h"
#include "qt/QtText.h"

namespace kyr {

// rules_ is built from the function's data and kind; the group created below works against those
// rules.
TFieldForm::TFieldForm(TFunc& func, const FieldDialogContext& context,
                       TDataSourceGroup::Parts parts, QWidget* parent)
    : QDialog(parent),
      func_(func),
      context_(context),
      rules_(func.Data(), func.Kind()) {
    // Clamps the width so it is always at least 1; for example, 0 or -3 becomes 1.
    context_.largestWidth = std::max(context_.largestWidth, 1);
    source_ = new TDataSourceGroup(rules_, parts, this);
    okBtn_ = new QPushButton(this);
    okBtn_->setObjectName("OkBtn");
    okBtn_->setDefault(true);
    cancelBtn_ = new QPushButton(this);
    cancelBtn_->setObjectName("CancelBtn");
    cancelBtn_->setAutoDefault(false);
    connect(okBtn_, &QPushButton::clicked, this, &TFieldForm::OkBtnClick);
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
    connect(source_, &TDataSourceGroup::changed, this, &TFieldForm::updateDescription);

    body_ = new QVBoxLayout;
    columns_ = new QHBoxLayout;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBtn_);
    buttons->addWidget(cancelBtn_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(source_);
    layout->addLayout(columns_);
    layout->addLayout(body_, 1);
    layout->addLayout(buttons);
}

TFieldForm::~TFieldForm() = default;

// Subclasses call this once their boxes are in place: it ends the tab order with OK, then Cancel,
// and shows the first description.
void TFieldForm::finishLayout() {
    setTabOrder(okBtn_, cancelBtn_);
    updateDescription();
}

SourceValues TFieldForm::sourceValues() const { return source_->values(); }

// A failed data-source check beeps when it has no message and otherwise shows the message, then
// puts the focus on the box the check names. Only after checkKind also passes is func_ written,
// with the checked record.
void TFieldForm::OkBtnClick() {
    const SourceCheck check = rules_.check(sourceValues());
    if (!check.ok()) {
        if (check.message.empty()) dialogs().beep();
        else showError(check.message);
        source_->focusBox(check.box);
        return;
    }
    if (!checkKind()) return;
    storeValues(func_, *check.record);
    accept();
}

// When the values cannot be converted, the description is empty. Otherwise a clone takes the
// values, so the description shows the boxes' field while func_ stays untouched until OK.
void TFieldForm::updateDescription() {
    const auto record = rules_.convert(sourceValues());
    if (!record) {
        source_->setDescription(QString());
        return;
    }
    const auto copy = func_.Clone();
    storeValues(*copy, *record);
    source_->setDescription(qs(copy->Description()));
}

// The title is set only when KindNameText has a text for the kind.
void TFieldForm::SetLanguageTexts() {
    if (const Text3* title = TFunc::KindNameText(func_.Kind())) setWindowTitle(qtr(*title));
    source_->SetLanguageTexts();
    okBtn_->setText(qtr(apptexts::Ok));
    cancelBtn_->setText(qtr(apptexts::Cancel));
}

// Texts are refreshed on each show, so a language change reaches a dialog shown again.
void TFieldForm::showEvent(QShowEvent* event) {
    SetLanguageTexts();
    QDialog::showEvent(event);
}

}  // namespace kyr
