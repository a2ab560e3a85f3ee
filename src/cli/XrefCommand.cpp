/*
 * Implements two commands over a project file: listing every address use, and moving a range of
 * addresses. RunXref loads the project, gathers and sorts its references, and writes them either
 * as CSV with CRLF line ends or as a table whose columns are padded by character count.
 * RunMoveAddresses reads its flags, loads the first file, then runs parseMove, planMove, prints
 * the planned changes and asks before calling applyMove and saving to the second file. A rejected
 * command line ends in ExitBadCommandLine; a failed load, a parse or plan error, or a refused
 * question ends in ExitFailed.
 */
#include "cli/XrefCommand.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CliDialog.h"
#include "edit/CrossRefTexts.h"
#include "edit/CrossReference.h"
#include "edit/CrossReferenceTable.h"
#include "model/DataClass.h"
#include "model/Texts.h"
#include "model/UserDialog.h"

namespace kyr::cli {

namespace {

constexpr const char* CsvHeader = "system,space,address,size,where,item,role";
constexpr std::size_t ColumnCount = CrossReferenceColumns;
constexpr std::size_t ColumnGap = 2;

using Row = CrossReferenceRow;

// Characters, not bytes, of a UTF-8 text (for lining up the columns).
std::size_t width(const std::string& text) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "Größe", seven bytes,
    // counts as five characters.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// One CSV field (RFC 4180): quoted when it holds a comma, a quote or a line end.
std::string csvField(const std::string& text) {
    // Plain text is returned unchanged; otherwise each quote is doubled and the whole is wrapped,
    // so a"b,c becomes "a""b,c".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::unique_ptr<TKyrData> load(const std::string& path) {
    auto data = TKyrData::FromFile(path);
    // A failed load gives nullptr, which both commands turn into ExitFailed.
    if (data->LoadFailed()) return nullptr;
    return data;
}

void printTable(std::ostream& out, const std::vector<Row>& rows) {
    // A first pass finds the widest cell of each column over all rows, the title row included when
    // the caller put one in.
    std::array<std::size_t, ColumnCount> widths{};
    for (const Row& row : rows)
        for (std::size_t c = 0; c < ColumnCount; ++c) widths[c] = std::max(widths[c], width(row[c]));
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < ColumnCount; ++c) {
            line += row[c];
            // Every column but the last is padded to its width plus ColumnGap; e.g. a 4-character
            // cell in a 9-wide column gets 7 spaces.
            if (c + 1 < ColumnCount) line += std::string(widths[c] - width(row[c]) + ColumnGap, ' ');
        }
        // Drops the padding left by empty trailing cells; a line of only spaces gives npos, and
        // npos + 1 wraps to 0, so it is erased whole.
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    }
}

}  // namespace

int RunXref(CommandContext& context) {
    std::string path;
    bool csv = false;
    // Accepts --csv once and one path not starting with '-'; a repeated flag, a second path or any
    // other option rejects the command line.
    for (const std::string& a : context.args) {
        if (a == "--csv" && !csv) csv = true;
        else if (path.empty() && !a.starts_with("-")) path = a;
        else return ExitBadCommandLine;
    }
    if (path.empty()) return ExitBadCommandLine;
    const auto data = load(path);
    if (!data) return ExitFailed;
    auto refs = listReferences(*data);
    sortBySpaceAndAddress(refs);
    if (csv) {
        // The header is written even when the project has no references.
        context.out << CsvHeader << "\r\n";
        for (const Reference& r : refs) {
            const std::string fields[] = {r.systemText, r.spaceText, r.addressText,
                                          std::to_string(r.size), whereKey(r), itemKey(r),
                                          roleKey(r.role)};
            std::string line;
            for (std::size_t i = 0; i < std::size(fields); ++i)
                line += (i == 0 ? "" : ",") + csvField(fields[i]);
            context.out << line << "\r\n";
        }
        return ExitDone;
    }
    // The table starts with the title row so it is measured too; its rows come from
    // crossReferenceRows, not from the sorted refs used for CSV.
    std::vector<Row> rows{crossReferenceTitles()};
    for (Row& row : crossReferenceRows(*data)) rows.push_back(std::move(row));
    printTable(context.out, rows);
    return ExitDone;
}

int RunMoveAddresses(CommandContext& context) {
    const auto& args = context.args;
    std::vector<std::string> files;
    TypedMove typed;
    bool haveSpace = false, haveFrom = false, haveTo = false, haveStart = false, haveSystem = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        // Takes the next argument as the flag's value and advances i past it, so the value is not
        // read again as a file; a repeated flag or one with nothing after it fails.
        auto take = [&](bool& seen, std::string& into) {
            if (seen || !hasValue) return false;
            seen = true;
            into = args[++i];
            return true;
        };
        bool ok = true;
        if (a == "--space") ok = take(haveSpace, typed.space);
        else if (a == "--system") ok = take(haveSystem, typed.system);
        else if (a == "--from") ok = take(haveFrom, typed.from);
        else if (a == "--to") ok = take(haveTo, typed.to);
        else if (a == "--start") ok = take(haveStart, typed.start);
        else if (!a.starts_with("-") && files.size() < 2) files.push_back(a);
        else ok = false;
        if (!ok) return ExitBadCommandLine;
    }
    // Exactly two files plus --space, --from and --start are required; --system and --to are
    // optional.
    if (files.size() != 2 || !haveSpace || !haveFrom || !haveStart) return ExitBadCommandLine;
    // Without --to the range is the single address given by --from.
    if (!haveTo) typed.to = typed.from;
    const auto data = load(files[0]);
    if (!data) return ExitFailed;
    const MoveParse parsed = parseMove(*data, typed);
    if (!parsed.move) {
        showError(parsed.error);
        return ExitFailed;
    }
    const MovePlan plan = planMove(*data, *parsed.move);
    if (!plan.ok()) {
        showError(plan.error);
        return ExitFailed;
    }
    // An empty plan is a success: nothing is asked and nothing is saved.
    if (plan.changes.empty()) {
        showInformation(tr(texts::TitleKyr), tr(xreftexts::NothingToMove));
        return ExitDone;
    }
    // Each row holds old space and address, an arrow, the new address, the user and the role; the
    // empty sixth cell is trimmed away by printTable.
    std::vector<Row> rows;
    for (const MoveChange& c : plan.changes)
        rows.push_back({c.ref.spaceText + " " + c.ref.addressText, "->", c.addressText,
                        usedByText(c.ref), roleText(c.ref.role), {}});
    printTable(context.out, rows);
    const std::string question = std::string(tr(xreftexts::MoveQuestionHead)) +
                                 std::to_string(plan.changes.size()) +
                                 std::string(tr(xreftexts::MoveQuestionTail));
    // A "no" answer returns ExitFailed with the project unsaved.
    if (!askYesNo(MsgKind::Question, tr(texts::TitleConfirm), question)) return ExitFailed;
    applyMove(*data, plan);
    // The project goes to the second file with its description kept; the first file is not
    // written.
    return data->SaveToFile(files[1], data->Description()) ? ExitDone : ExitFailed;
}

}  // namespace kyr::cli
