/*
 * Parses kyr2cli's global options, then looks up the command named by the first word that does not
 * start with "-" and runs it on the words after it. The global options must come before the
 * command word. Completion, help and version requests are answered in that order, before any
 * command runs. The language is switched as soon as --language is read, so any error printed later
 * already uses it. SettingsGuard puts the process-wide language and system mode back on every
 * return path. When a command reports a bad command line, Run prints that command's usage line
 * with the error.
 */
#include "cli/Dispatcher.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string_view>

#include "cli/CliDialog.h"
#include "cli/CliTexts.h"
#include "cli/CliTypes.h"
#include "cli/ClockCommand.h"
#include "cli/Command.h"
#include "cli/FirmwareCommand.h"
#include "cli/HelpText.h"
#include "cli/HexCommand.h"
#include "cli/InfoCommand.h"
#include "cli/PortsCommand.h"
#include "cli/PrintCommand.h"
#include "cli/ProjectCommands.h"
#include "cli/TransferCommands.h"
#include "cli/XrefCommand.h"
#include "model/ProjectTexts.h"
#include "model/SystemMode.h"
#include "model/Texts.h"

namespace kyr::cli {

namespace {

// The commands in the order kyr2cli --help lists them; a new command is one more row.
const Command kCommands[] = {
    {"new",
     "new --type N OUT.kyr",
     {"nový projekt terminálu typu N (0..9), uložený jako OUT",
      "neues Projekt für Terminaltyp N (0..9), gespeichert als OUT",
      "new project of terminal type N (0..9), saved as OUT"},
     &RunNew},
    {"check",
     "check FILE.kyr",
     {"načte projekt a ohlásí každé hlášení čtení",
      "liest das Projekt und meldet jede Meldung des Lesens",
      "read the project, report every reader message"},
     &RunCheck},
    {"save",
     "save FILE.kyr OUT.kyr",
     {"načte projekt a uloží jej jako OUT (Uložit jako)",
      "liest das Projekt und speichert es als OUT (Speichern unter)",
      "read, then save under OUT (Save As)"},
     &RunSave},
    {"hex",
     "hex FILE.kyr OUT.hex [--eprom 64|128] [--firmware 217|218]",
     {"zapíše obraz paměti EPROM projektu jako soubor Intel HEX",
      "schreibt das EPROM-Speicherabbild des Projekts als Intel-HEX-Datei",
      "write the project's EPROM memory image as an Intel HEX file"},
     &RunHex},
    {"print",
     "print FILE.kyr OUT.pdf [--pages LIST] [--odd|--even] [--exd list|detailed] "
     "[--function-table] [--complete] [--no-condensed] [--no-white-forms] [--cross-reference]",
     {"zapíše tisk projektu (jako dialog Tisk) do souboru PDF",
      "schreibt den Ausdruck des Projekts (wie der Dialog Drucken) als PDF-Datei",
      "write the project's printout (as the Print dialog makes it) as a PDF file"},
     &RunPrint},
    {"info",
     "info --port NAME [--binary|--ascii] [--com-delay MS]",
     {"vypíše jednou popis připojeného terminálu",
      "gibt die Beschreibung des angeschlossenen Terminals einmal aus",
      "print the decoded terminal description once"},
     &RunInfo},
    {"clock",
     "clock --port NAME [--set-from-pc] [--binary|--ascii] [--com-delay MS]",
     {"vypíše hodiny terminálu a PC; --set-from-pc nastaví terminál podle PC",
      "gibt die Uhr des Terminals und des PCs aus; --set-from-pc stellt das Terminal nach dem PC",
      "print the terminal's and the PC's clock; --set-from-pc sets the terminal from the PC"},
     &RunClock},
    {"download",
     "download FILE.kyr --port NAME [--binary|--ascii] [--com-delay MS]",
     {"přenese projekt do terminálu", "überträgt das Projekt zum Terminal",
      "transfer the project to the terminal"},
     &RunDownload},
    {"verify",
     "verify FILE.kyr --port NAME [--binary|--ascii] [--com-delay MS]",
     {"porovná program v terminálu s projektem",
      "vergleicht das Programm im Terminal mit dem Projekt",
      "compare the terminal's program with the project"},
     &RunVerify},
    {"upload",
     "upload OUT.kyr --port NAME [--binary|--ascii] [--com-delay MS]",
     {"načte program z terminálu a uloží jej jako OUT",
      "liest das Programm aus dem Terminal und speichert es als OUT",
      "read the terminal's program and save it as OUT"},
     &RunUpload},
    {"firmware",
     "firmware --series m|lum FILE.hex --port NAME [--binary|--ascii] [--com-delay MS]",
     {"nahraje do terminálu nový firmware ze souboru Intel HEX (řada KYR M nebo LUM)",
      "lädt neue Firmware aus einer Intel-HEX-Datei ins Terminal (KYR-Serie M oder LUM)",
      "load new firmware from an Intel HEX file into the terminal (KYR Series M or LUM)"},
     &RunFirmware},
    {"xref",
     "xref FILE.kyr [--csv]",
     {"každá adresa PLC a terminálu, kterou projekt používá",
      "jede Adresse in SPS und Terminal, die das Projekt verwendet",
      "every PLC and terminal address the project uses"},
     &RunXref},
    {"move-addresses",
     "move-addresses FILE.kyr OUT.kyr --space NAME [--system N] --from A [--to B] --start C",
     {"přesune použití adres A..B tak, aby začínala na C, a uloží projekt jako OUT",
      "verschiebt die Verwendungen der Adressen A..B nach C und speichert das Projekt als OUT",
      "move the uses of the addresses A..B to start at C, then save the project as OUT"},
     &RunMoveAddresses},
    {"ports",
     "ports",
     {"vypíše zařízení pro --port: sériová zařízení systému a sim:",
      "listet die Geräte für --port: die seriellen Geräte des Systems und sim:",
      "list the devices for --port: the system's serial devices and sim:"},
     &RunPorts},
};

// Linear search of the table; returns the first row with this name, or nullptr when no row
// matches.
const Command* findCommand(std::string_view name) {
    for (const Command& c : kCommands) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

// What the options before the command word asked for. Only --language is applied at once; the rest
// are acted on after the loop.
struct Globals {
    bool yes = false;
    bool system = false;
    std::uint8_t language = LangEnglish;
    bool help = false;
    bool version = false;
    bool complete = false;  // the shell completion asks what it may offer
};

// Accepted both among the global options and anywhere after the command word.
bool isHelpOption(std::string_view arg) { return arg == "--help" || arg == "-h"; }

// Returns ExitBadCommandLine so a caller can print the error and return in one statement.
int badCommandLine(std::ostream& err, std::string_view text) {
    err << "error: " << text << '\n' << tr(texts::SeeHelp) << '\n';
    return ExitBadCommandLine;
}

// Only these three codes are accepted; any other code gives std::nullopt and a BadLanguage error.
std::optional<std::uint8_t> languageOf(std::string_view code) {
    if (code == "cs") return LangCzech;
    if (code == "de") return LangGerman;
    if (code == "en") return LangEnglish;
    return std::nullopt;
}

// Restores the process-wide settings a command line changes.
struct SettingsGuard {
    // The member initializers take the settings when Run starts, before it changes them. The
    // destructor writes them back on early error returns too.
    std::uint8_t language = kyr::language();
    bool system = isSystemMode();
    ~SettingsGuard() {
        setLanguage(language);
        setSystemMode(system);
    }
};

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    SettingsGuard guard;
    Globals globals;
    std::size_t i = 0;
    // The first word without a leading "-" ends the global options. For "--yes hex a.kyr b.hex"
    // the loop stops with i == 1, at "hex".
    for (; i < args.size() && args[i].starts_with("-"); ++i) {
        const std::string& a = args[i];
        if (a == "--yes") {
            globals.yes = true;
        } else if (a == "--system") {
            globals.system = true;
        } else if (isHelpOption(a)) {
            globals.help = true;
        } else if (a == "--version") {
            globals.version = true;
        } else if (a == "--completion-words") {
            globals.complete = true;
            // break skips the loop's own ++i, so this step passes over the flag itself. Every
            // later word is the completion query, even one that starts with "-".
            ++i;
            break;
        } else if (a == "--language") {
            // The value is the next word. When --language is the last word, this gives
            // std::nullopt.
            const auto lang = i + 1 < args.size() ? languageOf(args[i + 1]) : std::nullopt;
            if (!lang) return badCommandLine(err, tr(texts::BadLanguage));
            globals.language = *lang;
            setLanguage(*lang);
            // Steps past the value the option consumed.
            ++i;
        } else {
            // Applies the language chosen so far. Without an earlier --language this is English,
            // whatever the process had set.
            setLanguage(globals.language);
            return badCommandLine(err, FillIn(tr(texts::UnknownOption), {a}));
        }
    }
    // Later output follows the language from the command line, or English when none was given.
    setLanguage(globals.language);
    if (globals.complete) {
        // The words after --completion-words. For "--completion-words hex --eprom" the query is
        // {"hex", "--eprom"}.
        const std::vector<std::string> query(args.begin() + static_cast<std::ptrdiff_t>(i),
                                             args.end());
        const auto words = CompletionWords(kCommands, query);
        // A query CompletionWords cannot answer prints nothing and fails.
        if (!words) return ExitFailed;
        for (const std::string& w : *words) out << w << '\n';
        return ExitDone;
    }
    if (globals.help) {
        PrintProgramHelp(out, kCommands);
        return ExitDone;
    }
    if (globals.version) {
        PrintVersion(out, "kyr2cli");
        return ExitDone;
    }
    // Only global options were given, with no command word after them.
    if (i >= args.size()) return badCommandLine(err, tr(texts::NoCommand));
    const Command* command = findCommand(args[i]);
    if (!command) return badCommandLine(err, FillIn(tr(texts::UnknownCommand), {args[i]}));
    // System mode is set only once a real command has been found. The guard resets it when Run
    // returns.
    setSystemMode(globals.system);
    const auto commandArgs = args.begin() + static_cast<std::ptrdiff_t>(i) + 1;
    // --help or -h anywhere after the command word prints that command's help instead of running
    // it.
    if (std::any_of(commandArgs, args.end(), isHelpOption)) {
        PrintCommandHelp(out, *command);
        return ExitDone;
    }

    CliDialog dialog(err, globals.yes);
    // The command gets a copy of the words after its name, the normal output and the dialog, which
    // writes to err and knows about --yes.
    CommandContext context{{commandArgs, args.end()}, out, dialog};
    const int status = command->run(context);
    // Every command's bad-command-line status ends up here. For "kyr2cli hex a.kyr",
    // WrongArguments is filled with "hex" and "kyr2cli hex FILE.kyr OUT.hex [--eprom 64|128]
    // [--firmware 217|218]".
    if (status == ExitBadCommandLine) {
        return badCommandLine(err,
                              FillIn(tr(texts::WrongArguments),
                                     {command->name, "kyr2cli " + std::string(command->usage)}));
    }
    return status;
}

}  // namespace kyr::cli
