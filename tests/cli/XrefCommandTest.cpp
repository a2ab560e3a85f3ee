/*
 * Runs the command-line "xref" and "move-addresses" commands end to end: each test passes an
 * argument vector to Run, captures standard output and error in strings, and checks the exit
 * status and the printed text. saveProject builds a small Omron project with one screen, an EXD
 * table and a comm row, and saves it to a temporary folder. Every test loads that file through the
 * command line. The move tests run once without --yes to see the question and the preview, then
 * with it to check the saved file.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "cli/CliTypes.h"
#include "cli/Dispatcher.h"
#include "model/DataClass.h"
#include "model/ExdTab.h"
#include "model/Func.h"
#include "model/Screen.h"

namespace kyr::cli {
namespace {

// Everything one Run call produced: the exit status and the full text of both streams.
struct Result {
    int status;
    std::string out;
    std::string err;
};

// Each call gets fresh streams, so text from an earlier run never shows up in a later Result.
Result run(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = Run(args, out, err);
    return {status, out.str(), err.str()};
}

constexpr std::uint8_t ProtocolOmron = 1;
constexpr std::uint8_t OmronDm = 3;

// An Omron project: screen 5 "Start, main" with a NUM at row 2, column 5 (DM 100, offset
// KYR.## 4) and a TXT, an EXD table 1 with one row, the SCRN row.
std::string saveProject(const test::TempFolder& folder) {
    auto data = TKyrData::NewProject(0, 0);
    data->Setup().SetProtocol(ProtocolOmron);
    TKyrScreen& screen = data->AddScreen(5, 0);
    screen.SetComment("Start, main");
    auto num = std::make_unique<TFunc>(*data, TFunc::KindNum);
    num->SetPosition(44);
    num->SetSystem(2);
    num->SetSourceSpace(OmronDm);
    num->SetSourceAddr(100);
    // A source length of 1 is listed with size 2 in the CSV below.
    num->SetSourceLength(1);
    num->SetOffsetSpace(20);
    num->SetOffsetAddr(4);
    screen.AppendFunction(std::move(num));
    auto txt = std::make_unique<TFunc>(*data, TFunc::KindTxt);
    txt->SetPosition(0);
    txt->SetSystem(2);
    txt->SetSourceSpace(OmronDm);
    txt->SetSourceAddr(150);
    // Four characters are listed with size 4.
    txt->SetTxtChars(4);
    screen.AppendFunction(std::move(txt));
    // EXD row index 2 is listed one-based as "row 3"; its address 120 lies inside the 100..149
    // move range used below.
    data->AddExdTable(1, 0).SetRow(2, 2, OmronDm, 120);
    // Comm row 1 is listed as SCRN; at DM 300 it stays outside every move range in these tests.
    data->CommTable().SetRow(1, 2, OmronDm, 300);
    const std::string path = (folder.path() / "xref.kyr").string();
    // EXPECT rather than ASSERT, so the path is still returned and the command under test reports
    // the load failure itself.
    EXPECT_TRUE(data->SaveToFile(path, ""));
    return path;
}

// Lines end in CRLF and are sorted by space, then address. The offset use of KYR.## has an empty
// system column and comes after every DM row.
TEST(XrefCommand, CsvListsEveryUseSortedBySpaceAndAddress) {
    const test::TempFolder folder;
    const Result r = run({"xref", saveProject(folder), "--csv"});
    EXPECT_EQ(r.status, ExitDone) << r.err;
    EXPECT_EQ(r.out,
              "system,space,address,size,where,item,role\r\n"
              "2,DM,100,2,screen 5,NUM@2:5,source\r\n"
              "2,DM,120,2,exd 1,row 3,source\r\n"
              "2,DM,150,4,screen 5,TXT@1:1,source\r\n"
              "2,DM,300,2,comm,SCRN,source\r\n"
              ",KYR.##,4,2,screen 5,NUM@2:5,offset\r\n");
}

// Only the header and the first data row are checked. The German run saves the project again to
// the same path.
TEST(XrefCommand, TableHasTheWindowsColumns) {
    const test::TempFolder folder;
    const Result r = run({"xref", saveProject(folder)});
    EXPECT_EQ(r.status, ExitDone);
    std::istringstream lines(r.out);
    std::string header, first;
    std::getline(lines, header);
    std::getline(lines, first);
    EXPECT_EQ(header, "Address  System  Space   Size  Used by                        Role");
    EXPECT_EQ(first, "100      2       DM      2     Screen 5 Start, main: NUM 2:5  Source");
    // --language comes before the subcommand, so it is a global option.
    const Result german = run({"--language", "de", "xref", saveProject(folder)});
    EXPECT_TRUE(german.out.starts_with("Adresse  System  Bereich  Größe  Verwendet in")) << german.out;
}

// The first three lines are refused before any file is opened: no path, a repeated --csv and an
// unknown --tsv. A missing file instead gives ExitFailed and prints nothing on standard output.
TEST(XrefCommand, BadCommandLinesAndProjectsThatDoNotLoad) {
    const test::TempFolder folder;
    EXPECT_EQ(run({"xref"}).status, ExitBadCommandLine);
    EXPECT_EQ(run({"xref", "a.kyr", "--csv", "--csv"}).status, ExitBadCommandLine);
    EXPECT_EQ(run({"xref", "a.kyr", "--tsv"}).status, ExitBadCommandLine);
    const Result missing = run({"xref", (folder.path() / "none.kyr").string()});
    EXPECT_EQ(missing.status, ExitFailed);
    EXPECT_TRUE(missing.out.empty());
}

// DM 100..149 of system 2 holds two uses, the NUM at 100 and the EXD row at 120; the TXT at 150
// and the comm row at 300 lie outside. Without --yes the question is answered "no", so the status
// is ExitFailed even though the preview was printed.
TEST(XrefCommand, MoveAddressesAsksThenSaves) {
    const test::TempFolder folder;
    const std::string in = saveProject(folder);
    const std::string out = (folder.path() / "moved.kyr").string();
    const std::vector<std::string> args{"move-addresses", in,         out,       "--space", "dm",
                                        "--system",       "2",        "--from",  "100",     "--to",
                                        "149",            "--start", "1000"};
    const Result no = run(args);
    EXPECT_EQ(no.status, ExitFailed);
    EXPECT_NE(no.err.find("question: Move 2 address uses? [no]"), std::string::npos) << no.err;
    EXPECT_NE(no.out.find("DM 100  ->  1000  Screen 5 Start, main: NUM 2:5  Source"),
              std::string::npos)
        << no.out;

    // --yes goes in front of the subcommand, like --language.
    std::vector<std::string> yes{"--yes"};
    yes.insert(yes.end(), args.begin(), args.end());
    const Result r = run(yes);
    EXPECT_EQ(r.status, ExitDone) << r.err;
    const auto moved = TKyrData::FromFile(out);
    ASSERT_FALSE(moved->LoadFailed());
    EXPECT_EQ(moved->Screen(0).Functions()[0]->SourceAddr(), 1000);
    EXPECT_EQ(moved->Screen(0).Functions()[1]->SourceAddr(), 150);
    // Each moved use keeps its distance from the range start: 120 - 100 = 20, so the row lands on
    // 1000 + 20 = 1020.
    EXPECT_EQ(moved->ExdTable(0).Address(2), 1020);
    EXPECT_EQ(moved->CommTable().Begin(1), 300);
}

// Every refusal exits with ExitFailed and prints the message on the error stream. In the third
// case a start of 65535 would shift the TXT at 150 by 65435, past the end of DM, so the whole move
// is refused.
TEST(XrefCommand, MoveAddressesRefusals) {
    const test::TempFolder folder;
    const std::string in = saveProject(folder);
    const std::string out = (folder.path() / "moved.kyr").string();
    struct Case {
        std::vector<std::string> options;
        std::string error;
    };
    const Case cases[] = {
        {{"--space", "XX", "--from", "1", "--start", "2"}, "error: Unknown space: 'XX'"},
        {{"--space", "DM", "--from", "1x", "--start", "2"}, "error: Bad address: '1x'"},
        {{"--space", "DM", "--from", "100", "--to", "150", "--start", "65535"},
         "error: The addresses cannot be moved: DM 150 (Screen 5 Start, main: TXT 1:1) would "
         "leave the space's range"},
        {{"--space", "DM", "--system", "99", "--from", "1", "--start", "2"},
         "error: Bad system: '99'"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--yes", "move-addresses", in, out};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Result r = run(args);
        EXPECT_EQ(r.status, ExitFailed) << c.error;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    }
    // Without --space the command line itself is bad.
    EXPECT_EQ(run({"move-addresses", in, out, "--from", "1", "--start", "2"}).status,
              ExitBadCommandLine);
}

}  // namespace
}  // namespace kyr::cli
