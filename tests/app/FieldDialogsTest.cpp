/*
 * Tests the field editing dialogs for number, text, selected-text, bit and bargraph functions,
 * together with the character-set chooser and the execFieldDialog entry point. Each test builds a
 * project of a given type and protocol and a TFunc of one kind. It then constructs that kind's
 * form with a context whose first value is the largest width and sets named child widgets through
 * the fixture helpers. Finally it checks the messages and beeps in the RecordingDialog member or
 * the values the TFunc holds after OK. The record() snapshot lets a test show that a refused or
 * cancelled dialog wrote nothing.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <array>
#include <vector>

#include "GuiTestSupport.h"
#include "RecordingDialog.h"
#include "app/BarDlg.h"
#include "app/ButtDlg.h"
#include "app/CharsetDlg.h"
#include "app/FieldDialogs.h"
#include "app/MnumDlg.h"
#include "app/MstrDlg.h"
#include "app/SstrDlg.h"
#include "app/TerminalTextEdit.h"
#include "model/DataClass.h"
#include "model/Func.h"
#include "model/Texts.h"

namespace kyr {
namespace {

using test::findNamed;

// Protocol numbers passed to Setup().SetProtocol().
constexpr int ProtocolOmron = 1;
constexpr int ProtocolFamily7 = 10;

class FieldDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        test::guiApp();
        setLanguage(LangEnglish);
    }
    // Several tests switch the language, and the setting outlives a test, so it is put back to
    // English after each one.
    void TearDown() override { setLanguage(LangEnglish); }

    static std::unique_ptr<TKyrData> project(std::uint8_t type = 0, int protocol = ProtocolOmron) {
        auto d = TKyrData::NewProject(0, type);
        d->Setup().SetProtocol(static_cast<std::uint8_t>(protocol));
        return d;
    }
    template <typename W>
    static W* child(const QWidget& form, const char* name) {
        // The non-fatal check records a missing widget, and the helpers below then skip their
        // action while the test goes on.
        W* w = findNamed<W>(&form, name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void click(const QWidget& form, const char* name) {
        if (auto* b = child<QAbstractButton>(form, name)) b->click();
    }
    static void setText(const QWidget& form, const char* name, const char* text) {
        if (auto* e = child<QLineEdit>(form, name)) e->setText(QString::fromUtf8(text));
    }
    static void setValue(const QWidget& form, const char* name, int value) {
        if (auto* s = child<QSpinBox>(form, name)) s->setValue(value);
    }
    static void choose(const QWidget& form, const char* name, const char* item) {
        // findText gives -1 for an item that is not in the box, and setCurrentIndex(-1) clears the
        // selection.
        if (auto* c = child<QComboBox>(form, name)) c->setCurrentIndex(c->findText(item));
    }
    static std::vector<std::uint8_t> record(const TFunc& f) {
        // The TFunc's record bytes followed by its buffer bytes, so two snapshots compare all
        // stored data at once.
        std::vector<std::uint8_t> out(f.Record().begin(), f.Record().end());
        out.insert(out.end(), f.Buffer().begin(), f.Buffer().end());
        return out;
    }

    test::RecordingDialog dialog;
};

// ---- Number -----------------------------------------------------------------------------------

TEST_F(FieldDialogs, NumberTooWideForTheScreenStaysOpen) {
    auto d = project();
    TFunc f(*d, TFunc::KindNum);
    const auto before = record(f);
    TMnumForm form(f, {9, CharSet::Latin});
    setValue(form, "IntDigitsEdit", 5);
    setValue(form, "FracDigitsEdit", 2);
    // With a sign and the grouped format the number no longer fits the width of 9, so OK shows a
    // message and the form stays unaccepted.
    click(form, "SignCheckBox");
    choose(form, "FormatComboBox", "1 234.56");
    click(form, "OkBtn");
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{"Function is too long"});
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // A refused OK writes nothing into the function.
    EXPECT_EQ(record(f), before);
    choose(form, "FormatComboBox", "1234.56");  // 9 positions fit
    click(form, "OkBtn");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(f.Width(), 9);
    EXPECT_EQ(f.NumDigits(), 0x52);
}

TEST_F(FieldDialogs, NumberWritesEveryBoxOnOkAndNothingOnCancel) {
    auto d = project();
    TFunc f(*d, TFunc::KindNum);
    const auto before = record(f);
    {
        TMnumForm form(f, {20, CharSet::Latin});
        setText(form, "AddressEdit", "77");
        // "2,5" uses a decimal comma and is read as 2.5 once it is accepted below.
        setText(form, "GainEdit", "2,5");
        click(form, "CancelBtn");
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_EQ(record(f), before);
    }
    TMnumForm form(f, {20, CharSet::Latin});
    setValue(form, "SystemEdit", 3);
    choose(form, "SpaceComboBox", "DM");
    setText(form, "AddressEdit", "120");
    choose(form, "OffsetSpaceComboBox", "KYR.##");
    setText(form, "OffsetAddressEdit", "4");
    setValue(form, "LengthEdit", 2);
    // A length of 2 words cannot be shown as a double word, so the click beeps and Word stays
    // selected.
    click(form, "DwordRadioButton");  // length 2: beeps and selects Word
    EXPECT_EQ(dialog.beeps, 1);
    EXPECT_TRUE(child<QRadioButton>(form, "WordRadioButton")->isChecked());
    click(form, "BinRadioButton");
    click(form, "HexRadioButton");
    setValue(form, "IntDigitsEdit", 4);
    click(form, "LeadingZerosRadioButton");
    setText(form, "GainEdit", "2,5");
    setText(form, "MaxEdit", "99");
    click(form, "UpDownCheckBox");
    click(form, "InstantUpdateCheckBox");
    EXPECT_TRUE(child<QCheckBox>(form, "InstantEditEndCheckBox")->isEnabled());
    // The label reflects the chosen system, space, address and offset space before OK.
    EXPECT_EQ(child<QLabel>(form, "DescriptionLabel")->text(),
              "Number  OMRON3.DM[120+KYR.##[4]]  2w ");
    click(form, "OkBtn");
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(f.System(), 3);
    // The "DM" choice is stored as space 3 and "KYR.##" as offset space 20.
    EXPECT_EQ(f.SourceSpace(), 3);
    EXPECT_EQ(f.SourceAddr(), 120);
    EXPECT_EQ(f.OffsetSpace(), 20);
    EXPECT_EQ(f.OffsetAddr(), 4);
    EXPECT_EQ(f.SourceLength(), 2);
    EXPECT_EQ(f.NumDigits(), 4);
    EXPECT_EQ(f.NumFlags(), TFunc::NumUnitWord | TFunc::NumBinary | 0x1000 | TFunc::NumUpDown |
                                TFunc::NumInstantUpdate);
    EXPECT_FLOAT_EQ(f.Gain(), 2.5f);
    EXPECT_FLOAT_EQ(f.MaxValue(), 99.0f);
}

TEST_F(FieldDialogs, DataSourceFaultBeepsAndFocusesItsBox) {
    auto d = project();
    TFunc f(*d, TFunc::KindNum);
    TMnumForm form(f, {20, CharSet::Latin});
    // Shown so that focusWidget() reports where the dialog put the focus after a fault.
    form.show();
    setText(form, "AddressEdit", "1000");  // KYR.## holds 500 words
    click(form, "OkBtn");
    EXPECT_EQ(dialog.beeps, 1);
    // An address out of range only beeps, with no message, and moves the focus to the bad box.
    EXPECT_TRUE(dialog.texts().empty());
    EXPECT_EQ(form.focusWidget(), child<QWidget>(form, "AddressEdit"));
    setText(form, "AddressEdit", "12");
    choose(form, "OffsetSpaceComboBox", "HR");
    setText(form, "OffsetAddressEdit", "1x");
    click(form, "OkBtn");
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{"'1x' is not a valid integer value"});
    EXPECT_EQ(form.focusWidget(), child<QWidget>(form, "OffsetAddressEdit"));
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // Neither refused OK stored the address, so it keeps its initial 0.
    EXPECT_EQ(f.SourceAddr(), 0);
}

TEST_F(FieldDialogs, NumberDigitAndEditRulesInTheBoxes) {
    auto d = project();
    TFunc f(*d, TFunc::KindNum);
    TMnumForm form(f, {6, CharSet::Latin});
    // The width in the context is 6, so 9 is clamped to 6.
    setValue(form, "IntDigitsEdit", 9);  // lowered to the largest width
    EXPECT_EQ(child<QSpinBox>(form, "IntDigitsEdit")->value(), 6);
    setValue(form, "IntDigitsEdit", 3);
    setValue(form, "FracDigitsEdit", 2);
    click(form, "OctRadioButton");  // fraction digits set: beep, DEC stays
    EXPECT_EQ(dialog.beeps, 1);
    EXPECT_TRUE(child<QRadioButton>(form, "DecRadioButton")->isChecked());
    // Instant edit and the maximum stay disabled until the Numeral box is checked.
    EXPECT_FALSE(child<QCheckBox>(form, "InstantEditCheckBox")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(form, "MaxEdit")->isEnabled());
    click(form, "NumeralCheckBox");
    EXPECT_TRUE(child<QCheckBox>(form, "InstantEditCheckBox")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(form, "MaxEdit")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(form, "InstantUpdateCheckBox")->isEnabled());
    // Project type 0 has no display zones, so the blink boxes stay hidden.
    EXPECT_FALSE(findNamed<QCheckBox>(&form, "BlinkHighCheckBox")->isVisibleTo(&form));
}

TEST_F(FieldDialogs, NumberOnLumQShowsTheDisplayZones) {
    auto d = project(5);
    TFunc f(*d, TFunc::KindNum);
    TMnumForm form(f, {10, CharSet::Latin});
    EXPECT_TRUE(child<QCheckBox>(form, "BlinkHighCheckBox")->isVisibleTo(&form));
    EXPECT_TRUE(child<QWidget>(form, "LowColorPanel")->isVisibleTo(&form));
    // The low and high thresholds start at 0.0, so the low blink box is disabled. The click at the
    // next step is ignored, because click() does nothing on a disabled button, and the zone
    // attribute stays 0.
    EXPECT_FALSE(child<QCheckBox>(form, "BlinkLowCheckBox")->isEnabled());  // thresholds 0.0
    EXPECT_TRUE(child<QLineEdit>(form, "MaxEdit")->isEnabled());
    click(form, "BlinkLowCheckBox");
    click(form, "OkBtn");
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(f.ZoneAttr(), 0);
    TMnumForm again(f, {10, CharSet::Latin});
    setText(again, "MinEdit", "10");
    setText(again, "MaxEdit", "20");
    // Typing thresholds 10 and 20 into a second form enables the low blink box.
    EXPECT_TRUE(child<QCheckBox>(again, "BlinkLowCheckBox")->isEnabled());
    click(again, "BlinkLowCheckBox");
    click(again, "MiddleColorPanel");
    click(again, "OkBtn");
    EXPECT_EQ(f.ZoneAttr(), 0x01 | 0x08);
    EXPECT_FLOAT_EQ(f.ZoneLow(), 10.0f);
    EXPECT_FLOAT_EQ(f.ZoneHigh(), 20.0f);
    auto other = project(6);
    TFunc g(*other, TFunc::KindNum);
    TMnumForm noColours(g, {10, CharSet::Latin});
    // Project type 6 hides the zone colour panels that type 5 shows.
    EXPECT_FALSE(child<QWidget>(noColours, "LowColorPanel")->isVisibleTo(&noColours));
}

// ---- Text and Bargraph ------------------------------------------------------------------------

TEST_F(FieldDialogs, TextCountEditAndUnit) {
    auto d = project();
    TFunc f(*d, TFunc::KindTxt);
    TMstrForm form(f, {8, CharSet::Latin});
    // The largest count follows the context width of 8.
    EXPECT_EQ(child<QSpinBox>(form, "CharCountEdit")->maximum(), 8);
    EXPECT_FALSE(findNamed<QSpinBox>(&form, "LengthEdit")->isVisibleTo(&form));
    setValue(form, "CharCountEdit", 6);
    click(form, "InstantEditCheckBox");
    // Instant edit cannot be checked while the text is not editable; it takes once Editable is
    // checked.
    EXPECT_FALSE(child<QCheckBox>(form, "InstantEditCheckBox")->isChecked());
    click(form, "EditableCheckBox");
    click(form, "InstantEditCheckBox");
    click(form, "ByteRadioButton");
    setText(form, "AddressEdit", "995");  // 6 bytes from 995 pass the end of KYR.##
    click(form, "OkBtn");
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // KYR.## holds 500 words, that is 1000 bytes, so 6 bytes from 994 end exactly at the last
    // byte.
    setText(form, "AddressEdit", "994");
    click(form, "OkBtn");
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(f.TxtChars(), 6);
    EXPECT_EQ(f.TxtFlags(), 0x08 | 0x01 | 0x02);
    EXPECT_EQ(f.SourceAddr(), 994);
}

TEST_F(FieldDialogs, BargraphRangeAndFlags) {
    auto d = project();
    TFunc f(*d, TFunc::KindBar);
    TBarForm form(f, {12, CharSet::Latin});
    setValue(form, "CharCountEdit", 10);
    // The begin value uses a decimal comma and is stored as -5.5.
    setText(form, "BeginEdit", "-5,5");
    setText(form, "EndEdit", "250");
    click(form, "SignedCheckBox");
    click(form, "BinRadioButton");
    click(form, "OkBtn");
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(f.BarWidth(), 10);
    EXPECT_FLOAT_EQ(f.BarEmpty(), -5.5f);
    EXPECT_FLOAT_EQ(f.BarFull(), 250.0f);
    EXPECT_EQ(f.BarFlags(), 0x0400 | 0x40 | 0x10);
}

// ---- Bit --------------------------------------------------------------------------------------

TEST_F(FieldDialogs, BitSwitchTextsAndTheWidthLimit) {
    auto d = project();
    TFunc f(*d, TFunc::KindBit);
    TButtForm form(f, {4, CharSet::Latin});
    auto* second = child<TTerminalTextEdit>(form, "SecondTextEdit");
    // In the default mode only one text is used, so the second box is hidden and the first label
    // reads "&Text".
    EXPECT_FALSE(second->isVisibleTo(&form));
    EXPECT_EQ(child<QLabel>(form, "FirstTextLabel")->text(), "&Text");
    click(form, "SwitchRadioButton");
    EXPECT_TRUE(second->isVisibleTo(&form));
    EXPECT_EQ(child<QLabel>(form, "FirstTextLabel")->text(), "&Text ON");
    auto* first = child<TTerminalTextEdit>(form, "FirstTextEdit");
    first->setCodes({});
    // The width is 4, so four characters fit and a fifth is refused with a message.
    EXPECT_TRUE(first->insertText("ON  "));
    EXPECT_FALSE(first->insertText("X"));  // a fifth character
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{"Text is too long"});
    EXPECT_TRUE(second->insertText("OFF"));
    setValue(form, "BitPositionEdit", 7);
    click(form, "OkBtn");
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(f.Width(), 3);
    EXPECT_EQ(std::string(f.BitFirstText()), "ON ");
    EXPECT_EQ(std::string(f.BitSecondText()), "OFF");
    EXPECT_EQ(f.BitFlags(), 0x10 | 0x01 | 0x80);
    EXPECT_EQ(f.BitPosition(), 7);
}

TEST_F(FieldDialogs, TypedCharactersBecomeTerminalCodes) {
    auto d = project();
    TFunc f(*d, TFunc::KindBit);
    TButtForm form(f, {10, CharSet::Cyrillic});
    auto* first = child<TTerminalTextEdit>(form, "FirstTextEdit");
    first->setCodes({});
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("Ж"));
    QApplication::sendEvent(first, &key);
    ASSERT_EQ(first->codes().size(), 1u);
    // The typed Unicode character is stored as the code unicodeToTerm gives it in the Cyrillic
    // set.
    EXPECT_EQ(static_cast<std::uint8_t>(first->codes()[0]), *unicodeToTerm(U'Ж', CharSet::Cyrillic));
    QKeyEvent euro(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("ŝ"));
    // The character has no code in the Cyrillic set, so nothing is inserted and the edit beeps.
    QApplication::sendEvent(first, &euro);  // not in the set: a beep
    EXPECT_EQ(first->codes().size(), 1u);
    EXPECT_EQ(dialog.beeps, 1);
}

// ---- Selected text ----------------------------------------------------------------------------

TEST_F(FieldDialogs, SelectedTextRowsChecksAndStore) {
    auto d = project();
    TFunc f(*d, TFunc::KindTxs);
    TSstrForm form(f, {6, CharSet::Latin});
    QTableWidget* grid = form.grid();
    ASSERT_EQ(grid->rowCount(), 1);
    // Deleting is refused while only one row is left.
    click(form, "DeleteLineBtn");
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{"Function must contain at least one row"});
    click(form, "InsertLineBtn");
    ASSERT_EQ(grid->rowCount(), 2);
    grid->item(0, 0)->setText("3");
    grid->item(1, 0)->setText("3");
    const auto before = record(f);
    dialog.clear();
    click(form, "OkBtn");
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{"This number is already used; enter another"});
    // The duplicate number is refused and the current row moves to the second of the two rows.
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(record(f), before);
    grid->item(1, 0)->setText("70000");
    dialog.clear();
    click(form, "OkBtn");
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{"Bad number (must be in range <0,65535>)"});
    grid->item(1, 0)->setText("4");
    // Writes raw terminal codes into the text cell through the delegate's role, bypassing typing.
    grid->item(0, 1)->setData(TTerminalTextDelegate::CodesRole, QByteArray("LONGER"));
    setValue(form, "CharCountEdit", 3);
    dialog.clear();
    // No answer is queued, so the trim question does not get Yes and the dialog stays open.
    click(form, "OkBtn");  // trimmed? No keeps the dialog open
    EXPECT_EQ(dialog.texts(),
              std::vector<std::string>{"Selected character count is less than the text's length; "
                                       "texts will be trimmed"});
    EXPECT_EQ(form.result(), QDialog::Rejected);
    dialog.answers = {Answer::Yes};
    click(form, "OkBtn");
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(f.TxsCount(), 2);
    EXPECT_EQ(f.TxsStrLen(), 3);
    EXPECT_EQ(f.TxsNumber(0), 3);
    EXPECT_EQ(f.TxsNumber(1), 4);
    // With Yes the six-code text is cut to the count of 3, and the empty second text is padded
    // with spaces to 3.
    EXPECT_EQ(std::string(f.TxsString(0)), "LON");
    EXPECT_EQ(std::string(f.TxsString(1)), "   ");
}

TEST_F(FieldDialogs, SelectedTextTypingAsksToRaiseTheCount) {
    auto d = project();
    TFunc f(*d, TFunc::KindTxs);
    TSstrForm form(f, {4, CharSet::Latin});
    click(form, "DefaultTextCheckBox");
    auto* text = child<TTerminalTextEdit>(form, "DefaultTextEdit");
    text->setCodes({});
    // The count starts at 1, so the first character goes in without a question.
    EXPECT_TRUE(text->insertText("A"));  // count 1: one character fits without a question
    EXPECT_TRUE(dialog.texts().empty());
    dialog.answers = {Answer::No};
    EXPECT_FALSE(text->insertText("B"));
    EXPECT_EQ(text->codes(), "A");
    EXPECT_EQ(dialog.texts().back(),
              "Text is longer than preset character count; increment character count ?");
    dialog.answers = {Answer::Yes};
    // With Yes the count is raised from 1 to 2 and the second character goes in.
    EXPECT_TRUE(text->insertText("B"));
    EXPECT_EQ(child<QSpinBox>(form, "CharCountEdit")->value(), 2);
    text->setCodes("ABCD");
    // At the width of 4 the count cannot be raised any further, so the fifth character is refused
    // with a message.
    EXPECT_FALSE(text->insertText("E"));
    EXPECT_EQ(dialog.texts().back(), "Text is too long - max. character count is 4");
    dialog.answers = {Answer::Yes};  // the default text is trimmed to the count
    click(form, "OkBtn");
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(f.TxsHasDefault());
    // The trim question is answered Yes, so "ABCD" is cut to the count of 2 and stored as "AB".
    EXPECT_EQ(std::string(f.TxsDefaultString()), "AB");
}

// ---- Family 7 boxes ---------------------------------------------------------------------------

TEST_F(FieldDialogs, Family7FileNumberAndSelectorBoxes) {
    auto d = project(0, ProtocolFamily7);
    TFunc f(*d, TFunc::KindNum);
    TMnumForm form(f, {10, CharSet::Latin});
    choose(form, "SpaceComboBox", "T");
    // Space "T" enables the selector box and space "N" disables it, while the file number box
    // stays enabled for "N".
    EXPECT_TRUE(child<QLineEdit>(form, "SelectorEdit")->isEnabled());
    choose(form, "SpaceComboBox", "N");
    EXPECT_FALSE(child<QLineEdit>(form, "SelectorEdit")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(form, "FileNumberEdit")->isEnabled());
    setText(form, "FileNumberEdit", "7");
    setText(form, "AddressEdit", "5");
    click(form, "OkBtn");
    ASSERT_EQ(form.result(), QDialog::Accepted);
    // File number 7 and address 5 are combined as 7 * 256 + 5 = 1797.
    EXPECT_EQ(f.SourceAddr(), 7 * 256 + 5);
    EXPECT_EQ(f.SourceSpace(), 7);
    EXPECT_EQ(f.System(), 1);
}

// ---- the entry point and the languages --------------------------------------------------------

TEST_F(FieldDialogs, EntryPointOpensTheKindsDialogModally) {
    auto d = project();
    // Each function kind paired with the window title its dialog must show.
    const struct {
        int kind;
        const char* title;
    } kinds[] = {{TFunc::KindNum, "Number"},
                 {TFunc::KindTxt, "Text"},
                 {TFunc::KindTxs, "Selected Text"},
                 {TFunc::KindBit, "Bit"},
                 {TFunc::KindBar, "Bargraph"}};
    for (const auto& k : kinds) {
        TFunc f(*d, k.kind);
        QString title;
        test::whenModal([&](QWidget* modal) {
            title = modal->windowTitle();
            findNamed<QPushButton>(modal, "OkBtn")->click();
        });
        // Clicking OK in each kind's dialog makes the entry point return true.
        EXPECT_TRUE(execFieldDialog(nullptr, f, {5, CharSet::Latin})) << k.title;
        EXPECT_EQ(title, k.title);
    }
    TFunc f(*d, TFunc::KindNum);
    test::whenModal([](QWidget* modal) {
        // Escape rejects the modal dialog, so the entry point returns false.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(modal, &escape);
    });
    EXPECT_FALSE(execFieldDialog(nullptr, f, {5, CharSet::Latin}));
}

TEST_F(FieldDialogs, EveryTextFitsInEveryLanguage) {
    // Project type 5 with protocol 10 is used for every language checked below.
    auto d = project(5, ProtocolFamily7);
    for (std::uint8_t lang : {LangCzech, LangGerman, LangEnglish}) {
        setLanguage(lang);
        std::vector<std::unique_ptr<TFunc>> funcs;
        for (int kind = 0; kind < TFunc::KindCount; ++kind)
            funcs.push_back(std::make_unique<TFunc>(*d, kind));
        std::vector<std::unique_ptr<QDialog>> forms;
        forms.push_back(std::make_unique<TMnumForm>(*funcs[0], FieldDialogContext{10}));
        forms.push_back(std::make_unique<TMstrForm>(*funcs[1], FieldDialogContext{10}));
        forms.push_back(std::make_unique<TSstrForm>(*funcs[2], FieldDialogContext{10}));
        forms.push_back(std::make_unique<TButtForm>(*funcs[3], FieldDialogContext{10}));
        forms.push_back(std::make_unique<TBarForm>(*funcs[4], FieldDialogContext{10}));
        auto chooser = std::make_unique<TFormCharSet>();
        chooser->setup(5, CharSet::Latin, {});
        forms.push_back(std::move(chooser));
        for (auto& form : forms) {
            form->show();
            // Lets the layouts settle after show() before widths are compared with size hints.
            QApplication::processEvents();
            for (QWidget* w : form->findChildren<QWidget*>()) {
                if (!w->isVisible()) continue;
                // Only labels and buttons are checked: each must be at least as wide as its size
                // hint, so its text is not cut in any language.
                if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w)) continue;
                EXPECT_GE(w->width(), w->sizeHint().width())
                    << form->objectName().toStdString() << " " << w->objectName().toStdString()
                    << " language " << int(lang);
            }
            form->hide();
        }
    }
}

TEST_F(FieldDialogs, CzechTitlesAndLabels) {
    setLanguage(LangCzech);
    auto d = project();
    TFunc f(*d, TFunc::KindNum);
    TMnumForm form(f, {10, CharSet::Latin});
    form.show();
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Číslo"));
    EXPECT_EQ(child<QPushButton>(form, "CancelBtn")->text(), QString::fromUtf8("Zrušit"));
}

// ---- the character chooser --------------------------------------------------------------------

class CharSetChooser : public FieldDialogs {
protected:
    static void doubleClick(TCharSetGrid* grid, int code) {
        // A press comes before the double-click event, both at the centre of the code's cell.
        const QPoint at = grid->cellRect(code).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, grid->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &press);
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, grid->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &twice);
    }
};

TEST_F(CharSetChooser, FullTextRefusesAnotherCharacter) {
    TFormCharSet chooser;
    // The chooser allows 3 characters and already holds three.
    chooser.setup(3, CharSet::Latin, "ABC");
    doubleClick(chooser.grid(), 65 + 32);
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{"Text is too long"});
    EXPECT_EQ(chooser.text(), "ABC");
    chooser.textEdit()->selectAll();
    // With all of the text selected, a double click replaces the selection, so one character fits
    // again.
    doubleClick(chooser.grid(), 200);  // replaces the selection
    EXPECT_EQ(chooser.text(), std::string(1, static_cast<char>(200)));
}

TEST_F(CharSetChooser, GridCellsCodesAndTheInsertButton) {
    // All three checks fit code = 32 + row * 32 + column: 200 is row 5, column 8, and row 6,
    // column 31 is 255. The chosen code starts at 32, the first cell.
    EXPECT_EQ(TCharSetGrid::columnOf(200), 8);
    EXPECT_EQ(TCharSetGrid::rowOf(200), 5);
    EXPECT_EQ(TCharSetGrid::codeAt(31, 6), 255);
    TFormCharSet chooser;
    chooser.setup(4, CharSet::Cyrillic, {});
    EXPECT_EQ(chooser.grid()->charSet(), CharSet::Cyrillic);
    EXPECT_EQ(chooser.grid()->chosenCode(), 32);
    chooser.grid()->setChosenCode(200);
    click(chooser, "InsertCharBtn");
    click(chooser, "InsertCharBtn");
    EXPECT_EQ(chooser.text(), std::string(2, static_cast<char>(200)));
    EXPECT_EQ(chooser.windowTitle(), "Character Set");
}

TEST_F(CharSetChooser, EntryPointReturnsTheTextOrNothing) {
    // A count of 0 beeps and returns nothing, without a modal callback armed.
    EXPECT_FALSE(execCharSetChooser(nullptr, 0, CharSet::Latin).has_value());
    EXPECT_EQ(dialog.beeps, 1);
    test::whenModal([](QWidget* modal) {
        auto* form = qobject_cast<TFormCharSet*>(modal);
        form->grid()->setChosenCode(90);
        findNamed<QPushButton>(modal, "InsertCharBtn")->click();
        findNamed<QPushButton>(modal, "OkBtn")->click();
    });
    // The chosen code is inserted after the starting text "a", and OK returns the whole text.
    EXPECT_EQ(execCharSetChooser(nullptr, 2, CharSet::Latin, "a"), std::optional<std::string>("aZ"));
    test::whenModal([](QWidget* modal) { findNamed<QPushButton>(modal, "CancelBtn")->click(); });
    EXPECT_FALSE(execCharSetChooser(nullptr, 2, CharSet::Latin).has_value());
}

TEST_F(CharSetChooser, InsertCharactersFromATextBox) {
    auto d = project();
    TFunc f(*d, TFunc::KindBit);
    TButtForm form(f, {6, CharSet::Latin});
    auto* first = child<TTerminalTextEdit>(form, "FirstTextEdit");
    first->setCodes("BUT");
    int largest = 0;
    std::string given;
    // The chooser is replaced by a lambda that records the largest count and the text it is given
    // and returns "XY" in place of running the dialog.
    setCharSetChooserRunner([&](QWidget*, int count, CharSet, std::string_view text) {
        largest = count;
        given = std::string(text);
        return std::optional<std::string>("XY");
    });
    first->insertCharacters();
    // Resets the runner with an empty function so later tests are not affected.
    setCharSetChooserRunner({});
    EXPECT_EQ(largest, 6);
    EXPECT_EQ(given, "BUT");
    // The returned text replaces the box's codes in full, and the largest count passed on is the
    // form's width of 6.
    EXPECT_EQ(first->codes(), "XY");
}

}  // namespace
}  // namespace kyr
