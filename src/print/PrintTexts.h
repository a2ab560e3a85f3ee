/*
 * Holds the fixed texts of the printout and the print dialog as Text3 values, each listing the
 * Czech, German and English wording in that order. The constants only hold text. Several are
 * fragments meant to be joined with other text, so their spaces and punctuation matter;
 * missingPageQuestion, for example, builds its question from Page, a number and PageMissing.
 */
#pragma once

#include "model/Texts.h"

// Texts of the printout and the print dialog in Czech, German and English.
namespace kyr::printtexts {

// The document.
inline constexpr Text3 Page{"Strana", "Seite", "Page"};
// Description and Setup carry their own colon in each language.
inline constexpr Text3 Description{"Popis:", "Beschreibung:", "Description:"};
inline constexpr Text3 Setup{"Nastavení:", "Einstellungen:", "Setup:"};
// Same wording as ExdGroup in all three languages; the two constants are separate values.
inline constexpr Text3 ExdTables{"EXD tabulky", "EXD-Tabellen", "EXD Tables"};
inline constexpr Text3 Screens{"Obrazovky", "Bildschirme", "Screens"};
// The Empty through Editable constants are short words and headings; Pos is the same in German and
// English.
inline constexpr Text3 Empty{"Prázdná", "Leer", "Empty"};
inline constexpr Text3 Space{"Oblast", "Bereich", "Space"};
inline constexpr Text3 Address{"Adresa", "Adresse", "Address"};
// Func is shortened only in English.
inline constexpr Text3 Func{"Funkce", "Funktion", "Func"};
inline constexpr Text3 Pos{"Poz", "Pos", "Pos"};
inline constexpr Text3 Editable{"Editace", "Editierbar", "Editable"};

// The print dialog.
inline constexpr Text3 Print{"Tisk", "Drucken", "Print"};
// Ends with spaces and an opening parenthesis and has no closing one, so its user must add
// whatever completes it.
inline constexpr Text3 PrintPage{"Tisk   (strana ", "Drucken   (Seite ", "Print   (page "};
// Starts with three spaces so that it reads as an addition to text already shown.
inline constexpr Text3 PrintDone{"   ...hotovo", "   ...fertig", "   ...done"};
inline constexpr Text3 PrintBtn{"Tisk", "Drucken", "Print"};
// Ends with an ellipsis character, not three dots.
inline constexpr Text3 SavePdfBtn{"Uložit jako PDF…", "Als PDF speichern…", "Save as PDF…"};
inline constexpr Text3 CancelBtn{"Zrušit", "Abbrechen", "Cancel"};
inline constexpr Text3 SetupTab{"Nastavení tisku", "Druckeinstellungen", "Printout Setup"};
inline constexpr Text3 PreviewTab{"Náhled", "Vorschau", "Preview"};
inline constexpr Text3 ExdGroup{"EXD tabulky", "EXD-Tabellen", "EXD Tables"};
inline constexpr Text3 ListOnly{"Pouze seznam", "Nur Liste", "List Only"};
inline constexpr Text3 Detailed{"Podrobně", "Ausführlich", "Detailed"};
inline constexpr Text3 ScreensGroup{"Obrazovky", "Bildschirme", "Screens"};
// FuncTable and FuncComplete are the dialog's labels for the functionTable and completeListing
// options.
inline constexpr Text3 FuncTable{"Tabulka funkcí", "Funktionstabelle", "Function table"};
inline constexpr Text3 FuncComplete{"Úplný výpis funkcí", "Vollständige Funktionsliste",
                                    "Complete function listing"};
inline constexpr Text3 Condensed{"Zhuštěný tisk", "Verdichteter Druck", "Condensed Printout"};
// WhiteForms and WhiteScreens are two different labels with different wording.
inline constexpr Text3 WhiteForms{"Bílé formuláře", "Weiße Formulare", "White Forms"};
inline constexpr Text3 WhiteScreens{"Bílé obrazovky", "Weiße Bildschirme", "White Screens"};
inline constexpr Text3 CrossReference{"Křížové odkazy", "Querverweise", "Cross-reference"};
inline constexpr Text3 PagesGroup{"Tisknout strany", "Zu druckende Seiten", "Pages to print"};
inline constexpr Text3 AllPages{"Vše", "Alle", "All"};
inline constexpr Text3 SelPages{"Vybrané:", "Ausgewählte:", "Selected:"};
// The German text is split over two literals, which the compiler joins into one string.
inline constexpr Text3 SelHint{"Zadejte jednotlivá čísla stran nebo rozsahy oddělené čárkou.",
                               "Geben Sie einzelne Seitenzahlen oder durch Komma getrennte "
                               "Bereiche ein.",
                               "Enter individual page numbers or ranges delimited by comma."};
// The example shows the selection syntax: single numbers and hyphenated ranges, separated by
// commas.
inline constexpr Text3 SelExample{"Příklad: 1,3,5-12", "Beispiel: 1,3,5-12", "Example: 1,3,5-12"};
// The German text names even pages before odd ones, unlike the other two languages.
inline constexpr Text3 OddAndEven{"Liché i sudé", "Gerade und ungerade", "Both Odd and Even"};
inline constexpr Text3 OddPages{"Liché", "Ungerade", "Odd"};
inline constexpr Text3 EvenPages{"Sudé", "Gerade", "Even"};
// The "&" marks each language's shortcut letter in Qt, and the letter differs from language to
// language.
inline constexpr Text3 SetupBtn{"&Nastavení tiskárny", "Drucker&einrichtung", "Printer &Setup"};
// Same wording as Page in every language.
inline constexpr Text3 PageLabel{"Strana", "Seite", "Page"};
inline constexpr Text3 ZoomIn{"Zvětšit", "Vergrößern", "Zoom in"};
inline constexpr Text3 ZoomOut{"Zmenšit", "Verkleinern", "Zoom out"};

// Questions and messages.
// "Page" + " " + n + this
inline constexpr Text3 PageMissing{" neexistuje; chcete pokračovat?",
                                   " existiert nicht; möchten Sie fortfahren?",
                                   " doesn't exist; do you want to continue?"};
// CancelJob and NoPageSelected are whole sentences, complete with their final punctuation.
inline constexpr Text3 CancelJob{"Opravdu chcete zrušit tiskovou úlohu?",
                                 "Möchten Sie den Druckauftrag wirklich abbrechen?",
                                 "Do you really want to cancel the printing job?"};
inline constexpr Text3 NoPageSelected{"Výběru neodpovídá žádná strana.",
                                      "Keine Seite entspricht der Auswahl.",
                                      "No page matches the selection."};
// + file name
inline constexpr Text3 CannotWrite{"Nelze zapsat soubor ", "Datei kann nicht geschrieben werden: ",
                                   "Cannot write file "};
// Why a PDF file was not written when its folder takes no new file.
inline constexpr Text3 CannotCreateBeside{"ve složce nelze vytvořit soubor",
                                          "im Ordner kann keine Datei angelegt werden",
                                          "no file can be made in its folder"};
// Written in Qt's file-dialog filter form; only the name before the pattern is translated.
inline constexpr Text3 PdfFilter{"Soubory PDF (*.pdf)", "PDF-Dateien (*.pdf)", "PDF files (*.pdf)"};

}  // namespace kyr::printtexts
