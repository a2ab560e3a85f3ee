/*
 * Moves one screen record to or from a KYR terminal through a TLinkStep, with one Step call per
 * tick. The reader sends LocateScreen and takes the address, length and bank from its 5-byte
 * reply. It then reads blocks until record_ reaches that length, or, given an expected record,
 * compares each block and stops at the first mismatch. The writer allocates room, writes the
 * record block by block to the returned address and bank, then sends CloseScreen and keeps the
 * one-byte answer. Start only prepares the first request, which SendNow sends; startBlock sends
 * each later block in the tick that finished the previous one.
 */
#include "link/ScreenTransfer.h"

#include <algorithm>

#include "link/LinkCommands.h"
#include "model/TermTypes.h"

namespace kyr {

// ---- reading --------------------------------------------------------------------------------

void TScreenReader::Start(int number, int level, std::uint8_t selector, int family,
                          std::optional<Bytes> expected) {
    number_ = number;
    family_ = family;
    expected_ = std::move(expected);
    differs_ = false;
    record_.clear();
    stage_ = Stage::Locate;
    Bytes request{cmd::LocateScreen};
    // From level 218 on, the screen number goes out as two bytes, high byte first; below that only
    // the low byte is sent. For example, screen 300 becomes 0x01, 0x2C.
    if (level >= 218) request.push_back(static_cast<std::uint8_t>((number >> 8) & 0xFF));
    request.push_back(static_cast<std::uint8_t>(number & 0xFF));
    request.push_back(selector);
    // The 5-byte reply is the address and length, both big-endian, followed by the bank byte.
    request_.Start(request, 5);
}

void TScreenReader::startBlock(TJobLink& link) {
    // record_.size() is both the count read so far and the offset of the next block, so the last
    // block is cut to what remains of length_.
    const std::size_t count = std::min<std::size_t>(MaxBlock, length_ - record_.size());
    request_.Start(ReadBlockRequest(family_, bank_, address_,
                                    static_cast<std::uint32_t>(record_.size()), count),
                   static_cast<int>(count));
    request_.Send(link.Kom());
}

TPartResult TScreenReader::Step(TJobLink& link) {
    switch (stage_) {
        case Stage::Done:
            return TPartResult::Done;
        case Stage::Locate: {
            if (!link.Await(request_)) return TPartResult::Busy;
            const auto reply = request_.Reply();
            address_ = bytes::u16be(reply, 0);
            length_ = bytes::u16be(reply, 2);
            bank_ = reply[4];
            // Failed comes with stage Done, so any later Step returns Done.
            if (length_ == 0) {
                stage_ = Stage::Done;
                return TPartResult::Failed;
            }
            // A length that differs from the expected record counts as a difference, and no block
            // is read.
            if (expected_ && expected_->size() != length_) {
                differs_ = true;
                stage_ = Stage::Done;
                return TPartResult::Done;
            }
            stage_ = Stage::Read;
            startBlock(link);
            return TPartResult::Busy;
        }
        case Stage::Read: {
            if (!link.Await(request_)) return TPartResult::Busy;
            const auto reply = request_.Reply();
            const std::size_t from = record_.size();
            record_.insert(record_.end(), reply.begin(), reply.end());
            // The locate step made expected_ as long as length_, so this block is compared at its
            // own offset inside it, provided the reply holds no more than the count asked for.
            if (expected_ && !std::equal(reply.begin(), reply.end(),
                                         expected_->begin() + static_cast<std::ptrdiff_t>(from))) {
                differs_ = true;
                stage_ = Stage::Done;
                return TPartResult::Done;
            }
            if (record_.size() < length_) {
                startBlock(link);
                return TPartResult::Busy;
            }
            stage_ = Stage::Done;
            return TPartResult::Done;
        }
    }
    return TPartResult::Done;
}

// ---- writing --------------------------------------------------------------------------------

void TScreenWriter::Start(Bytes record, std::uint8_t selector, int family) {
    record_ = std::move(record);
    family_ = family;
    offset_ = 0;
    closeCode_ = 0;
    stage_ = Stage::Allocate;
    // KYRB and KYRC want two bytes more room than the record.
    const auto size =
        static_cast<std::uint16_t>(record_.size() + (family == termfamily::KyrBC ? 2 : 0));
    const std::uint8_t request[] = {cmd::AllocateScreen, selector,
                                    static_cast<std::uint8_t>(size >> 8),
                                    static_cast<std::uint8_t>(size & 0xFF)};
    request_.Start(request, 4);
}

void TScreenWriter::startBlock(TJobLink& link) {
    blockSize_ = std::min(MaxBlock, record_.size() - offset_);
    const auto data = std::span<const std::uint8_t>(record_).subspan(offset_, blockSize_);
    const Bytes request =
        WriteBlockRequest(family_, bank_, address_, static_cast<std::uint32_t>(offset_), data);
    // Byte 1 of the built write request is its count byte, which the close must echo.
    lastCountByte_ = request[1];
    request_.Start(request, link::AckReply);
    request_.Send(link.Kom());
}

TScreenWriter::Result TScreenWriter::Step(TJobLink& link) {
    switch (stage_) {
        case Stage::Done:
            return Result::Done;
        case Stage::Allocate: {
            if (!link.Await(request_)) return Result::Busy;
            const auto reply = request_.Reply();
            address_ = bytes::u16be(reply, 0);
            bank_ = reply[2];
            // Bank 255 in the allocate reply means the terminal found no room, and no block is
            // written.
            if (bank_ == 255) {
                stage_ = Stage::Done;
                return Result::NoSpace;
            }
            stage_ = Stage::Write;
            startBlock(link);
            return Result::Busy;
        }
        case Stage::Write: {
            if (!link.Await(request_)) return Result::Busy;
            // The offset advances only once the block's acknowledge has arrived, so BytesSent
            // counts confirmed bytes.
            offset_ += blockSize_;
            if (offset_ < record_.size()) {
                startBlock(link);
                return Result::Busy;
            }
            // The close carries the count byte of the last block write.
            stage_ = Stage::Close;
            const std::uint8_t request[] = {cmd::CloseScreen, lastCountByte_};
            request_.Start(request, 1);
            request_.Send(link.Kom());
            return Result::Busy;
        }
        case Stage::Close: {
            if (!link.Await(request_)) return Result::Busy;
            // The close reply is one byte, kept for CloseCode.
            closeCode_ = request_.Reply()[0];
            stage_ = Stage::Done;
            return Result::Done;
        }
    }
    return Result::Done;
}

}  // namespace kyr
