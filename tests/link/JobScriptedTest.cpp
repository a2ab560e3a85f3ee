// Jobs against a terminal double that answers each command with one fixed reply: the
// replies a real terminal gives only in odd states (unknown type, a full screen list, a
// refused screen, no room).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnsweringTerminal.h"
#include "JobProjects.h"
#include "RecordingDialog.h"
#include "link/KyrComm.h"
#include "link/LinkCommands.h"
#include "model/TermTypes.h"

namespace kyr {
namespace {

// Puts the length byte in front of a reply body, and that byte counts itself. A 4-byte body gets a
// leading 5, and variable({}) is the single byte 1.
Bytes variable(Bytes body) {
    body.insert(body.begin(), static_cast<std::uint8_t>(body.size() + 1));
    return body;
}

// A version reply is the text, its zero byte and the length byte in front. "KYR V2.57" (9
// characters) becomes 11 bytes that start with 11.
Bytes versionText(const std::string& text) {
    Bytes body(text.begin(), text.end());
    body.push_back(0);
    return variable(body);
}

// Ties a TKyrComm job to an AnsweringLink. Its script maps each command to a fixed reply body or a
// plain acknowledgement. The dialog records every box the job shows, so a test fills the script
// first and then starts a job.
class ScriptedJob : public ::testing::Test {
protected:
    // The box texts the tests expect are the English ones.
    void SetUp() override { setLanguage(LangEnglish); }

    // A KYRB in RAM at level 2.57 holding nothing: every write is acknowledged.
    void kyrbTerminal() {
        auto& s = *link.script;
        s.replies[cmd::Status] = {0x08, 0x00, 0x00};
        s.replies[cmd::Version] = versionText("KYR V2.57");
        s.replies[cmd::FreeMemory] = Bytes(18, 0);
        s.replies[cmd::FreeMemory][0] = 0x40;  // 16 KB free in RAM
        // Empty EXD and screen lists are just the length byte 1, so the terminal has nothing to
        // delete before the writes.
        s.replies[cmd::ExdList] = variable({});
        s.replies[cmd::ScreenList16] = variable({});
        s.replies[cmd::AllocateScreen] = {0x10, 0x00, 0x00, 0x00};  // room at 0x1000, bank 0
        s.replies[cmd::CloseScreen] = {0x00};
        // These write commands get only an acknowledgement, not a reply body.
        for (std::uint8_t c :
             {cmd::ClearMemory, cmd::WriteSetup, cmd::WriteComm, cmd::WriteCommLong, cmd::WriteExd,
              cmd::WriteBlock, cmd::WriteBankBlock})
            s.acks[c] = true;
    }

    // No simulated time passes here: the scripted link answers inside its own steps. The loop
    // alternates one link step and one job step until the job fails, finishes or maxTicks runs
    // out. The result comes from the idle pass.
    TJobEnd run(int maxTicks = 20000) {
        for (int t = 0; t < maxTicks; ++t) {
            if (job.Phase() == jpFailed || job.Phase() == jpFinished) break;
            link.kom.KomStep();
            job.JobStep();
        }
        return job.IdlePass();
    }

