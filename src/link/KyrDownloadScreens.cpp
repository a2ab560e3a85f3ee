// The screens of a download to a KYR family terminal: each project screen compared with the
// terminal's screen of that number and written when it differs; the terminal's other screens
// overwritten with empty ones.
#include <algorithm>

#include "link/JobImages.h"
#include "link/JobTexts.h"
#include "link/KyrDownload.h"
#include "model/DataClass.h"

namespace kyr {

// ---- phase 11: screens ----------------------------------------------------------------------

void TKyrDownload::StartScreens() {
    // The counters reset, and the terminal's screen list is read first, using the firmware level
    // and memory selector.
    screenIndex_ = 0;
    deleteAt_ = 0;
    deleted_ = 0;
    screenStage_ = ScreenStage::List;
    screenList_.Start(facts_->firmware.level, facts_->terminal.selector);
}

// Picks the next project screen: skipped, compared with the terminal's, or written.
void TKyrDownload::ScreenNext() {
    const int level = facts_->firmware.level;
    while (screenIndex_ < project_->ScreenCount()) {
        TKyrScreen& screen = project_->Screen(screenIndex_);
        screenNumber_ = screen.Number();
        // Below firmware level 218, screen numbers above 199 are refused. An error is shown, the
        // job is marked partial with rcBadScreenNumber, and the next screen is tried.
        if (level < 218 && screenNumber_ > 199) {
            runner_->ShowMessage(
                MsgKind::Error, tr(texts::TitleError),
                std::string(tr(texts::BadScreenNumber)) + std::to_string(screenNumber_));
            if (!Running()) return;  // cancelled meanwhile
            runner_->SetPartial(rcBadScreenNumber);
            ++screenIndex_;
            continue;
        }
        // The terminal's copy is marked Dealt before the image is built, so the delete pass leaves
        // it alone even when that image fails or the screen turns out identical.
        const int listed = screenList_.Find(screenNumber_);
        if (listed >= 0)
            screenList_.Numbers()[static_cast<std::size_t>(listed)] = TScreenListReader::Dealt;
        TScreenImage image = BuildScreenImage(screen, level, facts_->firmware.extended);
        // A screen whose image cannot be built is skipped, and its problem code becomes the
        // partial result.
        if (!image.ok()) {
            runner_->SetPartial(static_cast<std::uint8_t>(image.problem));
            ++screenIndex_;
            continue;
        }
        screenImage_ = std::move(image.bytes);
        // A screen the terminal already lists is read back and compared first; one it lacks is
        // written at once. screenImage_ keeps the bytes for a write after a differing comparison.
        if (listed >= 0) {
            screenReader_.Start(screenNumber_, level, facts_->terminal.selector,
                                project_->TermFamily(), screenImage_);
            screenReader_.SendNow(runner_->Link());
            screenStage_ = ScreenStage::Compare;
        } else {
            screenWriter_.Start(screenImage_, facts_->terminal.selector, project_->TermFamily());
            screenWriter_.SendNow(runner_->Link());
            screenStage_ = ScreenStage::Write;
        }
        return;
    }
    // Once all project screens are handled, the delete pass begins, with the gauge turned black.
    screenStage_ = ScreenStage::Delete;
    runner_->SetGaugeColor(TGaugeColor::Black);
    ScreenDeleteNext();
}

// Overwrites the next terminal screen the project lacks with an empty screen.
void TKyrDownload::ScreenDeleteNext() {
    auto& numbers = screenList_.Numbers();
    // Progress runs over the whole list: with 5 numbers and 2 deleted it shows 40.
    if (!numbers.empty()) runner_->SetPercent(static_cast<int>(deleted_ * 100 / numbers.size()));
    while (deleteAt_ < numbers.size() && numbers[deleteAt_] == TScreenListReader::Dealt)
        ++deleteAt_;
    // When every listed number is Dealt, the gauge turns green at 100 and the final free-memory
    // phase starts.
    if (deleteAt_ >= numbers.size()) {
        runner_->SetGaugeColor(TGaugeColor::Green);
        runner_->SetPercent(100);
        GoTo(Phase::MemorySizeEnd);
        return;
    }
    screenNumber_ = numbers[deleteAt_];
    screenWriter_.Start(EmptyScreenImage(screenNumber_, facts_->firmware.level),
                        facts_->terminal.selector, project_->TermFamily());
    screenWriter_.SendNow(runner_->Link());
    screenStage_ = ScreenStage::DeleteWrite;
}

// After a screen was written: reports a refused close; false when the job ended.
bool TKyrDownload::ScreenWritten() {
    // Code 0 means accepted, codes 2 and 3 get their own texts, and any other code gets the
    // generic one. After the message the job is marked partial and goes on, unless it was
    // cancelled or the project's terminal is a KYR Mini.
    const std::uint8_t code = screenWriter_.CloseCode();
    if (code == 0) return true;
    const std::string number = std::to_string(screenNumber_);
    std::string text;
    if (code == 2)
        text = " " + number + std::string(tr(texts::ScreenExists));
    else if (code == 3)
        text = std::string(tr(texts::ScreenWord)) + number + std::string(tr(texts::HasBadFormat));
    else
        text = tr(texts::UnknownCloseError);
    runner_->ShowMessage(MsgKind::Error, tr(texts::TitleError), text);
    if (!Running()) return false;  // cancelled meanwhile
    runner_->SetPartial();
    // A KYR Mini cannot go on after a refused screen.
    if (isKyrMini(project_->TermType())) {
        runner_->EndFailed();
        return false;
    }
    return true;
}

void TKyrDownload::StepScreens() {
    switch (screenStage_) {
        case ScreenStage::List:
            if (screenList_.Step(runner_->Link()) != TPartResult::Done) return;
            screenStage_ = ScreenStage::Next;
            ScreenNext();
            return;
        case ScreenStage::Next:
            ScreenNext();
            return;
        case ScreenStage::Compare:
            StepScreenCompare();
            return;
        case ScreenStage::Write:
            StepScreenWrite(false);
            return;
        case ScreenStage::Delete:
            ScreenDeleteNext();
            return;
        case ScreenStage::DeleteWrite:
            StepScreenWrite(true);
            return;
        case ScreenStage::Done:
            return;
    }
}

void TKyrDownload::StepScreenCompare() {
    const TPartResult r = screenReader_.Step(runner_->Link());
    if (r == TPartResult::Busy) return;
    // A screen that is still busy waits. An identical screen advances without a write; a failed
    // read or a difference falls through to writing it.
    if (r == TPartResult::Done && !screenReader_.Differs()) {
        ++screenIndex_;
        runner_->SetPercent(screenIndex_ * 100 / std::max(1, project_->ScreenCount()));
        ScreenNext();
        return;
    }
    screenWriter_.Start(screenImage_, facts_->terminal.selector, project_->TermFamily());
    screenWriter_.SendNow(runner_->Link());
    screenStage_ = ScreenStage::Write;
}

// A project screen being written, or a leftover one overwritten with an empty screen.
void TKyrDownload::StepScreenWrite(bool deleting) {
    const auto r = screenWriter_.Step(runner_->Link());
    if (!deleting) {
        // Progress combines finished screens with the bytes sent of the current one: with 4
        // screens, index 1 and 500 of 1000 bytes, the result is (100+50)/4 = 37. The max(1, …)
        // guards keep a zero count or size from dividing by zero.
        const auto count = static_cast<std::size_t>(std::max(1, project_->ScreenCount()));
        const std::size_t size = std::max<std::size_t>(1, screenWriter_.Size());
        const std::size_t done = static_cast<std::size_t>(screenIndex_) * 100;
        runner_->SetPercent(
            static_cast<int>((done + screenWriter_.BytesSent() * 100 / size) / count));
    }
    if (r == TScreenWriter::Result::Busy) return;
    // Lack of room on the terminal ends the whole job, not just this screen.
    if (r == TScreenWriter::Result::NoSpace) {
        runner_->EndWithError(tr(texts::NoSpaceForScreen));
        return;
    }
    if (!ScreenWritten()) return;
    if (deleting) {
        // Marking the overwritten number keeps the next search from choosing it again.
        screenList_.Numbers()[deleteAt_] = TScreenListReader::Dealt;
        ++deleted_;
        ScreenDeleteNext();
        return;
    }
    ++screenIndex_;
    ScreenNext();
}

}  // namespace kyr
