/*
 * Turns the project into its text file and writes it in place of the old one. ProjectFileText lays
 * out [Descr], [Info], [Setup], the comm tables, the screens and the EXD tables, each followed by
 * an empty line, in an order the reader accepts. replaceFile writes the text to a new temporary
 * file beside the target, keeps the old file as a .bak backup, then renames the temporary into
 * place, so a failed write leaves the old file as it was. SaveProject ties these together and
 * undoes a Save As change of name when writing fails.
 */
#include "model/ProjectWriter.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "model/CommTableText.h"
#include "model/DataClass.h"
#include "model/ExdTab.h"
#include "model/FileFormLink.h"
#include "model/ProjectTexts.h"
#include "model/Screen.h"
#include "model/ShortString.h"
#include "model/TermTypes.h"
#include "model/UserDialog.h"
#include "model/Version.h"
#include "model/WriteTarget.h"

namespace kyr {

namespace {

// Every written line ends in CR LF.
constexpr std::string_view kEol = "\r\n";

// This must match the reader's table, because the n-th value written is byte kSetupOrder[n].
constexpr std::array<std::size_t, 10> kSetupOrder{0, 1, 2, 3, 7, 5, 6, 4, 8, 9};

void line(std::string& out, std::string_view text) {
    out += text;
    out += kEol;
}

void appendInfo(std::string& out, const TKyrData& data) {
    line(out, "[Info]");
    // A term type without an entry writes no keyword, and the reader then keeps term type 0.
    if (const TermTypeInfo* info = termTypeInfo(data.TermType())) line(out, info->keywordWritten);
    line(out, " VER " + std::to_string(ProgramVersion));
    // The reader refuses the file only when both VER and COMPAT exceed its own version.
    line(out, " COMPAT " + std::to_string(data.RequiredVersion()));
    out += kEol;
}

void appendSetup(std::string& out, const TKyrData& data) {
    line(out, "[Setup]");
    const auto bytes = data.Setup().Bytes();
    std::string values;
    for (const std::size_t i : kSetupOrder) {
        values += ' ';
        // DefaultExdAt is written as a signed byte, so a stored 255 is written as -1, and the
        // reader's & 0xFF turns it back into 255.
        values += i == TSetup::DefaultExdAt ? std::to_string(static_cast<std::int8_t>(bytes[i]))
                                            : std::to_string(bytes[i]);
    }
    line(out, values);
    out += kEol;
}

std::string trimmedEnd(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    return std::string(text);
}

// ---- the safe replacement of the file --------------------------------------------------

using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// A new file beside `target` that did not exist before; its name in `tempName`.
FilePtr createTemporary(const std::string& target, std::string& tempName) {
    for (int n = 0; n < 100; ++n) {
        tempName = target + ".~" + std::to_string(n);
        // Mode "wbx" fails when the file already exists, so an existing file is never overwritten.
        // The names .~0 to .~99 are tried in turn, and then null is returned.
        if (std::FILE* f = std::fopen(tempName.c_str(), "wbx")) return FilePtr(f, &std::fclose);
    }
    return FilePtr(nullptr, &std::fclose);
}

bool writeAll(FilePtr file, std::string_view text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    const bool flushed = std::fflush(file.get()) == 0;
    // release() hands the FILE to fclose here, so the unique_ptr does not close it a second time.
    // A failed close counts as a failed write.
    const bool closed = std::fclose(file.release()) == 0;
    return written && flushed && closed;
}

enum class WriteResult { Ok, NotAFile, WriteProtected, CannotWrite, CannotReplace };

// Keeps the old content of `target` as `backup`: moved there, or, when the file is written
// through a link, copied there so that the link's file keeps its place.
bool makeBackup(const std::string& target, const std::string& backup, bool throughLink) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Without a link, a rename moves the old file to the backup in one step. Through a link, the
    // file must stay where the link points, so its content is copied instead. An existing backup
    // is removed first, and a folder by that name fails the backup.
    if (!throughLink) {
        fs::rename(target, backup, ec);
        return !ec;
    }
    if (fs::is_directory(fs::symlink_status(backup, ec))) return false;
    fs::remove(backup, ec);
    return fs::copy_file(target, backup, ec) && !ec;
}

WriteResult replaceFile(const std::string& named, std::string_view text) {
    namespace fs = std::filesystem;
    const std::optional<fs::path> resolved = ResolveWriteTarget(named);
    if (!resolved) return WriteResult::NotAFile;
    if (IsWriteProtected(*resolved)) return WriteResult::WriteProtected;
    const std::string target = resolved->string();
    // A resolved path that differs from the given name means the name is a link to the file.
    const bool throughLink = target != named;
    std::error_code ec;
    std::string temp;
    FilePtr file = createTemporary(target, temp);
    if (!file) return WriteResult::CannotWrite;
    if (!writeAll(std::move(file), text)) {
        fs::remove(temp, ec);
        return WriteResult::CannotWrite;
    }
    const bool exists = fs::exists(target, ec);
    // The temporary takes the old file's permissions, so the replacement keeps them.
    if (exists) fs::permissions(temp, fs::status(target, ec).permissions(), ec);
    const std::string backup = BackupName(named);
    // No backup is made when the file is new or when the backup name equals a name of the file
    // itself. For "p.bak", a rename would otherwise move the target onto itself.
    const bool keepBackup = exists && backup != named && backup != target;
    if (keepBackup && !makeBackup(target, backup, throughLink)) {
        fs::remove(temp, ec);
        return WriteResult::CannotReplace;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        // Only a backup made by rename can be moved back. A copied backup never took the target
        // away.
        if (keepBackup && !throughLink) fs::rename(backup, target, ignored);
        fs::remove(temp, ignored);
        return WriteResult::CannotReplace;
    }
    return WriteResult::Ok;
}

const Text3& failureText(WriteResult result) {
    switch (result) {
        case WriteResult::NotAFile:
            return texts::NotAFile;
        case WriteResult::WriteProtected:
            return texts::WriteProtected;
        case WriteResult::CannotWrite:
            return texts::CannotWriteFile;
        default:
            return texts::CannotReplaceFile;
    }
}

}  // namespace

