/*
 * Tests the per-kind edit rules that turn dialog values into a field record. Some tests drive pure
 * rule functions through case tables, each row pairing an input with the expected result: unit
 * choice, digit counts, widths, edit modes, texts and TXS rows. The store tests build a project,
 * make a TFunc of one kind and load its values through FieldSourceRules. They then change the
 * values, store them with an empty SourceRecord, and read back the record's accessors. Several
 * tests load once more to show that a store and a load agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/FieldTexts.h"
#include "edit/FieldUnits.h"
#include "edit/NumberRules.h"
#include "edit/TextFieldRules.h"
#include "model/DataClass.h"
#include "model/Func.h"

namespace kyr {
namespace {

// Type codes for TKyrData::NewProject; TypeLumQ5 gives the LUMQ behaviour that the width and zone
// tests rely on.
constexpr std::uint8_t TypeT240 = 0;
constexpr std::uint8_t TypeLumQ5 = 5;

// The protocol decides which family's address spaces FieldSourceRules offers, as the BitStore
// family cases show.
std::unique_ptr<TKyrData> project(std::uint8_t type = TypeT240, int protocol = 1) {
    auto d = TKyrData::NewProject(0, type);
    d->Setup().SetProtocol(static_cast<std::uint8_t>(protocol));
    return d;
}

// ---- units ------------------------------------------------------------------------------------

TEST(FieldUnits, LengthLimitsAndUnitChoice) {
    // Each row gives the unit asked for and the length typed, with the unit chooseUnit keeps and
    // whether it refused. For example, Dword with length 2 falls back to Word and reports Refused,
    // because Dword accepts only a length of 1.
    struct Case {
        DataUnit wanted;
        int length;
        DataUnit chosen;
        EditResult result;
    };
    const Case cases[] = {
        {DataUnit::Byte, 4, DataUnit::Byte, EditResult::Done},
        {DataUnit::Word, 2, DataUnit::Word, EditResult::Done},
        {DataUnit::Word, 3, DataUnit::Byte, EditResult::Refused},
        {DataUnit::Dword, 1, DataUnit::Dword, EditResult::Done},
        {DataUnit::Dword, 2, DataUnit::Word, EditResult::Refused},
        {DataUnit::Dword, 3, DataUnit::Byte, EditResult::Refused},
    };
    for (const Case& c : cases) {
        const UnitChoice choice = chooseUnit(c.wanted, c.length);
        EXPECT_EQ(choice.unit, c.chosen) << c.length;
        EXPECT_EQ(choice.result, c.result) << c.length;
    }
    // limitLength clamps a length to what the unit allows: at most 2 Words or 1 Dword, Bytes keep
    // 4, and a zero length is raised to 1.
    EXPECT_EQ(limitLength(DataUnit::Word, 3), 2);
    EXPECT_EQ(limitLength(DataUnit::Dword, 4), 1);
    EXPECT_EQ(limitLength(DataUnit::Byte, 4), 4);
    EXPECT_EQ(limitLength(DataUnit::Byte, 0), 1);
    EXPECT_EQ(unitOfFlags(0x0910), DataUnit::Word);
    EXPECT_EQ(unitOfFlags(0x80), DataUnit::None);
}

// ---- NUM digits -------------------------------------------------------------------------------

TEST(NumberDigits, WidthAgreesWithTheField) {
    auto d = project();
    // Each format is stored into a NUM field, and the field's Width must equal numberWidth(f,
    // false), so the width rule and storeNumber cannot drift apart.
    const NumberFormat formats[] = {
        {5, 2, Radix::Dec, 1, true, true},  // 10 positions
        {1, 0, Radix::Dec, 0, false, true},
        {9, 0, Radix::Hex, 3, false, false},
        {3, 4, Radix::Dec, 3, true, true},
        {20, 0, Radix::Bin, 1, false, true},
    };
    for (const NumberFormat& f : formats) {
        // A fresh TFunc per format keeps a width left by the previous round from passing the check
        // by accident.
        TFunc func(*d, TFunc::KindNum);
        NumberValues v;
        v.format = f;
        v.source.unit = DataUnit::Word;
        storeNumber(v, SourceRecord{}, func);
        EXPECT_EQ(numberWidth(f, false), func.Width()) << f.intDigits << "." << f.fracDigits;
    }
    // The first format needs 10 positions; with the second argument true, numberWidth drops the
    // decimal point position and gives 9.
    EXPECT_EQ(numberWidth(formats[0], false), 10);
    EXPECT_EQ(numberWidth(formats[0], true), 9);  // no point position on LUMQ
}

TEST(NumberDigits, CountRules) {
    // Each row holds the starting format, whether the typed count goes to the fraction or the
    // integer digits, the typed count, and the largest allowed width. The last two columns are the
    // digit counts expected afterwards.
    struct Case {
        const char* what;
        NumberFormat start;
        bool fraction;
        int typed;
        int largest;
        int ints, fracs;
    };
    // Worked example: "fraction lowered" starts with 5 integer digits, and under a largest width
    // of 8 a typed fraction of 6 is cut to 2.
    const Case cases[] = {
        {"plain", {1, 0}, false, 6, 40, 6, 0},
        {"16 clears the fraction", {3, 2}, false, 16, 40, 16, 0},
        {"both used, the other capped", {20, 0}, true, 3, 40, 15, 3},
        {"fraction capped at 15", {0, 0}, true, 32, 40, 0, 15},
        {"lowered to the largest width", {1, 0}, false, 12, 8, 8, 0},
        {"fraction lowered", {5, 0}, true, 6, 8, 5, 2},
        {"never below one digit", {0, 1}, true, 5, 1, 0, 1},
        {"integer 0 with fraction", {3, 2}, false, 0, 40, 0, 2},
        {"both 0 keeps one", {1, 0}, false, 0, 40, 1, 0},
        {"fraction only with DEC", {4, 0, Radix::Hex}, true, 2, 40, 4, 0},
    };
    for (const Case& c : cases) {
        const NumberDigitRules rules(c.largest, false);
        NumberFormat f = c.start;
        // Both setters change f in place and apply every cap listed in the table, including the
        // rule that a non-decimal radix ignores a typed fraction.
        if (c.fraction) rules.setFracDigits(f, c.typed);
        else rules.setIntDigits(f, c.typed);
        EXPECT_EQ(f.intDigits, c.ints) << c.what;
        EXPECT_EQ(f.fracDigits, c.fracs) << c.what;
    }
}

TEST(NumberDigits, RadixWithFractionAndTheWidthCheck) {
    // The largest width is 9, one below what the wide format needs, so fits() rejects that format
    // while a limit of 10 accepts it.
    const NumberDigitRules rules(9, false);
    NumberFormat f{3, 2, Radix::Dec};
    // A non-decimal radix is refused while fraction digits are set, and the radix is left as it
    // was; once the fraction is cleared, Oct is accepted.
    EXPECT_EQ(rules.setRadix(f, Radix::Hex), EditResult::Refused);
    EXPECT_EQ(f.radix, Radix::Dec);
    f.fracDigits = 0;
    EXPECT_EQ(rules.setRadix(f, Radix::Oct), EditResult::Done);
    EXPECT_EQ(f.radix, Radix::Oct);
    // 5 integer and 2 fraction digits with sign and grouping need 10 positions.
    const NumberFormat wide{5, 2, Radix::Dec, 1, true, true};
    EXPECT_FALSE(rules.fits(wide));
    EXPECT_TRUE(NumberDigitRules(10, false).fits(wide));
}

TEST(NumberEdit, ModesEnableEachOther) {
    // Each row holds the five modes before settle(), the expected modes after it, and whether
    // limits are enabled. In the first row both leading modes are off, so every dependent mode is
    // cleared and limits are off. limitsEnabled(m, true) returns true in every row.
    struct Case {
        NumberEditModes in;
        NumberEditModes out;
        bool limits;
    };
    const Case cases[] = {
        {{false, false, true, true, true}, {false, false, false, false, false}, false},
        {{true, false, true, true, true}, {true, false, true, false, false}, true},
        {{false, true, true, true, true}, {false, true, true, true, true}, true},
        {{false, true, false, false, true}, {false, true, false, false, false}, true},
    };
    for (const Case& c : cases) {
        NumberEditModes m = c.in;
        m.settle();
        EXPECT_EQ(m.instantEdit, c.out.instantEdit);
        EXPECT_EQ(m.instantUpdate, c.out.instantUpdate);
        EXPECT_EQ(m.instantEditEnd, c.out.instantEditEnd);
        EXPECT_EQ(limitsEnabled(m, false), c.limits);
        EXPECT_TRUE(limitsEnabled(m, true));
    }
}

TEST(NumberStore, RecordFlagsDigitsAndReals) {
    auto d = project();
    TFunc f(*d, TFunc::KindNum);
    // A new NUM field loads one integer digit and a gain of "1".
    NumberValues v = loadNumber(FieldSourceRules(*d, TFunc::KindNum), f);
    EXPECT_EQ(v.format.intDigits, 1);
    EXPECT_EQ(v.gain, "1");
    v.source.unit = DataUnit::Byte;
    v.source.length = 3;
    v.binary = true;
    v.sourceSigned = true;
    v.format = {4, 2, Radix::Dec, 3, true, false};
    // "0,5" shows that a comma is read as the decimal point; the unreadable offset "abc" is stored
    // as 0.0, and "1e3" is read in exponent form.
    v.gain = "0,5";
    v.offset = "abc";
    v.minimum = "-1.5";
    v.maximum = "1e3";
    v.modes = {true, true, true, true, true};
    storeNumber(v, SourceRecord{}, f);
    EXPECT_EQ(f.SourceLength(), 3);
    // NumDigits holds 0x42 for 4 integer and 2 fraction digits, but a plain 20 for 20 integer
    // digits without a fraction (see the radix loop), so its layout depends on whether a fraction
    // is present.
    EXPECT_EQ(f.NumDigits(), 0x42);
    EXPECT_EQ(f.NumFormat(), 3);
    EXPECT_EQ(f.NumFlags(), TFunc::NumUnitByte | TFunc::NumBinary | TFunc::NumSigned |
                                TFunc::NumDecimal | TFunc::NumSplit | TFunc::NumShowSign |
                                TFunc::NumNumericEntry | TFunc::NumUpDown | TFunc::NumInstantEdit |
                                TFunc::NumInstantUpdate | TFunc::NumInstantEditEnd);
    EXPECT_FLOAT_EQ(f.Gain(), 0.5f);
    EXPECT_FLOAT_EQ(f.NumOffset(), 0.0f);
    EXPECT_FLOAT_EQ(f.MinValue(), -1.5f);
    EXPECT_FLOAT_EQ(f.MaxValue(), 1000.0f);
    // Loading again recovers the digit counts and the minimum text exactly as they were typed.
    const NumberValues back = loadNumber(FieldSourceRules(*d, TFunc::KindNum), f);
    EXPECT_EQ(back.format.intDigits, 4);
    EXPECT_EQ(back.format.fracDigits, 2);
    EXPECT_EQ(back.minimum, "-1.5");

    // Each non-decimal radix sets its own pattern inside the 0x3800 bits of NumFlags, and loading
    // the field returns the same radix.
    const struct {
        Radix radix;
        std::uint16_t bits;
    } radixes[] = {{Radix::Hex, 0x1000}, {Radix::Oct, 0x3000}, {Radix::Bin, 0x2000}};
    for (const auto& r : radixes) {
        v.format = {20, 0, r.radix};
        storeNumber(v, SourceRecord{}, f);
        EXPECT_EQ(f.NumFlags() & 0x3800, r.bits);
        EXPECT_EQ(f.NumDigits(), 20);
        EXPECT_EQ(loadNumber(FieldSourceRules(*d, TFunc::KindNum), f).format.radix, r.radix);
    }
}

TEST(NumberStore, LumQZonesAndThresholds) {
    auto d = project(TypeLumQ5);
    TFunc f(*d, TFunc::KindNum);
    f.SetMinValue(7.0f);
    // On LUMQ the minimum box shows a zone threshold, not MinValue, so a MinValue of 7 loads as
    // "0".
    NumberValues v = loadNumber(FieldSourceRules(*d, TFunc::KindNum), f);
    EXPECT_EQ(v.minimum, "0");  // the boxes show the thresholds
    // Every zone box is ticked, but with both thresholds at 0 zonesUsed reports no zones, so
    // ZoneAttr stays 0.
    v.zones = {true, true, true, true, true, true};
    storeNumber(v, SourceRecord{}, f);
    EXPECT_EQ(f.ZoneAttr(), 0);  // both thresholds 0.0
    EXPECT_FLOAT_EQ(f.MinValue(), 7.0f);  // untouched on LUMQ
    v.minimum = "10";
    v.maximum = "90";
    v.zones = {true, false, false, true, true, true};
    storeNumber(v, SourceRecord{}, f);
    // With thresholds 10 and 90 the bits follow the boxes: boxes 0, 3, 4 and 5 give 0x01, 0x08,
    // 0x10 and 0x20.
    EXPECT_EQ(f.ZoneAttr(), 0x01 | 0x08 | 0x10 | 0x20);
    EXPECT_FLOAT_EQ(f.ZoneLow(), 10.0f);
    EXPECT_FLOAT_EQ(f.ZoneHigh(), 90.0f);
    EXPECT_TRUE(zonesUsed(0.0f, 1.0f));
    // 0.0 against -0.0 counts as no zones, so a sign-only difference does not switch zones on.
    EXPECT_FALSE(zonesUsed(0.0f, -0.0f));
}

// realOrZero accepts a comma or a point, surrounding blanks and one leading sign. Empty text,
// trailing characters, a value beyond float range such as 1e99, "nan" and doubled signs all give
// 0.
TEST(RealBoxes, TextsToReals) {
    const struct {
        const char* text;
        float value;
    } cases[] = {{"1.5", 1.5f}, {"1,5", 1.5f}, {" -2 ", -2.0f}, {"+3", 3.0f}, {"", 0.0f},
                 {"1.5x", 0.0f}, {"1e99", 0.0f}, {"nan", 0.0f}, {"+-1", 0.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(realOrZero(c.text), c.value) << c.text;
    // realText writes the short form: 0.1f becomes "0.1", and 100 is written without a point.
    EXPECT_EQ(realText(0.1f), "0.1");
    EXPECT_EQ(realText(100.0f), "100");
}

// ---- TXT and BAR ------------------------------------------------------------------------------

TEST(TextStore, CharactersUnitsAndEditFlags) {
    auto d = project();
    TFunc f(*d, TFunc::KindTxt);
    TextValues v = loadText(FieldSourceRules(*d, TFunc::KindTxt), f);
    v.chars = 7;
    v.source.unit = DataUnit::Dword;
    // While the field is not editable, instantEdit is not stored, so only the Dword unit flag
    // appears.
    v.editable = false;
    v.instantEdit = true;
    storeText(v, SourceRecord{}, f);
    EXPECT_EQ(f.TxtChars(), 7);
    EXPECT_EQ(f.TxtFlags(), TFunc::FlagUnitDword);
    v.editable = true;
    storeText(v, SourceRecord{}, f);
    EXPECT_EQ(f.TxtFlags(), TFunc::FlagUnitDword | TFunc::FlagEditable | TFunc::FlagInstantEdit);
    // textUnits rounds characters up to whole units: 7 characters need 2 Dwords or 4 Words.
    EXPECT_EQ(textUnits(7, DataUnit::Dword), 2);
    EXPECT_EQ(textUnits(7, DataUnit::Word), 4);
    EXPECT_EQ(textUnits(1, DataUnit::Byte), 1);
}

TEST(BarStore, RangeWidthAndFlags) {
    auto d = project();
    TFunc f(*d, TFunc::KindBar);
    BarValues v = loadBar(FieldSourceRules(*d, TFunc::KindBar), f);
    // A new BAR field loads a range of 0 to 100.
    EXPECT_EQ(v.begin, "0");
    EXPECT_EQ(v.end, "100");
    v.width = 12;
    v.begin = "-50";
    // The unreadable end "x" is stored as 0.0, as the BarFull check shows.
    v.end = "x";
    v.binary = true;
    v.sourceSigned = true;
    v.source.unit = DataUnit::Byte;
    v.source.length = 2;
    storeBar(v, SourceRecord{}, f);
    EXPECT_EQ(f.BarWidth(), 12);
    EXPECT_FLOAT_EQ(f.BarEmpty(), -50.0f);
    EXPECT_FLOAT_EQ(f.BarFull(), 0.0f);
    EXPECT_EQ(f.BarFlags(), 0x0400 | 0x40 | 0x08);
    EXPECT_EQ(f.SourceLength(), 2);
}

// ---- BIT --------------------------------------------------------------------------------------

TEST(BitTexts, TrailingBlanksPaddingAndWidth) {
    // bitTexts cuts trailing blanks and pads the other text to the same width, keeping at least
    // one character. For example, "ON  " with "OFF" gives width 3 and "ON ". Leading blanks stay,
    // as " A " → " A" shows, and the second text is dropped when only one is used.
    struct Case {
        std::string first, second;
        bool two;
        std::string storedFirst, storedSecond;
        int width;
    };
    const Case cases[] = {
        {"ON  ", "OFF", true, "ON ", "OFF", 3},
        {"RUN", "", true, "RUN", "   ", 3},
        {"  ", "", false, " ", "", 1},
        {"", "", false, " ", "", 1},
        {" A ", "ignored", false, " A", "", 2},
    };
    for (const Case& c : cases) {
        const BitTexts t = bitTexts(c.first, c.second, c.two);
        EXPECT_EQ(t.first, c.storedFirst) << c.first;
        EXPECT_EQ(t.second, c.storedSecond) << c.first;
        EXPECT_EQ(t.width, c.width) << c.first;
    }
}

TEST(BitStore, SwitchOnOffIsThreeWide) {
    auto d = project();
    TFunc f(*d, TFunc::KindBit);
    const FieldSourceRules rules(*d, TFunc::KindBit);
    BitValues v = loadBit(rules, f);
    EXPECT_EQ(v.function, BitFunction::Button);
    v.function = BitFunction::Switch;
    // A switch uses both texts, so the width is the longer trimmed text, 3, and the buffer holds
    // both texts, 6.
    v.firstText = "ON  ";
    v.secondText = "OFF";
    v.bitPosition = 9;
    storeBit(rules, v, SourceRecord{}, f);
    EXPECT_EQ(f.Width(), 3);
    EXPECT_EQ(f.BufferLength(), 6u);
    EXPECT_EQ(std::string(f.BitFirstText()), "ON ");
    EXPECT_EQ(std::string(f.BitSecondText()), "OFF");
    EXPECT_EQ(f.BitFlags(), TFunc::FlagUnitWord | TFunc::FlagEditable | TFunc::BitTwoTexts);
    EXPECT_EQ(f.BitPosition(), 9);
    const BitValues back = loadBit(rules, f);
    EXPECT_EQ(back.function, BitFunction::Switch);
    EXPECT_EQ(back.firstText, "ON ");
}

TEST(BitStore, FlagsByFunctionAndFamily) {
    struct Case {
        int protocol;
        int code;
        BitFunction function;
        DataUnit unit;
        std::uint8_t flags;
    };
    // The first three rows vary only the function and unit on a terminal space; the last three
    // show the space's family overriding or filling in the unit asked for.
    const Case cases[] = {
        {1, 20, BitFunction::Lamp, DataUnit::Byte, 0x08 | 0x80},
        {1, 20, BitFunction::Button, DataUnit::Dword, 0x20 | 0x01},
        {1, 20, BitFunction::Switch, DataUnit::Word, 0x10 | 0x01 | 0x80},
        {36, 0, BitFunction::Button, DataUnit::Byte, 0x10 | 0x01},   // family 17 PLC: Word
        {36, 20, BitFunction::Button, DataUnit::Byte, 0x08 | 0x01},  // a terminal space
        {33, 0, BitFunction::Button, DataUnit::None, 0x08 | 0x01},   // family 15: Byte
    };
    for (const Case& c : cases) {
        auto d = project(TypeT240, c.protocol);
        const FieldSourceRules rules(*d, TFunc::KindBit);
        BitValues v;
        // bitFlags reads the space through its list index, so the code is turned into an index
        // first.
        v.source.spaceIndex = rules.spaceIndex(c.code);
        v.source.unit = c.unit;
        v.function = c.function;
        EXPECT_EQ(bitFlags(rules, v), c.flags) << c.protocol << " " << c.code;
    }
}

TEST(BitStore, BitPositionHiddenForBitSpaces) {
    auto d = project(TypeT240, 15);  // family 9
    const FieldSourceRules rules(*d, TFunc::KindBit);
    EXPECT_TRUE(bitPositionVisible(rules, 0));   // WX
    EXPECT_FALSE(bitPositionVisible(rules, 6));  // X
    TFunc f(*d, TFunc::KindBit);
    BitValues v = loadBit(rules, f);
    v.source.spaceIndex = 6;
    // In this bit space the address text carries the bit: "1A05" stores address 0x1A * 16 and bit
    // 5, overriding the 12 typed in the hidden box.
    v.source.address = "1A05";
    v.bitPosition = 12;
    const SourceCheck check = rules.check(v.source);
    ASSERT_TRUE(check.ok());
    storeBit(rules, v, *check.record, f);
    EXPECT_EQ(f.BitPosition(), 5);  // from the address, not the hidden box
    EXPECT_EQ(f.SourceAddr(), 0x1A * 16);
    v.source.spaceIndex = 20;  // "KYR.##": no bit in the address, the hidden box is not used
    v.source.address = "0";
    storeBit(rules, v, *rules.check(v.source).record, f);
    EXPECT_EQ(f.BitPosition(), 12);
}

// ---- TXS --------------------------------------------------------------------------------------

TEST(SelectedTextRows, NumbersChecked) {
    // Each row lists the TXS numbers typed and the index of the first faulty row with its message,
    // or -1 when every row passes. Numbers must lie in 0..65535 and be unique. They are compared
    // by value, so " 7 " and "07" collide, and the later duplicate is the one reported.
    struct Case {
        std::vector<std::string> numbers;
        int row;
        const char* message;
    };
    const Case cases[] = {
        {{"3", "3"}, 1, "This number is already used; enter another"},
        {{"1", "2", "1"}, 2, "This number is already used; enter another"},
        {{"0", "65535"}, -1, ""},
        {{"0", "65536"}, 1, "Bad number (must be in range <0,65535>)"},
        {{"-1"}, 0, "Bad number (must be in range <0,65535>)"},
        {{"x"}, 0, "Bad number (must be in range <0,65535>)"},
        {{""}, 0, "Bad number (must be in range <0,65535>)"},
        {{" 7 ", "07"}, 1, "This number is already used; enter another"},
    };
    for (const Case& c : cases) {
        std::vector<TxsRow> rows;
        for (const auto& n : c.numbers) rows.push_back({n, "T"});
        const auto fault = checkTxsRows(rows);
        if (c.row < 0) {
            EXPECT_FALSE(fault.has_value());
            continue;
        }
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->row, c.row);
        EXPECT_EQ(fault->message, c.message);
    }
}

TEST(SelectedTextRows, InsertAndDelete) {
    std::vector<TxsRow> rows{{"4", "A"}, {"9", "B"}};
    // insertTxsRow places the new row after the given index, with -1 appending at the end, and
    // returns its index. The new number is one above the largest present: 9 gives 10, then 10
    // gives 11.
    EXPECT_EQ(insertTxsRow(rows, 0), 1);
    EXPECT_EQ(rows[1], (TxsRow{"10", ""}));
    EXPECT_EQ(insertTxsRow(rows, -1), 3);
    EXPECT_EQ(rows[3].number, "11");
    EXPECT_EQ(deleteTxsRow(rows, 1), EditResult::Done);
    EXPECT_EQ(rows.size(), 3u);
    std::vector<TxsRow> one{{"0", ""}};
    // The last remaining row cannot be deleted.
    EXPECT_EQ(deleteTxsRow(one, 0), EditResult::Refused);
    EXPECT_EQ(one.size(), 1u);
    std::vector<TxsRow> top{{"65535", ""}};
    insertTxsRow(top, 0);
    // Above 65535 the new number wraps to 0.
    EXPECT_EQ(top[1].number, "0");
}

TEST(SelectedTextRows, GrowthOfATypedText) {
    // A length up to the second argument is accepted; above it but within the third, the user is
    // asked to raise the count; beyond the third it is too long, even when the second argument
    // already exceeds it.
    EXPECT_EQ(txsTextGrowth(4, 4, 6), TextGrowth::Accept);
    EXPECT_EQ(txsTextGrowth(5, 4, 6), TextGrowth::AskRaiseCount);
    EXPECT_EQ(txsTextGrowth(7, 4, 6), TextGrowth::TooLong);
    EXPECT_EQ(txsTextGrowth(7, 7, 6), TextGrowth::TooLong);
}

TEST(SelectedTextStore, TrimmedPaddedAndDefault) {
    auto d = project();
    TFunc f(*d, TFunc::KindTxs);
    const FieldSourceRules rules(*d, TFunc::KindTxs);
    SelectedTextValues v = loadSelectedText(rules, f);
    ASSERT_EQ(v.rows.size(), 1u);  // a new field starts with one row
    v.rows = {{"1", "STOP"}, {"2", "RUNNING"}, {"300", "X"}};
    v.chars = 5;
    v.hasDefault = true;
    v.defaultText = "??????";
    v.editable = true;
    v.instantUpdate = true;
    v.binary = true;
    v.source.unit = DataUnit::Byte;
    v.source.length = 2;
    // Both checks report texts longer than 5 characters, yet storeSelectedText still stores them,
    // cutting each to 5 and padding shorter ones.
    EXPECT_TRUE(txsTextsTooLong(v));
    EXPECT_TRUE(txsDefaultTooLong(v));
    storeSelectedText(v, SourceRecord{}, f);
    EXPECT_TRUE(f.Check());
    EXPECT_EQ(f.TxsCount(), 3);
    EXPECT_EQ(f.TxsStrLen(), 5);
    EXPECT_EQ(f.TxsNumber(2), 300);
    EXPECT_EQ(std::string(f.TxsString(0)), "STOP ");
    EXPECT_EQ(std::string(f.TxsString(1)), "RUNNI");
    EXPECT_EQ(std::string(f.TxsDefaultString()), "?????");
    EXPECT_EQ(f.BufferLength(), f.TxsBufferLength());
    EXPECT_EQ(f.TxsFlags(), 0x08 | 0x40 | 0x01 | 0x04);
    EXPECT_EQ(f.SourceLength(), 2);
    const SelectedTextValues back = loadSelectedText(rules, f);
    EXPECT_EQ(back.rows[1], (TxsRow{"2", "RUNNI"}));
    EXPECT_TRUE(back.hasDefault);
    v.hasDefault = false;
    storeSelectedText(v, SourceRecord{}, f);
    EXPECT_FALSE(f.TxsHasDefault());
    // Without a default, the buffer shrinks to three rows of 7 bytes each.
    EXPECT_EQ(f.BufferLength(), 3u * 7u);
}

}  // namespace
}  // namespace kyr
