/*
 * Reads a project's text file into the project data. The file is read whole and then walked twice
 * by SectionCursor: the first pass only looks for a screen whose FLAGS value names an unknown
 * character set, and the second hands each section to a reader chosen by its header. [Descr],
 * [Info] and unknown headers are taken at any point, but every other section needs a VER from an
 * earlier [Info], which checkInfo vets together with COMPAT and the first pass's result. Each
 * fatal fault goes through fail, which marks the load failed and returns Stop, and finish always
 * ends by moving the VER read into FileVersion.
 */
#include "model/ProjectReader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "model/Charset.h"
#include "model/CommTableText.h"
#include "model/DataClass.h"
#include "model/ExdTab.h"
#include "model/ProjectTexts.h"
#include "model/Screen.h"
#include "model/ShortString.h"
#include "model/TermTypes.h"
#include "model/TextNumbers.h"
#include "model/UserDialog.h"
#include "model/Version.h"

namespace kyr {

namespace {

// Each byte goes through unsigned char, so bytes of 0x80 and up reach tolower as 128..255 instead
// of negative values.
std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Same rule as lowered; the keyword comparisons below use it to ignore case.
std::string uppered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Moves `pos` past the next CR (to the start of the next line of a section).
void skipLine(std::string_view text, std::size_t& pos) {
    // Without a CR the rest of the text is one line, so pos goes to the end and the next NextToken
    // finds nothing.
    const std::size_t cr = text.find('\r', pos);
    pos = cr == std::string_view::npos ? text.size() : cr + 1;
}

// Setup bytes in the order of the [Setup] line.
constexpr std::array<std::size_t, 10> kSetupOrder{0, 1, 2, 3, 7, 5, 6, 4, 8, 9};

// Why the whole file could not be read; ReadFile turns each failure into its own message.
enum class FileRead { Ok, CannotRead, TooLarge, NotAFile };

// The whole file. A device is refused unread; a file larger than any project is refused
// before it is read, or, where its size is not known in advance (a pipe), as soon as more
// has been read.
FileRead readWholeFile(const std::string& path, std::string& content) {
    namespace fs = std::filesystem;
    // The error_code keeps status from throwing. A path that cannot be examined gets a type that
    // is not a device, so fopen below decides, and an unopenable path ends as CannotRead.
    std::error_code ec;
    const fs::file_type type = fs::status(path, ec).type();
    if (type == fs::file_type::character || type == fs::file_type::block ||
        type == fs::file_type::socket)
        return FileRead::NotAFile;
    // With fclose as the deleter, the file is closed on every return path.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) return FileRead::CannotRead;
    // Only a regular file reports a size worth trusting. For it the limit is checked before any
    // byte is read, and the string is reserved once so appending does not reallocate.
    if (type == fs::file_type::regular) {
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (!ec && size > ProjectReader::MaxFileSize) return FileRead::TooLarge;
        if (!ec) content.reserve(static_cast<std::size_t>(size));
    }
    // A short read means end of file or an error, and ferror after the loop tells the two apart. A
    // file whose size is an exact multiple of 65,536 ends with one more read of zero bytes.
    std::array<char, 65536> chunk;
    for (;;) {
        const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), file.get());
        // The check comes before appending, so content never grows past MaxFileSize, even from a
        // pipe of unknown length.
        if (content.size() + n > ProjectReader::MaxFileSize) return FileRead::TooLarge;
        content.append(chunk.data(), n);
        if (n < chunk.size()) break;
    }
    return std::ferror(file.get()) == 0 ? FileRead::Ok : FileRead::CannotRead;
}

}  // namespace

ProjectReader::ProjectReader(TKyrData& data, std::string_view fileName)
    : data_(data), fileName_(fileName) {}

