/*
 * Error and prompt texts of the field dialogs, each a Text3 holding Czech, German and English in
 * that order. Some are fragments joined with a value at run time, such as the NotInteger pair that
 * notInteger in FieldSource.cpp puts around the typed text.
 */
#pragma once

#include "model/Texts.h"

// Messages of the field dialogs and the character chooser.
namespace kyr::fieldtexts {

// FieldSourceRules::parseAddress shows this when a family 9 or 10 address fails to parse. It has
// the same wording as the EXD editor's entry but is a separate constant.
inline constexpr Text3 BadNumberEntry{"Chybně zadané číslo", "Falsche Zahleneingabe",
                                      "Bad number entry"};
// "'" + text + "' is not a valid integer value"
inline constexpr Text3 NotIntegerHead{"'", "'", "'"};
inline constexpr Text3 NotIntegerTail{"' není platná celočíselná hodnota",
                                      "' ist kein gültiger ganzzahliger Wert",
                                      "' is not a valid integer value"};
inline constexpr Text3 FunctionTooLong{"Funkce je příliš dlouhá", "Die Funktion ist zu lang",
                                       "Function is too long"};
inline constexpr Text3 TextTooLong{"Text je příliš dlouhý", "Der Text ist zu lang",
                                   "Text is too long"};
// Ends in a blank, so the maximum count can follow it directly.
inline constexpr Text3 TextTooLongMax{"Text je příliš dlouhý - max. počet znaků je ",
                                      "Der Text ist zu lang - max. Zeichenanzahl ist ",
                                      "Text is too long - max. character count is "};
// A yes/no question that ends in ' ?', like the EXD editor's delete prompt.
inline constexpr Text3 IncrementCount{
    "Text je delší než nastavený počet znaků; zvětšit počet znaků ?",
    "Der Text ist länger als die eingestellte Zeichenanzahl; Zeichenanzahl erhöhen ?",
    "Text is longer than preset character count; increment character count ?"};
inline constexpr Text3 AtLeastOneRow{"Funkce musí obsahovat alespoň jeden řádek",
                                     "Die Funktion muss mindestens eine Zeile enthalten",
                                     "Function must contain at least one row"};
// The stated range, 0..65535, is that of an unsigned 16-bit number.
inline constexpr Text3 BadStringNumber{"Chybné číslo (musí být v rozsahu <0,65535>)",
                                       "Falsche Zahl (muss im Bereich <0,65535> liegen)",
                                       "Bad number (must be in range <0,65535>)"};
inline constexpr Text3 NumberUsed{"Toto číslo je již použito; zadejte jiné",
                                  "Diese Zahl ist bereits belegt; geben Sie eine andere ein",
                                  "This number is already used; enter another"};
// TextsTrimmed and DefaultTrimmed are warnings rather than questions: each states that text will
// be shortened.
inline constexpr Text3 TextsTrimmed{
    "Zvolený počet znaků je menší než délka textu; texty budou zkráceny",
    "Die gewählte Zeichenanzahl ist kleiner als die Textlänge; die Texte werden gekürzt",
    "Selected character count is less than the text's length; texts will be trimmed"};
inline constexpr Text3 DefaultTrimmed{
    "Implicitní text je delší než zvolený počet znaků, a proto bude zkrácen",
    "Der Standardtext ist länger als die gewählte Zeichenanzahl und wird deshalb gekürzt",
    "Default text is longer than the selected character count and therefore it will be "
    "trimmed"};

}  // namespace kyr::fieldtexts
