#pragma once

#include "model/Texts.h"

// Texts of the cross-reference and of moving addresses.
namespace kyr::xreftexts {

inline constexpr Text3 Screen{"Obrazovka", "Bildschirm", "Screen"};
inline constexpr Text3 ExdTable{"EXD tabulka", "EXD-Tabelle", "EXD Table"};
inline constexpr Text3 Row{"řádek", "Zeile", "row"};
inline constexpr Text3 ControlTable{"Řídicí tabulka", "Steuertabelle", "Control Table"};
inline constexpr Text3 Source{"Zdroj", "Quelle", "Source"};
inline constexpr Text3 Offset{"Index", "Index", "Offset"};
// Head + space and address + " (" + used by + ")" + tail.
inline constexpr Text3 MoveLeavesHead{"Adresy nelze přesunout: ", "Die Adressen können nicht verschoben werden: ",
                                      "The addresses cannot be moved: "};
inline constexpr Text3 MoveLeavesTail{" by opustila rozsah oblasti", " würde den Bereich verlassen",
                                      " would leave the space's range"};

}  // namespace kyr::xreftexts