ProjectReader::Kind ProjectReader::KindOf(std::string_view header) {
    // A header is "[" followed by its name, and a digit right after "[" marks a screen. Otherwise
    // up to nine characters after "[" are lowercased and matched by prefix, so "[INFO]" and
    // "[Information]" are both Info, while "[Inf]" is Unknown.
    if (header.size() >= 2 && isDigit(header[1])) return Kind::Screen;
    const std::string key = lowered(header.substr(1, 9));
    const struct {
        std::string_view word;
        Kind kind;
    } kWords[] = {{"descr", Kind::Descr},   {"info", Kind::Info}, {"setup", Kind::Setup},
                  {"tables", Kind::Tables}, {"exd", Kind::Exd},   {"name", Kind::Name}};
    for (const auto& w : kWords) {
        if (key.starts_with(w.word)) return w.kind;
    }
    return Kind::Unknown;
}

bool ProjectReader::HasUnknownCharSet(const std::vector<TextSection>& sections) {
    // True as soon as one section holds such a set; the vector is not read further.
    return std::any_of(sections.begin(), sections.end(),
                       [](const TextSection& section) { return HasUnknownCharSet(section); });
}

bool ProjectReader::HasUnknownCharSet(const TextSection& section) {
    // Looks where the screen reader takes its FLAGS value: the keyword lines of a screen
    // block, split at CR as the reader splits them; the keyword lines end at one shorter than
    // two characters or whose second character is "["; the first character is dropped, then
    // blanks and tabs, and the keyword is told by its first three letters.
    if (section.tooLong || KindOf(section.Header()) != Kind::Screen) return false;
    std::string_view body = section.Body();
    while (!body.empty()) {
        const std::size_t cr = body.find('\r');
        const std::string_view line = body.substr(0, cr);
        // A line without a CR is the last one, so the whole remaining body is consumed and the
        // loop ends after it.
        body.remove_prefix(cr == std::string_view::npos ? body.size() : cr + 1);
        if (line.size() < 2 || line[1] == '[') break;
        std::string_view rest = line.substr(1);
        rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
        // Only three letters are compared, so "FLAGS" and "flags" match, while "DISPFLAGS" does
        // not because its first letters are "DIS".
        if (rest.size() < 3 || uppered(rest.substr(0, 3)) != "FLA") continue;
        // The number is read after the first five characters, the length of "FLAGS". A token that
        // is not an integer, or a value outside 0..255, leaves the line ignored.
        const std::int32_t value =
            IntegerOr(rest.substr(std::min<std::size_t>(5, rest.size())), -1);
        if (value < 0 || value > 255) continue;
        // Bits 2 and 3 give the set. FLAGS 8 gives (8 >> 2) & 3 = 2 and is unknown, while FLAGS 4
        // gives 1 and FLAGS 19 gives 0, both known.
        const int set = (value >> 2) & 3;
        if (set == 2 || set == 3) return true;
    }
    return false;
}

void ProjectReader::ReadFile(const std::string& path) {
    std::string content;
    const FileRead read = readWholeFile(path, content);
    // A file that cannot be read leaves term type 0 and VER -1, so finish records FileVersion -1,
    // as for a file without [Info].
    if (read != FileRead::Ok) {
        data_.SetTermType(0);
        data_.SetReadVersion(-1);
        if (read == FileRead::TooLarge)
            fail(FillIn(tr(texts::FileTooLarge),
                        {fileName_, std::to_string(MaxFileSize / (1024 * 1024))}));
        else if (read == FileRead::NotAFile)
            fail(FillIn(tr(texts::DeviceNotOpened), {fileName_}));
        else
            fail(FillIn(tr(texts::CannotOpenFile), {fileName_}));
        // finish runs on this path too, so ReadVersion returns to the program's version.
        finish();
        return;
    }
    ReadContent(content);
}

