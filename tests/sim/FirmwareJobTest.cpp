// Both firmware updates end to end against the simulated terminal's BOOT loaders.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RecordingDialog.h"
#include "image/HexRecord.h"
#include "link/FirmwareJob.h"
#include "link/LinkCommands.h"
#include "model/DataClass.h"
#include "model/TermTypes.h"
#include "sim/SimPort.h"

namespace kyr::sim {
namespace {

// formatHexRecord gives one record without a line end; the firmware files here use CRLF.
std::string record(std::uint16_t address, std::uint8_t type, const Bytes& data) {
    return formatHexRecord(address, type, data) + "\r\n";
}

Bytes pattern(std::size_t n, std::uint8_t seed) {
    Bytes b(n);
    // The seed plus 7 per byte wraps modulo 256, so different seeds give distinguishable data.
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7);
    return b;
}

// `count` records of 16 bytes from `address` on page `page`.
std::string kyrRecords(std::uint16_t page, std::uint16_t address, int count, std::uint8_t seed) {
    // A type 4 record first sets the page, written high byte first; each data record then carries
    // 16 bytes with its own seed, seed + i.
    std::string text = record(
        0, 4, {static_cast<std::uint8_t>(page >> 8), static_cast<std::uint8_t>(page & 0xFF)});
    for (int i = 0; i < count; ++i)
        text += record(static_cast<std::uint16_t>(address + i * 16), 0,
                       pattern(16, static_cast<std::uint8_t>(seed + i)));
    return text;
}

// The end-of-file record followed by the description line that the job writes into flash.
const std::string KyrTail = ":00000001FF\r\nKYR Mini firmware V3.01\r\n";

class FirmwareRig : public ::testing::Test {
protected:
    // The dialog texts checked below are the English ones.
    void SetUp() override { setLanguage(LangEnglish); }

    void terminal(int type) {
        // The job refers to comm and comm to kom, so they are released in that order before new
        // ones are built.
        job.reset();
        comm.reset();
        kom.reset();
        SimConfig config = SimConfig::forType(type);
        // The factory hands the port to kom and keeps a raw pointer to it, so the tests can
        // advance its clock and read its sent log while kom owns it.
        kom = std::make_unique<TMKom>(
            [this, config](const std::string&) {
                auto p = std::make_unique<SimPort>(config);
                port = p.get();
                return p;
            },
            TLinkSettings{isLumType(type), 10, "sim:"});
        ASSERT_TRUE(kom->OpenPort(1));
        // Stops kom reopening the port on its own, so only the job drives the link.
        kom->SetReopenFlag(false);
        comm = std::make_unique<TKyrComm>(*kom, progress);
        job = std::make_unique<TFirmwareJob>(*comm);
    }
    SimTerminal& sim() { return port->terminal(); }

    // Each tick moves the simulated clock 50 ms, then lets the link and then the job act; IdlePass
    // reports how the job ended, including when maxTicks runs out first.
    TJobEnd run(int maxTicks = 20000) {
        for (int t = 0; t < maxTicks; ++t) {
            if (comm->Phase() == jpFailed || comm->Phase() == jpFinished) break;
            port->advance(50);
            kom->KomStep();
            comm->JobStep();
        }
        return comm->IdlePass();
    }

    test::RecordingDialog dialog;
    TSilentProgress progress;
    std::unique_ptr<TMKom> kom;
    std::unique_ptr<TKyrComm> comm;
    std::unique_ptr<TFirmwareJob> job;
    SimPort* port = nullptr;
};

// ---- KYR Series M -----------------------------------------------------------------------------

TEST_F(FirmwareRig, KyrSeriesMFramesOfEightRecordsAndTheDescription) {
    terminal(term::KyrMini);
    // 64 records of 16 bytes on page 1 go out eight per frame, so 8 frames of data plus one for
    // the description make the 9 checked below.
    const std::string file = kyrRecords(1, 0x0000, 64, 1) + KyrTail;
    ASSERT_TRUE(job->StartText(TFirmwareSeries::KyrSeriesM, file, 1));
    EXPECT_TRUE(run().success);
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{"Program was successfully transferred."});
    EXPECT_EQ(job->Result(), TFirmwareResult::Success);
    const KyrBootLoader& boot = sim().kyrBoot();
    EXPECT_TRUE(boot.programmingEnded());
    EXPECT_EQ(boot.framesWritten(), 64 / 8 + 1);
    for (int i = 0; i < 64; ++i) {
        const Bytes expected = pattern(16, static_cast<std::uint8_t>(1 + i));
        for (int k = 0; k < 16; ++k)
            ASSERT_EQ(boot.flashByte(1, static_cast<std::uint16_t>(i * 16 + k)), expected[k]);
    }
    const std::string description = "KYR Mini firmware V3.01\r\n";
    // The description goes to page 7 from 0xFFC0, followed by a zero byte.
    for (std::size_t k = 0; k < description.size(); ++k)
        EXPECT_EQ(boot.flashByte(7, static_cast<std::uint16_t>(0xFFC0 + k)),
                  static_cast<std::uint8_t>(description[k]));
    EXPECT_EQ(boot.flashByte(7, static_cast<std::uint16_t>(0xFFC0 + description.size())), 0);
}

