/*
 * Holds the user messages for loading and saving projects. Each is a Text3 with Czech, German and
 * English wording, in that order, and FillIn puts file names, line numbers and tokens into the %1,
 * %2 and %3 places of a chosen wording. The reader and writer use these messages as fixed
 * sentences or as FillIn patterns. TooNew instead serves as the start of a sentence that the
 * caller completes.
 */
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "model/Texts.h"

namespace kyr {

// Messages of reading and writing project files.
namespace texts {
// The reader gives this when a section is too long, when a section other than [Descr] or an
// unknown one comes before [Info], and when VER is missing or below 202.
inline constexpr Text3 WrongFormat{"Datový soubor má chybný formát",
                                   "Die Datendatei hat ein falsches Format",
                                   "Data file has wrong format"};
// Shown when some screen's FLAGS value names a character set the program does not know; the check
// runs only once [Info] has been read.
inline constexpr Text3 UnknownFormat{"Datový soubor má neznámý formát",
                                     "Die Datendatei hat ein unbekanntes Format",
                                     "Data file has unknown format"};
// The wording ends with "version " because the reader appends the needed version number directly
// after it.
inline constexpr Text3 TooNew{
    "Stará verze programovacího nástroje KYR2; pro otevření tohoto souboru potřebujete "
    "alespoň verzi ",
    "Alte Version des KYR2-Programmierwerkzeugs; zum Öffnen dieser Datei benötigen Sie "
    "mindestens die Version ",
    "Old KYR2 Programming Tool version; for opening this file you need at least version "};
// A yes/no question asked when the data requires a newer version than the file had. Answering no
// stops the save before anything is written.
inline constexpr Text3 OlderVersionQuestion{
    "Soubor byl původně vytvořen starší verzí programu; po uložení jej původní verze "
    "nebude moci přečíst. POKRAČOVAT?",
    "Die Datei wurde ursprünglich mit einer älteren Programmversion erstellt; nach dem "
    "Speichern kann die ursprüngliche Version sie nicht mehr lesen. FORTFAHREN?",
    "File was originally created with an older version of program; after Save the original "
    "version will not be able to read it. CONTINUE?"};

inline constexpr Text3 BadCommTableName{
    "Chybný název komunikační tabulky: ", "Falscher Name der Kommunikationstabelle: ",
    "Bad Comm Table Name: "};

// Our own reports where the reader or writer meets the file system or a bad token.
// %1 file name, %2 line number, %3 the token as written.
inline constexpr Text3 NumberExpected{
    "Soubor %1, řádek %2: místo „%3“ je očekáváno celé číslo; soubor nebyl otevřen.",
    "Datei %1, Zeile %2: statt „%3“ wird eine ganze Zahl erwartet; die Datei wurde nicht "
    "geöffnet.",
    "File %1, line %2: an integer was expected instead of \"%3\"; the file was not opened."};
// Used when a section ends before a number it needs, with %2 being the line where the section's
// text ends. When a number's token is present but unreadable, NumberExpected is used instead.
inline constexpr Text3 NumberMissing{
    "Soubor %1, řádek %2: chybí celé číslo; soubor nebyl otevřen.",
    "Datei %1, Zeile %2: eine ganze Zahl fehlt; die Datei wurde nicht geöffnet.",
    "File %1, line %2: an integer is missing; the file was not opened."};
// Covers a file that cannot be opened as well as one that fails while being read.
inline constexpr Text3 CannotOpenFile{"Soubor %1 nelze otevřít ani přečíst.",
                                      "Die Datei %1 kann nicht geöffnet oder gelesen werden.",
                                      "The file %1 cannot be opened or read."};
// Used when the path names a character device, a block device or a socket, which the reader
// refuses before opening.
inline constexpr Text3 DeviceNotOpened{"%1 není soubor, ale zařízení; nebyl otevřen.",
                                       "%1 ist keine Datei, sondern ein Gerät; es wurde nicht "
                                       "geöffnet.",
                                       "%1 is not a file but a device; it was not opened."};
// %1 file name, %2 the largest size in MB.
inline constexpr Text3 FileTooLarge{
    "Soubor %1 je větší, než může být jakýkoli projekt (nejvýše %2 MB); soubor nebyl otevřen.",
    "Die Datei %1 ist größer, als ein Projekt sein kann (höchstens %2 MB); die Datei wurde "
    "nicht geöffnet.",
    "The file %1 is larger than any project can be (at most %2 MB); the file was not opened."};
// Given when the save target cannot be resolved to a file; nothing is written in that case.
inline constexpr Text3 NotAFile{
    "%1 není soubor, ale složka nebo zařízení; projekt nebyl uložen.",
    "%1 ist keine Datei, sondern ein Ordner oder Gerät; das Projekt wurde nicht gespeichert.",
    "%1 is not a file but a folder or device; the project was not saved."};
// The reason given when a HEX file's name is taken by something that is not a file.
inline constexpr Text3 NotAFileReason{"není to soubor, ale složka nebo zařízení",
                                      "keine Datei, sondern ein Ordner oder Gerät",
                                      "not a file but a folder or device"};
// The writer checks for this before it makes its temporary file, so nothing is written.
inline constexpr Text3 WriteProtected{
    "Soubor %1 je chráněn proti zápisu; projekt nebyl uložen.",
    "Die Datei %1 ist schreibgeschützt; das Projekt wurde nicht gespeichert.",
    "The file %1 is write-protected; the project was not saved."};
// The reasons given when a HEX or PDF file cannot be written where it was asked for.
inline constexpr Text3 WriteProtectedReason{"soubor je chráněn proti zápisu",
                                            "die Datei ist schreibgeschützt",
                                            "the file is write-protected"};
inline constexpr Text3 NoSuchFolderReason{"složka neexistuje", "der Ordner existiert nicht",
                                          "the folder does not exist"};
// Covers a temporary file that could not be created or fully written. The temporary is removed and
// the target is left untouched.
inline constexpr Text3 CannotWriteFile{
    "Soubor %1 nelze zapsat; projekt nebyl uložen a původní soubor zůstal beze změny.",
    "Die Datei %1 kann nicht geschrieben werden; das Projekt wurde nicht gespeichert und die "
    "ursprüngliche Datei ist unverändert.",
    "The file %1 cannot be written; the project was not saved and the original file is "
    "unchanged."};
// Covers a failure to keep the backup or to move the new file into place. If the target had been
// moved away as the backup, it is moved back.
inline constexpr Text3 CannotReplaceFile{
    "Soubor %1 nelze nahradit novou verzí; projekt nebyl uložen a původní soubor zůstal "
    "beze změny.",
    "Die Datei %1 kann nicht durch die neue Fassung ersetzt werden; das Projekt wurde nicht "
    "gespeichert und die ursprüngliche Datei ist unverändert.",
    "The file %1 cannot be replaced by the new version; the project was not saved and the "
    "original file is unchanged."};
}  // namespace texts

// `pattern` with %1, %2 ... replaced by the arguments in order.
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace kyr
