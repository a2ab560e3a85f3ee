/*
 * Opens the modal dialog that matches a function's kind, and the character set chooser, unless a
 * runner has been installed. A runner is a replaceable function held in a function-local static:
 * when it is set, it takes the place of the modal window entirely and its result is returned as
 * is. Setting an empty function returns to the real dialogs.
 */
#include "app/FieldDialogs.h"

#include <memory>

#include "app/BarDlg.h"
#include "app/ButtDlg.h"
#include "app/CharsetDlg.h"
#include "app/MnumDlg.h"
#include "app/MstrDlg.h"
#include "app/SstrDlg.h"
#include "model/Func.h"
#include "model/UserDialog.h"

namespace kyr {

namespace {

// A function-local static, empty until setFieldDialogRunner is called, so by default the real
// dialogs run.
FieldDialogRunner& fieldRunner() {
    static FieldDialogRunner runner;
    return runner;
}

CharSetChooserRunner& chooserRunner() {
    static CharSetChooserRunner runner;
    return runner;
}

// Returns null for any kind not listed, and execFieldDialog then beeps.
std::unique_ptr<TFieldForm> makeForm(QWidget* parent, TFunc& func,
                                     const FieldDialogContext& context) {
    switch (func.Kind()) {
        case TFunc::KindNum:
            return std::make_unique<TMnumForm>(func, context, parent);
        case TFunc::KindTxt:
            return std::make_unique<TMstrForm>(func, context, parent);
        case TFunc::KindTxs:
            return std::make_unique<TSstrForm>(func, context, parent);
        case TFunc::KindBit:
            return std::make_unique<TButtForm>(func, context, parent);
        case TFunc::KindBar:
            return std::make_unique<TBarForm>(func, context, parent);
        default:
            return nullptr;
    }
}

}  // namespace

// An installed runner decides alone; no form is built.
bool execFieldDialog(QWidget* parent, TFunc& func, const FieldDialogContext& context) {
    if (fieldRunner()) return fieldRunner()(parent, func, context);
    auto form = makeForm(parent, func, context);
    if (!form) {
        dialogs().beep();
        return false;
    }
    // The form is destroyed when the unique_ptr goes out of scope here, after exec returns.
    return form->exec() == QDialog::Accepted;
}

std::optional<std::string> execCharSetChooser(QWidget* parent, int largestCount, CharSet set,
                                              std::string_view text) {
    if (chooserRunner()) return chooserRunner()(parent, largestCount, set, text);
    // Checked only on the real path; an installed runner receives the count as given.
    if (largestCount < 1) {
        dialogs().beep();
        return std::nullopt;
    }
    TFormCharSet chooser(parent);
    // setup fills the chooser with the count, set and starting text before it is shown.
    chooser.setup(largestCount, set, std::string(text));
    if (chooser.exec() != QDialog::Accepted) return std::nullopt;
    return chooser.text();
}

// Moving in an empty function makes fieldRunner() test false, so the real dialog runs again.
void setFieldDialogRunner(FieldDialogRunner runner) { fieldRunner() = std::move(runner); }

void setCharSetChooserRunner(CharSetChooserRunner runner) { chooserRunner() = std::move(runner); }

}  // namespace kyr
