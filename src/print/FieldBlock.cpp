/*
 * Renders a function's field dialog as plain text groups for the complete listing. fieldBlock
 * picks a builder by the function's kind. Each builder loads the dialog's values through the
 * edit-layer loaders with one FieldSourceRules object, puts the shared data-source group first and
 * then adds the kind's own groups. Entries use translated labels stripped of their '&' shortcut
 * marks. Terminal-coded texts are converted with the caller's character set and quoted.
 */
#include "print/FieldBlock.h"

#include "edit/FieldDialogTexts.h"
#include "edit/FieldSource.h"
#include "edit/NumberRules.h"
#include "edit/ReferenceText.h"
#include "edit/TextFieldRules.h"
#include "model/DataClass.h"
#include "model/Func.h"
#include "model/Texts.h"

namespace kyr {

namespace t = fielddlgtexts;

namespace {

// Indexed by the number's display format, which numberGroups clamps to 0..3 first. Each sample
// shows that format's decimal mark and digit grouping.
constexpr const char* FormatSamples[] = {"1234.56", "1 234.56", "1234,56", "1 234,56"};
// Shown in place of space and address when the function has no offset.
constexpr const char* NoOffset = "-----";

// Builds from pointer and size, so the view need not end in a null character.
QString qs(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A label without its shortcut mark.
QString label(const Text3& text) { return qs(tr(text)).remove(QLatin1Char('&')); }

// The entry overloads join a label, one blank and a value; entry(t::Length, 4) gives the Length
// label followed by " 4".
QString entry(const Text3& text, const QString& value) { return label(text) + QLatin1Char(' ') + value; }

QString entry(const Text3& text, const std::string& value) { return entry(text, qs(value)); }

QString entry(const Text3& text, int value) { return entry(text, QString::number(value)); }

QString box(const Text3& text, bool ticked) {
    return (ticked ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + label(text);
}

// Converts the terminal codes to UTF-8 in the given character set and wraps the result in double
// quotes.
QString quotedTerminal(std::string_view codes, CharSet set) {
    return QLatin1Char('"') + qs(termToUtf8(codes, set)) + QLatin1Char('"');
}

// DataUnit::None yields an empty string, which sourceGroup takes as "no unit entry".
QString unitText(DataUnit unit) {
    switch (unit) {
        case DataUnit::Byte:
            return label(t::Byte);
        case DataUnit::Word:
            return label(t::Word);
        case DataUnit::Dword:
            return label(t::Dword);
        case DataUnit::None:
            break;
    }
    return {};
}

// Optional parts of the source group. length adds the length and its BIN or BCD mode, and
// showSigned adds a Signed box ticked by isSigned. Text and bit kinds pass {}, which leaves all
// four false.
struct SourceExtras {
    bool length = false;
    bool binary = false;
    bool isSigned = false;
    bool showSigned = false;
};

// Entries follow the dialog's order: system (only when the rules show it), space, address, offset,
// then the extras and the unit.
FieldBlockGroup sourceGroup(const TFunc& func, const FieldSourceRules& rules, const SourceValues& values,
                            const SourceExtras& extras) {
    FieldBlockGroup group{label(t::DataSource), {}};
    if (rules.systemVisible()) group.entries.push_back(entry(t::System, values.system));
    group.entries.push_back(entry(t::Space, fieldSpaceText(func, FieldRef::Source)));
    group.entries.push_back(entry(t::Address, fieldAddressText(func, FieldRef::Source)));
    // With an offset, the entry shows the offset's space and address joined by one blank; without
    // one, it shows the dash placeholder.
    group.entries.push_back(
        func.HasOffset()
            ? entry(t::OffsetSpace, qs(fieldSpaceText(func, FieldRef::Offset)) + QLatin1Char(' ') +
                                        qs(fieldAddressText(func, FieldRef::Offset)))
            : entry(t::OffsetSpace, QString::fromLatin1(NoOffset)));
    if (extras.length) group.entries.push_back(entry(t::Length, values.length));
    // The Bin label when the length is binary, otherwise Bcd, placed right after the length.
    if (extras.length) group.entries.push_back(label(extras.binary ? t::Bin : t::Bcd));
    const QString unit = unitText(values.unit);
    if (!unit.isEmpty()) group.entries.push_back(unit);
    if (extras.showSigned) group.entries.push_back(box(t::Signed, extras.isSigned));
    return group;
}

// Dec and any value outside the four listed radixes show the decimal label.
QString radixText(Radix radix) {
    switch (radix) {
        case Radix::Hex:
            return label(t::Hex);
        case Radix::Oct:
            return label(t::Oct);
        case Radix::Bin:
            return label(t::Bin);
        case Radix::Dec:
            break;
    }
    return label(t::Dec);
}

// Builds five groups in dialog order: source with length and a Signed box, display format,
// conversion, limit and edit modes.
void numberGroups(const TFunc& func, const FieldSourceRules& rules, FieldBlock& block) {
    const NumberValues v = loadNumber(rules, func);
    const bool lumQ = func.Data().IsLumQ();
    block.groups.push_back(sourceGroup(func, rules, v.source, {true, v.binary, v.sourceSigned, true}));
    // Clamping keeps FormatSamples inside its four entries: a stored format of 7 shows sample 3
    // and -1 shows sample 0.
    const int format = std::clamp(v.format.displayFormat, 0, 3);
    // Zero suppression appears as one quoted label, leading blanks or leading zeros, instead of as
    // a box.
    block.groups.push_back(
        {label(t::DisplayFormat),
         {entry(t::Format, QString::fromLatin1(FormatSamples[format])), entry(t::IntDigits, v.format.intDigits),
          entry(t::FracDigits, v.format.fracDigits), radixText(v.format.radix),
          QLatin1Char('"') + label(v.format.suppressZeros ? t::LeadingBlanks : t::LeadingZeros) +
              QLatin1Char('"'),
          box(t::Signed, v.format.showSign)}});
    block.groups.push_back({label(t::Conversion), {entry(t::Gain, v.gain), entry(t::Offset, v.offset)}});
    // For LUMQ data the group is titled Display instead of Limit and gains three zone boxes, each
    // followed by the Blink label.
    FieldBlockGroup limit{label(lumQ ? t::Display : t::Limit),
                          {entry(t::Max, v.maximum), entry(t::Min, v.minimum)}};
    if (lumQ) {
        limit.entries.push_back(box(t::HighZone, v.zones.blinkHigh) + QLatin1Char(' ') + label(t::Blink));
        limit.entries.push_back(box(t::MiddleZone, v.zones.blinkMiddle) + QLatin1Char(' ') + label(t::Blink));
        limit.entries.push_back(box(t::LowZone, v.zones.blinkLow) + QLatin1Char(' ') + label(t::Blink));
    }
    block.groups.push_back(std::move(limit));
    block.groups.push_back({label(t::Edit),
                            {box(t::Numeral, v.modes.numeral), box(t::UpDown, v.modes.upDown),
                             box(t::InstantEdit, v.modes.instantEdit),
                             box(t::InstantUpdate, v.modes.instantUpdate),
                             box(t::InstantEditEnd, v.modes.instantEditEnd)}});
}

// Text fields add no source extras, then an untitled group with the character count and two boxes.
void textGroups(const TFunc& func, const FieldSourceRules& rules, FieldBlock& block) {
    const TextValues v = loadText(rules, func);
    block.groups.push_back(sourceGroup(func, rules, v.source, {}));
    block.groups.push_back({QString(),
                            {entry(t::CharCount, v.chars), box(t::Editable, v.editable),
                             box(t::InstantEdit, v.instantEdit)}});
}

// Selected texts show the length with its BIN or BCD mode but never a Signed box.
void selectedTextGroups(const TFunc& func, const FieldSourceRules& rules, CharSet set, FieldBlock& block) {
    const SelectedTextValues v = loadSelectedText(rules, func);
    block.groups.push_back(sourceGroup(func, rules, v.source, {true, v.binary, false, false}));
    FieldBlockGroup boxes{QString(), {entry(t::CharCount, v.chars)}};
    // The default text follows its box only when one is set.
    boxes.entries.push_back(box(t::DefaultText, v.hasDefault) +
                            (v.hasDefault ? QLatin1Char(' ') + quotedTerminal(v.defaultText, set) : QString()));
    boxes.entries.push_back(box(t::Editable, v.editable));
    boxes.entries.push_back(box(t::InstantEdit, v.instantEdit));
    boxes.entries.push_back(box(t::InstantUpdate, v.instantUpdate));
    block.groups.push_back(std::move(boxes));
}

void bitGroups(const TFunc& func, const FieldSourceRules& rules, CharSet set, FieldBlock& block) {
    const BitValues v = loadBit(rules, func);
    block.groups.push_back(sourceGroup(func, rules, v.source, {}));
    // Any function other than Lamp or Switch is labelled Button.
    const Text3& function = v.function == BitFunction::Lamp     ? t::Lamp
                            : v.function == BitFunction::Switch ? t::Switch
                                                                : t::Button;
    FieldBlockGroup group{label(t::Function), {label(function)}};
    // The bit position is listed only when the rules make it visible for the source's space.
    if (bitPositionVisible(rules, v.source.spaceIndex)) group.entries.push_back(entry(t::BitPosition, v.bitPosition));
    // Functions with a second text list the on and off texts; the others list a single text.
    if (hasSecondText(v.function)) {
        group.entries.push_back(entry(t::TextOn, quotedTerminal(v.firstText, set)));
        group.entries.push_back(entry(t::TextOff, quotedTerminal(v.secondText, set)));
    } else {
        group.entries.push_back(entry(t::Text, quotedTerminal(v.firstText, set)));
    }
    block.groups.push_back(std::move(group));
}

// Bars show the source with length and a Signed box, the width as the character count, and the
// display range.
void barGroups(const TFunc& func, const FieldSourceRules& rules, FieldBlock& block) {
    const BarValues v = loadBar(rules, func);
    block.groups.push_back(sourceGroup(func, rules, v.source, {true, v.binary, v.sourceSigned, true}));
    block.groups.push_back({QString(), {entry(t::CharCount, v.width)}});
    block.groups.push_back({label(t::DisplayRange), {entry(t::Begin, v.begin), entry(t::End, v.end)}});
}

}  // namespace

// Title and description are filled for every kind; kinds other than the five handled get no
// groups.
FieldBlock fieldBlock(const TFunc& func, CharSet set) {
    FieldBlock block;
    block.title = qs(func.KindName());
    block.description = qs(func.Description());
    // One rules object built from the function's data and kind serves both the loader and
    // sourceGroup, so both agree on which boxes are visible.
    const FieldSourceRules rules(func.Data(), func.Kind());
    switch (func.Kind()) {
        case TFunc::KindNum:
            numberGroups(func, rules, block);
            break;
        case TFunc::KindTxt:
            textGroups(func, rules, block);
            break;
        case TFunc::KindTxs:
            selectedTextGroups(func, rules, set, block);
            break;
        case TFunc::KindBit:
            bitGroups(func, rules, set, block);
            break;
        case TFunc::KindBar:
            barGroups(func, rules, block);
            break;
        default:
            break;
    }
    return block;
}

}  // namespace kyr
