/*
 * Holds the Number dialog's rules and moves its values to and from a function record. loadNumber
 * unpacks the record's flags, digit counts and reals into NumberValues, the dialog edits them
 * through NumberDigitRules and NumberEditModes, and storeNumber packs them back after the source
 * part is written. Reals travel as text, and on LUMQ terminals the minimum and maximum carry the
 * zone thresholds.
 */
#include "edit/NumberRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "model/DataClass.h"
#include "model/Func.h"

namespace kyr {

namespace {

constexpr int DecimalGroup = 3;
constexpr int OtherGroup = 4;
constexpr std::uint8_t ZoneBlinkLow = 0x01, ZoneGreenLow = 0x02;
constexpr std::uint8_t ZoneBlinkMiddle = 0x04, ZoneGreenMiddle = 0x08;
constexpr std::uint8_t ZoneBlinkHigh = 0x10, ZoneGreenHigh = 0x20;
// Radix values inside TFunc::NumRadixMask; decimal is marked by its own TFunc::NumDecimal flag
// instead.
constexpr std::uint16_t RadixHex = 0x1000, RadixBin = 0x2000, RadixOct = 0x3000;
constexpr int NibbleShift = 4;
constexpr std::uint8_t NibbleMask = 0x0F;

std::uint16_t radixFlags(Radix radix) {
    switch (radix) {
        case Radix::Hex:
            return RadixHex;
        case Radix::Oct:
            return RadixOct;
        case Radix::Bin:
            return RadixBin;
        default:
            return TFunc::NumDecimal;
    }
}

Radix radixOf(std::uint16_t flags) {
    // The decimal flag wins over any radix bits, and an unknown radix value also reads as decimal.
    if (flags & TFunc::NumDecimal) return Radix::Dec;
    switch (flags & TFunc::NumRadixMask) {
        case RadixHex:
            return Radix::Hex;
        case RadixOct:
            return Radix::Oct;
        case RadixBin:
            return Radix::Bin;
        default:
            return Radix::Dec;
    }
}

void setFlag(std::uint16_t& flags, std::uint16_t bit, bool on) {
    // Only sets bits: storeNumber starts from a fresh flag word, so a false value leaves the bit
    // clear.
    if (on) flags |= bit;
}

}  // namespace

int numberWidth(const NumberFormat& f, bool lumQ) {
    const int i = f.intDigits;
    const int fr = f.fracDigits;
    int w = i + fr;
    // The decimal point takes a place, except on LUMQ.
    if (fr > 0 && !lumQ) ++w;
    if (f.showSign) ++w;
    if (f.displayFormat & TFunc::NumFormatGroup) {
        const int g = f.radix == Radix::Dec ? DecimalGroup : OtherGroup;
        // Counts the separators between groups in each part; a zero count gives (0 - 1) / g = 0.
        // Example: 7 integer and 2 fraction digits, decimal: 7 + 2 + 1 + 2 = 12.
        w += (fr - 1) / g + (i - 1) / g;
    }
    return w;
}

void NumberDigitRules::setIntDigits(NumberFormat& format, int count) const {
    setCount(format, false, count);
}

void NumberDigitRules::setFracDigits(NumberFormat& format, int count) const {
    setCount(format, true, count);
}

void NumberDigitRules::setCount(NumberFormat& f, bool fraction, int count) const {
    count = std::clamp(count, 0, LargestDigitCount);
    // A fraction count is stored in a nibble, and only a decimal display has one.
    if (fraction) count = f.radix == Radix::Dec ? std::min(count, LargestSplitDigits) : 0;
    int& changed = fraction ? f.fracDigits : f.intDigits;
    int& other = fraction ? f.intDigits : f.fracDigits;
    changed = count;
    // A count of 16 or more takes the whole digit byte, so the other count is dropped; otherwise
    // both share a byte as nibbles and the other is held to 15.
    if (changed >= WholeByteDigits) other = 0;
    else if (changed > 0 && other > 0) other = std::min(other, LargestSplitDigits);
    // At least one digit is always kept.
    if (f.intDigits + f.fracDigits == 0) f.intDigits = 1;
    // Only the count just typed is shortened. Example: largest width 10, 8 integer digits,
    // fraction typed as 5: width 14, so the fraction drops to 1, giving 8 + 1 + 1 = 10.
    while (numberWidth(f, lumQ_) > largestWidth_ && changed > 0 && f.intDigits + f.fracDigits > 1)
        --changed;
}

EditResult NumberDigitRules::setRadix(NumberFormat& format, Radix radix) const {
    if (radix != Radix::Dec && format.fracDigits > 0) {
        format.radix = Radix::Dec;
        return EditResult::Refused;
    }
    format.radix = radix;
    return EditResult::Done;
}

bool NumberDigitRules::fits(const NumberFormat& format) const {
    return numberWidth(format, lumQ_) <= largestWidth_;
}

void NumberEditModes::settle() {
    // Order matters: instantUpdate is cleared before instantEditEnd is checked, since the latter
    // needs both upDown and instantUpdate.
    if (!instantEditEnabled()) instantEdit = false;
    if (!instantUpdateEnabled()) instantUpdate = false;
    if (!instantEditEndEnabled()) instantEditEnd = false;
}

bool limitsEnabled(const NumberEditModes& modes, bool lumQ) { return lumQ || modes.editable(); }

std::uint8_t zoneAttributeByte(const ZoneAttributes& z) {
    std::uint8_t b = 0;
    if (z.blinkLow) b |= ZoneBlinkLow;
    if (z.greenLow) b |= ZoneGreenLow;
    if (z.blinkMiddle) b |= ZoneBlinkMiddle;
    if (z.greenMiddle) b |= ZoneGreenMiddle;
    if (z.blinkHigh) b |= ZoneBlinkHigh;
    if (z.greenHigh) b |= ZoneGreenHigh;
    return b;
}

ZoneAttributes zoneAttributesOf(std::uint8_t b) {
    return {(b & ZoneBlinkLow) != 0,    (b & ZoneGreenLow) != 0,  (b & ZoneBlinkMiddle) != 0,
            (b & ZoneGreenMiddle) != 0, (b & ZoneBlinkHigh) != 0, (b & ZoneGreenHigh) != 0};
}

bool zonesUsed(float low, float high) { return low != 0.0f || high != 0.0f; }

float realOrZero(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return 0.0f;
    std::string t(text.substr(first, text.find_last_not_of(" \t") - first + 1));
    std::replace(t.begin(), t.end(), ',', '.');
    // A leading '+' is skipped because from_chars accepts only '-'; '+-' is refused so that a sign
    // is not read twice.
    std::size_t start = t[0] == '+' ? 1 : 0;
    if (start == 1 && t.size() > 1 && t[1] == '-') return 0.0f;
    float value = 0.0f;
    const char* end = t.data() + t.size();
    const auto [ptr, ec] = std::from_chars(t.data() + start, end, value);
    // The whole trimmed text must be read, and "inf" or "nan", which from_chars accepts, also give
    // 0.0.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return 0.0f;
    return value;
}

std::string realText(float value) {
    char buffer[32];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, ptr);
}

