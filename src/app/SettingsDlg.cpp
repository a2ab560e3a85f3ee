/*
 * Builds the settings dialog in code: the serial port and link group, the HEX file group, the
 * language radios, and OK and Cancel. The device choice holds a blank entry, the simulated device,
 * then the system's serial devices, which are read once into devices_. load shows a Settings and
 * remembers the loaded COM port. apply copies the controls into a given Settings and keeps comPort
 * unless another list entry was picked. SetLanguageTexts sets every caption and tooltip; the
 * constructor calls it last, after all controls exist. showPortDescription runs on every edit of
 * the device text.
 */
#include "app/SettingsDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/AppTexts.h"
#include "app/TerminalDlgTexts.h"
#include "qt/QtText.h"

namespace kyr {

namespace {

// The list holds COM1: to COM12:, and entry i - 1 stands for port i.
constexpr int ComPortCount = 12;
// The device choices besides a typed name: none (the serial port by number), the built-in
// simulated terminal, then the serial devices the system lists.
constexpr int PortNoneIndex = 0;
// These indices follow the order of the first two addItem calls in the constructor, and
// SetLanguageTexts puts tooltips on them by index.
constexpr int PortSimIndex = 1;
// Index i in both arrays belongs to button id i, which is also the language value that load and
// apply use.
constexpr const Text3* LanguageTexts[] = {&apptexts::LanguageCzech, &apptexts::LanguageGerman,
                                          &apptexts::LanguageEnglish};
constexpr const char* LanguageNames[] = {"CzechRadioButton", "GermanRadioButton",
                                         "EnglishRadioButton"};

// Naming and returning the widget lets each control be created and named in one expression.
template <typename W>
W* named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

}  // namespace

TSettingsDlg::TSettingsDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("SettingsDlg");

    commGroup_ = named(new QGroupBox(this), "CommGroupBox");
    portLabel_ = named(new QLabel(commGroup_), "ComPortLabel");
    comPortComboBox_ = named(new QComboBox(commGroup_), "ComPortComboBox");
    for (int i = 1; i <= ComPortCount; ++i) comPortComboBox_->addItem(QString("COM%1:").arg(i));
    portLabel_->setBuddy(comPortComboBox_);
    portNameLabel_ = named(new QLabel(commGroup_), "PortNameLabel");
    portNameComboBox_ = named(new QComboBox(commGroup_), "PortNameComboBox");
    portNameComboBox_->setEditable(true);
    // A typed name stays as edit text only and is never added to the list.
    portNameComboBox_->setInsertPolicy(QComboBox::NoInsert);
    // The blank first entry means no device name; each entry's data repeats its text.
    portNameComboBox_->addItem(QString(), QString());
    portNameComboBox_->addItem(SimulatedDeviceName, SimulatedDeviceName);
    // The devices are kept so that showPortDescription can look up a typed or chosen name.
    devices_ = systemSerialDevices();
    for (const SerialDevice& device : devices_) {
        portNameComboBox_->addItem(qs(device.name), qs(device.name));
        portNameComboBox_->setItemData(portNameComboBox_->count() - 1, qs(describeDevice(device)),
                                       Qt::ToolTipRole);
    }
    portNameLabel_->setBuddy(portNameComboBox_);
    portDescriptionLabel_ = named(new QLabel(commGroup_), "PortDescriptionLabel");
    // editTextChanged fires both on typing and on picking an entry, so the description follows
    // either way.
    connect(portNameComboBox_, &QComboBox::editTextChanged, this,
            &TSettingsDlg::showPortDescription);
    portNameHintLabel_ = named(new QLabel(commGroup_), "PortNameHintLabel");
    portNameHintLabel_->setWordWrap(true);
    binaryRadio_ = named(new QRadioButton(commGroup_), "BinaryRadioButton");
    asciiRadio_ = named(new QRadioButton(commGroup_), "AsciiRadioButton");
    auto* commLayout = new QFormLayout(commGroup_);
    commLayout->addRow(portLabel_, comPortComboBox_);
    commLayout->addRow(portNameLabel_, portNameComboBox_);
    commLayout->addRow(QString(), portDescriptionLabel_);
    commLayout->addRow(portNameHintLabel_);
    commLayout->addRow(binaryRadio_);
    commLayout->addRow(asciiRadio_);

    hexGroup_ = named(new QGroupBox(this), "HexGroupBox");
    hexVersionLabel_ = named(new QLabel(hexGroup_), "HexVersionLabel");
    hexVersionComboBox_ = named(new QComboBox(hexGroup_), "HexVersionComboBox");
    // Two empty entries hold the places that SetLanguageTexts names, one per firmware.
    hexVersionComboBox_->addItems({QString(), QString()});
    epromSizeLabel_ = named(new QLabel(hexGroup_), "EpromSizeLabel");
    epromSizeComboBox_ = named(new QComboBox(hexGroup_), "EpromSizeComboBox");
    // Index 0 is 64 kB and 1 is 128 kB, which matches the 0–1 clamp in load.
    epromSizeComboBox_->addItems({"64kB  (27C512)", "128kB (27C1001)"});
    hexVersionLabel_->setBuddy(hexVersionComboBox_);
    epromSizeLabel_->setBuddy(epromSizeComboBox_);
    auto* hexLayout = new QFormLayout(hexGroup_);
    hexLayout->addRow(hexVersionLabel_, hexVersionComboBox_);
    hexLayout->addRow(epromSizeLabel_, epromSizeComboBox_);

