/*
 * Ties the job's link steps to the port and to the job's time-out, and builds the memory block
 * requests. Await and AwaitUncounted each advance a TLinkStep by one step. On completion both
 * restart the time-out and add the request and reply sizes to the payload. Only Await charges an
 * unanswered step to the time-out, and only while tick_ is set.
 */
#include "link/JobLink.h"

#include "link/LinkCommands.h"
#include "model/TermTypes.h"

namespace kyr {

bool TJobLink::completed(TLinkStep& step) {
    timeout_->Reset();
    payload_ += step.Request().size() + step.Reply().size();
    return true;
}

bool TJobLink::Await(TLinkStep& step) {
    if (step.Step(*kom_)) return completed(step);
    // After SetTick(false), waiting costs no time.
    if (tick_) timeout_->Tick();
    return false;
}

bool TJobLink::AwaitUncounted(TLinkStep& step) {
    if (step.Step(*kom_)) return completed(step);
    return false;
}

TBankAddress MapBankAddress(int family, std::uint8_t bank, std::uint16_t address,
                            std::uint32_t offset) {
    // Address plus offset, cut to 16 bits for the plain case below.
    const std::uint32_t plain = address + offset;
    if (bank == 0 || family != termfamily::KyrBC) return {bank, static_cast<std::uint16_t>(plain)};
    // KYRB and KYRC reach their banks as 16 KB windows from 0x8000, four to a bank byte.
    const std::uint32_t window = static_cast<std::uint32_t>((bank - 1) % 4) * 0x4000u;
    return {static_cast<std::uint8_t>((bank - 1) / 4),
            static_cast<std::uint16_t>(plain - 0x8000u + window)};
}

namespace {

void appendU16be(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

}  // namespace

Bytes ReadBlockRequest(int family, std::uint8_t bank, std::uint16_t address,
                       std::uint32_t offset, std::size_t count) {
    const TBankAddress where = MapBankAddress(family, bank, address, offset);
    // A read count goes out as count minus one, so 128 becomes 127; a write sends its data size
    // plus one instead.
    const auto countByte = static_cast<std::uint8_t>(count - 1);
    Bytes out;
    // Bank 0 takes the plain command with no bank byte. In both cases the address follows
    // big-endian.
    if (bank == 0) {
        out = {cmd::ReadBlock, countByte};
    } else {
        out = {cmd::ReadBankBlock, countByte, where.bankByte};
    }
    appendU16be(out, where.address);
    return out;
}

Bytes WriteBlockRequest(int family, std::uint8_t bank, std::uint16_t address,
                        std::uint32_t offset, std::span<const std::uint8_t> data) {
    const TBankAddress where = MapBankAddress(family, bank, address, offset);
    const auto countByte = static_cast<std::uint8_t>(data.size() + 1);
    Bytes out;
    if (bank == 0) {
        out = {cmd::WriteBlock, countByte};
    } else {
        out = {cmd::WriteBankBlock, countByte, where.bankByte};
    }
    appendU16be(out, where.address);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

}  // namespace kyr
