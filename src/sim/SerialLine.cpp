/*
 * Queues characters back to back once the line is free, counting in nanoseconds and rounding the
 * finish up to whole microseconds.
 */
#include "sim/SerialLine.h"

#include <algorithm>

namespace kyr::sim {

std::int64_t SerialLine::carry(std::size_t count, std::int64_t nowUs) {
    chars_ += count;
    freeNs_ = std::max(freeNs_, nowUs * 1000) + static_cast<std::int64_t>(count) * charNs();
    return (freeNs_ + 999) / 1000;
}

}  // namespace kyr::sim
