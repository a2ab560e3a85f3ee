/*
 * Gathers every address use of a project as Reference records: the source and offset addresses of
 * screen fields, the used rows of EXD tables and the used rows of the control table, each with the
 * System, Space and Address texts the editors show. parseMove turns typed space, system and
 * address texts into a stored AddressMove; planMove matches the listed references against it,
 * checks each moved address with stays and builds its new text; applyMove then writes the
 * addresses back into the project. findOverlaps compares the references as bit spans grouped by
 * system and space. The family constants choose the PLC notation and address step that each of
 * these uses.
 */
#include "edit/CrossReference.h"

#include <algorithm>
#include <cctype>
#include <numeric>

#include "edit/CrossRefTexts.h"
#include "edit/FieldSource.h"
#include "edit/FieldUnits.h"
#include "edit/ReferenceText.h"
#include "model/AddressNotation.h"
#include "model/Charset.h"
#include "model/CommTable.h"
#include "model/CommTableText.h"
#include "model/DataClass.h"
#include "model/ExdTab.h"
#include "model/Func.h"
#include "model/Screen.h"

namespace kyr {

namespace {

// Compared with data.PlcFamily() to choose the address notation, the step size and the range check
// of a family.
constexpr int FamilyHitachiEc = 6;
constexpr int FamilyAllenBradley = 7;
constexpr int FamilyHitachiH = 9;
constexpr int FamilyKoyo = 10;
constexpr int FamilySiemens = 14;
constexpr int FamilyNrx = 16;

// An EXD row names one data unit: a word.
constexpr int ExdRowBytes = 2;
// A communication row's length counts words.
constexpr int CommUnitBytes = 2;
// The type whose keyboard row is three words long.
constexpr int WideKeyboardType = 3;
// Index of the keyboard row in the control table.
constexpr int KeyboardRow = 2;

constexpr int BitsPerByte = 8;
constexpr int BitsPerWord = 16;
// Stored addresses are 16 bits; typed or moved values above this are rejected.
constexpr long LargestAddress = 0xFFFF;
// Family 7 stores the file in the high byte and the element in the low byte: file 3, element 10 is
// 0x030A.
constexpr int ElementMask = 0xFF;
constexpr int FileShift = 8;

std::string text(const Text3& t) { return std::string(tr(t)); }

// Fills the System, Space and Address texts the function list would show.
void describe(const TKyrData& data, Reference& ref, SpaceList list, std::uint8_t bit) {
    ref.systemText = referenceSystemText(data, ref.system, ref.spaceByte);
    ref.spaceText = referenceSpaceText(data, list, ref.spaceByte, ref.address);
    ref.addressText = referenceAddressText(data, ref.spaceByte, ref.address, bit);
}

void addFieldReferences(const TKyrData& data, int screenIndex, const TKyrScreen& screen,
                        std::vector<Reference>& out) {
    // Field positions are linear over the screen; the max keeps a zero column count from dividing
    // by zero. Position 85 on 40 columns gives row 2, column 5, both zero-based.
    const int columns = std::max<int>(1, data.Cols());
    int index = 0;
    for (const auto& func : screen.Functions()) {
        Reference ref;
        ref.place = RefPlace::Screen;
        ref.screenIndex = screenIndex;
        ref.screenNumber = screen.Number();
        ref.screenComment = screen.Comment();
        // Counts every function in Functions() order, so movedAddressText and applyMove can find
        // the same field again by this index.
        ref.fieldIndex = index++;
        ref.fieldKeyword = std::string(func->Keyword());
        ref.fieldRow = func->Position() / columns;
        ref.fieldColumn = func->Position() % columns;
        ref.system = func->System();

        // The size is in bytes: e.g. 4 source units of a 2-byte unit give 8.
        const int unitSize = unitBytes(fieldDataUnit(*func));
        ref.role = RefRole::Source;
        ref.spaceByte = func->SourceSpace();
        ref.address = func->SourceAddr();
        ref.size = fieldSourceUnits(*func) * unitSize;
        ref.unit = unitSize;
        ref.systemText = fieldSystemText(*func, FieldRef::Source);
        ref.spaceText = fieldSpaceText(*func, FieldRef::Source);
        ref.addressText = fieldAddressText(*func, FieldRef::Source);
        out.push_back(ref);

        // The offset reference reuses the screen and field parts of the source reference and
        // replaces only its role, address, size and texts; its size is one unit.
        if (!func->HasOffset()) continue;
        ref.role = RefRole::Offset;
        ref.spaceByte = func->OffsetSpace();
        ref.address = func->OffsetAddr();
        ref.size = unitSize;
        ref.systemText = fieldSystemText(*func, FieldRef::Offset);
        ref.spaceText = fieldSpaceText(*func, FieldRef::Offset);
        ref.addressText = fieldAddressText(*func, FieldRef::Offset);
        out.push_back(ref);
    }
}

void addExdReferences(const TKyrData& data, std::vector<Reference>& out) {
    for (int t = 0; t < data.ExdCount(); ++t) {
        const TExdTab& table = data.ExdTable(t);
        for (int row = 0; row < TExdTab::RowCount; ++row) {
            // Only used rows give a reference, each one word long.
            if (!table.RowUsed(row)) continue;
            Reference ref;
            ref.place = RefPlace::Exd;
            ref.exdIndex = t;
            ref.exdNumber = table.Number();
            ref.exdRow = row;
            ref.system = table.System(row);
            ref.spaceByte = table.Space(row);
            ref.address = table.Address(row);
            ref.size = ExdRowBytes;
            describe(data, ref, SpaceList::Word, 0);
            out.push_back(ref);
        }
    }
}

int commRowLength(const TKyrData& data, int row) {
    // On terminal type 3 the keyboard row is three words; every other row takes the shown length
    // of its row info.
    if (row == KeyboardRow && data.TermType() == WideKeyboardType) return 3;
    return commRowInfo(row).shownLength;
}

void addCommReferences(const TKyrData& data, std::vector<Reference>& out) {
    const TCommTable& table = data.CommTable();
    // Only the rows CommRowsWritten counts are listed, and rows with the unused system are
    // skipped.
    const int rows = CommRowsWritten(data);
    for (int row = 0; row < rows; ++row) {
        if (table.System(row) == TCommTable::SystemUnused) continue;
        Reference ref;
        ref.place = RefPlace::Comm;
        ref.commRow = row;
        ref.system = table.System(row);
        ref.spaceByte = table.Space(row);
        ref.address = table.Begin(row);
        // Words times two bytes: a three-word keyboard row covers 6 bytes.
        ref.size = commRowLength(data, row) * CommUnitBytes;
        describe(data, ref, SpaceList::Word, 0);
        out.push_back(ref);
    }
}

std::string trimmedName(std::string_view name) {
    const auto end = name.find_last_not_of(' ');
    // Trailing blanks are removed; an empty or all-blank name gives an empty string.
    return std::string(end == std::string_view::npos ? std::string_view{} : name.substr(0, end + 1));
}

// How many bits one address step covers.
int bitsPerAddress(int family, const Reference& ref) {
    const int code = ref.spaceCode();
    // Terminal spaces step by their unit (a 2-byte unit makes one address 16 bits); families 14
    // and 16 step by bytes; bit spaces step by one bit except in family 9; the rest step by words.
    if (ref.terminalSpace()) return ref.unit * BitsPerByte;
    if (family == FamilySiemens || family == FamilyNrx) return BitsPerByte;
    if (family != FamilyHitachiH && TFunc::IsBitSpace(family, TFunc::KindBit, static_cast<std::uint8_t>(code)))
        return 1;
    return BitsPerWord;
}

// The system a reference's overlaps are compared under.
int systemKey(const TKyrData& data, const Reference& ref) {
    // Terminal spaces, and projects without system numbers, all compare under system 0, so uses
    // from different systems can overlap there.
    if (ref.terminalSpace() || data.HasNoSystemNumbers()) return 0;
    return ref.system;
}

// The space a reference's overlaps are compared in: family 7 keeps the selector (the
// sub-elements of one element are different data).
int spaceKey(const TKyrData& data, const Reference& ref) {
    return data.PlcFamily() == FamilyAllenBradley ? ref.spaceByte : ref.spaceCode();
}

// Does a moved address stay inside its space?
bool stays(const TKyrData& data, const Reference& ref, long moved, std::uint16_t from,
           std::uint16_t start) {
    // Rejects anything outside 0..0xFFFF before the value is cast to 16 bits.
    if (moved < 0 || moved > LargestAddress) return false;
    const int family = data.PlcFamily();
    const int code = ref.spaceCode();
    const auto address = static_cast<std::uint16_t>(moved);
    // Terminal spaces are checked in bytes: the moved address times the unit, with the reference's
    // size.
    if (ref.terminalSpace()) return TFunc::InternalRangeOk(code, moved * ref.unit, ref.size);
    switch (family) {
        case FamilyAllenBradley: {
            // Element and file move separately; neither may carry into the other.
            const int element = (ref.address & ElementMask) + (start & ElementMask) - (from & ElementMask);
            const int file = (ref.address >> FileShift) + (start >> FileShift) - (from >> FileShift);
            return element >= 0 && element <= ElementMask && file >= 0 && file <= ElementMask;
        }
        // Families 6, 9 and 10 keep an address only if converting it to the typed notation and
        // back gives the same stored value, so addresses the notation cannot show are rejected.
        case FamilyHitachiEc: {
            const auto back = family6TypedToStored(code, family6StoredToTyped(address));
            return back && *back == address;
        }
        case FamilyHitachiH: {
            const auto back = family9Parse(code, family9Text(code, WordBit{address, 0}));
            return back && back->word == address;
        }
        case FamilyKoyo: {
            const std::string shown = family10Text(code, address);
            const auto back = family10Parse(code, shown);
            return !shown.empty() && back && *back == address;
        }
        default:
            // Other families take any address from 0 to 0xFFFF.
            return true;
    }
}

// The Address text of a reference moved to `address`, as the function list would show it.
std::string movedAddressText(const TKyrData& data, const Reference& ref, std::uint16_t address) {
    // Screen fields are formatted through a moved clone, so the field's own notation, bit
    // included, shows the new address while the project stays unchanged.
    if (ref.place != RefPlace::Screen) return referenceAddressText(data, ref.spaceByte, address);
    const TFunc& func =
        *data.Screen(ref.screenIndex).Functions().at(static_cast<std::size_t>(ref.fieldIndex));
    const auto moved = func.Clone();
    if (ref.role == RefRole::Source) moved->SetSourceAddr(address);
    else moved->SetOffsetAddr(address);
    return fieldAddressText(*moved, ref.role == RefRole::Source ? FieldRef::Source : FieldRef::Offset);
}

bool matches(const TKyrData& data, const Reference& ref, const AddressMove& move) {
    if (ref.spaceCode() != move.code) return false;
    if (ref.address < move.from || ref.address > move.to) return false;
    // A negative move.system matches every system, as do terminal spaces and projects without
    // system numbers.
    if (move.system < 0 || ref.terminalSpace() || data.HasNoSystemNumbers()) return true;
    return ref.system == move.system;
}

// A stored address typed in the space's notation; the whole 16 bits where the editors take
// them (decimal, hexadecimal for family 16).
std::optional<std::uint16_t> parseStoredAddress(const TKyrData& data, int code, int fileNumber,
                                                std::string_view text) {
    auto number = [&](int base) -> std::optional<std::uint16_t> {
        // More than six characters are rejected before summing, so the long cannot overflow; any
        // non-digit maps to base and is rejected. "FFFF" in base 16 gives 65535, while "1A" in
        // base 10 fails.
        if (text.empty() || text.size() > 6) return std::nullopt;
        long value = 0;
        for (char c : text) {
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                     : base;
            if (digit >= base) return std::nullopt;
            value = value * base + digit;
        }
        if (value > LargestAddress) return std::nullopt;
        return static_cast<std::uint16_t>(value);
    };
    // Terminal spaces always take a decimal address.
    if (code >= FirstTerminalSpace) return number(10);
    switch (data.PlcFamily()) {
        case FamilyAllenBradley: {
            const auto element = number(10);
            if (!element || *element > ElementMask) return std::nullopt;
            // The typed number is only the element; the file comes from the space name, so "N3"
            // with "10" gives 0x030A.
            return static_cast<std::uint16_t>((fileNumber << FileShift) | *element);
        }
        case FamilyHitachiEc: {
            const auto typed = number(10);
            if (!typed) return std::nullopt;
            return family6TypedToStored(code, *typed);
        }
        case FamilyHitachiH: {
            const auto parsed = family9Parse(code, text);
            if (!parsed) return std::nullopt;
            return parsed->word;
        }
        case FamilyKoyo:
            return text.empty() ? std::nullopt : family10Parse(code, text);
        case FamilyNrx:
            return number(16);
        default:
            return number(10);
    }
}

}  // namespace

MoveParse parseMove(const TKyrData& data, const TypedMove& typed) {
    MoveParse result;
    auto fail = [&](const Text3& what, const std::string& text) {
        result.error = std::string(tr(what)) + ": '" + text + "'";
        return result;
    };
    AddressMove move;
    int fileNumber = 0;
    // Blanks are removed first, and terminal space names are tried before PLC names, so a terminal
    // name is taken as such in any family.
    const std::string space = removeBlanks(typed.space);
    int code = -1;
    for (int c = FirstTerminalSpace; c <= SpaceCodeMask && code < 0; ++c)
        if (terminalSpaceName(c) == space) code = c;
    // Family 7 space names carry the file number and are matched upper-cased.
    if (code < 0 && data.PlcFamily() == FamilyAllenBradley) {
        std::string upper = space;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (const auto parsed = family7ParseSpace(upper)) {
            code = parsed->code;
            fileNumber = parsed->fileNumber;
        }
    } else if (code < 0) {
        code = spaceNameToCode(data.PlcFamily(), space);
    }
    if (code < 0) return fail(xreftexts::BadSpace, typed.space);
    move.code = code;

    const std::string system = removeBlanks(typed.system);
    // A system is read only for PLC spaces in projects with system numbers; an empty text or "*"
    // leaves move.system as it is. Accumulation stops once the value passes the highest number, so
    // long digit strings cannot overflow; "007" reads as 7.
    if (!system.empty() && system != "*" && code < FirstTerminalSpace && !data.HasNoSystemNumbers()) {
        int value = 0;
        for (char c : system) {
            if (c < '0' || c > '9' || value > data.HighestSystemNumber()) return fail(xreftexts::BadSystem, typed.system);
            value = value * 10 + (c - '0');
        }
        if (value < data.LowestSystemNumber() || value > data.HighestSystemNumber())
            return fail(xreftexts::BadSystem, typed.system);
        move.system = value;
    }
    // From, to and start are parsed in the same space and file, and a failure quotes the text that
    // failed.
    const std::pair<const std::string*, std::uint16_t*> addresses[] = {
        {&typed.from, &move.from}, {&typed.to, &move.to}, {&typed.start, &move.start}};
    for (const auto& [text, target] : addresses) {
        const auto value = parseStoredAddress(data, code, fileNumber, removeBlanks(*text));
        if (!value) return fail(xreftexts::BadAddress, *text);
        *target = *value;
    }
    // A reversed range is reported against the --to text.
    if (move.to < move.from) return fail(xreftexts::BadAddress, typed.to);
    result.move = move;
    return result;
}

std::vector<Reference> listReferences(const TKyrData& data) {
    std::vector<Reference> refs;
    for (int s = 0; s < data.ScreenCount(); ++s) addFieldReferences(data, s, data.Screen(s), refs);
    addExdReferences(data, refs);
    addCommReferences(data, refs);
    return refs;
}

void sortBySpaceAndAddress(std::vector<Reference>& refs) {
    // The stable sort keeps the listing order (screens, EXD tables, control table) among uses with
    // equal space, address and system.
    std::stable_sort(refs.begin(), refs.end(), [](const Reference& a, const Reference& b) {
        if (a.spaceCode() != b.spaceCode()) return a.spaceCode() < b.spaceCode();
        if (a.address != b.address) return a.address < b.address;
        return a.system < b.system;
    });
}

// Gives each reference the index of one reference it overlaps, or -1. Each span covers address
// times the bits of one step, for size times eight bits.
std::vector<int> findOverlaps(const TKyrData& data, const std::vector<Reference>& refs) {
    struct Span {
        int system, space;
        long first, end;  // bits
        std::size_t index;
    };
    const int family = data.PlcFamily();
    std::vector<Span> spans;
    spans.reserve(refs.size());
    for (std::size_t i = 0; i < refs.size(); ++i) {
        const Reference& r = refs[i];
        const long first = static_cast<long>(r.address) * bitsPerAddress(family, r);
        // A zero size still counts as one bit, so such a use can overlap.
        const long bits = std::max(1L, static_cast<long>(r.size) * BitsPerByte);
        spans.push_back({systemKey(data, r), spaceKey(data, r), first, first + bits, i});
    }
    std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
        if (a.system != b.system) return a.system < b.system;
        if (a.space != b.space) return a.space < b.space;
        return a.first < b.first;
    });
    std::vector<int> other(refs.size(), -1);
    // The span reaching furthest so far in the group: whatever starts before its end overlaps it.
    const Span* reach = nullptr;
    for (const Span& s : spans) {
        const bool sameGroup = reach != nullptr && reach->system == s.system && reach->space == s.space;
        // Sorted by start, a span overlaps the one reaching furthest in its group if it begins
        // before that one's end: with [0,32), [8,16) and [20,24), the third still overlaps the
        // first.
        if (sameGroup && s.first < reach->end) {
            other[s.index] = static_cast<int>(reach->index);
            // The earlier span keeps its first partner; later overlaps only fill it while it has
            // none.
            if (other[reach->index] < 0) other[reach->index] = static_cast<int>(s.index);
        }
        // reach points into spans, which is not resized after the sort, so the pointer stays
        // valid.
        if (!sameGroup || s.end > reach->end) reach = &s;
    }
    return other;
}

