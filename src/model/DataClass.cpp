/*
 * Holds one project: setup, communication table and owned lists of screens and EXD tables. Its
 * origin (new, upload or file) comes from a factory or is guessed from the name, and decides how
 * the fields start out. Reading and saving go through the project reader and SaveProject. The
 * required ladder and firmware levels are raised step by step from the setup's protocol, the
 * terminal type, the I/O board and the screens. Edits through the add, delete and move methods set
 * a project flag, which IsModified combines with each screen's own flag.
 */
#include "model/DataClass.h"

#include <algorithm>

#include "model/FileFormLink.h"
#include "model/PlcFamilies.h"
#include "model/ProjectReader.h"
#include "model/ProjectWriter.h"
#include "model/ShortString.h"
#include "model/TermTypes.h"
#include "model/Texts.h"

namespace kyr {

namespace {

std::uint8_t originOfName(std::string_view name) {
    // Names under three characters count as new, such as "" or "12" from UntitledName. A leading
    // '>' marks an upload name like "> KYR3 <", and anything else is a file path.
    if (name.size() < 3) return TKyrData::OriginNew;
    if (name.front() == '>') return TKyrData::OriginUpload;
    return TKyrData::OriginFile;
}

std::size_t insertPos(int index, std::size_t size) {
    // A negative index inserts at the front, and one past the end is clamped. For example, index 9
    // in a list of 4 appends.
    if (index < 0) return 0;
    return std::min(static_cast<std::size_t>(index), size);
}

template <typename List>
bool eraseAt(List& list, int index) {
    // An index out of range leaves the list untouched and reports false.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return false;
    list.erase(list.begin() + index);
    return true;
}

template <typename List>
bool moveItem(List& list, int from, int to) {
    const auto n = static_cast<int>(list.size());
    // Both indices must lie in the current list. `to` is the position in the final order, so
    // moving 0 to 2 in A,B,C gives B,C,A.
    if (from < 0 || from >= n || to < 0 || to >= n) return false;
    auto item = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(item));
    return true;
}

}  // namespace

TKyrData::TKyrData(std::string_view name, std::uint8_t type)
    : TKyrData(WithOrigin{}, originOfName(name), name, type) {}

TKyrData::TKyrData(WithOrigin, std::uint8_t origin, std::string_view name, std::uint8_t type)
    : origin_(origin), fileName_(shortString(name)) {
    switch (origin) {
        case OriginNew:
            initNew(type);
            break;
        case OriginUpload:
            initUpload();
            break;
        default:
            initFile();
            break;
    }
}

TKyrData::~TKyrData() = default;

void TKyrData::initNew(std::uint8_t type) {
    // The terminal type is applied here, which also sets the rows, columns and last communication
    // row.
    commTable_ = TCommTable::Defaults();
    SetTermType(type);
    setup_ = TSetup::Defaults(language(), type);
    fileVersion_ = ProgramVersion;
    readVersion_ = ProgramVersion;
}

void TKyrData::initUpload() {
    // Type and content are not set here; the upload fills the setup, tables and screens later.
    fileVersion_ = ProgramVersion;
    readVersion_ = ProgramVersion;
}

void TKyrData::initFile() {
    // Nothing has been read yet; the project reader sets type, versions and content.
    fileVersion_ = -1;
    readVersion_ = -1;
}

std::unique_ptr<TKyrData> TKyrData::NewProject(int untitledNumber, std::uint8_t type) {
    // The factories pass their origin explicitly, so it is never guessed from the name.
    return std::make_unique<TKyrData>(WithOrigin{}, OriginNew, UntitledName(untitledNumber), type);
}

std::unique_ptr<TKyrData> TKyrData::ForUpload(int uploadNumber) {
    return std::make_unique<TKyrData>(WithOrigin{}, OriginUpload, UploadName(uploadNumber), 0);
}

std::unique_ptr<TKyrData> TKyrData::ForFile(std::string_view path) {
    return std::make_unique<TKyrData>(WithOrigin{}, OriginFile, path, 0);
}

std::unique_ptr<TKyrData> TKyrData::FromFile(std::string_view path) {
    auto data = ForFile(path);
    // The project is created as a file project first, so the reader finds versions at -1 before it
    // fills them.
    ProjectReader(*data, path).ReadFile(std::string(path));
    return data;
}

bool TKyrData::SaveToFile(std::string_view newName, std::string_view newDescription) {
    return SaveProject(*this, newName, newDescription);
}

std::string TKyrData::UploadName(int uploadNumber) {
    // The result is cut to ten characters. For example, 7 gives "> KYR7 <", but 12345 loses the
    // closing " <" and gives "> KYR12345".
    std::string name = "> KYR";
    if (uploadNumber > 0) name += std::to_string(uploadNumber);
    name += " <";
    return name.substr(0, 10);
}

