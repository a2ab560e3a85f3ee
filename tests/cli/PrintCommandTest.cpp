/*
 * Runs the built kyr2cli print command as a child process through the shell and inspects the PDF
 * files it writes with pdfinfo and pdftotext. shell() captures standard output and error together
 * with the exit code, and print() quotes each argument and removes the display variables so the
 * command has to find a platform on its own. pageCount and textOf read a PDF back as a page count
 * and as text laid out in columns. Each test writes into its own temporary folder, and the failure
 * test checks that nothing is left in it.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace kyr::cli {
namespace {

struct ShellRun {
    // Stays -1 when popen fails or the child did not exit normally.
    int status = -1;
    std::string out;
};

// Single quotes keep blanks and other shell characters in a path from splitting it into several
// arguments.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

ShellRun shell(const std::string& command) {
    ShellRun r;
    // 2>&1 merges the error stream into the captured text, so messages can be checked in out.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return r;
    char buf[512];
    while (std::fgets(buf, sizeof buf, pipe) != nullptr) r.out += buf;
    const int status = ::pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

ShellRun print(const std::vector<std::string>& args) {
    std::string command = quoted(KYR2CLI_PATH) + " print";
    for (const auto& a : args) command += " " + quoted(a);
    // No display: the command finds its own platform.
    return shell("env -u DISPLAY -u QT_QPA_PLATFORM " + command);
}

std::string example(const char* name) { return std::string(KYR_EXAMPLES_DIR) + "/" + name; }

int pageCount(const std::string& pdf) {
    const ShellRun info = shell("pdfinfo " + quoted(pdf));
    const auto at = info.out.find("Pages:");
    if (info.status != 0 || at == std::string::npos) return -1;
    // The count follows the 6 characters of "Pages:"; std::stoi skips the blanks before it, and -1
    // marks a failed pdfinfo run.
    return std::stoi(info.out.substr(at + 6));
}

// "-" sends the text to standard output, and -layout keeps the cells of one table row on one line,
// which the cross-reference test depends on.
std::string textOf(const std::string& pdf) { return shell("pdftotext -layout " + quoted(pdf) + " -").out; }

class PrintCommandTest : public ::testing::Test {
protected:
    std::string out(const char* name) const { return (folder_.path() / name).string(); }
    test::TempFolder folder_;
};

TEST_F(PrintCommandTest, EveryExamplePrintsItsHeadingsScreensAndPageNumbers) {
    struct Case {
        const char* file;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"boiler-t240e.kyr", {"Description:", "Boiler house, line 2", "Overview", "Mode and setpoint",
                              "Hall displays"}},
        {"counter-lumq2.kyr", {"Lamp test", "Flow"}},
        {"pump-grand-cyrillic.kyr", {"Pump 1"}},
    };
    for (const Case& c : cases) {
        // The same output file is reused and overwritten for each example.
        const std::string pdf = out("example.pdf");
        const ShellRun run = print({example(c.file), pdf, "--function-table", "--complete", "--exd", "detailed"});
        ASSERT_EQ(run.status, 0) << c.file << "\n" << run.out;
        const int pages = pageCount(pdf);
        ASSERT_GE(pages, 1) << c.file;
        const std::string text = textOf(pdf);
        for (const std::string& wanted : {std::string("Setup:"), std::string("EXD Tables:"),
                                          std::string("Screens:"), std::string("Page 1")})
            EXPECT_NE(text.find(wanted), std::string::npos) << c.file << ": " << wanted;
        for (const std::string& wanted : c.texts)
            EXPECT_NE(text.find(wanted), std::string::npos) << c.file << ": " << wanted;
        // The last page number must appear, so the page footer is printed on every page up to the
        // end.
        EXPECT_NE(text.find("Page " + std::to_string(pages)), std::string::npos) << c.file;
    }
}

TEST_F(PrintCommandTest, PagesAndFiltersChooseWhatIsWritten) {
    const std::string all = out("all.pdf");
    ASSERT_EQ(print({example("boiler-t240e.kyr"), all, "--complete"}).status, 0);
    const int pages = pageCount(all);
    ASSERT_GE(pages, 2);
    const std::string even = out("even.pdf");
    ASSERT_EQ(print({example("boiler-t240e.kyr"), even, "--complete", "--even"}).status, 0);
    // --even keeps the even pages: 5 pages give 2 of them, which is what pages / 2 computes.
    EXPECT_EQ(pageCount(even), pages / 2);
    const std::string some = out("some.pdf");
    // Blanks around the numbers are accepted, and the pages are written in the order listed.
    ASSERT_EQ(print({example("boiler-t240e.kyr"), some, "--complete", "--pages", " 2, 1"}).status, 0);
    EXPECT_EQ(pageCount(some), 2);
    const std::string text = textOf(some);
    EXPECT_LT(text.find("Page 2"), text.find("Page 1"));  // in the order written
}

TEST_F(PrintCommandTest, CrossReferenceAddsTheTableXrefPrints) {
    const std::string plain = out("plain.pdf");
    const std::string with = out("xref.pdf");
    ASSERT_EQ(print({example("boiler-t240e.kyr"), plain}).status, 0);
    const ShellRun run = print({example("boiler-t240e.kyr"), with, "--cross-reference"});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(textOf(plain).find("Cross-reference:"), std::string::npos);
    const std::string text = textOf(with);
    const auto heading = text.find("Cross-reference:");
    ASSERT_NE(heading, std::string::npos);
    // The cross-reference section follows the screens section.
    EXPECT_GT(heading, text.find("Screens:"));
    // Each row of kyr2cli xref, its cells in the same order on one printed line.
    const ShellRun xref = shell(quoted(KYR2CLI_PATH) + " xref " + quoted(example("boiler-t240e.kyr")));
    ASSERT_EQ(xref.status, 0);
    std::size_t from = heading;
    std::size_t rows = 0;
    for (std::size_t start = 0; start < xref.out.size();) {
        const std::size_t end = xref.out.find('\n', start);
        std::string line = xref.out.substr(start, end - start);
        start = end + 1;
        std::vector<std::string> cells;
        // Cells are split at runs of two or more blanks, so a single blank stays inside a cell, as
        // in "V 100".
        for (std::size_t at = 0; at < line.size();) {
            const std::size_t gap = line.find("  ", at);
            cells.push_back(line.substr(at, gap - at));
            if (gap == std::string::npos) break;
            at = line.find_first_not_of(' ', gap);
        }
        // Each row is searched only after the end of the previous row's line, so the printed rows
        // must keep the order of the command's output, and all cells of a row must fall before its
        // line end.
        std::size_t at = text.find(cells.front(), from);
        ASSERT_NE(at, std::string::npos) << line;
        const std::size_t lineEnd = text.find('\n', at);
        for (const std::string& cell : cells) {
            at = text.find(cell, at);
            EXPECT_LT(at, lineEnd) << cell << " of " << line;
        }
        from = lineEnd;
        ++rows;
    }
    // The boiler example has 16 cross-reference rows.
    EXPECT_EQ(rows, 16u);
}

TEST_F(PrintCommandTest, BadListsMissingPagesAndUnwritableFilesFailCleanly) {
    const std::string pdf = out("bad.pdf");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {{example("boiler-t240e.kyr"), pdf, "--pages", "5-3"}, 2, "Bad page list \"5-3\": \"3\" at position 3."},
        {{example("boiler-t240e.kyr"), pdf, "--pages", "1--4"}, 2, "\"-\" at position 3"},
        {{example("boiler-t240e.kyr"), pdf, "--exd", "wide"}, 2, "--exd expects list or detailed."},
        {{example("boiler-t240e.kyr"), pdf, "--pages", "1,400"}, 1,
         "question: Page 400 doesn't exist; do you want to continue? [no]"},
        {{example("missing.kyr"), pdf}, 1, ""},
        {{example("boiler-t240e.kyr"), (folder_.path() / "no/such/folder/x.pdf").string()}, 1,
         "Cannot write file"},
        {{example("boiler-t240e.kyr"), (folder_.path() / "no/x.pdf").string()}, 1, "(the folder does not exist)"},
        {{example("boiler-t240e.kyr"), folder_.path().string()}, 1, "(not a file but a folder or device)"},
        {{example("boiler-t240e.kyr")}, 2, "usage: kyr2cli print FILE.kyr OUT.pdf"},
    };
    for (const Case& c : cases) {
        const ShellRun run = print(c.args);
        EXPECT_EQ(run.status, c.status) << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
        // No case may leave the output file, and the final check shows that no other file was left
        // in the folder either.
        EXPECT_FALSE(std::filesystem::exists(pdf)) << run.out;
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
}

}  // namespace
}  // namespace kyr::cli
