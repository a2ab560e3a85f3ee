// Upload (terminal into a new project) and verify (terminal against the project): setup,
// communication table, EXD tables and screens, read with the same requests.
#include "link/UploadVerify.h"

#include <algorithm>

#include "link/CommTableForm.h"
#include "link/JobImages.h"
#include "link/JobTexts.h"
#include "link/LinkCommands.h"
#include "model/DataClass.h"

namespace kyr {

// Keeps the runner, facts and project by address, so all three must outlive the job. The same
// `verify` flag picks the check's purpose, so the check and the reads agree. `phase_` starts at
// Check, so the first calls to Step drive the terminal check.
TUploadVerify::TUploadVerify(TJobRunner& runner, TTransferFacts& facts, TKyrData& project,
                             bool verify)
    : runner_(&runner),
      facts_(&facts),
      project_(&project),
      verify_(verify),
      check_(runner, facts, project,
             verify ? TTerminalCheck::Purpose::Verify : TTerminalCheck::Purpose::Upload) {}

TJobPhase TUploadVerify::PhaseNumber() const {
    // During the check, progress reports the check's own sub-phase. After it, the enum value is
    // reported, which the header sets equal to jpSetup, jpCommTable and so on.
    if (phase_ == Phase::Check) return static_cast<TJobPhase>(check_.Current());
    return static_cast<TJobPhase>(phase_);
}

std::string_view TUploadVerify::Label() const { return PhaseLabel(PhaseNumber(), facts_->flash); }

// Enters a phase: prepares its first request.
void TUploadVerify::GoTo(Phase phase) {
    // The phase is stored before its request is prepared. The next Step therefore goes to the
    // handler that awaits that request.
    phase_ = phase;
    switch (phase) {
        // The check runs its own requests through check_.Step, so there is nothing to prepare
        // here.
        case Phase::Check:
            return;
        case Phase::Setup: {
            // A single ReadSetup command byte, expecting exactly TSetup::Size reply bytes.
            const std::uint8_t request[] = {cmd::ReadSetup};
            request_.Start(request, static_cast<int>(TSetup::Size));
            return;
        }
        case Phase::CommTable: {
            // The read command and reply length depend on the terminal type and firmware level.
            // The reply may therefore be shorter than the project's table image.
            const TCommTableForm form =
                CommTableForm(facts_->terminal.type, facts_->firmware.level);
            const std::uint8_t request[] = {form.readCommand};
            request_.Start(request, static_cast<int>(form.size));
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

void TUploadVerify::Step() {
    switch (phase_) {
        case Phase::Check:
            // The check returns true once it has finished, and only then does the setup read
            // begin.
            if (check_.Step()) GoTo(Phase::Setup);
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
    }
}

// A difference found by verify: OK goes on, Cancel ends the job. False when it ended.
bool TUploadVerify::Different(std::string_view text) {
    // The difference is recorded before asking, so it stays recorded whichever answer is given.
    runner_->SetDifferent();
    // OK continues only if the job was not stopped while the question was open.
    if (runner_->AskOkCancel(text) == Answer::Ok && Running()) return true;
    // The job is ended here only if nothing else has ended it already.
    if (Running()) runner_->EndFailed();
    return false;
}

// ---- phase 8: setup -------------------------------------------------------------------------

void TUploadVerify::StepSetup() {
    // Await is false until the whole reply has arrived, and Step is simply called again later.
    if (!runner_->Link().Await(request_)) return;
    const auto reply = request_.Reply().first<TSetup::Size>();
    if (!verify_) {
        // PlcFamily is derived from the setup's protocol, so it already reflects the terminal's
        // setup on the next line. With family 0, the upload ends here without reading the table,
        // EXD tables or screens.
        project_->SetSetupImage(reply);
        if (project_->PlcFamily() == 0) {
            FinishUpload();
            return;
        }
        GoTo(Phase::CommTable);
        return;
    }
    std::array<std::uint8_t, TSetup::Size> mine{};
    project_->GetSetupImage(mine);
    // A false result from Different means the user cancelled and the job has ended, so nothing
    // further is started.
    if (!std::equal(mine.begin(), mine.end(), reply.begin()) &&
        !Different(tr(texts::SetupDifferent)))
        return;
    // Without a protocol on either side there is nothing more to compare.
    if (reply[TSetup::ProtocolAt] == 0 && project_->Setup().Protocol() == 0) {
        FinishVerify();
        return;
    }
    GoTo(Phase::CommTable);
}

// ---- phase 9: communication table -----------------------------------------------------------

void TUploadVerify::StepCommTable() {
    if (!runner_->Link().Await(request_)) return;
    const auto reply = request_.Reply();
    std::array<std::uint8_t, TCommTable::Size> image{};
    project_->GetCommImage(image);
    if (!verify_) {
        // The reply overwrites only the front of the project's current image. Bytes past the reply
        // length keep their project values.
        std::copy(reply.begin(), reply.end(), image.begin());
        project_->SetCommImage(image);
    } else if (!std::equal(reply.begin(), reply.end(), image.begin()) &&
               !Different(tr(texts::ControlTableDifferent))) {
        return;
    }
    GoTo(Phase::ExdTables);
}

// ---- phase 10: EXD tables -------------------------------------------------------------------

void TUploadVerify::StartExd() {
    // For types without EXD tables nothing is sent, and the next Step passes straight on to the
    // screens.
    if (!hasExdTables(facts_->terminal.type)) {
        exdDone_ = true;
        return;
    }
    exdDone_ = false;
    exdReader_.Start(facts_->terminal.selector);
}

void TUploadVerify::StepExd() {
    if (exdDone_) {
        GoTo(Phase::Screens);
        return;
    }
    const TPartResult r = exdReader_.Step(runner_->Link());
    // Progress is refreshed on every step, including the list step.
    runner_->SetPercent(exdReader_.Percent());
    if (r == TPartResult::Busy) return;
    if (r == TPartResult::Listed) {
        // Listed arrives once, before the tables are read. Upload has nothing to check at that
        // point.
        if (!verify_) return;
        const auto& listed = exdReader_.Listed();
        // The list matches when the counts agree and every listed number is in the project. For
        // example, terminal 3,5 against project 3,7 has equal counts, but 5 is missing, so the
        // lists differ.
        const bool sameList =
            static_cast<int>(listed.size()) == project_->ExdCount() &&
            std::all_of(listed.begin(), listed.end(),
                        [&](std::uint8_t n) { return project_->IndexOfExdTable(n) >= 0; });
        if (!sameList) Different(tr(texts::ExdListDifferent));
        return;
    }
    // Records follow the list order, so index i pairs the record with Listed()[i].
    for (std::size_t i = 0; i < exdReader_.Records().size(); ++i) {
        const TExdRecord& record = exdReader_.Records()[i];
        if (!verify_) {
            // Positions marked 255 are skipped, so the upload adds only tables that hold data.
            if (record.number != TExdRecord::Unused) project_->AddExdTableFromImage(record.bytes);
            continue;
        }
        const std::uint8_t number = exdReader_.Listed()[i];
        const int index = project_->IndexOfExdTable(number);
        // A table the project lacks was already reported as a list difference, so it is not
        // reported twice.
        if (index < 0) continue;  // reported with the list
        Bytes mine(TExdTab::ImageSlotSize);
        project_->ExdTableImage(index, mine);
        // An unused record always counts as different. Otherwise the images are compared from byte
        // 1 onward, and the first byte of each buffer is left out.
        const bool same = record.number != TExdRecord::Unused &&
                          std::equal(mine.begin() + 1, mine.end(), record.bytes.begin() + 1);
        if (!same && !Different(std::string(tr(texts::ExdTableWord)) + std::to_string(number) +
                                std::string(tr(texts::IsDifferent))))
            return;
    }
    exdDone_ = true;
    GoTo(Phase::Screens);
}

// ---- phase 11: screens ----------------------------------------------------------------------

void TUploadVerify::StartScreens() {
    screenIndex_ = 0;
    screenStage_ = ScreenStage::List;
    // The firmware level decides whether the terminal's list is read with 8-bit or 16-bit screen
    // numbers.
    screenList_.Start(facts_->firmware.level, facts_->terminal.selector);
}

// Starts reading (upload) or comparing (verify) the next listed screen.
void TUploadVerify::ScreenNext() {
    const auto& numbers = screenList_.Numbers();
    const int level = facts_->firmware.level;
    // The loop starts at screenIndex_, so after each finished screen the next call resumes with
    // the following number. An empty list skips straight to the finish.
    while (static_cast<std::size_t>(screenIndex_) < numbers.size()) {
        screenNumber_ = numbers[static_cast<std::size_t>(screenIndex_)];
        // Progress is the share of screens already passed. For example, index 3 of 12 gives 25.
        runner_->SetPercent(static_cast<int>(screenIndex_ * 100 / numbers.size()));
        if (!verify_) {
            screenReader_.Start(screenNumber_, level, facts_->terminal.selector,
                                project_->TermFamily());
            // The request goes out at once; StepScreens then steps the reader until it completes.
            screenReader_.SendNow(runner_->Link());
            screenStage_ = ScreenStage::Read;
            return;
        }
        const int index = project_->IndexOfScreen(screenNumber_);
        if (index < 0) {  // reported with the list
            ++screenIndex_;
            continue;
        }
        // The project screen is turned into terminal form so that the reader can compare it with
        // what the terminal sends.
        TScreenImage image =
            BuildScreenImage(project_->Screen(index), level, facts_->firmware.extended);
        // A screen that cannot be built counts as a difference. After OK, the next screen is taken
        // without any request to the terminal.
        if (!image.ok()) {
            if (!Different(std::string(tr(texts::ScreenWord)) + std::to_string(screenNumber_) +
                           std::string(tr(texts::IsDifferent))))
                return;
            ++screenIndex_;
            continue;
        }
        screenReader_.Start(screenNumber_, level, facts_->terminal.selector, project_->TermFamily(),
                            std::move(image.bytes));
        screenReader_.SendNow(runner_->Link());
        screenStage_ = ScreenStage::Read;
        return;
    }
    runner_->SetPercent(100);
    if (verify_)
        FinishVerify();
    else
        FinishUpload();
}

void TUploadVerify::StepScreens() {
    if (screenStage_ == ScreenStage::List) {
        if (screenList_.Step(runner_->Link()) != TPartResult::Done) return;
        // The stage is switched before ScreenNext, because ScreenNext may itself finish the job.
        screenStage_ = ScreenStage::Read;
        if (verify_) {
            const auto& numbers = screenList_.Numbers();
            const bool sameList =
                static_cast<int>(numbers.size()) == project_->ScreenCount() &&
                std::all_of(numbers.begin(), numbers.end(),
                            [&](std::int32_t n) { return project_->IndexOfScreen(n) >= 0; });
            // Unlike the EXD list check, a cancel here stops before any screen is compared.
            if (!sameList && !Different(tr(texts::ScreenListDifferent))) return;
        }
        ScreenNext();
        return;
    }
    const TPartResult r = screenReader_.Step(runner_->Link());
    if (r == TPartResult::Busy) return;
    if (r == TPartResult::Failed) {
        // Any failed screen read ends the whole job with a transmission error.
        runner_->EndWithError(tr(texts::TransmissionFailed));
        return;
    }
    if (!verify_) {
        const Bytes& record = screenReader_.Record();
        // Records of ten bytes or less hold no screen (an empty screen deletes one).
        if (record.size() > 10 && !AddScreenFromImage(*project_, record, facts_->firmware.level)) {
            runner_->ShowMessage(MsgKind::Error, tr(texts::TitleError),
                                 std::string(tr(texts::ScreenWord)) +
                                     std::to_string(screenNumber_) +
                                     std::string(tr(texts::HasUnknownFormat)));
            // The message box can block while the job is cancelled, so the running state is
            // checked again after it.
            if (!Running()) return;  // cancelled meanwhile
            // The upload continues with the remaining screens but is marked as partial.
            runner_->SetPartial(rcUnknownFormat);
        }
    } else if (screenReader_.Differs() &&
               !Different(std::string(tr(texts::ScreenWord)) + std::to_string(screenNumber_) +
                          std::string(tr(texts::IsDifferent)))) {
        return;
    }
    // The index advances only after a screen is fully handled, so ScreenNext never repeats a
    // screen.
    ++screenIndex_;
    ScreenNext();
}

// ---- ends -----------------------------------------------------------------------------------

void TUploadVerify::FinishUpload() {
    // Both finishes set progress to 100 first. The upload then ends successfully and shows the
    // transfer result.
    runner_->SetPercent(100);
    runner_->EndSuccess();
    runner_->ShowTransferResult(false, 0, 0);
}

void TUploadVerify::FinishVerify() {
    runner_->SetPercent(100);
    // The title is taken before the job is ended. After EndSuccess, the runner's outcome decides
    // between the identical and not-identical message.
    const std::string title = project_->DisplayName();
    runner_->EndSuccess();
    if (runner_->Outcome().identical)
        runner_->ShowMessage(MsgKind::Information, title, tr(texts::ProgramIdentical));
    else
        runner_->ShowMessage(MsgKind::Warning, title, tr(texts::ProgramNotIdentical));
}

}  // namespace kyr