std::string TKyrData::UntitledName(int untitledNumber) {
    // Number 0 gives an empty name, so DisplayName shows just "NoName ".
    return untitledNumber == 0 ? std::string() : std::to_string(untitledNumber);
}

void TKyrData::SetFileName(std::string_view name) { fileName_ = shortString(name); }

std::string TKyrData::DisplayName() const {
    switch (origin_) {
        case OriginNew:
            return "NoName " + fileName_;
        case OriginFile:
        case OriginUpload:
            return fileName_;
        default:
            return {};
    }
}

void TKyrData::SetDescription(std::string_view text) { description_ = shortString(text); }

// ---- versions ---------------------------------------------------------------------------

int TKyrData::RequiredVersion() const {
    const int family = PlcFamily();
    // Families above 9 start from their protocol's ladder level, and all others start at 218.
    int v = family > 9 ? protocolLadderVersion(setup_.Protocol()) : 218;
    const bool cyrillic = std::any_of(screens_.begin(), screens_.end(),
                                      [](const auto& s) { return s->CharSetBits() == 1; });
    // Any Cyrillic screen needs at least 227.
    if (cyrillic && v <= 226) v = 227;
    // Each hardware rule only raises the level, so the highest rule wins. For example, a family-9
    // Latin Mini project goes from 218 to 250.
    if (termType_ == term::KyrB && setup_.IoBoard() == 4) v = std::max(v, 255);
    if (isKyrMini(termType_)) v = std::max(v, 250);
    if (isKyrGrand(termType_)) v = std::max(v, 253);
    if (isLumSigmaType(termType_)) {
        v = std::max(v, 258);
    } else if (isLumFamily(TermFamily())) {
        v = std::max(v, 260);
    }
    return v;
}

namespace {

int firmwareByFamily(int family, int protocol) {
    switch (family) {
        case 4:
            return 213;
        case 5:
            return 214;
        case 6:
            return 215;
        case 7:
        case 8:
            return 217;
        case 9:
            return 218;
        default:
            // Families below 4 run from 212 on.
            return family > 9 ? protocolLadderVersion(protocol) : 212;
    }
}

bool miniRunsAt250(int protocol) {
    switch (protocol) {
        case 0:
        case 1:
        case 4:
        case 6:
        case 7:
        case 13:
            return true;
        default:
            return false;
    }
}

}  // namespace

int TKyrData::RequiredFirmware() const {
    const int protocol = setup_.Protocol();
    int v = firmwareByFamily(PlcFamily(), protocol);
    // Parity indices from 6 up need at least 214. For example, family 4 with parity index 6 goes
    // from 213 to 214.
    if (v <= 213 && setup_.ParityIndex() >= 6) v = 214;
    // On Mini terminals the protocols listed above set exactly 250, replacing the family's value.
    // Other protocols need at least 251.
    if (isKyrMini(termType_)) v = miniRunsAt250(protocol) ? 250 : std::max(v, 251);
    if (termType_ == term::KyrB && setup_.IoBoard() == 4) v = std::max(v, 255);
    // Each screen can raise the level further to its own firmware need.
    for (const auto& screen : screens_) v = std::max(v, screen->FirmwareLevel());
    return v;
}

// ---- terminal type ----------------------------------------------------------------------

void TKyrData::SetTermType(std::uint8_t type) {
    // An unknown type leaves the type and dimensions as they were, yet the screen size is still
    // recomputed from them.
    if (const TermTypeInfo* info = termTypeInfo(type)) {
        termType_ = type;
        rows_ = info->rows;
        cols_ = info->cols;
        lastCommRow_ = info->lastCommRow;
    }
    screenSize_ = static_cast<std::uint16_t>(rows_ * cols_);
}

int TKyrData::TermFamily() const { return termFamilyOf(termType_); }
bool TKyrData::IsLum() const { return isLumType(termType_); }
bool TKyrData::IsLumQ() const { return isLumQType(termType_); }
bool TKyrData::IsLumSigma() const { return isLumSigmaType(termType_); }

// ---- setup and PLC family ---------------------------------------------------------------

void TKyrData::GetSetupImage(std::span<std::uint8_t, TSetup::Size> dest) const {
    // The spans are fixed at TSetup::Size, so the image is always copied whole.
    std::copy(setup_.Bytes().begin(), setup_.Bytes().end(), dest.begin());
}

void TKyrData::SetSetupImage(std::span<const std::uint8_t, TSetup::Size> src) {
    std::copy(src.begin(), src.end(), setup_.Bytes().begin());
}

