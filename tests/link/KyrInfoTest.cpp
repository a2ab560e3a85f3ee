/*
 * Tests TKyrInfo, which reads the terminal's status and version over a scripted link and, for some
 * families, a description block and a boot version, and turns them into the labels and group flags
 * of a TKyrInfoView. Fixture helpers build version replies, set a three-byte status reply and run
 * passes of one link step plus one Refresh, optionally raising the 100 ms tick first.
 * openAndSettle reopens the port, opens the info and runs 12 passes before taking the view. Cases
 * cover T240/T220 status decoding, Mini and Grand labels with their extra reads, LUM names and
 * protocol lists on the ASCII link, translation, repeated requests, and how counted ticks without
 * answers hide groups or clear labels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnsweringTerminal.h"
#include "link/KyrInfo.h"
#include "link/LinkCommands.h"
#include "model/Texts.h"

namespace kyr {
namespace {

using test::AnsweringLink;

// A version reply: length byte, text, zero, then the family's data.
Bytes versionReply(const std::string& text, const Bytes& extra = {}) {
    // The first byte is a placeholder, filled in last with the whole size so the length counts
    // itself, the text, the zero and the extra bytes: "V2.18" with no extra gives 7.
    Bytes reply{0};
    reply.insert(reply.end(), text.begin(), text.end());
    reply.push_back(0);
    reply.insert(reply.end(), extra.begin(), extra.end());
    reply[0] = static_cast<std::uint8_t>(reply.size());
    return reply;
}

// The six characters come first, then the number low byte first, so 0x1A2B appends 0x2B and then
// 0x1A.
Bytes identBytes(const std::string& six, std::uint16_t number) {
    Bytes b(six.begin(), six.end());
    b.push_back(static_cast<std::uint8_t>(number & 0xFF));
    b.push_back(static_cast<std::uint8_t>(number >> 8));
    return b;
}

Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class KyrInfoTest : public ::testing::Test {
protected:
    // `ascii` picks the link mode of AnsweringLink; every test starts with the version reply
    // V2.18.
    explicit KyrInfoTest(bool ascii = false) : link(ascii), info(link.kom) {
        link.script->replies[cmd::Version] = versionReply("V2.18");
    }
    // The language is global, so English is restored for the tests that follow.
    void TearDown() override { setLanguage(LangEnglish); }

    // The three bytes become the status reply in the order given; the last one defaults to 0x01.
    void status(std::uint8_t t, std::uint8_t m = 0, std::uint8_t f = 0x01) {
        link.script->replies[cmd::Status] = Bytes{t, m, f};
    }
    // Idle passes with link steps between them; `counted` raises the 100 ms flag first.
    void passes(int n, bool counted = false) {
        for (int i = 0; i < n; ++i) {
            if (counted) info.ErrCntTimer();
            link.kom.KomStep();
            info.Refresh();
        }
    }
    // Opens the information as the dialog does (after closing the port of an earlier one).
    TKyrInfoView openAndSettle() {
        // Closing and reopening the port lets each loop case start the way a fresh dialog would.
        link.kom.ClosePort();
        link.kom.OpenPort(1);
        link.kom.SetReopenFlag(false);
        info.Open();
        // The tests expect 12 passes to be enough for every reply, extra reads included, to reach
        // the view.
        passes(12);
        return info.View();
    }

    AnsweringLink link;
    TKyrInfo info;
};

// Expected labels for one status reply; an empty string means the label is expected blank.
struct KyrBCCase {
    std::uint8_t t, m, f;
    const char* type;
    const char* memory;
    const char* write;
    const char* program;
    const char* bridge;
    const char* userProgram;
};

TEST_F(KyrInfoTest, DecodesKyrT240AndT220Status) {
    // In these cases type bytes 0x04..0x0F read as KYR-T240(E) and 0x82..0x89 as KYR-T220, and
    // only the T220 cases get a bridge label. A last byte of 0 turns the write label into Not
    // present.
    const std::vector<KyrBCCase> cases{
        {0x0F, 0x00, 0x01, "KYR-T240(E)", "EPROM 64kB (27C512)", "", "Program Mode Enabled", "",
         "User Program in RAM"},
        {0x0E, 0x01, 0x01, "KYR-T240(E)", "EPROM 128kB (27C1001)", "", "Program Mode Disabled", "",
         "User Program in RAM"},
        {0x0D, 0x10, 0x01, "KYR-T240(E)", "???", "Write Enabled", "Program Mode Enabled", "",
         "User Program in MEM"},
        {0x04, 0x20, 0x01, "KYR-T240(E)", "FLASH 128kB (29F010)", "Write Disabled",
         "Program Mode Enabled", "", "User Program in RAM/MEM"},
        {0x0B, 0x30, 0x01, "KYR-T240(E)", "CMOS RAM 32kB (62256)", "Write Enabled",
         "Program Mode Enabled", "", "User Program in RAM/MEM"},
        {0x08, 0x00, 0x01, "KYR-T240(E)", "CMOS RAM 128kB (628128)", "Write Enabled",
         "Program Mode Enabled", "", "User Program in RAM"},
        {0x0F, 0x02, 0x00, "KYR-T240(E)", "EPROM 64kB (27C512)", "Not present",
         "Program Mode Enabled", "", "User Program in RAM"},
        {0x83, 0x02, 0x01, "KYR-T220", "EPROM 64kB (27C512)", "", "Program Mode Enabled",
         "Bridge Mode Disabled", "User Program in RAM"},
        {0x82, 0x11, 0x01, "KYR-T220", "FLASH 32kB (module RMX32)", "Write Disabled",
         "Program Mode Disabled", "Bridge Mode Enabled", "User Program in MEM"},
        {0x88, 0x00, 0x01, "KYR-T220", "CMOS RAM 32kB (62256)", "Write Enabled",
         "Program Mode Enabled", "Bridge Mode Enabled", "User Program in RAM"},
        {0x89, 0x00, 0x00, "KYR-T220", "CMOS RAM 32kB (62256)", "Not present",
         "Program Mode Enabled", "Bridge Mode Enabled", "User Program in RAM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "T=" << int(c.t) << " M=" << int(c.m));
        status(c.t, c.m, c.f);
        const auto view = openAndSettle();
        EXPECT_EQ(view.type, c.type);
        EXPECT_EQ(view.firmwareVersion, "V2.18");
        EXPECT_EQ(view.memoryType, c.memory);
        EXPECT_EQ(view.memoryWrite, c.write);
        EXPECT_EQ(view.programMode, c.program);
        EXPECT_EQ(view.bridgeMode, c.bridge);
        EXPECT_EQ(view.userProgram, c.userProgram);
        EXPECT_TRUE(view.memoryGroup);
        EXPECT_TRUE(view.switchGroup);
        // These families show neither the description, boot nor protocol group, and the next line
        // checks they never ask for either block.
        EXPECT_FALSE(view.descriptionGroup || view.bootGroup || view.protocolGroup);
        EXPECT_EQ(link.script->count(cmd::ReadBankBlock) + link.script->count(cmd::BootVersion), 0);
    }
}

TEST_F(KyrInfoTest, LabelsFollowTheLanguage) {
    status(0x83, 0x03);
    openAndSettle();
    // The view rebuilds its labels from the current language, so no new reply is needed to
    // translate them.
    setLanguage(LangCzech);
    auto view = info.View();
    EXPECT_EQ(view.programMode, "Programovací režim zakázán");
    EXPECT_EQ(view.userProgram, "Uživatelský program v RAM");
    setLanguage(LangGerman);
    view = info.View();
    EXPECT_EQ(view.bridgeMode, "Brückenmodus gesperrt");
}

TEST_F(KyrInfoTest, RequestsRepeatAsRepliesArrive) {
    status(0x0F);
    info.Open();
    passes(40);
    // Each request is asked again once its reply is in, never piled up in the queue.
    EXPECT_GE(link.script->count(cmd::Status), 10);
    EXPECT_GE(link.script->count(cmd::Version), 10);
    // The queue holds at most 2 requests after 40 passes, so repeats wait for replies instead of
    // piling up with each pass.
    EXPECT_LE(link.kom.QueuedCount(), 2);
}

TEST_F(KyrInfoTest, KyrMiniAndGrandTypeLabels) {
    // 0x60 is still a Mini while 0x61 is Grand L, and none of these show the memory, switch or
    // protocol group.
    const std::vector<std::pair<std::uint8_t, const char*>> cases{
        {0x20, "KYR Mini"}, {0x21, "KYR Grand"}, {0x61, "KYR Grand L"}, {0x60, "KYR Mini"}};
    for (const auto& [t, label] : cases) {
        SCOPED_TRACE(int(t));
        status(t);
        const auto view = openAndSettle();
        EXPECT_EQ(view.type, label);
        EXPECT_FALSE(view.memoryGroup || view.switchGroup || view.protocolGroup);
    }
}

TEST_F(KyrInfoTest, KyrGrandReadsIdentificationDescriptionAndBoot) {
    status(0x21);
    link.script->replies[cmd::Version] = versionReply("V3.01", identBytes("GRND01", 0x1A2B));
    // A 60-byte block: the text at the start, zeros after it.
    Bytes description(60, 0);
    const std::string text = "KYR Grand firmware 3.01";
    std::copy(text.begin(), text.end(), description.begin());
    link.script->replies[cmd::ReadBankBlock] = description;
    link.script->replies[cmd::BootVersion] = Bytes{0x12, 0, 0, 0, 0};

    const auto view = openAndSettle();
    // Identification is the number as four lower-case hex digits, a dash, then the six characters.
    EXPECT_EQ(view.identification, "1a2b-GRND01");
    EXPECT_EQ(view.description, text);
    // Boot byte 0x12 is shown as V1.2.
    EXPECT_EQ(view.boot, "BOOT V1.2");
    EXPECT_TRUE(view.descriptionGroup);
    EXPECT_TRUE(view.bootGroup);
    EXPECT_TRUE(info.Complete());
    EXPECT_EQ(link.script->last(cmd::ReadBankBlock),
              (Bytes{cmd::ReadBankBlock, 59, 7, 0xFF, 0xC0}));
    EXPECT_EQ(link.script->last(cmd::BootVersion), (Bytes{cmd::BootVersion}));
}

TEST_F(KyrInfoTest, DescriptionWithoutMarkerAndFullSixtyCharacters) {
    status(0x20);
    // A block that does not begin with K gives an empty description.
    link.script->replies[cmd::ReadBankBlock] = Bytes(60, 'X');
    EXPECT_EQ(openAndSettle().description, "");
    Bytes full(60, 'A');
    full[0] = 'K';
    link.script->replies[cmd::ReadBankBlock] = full;
    const auto view = openAndSettle();
    // A block starting with K and filled to all 60 bytes is taken whole, with no terminating zero
    // needed.
    EXPECT_EQ(view.description.size(), 60u);
    EXPECT_EQ(view.description.front(), 'K');
}

TEST_F(KyrInfoTest, ShortVersionDataGivesNoIdentification) {
    status(0x20);
    // An empty extra, three characters, and six characters with a single number byte all fall
    // short of the eight bytes an identification needs.
    const std::vector<Bytes> shortData{{}, {'A', 'B', 'C'}, {'A', 'B', 'C', 'D', 'E', 'F', 1}};
    for (const Bytes& extra : shortData) {
        link.script->replies[cmd::Version] = versionReply("V1", extra);
        EXPECT_EQ(openAndSettle().identification, "");
    }
    link.script->replies[cmd::Version] =
        versionReply("V1", identBytes(std::string("AB\0DEF", 6), 0x0007));
    EXPECT_EQ(openAndSettle().identification, "0007-AB");
}

TEST_F(KyrInfoTest, MiniGrandGroupsHideAfterTenCountedTicksWithoutAnswer) {
    status(0x20);
    info.Open();
    passes(6);
    EXPECT_TRUE(info.View().descriptionGroup);  // shown until the description gives up
    EXPECT_FALSE(info.View().bootGroup);        // nothing to show yet
    // Ten counted ticks with no description answer keep the group shown; the eleventh hides both
    // the description and boot groups.
    passes(10, true);
    EXPECT_TRUE(info.View().descriptionGroup);
    passes(1, true);
    const auto view = info.View();
    EXPECT_FALSE(view.descriptionGroup);
    EXPECT_FALSE(view.bootGroup);
    EXPECT_EQ(view.type, "KYR Mini");  // the status still answers
    // The info counts as complete once the description has given up.
    EXPECT_TRUE(info.Complete());
}

TEST_F(KyrInfoTest, UnknownStatusShowsQuestionMarksAndKeepsAsking) {
    // Types 0xE0, 0x22 and 0xB0 are unknown: the type shows question marks, no group is shown, and
    // status is asked more than twice while settling.
    for (const std::uint8_t t : {0xE0, 0x22, 0xB0}) {
        SCOPED_TRACE(int(t));
        status(t);
        const int before = link.script->count(cmd::Status);
        const auto view = openAndSettle();
        EXPECT_EQ(view.type, "??????????");
        EXPECT_FALSE(view.memoryGroup || view.switchGroup || view.descriptionGroup ||
                     view.bootGroup || view.protocolGroup);
        EXPECT_GT(link.script->count(cmd::Status), before + 2);
    }
}

TEST_F(KyrInfoTest, LabelsClearAfterMoreThanFifteenCountedTicks) {
    status(0x0F);
    ASSERT_EQ(openAndSettle().type, "KYR-T240(E)");
    link.script->connected = false;
    // Passes without the 100 ms flag count nothing.
    passes(100);
    EXPECT_EQ(info.View().type, "KYR-T240(E)");
    // Fifteen counted ticks keep every label; the sixteenth clears them all and marks the status
    // as given up.
    passes(15, true);
    EXPECT_EQ(info.View().memoryType, "EPROM 64kB (27C512)");
    EXPECT_EQ(info.View().firmwareVersion, "V2.18");
    passes(1, true);
    const auto view = info.View();
    EXPECT_EQ(view.type, "");
    EXPECT_EQ(view.memoryType, "");
    EXPECT_EQ(view.firmwareVersion, "");
    EXPECT_FALSE(view.memoryGroup || view.switchGroup);
    EXPECT_TRUE(info.StatusGaveUp());

    // The cable back in: the requests that kept being sent are answered again.
    link.script->connected = true;
    // The requests never stopped, so once the script answers again the labels come back.
    passes(200);
    EXPECT_EQ(info.View().type, "KYR-T240(E)");
    EXPECT_EQ(info.View().firmwareVersion, "V2.18");
}

TEST_F(KyrInfoTest, MissingVersionClearsOnlyItsLabel) {
    status(0x83);
    ASSERT_EQ(openAndSettle().firmwareVersion, "V2.18");
    // With no version reply only the version label clears after 16 counted ticks; the type stays
    // because the status still answers.
    link.script->replies.erase(cmd::Version);
    passes(16, true);
    const auto view = info.View();
    EXPECT_EQ(view.firmwareVersion, "");
    EXPECT_EQ(view.type, "KYR-T220");
}

class KyrInfoLumTest : public KyrInfoTest {
protected:
    // The same tests run with the fixture's link in ASCII mode.
    KyrInfoLumTest() : KyrInfoTest(true) {}
};

TEST_F(KyrInfoLumTest, ModelNames) {
    // 0xC0..0xC5 are named LUM models, and anything else in this range shows six question marks.
    // Every case shows the protocol group but no memory or switch group.
    const std::vector<std::pair<std::uint8_t, const char*>> cases{
        {0xC0, "LUM Sigma"}, {0xC1, "LUMQ1"},  {0xC2, "LUMQ2"},  {0xC3, "LUMQ3"},
        {0xC4, "LUMQ4"},     {0xC5, "LUMQ1H"}, {0xC6, "??????"}, {0xFF, "??????"}};
    for (const auto& [t, label] : cases) {
        SCOPED_TRACE(int(t));
        status(t);
        const auto view = openAndSettle();
        EXPECT_EQ(view.type, label);
        EXPECT_TRUE(view.protocolGroup);
        EXPECT_FALSE(view.memoryGroup || view.switchGroup);
    }
}

TEST_F(KyrInfoLumTest, ProtocolLabelsAndIdentification) {
    status(0xC1);
    link.script->replies[cmd::Version] = versionReply(
        "LUM 1.05", concat(Bytes{0x00, 0x2D, 0x2E, 26, 99, 255}, identBytes("LQ1-05", 0xABCD)));
    auto view = openAndSettle();
    EXPECT_EQ(view.firmwareVersion, "LUM 1.05");
    EXPECT_EQ(view.protocols[0], "Character Terminal");
    EXPECT_EQ(view.protocols[1], "3 Digital Signals 24V");
    EXPECT_EQ(view.protocols[2], "EXD Compatible Protocol");
    EXPECT_EQ(view.protocols[3], "Modicon Modbus RTU");
    EXPECT_EQ(view.protocols[4], "??????");
    // Labels after the listed protocols stay empty.
    for (std::size_t i = 5; i < view.protocols.size(); ++i) EXPECT_EQ(view.protocols[i], "");
    EXPECT_EQ(view.identification, "abcd-LQ1-05");

    setLanguage(LangGerman);
    view = info.View();
    EXPECT_EQ(view.protocols[0], "Zeichenterminal");
    EXPECT_EQ(view.protocols[1], "3 Digitalsignale 24V");
}

TEST_F(KyrInfoLumTest, TenProtocolsFillEveryLabel) {
    status(0xC0);
    // Ten protocol numbers before the 255 fill labels 0 to 9, with number 1 first and number 10
    // last.
    const Bytes ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    link.script->replies[cmd::Version] =
        versionReply("S", concat(concat(ten, Bytes{255}), identBytes("SIGMA1", 0x0102)));
    const auto view = openAndSettle();
    EXPECT_EQ(view.protocols[0], "Omron Host Link");
    EXPECT_EQ(view.protocols[9], "Allen-Bradley DF1 BCC");
    EXPECT_EQ(view.identification, "0102-SIGMA1");
}

TEST_F(KyrInfoLumTest, ProtocolListCutShortIsSafe) {
    status(0xC2);
    // Only two numbers, with no 255 and no identification: the third label stays empty and the
    // identification is blank.
    link.script->replies[cmd::Version] = versionReply("Q2", Bytes{1, 2});
    const auto view = openAndSettle();
    EXPECT_EQ(view.protocols[1], "Omron Host Link MultiMaster");
    EXPECT_EQ(view.protocols[2], "");
    EXPECT_EQ(view.identification, "");
}

TEST_F(KyrInfoTest, LumTypeByteOnTheBinaryLink) {
    // A LUM type byte is also named when the fixture uses the binary link.
    status(0xC5);
    EXPECT_EQ(openAndSettle().type, "LUMQ1H");
}

}  // namespace
}  // namespace kyr
