// Download to a KYR family terminal: memory clear and size, setup, communication table and
// EXD tables (the screens are in KyrDownloadScreens.cpp), each compared with what the
// terminal holds before it is written.
#include "link/KyrDownload.h"

#include <algorithm>

#include "link/CommTableForm.h"
#include "link/JobImages.h"
#include "link/JobTexts.h"
#include "link/LinkCommands.h"
#include "link/LumDownload.h"
#include "model/DataClass.h"

namespace kyr {

namespace {

// Reply length passed to request_.Start for the one-byte FreeMemory request, which both the
// MemorySize and MemorySizeEnd phases send.
constexpr int FreeMemoryReply = 18;

}  // namespace

// Only pointers to the runner, facts and project are kept, so all three must outlive the job. The
// terminal check is built for the Download purpose and runs first, because phase_ starts at Check.
TKyrDownload::TKyrDownload(TJobRunner& runner, TTransferFacts& facts, TKyrData& project)
    : runner_(&runner),
      facts_(&facts),
      project_(&project),
      check_(runner, facts, project, TTerminalCheck::Purpose::Download) {}

// While the check runs, the number reported is the check's own current phase. After that the Phase
// value is cast directly, because its members equal the jp constants.
TJobPhase TKyrDownload::PhaseNumber() const {
    if (phase_ == Phase::Check) return static_cast<TJobPhase>(check_.Current());
    return static_cast<TJobPhase>(phase_);
}

// The label also depends on the flash flag, so the same phase number can read differently on a
// flash terminal.
std::string_view TKyrDownload::Label() const { return PhaseLabel(PhaseNumber(), facts_->flash); }

// Enters a phase: prepares its first request.
void TKyrDownload::GoTo(Phase phase) {
    // Each case only builds and starts a request; the matching Step method awaits the reply on
    // later calls. Check and Clear start nothing here: the clear request is sent from StepClear,
    // guarded by clearSent_.
    phase_ = phase;
    switch (phase) {
        case Phase::Check:
            return;
        case Phase::Clear:
            clearSent_ = false;
            return;
        // Both free-memory phases send the same request. They differ only in which Step method
        // reads the reply and which error text a failed flash status gives.
        case Phase::MemorySize:
        case Phase::MemorySizeEnd: {
            const std::uint8_t request[] = {cmd::FreeMemory};
            request_.Start(request, FreeMemoryReply);
            return;
        }
        // The request is the WriteSetup code followed by TSetup::Size bytes, which the project
        // writes straight into the buffer just after the code byte.
        case Phase::Setup: {
            Bytes request(1 + TSetup::Size);
            request[0] = cmd::WriteSetup;
            project_->GetSetupImage(
                std::span<std::uint8_t, TSetup::Size>(request.data() + 1, TSetup::Size));
            request_.Start(request, link::AckReply);
            return;
        }
        // The write command and byte count depend on the terminal type and firmware level. The
        // full TCommTable::Size image is built, but only its first form.size bytes follow the
        // command.
        case Phase::CommTable: {
            const TCommTableForm form =
                CommTableForm(facts_->terminal.type, facts_->firmware.level);
            std::array<std::uint8_t, TCommTable::Size> image{};
            project_->GetCommImage(image);
            Bytes request{form.writeCommand};
            request.insert(request.end(), image.begin(),
                           image.begin() + static_cast<std::ptrdiff_t>(form.size));
            request_.Start(request, link::AckReply);
            return;
        }
        case Phase::ExdTables:
            StartExd();
            return;
        case Phase::Screens:
            StartScreens();
            return;
    }
}

// Handlers return early while a reply is pending, so repeated calls move the download forward. The
// order is Check, Clear, MemorySize, Setup, then either MemorySizeEnd directly or CommTable,
// ExdTables, Screens and MemorySizeEnd.
void TKyrDownload::Step() {
    switch (phase_) {
        case Phase::Check:
            // The download moves on to clearing memory only once the check reports it has
            // finished.
            if (check_.Step()) GoTo(Phase::Clear);
            return;
        case Phase::Clear:
            StepClear();
            return;
        case Phase::MemorySize:
            StepMemorySize();
            return;
        case Phase::Setup:
            StepSetup();
            return;
        case Phase::CommTable:
            StepCommTable();
            return;
        case Phase::ExdTables:
            StepExd();
            return;
        case Phase::Screens:
            StepScreens();
            return;
        case Phase::MemorySizeEnd:
            StepMemorySizeEnd();
            return;
    }
}

// ---- phase 6: clear -------------------------------------------------------------------------

void TKyrDownload::StepClear() {
    if (facts_->terminal.IsLum()) {
        // A LUM terminal is not cleared here. A TLumDownload on the same runner, facts and project
        // takes over, and this job does nothing more.
        runner_->HandOver(std::make_unique<TLumDownload>(*runner_, *facts_, *project_));
        return;
    }
    // The clear request is started on the first call only; later calls just await its
    // acknowledgement.
    if (!clearSent_) {
        const std::uint8_t request[] = {cmd::ClearMemory, facts_->terminal.selector};
        request_.Start(request, link::AckReply);
        clearSent_ = true;
    }
    // A flash erase keeps the terminal silent for a while: only its first tick counts.
    TJobLink& link = runner_->Link();
    // Non-flash terminals always use the counted wait. A flash terminal uses it only while the
    // runner's timeout is zero, and AwaitUncounted after that.
    const bool counted = !facts_->flash || runner_->Timeout().IsZero();
    if (!(counted ? link.Await(request_) : link.AwaitUncounted(request_))) return;
    GoTo(Phase::MemorySize);
}

// ---- phase 7: free memory -------------------------------------------------------------------

void TKyrDownload::StepMemorySize() {
    if (!runner_->Link().Await(request_)) return;
    const auto reply = request_.Reply();
    // On a flash terminal the first reply byte is a status. A nonzero value ends the job with an
    // error, and free memory is not recorded.
    if (facts_->flash && reply[0] != 0) {
        runner_->EndWithError(tr(texts::CannotEraseFlash));
        return;
    }
    // freeBefore is kept in the shared facts so that StepMemorySizeEnd can work out how much the
    // download used.
    facts_->freeBefore = FreeMemory(reply, facts_->terminal);
    GoTo(Phase::Setup);
}

// ---- phases 8 and 9: setup and communication table ------------------------------------------

void TKyrDownload::StepSetup() {
    if (!runner_->Link().Await(request_)) return;
    // A project whose PlcFamily is 0 sends no communication table, EXD tables or screens and goes
    // straight to the final memory size.
    GoTo(project_->PlcFamily() == 0 ? Phase::MemorySizeEnd : Phase::CommTable);
}

void TKyrDownload::StepCommTable() {
    if (!runner_->Link().Await(request_)) return;
    GoTo(Phase::ExdTables);
}

// ---- phase 10: EXD tables -------------------------------------------------------------------

void TKyrDownload::StartExd() {
    // The counters reset on every entry. A terminal type without EXD tables is set to Done, which
    // StepExd turns into the screens phase on its next call.
    exdIndex_ = 0;
    exdRemoved_ = 0;
    exdRemoveAt_ = 0;
    if (!hasExdTables(facts_->terminal.type)) {
        exdStage_ = ExdStage::Done;
        return;
    }
    exdStage_ = ExdStage::Reading;
    // The terminal's records are read first, so that tables it already holds can be skipped and
    // the leftover ones overwritten.
    exdReader_.Start(facts_->terminal.selector);
}

// Returns true with a write started for the first remaining project table that differs from the
// terminal's. Identical tables are skipped by advancing exdIndex_, and the result is false once
// every table is past.
bool TKyrDownload::ExdWriteNext() {
    auto& records = exdReader_.Records();
    while (exdIndex_ < project_->ExdCount()) {
        Bytes request(TExdTab::ImageSlotSize);
        project_->ExdTableImage(exdIndex_, request);
        request[0] = cmd::WriteExd;
        // Byte 0 now holds the command and byte 1 the table number, so the comparison below runs
        // from offset 1 on.
        const std::uint8_t number = request[1];
        bool same = false;
        // Every record of that number is dealt with, so none is removed afterwards.
        for (TExdRecord& r : records) {
            if (r.number != number) continue;
            r.number = TExdRecord::Unused;
            // Each matching record is marked Unused so that ExdRemoveNext passes over it. same
            // turns true if any of them equals the image from offset 1 on; for example, two
            // records numbered 5 with only the second identical means both are marked and nothing
            // is sent.
            same = same || std::equal(request.begin() + 1, request.end(), r.bytes.begin() + 1);
        }
        if (!same) {
            request_.Start(request, link::AckReply);
            return true;
        }
        ++exdIndex_;
    }
    return false;
}

// Finds the next terminal record that no project table matched and writes over it with the image
// NewExdTableImage builds for that number. Returns false when the records run out.
bool TKyrDownload::ExdRemoveNext() {
    auto& records = exdReader_.Records();
    while (exdRemoveAt_ < records.size() && records[exdRemoveAt_].number == TExdRecord::Unused)
        ++exdRemoveAt_;
    if (exdRemoveAt_ >= records.size()) return false;
    Bytes request(TExdTab::ImageSlotSize);
    project_->NewExdTableImage(records[exdRemoveAt_].number, request);
    request[0] = cmd::WriteExd;
    request_.Start(request, link::AckReply);
    return true;
}

void TKyrDownload::StepExd() {
    const int tables = project_->ExdCount();
    // The stages fall through, so a finished stage starts the next one in the same call: finished
    // reading with nothing to write and nothing to remove reaches GoTo(Screens) at once.
    switch (exdStage_) {
        case ExdStage::Reading: {
            const TPartResult r = exdReader_.Step(runner_->Link());
            runner_->SetPercent(exdReader_.Percent());
            if (r != TPartResult::Done) return;
            exdStage_ = ExdStage::Writing;
            [[fallthrough]];
        }
        case ExdStage::Writing:
            if (ExdWriteNext()) {
                exdStage_ = ExdStage::Sending;
                return;
            }
            exdStage_ = ExdStage::Removing;
            [[fallthrough]];
        case ExdStage::Removing:
            if (ExdRemoveNext()) {
                exdStage_ = ExdStage::RemoveSending;
                return;
            }
            exdStage_ = ExdStage::Done;
            [[fallthrough]];
        case ExdStage::Done:
            GoTo(Phase::Screens);
            return;
        case ExdStage::Sending:
            if (!runner_->Link().Await(request_)) return;
            ++exdIndex_;
            // With 4 tables, the second finished write gives 2*100/4 = 50 percent.
            runner_->SetPercent(tables > 0 ? exdIndex_ * 100 / tables : 100);
            exdStage_ = ExdStage::Writing;
            return;
        case ExdStage::RemoveSending: {
            if (!runner_->Link().Await(request_)) return;
            auto& records = exdReader_.Records();
            // Marking the record lets the next search move past it.
            records[exdRemoveAt_].number = TExdRecord::Unused;
            ++exdRemoved_;
            // The divisor counts all terminal records, including those matched earlier: 3 removed
            // out of 10 gives 30.
            runner_->SetPercent(static_cast<int>(exdRemoved_ * 100 / records.size()));
            exdStage_ = ExdStage::Removing;
            return;
        }
    }
}

// ---- phase 12: free memory after the download -----------------------------------------------

void TKyrDownload::StepMemorySizeEnd() {
    if (!runner_->Link().Await(request_)) return;
    const auto reply = request_.Reply();
    // A nonzero status here means writing to flash failed, so no usage is computed.
    if (facts_->flash && reply[0] != 0) {
        runner_->EndWithError(tr(texts::ErrorWritingFlash));
        return;
    }
    TTransferFacts& f = *facts_;
    f.freeAfter = FreeMemory(reply, f.terminal);
    // A terminal that reports more room after the download than before used none.
    f.used = f.freeBefore > f.freeAfter ? f.freeBefore - f.freeAfter : 0;
    // Rounds to the nearest percent: with freeBefore 1000 and used 333, (33300+500)/1000 gives 33.
    // The 64-bit product keeps used*100 from overflowing, and freeBefore 0 gives 0.
    f.usedPercent =
        f.freeBefore == 0
            ? 0
            : static_cast<int>((std::uint64_t{f.used} * 100 + f.freeBefore / 2) / f.freeBefore);
    // The job is ended as a success before the used amount and percentage are shown.
    runner_->EndSuccess();
    runner_->ShowTransferResult(true, facts_->used, facts_->usedPercent);
}

}  // namespace kyr