NumberValues loadNumber(const FieldSourceRules& rules, const TFunc& func) {
    NumberValues v;
    v.source = rules.load(func);
    const std::uint16_t flags = func.NumFlags();
    v.binary = flags & TFunc::NumBinary;
    v.sourceSigned = flags & TFunc::NumSigned;
    v.format.intDigits = func.IntDigits();
    v.format.fracDigits = func.FracDigits();
    v.format.radix = radixOf(flags);
    // Only the grouping and comma bits are kept, giving the 0..3 display format.
    v.format.displayFormat = func.NumFormat() & (TFunc::NumFormatGroup | TFunc::NumFormatComma);
    v.format.showSign = flags & TFunc::NumShowSign;
    v.format.suppressZeros = flags & TFunc::NumSuppressZeros;
    v.gain = realText(func.Gain());
    v.offset = realText(func.NumOffset());
    const bool lumQ = func.Data().IsLumQ();
    v.minimum = realText(lumQ ? func.ZoneLow() : func.MinValue());
    v.maximum = realText(lumQ ? func.ZoneHigh() : func.MaxValue());
    v.modes = {(flags & TFunc::NumNumericEntry) != 0, (flags & TFunc::NumUpDown) != 0,
               (flags & TFunc::NumInstantEdit) != 0, (flags & TFunc::NumInstantUpdate) != 0,
               (flags & TFunc::NumInstantEditEnd) != 0};
    v.zones = zoneAttributesOf(func.ZoneAttr());
    return v;
}

void storeNumber(const NumberValues& v, const SourceRecord& record, TFunc& func) {
    FieldSourceRules::store(record, func);
    // The length is clamped to what the unit allows; for example, 3 Dwords are stored as 1.
    func.SetSourceLength(static_cast<std::uint8_t>(limitLength(v.source.unit, v.source.length)));
    const NumberFormat& f = v.format;
    std::uint16_t flags = unitFlag(v.source.unit) | radixFlags(f.radix);
    if (f.fracDigits > 0) {
        // Both counts share one byte as nibbles, integer high and fraction low, so 5 integer and 2
        // fraction digits give 0x52.
        flags |= TFunc::NumSplit;
        func.SetNumDigits(static_cast<std::uint8_t>(
            (std::min(f.intDigits, LargestSplitDigits) << NibbleShift) |
            (std::min(f.fracDigits, LargestSplitDigits) & NibbleMask)));
    } else {
        func.SetNumDigits(static_cast<std::uint8_t>(f.intDigits));
    }
    NumberEditModes modes = v.modes;
    // A copy is settled so that boxes disabled by their enabling box are never stored as set.
    modes.settle();
    setFlag(flags, TFunc::NumBinary, v.binary);
    setFlag(flags, TFunc::NumSigned, v.sourceSigned);
    setFlag(flags, TFunc::NumSuppressZeros, f.suppressZeros);
    setFlag(flags, TFunc::NumShowSign, f.showSign);
    setFlag(flags, TFunc::NumNumericEntry, modes.numeral);
    setFlag(flags, TFunc::NumUpDown, modes.upDown);
    setFlag(flags, TFunc::NumInstantEdit, modes.instantEdit);
    setFlag(flags, TFunc::NumInstantUpdate, modes.instantUpdate);
    setFlag(flags, TFunc::NumInstantEditEnd, modes.instantEditEnd);
    func.SetNumFlags(flags);
    func.SetNumFormat(static_cast<std::uint8_t>(f.displayFormat));
    func.SetGain(realOrZero(v.gain));
    func.SetNumOffset(realOrZero(v.offset));
    const float low = realOrZero(v.minimum);
    const float high = realOrZero(v.maximum);
    if (func.Data().IsLumQ()) {
        func.SetZoneLow(low);
        func.SetZoneHigh(high);
        // Zone attributes are stored only while a threshold is non-zero; otherwise the byte is 0.
        func.SetZoneAttr(zonesUsed(low, high) ? zoneAttributeByte(v.zones) : 0);
    } else {
        func.SetMinValue(low);
        func.SetMaxValue(high);
    }
}

}  // namespace kyr
