/*
 * Starts the three transfer jobs on one runner and collects their end in the idle pass. Each start
 * checks that the runner is idle, calls Begin, then passes the job to Run: TKyrDownload, or
 * TUploadVerify with true for verify and false for upload. An upload keeps its fresh project in
 * uploaded_ while the job fills it.
 */
#include "link/KyrComm.h"

#include "link/JobTexts.h"
#include "link/KyrDownload.h"
#include "link/UploadVerify.h"
#include "model/DataClass.h"
#include "model/UserDialog.h"

namespace kyr {

TKyrComm::TKyrComm(TMKom& kom, TProgressView& progress) : runner_(kom, progress) {}

TKyrComm::~TKyrComm() = default;

// Download and verify work on the active project; it must be there before anything starts.
bool TKyrComm::StartOnProject(TKyrData* project, TJobFlags flags, const Text3& title,
                              int comPort) {
    // Checked before the project, so a busy runner beeps even when no project is given.
    if (runner_.Phase() != jpIdle) {
        dialogs().beep();
        return false;
    }
    if (project == nullptr) {
        showError(tr(texts::NoKyrDataSelected));
        return false;
    }
    if (!runner_.Begin(flags, title, comPort)) return false;
    if (flags.download)
        runner_.Run(std::make_unique<TKyrDownload>(runner_, facts_, *project));
    else
        runner_.Run(std::make_unique<TUploadVerify>(runner_, facts_, *project, true));
    return true;
}

bool TKyrComm::StartDownload(TKyrData* project, int comPort) {
    TJobFlags flags;
    flags.download = true;
    return StartOnProject(project, flags, texts::JobTitleDownload, comPort);
}

bool TKyrComm::StartVerify(TKyrData* project, int comPort) {
    TJobFlags flags;
    flags.verify = true;
    return StartOnProject(project, flags, texts::JobTitleVerify, comPort);
}

bool TKyrComm::StartUpload(std::unique_ptr<TKyrData> fresh, int comPort) {
    if (runner_.Phase() != jpIdle) {
        dialogs().beep();
        return false;
    }
    // A null project is refused without a message.
    if (!fresh) return false;
    TJobFlags flags;
    flags.upload = true;
    if (!runner_.Begin(flags, texts::JobTitleUpload, comPort)) return false;
    // Stored before the job is built, since the job is given *uploaded_.
    uploaded_ = std::move(fresh);
    runner_.Run(std::make_unique<TUploadVerify>(runner_, facts_, *uploaded_, false));
    return true;
}

TJobEnd TKyrComm::IdlePass() {
    TJobEnd end;
    // Read before Tidy, which returns the phase to idle.
    const bool success = runner_.Phase() == jpFinished;
    if (!runner_.Tidy()) return end;
    end.ended = true;
    end.success = success;
    if (end.success && uploaded_) end.uploaded = std::move(uploaded_);
    // uploaded_ ends empty either way; after a failed upload the partly filled project is
    // destroyed here.
    uploaded_.reset();
    return end;
}

}  // namespace kyr