    test::RecordingDialog dialog;
    test::AnsweringLink link;
    TSilentProgress progress;
    TKyrComm job{link.kom, progress};
};

// T byte 0x22 decodes to no known type, so download, upload and verify each fail. Each shows the
// same box once, giving three boxes. The fixture's job is started again after every run.
TEST_F(ScriptedJob, UnknownTypeEndsEveryJob) {
    link.script->replies[cmd::Status] = {0x22, 0x00, 0x00};
    auto project = test::sampleProject(term::KyrB);
    ASSERT_TRUE(job.StartDownload(project.get(), 1));
    EXPECT_FALSE(run().success);
    ASSERT_TRUE(job.StartUpload(TKyrData::ForUpload(0), 1));
    EXPECT_FALSE(run().success);
    ASSERT_TRUE(job.StartVerify(project.get(), 1));
    EXPECT_FALSE(run().success);
    EXPECT_EQ(dialog.texts(), (std::vector<std::string>(3, "Unknown KYR type")));
}

// "KYR V2.16" decodes as level 215. A known level means the job never sends ToolVersions, and a
// setup at protocol 0 asks nothing beyond that level.
TEST_F(ScriptedJob, KyrV216CountsAsLevel215) {
    kyrbTerminal();
    link.script->replies[cmd::Version] = versionText("KYR V2.16");
    auto project = test::sampleProject(term::KyrB);
    project->Setup().SetProtocol(0);  // nothing beyond the setup needs more than 2.15
    ASSERT_TRUE(job.StartDownload(project.get(), 1));
    EXPECT_TRUE(run().success) << ::testing::PrintToString(dialog.texts());
    EXPECT_EQ(job.Firmware().level, 215);
    EXPECT_EQ(link.script->count(cmd::ToolVersions), 0);  // a known level needs no tool check
}

// A version text that does not decode leaves the level Unknown. The job then asks for the tool
// versions exactly once and still finishes the download.
TEST_F(ScriptedJob, UnknownVersionAsksForTheToolVersions) {
    kyrbTerminal();
    link.script->replies[cmd::Version] = versionText("KYR X9");
    link.script->replies[cmd::ToolVersions] = variable({0x01, 0x04, 0x01, 0x04});  // 2.60 both
    auto project = test::sampleProject(term::KyrB);
    ASSERT_TRUE(job.StartDownload(project.get(), 1));
    EXPECT_TRUE(run().success) << ::testing::PrintToString(dialog.texts());
    EXPECT_EQ(job.Firmware().level, TFirmwareVersion::Unknown);
    EXPECT_EQ(link.script->count(cmd::ToolVersions), 1);
}

// 120 two-byte numbers (10 to 129) fill the first ScreenList16 part, so the job sends
// ScreenListMore once. That reply adds 256 and 257, giving 120 + 2 = 122 screens to delete, each
// with its own AllocateScreen.
TEST_F(ScriptedJob, FullScreenListPartAsksForTheNext) {
    kyrbTerminal();
    Bytes part;
    // Each entry is a big-endian screen number: high byte 0, low byte n + 10.
    for (int n = 0; n < 120; ++n) {
        part.push_back(0);
        part.push_back(static_cast<std::uint8_t>(n + 10));
    }
    link.script->replies[cmd::ScreenList16] = variable(part);
    link.script->replies[cmd::ScreenListMore] = variable({0x01, 0x00, 0x01, 0x01});  // 256 and 257
    auto project = TKyrData::NewProject(0, term::KyrB);
    project->Setup().SetProtocol(1);
    ASSERT_TRUE(job.StartDownload(project.get(), 1));
    EXPECT_TRUE(run().success) << ::testing::PrintToString(dialog.texts());
    EXPECT_EQ(link.script->count(cmd::ScreenListMore), 1);
    // Every listed screen is deleted with an empty record of its number.
    EXPECT_EQ(link.script->count(cmd::AllocateScreen), 122);
    // The last deletion is screen 257. Its WriteBlock goes to the allocated 0x1000, and the count
    // byte 8 means 7 data bytes. In those bytes 0x01 0x01 is the number 257.
    const auto last = link.script->last(cmd::WriteBlock);
    ASSERT_TRUE(last);
    EXPECT_EQ(*last,
              (Bytes{cmd::WriteBlock, 8, 0x10, 0x00, 0x00, 0x07, 0x01, 0x01, 0x00, 0x00, 0x00}));
}

// Both parts list 0 to 119. The job asks for more only once and the download still succeeds, so a
// part that repeats the list ends the listing.
TEST_F(ScriptedJob, ScreenListThatRepeatsItselfEnds) {
    kyrbTerminal();
    Bytes part;
    for (int n = 0; n < 120; ++n) {
        part.push_back(0);
        part.push_back(static_cast<std::uint8_t>(n));
    }
    link.script->replies[cmd::ScreenList16] = variable(part);
    link.script->replies[cmd::ScreenListMore] = variable(part);
    auto project = TKyrData::NewProject(0, term::KyrB);
    project->Setup().SetProtocol(1);
    ASSERT_TRUE(job.StartDownload(project.get(), 1));
    EXPECT_TRUE(run().success);
    EXPECT_EQ(link.script->count(cmd::ScreenListMore), 1);
}

TEST_F(ScriptedJob, CloseErrorsAreReportedAndMakeThePartialResult) {
    struct Case {
        std::uint8_t code;
        std::string text;
    };
    const std::vector<Case> cases = {
        {2, " 1: Screen with this number already exists"},
        {3, "Screen 1 has bad format"},
        {9, "????"},
    };
    for (const Case& c : cases) {
        // Clears the recorded boxes and requests and refills the script, so each case starts from
        // the same terminal and the same empty logs.
        dialog.clear();
        link.script->requests.clear();
        kyrbTerminal();
        link.script->replies[cmd::CloseScreen] = {c.code};
        auto project = test::sampleProject(term::KyrB);
        ASSERT_TRUE(job.StartDownload(project.get(), 1));
        const TJobEnd end = run();
        EXPECT_TRUE(end.success);
        EXPECT_TRUE(job.Outcome().partial);
        const auto texts = dialog.texts();
        // Four boxes in all; only the first and the last are checked here.
        ASSERT_EQ(texts.size(), 4u) << ::testing::PrintToString(texts);
        EXPECT_EQ(texts[0], c.text);
        EXPECT_EQ(texts[3], "Program was transferred only partially due to errors");
        EXPECT_EQ(dialog.entries[3].kind, MsgKind::Warning);
        EXPECT_EQ(dialog.entries[3].title, "DONE");
    }
}

// T byte 0x20 is a KYR Mini. Here a CloseScreen code 3 ends the download as a failure after one
// allocation. In the KYRB case above the same code only made the result partial.
TEST_F(ScriptedJob, KyrMiniStopsAtARefusedScreen) {
    auto& s = *link.script;
    s.replies[cmd::Status] = {0x20, 0x00, 0x00};
    s.replies[cmd::Version] = versionText("KYR V2.55");
    s.replies[cmd::FreeMemory] = Bytes(18, 0);
    s.replies[cmd::ScreenList16] = variable({});
    s.replies[cmd::AllocateScreen] = {0x10, 0x00, 0x01, 0x00};
    s.replies[cmd::CloseScreen] = {0x03};
    for (std::uint8_t c : {cmd::ClearMemory, cmd::WriteSetup, cmd::WriteComm, cmd::WriteBankBlock})
        s.acks[c] = true;
    auto project = test::sampleProject(term::KyrMini);
    ASSERT_TRUE(job.StartDownload(project.get(), 1));
    EXPECT_FALSE(run().success);
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{"Screen 1 has bad format"});
    EXPECT_EQ(s.count(cmd::AllocateScreen), 1);
    EXPECT_EQ(s.count(cmd::ExdList), 0);  // KYR Mini has no EXD tables
}

TEST_F(ScriptedJob, NoRoomForAScreen) {
    kyrbTerminal();
    // The allocation reply has address 0x0000 and bank byte 0xFF. The job shows the no-space box
    // and fails the download.
    link.script->replies[cmd::AllocateScreen] = {0x00, 0x00, 0xFF, 0x00};
    auto project = test::sampleProject(term::KyrB);
    ASSERT_TRUE(job.StartDownload(project.get(), 1));
    EXPECT_FALSE(run().success);
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{"No space in KYR memory for new screen"});
}

