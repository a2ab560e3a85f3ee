// Download to a KYR family terminal: memory clear and size, setup, communication table, EXD
// tables and screens, each compared with what the terminal holds before it is written.
#include <algorithm>

#include "link/CommTableForm.h"
#include "link/JobImages.h"
#include "link/JobTexts.h"
#include "link/KyrComm.h"
#include "link/LinkCommands.h"
#include "model/DataClass.h"

namespace kyr {

// ---- phase 6: clear -------------------------------------------------------------------------

void TKyrComm::StartClear() { clearSent_ = false; }

// Runs on every tick until the clear is acknowledged; LUM terminals have no clear step here and go
// over to their own path.
void TKyrComm::StepClear() {
    if (terminal_.IsLum()) {
        GoTo(jpLumStart);
        return;
    }
    // StartClear resets clearSent_, so the clear request is queued once per phase rather than
    // again on each tick that is still waiting for its acknowledge.
    if (!clearSent_) {
        const std::uint8_t request[] = {cmd::ClearMemory, terminal_.selector};
        request_.Start(request, link::AckReply);
        clearSent_ = true;
    }
    // A flash erase keeps the terminal silent for a while: only its first tick counts.
    const bool counted = !flash_ || timeout_.IsZero();
    // Await returns false while the reply is still due, so the step just returns and is called
    // again on a later tick.
    if (!(counted ? link_.Await(request_) : link_.AwaitUncounted(request_))) return;
    GoTo(jpMemorySize);
}

// ---- phase 7: free memory -------------------------------------------------------------------

void TKyrComm::StartMemorySize() {
    const std::uint8_t request[] = {cmd::FreeMemory};
    // The free-memory reply is a fixed 18 bytes; the same request closes the download in phase 12.
    request_.Start(request, 18);
}

void TKyrComm::StepMemorySize() {
    if (!link_.Await(request_)) return;
    const auto reply = request_.Reply();
    // When flash is in use, a nonzero first reply byte ends the job before any setup is written.
    if (flash_ && reply[0] != 0) {
        EndWithError(tr(texts::CannotEraseFlash));
        return;
    }
    // Kept so that phase 12 can work out how much memory the download used.
    freeBefore_ = FreeMemory(reply, terminal_);
    GoTo(jpSetup);
}

// ---- phase 8: setup -------------------------------------------------------------------------

void TKyrComm::StartSetupWrite() {
    Bytes request(1 + TSetup::Size);
    request[0] = cmd::WriteSetup;
    // The setup image is written straight into the request behind the command byte, so the buffer
    // must be exactly 1 + TSetup::Size long.
    project_->GetSetupImage(std::span<std::uint8_t, TSetup::Size>(request.data() + 1, TSetup::Size));
    request_.Start(request, link::AckReply);
}

void TKyrComm::StepSetupWrite() {
    if (!link_.Await(request_)) return;
    // A project with PLC family 0 skips the communication table, EXD tables and screens and goes
    // straight to the closing memory read.
    GoTo(project_->PlcFamily() == 0 ? jpMemorySizeEnd : jpCommTable);
}

// ---- phase 9: communication table -----------------------------------------------------------

void TKyrComm::StartCommWrite() {
    const TCommTableForm form = CommTableForm(terminal_.type, firmware_.level);
    std::array<std::uint8_t, TCommTable::Size> image{};
    project_->GetCommImage(image);
    Bytes request{form.writeCommand};
    // Only form.size bytes of the full image are sent: 32 for a Grand, 24 for a KYRB or KYRC from
    // LongCommTableLevel, otherwise 20.
    request.insert(request.end(), image.begin(), image.begin() + static_cast<std::ptrdiff_t>(form.size));
    request_.Start(request, link::AckReply);
}

void TKyrComm::StepCommWrite() {
    if (!link_.Await(request_)) return;
    GoTo(jpExdTables);
}

// ---- phase 10: EXD tables -------------------------------------------------------------------

void TKyrComm::StartExdDownload() {
    exdIndex_ = 0;
    exdRemoved_ = 0;
    exdRemoveAt_ = 0;
    // With no EXD tables, the first step finds Done and moves straight on to the screens.
    if (!hasExdTables(terminal_.type)) {
        exdStage_ = ExdStage::Done;
        return;
    }
    exdStage_ = ExdStage::Reading;
    // The terminal's EXD records are read first, so that each project table can be compared with
    // them.
    exdReader_.Start(terminal_.selector);
}

// Returns true once a write of the table at exdIndex_ has been started, and false when no project
// table is left to write; exdIndex_ only moves on after the write is acknowledged, or here when a
// table matches.
bool TKyrComm::ExdWriteNext() {
    auto& records = exdReader_.Records();
    while (exdIndex_ < project_->ExdCount()) {
        Bytes request(TExdTab::ImageSlotSize);
        project_->ExdTableImage(exdIndex_, request);
        // The image's first byte is replaced by the command, and its second byte holds the table
        // number, which is used to match the terminal's records.
        request[0] = cmd::WriteExd;
        const std::uint8_t number = request[1];
        bool same = false;
        // Every record of that number is dealt with, so none is removed afterwards.
        for (TExdRecord& r : records) {
            if (r.number != number) continue;
            // Marking the record Unused keeps the remove pass from clearing a table the project
            // still has, even when its content differs and is about to be rewritten.
            r.number = TExdRecord::Unused;
            // Bytes after the command position are compared, so a table that matches any terminal
            // record of its number is not written again.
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

// Terminal records still numbered after the write pass are tables the project lacks; each one is
// overwritten with a new table image of the same number.
bool TKyrComm::ExdRemoveNext() {
    auto& records = exdReader_.Records();
    while (exdRemoveAt_ < records.size() && records[exdRemoveAt_].number == TExdRecord::Unused)
        ++exdRemoveAt_;
    // exdRemoveAt_ is not advanced here; after the acknowledge, RemoveSending marks the record
    // Unused, and the skip loop then passes it.
    if (exdRemoveAt_ >= records.size()) return false;
    Bytes request(TExdTab::ImageSlotSize);
    project_->NewExdTableImage(records[exdRemoveAt_].number, request);
    request[0] = cmd::WriteExd;
    request_.Start(request, link::AckReply);
    return true;
}

void TKyrComm::StepExdDownload() {
    const int tables = project_->ExdCount();
    switch (exdStage_) {
        case ExdStage::Reading: {
            const TPartResult r = exdReader_.Step(link_);
            SetPercent(exdReader_.Percent());
            if (r != TPartResult::Done) return;
            exdStage_ = ExdStage::Writing;
            // The fall-throughs let a single tick go from the end of reading to the first write,
            // or on to the screens when nothing needs writing or removing.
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
            GoTo(jpScreens);
            return;
        case ExdStage::Sending:
            if (!link_.Await(request_)) return;
            ++exdIndex_;
            // With 4 project tables, the third acknowledge gives 3 * 100 / 4 = 75; with no tables
            // the division is avoided and 100 is shown.
            SetPercent(tables > 0 ? exdIndex_ * 100 / tables : 100);
            exdStage_ = ExdStage::Writing;
            return;
        case ExdStage::RemoveSending: {
            if (!link_.Await(request_)) return;
            auto& records = exdReader_.Records();
            records[exdRemoveAt_].number = TExdRecord::Unused;
            ++exdRemoved_;
            // The count is measured against every record that was read, matched ones included;
            // records cannot be empty here, because a removal was started from it.
            SetPercent(static_cast<int>(exdRemoved_ * 100 / records.size()));
            exdStage_ = ExdStage::Removing;
            return;
        }
    }
}

// ---- phase 11: screens ----------------------------------------------------------------------

void TKyrComm::StartScreenDownload() {
    screenIndex_ = 0;
    deleteAt_ = 0;
    deleted_ = 0;
    screenStage_ = ScreenStage::List;
    // The terminal's screen list is read first, so that screens it already holds can be compared
    // and the ones the project lacks can be deleted.
    screenList_.Start(firmware_.level, terminal_.selector);
}

// Picks the next project screen: skipped, compared with the terminal's, or written.
void TKyrComm::ScreenDownloadNext() {
    const int level = firmware_.level;
    while (screenIndex_ < project_->ScreenCount()) {
        TKyrScreen& screen = project_->Screen(screenIndex_);
        screenNumber_ = screen.Number();
        // Firmware below level 218 takes screen numbers up to 199 only; a higher number is
        // reported and skipped, and the download is marked partial.
        if (level < 218 && screenNumber_ > 199) {
            ShowMessage(MsgKind::Error, tr(texts::TitleError),
                        std::string(tr(texts::BadScreenNumber)) + std::to_string(screenNumber_));
            if (!flags_.download) return;  // cancelled meanwhile
            SetPartial(rcBadScreenNumber);
            ++screenIndex_;
            continue;
        }
        const int listed = screenList_.Find(screenNumber_);
        // The listed screen is marked dealt before its image is built, so a screen that fails to
        // build is still kept out of the delete pass.
        if (listed >= 0) screenList_.Numbers()[static_cast<std::size_t>(listed)] = TScreenListReader::Dealt;
        TScreenImage image = BuildScreenImage(screen, level, firmware_.extended);
        if (!image.ok()) {
            // A screen whose image cannot be built is skipped, and its problem code is recorded as
            // a partial result.
            SetPartial(static_cast<std::uint8_t>(image.problem));
            ++screenIndex_;
            continue;
        }
        screenImage_ = std::move(image.bytes);
        // A screen the terminal already has is read back and compared first; a new one is written
        // directly. SendNow puts the first request on the line without waiting for the next tick.
        if (listed >= 0) {
            screenReader_.Start(screenNumber_, level, terminal_.selector, project_->TermFamily(),
                                screenImage_);
            screenReader_.SendNow(link_);
            screenStage_ = ScreenStage::Compare;
        } else {
            screenWriter_.Start(screenImage_, terminal_.selector, project_->TermFamily());
            screenWriter_.SendNow(link_);
            screenStage_ = ScreenStage::Write;
        }
        return;
    }
    // When every project screen is handled, the pass over terminal screens the project lacks
    // begins, with the gauge shown in black.
    screenStage_ = ScreenStage::Delete;
    progress_->SetGaugeColor(TGaugeColor::Black);
    ScreenDeleteNext();
}

// Overwrites the next terminal screen the project lacks with an empty screen.
void TKyrComm::ScreenDeleteNext() {
    auto& numbers = screenList_.Numbers();
    // With 5 listed screens and 2 deleted, the gauge shows 40.
    if (!numbers.empty()) SetPercent(static_cast<int>(deleted_ * 100 / numbers.size()));
    while (deleteAt_ < numbers.size() && numbers[deleteAt_] == TScreenListReader::Dealt) ++deleteAt_;
    // Once no screen is left undealt, the gauge turns green at 100 and the job moves to the
    // closing memory read.
    if (deleteAt_ >= numbers.size()) {
        progress_->SetGaugeColor(TGaugeColor::Green);
        SetPercent(100);
        GoTo(jpMemorySizeEnd);
        return;
    }
    screenNumber_ = numbers[deleteAt_];
    // An empty screen image of the same number takes the place of the terminal's screen.
    screenWriter_.Start(EmptyScreenImage(screenNumber_, firmware_.level), terminal_.selector,
                        project_->TermFamily());
    screenWriter_.SendNow(link_);
    screenStage_ = ScreenStage::DeleteWrite;
}

// After a screen was written: reports a refused close; false when the job ended.
bool TKyrComm::ScreenWritten() {
    const std::uint8_t code = screenWriter_.CloseCode();
    // Close code 0 means the terminal took the screen; codes 2 and 3 get their own message, and
    // any other code a general one.
    if (code == 0) return true;
    const std::string number = std::to_string(screenNumber_);
    std::string text;
    if (code == 2)
        text = " " + number + std::string(tr(texts::ScreenExists));
    else if (code == 3)
        text = std::string(tr(texts::ScreenWord)) + number + std::string(tr(texts::HasBadFormat));
    else
        text = tr(texts::UnknownCloseError);
    ShowMessage(MsgKind::Error, tr(texts::TitleError), text);
    if (!flags_.download) return false;  // cancelled meanwhile
    // Any other terminal type goes on after a refused screen, but the download counts as partial.
    partial_ = true;
    // A KYR Mini cannot go on after a refused screen.
    if (isKyrMini(project_->TermType())) {
        EndFailed();
        return false;
    }
    return true;
}

void TKyrComm::StepScreenDownload() {
    switch (screenStage_) {
        case ScreenStage::List:
            // The list reader is stepped until it finishes, and then the first project screen is
            // picked on the same tick.
            if (screenList_.Step(link_) != TPartResult::Done) return;
            screenStage_ = ScreenStage::Next;
            ScreenDownloadNext();
            return;
        case ScreenStage::Next:
            ScreenDownloadNext();
            return;
        case ScreenStage::Compare: {
            const TPartResult r = screenReader_.Step(link_);
            if (r == TPartResult::Busy) return;
            // Only a finished read that matches skips the write; a read that differs or ends
            // without Done falls through to writing the screen.
            if (r == TPartResult::Done && !screenReader_.Differs()) {
                ++screenIndex_;
                SetPercent(screenIndex_ * 100 / std::max(1, project_->ScreenCount()));
                ScreenDownloadNext();
                return;
            }
            screenWriter_.Start(screenImage_, terminal_.selector, project_->TermFamily());
            screenWriter_.SendNow(link_);
            screenStage_ = ScreenStage::Write;
            return;
        }
        case ScreenStage::Write: {
            const auto r = screenWriter_.Step(link_);
            const int count = std::max(1, project_->ScreenCount());
            const std::size_t size = std::max<std::size_t>(1, screenWriter_.Size());
            // Whole screens done count 100 each, plus the share of the current one: at screen
            // index 2 of 4 with 50 of 200 bytes sent, (200 + 25) / 4 gives 56.
            SetPercent(static_cast<int>(
                (static_cast<std::size_t>(screenIndex_) * 100 + screenWriter_.BytesSent() * 100 / size) /
                static_cast<std::size_t>(count)));
            if (r == TScreenWriter::Result::Busy) return;
            // A terminal that has no room for a screen ends the whole job, whether the screen is a
            // project screen or an empty one written to delete.
            if (r == TScreenWriter::Result::NoSpace) {
                EndWithError(tr(texts::NoSpaceForScreen));
                return;
            }
            // A false result means the job has already ended, by a cancel or a KYR Mini failure,
            // so nothing more may be started.
            if (!ScreenWritten()) return;
            ++screenIndex_;
            ScreenDownloadNext();
            return;
        }
        case ScreenStage::Delete:
            ScreenDeleteNext();
            return;
        case ScreenStage::DeleteWrite: {
            const auto r = screenWriter_.Step(link_);
            if (r == TScreenWriter::Result::Busy) return;
            if (r == TScreenWriter::Result::NoSpace) {
                EndWithError(tr(texts::NoSpaceForScreen));
                return;
            }
            if (!ScreenWritten()) return;
            // The number is marked dealt even when the close was refused, so the scan moves past
            // it and the pass cannot loop on it.
            screenList_.Numbers()[deleteAt_] = TScreenListReader::Dealt;
            ++deleted_;
            ScreenDeleteNext();
            return;
        }
        case ScreenStage::Done:
            return;
    }
}

// ---- phase 12: free memory after the download -----------------------------------------------

void TKyrComm::StartMemorySizeEnd() {
    const std::uint8_t request[] = {cmd::FreeMemory};
    request_.Start(request, 18);
}

void TKyrComm::StepMemorySizeEnd() {
    if (!link_.Await(request_)) return;
    const auto reply = request_.Reply();
    // The same flash check as in phase 7, now reporting a failed write.
    if (flash_ && reply[0] != 0) {
        EndWithError(tr(texts::ErrorWritingFlash));
        return;
    }
    freeAfter_ = FreeMemory(reply, terminal_);
    // A terminal that reports more room after the download than before used none.
    used_ = freeBefore_ > freeAfter_ ? freeBefore_ - freeAfter_ : 0;
    // Rounded to the nearest percent and widened to 64 bits so that used_ * 100 cannot overflow:
    // 2000 used of 3000 free gives (200000 + 1500) / 3000 = 67; no free memory before gives 0.
    usedPercent_ = freeBefore_ == 0
                       ? 0
                       : static_cast<int>((static_cast<std::uint64_t>(used_) * 100 + freeBefore_ / 2) /
                                          freeBefore_);
    EndSuccess();
    ShowResult(true);
}

}  // namespace kyr
