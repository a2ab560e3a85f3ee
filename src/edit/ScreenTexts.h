#pragma once

#include "model/Texts.h"

// Texts of the screen editor's logic in Czech, German and English.
namespace kyr::screentexts {

inline constexpr Text3 DeleteMarked{
    "Opravdu chcete smazat označenou část obrazovky?",
    "Wollen Sie den markierten Teil des Bildschirms wirklich löschen?",
    "Do you really want to delete the marked part of the screen?"};

}  // namespace kyr::screentexts
