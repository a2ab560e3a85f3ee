/*
 * Reads lists from a KYR terminal through a TLinkStep, one Step per tick. The screen list reader
 * asks for 8- or 16-bit screen numbers by firmware level. In the 16-bit form it keeps asking with
 * ScreenListMore while each part is full and brings new numbers. The EXD reader fetches the table
 * list and then reads each listed table in turn into a preallocated slot. Percent reports the EXD
 * reader's progress through those reads.
 */
#include "link/TerminalLists.h"

#include <algorithm>

#include "link/LinkCommands.h"
#include "model/Bytes.h"

namespace kyr {

// ---- screen list ----------------------------------------------------------------------------

void TScreenListReader::Start(int level, std::uint8_t selector) {
    // Levels from 218 on list 16-bit numbers.
    wide_ = level >= 218;
    selector_ = selector;
    numbers_.clear();
    const std::uint8_t request[] = {wide_ ? cmd::ScreenList16 : cmd::ScreenList8, selector};
    request_.Start(request, link::VariableReply);
}

TPartResult TScreenListReader::Step(TJobLink& link) {
    if (!link.Await(request_)) return TPartResult::Busy;
    // When take returns false the list is complete, and Step returns Done.
    if (!take(request_.Reply())) return TPartResult::Done;
    const std::uint8_t request[] = {cmd::ScreenListMore, selector_};
    request_.Start(request, link::VariableReply);
    return TPartResult::Busy;
}

bool TScreenListReader::take(std::span<const std::uint8_t> reply) {
    if (reply.empty()) return false;
    // reply[0] counts the bytes including itself, capped by the reply size. For example, {5, a, b,
    // c, d} yields bytes 1 to 4.
    const std::size_t body = std::min<std::size_t>(reply[0], reply.size());
    if (!wide_) {
        // The 8-bit form always comes as a single part.
        for (std::size_t i = 1; i < body; ++i) numbers_.push_back(reply[i]);
        return false;
    }
    // For example, a body of 9 holds 4 big-endian numbers in bytes 1-2, 3-4, 5-6 and 7-8.
    const std::size_t count = body > 0 ? (body - 1) / 2 : 0;
    std::size_t added = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t n = bytes::u16be(reply, 1 + 2 * i);
        if (std::find(numbers_.begin(), numbers_.end(), n) != numbers_.end()) continue;
        numbers_.push_back(n);
        ++added;
    }
    // A full part asks for more; a terminal that repeats itself adds nothing and ends it.
    return count >= FullPart && added > 0;
}

int TScreenListReader::Find(int number) const {
    const auto it = std::find(numbers_.begin(), numbers_.end(), number);
    // Returns the number's position in list order, or -1 when it is absent.
    return it == numbers_.end() ? -1 : static_cast<int>(it - numbers_.begin());
}

// ---- EXD tables -----------------------------------------------------------------------------

void TExdListReader::Start(std::uint8_t selector) {
    listed_.clear();
    records_.clear();
    index_ = 0;
    stage_ = Stage::List;
    const std::uint8_t request[] = {cmd::ExdList, selector};
    request_.Start(request, link::VariableReply);
}

void TExdListReader::startRead() {
    const std::uint8_t request[] = {cmd::ReadExd, listed_[index_]};
    request_.Start(request, link::VariableReply);
}

TPartResult TExdListReader::Step(TJobLink& link) {
    switch (stage_) {
        case Stage::Done:
            return TPartResult::Done;
        case Stage::List: {
            if (!link.Await(request_)) return TPartResult::Busy;
            const auto reply = request_.Reply();
            const std::size_t body = reply.empty() ? 0 : std::min<std::size_t>(reply[0], reply.size());
            // The list is capped at MaxListed entries, and any further numbers are dropped.
            for (std::size_t i = 1; i < body && listed_.size() < MaxListed; ++i)
                listed_.push_back(reply[i]);
            // Preallocating the records leaves a default record wherever a read is rejected.
            records_.assign(listed_.size(), TExdRecord{});
            stage_ = listed_.empty() ? Stage::Done : Stage::Read;
            if (stage_ == Stage::Read) startRead();
            // Listed is returned once, right after the list, even when an empty list went straight
            // to Done.
            return TPartResult::Listed;
        }
        case Stage::Read: {
            if (!link.Await(request_)) return TPartResult::Busy;
            const auto reply = request_.Reply();
            // A reply is kept only when its first byte equals Size and it is that long; the record
            // takes its number from byte 1.
            if (reply.size() >= TExdRecord::Size && reply[0] == TExdRecord::Size)
                records_[index_] = {reply[1], Bytes(reply.begin(), reply.begin() + TExdRecord::Size)};
            ++index_;
            if (index_ < listed_.size()) {
                startRead();
                return TPartResult::Busy;
            }
            stage_ = Stage::Done;
            return TPartResult::Done;
        }
    }
    return TPartResult::Done;
}

int TExdListReader::Percent() const {
    if (listed_.empty()) return 100;
    // For example, 3 of 4 tables read gives 75; an empty list counts as 100.
    return static_cast<int>(index_ * 100 / listed_.size());
}

}  // namespace kyr
