// --version, --help (the program's and each command's), the help's width, ports and what the
// shell completion is offered.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliTypes.h"
#include "cli/Dispatcher.h"
#include "cli/HelpText.h"
#include "cli/PortsCommand.h"
#include "model/Texts.h"

namespace kyr::cli {
namespace {

// The exit status and the captured standard output and error of one command line.
struct Result {
    int status;
    std::string out;
    std::string err;
};

// Calls the dispatcher in-process with string streams, so no process is started and the output can
// be compared exactly.
Result run(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = Run(args, out, err);
    return {status, out.str(), err.str()};
}

// std::getline drops the final newline, so "a\nb\n" gives two lines and an empty text gives none.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The command names, as the completion lists them (the options start with "-").
std::vector<std::string> commandNames() {
    std::vector<std::string> names;
    for (const std::string& word : linesOf(run({"--completion-words"}).out))
        if (!word.starts_with("-")) names.push_back(word);
    return names;
}

TEST(CliConventions, VersionNamesTheProgram) {
    const Result r = run({"--version"});
    EXPECT_EQ(r.status, ExitDone);
    // The version goes to standard output as one line, with nothing on standard error.
    EXPECT_EQ(r.out, "kyr2cli (KYR2) 2.60\n");
    EXPECT_EQ(r.err, "");
}

TEST(CliConventions, EveryCommandHasItsOwnHelp) {
    const std::vector<std::string> names = commandNames();
    ASSERT_GE(names.size(), 11u);
    for (const std::string& name : names) {
        for (const char* option : {"--help", "-h"}) {
            // "x.kyr" need not exist: help for a command succeeds without reading the file, for
            // both the long and the short option.
            const Result r = run({name, "x.kyr", option});
            EXPECT_EQ(r.status, ExitDone) << name;
            EXPECT_EQ(r.err, "") << name;
            EXPECT_TRUE(r.out.starts_with("Usage: kyr2cli " + name)) << r.out;
        }
    }
    const Result hex = run({"hex", "--help"});
    // The option descriptions start at column 24, and a wrapped description continues at that same
    // column.
    EXPECT_EQ(hex.out,
              "Usage: kyr2cli hex FILE.kyr OUT.hex [--eprom 64|128] [--firmware 217|218]\n"
              "write the project's EPROM memory image as an Intel HEX file\n"
              "Options:\n"
              "  --eprom 64|128        EPROM size in KB (default 128)\n"
              "  --firmware 217|218    screens for firmware 2.17 and older, or 2.18 and newer\n"
              "                        (default 218)\n");
    // --language before the command switches the help text, including its usage line and options
    // heading.
    const Result cs = run({"--language", "cs", "info", "--help"});
    EXPECT_TRUE(cs.out.starts_with("Použití: kyr2cli info --port NAME")) << cs.out;
    EXPECT_NE(cs.out.find("Přepínače:\n  --port NAME "), std::string::npos) << cs.out;
}

TEST(CliConventions, HelpFitsEightyColumnsInEveryLanguage) {
    for (const char* lang : {"cs", "de", "en"}) {
        std::vector<std::vector<std::string>> helps{{"--language", lang, "--help"}};
        for (const std::string& name : commandNames())
            helps.push_back({"--language", lang, name, "--help"});
        for (const auto& args : helps) {
            const Result r = run(args);
            for (const std::string& line : linesOf(r.out))
                EXPECT_LE(TextColumns(line), HelpWidth) << lang << ": " << line;
        }
    }
    const Result en = run({"--help"});
    // A usage too long for its line wraps with a six-space indent, and its description then starts
    // on a line of its own at the description column.
    EXPECT_NE(en.out.find("  firmware --series m|lum FILE.hex --port NAME [--binary|--ascii]\n"
                          "      [--com-delay MS]\n"
                          "                              load new firmware"),
              std::string::npos)
        << en.out;
}

// Wrap(text, column, indent, width): column is how much of the first line is already taken, and
// indent starts every further line.
TEST(CliConventions, WrapBreaksAtBlanksAndCountsCharacters) {
    const struct {
        std::string text;
        std::size_t column, indent, width;
        std::string wrapped;
    } cases[] = {
        {"a bb ccc", 0, 0, 80, "a bb ccc"},
        {"a bb ccc", 0, 2, 4, "a bb\n  ccc"},
        {"a bb ccc", 3, 0, 6, "a\nbb ccc"},
        {"žluťoučký kůň", 0, 1, 13, "žluťoučký kůň"},
        {"žluťoučký kůň", 0, 1, 12, "žluťoučký\n kůň"},
        {"overlongword x", 0, 0, 5, "overlongword\nx"},
        {"", 0, 0, 80, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Wrap(c.text, c.column, c.indent, c.width), c.wrapped) << c.text << c.width;
}

// UsageOptions pairs each option with its value word, or "" for a flag; "--binary|--ascii" becomes
// two flags, while a value such as "m|lum" stays whole.
TEST(CliConventions, UsageLinesNameOptionsValuesAndFiles) {
    using Options = std::vector<std::pair<std::string, std::string>>;
    const struct {
        std::string usage;
        Options options;
        std::vector<std::string> patterns;
    } cases[] = {
        {"check FILE.kyr", {}, {"*.kyr"}},
        {"new --type N OUT.kyr", {{"--type", "N"}}, {"*.kyr"}},
        {"hex FILE.kyr OUT.hex [--eprom 64|128] [--firmware 217|218]",
         {{"--eprom", "64|128"}, {"--firmware", "217|218"}},
         {"*.kyr", "*.hex"}},
        {"clock --port NAME [--set-from-pc] [--binary|--ascii] [--com-delay MS]",
         {{"--port", "NAME"}, {"--set-from-pc", ""}, {"--binary", ""}, {"--ascii", ""},
          {"--com-delay", "MS"}},
         {}},
        {"firmware --series m|lum FILE.hex --port NAME", {{"--series", "m|lum"}, {"--port", "NAME"}},
         {"*.hex"}},
        {"ports", {}, {}},
    };
    for (const auto& c : cases) {
        Options options;
        for (const UsageOption& o : UsageOptions(c.usage)) options.emplace_back(o.name, o.value);
        EXPECT_EQ(options, c.options) << c.usage;
        // UsageFilePatterns turns the FILE.kyr and OUT.hex words into "*.kyr" and "*.hex", in
        // usage order; a usage without file words gives none.
        EXPECT_EQ(UsageFilePatterns(c.usage), c.patterns) << c.usage;
    }
}

TEST(CliConventions, CompletionOffersCommandsOptionsValuesAndDevices) {
    const std::vector<std::string> top = linesOf(run({"--completion-words"}).out);
    for (const char* word : {"check", "hex", "ports", "--language", "--version", "--help"})
        EXPECT_NE(std::find(top.begin(), top.end(), word), top.end()) << word;

    // For a command, the options come first, then --help, then the file patterns.
    EXPECT_EQ(linesOf(run({"--completion-words", "hex"}).out),
              (std::vector<std::string>{"--eprom", "--firmware", "--help", "*.kyr", "*.hex"}));
    // After an option, its alternatives are offered split at "|".
    EXPECT_EQ(linesOf(run({"--completion-words", "hex", "--eprom"}).out),
              (std::vector<std::string>{"64", "128"}));
    EXPECT_EQ(linesOf(run({"--completion-words", "firmware", "--series"}).out),
              (std::vector<std::string>{"m", "lum"}));
    // A free value such as N offers nothing yet succeeds, while a flag that takes no value, or an
    // unknown command, fails.
    const Result type = run({"--completion-words", "new", "--type"});
    EXPECT_EQ(type.status, ExitDone) << "a free value";
    EXPECT_EQ(type.out, "");
    const std::vector<std::string> ports = linesOf(run({"--completion-words", "info", "--port"}).out);
    ASSERT_FALSE(ports.empty());
    // The simulated terminal is listed last after the real devices, so it is there even on a
    // machine with no serial port.
    EXPECT_EQ(ports.back(), "sim:");
    EXPECT_EQ(run({"--completion-words", "info", "--binary"}).status, ExitFailed) << "takes no value";
    EXPECT_EQ(run({"--completion-words", "frob"}).status, ExitFailed);
}

TEST(CliPorts, ListsTheDevicesWithTheSimulatedTerminal) {
    const Result r = run({"ports"});
    EXPECT_EQ(r.status, ExitDone);
    const std::vector<std::string> lines = linesOf(r.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().starts_with("sim:")) << r.out;
    EXPECT_TRUE(lines.back().ends_with("  simulated terminal (built in)")) << r.out;
    // The ports command takes no arguments; any extra word is a bad command line.
    EXPECT_EQ(run({"ports", "extra"}).status, ExitBadCommandLine);

    std::ostringstream out;
    // Names are padded to the longest one plus two blanks: "/dev/ttyUSB0" has 12 characters, so
    // every description starts at column 14.
    PrintDevices({{"/dev/ttyS0", "", "", std::nullopt, std::nullopt},
                  {"/dev/ttyUSB0", "USB-Serial Controller", "", 0x067b, 0x2303},
                  {"sim:", "simulated terminal (built in)", "", std::nullopt, std::nullopt}},
                 out);
    // A device without a description prints its name alone, with no padding, and USB ids follow in
    // four-digit lower-case hexadecimal.
    EXPECT_EQ(out.str(),
              "/dev/ttyS0\n"
              "/dev/ttyUSB0  USB-Serial Controller (USB 067b:2303)\n"
              "sim:          simulated terminal (built in)\n");
}

// The manual page is written by hand: it must keep up with the command table.
TEST(CliConventions, TheManualPageNamesEveryCommandAndOption) {
    std::ifstream file(std::string(KYR_PACKAGING_DIR) + "/man/kyr2cli.1");
    ASSERT_TRUE(file);
    std::stringstream page;
    page << file.rdbuf();
    const auto roff = [](std::string word) {  // "-" is written "\-" in the page's source
        // Inserts a backslash before each dash; stepping by 2 skips the new backslash and the
        // dash, so "--eprom" becomes "\-\-eprom".
        for (std::size_t at = 0; (at = word.find('-', at)) != std::string::npos; at += 2) word.insert(at, "\\");
        return word;
    };
    const std::string text = page.str();
    // A command counts as documented only when a line starts with one of these macros followed by
    // its name.
    const auto hasEntry = [&](const std::string& name) {
        for (const std::string start : {".B ", ".BI ", ".BI \""})
            if (text.find("\n" + start + roff(name)) != std::string::npos) return true;
        return false;
    };
    const std::vector<std::string> names = commandNames();
    ASSERT_GT(names.size(), 10u);
    for (const std::string& name : names) {
        EXPECT_TRUE(hasEntry(name)) << name << " has no entry";
        // Every long option the completion offers for a command must appear somewhere in the page.
        for (const std::string& word : linesOf(run({"--completion-words", name}).out)) {
            if (word.starts_with("--")) {
                EXPECT_NE(text.find(roff(word)), std::string::npos) << name << " " << word;
            }
        }
    }
}

// What bash completes for a command line, with the project's completion script.
std::vector<std::string> bashCompletions(const std::string& words) {
    const std::string script = std::string(KYR_PACKAGING_DIR) + "/kyr2cli.bash";
    // COMP_CWORD is set to the last index, so bash completes the last word; the words are spliced
    // into the array unquoted, so bash splits them at blanks.
    const std::string command = "bash -c 'source " + script + "; COMP_WORDS=(" + KYR2CLI_PATH +
                                " " + words + "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); " +
                                "_kyr2cli; printf \"%s\\n\" \"${COMPREPLY[@]}\"'";
    // pclose is the deleter, so the pipe is closed on every return; if popen fails, nothing is
    // read and the result is empty.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    std::array<char, 256> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) output += buffer.data();
    std::vector<std::string> lines = linesOf(output);
    // Empty lines are dropped, so an empty COMPREPLY gives an empty vector rather than one blank
    // entry.
    std::erase(lines, "");
    return lines;
}

TEST(CliConventions, BashCompletesFromTheProgram) {
    // Completion filters by the typed prefix: "c" keeps check and clock, and "1" after --eprom
    // keeps only 128.
    EXPECT_EQ(bashCompletions("c"), (std::vector<std::string>{"check", "clock"}));
    EXPECT_EQ(bashCompletions("--language c"), (std::vector<std::string>{"cs"}));
    EXPECT_EQ(bashCompletions("hex --e"), (std::vector<std::string>{"--eprom"}));
    EXPECT_EQ(bashCompletions("hex --eprom 1"), (std::vector<std::string>{"128"}));
    const std::vector<std::string> ports = bashCompletions("info --port s");
    EXPECT_EQ(ports, (std::vector<std::string>{"sim:"}));
    // File arguments complete from the disk through the command's "*.kyr" pattern.
    const std::vector<std::string> files =
        bashCompletions(std::string("check ") + KYR_EXAMPLES_DIR + "/boi");
    EXPECT_EQ(files, (std::vector<std::string>{std::string(KYR_EXAMPLES_DIR) + "/boiler-t240e.kyr"}));
}

int exitStatusOf(const std::string& command) {
    // std::system returns a wait status; the exit code is taken only when the child exited
    // normally, and -1 stands for death by a signal.
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(CliConventions, TheBinaryAnswersVersionAndCommandHelp) {
    const std::string cli = KYR2CLI_PATH;
    EXPECT_EQ(exitStatusOf(cli + " --version > /dev/null"), 0);
    EXPECT_EQ(exitStatusOf(cli + " download --help > /dev/null"), 0);
    EXPECT_EQ(exitStatusOf(cli + " ports > /dev/null"), 0);
}

}  // namespace
}  // namespace kyr::cli
