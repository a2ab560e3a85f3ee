#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace kyr {

class TKyrData;

// The cross-reference as a table of texts, the same wherever it is shown as one (kyr2cli
// xref, the printout): one row per reference sorted by space and address, in the columns
// Address, System, Space, Size, Used by, Role.
inline constexpr std::size_t CrossReferenceColumns = 6;
using CrossReferenceRow = std::array<std::string, CrossReferenceColumns>;

// The column titles in the current language (UTF-8).
CrossReferenceRow crossReferenceTitles();
// The rows in the current language (UTF-8).
std::vector<CrossReferenceRow> crossReferenceRows(const TKyrData& data);

}  // namespace kyr
