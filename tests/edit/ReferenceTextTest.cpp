/*
 * Checks how references become the system, space and address texts the editor shows, under several
 * protocols. Word references go through referenceSpaceText and referenceAddressText with a project
 * and a raw space byte. Field references go through fieldSystemText, fieldSpaceText and
 * fieldAddressText, with a TFunc and a FieldRef that picks its source or its offset. The same byte
 * and address print differently per protocol, so each case builds its own project with
 * projectWith.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "edit/ReferenceText.h"
#include "model/DataClass.h"
#include "model/Func.h"

namespace kyr {
namespace {

// languageEx is written into the setup because referenceSystemText depends on it for one protocol
// below.
std::unique_ptr<TKyrData> projectWith(int protocol, std::uint8_t languageEx = 0) {
    auto data = TKyrData::NewProject(0, 2);
    data->Setup().SetProtocol(static_cast<std::uint8_t>(protocol));
    data->Setup().SetLanguageEx(languageEx);
    return data;
}

// Protocol codes written to the setup; the code under test only sees these values.
constexpr int kOmron = 1, kHitachiEc = 9, kAllenBradley = 10, kHitachiH = 15, kKoyo = 16,
              kSiemens = 29, kNrx = 35, kFestoProtocol = 36;
// A languageEx value under which one protocol shows a numeric system instead of a star.
constexpr std::uint8_t kHitachiStation = 0x04;

TEST(ReferenceText, WordReferencesInEachFamilysNotation) {
    struct Case {
        int protocol;
        std::uint8_t spaceByte;
        std::uint16_t address;
        const char* space;
        const char* text;
    };
    // Each row pairs a raw space byte and address with the expected space and address texts. Space
    // byte 20 reads KYR.## under several protocols and its address stays decimal: 0x0405 reads
    // 1029 there. With space byte 4 | 0x40 the same address reads 5.1.
    const Case cases[] = {
        {kOmron, 3, 1234, "DM", "1234"},
        {kOmron, 20, 999, "KYR.##", "999"},
        {kOmron, 24, 4, "KYR.TIME", "4"},
        {kNrx, 1, 0xFFFE, "XDATA", "FFFE"},
        {kNrx, 20, 100, "KYR.##", "100"},  // terminal spaces stay decimal
        {kHitachiEc, 0, 21, "X", "25"},
        {kHitachiEc, 3, 1044, "T/C", "110"},
        {kAllenBradley, 3, 0x0305, "B3", "5"},
        {kAllenBradley, 4 | 0x40, 0x0405, "T4", "5.1"},
        {kAllenBradley, 6, 0x0A00, "R10", "0.0"},
        {kAllenBradley, 20, 0x0405, "KYR.##", "1029"},
        {kHitachiH, 2, 0x1A, "WR", "1A"},
        {kKoyo, 0, 8, "V", "10"},
        {kSiemens, 17, 0, "??", "0"},  // a code outside the list
    };
    // A fresh project for every case, since the protocol is set once in the setup.
    for (const Case& c : cases) {
        const auto data = projectWith(c.protocol);
        EXPECT_EQ(referenceSpaceText(*data, SpaceList::Word, c.spaceByte, c.address), c.space)
            << c.protocol << " " << int(c.spaceByte);
        EXPECT_EQ(referenceAddressText(*data, c.spaceByte, c.address), c.text)
            << c.protocol << " " << int(c.spaceByte);
    }
}

TEST(ReferenceText, SystemIsEmptyForTerminalSpacesAndStarWithoutSystemNumbers) {
    const auto omron = projectWith(kOmron);
    // The system number shows for space 2 and is blank for space 20.
    EXPECT_EQ(referenceSystemText(*omron, 7, 2), "7");
    EXPECT_EQ(referenceSystemText(*omron, 7, 20), "");
    const auto hitachi = projectWith(kHitachiH);
    // Under this protocol without the languageEx value the system reads "*".
    EXPECT_EQ(referenceSystemText(*hitachi, 7, 2), "*");
    const auto station = projectWith(kHitachiH, kHitachiStation);
    // With kHitachiStation set, the same call shows the number.
    EXPECT_EQ(referenceSystemText(*station, 7, 2), "7");
}

// Builds a bit field that is not placed on any screen; the texts are read straight from it.
std::unique_ptr<TFunc> bitField(TKyrData& data, std::uint8_t space, std::uint16_t address,
                                std::uint8_t bit) {
    auto f = std::make_unique<TFunc>(data, TFunc::KindBit);
    f->SetSourceSpace(space);
    f->SetSourceAddr(address);
    f->SetBitPosition(bit);
    return f;
}

TEST(ReferenceText, BitFieldsShowTheirBitOutsideTheFamilysBitSpaces) {
    struct Case {
        int protocol;
        std::uint8_t spaceByte;
        std::uint16_t address;
        std::uint8_t bit;
        const char* space;
        const char* text;
    };
    // Some protocols fold the bit into the address instead of adding it after a point: 0x1A0 with
    // bit 5 prints 1A05, and 0x12 with bit 11 prints 12B. Others show the address alone, as in
    // 17777 and "3".
    const Case cases[] = {
        {kOmron, 3, 100, 7, "DM", "100.7"},
        {kOmron, 20, 10, 15, "KYR.##", "10.15"},
        {kHitachiH, 6, 0x1A0, 5, "X", "1A05"},    // the bit is part of the X address
        {kHitachiH, 8, 0x12, 11, "R", "12B"},     // and of the R address
        {kHitachiH, 0, 0x12, 11, "WX", "12.11"},  // a word space of the bit list
        {kKoyo, 1, 65535, 3, "X", "17777"},       // the octal bit address alone
        {kSiemens, 3, 40, 2, "M", "40.2"},
        {kAllenBradley, 4 | 0x80, 0x0402, 9, "T4", "2.2.9"},
        {kFestoProtocol, 8, 3, 4, "T", "3"},  // a Festo bit space
    };
    for (const Case& c : cases) {
        const auto data = projectWith(c.protocol);
        const auto f = bitField(*data, c.spaceByte, c.address, c.bit);
        EXPECT_EQ(fieldSpaceText(*f, FieldRef::Source), c.space) << c.protocol;
        // The bit comes from the field itself, so the FieldRef::Source calls take no bit argument.
        EXPECT_EQ(fieldAddressText(*f, FieldRef::Source), c.text) << c.protocol;
    }
}

TEST(ReferenceText, OffsetsAreWordReferencesWithTheFieldsSystem) {
    // Offsets print as word references but take the field's system number, set below with
    // SetSystem(3).
    const auto data = projectWith(kHitachiH, kHitachiStation);
    const auto f = bitField(*data, 6, 0x1A0, 5);
    f->SetSystem(3);
    f->SetOffsetSpace(2);
    f->SetOffsetAddr(0x2F);
    EXPECT_EQ(fieldSystemText(*f, FieldRef::Source), "3");
    EXPECT_EQ(fieldSystemText(*f, FieldRef::Offset), "3");
    EXPECT_EQ(fieldSpaceText(*f, FieldRef::Offset), "WR");
    EXPECT_EQ(fieldAddressText(*f, FieldRef::Offset), "2F");
    // Moving the offset to space 20 clears the system and prints 0x2F in decimal, 47.
    f->SetOffsetSpace(20);
    EXPECT_EQ(fieldSystemText(*f, FieldRef::Offset), "");
    EXPECT_EQ(fieldSpaceText(*f, FieldRef::Offset), "KYR.##");
    EXPECT_EQ(fieldAddressText(*f, FieldRef::Offset), "47");
}

TEST(ReferenceText, NumberFieldsUseTheWordListAndNoBit) {
    const auto data = projectWith(kAllenBradley);
    // A number field uses the word list, so 0x0709 in space 7 reads N7 and 9, with no bit part.
    TFunc f(*data, TFunc::KindNum);
    f.SetSourceSpace(7);
    f.SetSourceAddr(0x0709);
    f.SetSystem(2);
    EXPECT_EQ(fieldSystemText(f, FieldRef::Source), "2");
    EXPECT_EQ(fieldSpaceText(f, FieldRef::Source), "N7");
    EXPECT_EQ(fieldAddressText(f, FieldRef::Source), "9");
}

}  // namespace
}  // namespace kyr
