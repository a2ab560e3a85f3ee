// The pace of a job between ticks: replies move the link and the job at once; ticks move only
// what time alone can (time-outs, retries).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "JobProjects.h"
#include "JobRig.h"
#include "link/LinkCommands.h"
#include "model/Func.h"
#include "model/Screen.h"
#include "model/TermTypes.h"

namespace kyr {
namespace {

using test::JobRig;

// A project whose last screen takes two write blocks.
std::unique_ptr<TKyrData> projectWithLongScreen(std::uint8_t type) {
    auto project = test::sampleProject(type);
    TKyrScreen& longScreen = test::addScreen(*project, 9, "Long", true);
    for (int i = 1; i < 12; ++i) {
        auto field = std::make_unique<TFunc>(*project, TFunc::KindNum);
        field->SetPosition(i);
        field->SetSourceAddr(static_cast<std::uint16_t>(0x0200 + i));
        longScreen.AppendFunction(std::move(field));
    }
    return project;
}

int requestsOf(JobRig& rig, std::initializer_list<std::uint8_t> commands) {
    int n = 0;
    const auto& counts = rig.terminal().counters().byCommand;
    for (std::uint8_t c : commands)
        if (const auto it = counts.find(c); it != counts.end()) n += it->second;
    return n;
}

TEST(JobEvents, TerminalAnsweringAtOnceTakesAWholeTransferInOneTick) {
    setLanguage(LangEnglish);
    for (int type : {0, 3, 9}) {
        JobRig rig(type);
        auto project = projectWithLongScreen(static_cast<std::uint8_t>(type));
        ASSERT_TRUE(rig.job.StartDownload(project.get(), 1));
        // The first tick sends the first request; every reply moves the job on at once.
        rig.kom.KomStep();
        rig.job.JobStep();
        EXPECT_EQ(rig.job.Phase(), jpFinished) << type;
        EXPECT_TRUE(rig.job.IdlePass().success) << type;
        EXPECT_TRUE(rig.terminal().screenRecord(9).has_value()) << type;
    }
}

// The terminal answers 5 ms after each request; the clock moves a millisecond at a time and
// no tick comes after the first: each block's reply brings the next block's request.
struct PaceCase {
    const char* name;
    int type;
    enum Kind { Download, Verify, Upload } kind;
    std::initializer_list<std::uint8_t> blockCommands;
};

TEST(JobEvents, EachReplyBringsTheNextRequestWithoutATick) {
    setLanguage(LangEnglish);
    const PaceCase cases[] = {
        {"download KYRB", term::KyrB, PaceCase::Download, {cmd::WriteBlock, cmd::WriteBankBlock}},
        {"verify KYRB", term::KyrB, PaceCase::Verify, {cmd::ReadBlock, cmd::ReadBankBlock}},
        {"upload KYRB", term::KyrB, PaceCase::Upload, {cmd::ReadBlock, cmd::ReadBankBlock}},
        {"download KYR Grand",
         term::KyrGrand,
         PaceCase::Download,
         {cmd::WriteBlock, cmd::WriteBankBlock}},
        {"verify KYR Grand",
         term::KyrGrand,
         PaceCase::Verify,
         {cmd::ReadBlock, cmd::ReadBankBlock}},
        {"download LUMQ4", term::LumQ4, PaceCase::Download, {cmd::LumWrite}},
    };
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        JobRig rig(c.type);
        auto project = projectWithLongScreen(static_cast<std::uint8_t>(c.type));
        if (c.kind != PaceCase::Download) {
            ASSERT_TRUE(rig.Download(*project).success);
        }
        rig.terminal().faults().add(sim::Fault(sim::FaultKind::Delay).after(5).always());
        bool started = false;
        if (c.kind == PaceCase::Download) started = rig.job.StartDownload(project.get(), 1);
        if (c.kind == PaceCase::Verify) started = rig.job.StartVerify(project.get(), 1);
        if (c.kind == PaceCase::Upload) started = rig.job.StartUpload(TKyrData::ForUpload(0), 1);
        ASSERT_TRUE(started);
        rig.kom.KomStep();
        rig.job.JobStep();
        std::vector<int> blockTimes;
        for (int millisecond = 0; millisecond < 20000 && rig.job.Phase() != jpFinished;
             ++millisecond) {
            const int before = requestsOf(rig, c.blockCommands);
            rig.port.advance(1);
            if (requestsOf(rig, c.blockCommands) > before) blockTimes.push_back(millisecond);
            // Only the first tick, which sent the first request and waited, counted.
            ASSERT_LE(rig.job.Timeout().Count(), 1u) << "waiting between ticks costs no time-out";
        }
        ASSERT_EQ(rig.job.Phase(), jpFinished);
        ASSERT_GE(blockTimes.size(), 2u);
        // The long screen's last two blocks: the second goes out the moment the first is
        // answered, in the same event.
        EXPECT_EQ(blockTimes[blockTimes.size() - 1] - blockTimes[blockTimes.size() - 2], 5);
        EXPECT_TRUE(rig.job.IdlePass().success);
    }
}

TEST(JobEvents, RetriesAndTheTimeOutStillCountTicks) {
    setLanguage(LangEnglish);
    JobRig rig(term::KyrC);
    auto project = test::sampleProject(term::KyrC);
    // Every reply is spoilt: the link retries on ticks and the job gives up after 51 ticks,
    // however often bytes arrive in between.
    rig.terminal().faults().add(sim::Fault(sim::FaultKind::Corrupt).always());
    ASSERT_TRUE(rig.job.StartDownload(project.get(), 1));
    int ticks = 0;
    for (; ticks < 200 && rig.job.Phase() != jpFailed; ++ticks) {
        for (int i = 0; i < 50; ++i) rig.port.advance(1);
        rig.kom.KomStep();
        rig.job.JobStep();
    }
    EXPECT_EQ(ticks, 51);
    EXPECT_EQ(rig.Messages(), std::vector<std::string>{"Program transmission failed."});
}

// A job's message box lets replies arrive; the job must not step until the box is closed.
TEST(JobEvents, ReplyArrivingWhileAMessageBoxIsOpenWaitsForItToClose) {
    setLanguage(LangEnglish);
    JobRig rig(term::KyrB);
    auto project = test::sampleProject(term::KyrB);
    ASSERT_TRUE(rig.Download(*project).success);
    project->Screen(0).SetDisplayText("Changed");  // verify finds screen 1 different

    struct BoxWithTraffic final : UserDialog {
        std::function<void()> inside;
        std::vector<std::string> questions;
        void message(MsgKind, std::string_view, std::string_view) override {}
        Answer question(MsgKind, std::string_view, std::string_view text, Buttons) override {
            questions.emplace_back(text);
            inside();
            return Answer::Ok;
        }
        std::optional<std::string> inputBox(std::string_view, std::string_view,
                                            std::string_view) override {
            return std::nullopt;
        }
        void beep() override {}
    } box;
    int framesInside = -1;
    TJobPhase phaseInside = jpIdle;
    box.inside = [&] {
        // Something else on the line gets its reply while the box is open.
        const int before = rig.terminal().counters().frames;
        auto status = std::make_shared<TRequestBox>();
        const std::uint8_t request[] = {cmd::Status};
        rig.kom.SendRequest(1, status, nullptr, 0, 3, request);
        rig.port.advance(1);
        EXPECT_EQ(status->status, rsDone);
        framesInside = rig.terminal().counters().frames - before;
        phaseInside = rig.job.Phase();
    };
    UserDialog* previous = setDialogs(&box);
    ASSERT_TRUE(rig.job.StartVerify(project.get(), 1));
    for (int tick = 0; tick < 2000 && rig.job.Phase() != jpFinished && rig.job.Phase() != jpFailed;
         ++tick) {
        rig.kom.KomStep();
        rig.job.JobStep();
        rig.port.advance(50);
    }
    setDialogs(previous);
    ASSERT_EQ(box.questions, std::vector<std::string>{"Screen 1 is different"});
    EXPECT_EQ(framesInside, 1) << "only the other request went out while the box was open";
    EXPECT_EQ(phaseInside, jpScreens);
    EXPECT_EQ(rig.job.Phase(), jpFinished);
    EXPECT_FALSE(rig.job.Outcome().identical);
}

}  // namespace
}  // namespace kyr
