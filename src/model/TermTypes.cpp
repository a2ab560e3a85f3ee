/*
 * Maps terminal type numbers 0..9 to a constant table of keywords, labels and screen sizes.
 * Lookups go by index or by keyword, and types fall into three families by their number range.
 */
#include "model/TermTypes.h"

#include <cctype>

namespace kyr {

namespace {

// Rows are indexed by type number, so their order must match the term constants. An empty second
// keyword marks a type with only one keyword to read.
constexpr std::array<TermTypeInfo, TermTypeCount> kTypes{{
    {{"KYRB", ""}, " KYRB", "KYR-T240(E)", 2, 40, 5},
    {{"KYRC", ""}, " KYRC", "KYR-T220", 2, 20, 5},
    {{"KYRU", "KYRMINI"}, " KYRmini", "KYR Mini", 2, 16, 4},
    {{"KYRG", "KYRGRAND"}, " KYRgrand", "KYR Grand", 4, 40, 7},
    {{"LUMS", "LUMSIGMA"}, " LUMsigma", "LUM Sigma", 2, 16, 3},
    {{"LUMQ1", ""}, " LUMQ1", "LUMQ1", 1, 5, 3},
    {{"LUMQ1H", ""}, " LUMQ1H", "LUMQ1H", 1, 5, 3},
    {{"LUMQ2", ""}, " LUMQ2", "LUMQ2", 2, 4, 3},
    {{"LUMQ3", ""}, " LUMQ3", "LUMQ3", 2, 6, 3},
    {{"LUMQ4", ""}, " LUMQ4", "LUMQ4", 2, 8, 3},
}};

// Compares position by position through std::toupper on unsigned char, so only letters the current
// C locale knows are folded. Views of different lengths never match.
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (std::toupper(ca) != std::toupper(cb)) return false;
    }
    return true;
}

}  // namespace

const TermTypeInfo* termTypeInfo(int type) {
    if (!isKnownType(type)) return nullptr;
    return &kTypes[static_cast<std::size_t>(type)];
}

int termTypeFromKeyword(std::string_view keyword) {
    if (keyword.empty()) return -1;
    // Types are scanned in ascending order, so if two rows shared a keyword the lower type number
    // would be returned.
    for (int type = 0; type < TermTypeCount; ++type) {
        for (const auto k : kTypes[static_cast<std::size_t>(type)].keywordsRead) {
            if (!k.empty() && equalsNoCase(k, keyword)) return type;
        }
    }
    return -1;
}

// Relies on type order: 0 and 1 give KyrBC, 2 and 3 give MiniGrand, and anything larger, including
// term::Unknown, gives Lum. Any negative number also falls into KyrBC.
int termFamilyOf(int type) {
    if (type <= term::KyrC) return termfamily::KyrBC;
    if (type <= term::KyrGrand) return termfamily::MiniGrand;
    return termfamily::Lum;
}

}  // namespace kyr
