#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kyr {

// Terminal types 0..9: KYR-T240(E), KYR-T220, KYR Mini, KYR Grand (binary link) and the
// LUM Sigma and LUMQ models (ASCII link).
inline constexpr int TermTypeCount = 10;

namespace term {
inline constexpr int KyrB = 0;  // KYR-T240(E)
inline constexpr int KyrC = 1;  // KYR-T220
inline constexpr int KyrMini = 2;
inline constexpr int KyrGrand = 3;
inline constexpr int LumSigma = 4;
inline constexpr int LumQ1 = 5;
inline constexpr int LumQ1H = 6;
inline constexpr int LumQ2 = 7;
inline constexpr int LumQ3 = 8;
inline constexpr int LumQ4 = 9;
// A type that a terminal's status reply names and this program does not know.
inline constexpr int Unknown = 10;
}  // namespace term

// Terminal families: the project's TermFamily.
namespace termfamily {
inline constexpr int KyrBC = 0;      // KYR-T240(E) and KYR-T220
inline constexpr int MiniGrand = 1;  // KYR Mini and KYR Grand
inline constexpr int Lum = 2;        // the LUM series
}  // namespace termfamily

struct TermTypeInfo {
    std::array<std::string_view, 2> keywordsRead;  // project-file keywords, any case; "" unused
    std::string_view keywordWritten;               // as written, with its leading blank
    std::string_view modelLabel;
    std::uint8_t rows;
    std::uint8_t cols;
    std::uint8_t lastCommRow;  // last communication-table row the type has
};

// The table row of `type`, nullptr outside 0..9.
const TermTypeInfo* termTypeInfo(int type);

// The type named by a project-file keyword (case-insensitive, whole word), -1 when none.
int termTypeFromKeyword(std::string_view keyword);

// termfamily::KyrBC for KYRB and KYRC, termfamily::MiniGrand for KYR Mini and Grand, else
// termfamily::Lum.
int termFamilyOf(int type);

inline constexpr bool isKyrBC(int type) { return type == term::KyrB || type == term::KyrC; }
inline constexpr bool isKyrMini(int type) { return type == term::KyrMini; }
inline constexpr bool isKyrGrand(int type) { return type == term::KyrGrand; }
inline constexpr bool isLumType(int type) { return type >= term::LumSigma && type <= term::LumQ4; }
inline constexpr bool isLumQType(int type) { return type >= term::LumQ1 && type <= term::LumQ4; }
inline constexpr bool isLumSigmaType(int type) { return type == term::LumSigma; }
inline constexpr bool isKnownType(int type) { return type >= 0 && type < TermTypeCount; }
// KYR Mini and the LUM series keep no EXD tables.
inline constexpr bool hasExdTables(int type) { return !isKyrMini(type) && !isLumType(type); }

inline constexpr bool isLumFamily(int family) { return family == termfamily::Lum; }
// Multi-byte numbers in the images and link replies of the LUM family come low byte first.
inline constexpr bool lowByteFirst(int family) { return isLumFamily(family); }

}  // namespace kyr
