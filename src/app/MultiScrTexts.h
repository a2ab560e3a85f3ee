/*
 * Holds the fixed texts of the multi-screen view's window title, its Edit menu and its
 * go-to-screen prompt. Each constant is a Text3 of three strings: the same text in Czech, German
 * and English, in that order.
 */
#pragma once

#include "model/Texts.h"

// The multi-screen view's title and its Edit menu (texts and "short|long" hints).
namespace kyr::multiscrtexts {

// Window title: project name + " - Screens".
inline constexpr Text3 TitleSuffix{" - Obrazovky", " - Bildschirme", " - Screens"};

// Names of the Edit menu's insert commands, one for each kind of function that can be placed on a
// screen.
inline constexpr Text3 InsertNumber{"Vložit číslo", "Zahl einfügen", "Insert Number"};
inline constexpr Text3 InsertText{"Vložit text", "Text einfügen", "Insert Text"};
inline constexpr Text3 InsertSelectedText{"Vložit vybraný text", "Auswahltext einfügen",
                                          "Insert Selected Text"};
inline constexpr Text3 InsertBit{"Vložit bit", "Bit einfügen", "Insert Bit"};
inline constexpr Text3 InsertBargraph{"Vložit sloupcový graf", "Balkenanzeige einfügen",
                                      "Insert Bargraph"};
inline constexpr Text3 InsertCharacters{"Vložit znaky", "Zeichen einfügen", "Insert Characters"};

// In these hints, the part before the bar is the short form and the part after it is the longer
// explanation of the same command.
inline constexpr Text3 InsertNumberHint{"Číslo|Vložit novou funkci Číslo",
                                        "Zahl|Neue Funktion Zahl einfügen",
                                        "Number|Insert new function Number"};
inline constexpr Text3 InsertTextHint{"Text|Vložit novou funkci Text",
                                      "Text|Neue Funktion Text einfügen",
                                      "Text|Insert new function Text"};
inline constexpr Text3 InsertSelectedTextHint{
    "Vybraný text|Vložit novou funkci Vybraný text",
    "Auswahltext|Neue Funktion Auswahltext einfügen",
    "Selected Text|Insert new function Selected Text"};
inline constexpr Text3 InsertBitHint{"Bit|Vložit novou funkci Bit", "Bit|Neue Funktion Bit einfügen",
                                     "Bit|Insert new function Bit"};
inline constexpr Text3 InsertBargraphHint{"Sloupcový graf|Vložit novou funkci Sloupcový graf",
                                          "Balkenanzeige|Neue Funktion Balkenanzeige einfügen",
                                          "Bargraph|Insert new function Bargraph"};
// Unlike the hints above, this one holds a single text with no bar in it.
inline constexpr Text3 InsertCharactersHint{"Vložit znaky z tabulky znaků",
                                            "Zeichen aus der Zeichentabelle einfügen",
                                            "Insert characters from character table"};

// The "&" in a Qt menu text marks the letter that becomes the item's keyboard mnemonic, so each
// language picks its own letter.
inline constexpr Text3 Undo{"&Zpět", "&Rückgängig", "&Undo"};
inline constexpr Text3 UndoHint{"Zpět|Vrátit poslední změnu obrazovky",
                                "Rückgängig|Letzte Änderung des Bildschirms zurücknehmen",
                                "Undo|Take back the last change of the screen"};
inline constexpr Text3 Redo{"&Znovu", "&Wiederherstellen", "&Redo"};
inline constexpr Text3 RedoHint{"Znovu|Znovu provést vrácenou změnu",
                                "Wiederherstellen|Zurückgenommene Änderung wiederherstellen",
                                "Redo|Make the change taken back again"};
inline constexpr Text3 SelectAll{"Vybrat &vše", "&Alles markieren", "Select &All"};
inline constexpr Text3 SelectAllHint{"Vybrat vše|Označit celou obrazovku",
                                     "Alles markieren|Den ganzen Bildschirm markieren",
                                     "Select All|Mark the whole screen"};

// The trailing ellipsis marks an item that opens a dialog, here the one run by GoToScreenClick to
// ask for a screen number.
inline constexpr Text3 GoToScreen{"&Přejít na obrazovku…", "&Gehe zu Bildschirm…",
                                  "&Go to screen…"};
inline constexpr Text3 GoToScreenHint{"Přejít na obrazovku|Ukázat obrazovku s daným číslem",
                                      "Gehe zu Bildschirm|Den Bildschirm mit dieser Nummer zeigen",
                                      "Go to screen|Show the screen of a number"};
// The title and input label of that screen-number dialog.
inline constexpr Text3 GoToScreenTitle{"Přejít na obrazovku", "Gehe zu Bildschirm",
                                       "Go to screen"};
inline constexpr Text3 ScreenNumberPrompt{"Číslo obrazovky", "Bildschirmnummer", "Screen number"};

}  // namespace kyr::multiscrtexts