// At level 2.17 the job lists screens with ScreenList8 and uses one-byte numbers. Screen 200 is
// refused with a box, screen 12 is written, and the download ends successfully but partly, with a
// second box.
TEST_F(ScriptedJob, OldFirmwareGetsBadScreenNumbers) {
    kyrbTerminal();
    link.script->replies[cmd::Version] = versionText("KYR V2.17");
    link.script->replies[cmd::ScreenList8] = variable({});
    auto project = TKyrData::NewProject(0, term::KyrB);
    project->Setup().SetProtocol(1);
    test::addScreen(*project, 12, "Twelve", false);
    test::addScreen(*project, 200, "Too high", false);
    ASSERT_TRUE(job.StartDownload(project.get(), 1));
    EXPECT_TRUE(run().success);
    EXPECT_EQ(dialog.texts(), (std::vector<std::string>{
                                  "Bad screen number 200",
                                  "Bad screen number - program was transferred only partially"}));
    EXPECT_EQ(link.script->count(cmd::ScreenList8), 1);
    EXPECT_EQ(link.script->count(cmd::ScreenList16), 0);
    // One screen with its one-byte number.
    EXPECT_EQ(link.script->count(cmd::AllocateScreen), 1);
    const auto block = link.script->last(cmd::WriteBlock);
    ASSERT_TRUE(block);
    // Byte 6 of the WriteBlock request holds the screen number as a single byte, 12. In the 16-bit
    // example above, bytes 6 and 7 held 0x01 0x01.
    EXPECT_EQ((*block)[6], 12);
}

