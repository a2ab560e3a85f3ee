/*
 * Reads and writes the program's settings in an INI file through QSettings. read starts from the
 * defaults of Settings and keeps each stored value only when it parses and lies in its range, so a
 * missing or damaged file still gives usable settings. Each writer opens the file, changes only
 * its own keys or section, and syncs at once, so the writers can be called in any order.
 */
#include "qt/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "link/PortName.h"

namespace kyr {

namespace {

constexpr auto IniName = "kyr.ini";

// Text is trimmed and parsed, so "  42 " reads as 42; "abc" or a number outside [low, high] gives
// the fallback.
int readInt(const QSettings& ini, const QString& key, int fallback, int low, int high) {
    bool ok = false;
    const int value = ini.value(key).toString().trimmed().toInt(&ok);
    if (!ok || value < low || value > high) return fallback;
    return value;
}

bool readBool(const QSettings& ini, const QString& key, bool fallback) {
    const QString text = ini.value(key).toString().trimmed().toLower();
    // Letter case is ignored: "Yes" and "TRUE" read as true, and anything unrecognised gives the
    // fallback.
    if (text == "1" || text == "true" || text == "yes") return true;
    if (text == "0" || text == "false" || text == "no") return false;
    return fallback;
}

// Window sizes beyond any screen are not a place the window was.
constexpr int MaxWindowExtent = 100000;
constexpr int MinWindowExtent = 1;

std::optional<WindowPlace> readWindowPlace(const QSettings& ini) {
    // -100001 lies below every accepted x and y and every accepted width and height, so it can
    // only mean "missing or out of range".
    constexpr int NoValue = -MaxWindowExtent - 1;
    WindowPlace place;
    place.x = readInt(ini, "MainWindow/x", NoValue, -MaxWindowExtent, MaxWindowExtent);
    place.y = readInt(ini, "MainWindow/y", NoValue, -MaxWindowExtent, MaxWindowExtent);
    place.width = readInt(ini, "MainWindow/width", NoValue, MinWindowExtent, MaxWindowExtent);
    place.height = readInt(ini, "MainWindow/height", NoValue, MinWindowExtent, MaxWindowExtent);
    // One missing or bad value discards the whole place rather than keeping part of a frame.
    if (place.x == NoValue || place.y == NoValue || place.width == NoValue ||
        place.height == NoValue)
        return std::nullopt;
    place.maximized = readBool(ini, "MainWindow/maximized", false);
    return place;
}

}  // namespace

std::string Settings::portDevice() const { return portDeviceName(comPort, portName); }

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {}

QString SettingsFile::defaultPath() {
    const QString programDir = QCoreApplication::applicationDirPath();
    const QFileInfo beside(QDir(programDir).filePath(IniName));
    // An existing file must itself be writable; otherwise the program's folder must be, so that
    // the file can be made there.
    if (beside.exists() ? beside.isWritable() : QFileInfo(programDir).isWritable())
        return beside.filePath();
    const QString configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // Creates the configuration folder so that a later write has somewhere to go.
    QDir().mkpath(configDir);
    return QDir(configDir).filePath(IniName);
}

Settings SettingsFile::read() const {
    const QSettings ini(path_, QSettings::IniFormat);
    const Settings defaults;
    Settings s;
    s.comPort = readInt(ini, "Communication/comPort", defaults.comPort, 1, 255);
    s.ascii = readBool(ini, "Communication/ascii", defaults.ascii);
    s.comDelay = readInt(ini, "Communication/comDelay", defaults.comDelay, 0, 1000);
    // The port name has no range check and is only trimmed.
    s.portName = ini.value("Communication/portName").toString().trimmed().toStdString();
    s.epromSize = readInt(ini, "HexFile/epromSize", defaults.epromSize, 0, 1);
    s.hexVersion = readInt(ini, "HexVersion/hexVersion", defaults.hexVersion, 0, 1);
    // The range 0–2 ensures the value fits the 8-bit field.
    s.language =
        static_cast<std::uint8_t>(readInt(ini, "Language/language", defaults.language, 0, 2));
    // Empty keys are skipped, so gaps in the numbering close up: keys 1 and 3 give a two-name
    // list.
    for (int i = 1; i <= Settings::MaxRecentFiles; ++i) {
        const QString name = ini.value(QString("RecentFiles/%1").arg(i)).toString();
        if (!name.isEmpty()) s.recentFiles.push_back(name.toStdString());
    }
    s.mainWindow = readWindowPlace(ini);
    return s;
}

void SettingsFile::writeDialogKeys(const Settings& s) const {
    QSettings ini(path_, QSettings::IniFormat);
    ini.setValue("Communication/comPort", s.comPort);
    ini.setValue("Communication/ascii", s.ascii ? 1 : 0);
    ini.setValue("HexFile/epromSize", s.epromSize);
    ini.setValue("HexVersion/hexVersion", s.hexVersion);
    ini.setValue("Language/language", static_cast<int>(s.language));
    // comDelay, portName, the recent files and the window place are left as they are in the file.
    ini.sync();
}

void SettingsFile::writePortName(const std::string& portName) const {
    QSettings ini(path_, QSettings::IniFormat);
    if (portName.empty())
        ini.remove("Communication/portName");
    else
        ini.setValue("Communication/portName", QString::fromStdString(portName));
    ini.sync();
}

void SettingsFile::writeRecentFiles(const std::vector<std::string>& files) const {
    QSettings ini(path_, QSettings::IniFormat);
    // The section is removed first, so keys from a longer old list do not remain; a list of 10
    // names keeps keys 1 to 8.
    ini.remove("RecentFiles");
    int key = 1;
    for (const auto& name : files) {
        if (key > Settings::MaxRecentFiles) break;
        ini.setValue(QString("RecentFiles/%1").arg(key++), QString::fromStdString(name));
    }
    ini.sync();
}

void SettingsFile::writeMainWindow(const WindowPlace& place) const {
    QSettings ini(path_, QSettings::IniFormat);
    // The section is removed first, so no key outside these five stays in it.
    ini.remove("MainWindow");
    ini.setValue("MainWindow/x", place.x);
    ini.setValue("MainWindow/y", place.y);
    ini.setValue("MainWindow/width", place.width);
    ini.setValue("MainWindow/height", place.height);
    ini.setValue("MainWindow/maximized", place.maximized ? 1 : 0);
    ini.sync();
}

}  // namespace kyr