std::string usedByText(const Reference& ref) {
    switch (ref.place) {
        case RefPlace::Screen: {
            std::string t = text(xreftexts::Screen) + " " + std::to_string(ref.screenNumber);
            if (!ref.screenComment.empty()) t += " " + cp1250ToUtf8(ref.screenComment);
            // The screen comment is converted from cp1250, and the field row and column are shown
            // one-based.
            return t + ": " + ref.fieldKeyword + " " + std::to_string(ref.fieldRow + 1) + ":" +
                   std::to_string(ref.fieldColumn + 1);
        }
        case RefPlace::Exd:
            return text(xreftexts::ExdTable) + " " + std::to_string(ref.exdNumber) + ": " +
                   text(xreftexts::Row) + " " + std::to_string(ref.exdRow + 1);
        case RefPlace::Comm:
            return text(xreftexts::ControlTable) + ": " +
                   std::string(commRowInfo(ref.commRow).label);
    }
    return {};
}

std::string roleText(RefRole role) {
    return text(role == RefRole::Source ? xreftexts::Source : xreftexts::Offset);
}

std::string whereKey(const Reference& ref) {
    switch (ref.place) {
        case RefPlace::Screen:
            return "screen " + std::to_string(ref.screenNumber);
        case RefPlace::Exd:
            return "exd " + std::to_string(ref.exdNumber);
        case RefPlace::Comm:
            return "comm";
    }
    return {};
}