void ProjectReader::ReadContent(std::string_view content) {
    // Every reading starts from no term type and from VER -1 until [Info] gives one. COMPAT starts
    // at 999, which leaves the too-new test to VER alone for a file without COMPAT, as long as the
    // program's version is below 999.
    data_.SetTermType(0);
    data_.SetReadVersion(-1);
    data_.SetCompatVersion(999);
    // Two passes over the content, one section at a time: the character-set check must see
    // every screen before [Info] is judged.
    TextSection section;
    // The scan stops at the first screen with an unknown set. unknownCharSet_ is consulted only by
    // checkInfo, which is why this pass must finish before [Info] is read.
    for (SectionCursor scan(content); !unknownCharSet_ && scan.Next(section);)
        unknownCharSet_ = HasUnknownCharSet(section);
    // Reading ends at the first Stop. Sections read before it stay in the project, and LoadFailed
    // tells the caller.
    for (SectionCursor read(content); read.Next(section);) {
        if (readSection(section) == Step::Stop) break;
    }
    finish();
}

void ProjectReader::finish() {
    // ReadVersion holds the file's VER while sections are read, and readScreen passes it on.
    // Afterwards the VER moves to FileVersion, and ReadVersion again names the program's own
    // version.
    data_.SetFileVersion(data_.ReadVersion());
    data_.SetReadVersion(ProgramVersion);
}

// fail returns Stop so that callers can end with return fail(...).
ProjectReader::Step ProjectReader::fail(std::string_view text) {
    data_.SetLoadFailed(true);
    showError(text);
    return Step::Stop;
}

ProjectReader::Step ProjectReader::readSection(const TextSection& section) {
    // A section longer than TextSection::MaxSize comes without text and cannot be read at all.
    if (section.tooLong) return fail(tr(texts::WrongFormat));
    const Kind kind = KindOf(section.Header());
    switch (kind) {
        case Kind::Descr:
            readDescr(section);
            return Step::Go;
        case Kind::Info:
            if (readInfo(section) == Step::Stop) return Step::Stop;
            return checkInfo();
        case Kind::Unknown:
            return Step::Go;
        default:
            break;
    }
    // ReadVersion stays -1 until an [Info] with VER has been read. A screen, [Setup], [Tables],
    // [Exd] or [Name] ahead of [Info] therefore stops the reading as a wrong format.
    if (data_.ReadVersion() < 0) return fail(tr(texts::WrongFormat));
    switch (kind) {
        case Kind::Screen:
            readScreen(section);
            return Step::Go;
        case Kind::Exd:
            return readExd(section);
        case Kind::Setup:
            return readSetup(section);
        case Kind::Tables:
            return readTables(section);
        default:
            return Step::Go;  // [Name]
    }
}

void ProjectReader::readDescr(const TextSection& section) {
    // Only the body is kept, so the header line never becomes part of the description.
    data_.SetDescription(shortString(section.Body()));
}

bool ProjectReader::takeInteger(const TextSection& section, std::size_t& pos, std::int32_t& value) {
    const std::string_view text = section.text;
    const std::string_view token = NextToken(text, pos);
    // No token is left in the section, so the line reported is the one holding the section's end.
    if (token.empty()) {
        fail(FillIn(tr(texts::NumberMissing),
                    {fileName_, std::to_string(section.LineOf(text.size()))}));
        return false;
    }
    const auto parsed = ParseInteger(token);
    if (!parsed) {
        // The token is a view into text, so its offset is the distance between the two data
        // pointers, and LineOf turns that into a file line.
        const std::size_t at = static_cast<std::size_t>(token.data() - text.data());
        fail(FillIn(tr(texts::NumberExpected),
                    {fileName_, std::to_string(section.LineOf(at)), cp1250ToUtf8(token)}));
        return false;
    }
    value = *parsed;
    return true;
}

ProjectReader::Step ProjectReader::readInfo(const TextSection& section) {
    const std::string_view text = section.text;
    std::size_t pos = section.BodyOffset();
    // Each line's first token is its keyword. termTypeFromKeyword is tried first, VER and COMPAT
    // take the next token as their integer, and other keywords are passed over. skipLine then
    // drops whatever else stands on the line, and the section ends when NextToken finds no more
    // tokens.
    for (;;) {
        const std::string_view token = NextToken(text, pos);
        if (token.empty()) return Step::Go;
        const std::string word = uppered(token);
        std::int32_t value = 0;
        if (const int type = termTypeFromKeyword(word); type >= 0) {
            data_.SetTermType(static_cast<std::uint8_t>(type));
        } else if (word == "VER") {
            if (!takeInteger(section, pos, value)) return Step::Stop;
            data_.SetReadVersion(value);
        } else if (word == "COMPAT") {
            if (!takeInteger(section, pos, value)) return Step::Stop;
            data_.SetCompatVersion(value);
        }
        skipLine(text, pos);
    }
}

