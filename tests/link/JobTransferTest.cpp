/*
 * Drives whole download, upload and verify jobs through JobRig, which couples the job under test
 * with the link, a progress stub, a dialog stub and a simulated terminal. Each test checks what a
 * job leaves behind: the texts shown, the progress box at close, the terminal's tables and
 * screens, per-command request counts and tick counts. The rig keeps its terminal between jobs, so
 * a test can download and then upload or verify against what the download stored. Reading
 * rig.Messages() returns the boxes shown since the last read and empties the dialog stub's list,
 * so several tests call it only to drop earlier texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JobProjects.h"
#include "JobRig.h"
#include "link/JobTexts.h"
#include "link/LinkCommands.h"
#include "model/Func.h"
#include "model/Screen.h"
#include "model/TermTypes.h"

namespace kyr {
namespace {

using test::JobRig;
using test::sampleProject;

// Number of control table bytes the image comparisons take for a type: 32 for KyrGrand, 24 for
// types numbered up to KyrC, 20 for the rest. KyrGrand is tested first, so it gets 32 whatever its
// number.
std::size_t commBytesOf(int type) {
    if (type == term::KyrGrand) return 32;
    if (type <= term::KyrC) return 24;  // the simulated KYRB and KYRC run level 257: the long form
    return 20;
}

// rfind starting at position 0 can only match at the start, so this is true exactly when s begins
// with prefix; an empty prefix always matches.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Runs each test once per terminal type listed in INSTANTIATE_TEST_SUITE_P below; the parameter
// goes straight to JobRig and sampleProject.
class PerFamily : public ::testing::TestWithParam<int> {
protected:
    // Expected texts are English, so the language is set before every case.
    void SetUp() override { setLanguage(LangEnglish); }
};

TEST_P(PerFamily, DownloadThenUploadGivesTheSameProjectAndVerifyAgrees) {
    const int type = GetParam();
    // The simulated terminal is built for the same type as the project, so the type check passes.
    JobRig rig(type);
    auto project = sampleProject(static_cast<std::uint8_t>(type));

    const TJobEnd down = rig.Download(*project);
    EXPECT_TRUE(down.ended);
    EXPECT_TRUE(down.success);
    const auto messages = rig.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(startsWith(messages[0], "Program was successfully transferred.\nOccupied "))
        << messages[0];
    EXPECT_TRUE(rig.progress.closed);
    EXPECT_EQ(rig.progress.result, TModalResult::Ok);
    EXPECT_EQ(rig.progress.boxesAtClose, 0u) << "the result box opens after the progress closes";
    EXPECT_EQ(rig.progress.title, "Download to KYR");
    // After the job ends the rig is back to idle with the port closed, so the next job must open
    // it again.
    EXPECT_EQ(rig.job.Phase(), jpIdle);
    EXPECT_FALSE(rig.kom.IsPortOpen());

    // Upload reads back what the download just stored in the same simulated terminal; it returns
    // null on failure, hence the messages printed then.
    const auto uploaded = rig.Upload();
    ASSERT_NE(uploaded, nullptr) << ::testing::PrintToString(rig.Messages());
    // Only the upload's text is left because Messages() above consumed the download's.
    EXPECT_EQ(rig.Messages(), std::vector<std::string>{"Program was successfully transferred."});
    EXPECT_EQ(rig.progress.boxesAtClose, 0u);
    EXPECT_EQ(uploaded->TermType(), type);
    // Both projects are compared as byte images, with the control table cut to commBytesOf(type)
    // bytes.
    EXPECT_EQ(test::imagesOf(*uploaded, commBytesOf(type)),
              test::imagesOf(*project, commBytesOf(type)));

    // Identical contents give one plain box titled with the project's display name instead of a
    // difference question.
    rig.Verify(*project);
    ASSERT_EQ(rig.dialog.entries.size(), 1u);
    EXPECT_EQ(rig.dialog.entries[0].text, "Program in KYR is identical.");
    EXPECT_EQ(rig.dialog.entries[0].title, project->DisplayName());
    EXPECT_EQ(rig.progress.boxesAtClose, 0u);
    EXPECT_TRUE(rig.job.Outcome().identical);
}

// Types 0 to 3 each run the full download, upload and verify round trip.
INSTANTIATE_TEST_SUITE_P(KyrTypes, PerFamily, ::testing::Values(0, 1, 2, 3));

TEST(LumDownload, SetupTableAndScreensLandInTheTerminal) {
    setLanguage(LangEnglish);
    // These types are only downloaded; the test then checks the setup, the first 16 control table
    // bytes and each screen record.
    for (int type : {4, 5, 9}) {
        JobRig rig(type);
        auto project = sampleProject(static_cast<std::uint8_t>(type));
        EXPECT_TRUE(rig.Download(*project).success) << type;
        const auto images = test::imagesOf(*project, 16, 218);
        // Used memory is 2 plus the sum of the screen record sizes: records of 30 and 40 bytes
        // would give 72.
        std::size_t total = 2;
        for (const Bytes& r : images.screens) total += r.size();
        // The percentage is taken from the job itself, so only the byte count is checked
        // independently.
        EXPECT_EQ(rig.Messages(),
                  std::vector<std::string>{"Program was successfully transferred.\nOccupied " +
                                           std::to_string(total) + " bytes, i.e. " +
                                           std::to_string(rig.job.UsedPercent()) +
                                           " % of useable memory."});
        EXPECT_EQ(rig.job.Used(), total);
        EXPECT_EQ(rig.progress.boxesAtClose, 0u) << type;
        EXPECT_EQ(rig.terminal().setup(), Bytes(images.setup.begin(), images.setup.end())) << type;
        const Bytes comm = rig.terminal().commTable();
        EXPECT_EQ(Bytes(comm.begin(), comm.begin() + 16),
                  Bytes(images.comm.begin(), images.comm.begin() + 16))
            << type;
        const auto screens = rig.terminal().screens();
        ASSERT_EQ(screens.size(), images.screens.size()) << type;
        // Screens must come back in the order images.screens has them, compared record by record.
        for (std::size_t i = 0; i < screens.size(); ++i)
            EXPECT_EQ(screens[i].record, images.screens[i]) << type << " screen " << i;
    }
}

TEST(LumDownload, ScreensBeyondTheBufferFindNoRoom) {
    setLanguage(LangEnglish);
    JobRig rig(term::LumQ4);
    auto project = sampleProject(term::LumQ4);
    // Full screens of about 28 bytes each: 900 of them do not fit 24000 bytes.
    for (int n = 10; n < 910; ++n) test::addScreen(*project, n, std::string(160, 'x'), false);
    // The download fails as a whole: the no-space text is the only box and no success text
    // follows.
    EXPECT_FALSE(rig.Download(*project).success);
    EXPECT_EQ(rig.Messages(), std::vector<std::string>{"No space in KYR memory for new screen"});
    EXPECT_EQ(rig.terminal().counters().byCommand.at(cmd::LumWrite), 2);  // setup and table only
}

// ---- what a download leaves out and removes -------------------------------------------------

TEST(DownloadCompare, UnchangedTablesAreNotWrittenAgainAndSurplusOnesAreRemoved) {
    setLanguage(LangEnglish);
    auto config = sim::SimConfig::forType(term::KyrB);
    config.clearErases = false;  // the terminal keeps its program over the clear
    JobRig rig(config);
    auto project = sampleProject(term::KyrB);
    // The terminal holds table 5 as the project has it, table 3 different, and table 9 the
    // project lacks.
    Bytes slot(TExdTab::ImageSlotSize);
    // ExdTableImage fills a slot of TExdTab::ImageSlotSize bytes for table index 1; the terminal
    // gets the slot without its first two bytes, so its table 5 matches the project and the
    // download leaves it alone.
    project->ExdTableImage(1, slot);
    rig.terminal().storeExdTable(5, std::span<const std::uint8_t>(slot).subspan(2));
    // A 64-byte table of 0xFF with a zero first byte matches nothing the project holds; it serves
    // as the changed table 3 and the surplus table 9.
    Bytes other(64, 0xFF);
    other[0] = 0;
    rig.terminal().storeExdTable(3, other);
    rig.terminal().storeExdTable(9, other);

    ASSERT_TRUE(rig.Download(*project).success);
    // Removing a surplus table is counted under WriteExd too, so one write plus one removal give
    // 2.
    EXPECT_EQ(rig.terminal().counters().byCommand.at(cmd::WriteExd),
              2);  // table 3 written, 9 removed
    EXPECT_EQ(rig.terminal().exdNumbers(), (std::vector<std::uint8_t>{3, 5}));

    // A second download of the same project finds every table matching and sends no further
    // WriteExd.
    const int writesBefore = rig.terminal().counters().byCommand.at(cmd::WriteExd);
    ASSERT_TRUE(rig.Download(*project).success);
    EXPECT_EQ(rig.terminal().counters().byCommand.at(cmd::WriteExd), writesBefore);
}

TEST(DownloadCompare, UnchangedScreensAreNotWrittenAgainAndSurplusOnesAreDeleted) {
    setLanguage(LangEnglish);
    auto config = sim::SimConfig::forType(term::KyrGrand);
    config.clearErases = false;
    JobRig rig(config);
    auto project = sampleProject(term::KyrGrand);
    // The terminal holds screen 2 as the project has it, and screens 40 and 41 it lacks.
    rig.terminal().storeScreen(BuildScreenImage(project->Screen(1), 257, true).bytes);
    // A separate project supplies screens 40 and 41, built like real screens yet absent from the
    // downloaded project.
    auto stray = TKyrData::NewProject(0, term::KyrGrand);
    rig.terminal().storeScreen(
        BuildScreenImage(test::addScreen(*stray, 40, "Old", false), 257, true).bytes);
    rig.terminal().storeScreen(
        BuildScreenImage(test::addScreen(*stray, 41, "Older", false), 257, true).bytes);

    ASSERT_TRUE(rig.Download(*project).success);
    // Screens 1 and 7 written, 40 and 41 overwritten by empty screens; 2 left alone.
    EXPECT_EQ(rig.terminal().counters().byCommand.at(cmd::AllocateScreen), 4);
    // The gauge turned black at some point during the job and is green at its end.
    EXPECT_TRUE(rig.progress.sawBlack);
    EXPECT_EQ(rig.progress.color, TGaugeColor::Green);
    std::vector<int> held;
    for (const auto& s : rig.terminal().screens()) held.push_back(s.number);
    // The screens overwritten by empty ones drop out of the terminal's list, leaving 1, 2 and 7 in
    // ascending order.
    EXPECT_EQ(held, (std::vector<int>{1, 2, 7}));

    // Nothing differs on the second run, so neither the AllocateScreen nor the WriteExd count
    // moves from what the first download left.
    ASSERT_TRUE(rig.Download(*project).success);
    EXPECT_EQ(rig.terminal().counters().byCommand.at(cmd::AllocateScreen), 4);
    EXPECT_EQ(rig.terminal().counters().byCommand.at(cmd::WriteExd), 2);
}

// ---- verify ---------------------------------------------------------------------------------

TEST(Verify, NamesEveryDifferenceAndEndsNotIdentical) {
    setLanguage(LangEnglish);
    JobRig rig(term::KyrB);
    auto project = sampleProject(term::KyrB);
    // Right after a download the verify would be identical, so the edits below make one difference
    // in each part the verify compares.
    ASSERT_TRUE(rig.Download(*project).success);
    rig.Messages();

    project->Setup().SetAddress(9);
    project->CommTable().SetBegin(1, 0x7777);
    project->ExdTable(1).SetRow(2, 0, 1, 0x0005);
    project->Screen(0).SetDisplayText("Pump 2 ##### rpm");
    test::addScreen(*project, 8, "New", false);
    // Five differences follow from the edits, and one Ok per difference question lets the verify
    // run to its end.
    rig.dialog.answers = {Answer::Ok, Answer::Ok, Answer::Ok, Answer::Ok, Answer::Ok};
    // The job still reports success: the verify ran to its end, and the difference is carried by
    // Outcome().identical.
    EXPECT_TRUE(rig.Verify(*project).success);
    // Differences come in the order setup, control table, EXD tables, screen list, screens, then
    // the summary; ExdTable(1) is reported as table 5 and Screen(0) as screen 1.
    EXPECT_EQ(rig.Messages(), (std::vector<std::string>{
                                  "Setup is different", "Control Table is different",
                                  "EXD Table 5 is different", "Screen list is different",
                                  "Screen 1 is different", "Program in KYR is not identical."}));
    EXPECT_EQ(rig.dialog.entries.size(), 0u);
    EXPECT_FALSE(rig.job.Outcome().identical);

    // Cancel at the first difference ends the verify there.
    EXPECT_FALSE(rig.Verify(*project).success);
    EXPECT_EQ(rig.Messages(), std::vector<std::string>{"Setup is different"});
    // The verify stopped at the first question closes the progress box with Abort.
    EXPECT_EQ(rig.progress.result, TModalResult::Abort);
}

TEST(Verify, DifferenceBoxesOfferOkAndCancel) {
    setLanguage(LangEnglish);
    JobRig rig(term::KyrC);
    auto project = sampleProject(term::KyrC);
    ASSERT_TRUE(rig.Download(*project).success);
    rig.Messages();
    // Deleting the first EXD table makes the table lists differ, and this is reported before any
    // single table.
    project->DeleteExdTable(0);
    rig.dialog.answers = {Answer::Ok, Answer::Ok};
    rig.Verify(*project);
    ASSERT_GE(rig.dialog.entries.size(), 2u);
    EXPECT_EQ(rig.dialog.entries[0].text, "EXD Tables list is different");
    // Each difference is a question titled ERROR, while the closing not-identical box is a
    // warning.
    EXPECT_EQ(rig.dialog.entries[0].title, "ERROR");
    EXPECT_TRUE(rig.dialog.entries[0].isQuestion);
    EXPECT_EQ(rig.dialog.entries.back().text, "Program in KYR is not identical.");
    EXPECT_EQ(rig.dialog.entries.back().kind, MsgKind::Warning);
}

// ---- a noisy line, a slow flash -------------------------------------------------------------

TEST(NoisyLine, EveryJobStillEndsCorrectly) {
    setLanguage(LangEnglish);
    // Three KYR types and one LUM type; the LUM type only downloads.
    for (int type : {0, 2, 3, 5}) {
        JobRig rig(type);
        // With writes lost and bytes damaged at the rig's set intervals of 7 and 211, each job
        // must still end with identical contents, which relies on the link resending failed
        // exchanges.
        rig.noise.loseEveryWrite = 7;
        rig.noise.damageEveryByte = 211;
        auto project = sampleProject(static_cast<std::uint8_t>(type));
        EXPECT_TRUE(rig.Download(*project).success)
            << type << ::testing::PrintToString(rig.Messages());
        rig.Messages();
        if (type == term::LumQ1) continue;  // LUM terminals do not upload
        const auto uploaded = rig.Upload();
        ASSERT_NE(uploaded, nullptr) << type << ::testing::PrintToString(rig.Messages());
        EXPECT_EQ(test::imagesOf(*uploaded, commBytesOf(type)),
                  test::imagesOf(*project, commBytesOf(type)))
            << type;
        rig.Messages();
        rig.Verify(*project);
        EXPECT_EQ(rig.Messages(), std::vector<std::string>{"Program in KYR is identical."}) << type;
        // A write count above 7 shows the loss interval was reached during the jobs.
        EXPECT_GT(rig.noise.writes, 7);
    }
}

TEST(FlashErase, TheWaitDoesNotCountAgainstTheTimeout) {
    setLanguage(LangEnglish);
    auto config = sim::SimConfig::forType(term::KyrMini);
    config.flashEraseMs = 8000;  // 160 ticks, far more than the job's 51
    JobRig rig(config);
    auto project = sampleProject(term::KyrMini);
    std::vector<std::string> labels;
    // The 8000 ms erase, 160 ticks of 50 ms, is over three times the 51-tick limit, so the
    // download only succeeds if the job leaves that wait out of its time-out.
    EXPECT_TRUE(rig.Download(*project).success) << ::testing::PrintToString(rig.Messages());
    EXPECT_TRUE(rig.job.ProgramFlash());
    // The progress box must have shown the erase label at some point during the job.
    EXPECT_NE(std::find(rig.progress.labels.begin(), rig.progress.labels.end(),
                        "Erasing KYR Flash Memory"),
              rig.progress.labels.end());
}

// ---- errors ---------------------------------------------------------------------------------

struct ErrorCase {
    // Becomes the instantiated test's name through the generator below.
    const char* name;
    // Changes the simulated terminal so that it raises the error.
    std::function<void(sim::SimConfig&)> configure;
    // Optional change to the sample project; an empty function is skipped by the test.
    std::function<void(TKyrData&)> adjust;
    // Type of the sample project and of the simulator config before configure runs, which may
    // change the terminal's type.
    int projectType;
    // Exact text of the single error box.
    std::string message;
};

class DownloadErrors : public ::testing::TestWithParam<ErrorCase> {};

// Every failure must end the same way: one Error box titled ERROR, the progress closed with Abort,
// and the job idle and no longer running.
TEST_P(DownloadErrors, EndWithTheirMessage) {
    setLanguage(LangEnglish);
    const ErrorCase& c = GetParam();
    auto config = sim::SimConfig::forType(c.projectType);
    c.configure(config);
    JobRig rig(config);
    auto project = sampleProject(static_cast<std::uint8_t>(c.projectType));
    if (c.adjust) c.adjust(*project);
    const TJobEnd end = rig.Download(*project);
    EXPECT_TRUE(end.ended);
    EXPECT_FALSE(end.success);
    ASSERT_EQ(rig.dialog.entries.size(), 1u) << ::testing::PrintToString(rig.dialog.texts());
    EXPECT_EQ(rig.dialog.entries[0].text, c.message);
    EXPECT_EQ(rig.dialog.entries[0].title, "ERROR");
    EXPECT_EQ(rig.dialog.entries[0].kind, MsgKind::Error);
    EXPECT_EQ(rig.progress.result, TModalResult::Abort);
    EXPECT_EQ(rig.job.Phase(), jpIdle);
    EXPECT_FALSE(rig.job.Running());
}

// Each case breaks one check the download makes: terminal type, writable auxiliary memory,
// firmware or tool version, flash erase, or LUM protocol support.
const ErrorCase kDownloadErrors[] = {
    {"TypeMismatch",
     [](sim::SimConfig& c) { c.type = term::KyrC; },
     {},
     term::KyrB,
     "Type of connected KYR terminal doesn't match with the file type"},
    {"Eprom",
     [](sim::SimConfig& c) { c.auxMemory = sim::AuxMemory::Eprom64k; },
     {},
     term::KyrB,
     "KYR auxiliary memory is not writeable"},
    {"WriteProtected",
     [](sim::SimConfig& c) { c.auxWritable = false; },
     {},
     term::KyrB,
     "KYR auxiliary memory is not writeable"},
    {"OldFirmware", [](sim::SimConfig& c) { c.firmware = "2.50"; },
     [](TKyrData& p) { p.Setup().SetIoBoard(4); }, term::KyrB,
     "Old KYR firmware version; for the required operation you need at least the version 2.55"},
    {"OldTool",
     [](sim::SimConfig& c) {
         // The firmware passes its own check, so the tool minimum is what fails.
         c.firmware = "2.60";
         // 261 shows up in the message as version 2.61.
         c.minToolDownload = 261;
     },
     {},
     term::KyrB,
     "Old KYR2 Programming Tool version; for the required operation you need at least version "
     "2.61"},
    {"FlashNotErased",
     [](sim::SimConfig& c) { c.flashFault = true; },
     {},
     term::KyrMini,
     "Cannot erase the FLASH memory"},
    {"LumProtocolMissing",
     [](sim::SimConfig& c) {
         // The terminal reports only protocols 0 and 45, and the LumQ1 download accepts neither.
         c.lumProtocols = {0, 45};
     },
     {},
     term::LumQ1,
     "The terminal's firmware doesn't contain required communication protocol"},
};

// The case name becomes the test name, so a failing case is named by its name field.
INSTANTIATE_TEST_SUITE_P(Terminal, DownloadErrors, ::testing::ValuesIn(kDownloadErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UploadErrors, EndWithTheirMessage) {
    setLanguage(LangEnglish);
    {
        JobRig rig(term::KyrB);  // a fresh terminal holds no valid program
        EXPECT_EQ(rig.Upload(), nullptr);
        EXPECT_EQ(rig.Messages(), std::vector<std::string>{"No valid data in KYR"});
    }
    {
        // A LumQ1H terminal refuses an upload before any data is read.
        JobRig rig(term::LumQ1H);
        EXPECT_EQ(rig.Upload(), nullptr);
        EXPECT_EQ(rig.Messages(),
                  std::vector<std::string>{"The connected terminal doesn't support uploading"});
    }
    {
        auto config = sim::SimConfig::forType(term::KyrB);
        config.firmware = "2.60";
        // Only the upload minimum is raised, so the download goes through and the upload is
        // refused; 300 is shown as version 3.00.
        config.minToolUpload = 300;
        JobRig rig(config);
        auto project = sampleProject(term::KyrB);
        ASSERT_TRUE(rig.Download(*project).success);
        rig.Messages();
        EXPECT_EQ(rig.Upload(), nullptr);
        EXPECT_EQ(rig.Messages(),
                  std::vector<std::string>{"Old KYR2 Programming Tool version; for the required "
                                           "operation you need at least version 3.00"});
    }
}

// ---- starting, cancelling, time-out ---------------------------------------------------------

TEST(JobStart, RefusedWithoutProjectAndWhileAJobIsEnding) {
    setLanguage(LangEnglish);
    JobRig rig(term::KyrB);
    // A null project is refused before any port is opened, with the same text for download and
    // verify.
    EXPECT_FALSE(rig.job.StartDownload(nullptr, 1));
    EXPECT_EQ(rig.Messages(), std::vector<std::string>{"No KYR Data Selected"});
    EXPECT_FALSE(rig.job.StartVerify(nullptr, 1));
    EXPECT_EQ(rig.Messages(), std::vector<std::string>{"No KYR Data Selected"});

    auto project = sampleProject(term::KyrB);
    ASSERT_TRUE(rig.job.StartDownload(project.get(), 1));
    // Starting only enters the first phase; the job advances as the rig ticks.
    EXPECT_EQ(rig.job.Phase(), jpStatus);
    EXPECT_TRUE(rig.job.Flags().download);
    // A second start while a job runs is refused with a single beep and no box.
    EXPECT_FALSE(rig.job.StartVerify(project.get(), 1));
    EXPECT_EQ(rig.dialog.beeps, 1);
    // Run ticks the rig until the job ends, after which a new start is accepted.
    rig.Run();
    EXPECT_EQ(rig.job.Phase(), jpIdle);
    EXPECT_TRUE(rig.job.StartVerify(project.get(), 1));
}

TEST(JobStart, PortThatDoesNotOpenStartsNothing) {
    setLanguage(LangEnglish);
    JobRig rig(term::KyrB);
    // Only the first open fails.
    rig.port.failOpens(1);
    auto project = sampleProject(term::KyrB);
    EXPECT_FALSE(rig.job.StartDownload(project.get(), 7));
    ASSERT_EQ(rig.dialog.texts().size(), 1u);
    // The port number given to StartDownload appears in the error text, and the job never leaves
    // idle.
    EXPECT_TRUE(startsWith(rig.dialog.texts()[0], "Cannot open serial port 7"));
    EXPECT_EQ(rig.job.Phase(), jpIdle);
}

TEST(JobCancel, EndsWithTheMessageOfTheJob) {
    setLanguage(LangEnglish);
    // Run once for a download and once for a verify; the verify needs a prior download so the
    // terminal holds a program.
    for (const bool verify : {false, true}) {
        JobRig rig(term::KyrB);
        auto project = sampleProject(term::KyrB);
        if (verify) {
            ASSERT_TRUE(rig.Download(*project).success);
            rig.Messages();
        }
        // A terminal that takes 20 ms to answer: one exchange a tick, so the job still runs.
        rig.terminal().faults().add(sim::Fault(sim::FaultKind::Delay).after(20).always());
        rig.beforeStep = [&](int tick) {
            // The cancel arrives at tick 3, before that tick's step.
            if (tick == 3) rig.job.CancelByUser();
        };
        const TJobEnd end = verify ? rig.Verify(*project) : rig.Download(*project);
        EXPECT_FALSE(end.success);
        EXPECT_TRUE(rig.job.Outcome().cancelled);
        EXPECT_EQ(rig.Messages(),
                  std::vector<std::string>{verify ? "Program verification aborted by user"
                                                  : "Program transmission aborted by user"});
        // After a cancel the gauge is back at 0 and green.
        EXPECT_EQ(rig.progress.percent, 0);
        EXPECT_EQ(rig.progress.color, TGaugeColor::Green);
    }
}

TEST(JobTimeout, FiftyOneTicksWithoutProgressEndTheJob) {
    setLanguage(LangEnglish);
    JobRig rig(term::KyrC);
    auto project = sampleProject(term::KyrC);
    // With every request dropped the job makes no progress, ends after exactly 51 ticks, and shows
    // the generic failure text.
    rig.terminal().faults().add(sim::Fault(sim::FaultKind::Drop).always());
    const TJobEnd end = rig.Download(*project);
    EXPECT_FALSE(end.success);
    EXPECT_EQ(rig.ticks, 51);
    EXPECT_EQ(rig.Messages(), std::vector<std::string>{"Program transmission failed."});
    EXPECT_EQ(rig.progress.result, TModalResult::Abort);
}

TEST(JobMessages, JobStepWaitsWhileAMessageIsOpen) {
    // A box shown by the job lets the job timer fire again; that tick must do nothing.
    setLanguage(LangEnglish);
    JobRig rig(term::KyrB);
    auto project = sampleProject(term::KyrB);
    // Dialog that runs a link step and a job step inside each message box, as the timers would
    // while a modal box is open.
    struct Reentrant final : UserDialog {
        std::function<void()> inside;
        int messages = 0;
        void message(MsgKind, std::string_view, std::string_view) override {
            ++messages;
            inside();
        }
        // Questions are always accepted with Ok.
        Answer question(MsgKind, std::string_view, std::string_view, Buttons) override {
            return Answer::Ok;
        }
        std::optional<std::string> inputBox(std::string_view, std::string_view,
                                            std::string_view) override {
            return std::nullopt;
        }
        void beep() override {}
    } reentrant;
    reentrant.inside = [&] {
        rig.kom.KomStep();
        rig.job.JobStep();
    };
    // setDialogs returns the dialog in use, which is put back after the download.
    UserDialog* previous = setDialogs(&reentrant);
    const bool success = rig.Download(*project).success;
    setDialogs(previous);
    EXPECT_TRUE(success);
    // A single message means the nested JobStep did not show the success box again.
    EXPECT_EQ(reentrant.messages, 1);
}

// Sums the terminal's counts for the given commands; find is used because a command never sent has
// no entry, and at() would throw.
int requestCount(JobRig& rig, std::initializer_list<std::uint8_t> commands) {
    int n = 0;
    const auto& counts = rig.terminal().counters().byCommand;
    for (const std::uint8_t c : commands)
        if (const auto it = counts.find(c); it != counts.end()) n += it->second;
    return n;
}

// A request that follows an answered one goes out with that answer, in both directions: with
// a terminal that answers at once, a long screen's blocks and the next screen's requests take
// no tick of their own, and a whole transfer runs in the tick that sent its first request.
TEST(JobPace, ScreenBlocksFollowEachOtherWithoutATick) {
    setLanguage(LangEnglish);
    JobRig rig(term::KyrB);
    auto project = test::sampleProject(term::KyrB);
    // The last screen: with its twelve fields, two blocks.
    TKyrScreen& longScreen = test::addScreen(*project, 9, "Long", true);
    // Eleven numeric fields at positions 1 to 11, with source addresses 0x0201 to 0x020B, are
    // added to the screen.
    for (int i = 1; i < 12; ++i) {
        auto field = std::make_unique<TFunc>(*project, TFunc::KindNum);
        field->SetPosition(i);
        field->SetSourceAddr(static_cast<std::uint16_t>(0x0200 + i));
        longScreen.AppendFunction(std::move(field));
    }
    ASSERT_TRUE(rig.Download(*project).success);
    // The whole download fits in one tick because each answer sends the next request at once.
    EXPECT_EQ(rig.ticks, 1);
    // Plain and bank block writes are counted together.
    EXPECT_GE(requestCount(rig, {cmd::WriteBlock, cmd::WriteBankBlock}), 5);
    EXPECT_EQ(requestCount(rig, {cmd::AllocateScreen}), 4);

    ASSERT_NE(rig.Upload(), nullptr);
    EXPECT_EQ(rig.ticks, 1);
    // The upload likewise runs in one tick, counting plain and bank block reads together.
    EXPECT_GE(requestCount(rig, {cmd::ReadBlock, cmd::ReadBankBlock}), 5);
}

}  // namespace
}  // namespace kyr
