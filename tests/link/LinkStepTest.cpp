/*
 * Tests TLinkStep, which sends one request through a TMKom link to a scripted port, waits for the
 * reply, and sends again when the link reports a failed request or a full queue. It also tests
 * TTimeout's tick counting and the error dialog from OpenPortOrReport. Before each fixture test,
 * the fixture opens port 1 on a PortScript-backed TMKom. Tests advance the link by feeding reply
 * bytes into the script and then calling KomStep. Step returns true only after a reply has been
 * taken, so a job keeps calling it until then.
 */
#include <gtest/gtest.h>

#include <string>

#include "RecordingDialog.h"
#include "ScriptedPort.h"
#include "link/CommDataModule.h"
#include "link/Crc16.h"
#include "link/LinkCommands.h"
#include "link/LinkStep.h"
#include "link/Timeout.h"
#include "model/Texts.h"

namespace kyr {
namespace {

using test::PortScript;

// Appends the CRC of the reply, high byte first, so a fed reply passes the link's check; the
// caller's bytes come back from Reply() without these two bytes.
Bytes withReplyCrc(Bytes reply) {
    const std::uint16_t crc = Crc16::instance().compute(reply);
    reply.push_back(static_cast<std::uint8_t>(crc >> 8));
    reply.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    return reply;
}

class LinkStepTest : public ::testing::Test {
protected:
    LinkStepTest()
        : script(std::make_shared<PortScript>()),
          kom(test::scriptedFactory(script), {false, 10, "test"}) {}
    void SetUp() override {
        // ASSERT in SetUp ends the test at once if the scripted open fails, so no test runs on a
        // closed port.
        ASSERT_TRUE(kom.OpenPort(1));
        kom.SetReopenFlag(false);
    }