TEST_F(FirmwareRig, KyrSeriesMPageChangeMidFrameFlushesFirst) {
    terminal(term::KyrGrand);
    // Type 2 record: segment 0x2000 is page 2.
    const std::string file = kyrRecords(1, 0x1000, 3, 10) + record(0, 2, {0x20, 0x00}) +
                             record(0x1030, 0, pattern(16, 99)) + KyrTail;
    ASSERT_TRUE(job->StartText(TFirmwareSeries::KyrSeriesM, file, 1));
    EXPECT_TRUE(run().success);
    const KyrBootLoader& boot = sim().kyrBoot();
    EXPECT_EQ(boot.framesWritten(), 3);  // page 1, page 2, description
    EXPECT_EQ(boot.flashByte(1, 0x1000), pattern(16, 10)[0]);
    EXPECT_EQ(boot.flashByte(2, 0x1030), pattern(16, 99)[0]);
    // Address 0x1030 on page 1 must be left unwritten or erased.
    EXPECT_FALSE(boot.flashByte(1, 0x1030).value_or(0xFF) != 0xFF);
}

TEST_F(FirmwareRig, KyrSeriesMFailures) {
    struct Case {
        std::string name;
        std::string file;
        int writeErrorAt;
        bool dropBootVersion;
        std::string message;
        TFirmwareResult result;
    };
    // The checksum byte of the third record here does not match the record.
    std::string badSum = kyrRecords(1, 0, 2, 1);
    badSum += ":10002000000102030405060708090A0B0C0D0E0F00\r\n" + KyrTail;
    std::string shortLine = kyrRecords(1, 0, 2, 1) + ":1000200000010203\r\n" + KyrTail;
    // Data without a preceding page record gives the "page 0" case.
    const std::string noPage = record(0, 0, pattern(16, 1)) + KyrTail;
    // Bad lines and a missing page end as Partial, while a flash write error at frame 1 or a lost
    // BOOT answer fail outright; none of them end programming.
    const std::vector<Case> cases = {
        {"bad sum", badSum, -1, false, "Program was transferred only partially due to errors",
         TFirmwareResult::Partial},
        {"short line", shortLine, -1, false, "Program was transferred only partially due to errors",
         TFirmwareResult::Partial},
        {"page 0", noPage, -1, false, "Program was transferred only partially due to errors",
         TFirmwareResult::Partial},
        {"flash error", kyrRecords(1, 0, 20, 1) + KyrTail, 1, false,
         "Error writing the FLASH memory", TFirmwareResult::Failed},
        {"lost BOOT answer", kyrRecords(1, 0, 2, 1) + KyrTail, -1, true,
         "Program transmission failed.", TFirmwareResult::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.clear();
        terminal(term::KyrMini);
        sim().kyrBoot().writeErrorAtFrame = c.writeErrorAt;
        if (c.dropBootVersion)
            sim().faults().add(Fault(FaultKind::Drop).always().onCommand(cmd::BootVersion));
        ASSERT_TRUE(job->StartText(TFirmwareSeries::KyrSeriesM, c.file, 1));
        EXPECT_FALSE(run().success);
        EXPECT_EQ(dialog.texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(job->Result(), c.result);
        EXPECT_FALSE(sim().kyrBoot().programmingEnded());
    }
}

TEST_F(FirmwareRig, RefusedStarts) {
    terminal(term::KyrMini);
    // Without the end record and description the KYR file is refused, and the KYR tail alone is
    // not a LUM file.
    EXPECT_FALSE(job->StartText(TFirmwareSeries::KyrSeriesM, kyrRecords(1, 0, 1, 1), 1));
    EXPECT_FALSE(job->StartText(TFirmwareSeries::Lum, KyrTail, 1));
    EXPECT_EQ(dialog.texts(), (std::vector<std::string>{"Not a firmware file for KYR Series M",
                                                        "Not a firmware file for LUM"}));
    dialog.clear();
    ASSERT_TRUE(job->StartText(TFirmwareSeries::KyrSeriesM, kyrRecords(1, 0, 1, 1) + KyrTail, 1));
    EXPECT_EQ(comm->Phase(), 20);
    // A second start while a job runs is refused with a beep and no message.
    EXPECT_FALSE(job->StartText(TFirmwareSeries::KyrSeriesM, kyrRecords(1, 0, 1, 1) + KyrTail, 1));
    EXPECT_EQ(dialog.beeps, 1);
    // Cancelling ends the running job with the abort message and a Cancelled result.
    comm->CancelByUser();
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{"Program transmission aborted by user"});
    EXPECT_EQ(job->Result(), TFirmwareResult::Cancelled);
}

// ---- LUM --------------------------------------------------------------------------------------

std::string lumFile(const std::string& model) {
    std::string text;
    // Ten 24-byte records run on from 0x100 to 0x1EF without gaps; five more bytes lie at 0x8000,
    // then the end record and the model's description line.
    for (int i = 0; i < 10; ++i)
        text += record(static_cast<std::uint16_t>(0x0100 + i * 24), 0,
                       pattern(24, static_cast<std::uint8_t>(i)));
    text += record(0x8000, 0, pattern(5, 77));
    return text + ":00000001FF\r\n" + model + " V4.02 Protocols: 0,6,46\r\n";
}

void expectFlashHolds(const LumBootLoader& boot) {
    for (int i = 0; i < 10; ++i) {
        const Bytes expected = pattern(24, static_cast<std::uint8_t>(i));
        for (int k = 0; k < 24; ++k) ASSERT_EQ(boot.flash()[0x0100 + i * 24 + k], expected[k]);
    }
    EXPECT_EQ(boot.flash()[0x8004], pattern(5, 77)[4]);
    // Only the five bytes at 0x8000 are written in that area, so 0x80FF must stay unwritten.
    EXPECT_FALSE(boot.written()[0x80FF]);
}

TEST_F(FirmwareRig, LumSigmaUpdate) {
    terminal(term::LumSigma);
    ASSERT_TRUE(job->StartText(TFirmwareSeries::Lum, lumFile("LUM Sigma"), 1));
    EXPECT_TRUE(run().success);
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{"Program was successfully transferred."});
    const LumBootLoader& boot = sim().lumBoot();
    EXPECT_TRUE(boot.started());
    // 240 bytes from 0x100 cut at 64-byte boundaries, and the 5 bytes at 0x8000.
    EXPECT_EQ(boot.recordsTaken(), 5);
    expectFlashHolds(boot);
    const Bytes sent = port->sentBytes();
    const std::string wire(sent.begin(), sent.end());
    EXPECT_NE(wire.find("*01B094EA\r"), std::string::npos);
    EXPECT_NE(wire.find("*01C97B54\r"), std::string::npos);
    // The transfer ends with this record followed by a NUL character.
    EXPECT_EQ(wire.substr(wire.size() - 20), std::string(":0400000303010000F5") + '\0');
}