ProjectReader::Step ProjectReader::checkInfo() {
    const int ver = data_.ReadVersion();
    const int compat = data_.CompatVersion();
    // A VER below 202 is refused, and so is a missing VER, which leaves -1.
    if (ver < 202) return fail(tr(texts::WrongFormat));
    // A file is too new only when both VER and COMPAT exceed the program's version, and the
    // message names the smaller of the two. If the program's version were 300, VER 310 with COMPAT
    // 305 asks for 305, while VER 310 with COMPAT 290 is read normally.
    if (ver > ProgramVersion && compat > ProgramVersion) {
        const int needed = compat <= ver ? compat : ver;
        return fail(std::string(tr(texts::TooNew)) + FormatVersion(needed));
    }
    // The character-set verdict comes last, so a file that is too old or too new is reported as
    // such first.
    if (unknownCharSet_) return fail(tr(texts::UnknownFormat));
    return Step::Go;
}

ProjectReader::Step ProjectReader::readSetup(const TextSection& section) {
    // Only the first 255 characters after the header line count.
    TextSection cut;
    // Keeping firstLine keeps the line numbers in messages true to the file.
    cut.firstLine = section.firstLine;
    const std::size_t body = section.BodyOffset();
    // The copy holds the header line with its CR plus at most ShortStringMax body characters. A
    // value past the cut counts as missing and is reported at the line where the cut ends.
    cut.text = section.text.substr(
        0, body + std::min<std::size_t>(ShortStringMax, section.text.size() - body));
    std::size_t pos = body;
    // The n-th value on the line goes to byte kSetupOrder[n], so the fifth value fills byte 7 and
    // the eighth fills byte 4. The writer uses the same order.
    for (const std::size_t byte : kSetupOrder) {
        std::int32_t value = 0;
        if (!takeInteger(cut, pos, value)) return Step::Stop;
        // Only the low eight bits are stored, so -1 becomes 255 and 300 becomes 44. This is how
        // the writer's signed DefaultExdAt value comes back.
        data_.Setup().Bytes()[byte] = static_cast<std::uint8_t>(value & 0xFF);
    }
    return Step::Go;
}

ProjectReader::Step ProjectReader::readTables(const TextSection& section) {
    TextFault fault;
    // The whole section, header included, goes to the comm-table reader, and any fault it reports
    // is fatal.
    if (ReadCommTableSection(data_, section.text, fault)) return Step::Go;
    return reportFault(section, fault);
}

ProjectReader::Step ProjectReader::reportFault(const TextSection& section, const TextFault& fault) {
    const std::string line = std::to_string(section.firstLine + fault.line);
    if (fault.token.empty()) return fail(FillIn(tr(texts::NumberMissing), {fileName_, line}));
    return fail(FillIn(tr(texts::NumberExpected), {fileName_, line, cp1250ToUtf8(fault.token)}));
}

void ProjectReader::readScreen(const TextSection& section) {
    auto screen = TKyrScreen::ReadBlock(data_, section.text, data_.ReadVersion());
    // A screen whose reading ends with Error() is left out, and reading goes on.
    if (!screen->Error()) data_.AppendScreen(std::move(screen));
}

ProjectReader::Step ProjectReader::readExd(const TextSection& section) {
    // Row faults are reported with line numbers of 1 and up.
    TextFault fault{0, {}};
    auto table = TExdTab::ReadSection(data_, section.text, &fault);
    // A row fault is fatal, while a table that ends with Error() is only left out.
    if (fault.line > 0) return reportFault(section, fault);
    if (!table->Error()) data_.AppendExdTable(std::move(table));
    return Step::Go;
}

}  // namespace kyr
