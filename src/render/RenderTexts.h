#pragma once

#include "model/Texts.h"

// Texts of the terminal-screen drawing layer in Czech, German and English.
namespace kyr::rendertexts {

inline constexpr Text3 CannotReadFile{"Nelze přečíst soubor ", "Datei kann nicht gelesen werden: ",
                                      "Cannot read file "};

}  // namespace kyr::rendertexts