// The family is looked up from the protocol on every call, so a new setup image changes it at
// once.
int TKyrData::PlcFamily() const { return plcFamilyOf(setup_.Protocol()); }
std::string_view TKyrData::FamilyLongName() const { return plcFamilyInfo(PlcFamily()).longName; }
std::string_view TKyrData::FamilyShortName() const { return plcFamilyInfo(PlcFamily()).shortName; }
std::string_view TKyrData::FamilyPrefixName() const {
    return plcFamilyInfo(PlcFamily()).prefixName;
}
int TKyrData::LowestSystemNumber() const { return plcFamilyInfo(PlcFamily()).lowestSystem; }
int TKyrData::HighestSystemNumber() const { return plcFamilyInfo(PlcFamily()).highestSystem; }
int TKyrData::SystemDigits() const { return plcFamilyInfo(PlcFamily()).systemDigits; }
bool TKyrData::HasNoSystemNumbers() const {
    return hasNoSystemNumbers(setup_.Protocol(), setup_.LanguageEx());
}

// ---- screens ----------------------------------------------------------------------------

TKyrScreen& TKyrData::AddScreen(int number, int index) {
    // The screen keeps a reference to this project. The returned reference stays valid while the
    // screen is in the list, because the vector holds pointers.
    auto screen = std::make_unique<TKyrScreen>(*this);
    screen->SetNumber(number);
    TKyrScreen& ref = *screen;
    screens_.insert(
        screens_.begin() + static_cast<std::ptrdiff_t>(insertPos(index, screens_.size())),
        std::move(screen));
    modified_ = true;
    return ref;
}

TKyrScreen& TKyrData::AppendScreen(std::unique_ptr<TKyrScreen> screen) {
    // Appending, unlike AddScreen, does not mark the project modified.
    screens_.push_back(std::move(screen));
    return *screens_.back();
}

bool TKyrData::DeleteScreen(int index) {
    if (!eraseAt(screens_, index)) return false;
    modified_ = true;
    return true;
}

bool TKyrData::MoveScreen(int from, int to) {
    if (!moveItem(screens_, from, to)) return false;
    modified_ = true;
    return true;
}

int TKyrData::IndexOfScreen(int number) const {
    // A linear search that returns the first screen with the number, or -1 when there is none.
    for (std::size_t i = 0; i < screens_.size(); ++i) {
        if (screens_[i]->Number() == number) return static_cast<int>(i);
    }
    return -1;
}

void TKyrData::SortScreens() {
    // Screens with equal numbers keep their order. Sorting does not mark the project modified.
    std::stable_sort(screens_.begin(), screens_.end(),
                     [](const auto& a, const auto& b) { return a->Number() < b->Number(); });
}

// ---- EXD tables -------------------------------------------------------------------------

TExdTab& TKyrData::AddExdTable(std::uint8_t number, int index) {
    // The same insertion rules as for screens apply: the index is clamped and the project is
    // marked modified.
    auto table = std::make_unique<TExdTab>(*this);
    table->SetNumber(number);
    TExdTab& ref = *table;
    exdTables_.insert(
        exdTables_.begin() + static_cast<std::ptrdiff_t>(insertPos(index, exdTables_.size())),
        std::move(table));
    modified_ = true;
    return ref;
}

TExdTab& TKyrData::AppendExdTable(std::unique_ptr<TExdTab> table) {
    // Like AppendScreen, this does not mark the project modified.
    exdTables_.push_back(std::move(table));
    return *exdTables_.back();
}

bool TKyrData::DeleteExdTable(int index) {
    if (!eraseAt(exdTables_, index)) return false;
    modified_ = true;
    return true;
}

bool TKyrData::MoveExdTable(int from, int to) {
    if (!moveItem(exdTables_, from, to)) return false;
    modified_ = true;
    return true;
}

int TKyrData::IndexOfExdTable(int number) const {
    // The first table with the number wins, and -1 means the number is not in the project.
    for (std::size_t i = 0; i < exdTables_.size(); ++i) {
        if (exdTables_[i]->Number() == number) return static_cast<int>(i);
    }
    return -1;
}

// ---- change tracking --------------------------------------------------------------------

bool TKyrData::IsModified() const {
    // Screens carry their own change flags, so a screen edit counts even when the project flag is
    // clear.
    return modified_ || std::any_of(screens_.begin(), screens_.end(),
                                    [](const auto& s) { return s->Modified(); });
}

void TKyrData::ClearModified() {
    modified_ = false;
    // Both the project flag and every screen's flag are cleared, so IsModified reports false
    // afterwards.
    for (auto& s : screens_) s->SetModified(false);
}

void TKyrData::RefreshWindow() const {
    // Nothing happens when no file form is attached.
    if (fileForm_) fileForm_->RefreshScreenList(-1);
}

}  // namespace kyr
