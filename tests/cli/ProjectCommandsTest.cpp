/*
 * Tests the dispatcher's project commands new, check and save, and how it rejects bad command
 * lines. Most tests call Run in-process with string streams and compare the status and the exact
 * text on standard output and error. The last test runs the built binary to show that the statuses
 * become process exit codes: 0 when done, 1 on failure, 2 for a bad command line and 3 when items
 * were dropped with warnings. Folder gives each test its own empty temporary folder named after
 * the test, which is removed again afterwards.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliTypes.h"
#include "cli/Dispatcher.h"
#include "model/DataClass.h"
#include "model/ProjectWriter.h"
#include "model/Texts.h"

namespace kyr::cli {
namespace {

class Folder {
public:
    // The folder name comes from the running test, so parallel tests and leftovers from an earlier
    // run cannot collide; it is emptied before use.
    Folder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                (std::string("kyr_cli_") + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~Folder() {
        // The error_code overload keeps a failed cleanup from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

std::string readBytes(const std::string& path) {
    // Binary mode keeps the project's CRLF line ends intact in the comparison.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of the statement, before the file is
    // read back.
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Result {
    int status;
    std::string out;
    std::string err;
};

Result run(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = Run(args, out, err);
    return {status, out.str(), err.str()};
}

std::string modelData(const std::string& name) {
    return std::string(KYR_MODEL_DATA_DIR) + "/" + name;
}

TEST(CliCommandLine, BadCommandLinesGiveStatus2) {
    const struct {
        std::vector<std::string> args;
        std::string firstLine;
    } cases[] = {
        {{}, "error: No command given."},
        {{"frob"}, "error: Unknown command \"frob\"."},
        {{"--quiet", "check", "x"}, "error: Unknown option \"--quiet\"."},
        {{"--language", "fr", "check", "x"}, "error: --language expects cs, de or en."},
        {{"--language"}, "error: --language expects cs, de or en."},
        {{"check"}, "error: Wrong arguments for the command check; usage: kyr2cli check FILE.kyr"},
        {{"save", "a.kyr"},
         "error: Wrong arguments for the command save; usage: kyr2cli save FILE.kyr OUT.kyr"},
        {{"new", "out.kyr"},
         "error: Wrong arguments for the command new; usage: kyr2cli new --type N OUT.kyr"},
        {{"new", "--type", "10", "out.kyr"}, "error: --type expects a terminal type 0 to 9."},
        {{"new", "--type", "x", "out.kyr"}, "error: --type expects a terminal type 0 to 9."},
    };
    for (const auto& c : cases) {
        const Result r = run(c.args);
        EXPECT_EQ(r.status, ExitBadCommandLine) << c.firstLine;
        // Only the first line of standard error is compared exactly; the "See kyr2cli --help" hint
        // must follow somewhere after it.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.firstLine);
        EXPECT_NE(r.err.find("See kyr2cli --help\n"), std::string::npos) << c.firstLine;
    }
}

TEST(CliCommandLine, HelpListsTheCommandsInTheChosenLanguage) {
    const Result en = run({"--help"});
    EXPECT_EQ(en.status, ExitDone);
    EXPECT_NE(en.out.find("  save FILE.kyr OUT.kyr       read, then save under OUT (Save As)\n"),
              std::string::npos);
    const Result cs = run({"--language", "cs", "--help"});
    EXPECT_NE(cs.out.find("Příkazy:\n"), std::string::npos);
    EXPECT_EQ(language(), LangEnglish);  // the language is restored after the run
}

TEST(CliNew, WritesTheProjectOfFileNew) {
    Folder folder;
    const std::string out = folder.File("new.kyr");
    const Result r = run({"new", "--type", "7", out});
    EXPECT_EQ(r.status, ExitDone);
    EXPECT_EQ(r.err, "");
    auto expected = TKyrData::NewProject(0, 7);
    // The written file must equal, byte for byte, the text the model makes for NewProject(0, 7).
    EXPECT_EQ(readBytes(out), ProjectFileText(*expected));
}

TEST(CliCheck, ReportsWhatWasReadAndTheStatus) {
    const Result clean = run({"check", modelData("lowercase_info.kyr")});
    EXPECT_EQ(clean.status, ExitDone);
    // A clean read prints one summary line naming the file, the terminal, the counts and the file
    // version.
    EXPECT_EQ(clean.out, modelData("lowercase_info.kyr") +
                             ": KYR Mini, screens: 0, EXD tables: 0, file version 2.50\n");
    EXPECT_EQ(clean.err, "");

    const Result warned = run({"check", modelData("bad_comm_names.kyr")});
    EXPECT_EQ(warned.status, ExitPartial);
    // A readable file with a dropped item gives ExitPartial, with the warning on standard error.
    EXPECT_EQ(warned.err, "warning: Bad Comm Table Name: CAN\n");

    const Result refused = run({"--language", "de", "check", modelData("too_new_ver.kyr")});
    EXPECT_EQ(refused.status, ExitFailed);
    EXPECT_EQ(refused.out, "");
    // A refused file prints nothing on standard output, and its error follows the language chosen
    // for this run.
    EXPECT_EQ(refused.err,
              "error: Alte Version des KYR2-Programmierwerkzeugs; zum Öffnen dieser Datei "
              "benötigen Sie mindestens die Version 2.62\n");

    const Result noVersion = run({"check", modelData("descr_and_unknown.kyr")});
    EXPECT_EQ(noVersion.status, ExitDone);
    // A file with no version line still checks clean and reports "none".
    EXPECT_NE(noVersion.out.find("file version none"), std::string::npos);
}

TEST(CliSave, OlderVersionQuestionIsAnsweredByYes) {
    Folder folder;
    const std::string in = folder.File("old.kyr");
    const std::string out = folder.File("new.kyr");
    // A version 217 file makes save ask about the older version before writing.
    writeBytes(in, "[Info]\r\n KYRC\r\n VER 217\r\n");
    const std::string question =
        "question: File was originally created with an older version of program; after Save "
        "the original version will not be able to read it. CONTINUE?";

    // Without --yes the question is answered no, as "[no]" shows; the save fails and nothing is
    // written.
    const Result no = run({"save", in, out});
    EXPECT_EQ(no.status, ExitFailed);
    EXPECT_EQ(no.err, question + " [no]\n");
    EXPECT_FALSE(std::filesystem::exists(out));

    const Result yes = run({"--yes", "save", in, out});
    EXPECT_EQ(yes.status, ExitDone);
    EXPECT_EQ(yes.err, question + " [yes]\n");
    // With --yes the saved file carries the current version together with the compatibility level
    // 218.
    EXPECT_NE(readBytes(out).find(" VER 260\r\n COMPAT 218\r\n"), std::string::npos);
}

TEST(CliSave, AFolderInTheWayIsRefusedAndKept) {
    Folder folder;
    const std::string out = folder.File("out.kyr");
    // A non-empty folder stands at the output path; save must refuse and leave the folder and its
    // contents untouched.
    std::filesystem::create_directories(out + "/inside");
    const Result r = run({"save", modelData("lowercase_info.kyr"), out});
    EXPECT_EQ(r.status, ExitFailed);
    EXPECT_EQ(r.err,
              "error: " + out + " is not a file but a folder or device; the project was not saved.\n");
    EXPECT_TRUE(std::filesystem::is_directory(out + "/inside"));
    // No backup file is made when the save is refused.
    EXPECT_FALSE(std::filesystem::exists(folder.File("out.bak")));
}

TEST(CliCheck, DevicesAndFilesLargerThanAnyProjectAreRefusedUnread) {
    // /dev/zero never ends, so it is refused as a device before any read.
    const Result device = run({"check", "/dev/zero"});
    EXPECT_EQ(device.status, ExitFailed);
    EXPECT_EQ(device.err, "error: /dev/zero is not a file but a device; it was not opened.\n");

    // A sparse file takes no room on the disk; its size alone refuses it.
    Folder folder;
    const std::string big = folder.File("big.kyr");
    writeBytes(big, "[Info]\r\n KYRB\r\n VER 260\r\n");
    // 201 MiB is over the 200 MB limit; the file is only resized, so it is refused by its size
    // alone.
    std::filesystem::resize_file(big, 201ull * 1024 * 1024);
    const Result sparse = run({"check", big});
    EXPECT_EQ(sparse.status, ExitFailed);
    EXPECT_EQ(sparse.err, "error: The file " + big +
                              " is larger than any project can be (at most 200 MB); the file "
                              "was not opened.\n");
}

TEST(CliSave, DroppedItemsMakeThePartialStatus) {
    Folder folder;
    const Result r = run({"save", modelData("bad_comm_names.kyr"), folder.File("out.kyr")});
    // Dropping items still writes the output file, but the status reports the loss.
    EXPECT_EQ(r.status, ExitPartial);
    EXPECT_TRUE(std::filesystem::exists(folder.File("out.kyr")));
}

TEST(CliCheck, SystemModeAllowsHigherScreenNumbers) {
    Folder folder;
    const std::string path = folder.File("sys.kyr");
    writeBytes(path, "[Info]\r\n KYRB\r\n VER 260\r\n[2500] system screen\r\n  FLAGS $00\r\n");
    const Result normal = run({"check", path});
    EXPECT_EQ(normal.status, ExitPartial);
    // Screen 2500 is out of range normally, so the screen is dropped with a warning; --system
    // accepts it and counts one screen.
    EXPECT_EQ(normal.err, "warning: Bad screen number: 2500\n");
    const Result system = run({"--system", "check", path});
    EXPECT_EQ(system.status, ExitDone);
    EXPECT_NE(system.out.find("screens: 1,"), std::string::npos);
}

TEST(CliExamples, EveryExampleChecksClean) {
    for (const char* name : {"boiler-t240e.kyr", "counter-lumq2.kyr", "pump-grand-cyrillic.kyr"}) {
        const Result r = run({"check", std::string(KYR_EXAMPLES_DIR) + "/" + name});
        // Every shipped example must read without any warning or dropped item.
        EXPECT_EQ(r.status, ExitDone) << name;
        EXPECT_EQ(r.err, "") << name;
    }
}

int exitStatusOf(const std::string& command) {
    // std::system returns a wait status; -1 stands for a child that did not exit normally.
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(CliProgram, ExitStatusesOfTheBinary) {
    const std::string cli = KYR2CLI_PATH;
    EXPECT_EQ(exitStatusOf(cli + " --help > /dev/null"), 0);
    EXPECT_EQ(exitStatusOf(cli + " check " + modelData("lowercase_info.kyr") + " > /dev/null"), 0);
    // Standard error is sent to /dev/null here because this check fails with messages; only the
    // exit code is compared.
    EXPECT_EQ(exitStatusOf(cli + " check " + modelData("old_version.kyr") + " 2> /dev/null"), 1);
    EXPECT_EQ(exitStatusOf(cli + " bogus 2> /dev/null"), 2);
    EXPECT_EQ(exitStatusOf(cli + " check " + modelData("bad_comm_names.kyr") + " > /dev/null 2>&1"),
              3);
}

}  // namespace
}  // namespace kyr::cli
