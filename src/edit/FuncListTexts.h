#pragma once

#include "model/Texts.h"

// Column titles and the window title of the function list.
namespace kyr::funclisttexts {

inline constexpr Text3 Func{"Funkce", "Funkt.", "Func"};
inline constexpr Text3 Pos{"Poz", "Pos", "Pos"};
inline constexpr Text3 Space{"Oblast", "Bereich", "Space"};
inline constexpr Text3 Address{"Adresa", "Adresse", "Address"};
inline constexpr Text3 Editable{"Editace", "Editierbar", "Editable"};
// Window title: project name + " - Func" + " [" + screen number + "]".
inline constexpr Text3 TitleSuffix{" - Funkce", " - Funkt.", " - Func"};

}  // namespace kyr::funclisttexts
