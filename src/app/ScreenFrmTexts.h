/*
 * Constant strings for the screen editor's labels, tooltips, position indicator and popup menu,
 * each a Text3 holding the Czech, German and English variant in that order. The editor and the
 * multi-screen view pick the variant for the current language when their texts are set.
 */
#pragma once

#include "model/Texts.h"

// Texts of the screen editor window in Czech, German and English.
namespace kyr::scrformtexts {

// Kept as a Text3 although all three variants match, so that it is looked up like every other
// text.
inline constexpr Text3 ExdLabel{"EXD:", "EXD:", "EXD:"};
inline constexpr Text3 NumberTip{"Číslo obrazovky", "Bildschirmnummer", "Screen number"};
// The tip tells the user that an empty box means no EXD table.
inline constexpr Text3 ExdTip{"Číslo EXD tabulky zobrazené s obrazovkou (prázdné = žádná)",
                              "Nummer der mit dem Bildschirm gezeigten EXD-Tabelle (leer = keine)",
                              "Number of the EXD table shown with the screen (empty = none)"};
inline constexpr Text3 CommentTip{"Komentář obrazovky", "Kommentar des Bildschirms",
                                  "Comment of the screen"};
inline constexpr Text3 PgUp{"PgUp", "PgUp", "PgUp"};
inline constexpr Text3 PgDn{"PgDn", "PgDn", "PgDn"};
// Both link tips name the Alt+PgUp and Alt+PgDn shortcuts, so these texts must follow any change
// to those keys.
inline constexpr Text3 PgUpTip{"Odkaz na předchozí obrazovku (Alt+PgUp)",
                               "Verbindung zum vorigen Bildschirm (Alt+PgUp)",
                               "Link to the previous screen (Alt+PgUp)"};
inline constexpr Text3 PgDnTip{"Odkaz na následující obrazovku (Alt+PgDn)",
                               "Verbindung zum nächsten Bildschirm (Alt+PgDn)",
                               "Link to the next screen (Alt+PgDn)"};
inline constexpr Text3 Lat{"Lat", "Lat", "Lat"};
// Only the German variant differs here: "Kyr".
inline constexpr Text3 Cyr{"Cyr", "Kyr", "Cyr"};
// After the cursor's row and column: the Insert key's mode.
inline constexpr Text3 InsertMode{"Vkl", "Einf", "Ins"};
// Shown after the row and column in place of InsertMode while the Insert key has switched to
// overwriting.
inline constexpr Text3 OverwriteMode{"Přep", "Überschr", "Ovr"};
inline constexpr Text3 PositionTip{"Řádek:sloupec kurzoru; Insert přepíná vkládání a přepisování",
                                   "Zeile:Spalte des Cursors; Einfg schaltet Einfügen und Überschreiben um",
                                   "Cursor row:column; Insert switches between insert and overwrite"};
inline constexpr Text3 SegmentsTip{
    "Klepnutí: blikání číslice; pravé tlačítko: barva (LUMQ1)",
    "Klick: Ziffer blinkt; rechte Maustaste: Farbe (LUMQ1)",
    "Click: the digit blinks; right click: its colour (LUMQ1)"};

// The popup menu; the Edit menu of the multi-screen view uses the same texts.
inline constexpr Text3 EditField{"&Upravit pole...", "Feld &bearbeiten...", "&Edit Field..."};
// In the menu captions, the character after each ampersand becomes the underlined accelerator
// letter of that item.
inline constexpr Text3 DeleteItem{"&Smazat", "&Löschen", "&Delete"};
inline constexpr Text3 InsCharSet{"Vložit &znaky...", "&Zeichen einfügen...",
                                  "Insert c&haracters..."};
inline constexpr Text3 SelectAll{"Vybrat &vše", "&Alles markieren", "Select &All"};
inline constexpr Text3 Undo{"&Zpět", "&Rückgängig", "&Undo"};
inline constexpr Text3 Redo{"Z&novu", "&Wiederherstellen", "&Redo"};

}  // namespace kyr::scrformtexts