TEST_F(FirmwareRig, LumAlreadyInBootSkipsTheStatusRequest) {
    terminal(term::LumQ1);
    sim().lumBoot().enter();
    ASSERT_TRUE(job->StartText(TFirmwareSeries::Lum, lumFile("LUMQ1"), 1));
    EXPECT_TRUE(run().success);
    const Bytes sent = port->sentBytes();
    // A loader already in BOOT is used directly, so the status request never appears on the wire.
    EXPECT_EQ(std::string(sent.begin(), sent.end()).find("*01B0"), std::string::npos);
    expectFlashHolds(sim().lumBoot());
}

TEST_F(FirmwareRig, LumFailures) {
    struct Case {
        std::string name;
        int type;
        std::string model;
        bool eraseFails;
        int garbled;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"Sigma file on a LUMQ1", term::LumQ1, "LUM Sigma", false, 0,
         "The firmware type doesn't fit to the Terminal type"},
        {"LUMQ file on a LUM Sigma", term::LumSigma, "LUMQ2", false, 0,
         "The firmware type doesn't fit to the Terminal type"},
        {"erase refused", term::LumSigma, "LUM Sigma", true, 0, "Program transmission failed"},
        {"record refused twice", term::LumQ2, "LUMQ2", false, 2, "Program transmission failed"},
        {"record refused once", term::LumQ2, "LUMQ2", false, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.clear();
        terminal(c.type);
        sim().lumBoot().eraseFails = c.eraseFails;
        sim().lumBoot().garbledRecords = c.garbled;
        ASSERT_TRUE(job->StartText(TFirmwareSeries::Lum, lumFile(c.model), 1));
        const bool ok = run().success;
        if (c.message.empty()) {
            EXPECT_TRUE(ok);
            expectFlashHolds(sim().lumBoot());
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(dialog.texts(), std::vector<std::string>{c.message});
        // No failure may leave the loader started.
        EXPECT_FALSE(sim().lumBoot().started());
    }
}

TEST_F(FirmwareRig, LumTerminalThatNeverEntersBoot) {
    terminal(term::LumSigma);
    sim().lumBoot().silent = true;
    // The loader stays silent and every Status reply is dropped, so the terminal never answers and
    // the job must give up within run's tick limit.
    sim().faults().add(Fault(FaultKind::Drop).always().onCommand(cmd::Status));
    ASSERT_TRUE(job->StartText(TFirmwareSeries::Lum, lumFile("LUM Sigma"), 1));
    EXPECT_FALSE(run().success);
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{"Program transmission failed"});
}

