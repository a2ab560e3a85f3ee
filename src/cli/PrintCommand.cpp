/*
 * Runs `print` with no visible window. It parses the arguments and starts an offscreen Qt widget
 * application if the process has no application object yet. It then registers the terminal fonts
 * and loads the project. The project is laid out at the printer's page bitmap size, and the PDF is
 * written. Parsing comes first, so a bad command line never starts the GUI. The layout gives the
 * page count that choosing the pages needs, and the painter draws only the pages chosen.
 */
#include "cli/PrintCommand.h"

#include <QApplication>
#include <QPrinter>
#include <memory>
#include <optional>
#include <string>

#include "app/Program.h"
#include "app/WindowPictures.h"
#include "cli/CliDialog.h"
#include "edit/PageSelection.h"
#include "model/DataClass.h"
#include "model/ProjectTexts.h"
#include "model/Texts.h"
#include "model/UserDialog.h"
#include "print/PageBitmap.h"
#include "print/PagePainter.h"
#include "print/PrintLayout.h"
#include "print/PrintOutput.h"
#include "print/PrintTexts.h"
#include "render/TerminalFonts.h"

namespace kyr::cli {

namespace {

// %1 the list as typed without blanks, %2 the characters at fault, %3 their position (1-based).
constexpr Text3 kBadPages{"Chybný seznam stran „%1“: „%2“ na pozici %3.",
                          "Falsche Seitenliste „%1“: „%2“ an Position %3.",
                          "Bad page list \"%1\": \"%2\" at position %3."};
constexpr Text3 kBadExd{"--exd očekává list nebo detailed.", "--exd erwartet list oder detailed.",
                        "--exd expects list or detailed."};
constexpr Text3 kNoWidgets{"Tisk potřebuje grafické prostředí aplikace.",
                           "Der Druck braucht die grafische Anwendungsumgebung.",
                           "Printing needs the graphical application environment."};

// When no --pages is given, selection stays empty and a null pointer is passed to pagesToPrint.
struct PrintArguments {
    std::string project;
    std::string out;
    PrintOptions options;
    std::optional<PageSelection> selection;
    PageFilter filter = PageFilter::OddAndEven;
};

// Called only for a selection that is not ok(), so fault is set. The position is shown 1-based: a
// fault at start 0 is reported at "1". Returns false so the caller can store the result in ok.
bool badPages(const PageSelection& selection) {
    const PageSelectionFault fault = *selection.fault;
    const std::string part = selection.text.substr(fault.start, fault.length);
    showError(FillIn(tr(kBadPages), {selection.text, part, std::to_string(fault.start + 1)}));
    return false;
}

// Returns true when args[i] is a print option, moving i past any value. ok becomes false when the
// value is bad. A second --pages, a second --odd or --even, or --pages or --exd without a value
// returns false. parse then rejects the word because it starts with "-".
bool parseOption(const std::vector<std::string>& args, std::size_t& i, PrintArguments& parsed,
                 bool& ok) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--pages" && hasValue && !parsed.selection) {
        parsed.selection = checkPageSelection(args[++i]);
        if (!parsed.selection->ok()) ok = badPages(*parsed.selection);
    } else if ((a == "--odd" || a == "--even") && parsed.filter == PageFilter::OddAndEven) {
        parsed.filter = a == "--odd" ? PageFilter::Odd : PageFilter::Even;
    } else if (a == "--exd" && hasValue) {
        const std::string& value = args[++i];
        if (value != "list" && value != "detailed") {
            showError(tr(kBadExd));
            ok = false;
        }
        parsed.options.exdDetailed = value == "detailed";
    } else if (a == "--function-table") {
        parsed.options.functionTable = true;
    } else if (a == "--complete") {
        parsed.options.completeListing = true;
    } else if (a == "--no-condensed") {
        parsed.options.condensed = false;
    } else if (a == "--no-white-forms") {
        parsed.options.whiteForms = false;
    } else if (a == "--cross-reference") {
        parsed.options.crossReference = true;
    } else {
        return false;
    }
    return true;
}

// The arguments, or std::nullopt for a bad command line (a bad value is shown).
std::optional<PrintArguments> parse(const std::vector<std::string>& args) {
    // Needs exactly two words that are not options: the project first, then the PDF. An unknown
    // option or a third file gives std::nullopt.
    PrintArguments parsed;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        bool ok = true;
        if (parseOption(args, i, parsed, ok)) {
            if (!ok) return std::nullopt;
            continue;
        }
        if (args[i].starts_with("-") || files.size() >= 2) return std::nullopt;
        files.push_back(args[i]);
    }
    if (files.size() != 2) return std::nullopt;
    parsed.project = files[0];
    parsed.out = files[1];
    return parsed;
}

// The widget application the window pictures need, on the offscreen platform unless the
// process has one already.
class GuiScope {
public:
    // Creates nothing if any application object already exists. ready() then tells whether that
    // object is a QApplication; a core-only application is not enough. The platform variable must
    // be set before QApplication is constructed, because the platform is chosen then.
    GuiScope() {
        if (QCoreApplication::instance() != nullptr) return;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    bool ready() const { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

private:
    // argc and argv must stay valid while the QApplication exists, so they are members. app_ is
    // declared after them, so it is destroyed first.
    int argc_ = 1;
    char name_[8] = "kyr2cli";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

QString fromLocal(const std::string& path) { return QString::fromLocal8Bit(path.c_str()); }

}  // namespace

int RunPrint(CommandContext& context) {
    const auto args = parse(context.args);
    if (!args) return ExitBadCommandLine;
    GuiScope gui;
    if (!gui.ready()) {
        showError(tr(kNoWidgets));
        return ExitFailed;
    }
    TerminalFonts fonts(fontFolders(QCoreApplication::applicationDirPath()));
    // Registers the fonts only when no TerminalFonts is active yet. fonts stays alive until the
    // PDF has been written.
    if (TerminalFonts::active() == nullptr && !fonts.registerFonts()) return ExitFailed;
    const auto data = TKyrData::FromFile(args->project);
    if (data->LoadFailed()) return ExitFailed;

    QPrinter printer(QPrinter::HighResolution);
    // The same output path is given to the printer setup here and to writePdf later.
    setUpPdfPrinter(printer, fromLocal(args->out));
    TWindowPictures pictures(*data);
    const PrintDocument document =
        TPrintLayout(*data, args->options, pageBitmapSize(printer, args->options.condensed), &pictures)
            .run();
    // The callback asks once for each selected page the document lacks. A stopped run writes
    // nothing.
    const PrintRun run = pagesToPrint(
        document.pageCount(), args->selection ? &*args->selection : nullptr, args->filter,
        [](int page) { return askYesNo(MsgKind::Question, tr(texts::TitleKyr), missingPageQuestion(page)); });
    if (run.stopped) return ExitFailed;
    // For example, --even on a one-page document selects no page.
    if (run.pages.empty()) {
        showError(tr(printtexts::NoPageSelected));
        return ExitFailed;
    }
    const TPagePainter painter(*data, document);
    // writePdf returns an empty string on success. Otherwise its text is shown in parentheses
    // after the path.
    if (const std::string failure = writePdf(fromLocal(args->out), painter, run.pages); !failure.empty()) {
        showError(std::string(tr(printtexts::CannotWrite)) + args->out + " (" + failure + ")");
        return ExitFailed;
    }
    return ExitDone;
}

}  // namespace kyr::cli
