/*
 * Checks how a project becomes file text and how SaveToFile writes it to disk. ProjectFileText
 * produces the sections, SavedDescription normalises the description and BackupName derives the
 * backup path. The save path covers the older-version question, backups, symbolic links, refusals
 * and failed replacements. Tests that touch disk work in a TempFolder and create a RecordingDialog
 * before the call whose messages they check; the dialog records each text shown and answers
 * questions from its preset answers list. Round-trip tests save, reload with FromFile and save
 * again, and expect identical bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProjectFiles.h"
#include "RecordingDialog.h"
#include "model/DataClass.h"
#include "model/FileFormLink.h"
#include "model/ProjectWriter.h"
#include "model/TermTypes.h"
#include "model/Texts.h"

namespace kyr {
namespace {

using test::ReadBytes;
using test::RecordingDialog;
using test::TempFolder;
using test::WriteBytes;

// Reads the current language in the member initializer, before the test body can change it, and
// restores it in the destructor. A test that switches the interface language therefore cannot
// leave another language active for later tests.
struct LanguageGuard {
    std::uint8_t saved = language();
    ~LanguageGuard() { setLanguage(saved); }
};

// The exact question shown before overwriting a file whose recorded version is older than the one
// being written. Several tests compare dialog texts against it verbatim, so any change to the
// wording has to be made here as well.
const std::string kOlderQuestion =
    "File was originally created with an older version of program; after Save the original "
    "version will not be able to read it. CONTINUE?";

// A new type 0 project has an empty description, so no [Descr] section is written. The output is
// VER 260, COMPAT 218, ten setup numbers and five table rows from BEEP to I/O, each -1 20 0. Every
// line ends in CR LF and every section is closed by an empty line.
TEST(ProjectWriterLayout, FreshType0ProjectInEnglish) {
    LanguageGuard guard;
    setLanguage(LangEnglish);
    const auto data = TKyrData::NewProject(0, 0);
    EXPECT_EQ(ProjectFileText(*data),
              "[Info]\r\n KYRB\r\n VER 260\r\n COMPAT 218\r\n\r\n"
              "[Setup]\r\n 2 5 1 0 0 2 -1 1 0 0\r\n\r\n"
              "[Tables]\r\n BEEP   -1 20 0\r\n SCRN   -1 20 0\r\n KBD    -1 20 0\r\n"
              " DATTIM -1 20 0\r\n I/O    -1 20 0\r\n\r\n");
}

// The [Info] keyword must follow the header directly. The number of table rows depends on the type
// and the I/O board: type 0 has 5 rows with board 0 but 6 with board 4.
TEST(ProjectWriterLayout, TypeKeywordsAndTableRows) {
    const struct {
        std::uint8_t type;
        std::uint8_t ioBoard;
        const char* keyword;
        int rows;
    } cases[] = {
        {0, 0, " KYRB", 5},     {0, 4, " KYRB", 6},     {1, 0, " KYRC", 6},  {2, 0, " KYRmini", 5},
        {3, 0, " KYRgrand", 8}, {4, 0, " LUMsigma", 4}, {5, 0, " LUMQ1", 4}, {6, 0, " LUMQ1H", 4},
        {7, 0, " LUMQ2", 4},    {8, 0, " LUMQ3", 4},    {9, 0, " LUMQ4", 4},
    };
    for (const auto& c : cases) {
        const auto data = TKyrData::NewProject(0, c.type);
        data->Setup().SetIoBoard(c.ioBoard);
        const std::string text = ProjectFileText(*data);
        EXPECT_NE(text.find("[Info]\r\n" + std::string(c.keyword) + "\r\n"), std::string::npos)
            << int(c.type);
        const std::size_t tables = text.find("[Tables]\r\n");
        ASSERT_NE(tables, std::string::npos);
        // Adding 10 skips the ten characters of "[Tables]\r\n". Only the rows remain, plus the
        // closing empty line, which is why the newline count is expected to be rows + 1.
        const std::string rows = text.substr(tables + 10);
        EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), c.rows + 1) << int(c.type);
    }
}

// Against the defaults "2 5 1 0 0 2 -1 1 0 0", the [Setup] line is not in setter order. Protocol
// 39 lands fifth, language-ex 0x81 appears as decimal 129, then default EXD 3, flags 6 and board
// 4. These values raise COMPAT to 255. With board 4, row 5 is the extra INP row and 65535 is
// written unsigned.
TEST(ProjectWriterLayout, CompatIsTheRequiredVersionAndSetupIsPermuted) {
    const auto data = TKyrData::NewProject(0, 0);
    data->Setup().SetIoBoard(4);
    data->Setup().SetProtocol(39);
    data->Setup().SetSetupFlags(6);
    data->Setup().SetDefaultExd(3);
    data->Setup().SetLanguageEx(0x81);
    data->CommTable().SetRow(5, -2, 21, 65535);
    const std::string text = ProjectFileText(*data);
    EXPECT_NE(text.find(" COMPAT 255\r\n"), std::string::npos);
    EXPECT_NE(text.find("[Setup]\r\n 2 5 1 0 39 129 3 6 4 0\r\n\r\n"), std::string::npos);
    EXPECT_NE(text.find(" INP    -2 21 65535\r\n\r\n"), std::string::npos);
}

// The [Descr] block comes before [Info], and the lone CR in "a\rb" is written as CR LF. The 25
// compared characters are 17 for the description block plus 8 for "[Info]\r\n".
TEST(ProjectWriterLayout, DescriptionIsWrittenFirstWithCrLf) {
    const auto data = TKyrData::NewProject(0, 1);
    data->SetDescription(SavedDescription("a\rb"));
    EXPECT_EQ(ProjectFileText(*data).substr(0, 25), "[Descr]\r\na\r\nb\r\n\r\n[Info]\r\n");
}

// Trailing CR and LF are trimmed. A CR not followed by LF becomes CR LF, while a lone LF is kept.
// A line starting with '[' gets a leading space, so it is not read back as a section header; a '['
// inside a line stays as it is. The cut to 255 characters happens before trimming: 254 x's, CR and
// z make 256 characters, the cut drops the z and the now-trailing CR is trimmed.
TEST(ProjectWriterDescription, TrimmingLfInsertionAndHeaderGuard) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"\r\r\n\n", ""},
        {"plain", "plain"},
        {"a\rb\r\r", "a\r\nb"},
        {"a\r\nb\r\n", "a\r\nb"},
        {"a\nb", "a\nb"},
        {"[0001] looks like a screen", " [0001] looks like a screen"},
        {"x\r[Info]\r\n[y", "x\r\n [Info]\r\n [y"},
        {"a[b", "a[b"},
        {std::string(254, 'x') + "\rz", std::string(254, 'x')},
        {std::string(300, 'q'), std::string(255, 'q')},
    };
    for (const auto& c : cases) EXPECT_EQ(SavedDescription(c.in), c.out) << c.in;
}

// The project keeps the saved form of the description, with CR LF. Reading the file back yields
// the lines joined by CR plus trailing CRs. Saving with an empty name and an empty description
// keeps the current file name and description, and the normalisation yields the same bytes as the
// first save.
TEST(ProjectWriterDescription, ReadBackAndSavedAgain) {
    TempFolder folder;
    const std::string path = folder.File("d.kyr");
    auto data = TKyrData::NewProject(0, 1);
    ASSERT_TRUE(data->SaveToFile(path, "a\rb"));
    EXPECT_EQ(data->Description(), "a\r\nb");
    auto read = TKyrData::FromFile(path);
    EXPECT_EQ(read->Description(), "a\rb\r\r");
    ASSERT_TRUE(read->SaveToFile("", ""));
    EXPECT_EQ(read->Description(), "a\r\nb");
    EXPECT_EQ(ReadBytes(path).substr(0, 17), "[Descr]\r\na\r\nb\r\n\r\n");
}

// Only the last path component's extension is replaced by .bak, or .bak is appended when there is
// none. Dots in folder names are ignored with either separator. A trailing dot counts as an empty
// extension, so "z." becomes "z.bak".
TEST(ProjectWriterBackup, NamesOfTheBackup) {
    const struct {
        const char* name;
        const char* backup;
    } cases[] = {
        {"/p/plant.kyr", "/p/plant.bak"}, {"plant", "plant.bak"},
        {"/p.d/plant", "/p.d/plant.bak"}, {"a.b.kyr", "a.b.bak"},
        {"C:\\x.y\\z", "C:\\x.y\\z.bak"}, {"z.", "z.bak"},
    };
    for (const auto& c : cases) EXPECT_EQ(BackupName(c.name), c.backup) << c.name;
}

// Overwriting an existing file moves its old contents into the backup, replacing any earlier
// backup. The new contents are exactly ProjectFileText. A new project has no older file version,
// so no question is asked.
TEST(ProjectWriterBackup, SavingOverAFileKeepsTheOldOneAsBak) {
    TempFolder folder;
    const std::string path = folder.File("plant.kyr");
    WriteBytes(path, "old project");
    WriteBytes(folder.File("plant.bak"), "older backup");
    auto data = TKyrData::NewProject(0, 2);
    RecordingDialog dialog;
    ASSERT_TRUE(data->SaveToFile(path, ""));
    EXPECT_TRUE(dialog.texts().empty());
    EXPECT_EQ(ReadBytes(folder.File("plant.bak")), "old project");
    EXPECT_EQ(ReadBytes(path), ProjectFileText(*data));
    // Nothing but the project and its backup is left in the folder.
    int files = 0;
    // The loop variable only serves counting; [[maybe_unused]] keeps the compiler from warning
    // about it.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.Path()))
        ++files;
    EXPECT_EQ(files, 2);
}

TEST(ProjectWriterBackup, ANewFileGetsNoBackup) {
    TempFolder folder;
    auto data = TKyrData::NewProject(0, 2);
    ASSERT_TRUE(data->SaveToFile(folder.File("new.kyr"), ""));
    EXPECT_FALSE(std::filesystem::exists(folder.File("new.bak")));
}

// A successful save-as adopts the given name and description and sets the origin to OriginFile. It
// clears the modified state that came from a screen and records 260 as the file version, so a
// later save asks no older-version question.
TEST(ProjectWriterSave, SaveAsSetsNameOriginAndClearsFlags) {
    TempFolder folder;
    auto data = TKyrData::NewProject(3, 1);
    data->AddScreen(1, 0);
    data->Screen(0).SetModified(true);
    ASSERT_TRUE(data->IsModified());
    RecordingDialog dialog;
    ASSERT_TRUE(data->SaveToFile(folder.File("as.kyr"), "described"));
    EXPECT_EQ(data->FileName(), folder.File("as.kyr"));
    EXPECT_EQ(data->Description(), "described");
    EXPECT_EQ(data->Origin(), TKyrData::OriginFile);
    EXPECT_FALSE(data->IsModified());
    EXPECT_EQ(data->FileVersion(), 260);
}

// A project loaded from a VER 217 file must confirm before its first save, with a Warning titled
// CONFIRM. Answering No returns false, leaves the file and the modified flag as they were and
// makes no backup. Answering Yes writes the file, makes the backup and sets the version to 260, so
// the third save asks nothing.
TEST(ProjectWriterSave, OlderVersionQuestion) {
    TempFolder folder;
    const std::string path = folder.File("old.kyr");
    const std::string original = "[Info]\r\n KYRB\r\n VER 217\r\n";
    WriteBytes(path, original);
    RecordingDialog dialog;
    auto data = TKyrData::FromFile(path);
    ASSERT_FALSE(data->LoadFailed());
    data->SetModified();

    dialog.answers = {Answer::No};
    EXPECT_FALSE(data->SaveToFile("", ""));
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{kOlderQuestion});
    EXPECT_EQ(dialog.entries[0].title, "CONFIRM");
    EXPECT_EQ(dialog.entries[0].kind, MsgKind::Warning);
    EXPECT_EQ(ReadBytes(path), original);
    EXPECT_FALSE(std::filesystem::exists(folder.File("old.bak")));
    EXPECT_TRUE(data->IsModified());

    dialog.clear();
    dialog.answers = {Answer::Yes};
    EXPECT_TRUE(data->SaveToFile("", ""));
    EXPECT_EQ(dialog.texts().size(), 1u);
    EXPECT_EQ(data->FileVersion(), 260);
    EXPECT_EQ(ReadBytes(folder.File("old.bak")), original);

    dialog.clear();
    EXPECT_TRUE(data->SaveToFile("", ""));
    EXPECT_TRUE(dialog.texts().empty());
}

// A file without an [Info] section loads with version -1. It is asked the same older-version
// question, and without a Yes answer the save returns false.
TEST(ProjectWriterSave, AFileWithoutInfoAsksOnItsFirstSave) {
    TempFolder folder;
    const std::string path = folder.File("descr.kyr");
    WriteBytes(path, "[Descr]\r\nonly text\r\n");
    RecordingDialog dialog;
    auto data = TKyrData::FromFile(path);
    ASSERT_FALSE(data->LoadFailed());
    EXPECT_EQ(data->FileVersion(), -1);
    EXPECT_FALSE(data->SaveToFile("", ""));
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{kOlderQuestion});
}

// A form link whose StoreAll counts its calls and always returns false, modelling an open page
// that refuses to store its edits.
struct RefusingForm final : TFileFormLink {
    void RefreshScreenList(int) override {}
    bool StoreAll() override {
        ++calls;
        return false;
    }
    int calls = 0;
};

// SaveToFile asks the form to store everything exactly once. A refusal returns false before the
// name, the origin or the disk change.
TEST(ProjectWriterSave, ARefusedPageStopsTheSave) {
    TempFolder folder;
    auto data = TKyrData::NewProject(0, 0);
    RefusingForm form;
    data->SetFileForm(&form);
    RecordingDialog dialog;
    EXPECT_FALSE(data->SaveToFile(folder.File("x.kyr"), "d"));
    EXPECT_EQ(form.calls, 1);
    EXPECT_EQ(data->Origin(), TKyrData::OriginNew);
    EXPECT_EQ(data->FileName(), "");
    EXPECT_FALSE(std::filesystem::exists(folder.File("x.kyr")));
}

// A non-empty folder occupies the backup name, so the old file cannot be moved aside. The save
// reports an ERROR, the original file and the folder stay as they were, the project remains
// modified and the temporary file is removed.
TEST(ProjectWriterFailure, FailedReplaceLeavesOriginalAndBackup) {
    TempFolder folder;
    const std::string path = folder.File("keep.kyr");
    WriteBytes(path, "the original");
    // The backup name is taken by a folder that cannot be replaced by a file.
    std::filesystem::create_directories(folder.Path() / "keep.bak" / "inside");
    auto data = TKyrData::FromFile(path);
    RecordingDialog dialog;
    // The loaded file has no [Info] section, so it would first ask the older-version question. A
    // new project with version 260 takes its place, with the name and origin set by hand, so the
    // error is the only message.
    data = TKyrData::NewProject(0, 0);
    data->SetFileName(path);
    data->SetOrigin(TKyrData::OriginFile);
    data->SetModified();
    EXPECT_FALSE(data->SaveToFile("", ""));
    EXPECT_EQ(dialog.texts(),
              std::vector<std::string>{"The file " + path +
                                       " cannot be replaced by the new version; the project was "
                                       "not saved and the original file is unchanged."});
    EXPECT_EQ(dialog.entries[0].title, "ERROR");
    EXPECT_EQ(ReadBytes(path), "the original");
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "keep.bak" / "inside"));
    EXPECT_TRUE(data->IsModified());
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.Path()))
        ++files;
    EXPECT_EQ(files, 2);  // no temporary file left behind
}

// A name that is a folder, or a link resolving to one, is refused with an ERROR before any backup
// or temporary file exists. The folder and the link survive, and the project stays new and
// modified.
TEST(ProjectWriterFailure, ANameTakenByAFolderIsRefusedAndLeftAlone) {
    namespace fs = std::filesystem;
    TempFolder folder;
    const std::string target = folder.File("out.kyr");
    fs::create_directories(fs::path(target) / "inside");
    // Directly, and through a link that points at the folder.
    const std::string link = folder.File("link.kyr");
    fs::create_directory_symlink(target, link);
    for (const std::string& name : {target, link}) {
        auto data = TKyrData::NewProject(0, 2);
        data->SetModified();
        RecordingDialog dialog;
        EXPECT_FALSE(data->SaveToFile(name, "")) << name;
        EXPECT_EQ(dialog.texts(),
                  std::vector<std::string>{
                      name + " is not a file but a folder or device; the project was not saved."});
        EXPECT_EQ(dialog.entries[0].title, "ERROR");
        EXPECT_TRUE(data->IsModified());
        EXPECT_EQ(data->Origin(), TKyrData::OriginNew);
    }
    EXPECT_TRUE(fs::is_directory(fs::path(target) / "inside"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_FALSE(fs::exists(folder.File("out.bak")));
    EXPECT_FALSE(fs::exists(folder.File("link.bak")));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.Path())) ++entries;
    EXPECT_EQ(entries, 2);  // no temporary file left behind
}

// A target without write permission is refused with its own message before anything is written. It
// keeps its contents, no backup is made and the project stays new.
TEST(ProjectWriterFailure, AWriteProtectedFileIsRefusedAndKept) {
    namespace fs = std::filesystem;
    TempFolder folder;
    const std::string target = folder.File("locked.kyr");
    WriteBytes(target, "protected project");
    fs::permissions(target, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    auto data = TKyrData::NewProject(0, 2);
    RecordingDialog dialog;
    EXPECT_FALSE(data->SaveToFile(target, ""));
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{
                                  "The file " + target + " is write-protected; the project was not saved."});
    EXPECT_EQ(ReadBytes(target), "protected project");
    EXPECT_EQ(data->Origin(), TKyrData::OriginNew);
    EXPECT_FALSE(fs::exists(folder.File("locked.bak")));
}

// Saving through a symbolic link writes the file the link resolves to and leaves the link itself
// unchanged. The backup is a regular file named after the link and placed beside it, not beside
// the real file. The second save follows a chain of two links.
TEST(ProjectWriterBackup, ALinkIsWrittenThroughAndItsBackupSitsBesideIt) {
    namespace fs = std::filesystem;
    TempFolder folder;
    fs::create_directory(folder.Path() / "real");
    const std::string real = folder.File("real/plant.kyr");
    WriteBytes(real, "old project");
    const std::string link = folder.File("plant.kyr");
    fs::create_symlink("real/plant.kyr", link);
    // A link to a link is followed to the end as well.
    const std::string second = folder.File("second.kyr");
    fs::create_symlink("plant.kyr", second);

    auto data = TKyrData::NewProject(0, 2);
    RecordingDialog dialog;
    ASSERT_TRUE(data->SaveToFile(link, ""));
    EXPECT_TRUE(dialog.texts().empty());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "real/plant.kyr");
    EXPECT_EQ(ReadBytes(real), ProjectFileText(*data));
    EXPECT_FALSE(fs::is_symlink(folder.File("plant.bak")));
    EXPECT_EQ(ReadBytes(folder.File("plant.bak")), "old project");
    EXPECT_FALSE(fs::exists(folder.File("real/plant.bak")));

    data->SetDescription("second save");
    ASSERT_TRUE(data->SaveToFile(second, "through two links"));
    EXPECT_TRUE(fs::is_symlink(second));
    EXPECT_EQ(ReadBytes(real), ProjectFileText(*data));
    // The backup holds the first save, which had an empty description and therefore begins with
    // [Info].
    EXPECT_EQ(ReadBytes(folder.File("second.bak")).substr(0, 6), "[Info]");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.Path() / "real"))
        ++entries;
    EXPECT_EQ(entries, 1);  // no temporary file left beside the real file
}

// A link whose target does not exist yet gets that target created. Nothing existed before, so
// there is no backup.
TEST(ProjectWriterBackup, ADanglingLinkGetsItsFileCreated) {
    namespace fs = std::filesystem;
    TempFolder folder;
    const std::string link = folder.File("plant.kyr");
    fs::create_symlink("made.kyr", link);
    auto data = TKyrData::NewProject(0, 2);
    RecordingDialog dialog;
    ASSERT_TRUE(data->SaveToFile(link, ""));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(folder.File("made.kyr")), ProjectFileText(*data));
    EXPECT_FALSE(fs::exists(folder.File("plant.bak")));
}

// A target inside a missing folder cannot be written. The name NewProject gave, the new origin,
// the empty description and the modified flag all stay as they were.
TEST(ProjectWriterFailure, SaveAsIntoAMissingFolderKeepsTheOldName) {
    TempFolder folder;
    auto data = TKyrData::NewProject(2, 1);
    data->SetModified();
    RecordingDialog dialog;
    const std::string target = folder.File("no/such/folder.kyr");
    EXPECT_FALSE(data->SaveToFile(target, "new description"));
    EXPECT_EQ(dialog.texts(),
              std::vector<std::string>{"The file " + target +
                                       " cannot be written; the project was not saved and the "
                                       "original file is unchanged."});
    EXPECT_EQ(data->FileName(), "2");
    EXPECT_EQ(data->Origin(), TKyrData::OriginNew);
    EXPECT_EQ(data->Description(), "");
    EXPECT_TRUE(data->IsModified());
}

// For types 0 to 9, a project with eight filled comm rows and two EXD tables, one named, must
// save, reload and save again to identical bytes. Type 0 gets board 4 so that its sixth row is
// written. The values run up to row 7 beginning at 7 * 4097 = 28679, and to 65535 in EXD row 3.
TEST(ProjectRoundTrip, GeneratedProjectSavesTheSameBytesTwice) {
    TempFolder folder;
    for (std::uint8_t type = 0; type < 10; ++type) {
        auto data = TKyrData::NewProject(0, type);
        data->Setup().SetProtocol(static_cast<std::uint8_t>(type * 4));
        data->Setup().SetIoBoard(type == 0 ? 4 : 0);
        for (int row = 0; row < 8; ++row)
            data->CommTable().SetRow(row, static_cast<std::int8_t>(row - 2),
                                     static_cast<std::uint8_t>(row * 3),
                                     static_cast<std::uint16_t>(row * 4097));
        TExdTab& exd = data->AddExdTable(static_cast<std::uint8_t>(type + 1), 0);
        exd.SetName("pumps");
        exd.SetRow(3, 1, 2, 65535);
        data->AddExdTable(0, 1);
        const std::string first = folder.File("first.kyr");
        const std::string second = folder.File("second.kyr");
        ASSERT_TRUE(data->SaveToFile(first, "generated\rproject"));
        auto read = TKyrData::FromFile(first);
        ASSERT_FALSE(read->LoadFailed());
        ASSERT_TRUE(read->SaveToFile(second, read->Description()));
        EXPECT_EQ(ReadBytes(first), ReadBytes(second)) << int(type);
    }
}

// The three-digit header [012] is read as screen 12. [0013] is rejected with "Bad screen number:
// 001", so one screen remains. After the older-version question is answered Yes, the screen is
// written with the four-digit header [0012].
TEST(ProjectRoundTrip, Version217FileGetsFourDigitHeadersOnSave) {
    TempFolder folder;
    const std::string path = folder.File("v217.kyr");
    WriteBytes(path,
               "[Info]\r\n KYRC\r\n VER 217\r\n\r\n[012] three digits\r\n  FLAGS $00\r\n"
               "  \"Hello\"\r\n\r\n[0013] four digits\r\n  FLAGS $00\r\n");
    RecordingDialog dialog;
    auto data = TKyrData::FromFile(path);
    ASSERT_FALSE(data->LoadFailed());
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{"Bad screen number: 001"});
    ASSERT_EQ(data->ScreenCount(), 1);
    EXPECT_EQ(data->Screen(0).Number(), 12);

    dialog.clear();
    dialog.answers = {Answer::Yes};
    ASSERT_TRUE(data->SaveToFile("", ""));
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{kOlderQuestion});
    const std::string text = ReadBytes(path);
    EXPECT_NE(text.find("\r\n[0012] three digits\r\n  FLAGS $00\r\n  \"Hello"), std::string::npos);
}

// A project text of every terminal type with screens, fields of every kind and EXD tables.
std::string generatedText(std::uint8_t type) {
    const TermTypeInfo& info = *termTypeInfo(type);
    // The keyword comes from the type table, so each type's text starts with its own [Info]
    // keyword.
    std::string text = "[Info]\r\n" + std::string(info.keywordWritten) + "\r\n VER 260\r\n";
    text += "[Setup]\r\n 2 5 1 1 29 2 1 1 0 1\r\n";
    for (int n = 1; n <= 12; ++n) {
        // 10000 + n with its first digit dropped gives a four-digit header, e.g. n = 7 gives
        // [0007].
        text += "[" + std::to_string(10000 + n).substr(1) + "] screen " + std::to_string(n) +
                "\r\n  FLAGS $0" + std::to_string(n % 4 == 1 ? 4 : n % 3) + "\r\n";
        // Odd screens reference EXD n % 5, so screen 5 references EXD 0.
        if (n % 2) text += "  EXD " + std::to_string(n % 5) + "\r\n";
        // Only types for which isLumQType holds get DISPFLAGS, e.g. n = 12 gives $0021.
        if (isLumQType(type)) text += "  DISPFLAGS $00" + std::to_string(n % 10) + "1\r\n";
        // One line exactly info.cols wide, filled with letter 'A' + n, so screen 1 uses 'B'.
        text += "  \"" + std::string(info.cols, static_cast<char>('A' + n)) + "\"\r\n";
        text += "  \"\xC0\xE8.\"\r\n";
        text += " NUM 1 0 10 0 0 21 1 $01 0 $0910 0.1 -2 0 100\r\n";
        text += " BUT 3 0 12 0 3 21 0 $91 \"\xC1\"\r\n     \"\xC2\"\r\n";
    }
    // EXD table 4 is named "four" and has rows with an empty line among them; EXD table 0 has no
    // name and no rows. Together they account for ExdCount being 2.
    text += "[EXD4] four\r\n 1 2 3\r\n\r\n -1 0 0\r\n 7 0 65535\r\n[EXD0]\r\n";
    return text;
}

// Parsed texts for every type must give 12 screens and 2 EXD tables. After saving, they must
// reload with all 12 screens and save again to identical bytes.
TEST(ProjectRoundTrip, GeneratedScreensSaveTheSameBytesTwice) {
    TempFolder folder;
    for (std::uint8_t type = 0; type < 10; ++type) {
        RecordingDialog dialog;
        auto data = test::ReadText(generatedText(type));
        ASSERT_FALSE(data->LoadFailed()) << int(type);
        EXPECT_EQ(data->ScreenCount(), 12) << int(type);
        EXPECT_EQ(data->ExdCount(), 2) << int(type);
        const std::string first = folder.File("first.kyr");
        const std::string second = folder.File("second.kyr");
        dialog.answers = {Answer::Yes};
        ASSERT_TRUE(data->SaveToFile(first, "")) << int(type);
        auto read = TKyrData::FromFile(first);
        ASSERT_FALSE(read->LoadFailed());
        EXPECT_EQ(read->ScreenCount(), 12) << int(type);
        ASSERT_TRUE(read->SaveToFile(second, read->Description()));
        EXPECT_EQ(ReadBytes(first), ReadBytes(second)) << int(type);
    }
}

}  // namespace
}  // namespace kyr