TEST_F(FirmwareRig, MalformedLumFileIsRefusedBeforeTheErase) {
    terminal(term::LumSigma);
    const std::string file = ":1001000000\r\n:00000001FF\r\nLUM Sigma Protocols: 1\r\n";
    EXPECT_FALSE(job->StartText(TFirmwareSeries::Lum, file, 1));
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{"Bad  HEX record"});
    // The file is checked before anything is sent: the job stays idle and the port's log stays
    // empty.
    EXPECT_EQ(comm->Phase(), jpIdle);
    EXPECT_TRUE(port->sentBytes().empty());
}

TEST_F(FirmwareRig, BusyGuardSkipsATickInsideAStep) {
    terminal(term::LumSigma);
    int pumped = 0;
    std::size_t sentBefore = 0;
    // The pump stands for a message loop run inside a job step; a nested JobStep there must send
    // nothing while the job reports itself busy.
    job->SetMessagePump([&] {
        ++pumped;
        sentBefore = port->sentBytes().size();
        comm->JobStep();  // a timer firing inside the step
        EXPECT_EQ(port->sentBytes().size(), sentBefore);
        EXPECT_TRUE(job->Busy());
    });
    ASSERT_TRUE(job->StartText(TFirmwareSeries::Lum, lumFile("LUM Sigma"), 1));
    EXPECT_TRUE(run().success);
    EXPECT_GT(pumped, 0);
    EXPECT_FALSE(job->Busy());
}

TEST_F(FirmwareRig, CancelInsideTheRecordLoopStopsIt) {
    terminal(term::LumSigma);
    job->SetMessagePump([&] {
        // Phase 27 is the phase the pump sees inside the record loop; cancelling there stops the
        // loop after at most one record.
        if (comm->Phase() == 27) comm->CancelByUser();
    });
    ASSERT_TRUE(job->StartText(TFirmwareSeries::Lum, lumFile("LUM Sigma"), 1));
    EXPECT_FALSE(run().success);
    EXPECT_EQ(dialog.texts(), std::vector<std::string>{"Program transmission aborted by user"});
    EXPECT_LE(sim().lumBoot().recordsTaken(), 1);
    EXPECT_FALSE(sim().lumBoot().started());
}

}  // namespace
}  // namespace kyr::sim
