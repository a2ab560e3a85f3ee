/*
 * Constant labels of the field dialogs, each a Text3 holding one label in Czech, German and
 * English, in that order. They are grouped as the dialog groups its controls: editing commands,
 * the data source, number format and limits, text and bargraph settings, and bit functions. Many
 * labels mark one letter with '&', and each language may mark a different letter: Cut marks 't' in
 * Czech and English but 'A' in German.
 */
#pragma once

#include "model/Texts.h"

// Labels of the field dialogs and the character chooser in Czech, German and English; the
// printout names the fields' settings with them too.
namespace kyr::fielddlgtexts {

inline constexpr Text3 CharSetTitle{"Znaková sada", "Zeichensatz", "Character Set"};
// The singular label carries an '&', while the plural one ends in '...' and has none; they are two
// separate entries, not forms of one text.
inline constexpr Text3 InsertCharacter{"&Vložit znak", "Zeichen &einfügen", "&Insert Character"};
inline constexpr Text3 InsertCharacters{"Vložit znaky...", "Zeichen einfügen...",
                                        "Insert characters..."};
inline constexpr Text3 Cut{"Vyjmou&t", "&Ausschneiden", "Cu&t"};
inline constexpr Text3 Copy{"&Kopírovat", "&Kopieren", "&Copy"};
inline constexpr Text3 Paste{"V&ložit", "E&infügen", "&Paste"};
inline constexpr Text3 SelectAll{"Vybrat &vše", "&Alles markieren", "Select &All"};
// Reads the same in all three languages.
inline constexpr Text3 ComposedText{"&Text:", "&Text:", "&Text:"};

// The data-source group.
inline constexpr Text3 DataSource{"Zdroj dat", "Datenquelle", "Data Source"};
// System, Space and Address each mark a letter in every language; English marks 'p' in Space,
// while System marks 'S'.
inline constexpr Text3 System{"&Systém", "&System", "&System"};
inline constexpr Text3 Space{"&Oblast", "&Bereich", "S&pace"};
inline constexpr Text3 Address{"&Adresa", "&Adresse", "&Address"};
// Labels for the file-number and selector boxes, which FieldSourceRules shows only for family 7
// with a PLC space; neither has an '&'.
inline constexpr Text3 FileNumber{"Soubor", "Datei", "File"};
inline constexpr Text3 Selector{"Výběr", "Auswahl", "Selector"};
// Reads 'Index' in Czech and German but 'Offset' in English, and labels the offset-space list; the
// conversion's Offset further down is a separate entry.
inline constexpr Text3 OffsetSpace{"&Index", "&Index", "O&ffset"};
inline constexpr Text3 OffsetAddress{"Adresa indexu", "Indexadresse", "Offset address"};
inline constexpr Text3 Length{"&Délka", "&Länge", "&Length"};
// Coding and unit choices read the same in every language.
inline constexpr Text3 Bcd{"BCD", "BCD", "BCD"};
inline constexpr Text3 Bin{"BIN", "BIN", "BIN"};
inline constexpr Text3 Byte{"Byte", "Byte", "Byte"};
inline constexpr Text3 Word{"Word", "Word", "Word"};
inline constexpr Text3 Dword{"Dword", "Dword", "Dword"};
inline constexpr Text3 Signed{"+/-", "+/-", "+/-"};
inline constexpr Text3 Coding{"Kódování", "Kodierung", "Coding"};
inline constexpr Text3 Unit{"Jednotka", "Einheit", "Unit"};

// Number.
inline constexpr Text3 DisplayFormat{"Formát zobrazení", "Anzeigeformat", "Display Format"};
inline constexpr Text3 Conversion{"Přepočet", "Umrechnung", "Conversion"};
inline constexpr Text3 Limit{"Mez", "Grenzwerte", "Limit"};
inline constexpr Text3 Display{"Zobrazení", "Anzeige", "Display"};
inline constexpr Text3 Edit{"Editace", "Eingabe", "Edit"};
inline constexpr Text3 Format{"&Formát", "&Format", "&Format"};
inline constexpr Text3 IntDigits{"&Celá místa", "&Ganzzahlstellen", "&Integer digits"};
inline constexpr Text3 FracDigits{"&Desetinná místa", "&Nachkommastellen", "F&raction digits"};
inline constexpr Text3 Dec{"DEC", "DEC", "DEC"};
inline constexpr Text3 Hex{"HEX", "HEX", "HEX"};
inline constexpr Text3 Oct{"OCT", "OCT", "OCT"};
// Both format samples show the same value, one padded with blanks and one with zeros, and neither
// changes with the language.
inline constexpr Text3 LeadingBlanks{"   23.4", "   23.4", "   23.4"};
inline constexpr Text3 LeadingZeros{"0023.4", "0023.4", "0023.4"};
inline constexpr Text3 Gain{"&Zesílení", "&Verstärkung", "&Gain"};
inline constexpr Text3 Offset{"&Posun", "&Offset", "&Offset"};
inline constexpr Text3 Max{"Max.", "Max.", "Max."};
inline constexpr Text3 Min{"Min.", "Min.", "Min."};
inline constexpr Text3 Numeral{"Číselně", "Numerisch", "Numeral"};
inline constexpr Text3 UpDown{"Nahoru - dolů", "Auf - Ab", "Up - Down"};
inline constexpr Text3 InstantEdit{"Okamžitá editace", "Sofortige Eingabe", "Instant Edit"};
inline constexpr Text3 InstantUpdate{"Okamžitý zápis", "Sofortiges Schreiben", "Instant Update"};
inline constexpr Text3 InstantEditEnd{"Okamžitý konec editace", "Sofortiges Eingabeende",
                                      "Instant Edit End"};
inline constexpr Text3 Blink{"Blikat", "Blinken", "Blink"};
inline constexpr Text3 HighZone{"Nad", "Über", "High"};
inline constexpr Text3 MiddleZone{"Mezi", "Zwischen", "Middle"};
inline constexpr Text3 LowZone{"Pod", "Unter", "Low"};
inline constexpr Text3 ZoneColourHint{"Klepnutím přepnete červenou/zelenou",
                                      "Klicken wechselt Rot/Grün", "Click toggles red/green"};

// Text, selected text, bargraph.
inline constexpr Text3 CharCount{"&Počet znaků", "&Zeichenanzahl", "&Character count"};
inline constexpr Text3 Editable{"&Editovatelný", "&Editierbar", "&Editable"};
inline constexpr Text3 DefaultText{"Implicitní te&xt", "Standardte&xt", "Default te&xt"};
inline constexpr Text3 InsertLine{"&Vložit řádek", "Zeile &einfügen", "&Insert line"};
inline constexpr Text3 DeleteLine{"&Smazat řádek", "Zeile &löschen", "&Delete line"};
// Column headings of the strings table, with no '&'; TextColumn differs from the bit field's Text
// label only by that marker.
inline constexpr Text3 NumberColumn{"Číslo", "Nummer", "Number"};
inline constexpr Text3 TextColumn{"Text", "Text", "Text"};
inline constexpr Text3 Strings{"Texty", "Texte", "Texts"};
inline constexpr Text3 DisplayRange{"Rozsah zobrazení", "Anzeigebereich", "Display Range"};
// English End marks 'n', while Editable marks 'E'.
inline constexpr Text3 Begin{"&Začátek", "&Anfang", "&Begin"};
inline constexpr Text3 End{"&Konec", "&Ende", "E&nd"};

// Bit.
inline constexpr Text3 Function{"Funkce", "Funktion", "Function"};
// English Switch marks its second letter, not its initial.
inline constexpr Text3 Lamp{"&Kontrolka", "&Lampe", "&Lamp"};
inline constexpr Text3 Button{"&Tlačítko", "&Taste", "&Button"};
inline constexpr Text3 Switch{"&Přepínač", "&Schalter", "S&witch"};
inline constexpr Text3 BitPosition{"Pozice &bitu", "&Bitposition", "&Bit Position"};
inline constexpr Text3 Text{"&Text", "&Text", "&Text"};
// The ON and OFF texts mark different letters in every language.
inline constexpr Text3 TextOn{"&Text ZAP", "&Text EIN", "&Text ON"};
inline constexpr Text3 TextOff{"Text &VYP", "Text &AUS", "Text O&FF"};

}  // namespace kyr::fielddlgtexts
