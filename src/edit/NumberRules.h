#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "edit/EditResult.h"
#include "edit/FieldSource.h"

namespace kyr {

class TFunc;

// How the number is shown.
enum class Radix : std::uint8_t { Dec, Hex, Oct, Bin };

inline constexpr int LargestDigitCount = 32;
// Both counts fit a nibble each when both are used.
inline constexpr int LargestSplitDigits = 15;
// From this count on, the other count becomes 0.
inline constexpr int WholeByteDigits = 16;

// The digit and format boxes of the Number dialog and their rules.
struct NumberFormat {
    int intDigits = 1;
    int fracDigits = 0;
    Radix radix = Radix::Dec;
    int displayFormat = 0;  // 0..3: "1234.56", "1 234.56", "1234,56", "1 234,56"
    bool showSign = false;
    bool suppressZeros = true;
};

// Width of a NUM field with this format (the terminal's formula).
int numberWidth(const NumberFormat& format, bool lumQ);

class NumberDigitRules {
public:
    NumberDigitRules(int largestWidth, bool lumQ) : largestWidth_(largestWidth), lumQ_(lumQ) {}

    // A typed integer or fraction count (0..32): fraction only with DEC, 16 or more clears
    // the other count, with both used neither passes 15, and while the width exceeds the
    // largest width the changed count goes down, the two together staying at least 1.
    void setIntDigits(NumberFormat& format, int count) const;
    void setFracDigits(NumberFormat& format, int count) const;
    // Choosing a radix other than DEC while fraction digits are set is refused (a beep) and
    // DEC stays chosen.
    EditResult setRadix(NumberFormat& format, Radix radix) const;
    // True when the width fits the largest width ("Function is too long" otherwise).
    bool fits(const NumberFormat& format) const;

private:
    void setCount(NumberFormat& format, bool fraction, int count) const;
    int largestWidth_;
    bool lumQ_;
};

// The "Edit" group: what each box's state allows.
struct NumberEditModes {
    bool numeral = false;
    bool upDown = false;
    bool instantEdit = false;
    bool instantUpdate = false;
    bool instantEditEnd = false;

    bool editable() const { return numeral || upDown; }
    bool instantEditEnabled() const { return editable(); }
    bool instantUpdateEnabled() const { return upDown; }
    bool instantEditEndEnabled() const { return instantUpdateEnabled() && instantUpdate; }
    // Clears every box its enabling box does not allow.
    void settle();
};

// The limit boxes are enabled while the field is editable; on LUMQ terminals they are the
// display zone thresholds and always enabled.
bool limitsEnabled(const NumberEditModes& modes, bool lumQ);

// LUMQ zones: colour and blink of the low, middle and high zone.
struct ZoneAttributes {
    bool blinkLow = false, greenLow = false;
    bool blinkMiddle = false, greenMiddle = false;
    bool blinkHigh = false, greenHigh = false;
};
std::uint8_t zoneAttributeByte(const ZoneAttributes& zones);
ZoneAttributes zoneAttributesOf(std::uint8_t byte);
// The zone boxes count only while a threshold is not 0.0.
bool zonesUsed(float low, float high);

// A real typed into a box: "." or "," as decimal point; anything else gives 0.0.
float realOrZero(std::string_view text);
// A real as the boxes show it (shortest text that reads back the same single value).
std::string realText(float value);

// Everything the Number dialog edits.
struct NumberValues {
    SourceValues source;
    bool binary = false;
    bool sourceSigned = false;
    NumberFormat format;
    std::string gain, offset, minimum, maximum;  // minimum/maximum: zone thresholds on LUMQ
    NumberEditModes modes;
    ZoneAttributes zones;
};

NumberValues loadNumber(const FieldSourceRules& rules, const TFunc& func);
// Writes the record (the source part already checked into `record`).
void storeNumber(const NumberValues& values, const SourceRecord& record, TFunc& func);

}  // namespace kyr
