#pragma once

#include "model/Texts.h"

// Messages of the EXD table editor.
namespace kyr::exdtexts {

inline constexpr Text3 BadNumberEntry{"Chybně zadané číslo", "Falsche Zahleneingabe",
                                      "Bad number entry"};
inline constexpr Text3 BadSpaceEntry{"Chybně zadaná oblast", "Falsche Bereichseingabe",
                                     "Bad space entry"};
inline constexpr Text3 BadTableNumber{"Chybné číslo; zkuste znovu",
                                      "Falsche Nummer; bitte noch einmal",
                                      "Bad number; try again"};
inline constexpr Text3 TableNumberUsed{
    "Toto číslo je již použito; zadejte jiné",
    "Diese Nummer ist bereits vergeben; bitte eine andere eingeben",
    "This number is already used; enter another"};
// Prefix + the row number + suffix.
inline constexpr Text3 DeleteLinePrefix{"Opravdu chcete smazat řádek ",
                                        "Wollen Sie wirklich die Zeile ",
                                        "Do you really want to delete the line "};
inline constexpr Text3 DeleteLineSuffix{" ?", " löschen ?", " ?"};

// The second line of "Bad number entry": what the Address cell takes for the row's space.
inline constexpr Text3 Expected{"Očekáváno: ", "Erwartet: ", "Expected: "};
inline constexpr Text3 Hexadecimal{" (šestnáctkově)", " (hexadezimal)", " (hexadecimal)"};
inline constexpr Text3 Octal{" (osmičkově)", " (oktal)", " (octal)"};
inline constexpr Text3 Element{"prvek 0..255", "Element 0..255", "element 0..255"};
inline constexpr Text3 ElementWithSub{"prvek 0..255 s podprvkem .0, .1 nebo .2",
                                      "Element 0..255 mit Unterelement .0, .1 oder .2",
                                      "element 0..255 with sub-element .0, .1 or .2"};

// Titles of the grid's Space and Address columns.
inline constexpr Text3 SpaceTitle{"Oblast", "Bereich", "Space"};
inline constexpr Text3 AddressTitle{"Adresa", "Adresse", "Address"};

}  // namespace kyr::exdtexts