std::string SavedDescription(std::string_view description) {
    const std::string trimmed = trimmedEnd(description);
    std::string out;
    out.reserve(trimmed.size() + 16);
    bool lineStart = true;
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        const char c = trimmed[i];
        // A "[" at the start of a line would begin a new section when read back, so a blank is put
        // before it: "a\r[b" is saved as "a\r\n [b".
        if (lineStart && c == '[') out += ' ';
        out += c;
        lineStart = false;
        // A bare CR gets an LF, so each line ends in CR LF. lineStart is set after an LF, or after
        // a CR that was just given one.
        if (c == '\r' && (i + 1 >= trimmed.size() || trimmed[i + 1] != '\n')) out += '\n';
        if (c == '\n' || (c == '\r' && out.back() == '\n')) lineStart = true;
    }
    // shortString may cut the text, so trailing line ends are stripped again.
    return trimmedEnd(shortString(out));
}

std::string BackupName(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    // A dot counts only inside the last path part. "dir.v/proj" gives "dir.v/proj.bak", and
    // "proj.txt" gives "proj.bak".
    const std::size_t dot = fileName.rfind('.');
    const std::string stem(
        dot != std::string_view::npos && dot >= nameStart ? fileName.substr(0, dot) : fileName);
    return stem + ".bak";
}

std::string ProjectFileText(TKyrData& data) {
    std::string out;
    out.reserve(4096);
    if (!data.Description().empty()) {
        line(out, "[Descr]");
        line(out, data.Description());
        out += kEol;
    }
    appendInfo(out, data);
    appendSetup(out, data);
    WriteCommTableSection(data, out);
    out += kEol;
    for (const auto& screen : data.Screens()) {
        screen->WriteBlock(out);
        out += kEol;
    }
    for (const auto& table : data.ExdTables()) {
        table->WriteSection(out);
        out += kEol;
    }
    return out;
}

bool SaveProject(TKyrData& data, std::string_view newName, std::string_view newDescription) {
    // The open form stores its edits first, and if it refuses, nothing is saved.
    if (TFileFormLink* form = data.FileForm(); form && !form->StoreAll()) return false;
    if (data.RequiredVersion() > data.FileVersion() &&
        !askYesNo(MsgKind::Warning, tr(texts::TitleConfirm), tr(texts::OlderVersionQuestion))) {
        return false;
    }
    const std::string oldName = data.FileName();
    const std::string oldDescription = data.Description();
    const std::uint8_t oldOrigin = data.Origin();
    // For Save As, the new name, description and origin are set before the text is built, and they
    // are restored below if writing fails.
    if (!newName.empty()) {
        data.SetFileName(newName);
        data.SetDescription(newDescription);
        data.SetOrigin(TKyrData::OriginFile);
    }
    // The cleaned description also replaces the one held in the project.
    data.SetDescription(SavedDescription(data.Description()));

    const WriteResult result = replaceFile(data.FileName(), ProjectFileText(data));
    if (result != WriteResult::Ok) {
        showError(FillIn(tr(failureText(result)), {data.FileName()}));
        if (!newName.empty()) {
            data.SetFileName(oldName);
            data.SetDescription(oldDescription);
            data.SetOrigin(oldOrigin);
        }
        return false;
    }
    data.ClearModified();
    // FileVersion now names the version written as VER, so the older-version question comes back
    // only if RequiredVersion rises above it.
    data.SetFileVersion(ProgramVersion);
    return true;
}

}  // namespace kyr
