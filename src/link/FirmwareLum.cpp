// The LUM firmware update: the BOOT loader dialogue on the bare line, with "U"
// synchronisation, the status check of the model, the erase and the records with echo check.
#include "link/FirmwareLum.h"

#include <array>

#include "image/BootBlocks.h"
#include "image/HexRecord.h"
#include "link/FirmwareTexts.h"
#include "link/JobTexts.h"
#include "link/LinkCommands.h"

namespace kyr {

namespace {

// Up to 21 sync tries of about 200 ms each.
constexpr int SyncAttempts = 21;
constexpr std::size_t SyncRead = 11;
constexpr std::size_t StatusRead = 13;
// Room for a line's echo plus the loader's answer; EchoLine stops reading when the buffer is full.
constexpr std::size_t EchoBuffer = 301;
constexpr char SyncChar = 'U';
constexpr char RecordAccepted = '.';
// Fixed request texts, written to the line as they stand.
constexpr std::string_view StatusRequest = "*01B094EA\r";
constexpr std::string_view BootSwitchRequest = "*01C97B54\r";

// Value of one hex digit in either case, or -1 for any other byte.
int hexDigit(std::uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// LUM models by T AND 0x3F; LUM Sigma is model 0.
constexpr std::uint8_t LumModels = 6;
constexpr std::uint8_t LumSigmaModel = 0;

}  // namespace

TLumFirmware::TLumFirmware(TJobRunner& runner, std::shared_ptr<TFirmwareRun> run, bool lumSigma,
                           FirmwareImage image)
    : runner_(&runner), run_(std::move(run)), lumSigma_(lumSigma), image_(std::move(image)) {}

std::string_view TLumFirmware::Label() const { return PhaseLabel(PhaseNumber(), false); }

void TLumFirmware::GoTo(Phase phase) {
    phase_ = phase;
    // Only the time-out restarts; each phase does all of its sending within its own Step.
    runner_->Timeout().Reset();
}

void TLumFirmware::Step() {
    if (run_->busy || !Running()) return;
    // Each phase blocks inside one Step while the pump lets messages through. The busy flag keeps
    // a timer firing inside it from entering a second Step.
    const TFirmwareBusy busy(run_->busy);
    switch (phase_) {
        case Phase::Boot:
            StepBoot();
            return;
        case Phase::Erase:
            StepErase();
            return;
        case Phase::Program:
            StepProgram();
            return;
    }
}

void TLumFirmware::Fail(std::string_view text) {
    image_ = FirmwareImage();
    run_->result = TFirmwareResult::Failed;
    runner_->EndWithError(text);
}

void TLumFirmware::Pump() {
    // Without a pump the polls simply sleep.
    if (run_->pump) run_->pump();
}

void TLumFirmware::WriteText(std::string_view text) {
    const Bytes bytes(text.begin(), text.end());
    runner_->Kom().WriteBytes(bytes);
}

bool TLumFirmware::Synchronise() {
    TMKom& kom = runner_->Kom();
    std::array<std::uint8_t, SyncRead> buf{};
    // Each try writes one U, waits 200 ms and reads; a first byte of U means the loader answers.
    // The tries stop early once the job no longer runs.
    for (int i = 0; i < SyncAttempts && Running(); ++i) {
        const std::uint8_t u[] = {static_cast<std::uint8_t>(SyncChar)};
        kom.WriteBytes(u);
        kom.Sleep(200);
        const int n = kom.ReadAvailable(buf);
        Pump();
        if (n > 0 && buf[0] == SyncChar) {
            // Whatever the loader sends after the U is read away, so it is not later taken for an
            // echo.
            kom.Sleep(200);
            kom.ReadAvailable(buf);
            return true;
        }
    }
    return false;
}

void TLumFirmware::StepBoot() {
    TMKom& kom = runner_->Kom();
    // First assume the loader is already in BOOT and try to synchronise without parity.
    kom.SetParityNone();
    kom.Sleep(50);
    if (Synchronise()) {
        GoTo(Phase::Erase);
        return;
    }
    if (!Running()) return;
    // Otherwise ask the running firmware for its status, using space parity.
    kom.SetParitySpace();
    kom.Sleep(50);
    WriteText(StatusRequest);
    kom.Sleep(100);
    std::array<std::uint8_t, StatusRead> reply{};
    const int n = kom.ReadAvailable(reply);
    // The reply must start with '*'; its next two bytes are the status byte in hex.
    if (n < 1 || reply[0] != '*') {
        Fail(tr(texts::LumTransmissionFailed));
        return;
    }
    bool known = false;
    bool sigma = false;
    if (n >= 3 && hexDigit(reply[1]) >= 0 && hexDigit(reply[2]) >= 0) {
        const int t = hexDigit(reply[1]) * 16 + hexDigit(reply[2]);
        const int model = t & statusbyte::LumModelBits;
        // Known means a family bit is set and the model number is below 6. Model 0 is LUM Sigma,
        // which must match what the file names. A reply that is too short or not hex stays unknown
        // and fails as a mismatch.
        known = (t & statusbyte::FamilyBits) != 0 && model < LumModels;
        sigma = model == LumSigmaModel;
    }
    if (!known || sigma != lumSigma_) {
        Fail(tr(texts::FirmwareTypeMismatch));
        return;
    }
    // The status check passed: switch to BOOT, return to no parity, and synchronise again.
    WriteText(BootSwitchRequest);
    kom.Sleep(50);
    kom.SetParityNone();
    kom.Sleep(50);
    if (Synchronise()) {
        GoTo(Phase::Erase);
        return;
    }
    if (Running()) Fail(tr(texts::BootSwitchFailed));
}

bool TLumFirmware::EchoLine(std::string_view line, int polls) {
    TMKom& kom = runner_->Kom();
    std::array<std::uint8_t, EchoBuffer> buf{};
    // Stale input is read away first so that the echo starts at buf[0].
    kom.ReadAvailable(buf);
    WriteText(line);
    const std::size_t len = line.size();
    std::size_t got = 0;
    // Polls every 50 ms until the line and two more bytes are in, the buffer is full, or the polls
    // run out. 400 polls give the erase about 20 s, and 100 give a record about 5 s.
    for (int poll = 0; poll < polls && got < len + 2 && got < buf.size(); ++poll) {
        kom.Sleep(50);
        const int n = kom.ReadAvailable(std::span<std::uint8_t>(buf).subspan(got));
        if (n > 0) got += static_cast<std::size_t>(n);
        Pump();
        if (!Running()) return false;
    }
    if (got < len + 1) return false;
    // Acceptance rests on a '.' right after the echoed line or one byte later. A 44-character line
    // needs at least 45 bytes, with '.' at buf[44] or, given 46 bytes, at buf[45].
    return buf[len] == RecordAccepted || (got > len + 1 && buf[len + 1] == RecordAccepted);
}

bool TLumFirmware::SendLine(std::string_view line, int polls) {
    // A line that is not accepted is sent once more if the job is still running.
    if (EchoLine(line, polls)) return true;
    return Running() && EchoLine(line, polls);
}

void TLumFirmware::StepErase() {
    if (SendLine(BootEraseFlashRecord, ErasePolls)) {
        GoTo(Phase::Program);
        return;
    }
    if (Running()) Fail(tr(texts::LumTransmissionFailed));
}

void TLumFirmware::StepProgram() {
    // The gauge compares each record's address with the highest address the image uses.
    const std::int32_t highest = image_.highestUsed();
    BootBlocker blocker(image_);
    // All records go out in this one Step; a record that fails twice ends the job.
    while (auto record = blocker.next()) {
        runner_->SetPercent(bootGauge(record->address, highest));
        if (SendLine(record->text, RecordPolls)) continue;
        // Cancel ends the job for the person at once; the records stop with it.
        if (Running()) Fail(tr(texts::LumTransmissionFailed));
        return;
    }
    // After the last record the loader is told to start the firmware, and the image is freed.
    WriteText(bootStartFirmwareFrame());
    image_ = FirmwareImage();
    run_->result = TFirmwareResult::Success;
    runner_->SetPercent(100);
    runner_->EndSuccess();
    runner_->ShowMessage(MsgKind::Information, tr(texts::TitleDone), tr(texts::TransferSuccess));
}

}  // namespace kyr
