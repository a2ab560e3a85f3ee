/*
 * Holds the user-facing texts of the cross-reference and of moving addresses, each a Text3 of
 * three language variants that callers pick with tr. Some come in head and tail pairs that the
 * callers join around values they compute, such as a count or an address and its user.
 */
#pragma once

#include "model/Texts.h"

// Texts of the cross-reference and of moving addresses.
namespace kyr::xreftexts {

inline constexpr Text3 Screen{"Obrazovka", "Bildschirm", "Screen"};
inline constexpr Text3 ExdTable{"EXD tabulka", "EXD-Tabelle", "EXD Table"};
inline constexpr Text3 Row{"řádek", "Zeile", "row"};
inline constexpr Text3 ControlTable{"Řídicí tabulka", "Steuertabelle", "Control Table"};
inline constexpr Text3 Source{"Zdroj", "Quelle", "Source"};
// The offset role is shown as "Index" in the first two languages.
inline constexpr Text3 Offset{"Index", "Index", "Offset"};
// Column titles of the cross-reference table.
inline constexpr Text3 AddressTitle{"Adresa", "Adresse", "Address"};
inline constexpr Text3 SystemTitle{"Systém", "System", "System"};
inline constexpr Text3 SpaceTitle{"Oblast", "Bereich", "Space"};
inline constexpr Text3 SizeTitle{"Velikost", "Größe", "Size"};
inline constexpr Text3 UsedByTitle{"Použito v", "Verwendet in", "Used by"};
inline constexpr Text3 RoleTitle{"Role", "Rolle", "Role"};
// Head + space and address + " (" + used by + ")" + tail.
inline constexpr Text3 MoveLeavesHead{"Adresy nelze přesunout: ", "Die Adressen können nicht verschoben werden: ",
                                      "The addresses cannot be moved: "};
// Follows the space, the address and the bracketed user in the error that planMove returns.
inline constexpr Text3 MoveLeavesTail{" by opustila rozsah oblasti", " würde den Bereich verlassen",
                                      " would leave the space's range"};
inline constexpr Text3 BadSpace{"Neznámá oblast", "Unbekannter Bereich", "Unknown space"};
inline constexpr Text3 BadSystem{"Chybný systém", "Falsches System", "Bad system"};
inline constexpr Text3 BadAddress{"Chybná adresa", "Falsche Adresse", "Bad address"};
// Head + count + tail.
inline constexpr Text3 MoveQuestionHead{"Přesunout ", "", "Move "};
inline constexpr Text3 MoveQuestionTail{" použití adres?", " Adressverwendungen verschieben?",
                                        " address uses?"};
// Shown as information when the plan has no change at all.
inline constexpr Text3 NothingToMove{"V tomto rozsahu není žádná adresa",
                                     "In diesem Bereich wird keine Adresse verwendet",
                                     "No address in this range is used"};

}  // namespace kyr::xreftexts