    languageGroup_ = named(new QGroupBox(this), "LanguageGroupBox");
    languageButtons_ = new QButtonGroup(this);
    auto* languageLayout = new QVBoxLayout(languageGroup_);
    for (int i = 0; i < 3; ++i) {
        auto* radio = named(new QRadioButton(languageGroup_), LanguageNames[i]);
        // The button id is the language index, which checkedId() returns in apply.
        languageButtons_->addButton(radio, i);
        languageLayout->addWidget(radio);
    }

    okBtn_ = named(new QPushButton(this), "OkBtn");
    cancelBtn_ = named(new QPushButton(this), "CancelBtn");
    // As the default button, OK is pressed by Enter.
    okBtn_->setDefault(true);
    connect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);

    auto* right = new QVBoxLayout;
    right->addWidget(hexGroup_);
    right->addWidget(languageGroup_);
    auto* groups = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(commGroup_);
    // The stretch keeps the communication group at the top of the left column.
    left->addStretch();
    groups->addLayout(left);
    groups->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBtn_);
    buttons->addWidget(cancelBtn_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    SetLanguageTexts();
}

void TSettingsDlg::load(const Settings& s, std::uint8_t language) {
    loadedComPort_ = s.comPort;
    // Out-of-range ports are clamped for display: 15 shows COM12: and 0 shows COM1:.
    // loadedComPort_ keeps the real value for apply.
    comPortComboBox_->setCurrentIndex(std::clamp(s.comPort, 1, ComPortCount) - 1);
    portNameComboBox_->setEditText(QString::fromStdString(s.portName));
    (s.ascii ? asciiRadio_ : binaryRadio_)->setChecked(true);
    hexVersionComboBox_->setCurrentIndex(std::clamp(s.hexVersion, 0, 1));
    epromSizeComboBox_->setCurrentIndex(std::clamp(s.epromSize, 0, 1));
    // Language values above 2 show the third button.
    languageButtons_->button(std::min<int>(language, 2))->setChecked(true);
}

Settings TSettingsDlg::apply(Settings s) const {
    // A port beyond the list's range stays as it is until another one is chosen.
    const int index = comPortComboBox_->currentIndex();
    // With 15 loaded, the shown index is 11. If it is still 11, comPort stays 15; if index 3 is
    // picked, comPort becomes 4.
    if (index != std::clamp(loadedComPort_, 1, ComPortCount) - 1) s.comPort = index + 1;
    // The name is trimmed, so a name of blanks is stored as empty.
    s.portName = portNameComboBox_->currentText().trimmed().toStdString();
    s.ascii = asciiRadio_->isChecked();
    s.hexVersion = hexVersionComboBox_->currentIndex();
    s.epromSize = epromSizeComboBox_->currentIndex();
    // checkedId() is -1 when no button is checked, and that case stores language 0.
    s.language = static_cast<std::uint8_t>(std::max(languageButtons_->checkedId(), 0));
    return s;
}

void TSettingsDlg::showPortDescription() {
    // The name is trimmed, as apply stores it.
    const std::string name = us(portNameComboBox_->currentText().trimmed());
    std::string text;
    // The simulated name gets its own description. A listed device of the same name overrides it
    // in the loop, and an unknown name leaves the label empty.
    if (name == SimulatedDeviceName) text = describeDevice(simulatedDevice());
    for (const SerialDevice& device : devices_)
        if (device.name == name) text = describeDevice(device);
    portDescriptionLabel_->setText(qs(text));
}

void TSettingsDlg::SetLanguageTexts() {
    namespace t = apptexts;
    setWindowTitle(qtr(t::SettingsTitle));
    commGroup_->setTitle(qtr(t::CommunicationGroup));
    portLabel_->setText(qtr(t::SerialPort));
    portNameLabel_->setText(qtr(t::PortDevice));
    // The two fixed entries get their tooltips by index, in the new language.
    portNameComboBox_->setItemData(PortNoneIndex, qtr(t::PortBySerialNumber), Qt::ToolTipRole);
    portNameComboBox_->setItemData(PortSimIndex, qtr(t::PortSimulated), Qt::ToolTipRole);
    portNameHintLabel_->setText(qtr(t::PortDeviceHint));
    // The description is shown again so that it changes language too.
    showPortDescription();
    binaryRadio_->setText(qtr(t::BinaryLink));
    asciiRadio_->setText(qtr(t::AsciiLink));
    hexGroup_->setTitle(qtr(t::HexFileGroup));
    hexVersionLabel_->setText(qtr(t::HexForFirmware));
    hexVersionComboBox_->setItemText(0, qtr(t::Firmware217));
    hexVersionComboBox_->setItemText(1, qtr(t::Firmware218));
    epromSizeLabel_->setText(qtr(t::HexFileSize));
    languageGroup_->setTitle(qtr(t::LanguageGroup));
    // LanguageTexts is in button-id order, so each button gets its own language's name.
    for (int i = 0; i < 3; ++i) languageButtons_->button(i)->setText(qtr(*LanguageTexts[i]));
    okBtn_->setText(qtr(t::Ok));
    cancelBtn_->setText(qtr(t::Cancel));
}

}  // namespace kyr