    std::shared_ptr<PortScript> script;
    TMKom kom;
    TLinkStep step;
};

TEST_F(LinkStepTest, SendsOnceThenWaitsThenTakesTheReply) {
    // Start only loads the request: the status stays rsIdle until the first Step sends it, and
    // Step keeps returning false until a reply is in.
    step.Start(Bytes{cmd::Status}, 3);
    EXPECT_EQ(step.Status(), rsIdle);
    EXPECT_FALSE(step.Step(kom));
    EXPECT_EQ(step.Status(), rsPending);
    EXPECT_FALSE(step.Step(kom));
    EXPECT_EQ(script->writeCount(), 1);  // pending: not sent again
    script->feed(withReplyCrc({0x21, 0x05, 0x80}));
    // Without KomStep the fed bytes stay in the script and the next Step would still see
    // rsPending.
    kom.KomStep();
    EXPECT_TRUE(step.Step(kom));
    EXPECT_EQ(Bytes(step.Reply().begin(), step.Reply().end()), (Bytes{0x21, 0x05, 0x80}));
    EXPECT_EQ(script->writeCount(), 1);
}

TEST_F(LinkStepTest, FailedRequestIsSentAgainByTheJob) {
    // No reply is ever fed here, so the 25 KomSteps let the link give up on its own and mark the
    // step rsFailed.
    step.Start(Bytes{cmd::BootSwitch, cmd::BootSwitchParameter}, 0);
    step.Step(kom);
    for (int i = 0; i < 25; ++i) kom.KomStep();
    EXPECT_EQ(step.Status(), rsFailed);
    EXPECT_FALSE(step.Step(kom));
    EXPECT_EQ(step.Status(), rsPending);
    // Six writes in all: the link's own attempts during the 25 ticks plus the one new send from
    // the Step that found rsFailed.
    EXPECT_EQ(script->writeCount(), 6);
}

TEST_F(LinkStepTest, QueueFullIsSentAgain) {
    // Twenty-one pending requests fill the link's queue, so the 22nd Step gets rsQueueFull; once
    // one reply has been taken, the next Step queues the request again as rsPending.
    std::vector<TLinkStep> others(21);
    for (auto& other : others) {
        other.Start(Bytes{cmd::Status}, 3);
        other.Step(kom);
    }
    step.Start(Bytes{cmd::Status}, 3);
    EXPECT_FALSE(step.Step(kom));
    EXPECT_EQ(step.Status(), rsQueueFull);
    script->feed(withReplyCrc({1, 2, 3}));
    kom.KomStep();
    EXPECT_FALSE(step.Step(kom));
    EXPECT_EQ(step.Status(), rsPending);
}

TEST_F(LinkStepTest, AddressOneAndTheRequestBytes) {
    step.Start(Bytes{cmd::LocateScreen, 0x07, 0x00}, 5);
    // Request() gives write access to the stored bytes after Start, so this edit is what Send
    // transmits; the frame goes to address 1 and is wrapped by link::withCrc.
    step.Request()[2] = 0x01;
    step.Send(kom);
    EXPECT_EQ(script->events[1], "tx 1");
    EXPECT_EQ(script->writes.back(), link::withCrc(1, Bytes{cmd::LocateScreen, 0x07, 0x01}));
}

TEST_F(LinkStepTest, RestartDropsAnOldReply) {
    step.Start(Bytes{cmd::Status}, 3);
    step.Step(kom);
    // A new Start while the old request is still pending must not take the old reply: status stays
    // rsIdle and Reply stays empty.
    step.Start(Bytes{cmd::Status}, 3);  // the job moved on before the old request ended
    script->feed(withReplyCrc({1, 2, 3}));
    kom.KomStep();
    EXPECT_EQ(step.Status(), rsIdle);
    EXPECT_TRUE(step.Reply().empty());
}

// Fifty ticks return true; the 51st returns false and calls the abort callback once, and later
// ticks stay false without calling it again until Reset.
TEST(Timeout, FiftyWaitingTicksThenAbortOnce) {
    int aborts = 0;
    TTimeout timeout([&aborts] { ++aborts; });
    EXPECT_TRUE(timeout.IsZero());
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(timeout.Tick()) << i;
    EXPECT_EQ(aborts, 0);
    EXPECT_FALSE(timeout.Tick());
    EXPECT_EQ(aborts, 1);
    EXPECT_FALSE(timeout.Tick());
    EXPECT_EQ(aborts, 1);
    timeout.Reset();
    EXPECT_TRUE(timeout.IsZero());
    EXPECT_TRUE(timeout.Tick());
}

TEST(Timeout, ResetByProgressKeepsTheJobAlive) {
    int aborts = 0;
    TTimeout timeout([&aborts] { ++aborts; });
    // A Reset after every 50 ticks keeps the count below the abort point across all 500 ticks.
    for (int round = 0; round < 10; ++round) {
        for (int i = 0; i < 50; ++i) timeout.Tick();
        timeout.Reset();
    }
    EXPECT_EQ(aborts, 0);
}

// With an empty device name in the config, the non-Windows text names the default device. Port 7
// shows as /dev/ttyS6, one less than the port number.
TEST(OpenPortOrReport, MessageWithThePortNumber) {
    test::RecordingDialog dialog;
    auto script = std::make_shared<PortScript>();
    script->openSucceeds = false;
    TMKom kom(test::scriptedFactory(script), {false, 10, ""});
    EXPECT_FALSE(OpenPortOrReport(kom, 7));
    ASSERT_EQ(dialog.entries.size(), 1u);
    EXPECT_EQ(dialog.entries[0].kind, MsgKind::Error);
    EXPECT_EQ(dialog.entries[0].title, "ERROR");
#ifdef _WIN32
    EXPECT_EQ(dialog.entries[0].text, "Cannot open serial port 7");
#else
    EXPECT_EQ(dialog.entries[0].text, "Cannot open serial port 7 (/dev/ttyS6)");
#endif
}

// A device name given in the config is shown as it stands. The language is set back to English
// afterwards so later tests do not see Czech or German texts.
TEST(OpenPortOrReport, CzechAndGermanTexts) {
    test::RecordingDialog dialog;
    auto script = std::make_shared<PortScript>();
    script->openSucceeds = false;
    TMKom kom(test::scriptedFactory(script), {false, 10, "/dev/ttyUSB3"});
    setLanguage(LangCzech);
    OpenPortOrReport(kom, 2);
    setLanguage(LangGerman);
    OpenPortOrReport(kom, 2);
    setLanguage(LangEnglish);
    ASSERT_EQ(dialog.entries.size(), 2u);
    EXPECT_EQ(dialog.entries[0].title, "CHYBA");
    EXPECT_EQ(dialog.entries[0].text, "Nelze otevřít sériový port 2 (/dev/ttyUSB3)");
    EXPECT_EQ(dialog.entries[1].title, "FEHLER");
    EXPECT_EQ(dialog.entries[1].text,
              "Serielle Schnittstelle kann nicht geöffnet werden: 2 (/dev/ttyUSB3)");
}

// A second call with the port already open does not open it again, so the script counts one open
// and no dialog appears.
TEST(OpenPortOrReport, OpenPortIsKeptAndNothingShown) {
    test::RecordingDialog dialog;
    auto script = std::make_shared<PortScript>();
    TMKom kom(test::scriptedFactory(script), {false, 10, "test"});
    EXPECT_TRUE(OpenPortOrReport(kom, 1));
    EXPECT_TRUE(OpenPortOrReport(kom, 1));
    EXPECT_EQ(script->opens, 1);
    EXPECT_TRUE(dialog.entries.empty());
}

}  // namespace
}  // namespace kyr