std::string itemKey(const Reference& ref) {
    switch (ref.place) {
        case RefPlace::Screen:
            // Untranslated keys for the CSV, unlike the texts of usedByText.
            return ref.fieldKeyword + "@" + std::to_string(ref.fieldRow + 1) + ":" +
                   std::to_string(ref.fieldColumn + 1);
        case RefPlace::Exd:
            return "row " + std::to_string(ref.exdRow + 1);
        case RefPlace::Comm:
            return trimmedName(commRowInfo(ref.commRow).fileName);
    }
    return {};
}

std::string roleKey(RefRole role) { return role == RefRole::Source ? "source" : "offset"; }

MovePlan planMove(const TKyrData& data, const AddressMove& move) {
    MovePlan plan;
    // Negative for a move downwards: from 100 to start 40 gives -60, so a use at 120 moves to 60.
    const long delta = static_cast<long>(move.start) - static_cast<long>(move.from);
    // References are listed afresh from the data; the first use that would leave its space clears
    // all changes and returns only the error.
    for (const Reference& ref : listReferences(data)) {
        if (!matches(data, ref, move)) continue;
        const long moved = ref.address + delta;
        if (!stays(data, ref, moved, move.from, move.start)) {
            plan.changes.clear();
            plan.error = text(xreftexts::MoveLeavesHead) + ref.spaceText + " " + ref.addressText +
                         " (" + usedByText(ref) + ")" + text(xreftexts::MoveLeavesTail);
            return plan;
        }
        // The new text is filled in after the change is built, from its 16-bit address.
        MoveChange change{ref, static_cast<std::uint16_t>(moved), {}};
        change.addressText = movedAddressText(data, ref, change.address);
        plan.changes.push_back(std::move(change));
    }
    return plan;
}

void applyMove(TKyrData& data, const MovePlan& plan) {
    // A plan with an error writes nothing.
    if (!plan.ok()) return;
    for (const MoveChange& c : plan.changes) {
        const Reference& r = c.ref;
        switch (r.place) {
            case RefPlace::Screen: {
                TKyrScreen& screen = data.Screen(r.screenIndex);
                TFunc& func = *screen.Functions().at(static_cast<std::size_t>(r.fieldIndex));
                if (r.role == RefRole::Source) func.SetSourceAddr(c.address);
                else func.SetOffsetAddr(c.address);
                // Each touched screen is marked modified; the project itself is marked once at the
                // end when anything changed.
                screen.SetModified();
                break;
            }
            case RefPlace::Exd: {
                TExdTab& table = data.ExdTable(r.exdIndex);
                // The EXD row is rewritten with its own system and space, only the address
                // changed.
                table.SetRow(r.exdRow, table.System(r.exdRow), table.Space(r.exdRow), c.address);
                break;
            }
            case RefPlace::Comm:
                data.CommTable().SetBegin(r.commRow, c.address);
                break;
        }
    }
    if (!plan.changes.empty()) data.SetModified();
}

}  // namespace kyr