// Family 0 writes one 40-character screen into bank 6 at 0x8100. The test checks the allocation
// size, the mapped bank byte and window address, and the count bytes of the banked write and of
// the close.
TEST_F(ScriptedJob, BankedWritesOfFamilyZero) {
    kyrbTerminal();
    link.script->replies[cmd::AllocateScreen] = {0x81, 0x00, 0x06, 0x00};  // bank 6 at 0x8100
    auto project = TKyrData::NewProject(0, term::KyrB);
    project->Setup().SetProtocol(1);
    test::addScreen(*project, 1, std::string(40, 'x'), false);
    ASSERT_TRUE(job.StartDownload(project.get(), 1));
    EXPECT_TRUE(run().success);
    const auto alloc = link.script->last(cmd::AllocateScreen);
    ASSERT_TRUE(alloc);
    // The record size at level 257, the level the scripted version reports.
    const std::size_t record = project->Screen(0).ImageSize(257);
    // Family 0 asks for two bytes more than the record.
    EXPECT_EQ(bytes::u16be(*alloc, 2), record + 2);
    const auto block = link.script->last(cmd::WriteBankBlock);
    ASSERT_TRUE(block);
    EXPECT_EQ((*block)[2], 1);                   // (6 - 1) div 4
    EXPECT_EQ(bytes::u16be(*block, 3), 0x4100);  // 0x8100 - 0x8000 + 1 * 0x4000
    EXPECT_EQ((*block)[1], record + 1);          // count + 1
    EXPECT_EQ(*link.script->last(cmd::CloseScreen),
              (Bytes{cmd::CloseScreen, static_cast<std::uint8_t>(record + 1)}));
}

// Screen 5 is located with a zero length (bytes 3 and 4 of the reply; the next test puts 12
// there). The upload fails with no project and only the generic failure box.
TEST_F(ScriptedJob, ScreenLengthZeroFailsTheUpload) {
    auto& s = *link.script;
    s.replies[cmd::Status] = {0x08, 0x00, 0x00};
    s.replies[cmd::Version] = versionText("KYR V2.57");
    s.replies[cmd::ReadSetup] = {2, 5, 1, 1, 1, 2, 0xFF, 1, 0, 0};
    // A KYRB at level 2.57 reads the long communication table: ReadCommLong with 24 bytes, as
    // CommTableForm gives for level 255 and above.
    s.replies[cmd::ReadCommLong] = Bytes(24, 0xFF);
    s.replies[cmd::ExdList] = variable({});
    s.replies[cmd::ScreenList16] = variable({0x00, 0x05});
    s.replies[cmd::LocateScreen] = {0x10, 0x00, 0x00, 0x00, 0x00};
    ASSERT_TRUE(job.StartUpload(TKyrData::ForUpload(0), 1));
    const TJobEnd end = run();
    EXPECT_FALSE(end.success);
    EXPECT_EQ(end.uploaded, nullptr);
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{"Program transmission failed."});
}

TEST_F(ScriptedJob, UnreadableScreenIsNamedAndTheRestTaken) {
    auto& s = *link.script;
    s.replies[cmd::Status] = {0x08, 0x00, 0x00};
    s.replies[cmd::Version] = versionText("KYR V2.57");
    s.replies[cmd::ReadSetup] = {2, 5, 1, 1, 1, 2, 0xFF, 1, 0, 0};
    s.replies[cmd::ReadCommLong] = Bytes(24, 0xFF);
    s.replies[cmd::ExdList] = variable({});
    s.replies[cmd::ScreenList16] = variable({0x00, 0x05});
    // The length 0x0C here matches the 12-byte ReadBlock reply below.
    s.replies[cmd::LocateScreen] = {0x10, 0x00, 0x00, 0x0C, 0x00};
    // Character-set bits 3: a record this program cannot read.
    s.replies[cmd::ReadBlock] = {0x00, 0x0C, 0x00, 0x05, 0x04, 0x0C, 0xFF, 'a', 'b', 0, 0, 0};
    // The unreadable screen is named in a box and left out. The upload still succeeds with zero
    // screens and ends with the partial-transfer box.
    ASSERT_TRUE(job.StartUpload(TKyrData::ForUpload(0), 1));
    const TJobEnd end = run();
    EXPECT_TRUE(end.success);
    ASSERT_NE(end.uploaded, nullptr);
    EXPECT_EQ(end.uploaded->ScreenCount(), 0);
    EXPECT_EQ(dialog.texts(), (std::vector<std::string>{
                                  "Screen 5 has unknown format",
                                  "Unknown format - program was transferred only partially"}));
}

}  // namespace
}  // namespace kyr
