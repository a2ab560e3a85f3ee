// The firmware job: checking the file, starting the update of its series, its result.
#include "link/FirmwareJob.h"

#include <fstream>
#include <iterator>

#include "image/FirmwareImage.h"
#include "image/HexTexts.h"
#include "link/FirmwareKyrM.h"
#include "link/FirmwareLum.h"
#include "link/JobTexts.h"
#include "link/KyrComm.h"
#include "model/UserDialog.h"

namespace kyr {

TFirmwareJob::TFirmwareJob(TKyrComm& comm)
    : runner_(&comm.Runner()), run_(std::make_shared<TFirmwareRun>()) {}

bool TFirmwareJob::Start(TFirmwareSeries series, const std::filesystem::path& file,
                         int comPort) {
    if (runner_->Phase() != jpIdle) {
        dialogs().beep();
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        showError(std::string(tr(texts::CannotOpenHexFile)) + file.string());
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return StartText(series, text, comPort);
}

bool TFirmwareJob::StartText(TFirmwareSeries series, std::string_view fileText, int comPort) {
    if (runner_->Phase() != jpIdle) {
        dialogs().beep();
        return false;
    }
    TFirmwareDescription description = DescribeFirmware(fileText, series);
    if (!description.recognised) {
        showError(description.text);
        return false;
    }
    FirmwareImage image;
    // The LUM loader erases its flash before the first record: a file that cannot be read
    // whole is refused before anything is sent.
    if (series == TFirmwareSeries::Lum && !readHexText(fileText, image).ok()) return false;

    run_->result = TFirmwareResult::None;
    started_ = false;
    TJobFlags flags;
    flags.firmware = true;
    if (!runner_->Begin(flags, texts::JobTitleFirmware, comPort)) return false;
    description_ = std::move(description);
    if (series == TFirmwareSeries::KyrSeriesM)
        runner_->Run(std::make_unique<TKyrFirmware>(*runner_, run_, description_, fileText));
    else
        runner_->Run(std::make_unique<TLumFirmware>(*runner_, run_, description_.lumSigma,
                                                    std::move(image)));
    started_ = true;
    return true;
}

TFirmwareResult TFirmwareJob::Result() const {
    if (run_->result != TFirmwareResult::None || !started_ || runner_->Flags().firmware)
        return run_->result;
    // Ended by Cancel or by the job's time-out.
    return runner_->Outcome().cancelled ? TFirmwareResult::Cancelled : TFirmwareResult::Failed;
}

}  // namespace kyr
