// Download, verify and upload of generated projects against the simulated terminal: what
// goes into the terminal must come back byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeneratedProjects.h"
#include "JobProjects.h"
#include "JobRig.h"
#include "RecordingDialog.h"
#include "model/ProjectReader.h"
#include "model/Screen.h"
#include "model/TermTypes.h"

namespace kyr {
namespace {

using test::GeneratedProjectShape;

// One case of the parameterized test. firmware replaces the simulated config's firmware only when
// it is not empty.
struct RoundTripCase {
    const char* name;
    GeneratedProjectShape shape;
    const char* firmware = "";  // the simulated terminal's default when empty
};

// Every dialog text raised while reading counts as a failure, and the screen count must match the
// shape it was generated from.
std::unique_ptr<TKyrData> readGenerated(const GeneratedProjectShape& shape) {
    test::RecordingDialog dialog;
    auto data = TKyrData::ForFile("generated.kyr");
    ProjectReader(*data, "generated.kyr").ReadContent(test::generatedProjectText(shape));
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{}) << "the generated text reads cleanly";
    EXPECT_EQ(data->ScreenCount(), shape.screens);
    return data;
}

// LUM terminals use the two-byte screen-number format whatever their firmware; other types use
// their firmware level as the image format.
int imageLevel(const sim::SimConfig& config) {
    return config.isLum() ? TKyrScreen::FormatTwoByteNumber : config.firmwareLevel();
}

// How many comm table bytes the terminal keeps: 32 for Grand, 24 for types up to KyrC from
// firmware level 255 upward, and otherwise 20. LUM terminals are compared on 16 bytes instead, in
// the test body.
std::size_t commBytesOf(const sim::SimConfig& config) {
    if (config.type == term::KyrGrand) return 32;
    if (config.type <= term::KyrC) return config.firmwareLevel() >= 255 ? 24 : 20;
    return 20;
}

// The project's screen records as the terminal must hold them, by number.
std::map<int, Bytes> expectedScreens(TKyrData& project, int level) {
    // Keyed by screen number, so the comparison with heldScreens does not depend on the order in
    // which either side lists its screens.
    std::map<int, Bytes> out;
    for (const auto& s : project.Screens())
        out[s->Number()] = BuildScreenImage(*s, level, true).bytes;
    return out;
}

std::map<int, Bytes> heldScreens(const sim::SimTerminal& terminal) {
    std::map<int, Bytes> out;
    for (const sim::ScreenInfo& s : terminal.screens()) out[s.number] = s.record;
    return out;
}

// ORs the flags of all screens; the test requires every bit of 0xF3 to be set by at least one
// screen.
std::uint8_t flagBitsUsed(TKyrData& project) {
    std::uint8_t bits = 0;
    for (const auto& s : project.Screens()) bits |= s->Flags();
    return bits;
}

// Counts functions by kind over all screens; each kind must appear at least once for the round
// trip to cover it.
std::vector<int> kindsUsed(TKyrData& project) {
    std::vector<int> kinds(TFunc::KindCount, 0);
    for (const auto& s : project.Screens())
        for (const auto& f : s->Functions()) ++kinds[f->Kind()];
    return kinds;
}

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {
protected:
    void SetUp() override { setLanguage(LangEnglish); }
};

TEST_P(RoundTrip, TerminalHoldsTheProjectAndGivesItBackIdentical) {
    const RoundTripCase& c = GetParam();
    sim::SimConfig config = sim::SimConfig::forType(c.shape.type);
    if (*c.firmware) config.firmware = c.firmware;
    auto project = readGenerated(c.shape);
    ASSERT_EQ(project->ScreenCount(), c.shape.screens);
    // The generated project covers what it claims.
    EXPECT_EQ(flagBitsUsed(*project) & 0xF3, 0xF3);
    if (c.shape.cyrillic) {
        EXPECT_EQ(flagBitsUsed(*project) & TKyrScreen::CharSetMask, 0x04);
    }
    for (int kind = 0; kind < TFunc::KindCount; ++kind) {
        EXPECT_GT(kindsUsed(*project)[kind], 0) << kind;
    }

    test::JobRig rig(config);
    // The download must succeed with exactly one message, and that message must begin with the
    // success text (rfind at position 0 is a prefix check).
    const TJobEnd down = rig.Download(*project);
    ASSERT_TRUE(down.success) << ::testing::PrintToString(rig.Messages());
    const auto messages = rig.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Program was successfully transferred.", 0), 0u) << messages[0];

    const int level = imageLevel(config);
    EXPECT_EQ(heldScreens(rig.terminal()), expectedScreens(*project, level));
    std::array<std::uint8_t, TSetup::Size> setup{};
    project->GetSetupImage(setup);
    EXPECT_EQ(rig.terminal().setup(), Bytes(setup.begin(), setup.end()));
    std::array<std::uint8_t, TCommTable::Size> comm{};
    project->GetCommImage(comm);
    // Only the leading bytes the terminal type keeps are compared, because the rest of the held
    // table is not part of what was sent.
    const std::size_t commBytes = config.isLum() ? 16 : commBytesOf(config);
    const Bytes held = rig.terminal().commTable();
    EXPECT_EQ(Bytes(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(commBytes)),
              Bytes(comm.begin(), comm.begin() + static_cast<std::ptrdiff_t>(commBytes)));
    if (config.isLum()) return;  // the LUM firmware has no requests to read its program back

    // Verify reads the program back and compares it with the project; it must report it identical
    // both in its message and in the job outcome.
    rig.Verify(*project);
    EXPECT_EQ(rig.Messages(), std::vector<std::string>{"Program in KYR is identical."});
    EXPECT_TRUE(rig.job.Outcome().identical);

    const auto uploaded = rig.Upload();
    ASSERT_NE(uploaded, nullptr) << ::testing::PrintToString(rig.Messages());
    EXPECT_EQ(rig.Messages(), std::vector<std::string>{"Program was successfully transferred."});
    // The uploaded project is compared by its images at the same level and comm length, not as
    // objects.
    EXPECT_EQ(test::imagesOf(*uploaded, commBytesOf(config), level),
              test::imagesOf(*project, commBytesOf(config), level));
}

// One case per terminal type, plus an old-firmware T240E and a 900-screen Grand. Names is indexed
// by type, so its order must follow the type numbering, and it holds entries for ten types only.
std::vector<RoundTripCase> roundTripCases() {
    std::vector<RoundTripCase> out;
    static const char* const Names[] = {"T240E", "T220",   "Mini",  "Grand", "LumSigma",
                                        "LumQ1", "LumQ1H", "LumQ2", "LumQ3", "LumQ4"};
    for (int type = 0; type < TermTypeCount; ++type) {
        GeneratedProjectShape shape;
        shape.type = type;
        // A different seed per type gives each type its own generated project.
        shape.seed = 1000u + static_cast<unsigned>(type);
        // A LUM terminal holds its screens in one 24000-byte buffer.
        shape.screens = isLumType(type) ? 40 : 128;
        // A LUM firmware takes screens in the second character set only as an "R" version.
        out.push_back({Names[type], shape, isLumType(type) ? "2.60R" : ""});
    }
    // Below format 218: one-byte screen numbers and the short locate request.
    GeneratedProjectShape old;
    old.type = term::KyrB;
    old.seed = 7;
    old.screens = 60;
    old.highestNumber = 199;
    old.cyrillic = false;
    old.protocol = 1;
    out.push_back({"T240E_Firmware217", old, "2.17"});
    // Many screens: several parts of the screen list, every memory bank.
    GeneratedProjectShape many;
    many.type = term::KyrGrand;
    many.seed = 900;
    many.screens = 900;
    many.fieldsPerScreen = 2;
    out.push_back({"Grand900Screens", many});
    return out;
}

// The case name becomes the test name suffix, so names must be unique and usable as test
// identifiers.
INSTANTIATE_TEST_SUITE_P(Generated, RoundTrip, ::testing::ValuesIn(roundTripCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kyr
