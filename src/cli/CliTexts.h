/*
 * Messages and help of the command-line tool, each as a Text3 with the Czech, German and English
 * wording in that order. Option texts are shared by every command's help.
 */
#pragma once

#include "model/Texts.h"

namespace kyr::cli::texts {

using kyr::Text3;

// %1 ... are filled in by FillIn.
inline constexpr Text3 UnknownCommand{"Neznámý příkaz „%1“.", "Unbekannter Befehl „%1“.",
                                      "Unknown command \"%1\"."};
// %1 is the option as typed; Czech and German use „ “ quotes, English plain double quotes.
inline constexpr Text3 UnknownOption{"Neznámý přepínač „%1“.", "Unbekannte Option „%1“.",
                                     "Unknown option \"%1\"."};
// Shown when the command line holds options but no command.
inline constexpr Text3 NoCommand{"Chybí příkaz.", "Es fehlt ein Befehl.", "No command given."};
// Names the three language codes --language accepts.
inline constexpr Text3 BadLanguage{"--language očekává cs, de nebo en.",
                                   "--language erwartet cs, de oder en.",
                                   "--language expects cs, de or en."};
// %1 is the command's name and %2 its usage line.
inline constexpr Text3 WrongArguments{"Chybné argumenty příkazu %1; použití: %2",
                                      "Falsche Argumente für den Befehl %1; Aufruf: %2",
                                      "Wrong arguments for the command %1; usage: %2"};
// The same range that OptionType describes.
inline constexpr Text3 BadType{"--type očekává typ terminálu 0 až 9.",
                               "--type erwartet einen Terminaltyp von 0 bis 9.",
                               "--type expects a terminal type 0 to 9."};
// Points to the global help, where the exit statuses are listed.
inline constexpr Text3 SeeHelp{"Nápověda: kyr2cli --help", "Hilfe: kyr2cli --help",
                               "See kyr2cli --help"};

// The general help: the global options, that each message is one line on standard error, and the
// four exit statuses 0 to 3. It ends with the "Commands:" line and a line break, so the list of
// commands follows on lines of its own.
inline constexpr Text3 HelpIntro{
    "Použití: kyr2cli [--language cs|de|en] [--yes] [--system] PŘÍKAZ ARGUMENTY\n"
    "  --language  jazyk hlášení (výchozí en)\n"
    "  --yes       na otázky odpovídat Ano (jinak Ne)\n"
    "  --system    systémový režim\n"
    "  --version   vypíše název a verzi programu\n"
    "  --help      tato nápověda; kyr2cli PŘÍKAZ --help vypíše použití příkazu\n"
    "Každé hlášení je jeden řádek na standardním chybovém výstupu.\n"
    "Návratový kód: 0 hotovo, 1 selhalo nebo odmítnuto, 2 chybný příkazový řádek,\n"
    "3 jen částečný výsledek (některé položky byly vynechány).\n"
    "Příkazy:\n",
    "Aufruf: kyr2cli [--language cs|de|en] [--yes] [--system] BEFEHL ARGUMENTE\n"
    "  --language  Sprache der Meldungen (Vorgabe en)\n"
    "  --yes       Fragen mit Ja beantworten (sonst Nein)\n"
    "  --system    Systemmodus\n"
    "  --version   gibt Namen und Version des Programms aus\n"
    "  --help      diese Hilfe; kyr2cli BEFEHL --help zeigt den Aufruf eines Befehls\n"
    "Jede Meldung ist eine Zeile auf der Standardfehlerausgabe.\n"
    "Rückgabewert: 0 fertig, 1 fehlgeschlagen oder abgelehnt, 2 falsche Befehlszeile,\n"
    "3 nur teilweises Ergebnis (einzelne Einträge wurden verworfen).\n"
    "Befehle:\n",
    "Usage: kyr2cli [--language cs|de|en] [--yes] [--system] COMMAND ARGS\n"
    "  --language  language of the messages (default en)\n"
    "  --yes       answer questions Yes (otherwise No)\n"
    "  --system    system mode\n"
    "  --version   print the program's name and version\n"
    "  --help      this help; kyr2cli COMMAND --help shows a command's usage\n"
    "Every message is one line on standard error.\n"
    "Exit status: 0 done, 1 failed or refused, 2 bad command line,\n"
    "3 partial result (some items were dropped).\n"
    "Commands:\n"};

// Ends with a space, so the usage follows on the same line.
inline constexpr Text3 UsageLabel{"Použití: ", "Aufruf: ", "Usage: "};
// Heading over the shared option lines of a command's help.
inline constexpr Text3 OptionsLabel{"Přepínače:", "Optionen:", "Options:"};

// The options the commands share, described once for every command's help.
inline constexpr Text3 OptionPort{
    "sériové zařízení, nebo sim: pro vestavěný simulovaný terminál (seznam: kyr2cli ports)",
    "serielles Gerät, oder sim: für das eingebaute simulierte Terminal (Liste: kyr2cli ports)",
    "serial device, or sim: for the built-in simulated terminal (list: kyr2cli ports)"};
// Binary and ASCII links are named by their terminal series.
inline constexpr Text3 OptionBinary{"binární spojení (řada KYR)", "binäre Verbindung (KYR-Serie)",
                                    "binary link (KYR series)"};
inline constexpr Text3 OptionAscii{"spojení ASCII (řada LUM)", "ASCII-Verbindung (LUM-Serie)",
                                   "ASCII link (LUM series)"};
// The delay's range is 0 to 1000 ms with a default of 10.
inline constexpr Text3 OptionComDelay{
    "pauza v ms za adresním znakem binárního rámce (0 až 1000, výchozí 10)",
    "Pause in ms nach dem Adresszeichen eines binären Rahmens (0 bis 1000, Vorgabe 10)",
    "pause in ms after the address character of a binary frame (0 to 1000, default 10)"};
inline constexpr Text3 OptionType{"typ terminálu 0 až 9", "Terminaltyp 0 bis 9",
                                  "terminal type 0 to 9"};
// The EPROM size is in kB, default 128.
inline constexpr Text3 OptionEprom{"velikost paměti EPROM v kB (výchozí 128)",
                                   "Größe des EPROMs in kB (Vorgabe 128)",
                                   "EPROM size in KB (default 128)"};
// The firmware choice is two-way, with 218 as the default.
inline constexpr Text3 OptionFirmware{
    "obrazovky pro firmware 2.17 a starší, nebo 2.18 a novější (výchozí 218)",
    "Bildschirme für Firmware 2.17 und älter, oder 2.18 und neuer (Vorgabe 218)",
    "screens for firmware 2.17 and older, or 2.18 and newer (default 218)"};
inline constexpr Text3 OptionSeries{"řada KYR M, nebo LUM", "KYR-Serie M, oder LUM",
                                    "KYR Series M, or LUM"};
// Help line of the option that sets the terminal's clock from the PC's.
inline constexpr Text3 OptionSetFromPc{"nastaví hodiny terminálu podle PC",
                                       "stellt die Uhr des Terminals nach dem PC",
                                       "set the terminal's clock from the PC's"};

}  // namespace kyr::cli::texts
