/*
 * Builds the help screens and the shell completion answers from the commands' usage lines. A usage
 * line is split in two ways. Splitting on blanks finds the options, their values and the file
 * patterns. A bracket-aware split keeps each optional group as one word, so wrapping never breaks
 * inside it. Every line break goes through wrapWords, which counts each UTF-8 character as one
 * column. Option descriptions come from a fixed table looked up by option name.
 */
#include "cli/HelpText.h"

#include <algorithm>
#include <ostream>

#include "cli/CliTexts.h"
#include "model/Version.h"
#include "qt/SerialDevices.h"

namespace kyr::cli {

namespace {

// Columns of the command list in kyr2cli --help: usage from the first, summary from the second.
constexpr std::size_t UsageColumn = 2;
// Summaries in kyr2cli --help start at this column, or on a new line when the usage is too long.
constexpr std::size_t SummaryColumn = 30;
// Continuation lines of a usage line that is too long for one.
constexpr std::size_t UsageIndent = 6;
// Columns of the option list in a command's help.
constexpr std::size_t OptionColumn = 2;
// Option descriptions in a command's help start at this column.
constexpr std::size_t OptionTextColumn = 24;
// The fewest blanks between an entry's head and its text; with less room, printIndented moves the
// text to the next line.
constexpr std::size_t ColumnGap = 2;

// Completion offers the live devices for this option instead of the placeholder from its usage.
constexpr std::string_view PortOption = "--port";

struct OptionText {
    std::string_view name;
    const Text3* text;
};

// An option without a row here still appears in the usage line, but gets no line in the command's
// option list.
constexpr OptionText kOptionTexts[] = {
    {"--port", &texts::OptionPort},
    {"--binary", &texts::OptionBinary},
    {"--ascii", &texts::OptionAscii},
    {"--com-delay", &texts::OptionComDelay},
    {"--type", &texts::OptionType},
    {"--eprom", &texts::OptionEprom},
    {"--firmware", &texts::OptionFirmware},
    {"--series", &texts::OptionSeries},
    {"--set-from-pc", &texts::OptionSetFromPc},
};

// Offered by completion only when no command has been typed yet.
constexpr std::string_view kGlobalOptions[] = {"--language", "--yes",  "--system",
                                               "--help",     "--version"};

const Text3* optionText(std::string_view name) {
    for (const OptionText& o : kOptionTexts)
        if (o.name == name) return o.text;
    return nullptr;
}

// Empty parts are dropped: "a  b" gives {"a", "b"} and "" gives nothing. The loop runs until start
// passes the end, so the last part is taken too. A failed find (npos) is clamped to the text's
// size.
std::vector<std::string_view> splitOn(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Strips only outer brackets: "[--eprom" becomes "--eprom" and "128]" becomes "128". A bracket
// inside a word, as in "a[b", stays.
std::string_view stripBrackets(std::string_view token) {
    while (!token.empty() && token.front() == '[') token.remove_prefix(1);
    while (!token.empty() && token.back() == ']') token.remove_suffix(1);
    return token;
}

// A value like "N" or "NAME" stands for anything; "64|128" lists the choices.
bool isPlaceholder(std::string_view value) {
    // True only for capital letters and underscores. "64|128" and "list|detailed" are lists of
    // choices, so the check is false for them.
    return std::all_of(value.begin(), value.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || c == '_';
    });
}

// Pads from `column` to `textColumn`. If the head ends within ColumnGap of that column, the text
// starts on a new line. For example, the head "  --com-delay MS" takes 16 columns, so 8 blanks
// reach column 24. Wrapped lines of the text are indented to textColumn.
void printIndented(std::ostream& out, std::size_t column, std::string_view text,
                   std::size_t textColumn) {
    if (column + ColumnGap > textColumn) {
        out << '\n';
        column = 0;
    }
    out << std::string(textColumn - column, ' ') << Wrap(text, textColumn, textColumn) << '\n';
}

// Searches the given span, not Dispatcher's table.
const Command* findCommand(std::span<const Command> commands, std::string_view name) {
    for (const Command& c : commands)
        if (c.name == name) return &c;
    return nullptr;
}

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a two-byte "ř" counts as
// one column.
std::size_t columnsOf(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // not a continuation byte
    }));
}

// A word moves to a new line only when the line already holds a word. A word wider than `width`
// therefore stands alone and runs past it. Example: at column 70, a 12-column word needs 70 + 1 +
// 12 = 83 > 80 columns, so it starts a new line indented by `indent`.
std::string wrapWords(const std::vector<std::string_view>& words, std::size_t column,
                      std::size_t indent, std::size_t width) {
    std::string wrapped;
    bool lineHasWord = false;
    for (std::string_view word : words) {
        const std::size_t columns = columnsOf(word);
        if (lineHasWord && column + 1 + columns > width) {
            wrapped += '\n' + std::string(indent, ' ');
            column = indent;
            lineHasWord = false;
        }
        if (lineHasWord) {
            wrapped += ' ';
            ++column;
        }
        wrapped += word;
        column += columns;
        lineHasWord = true;
    }
    return wrapped;
}

// The words of a usage line, an optional part in brackets kept as one ("[--com-delay MS]").
std::vector<std::string_view> usageWords(std::string_view usage) {
    std::vector<std::string_view> words;
    int depth = 0;
    std::size_t start = 0;
    // The loop runs one step past the end and treats that step as a blank, which ends the last
    // word. Blanks inside brackets do not split words.
    for (std::size_t i = 0; i <= usage.size(); ++i) {
        const char c = i < usage.size() ? usage[i] : ' ';
        if (c == '[') ++depth;
        if (c == ']' && depth > 0) --depth;
        if (c != ' ' || depth > 0) continue;
        if (i > start) words.push_back(usage.substr(start, i - start));
        start = i + 1;
    }
    // Reached only when a bracket is never closed: the final blank is then skipped inside the
    // bracket, and this takes the rest of the line.
    if (start < usage.size()) words.push_back(usage.substr(start));
    return words;
}

std::string wrapUsage(std::string_view usage, std::size_t column, std::size_t indent) {
    return wrapWords(usageWords(usage), column, indent, HelpWidth);
}

}  // namespace

std::size_t TextColumns(std::string_view utf8) { return columnsOf(utf8); }

std::string Wrap(std::string_view text, std::size_t column, std::size_t indent,
                 std::size_t width) {
    return wrapWords(splitOn(text, ' '), column, indent, width);
}

// For "[--eprom 64|128]", the tokens "[--eprom" and "64|128]" give --eprom with the value
// "64|128". "[--odd|--even]" gives two options without values. "[--set-from-pc]" has no value
// because its bracket closes on the same word. "--port NAME" gives the value "NAME".
std::vector<UsageOption> UsageOptions(std::string_view usage) {
    std::vector<UsageOption> options;
    const std::vector<std::string_view> tokens = splitOn(usage, ' ');
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string_view token = stripBrackets(tokens[i]);
        // Skips the command word, file arguments and anything else that is not an option.
        if (!token.starts_with("--")) continue;
        const std::vector<std::string_view> names = splitOn(token, '|');
        // An option takes the next word as its value unless its bracket closes on itself.
        const bool closed = tokens[i].ends_with(']');
        const bool hasValue = names.size() == 1 && !closed && i + 1 < tokens.size() &&
                              !stripBrackets(tokens[i + 1]).starts_with("-");
        for (std::string_view name : names) {
            UsageOption option{std::string(name), {}};
            if (hasValue) option.value = stripBrackets(tokens[i + 1]);
            options.push_back(std::move(option));
        }
        // Steps over the value word so it is not read as another option.
        if (hasValue) ++i;
    }
    return options;
}

// "print FILE.kyr OUT.pdf ..." gives "*.kyr" and "*.pdf". Duplicates are dropped, so "save
// FILE.kyr OUT.kyr" gives "*.kyr" once. A word ending in a dot gives no pattern.
std::vector<std::string> UsageFilePatterns(std::string_view usage) {
    std::vector<std::string> patterns;
    const std::vector<std::string_view> tokens = splitOn(usage, ' ');
    for (std::size_t i = 1; i < tokens.size(); ++i) {  // the first word is the command
        const std::string_view token = stripBrackets(tokens[i]);
        const std::size_t dot = token.rfind('.');
        if (token.starts_with("-") || dot == std::string_view::npos || dot + 1 == token.size())
            continue;
        const std::string pattern = "*" + std::string(token.substr(dot));
        if (std::find(patterns.begin(), patterns.end(), pattern) == patterns.end())
            patterns.push_back(pattern);
    }
    return patterns;
}

void PrintProgramHelp(std::ostream& out, std::span<const Command> commands) {
    out << tr(texts::HelpIntro);
    for (const Command& c : commands) {
        out << std::string(UsageColumn, ' ') << wrapUsage(c.usage, UsageColumn, UsageIndent);
        // A usage that reaches the summary's column puts the summary on a line of its own.
        printIndented(out, UsageColumn + TextColumns(c.usage), tr(c.summary), SummaryColumn);
    }
}

void PrintCommandHelp(std::ostream& out, const Command& command) {
    const std::string usage = std::string(tr(texts::UsageLabel)) + "kyr2cli ";
    // The usage starts after the label and "kyr2cli ", so it is wrapped from that column on.
    out << usage << wrapUsage(command.usage, TextColumns(usage), UsageIndent) << '\n';
    out << Wrap(tr(command.summary), 0, 0) << '\n';
    bool heading = false;
    for (const UsageOption& option : UsageOptions(command.usage)) {
        const Text3* text = optionText(option.name);
        if (!text) continue;
        // The Options heading appears once, before the first described option, and not at all when
        // the command has none.
        if (!heading) out << tr(texts::OptionsLabel) << '\n';
        heading = true;
        std::string head = std::string(OptionColumn, ' ') + option.name;
        // The head shows the option with its value, such as "  --eprom 64|128".
        if (!option.value.empty()) head += " " + option.value;
        out << head;
        printIndented(out, TextColumns(head), tr(*text), OptionTextColumn);
    }
}

void PrintVersion(std::ostream& out, std::string_view program) {
    out << VersionLine(program) << '\n';
}

// Only query[0] and query[1] are read; later words do not change the answer. For the query {"hex"}
// the answer is --eprom, --firmware, --help, *.kyr, *.hex.
std::optional<std::vector<std::string>> CompletionWords(std::span<const Command> commands,
                                                        const std::vector<std::string>& query) {
    std::vector<std::string> words;
    if (query.empty()) {
        for (const Command& c : commands) words.emplace_back(c.name);
        words.insert(words.end(), std::begin(kGlobalOptions), std::end(kGlobalOptions));
        return words;
    }
    const Command* command = findCommand(commands, query[0]);
    // An unknown command gets std::nullopt, and Run turns that into ExitFailed.
    if (!command) return std::nullopt;
    const std::vector<UsageOption> options = UsageOptions(command->usage);
    if (query.size() == 1) {
        for (const UsageOption& o : options) words.push_back(o.name);
        words.emplace_back("--help");
        const std::vector<std::string> patterns = UsageFilePatterns(command->usage);
        words.insert(words.end(), patterns.begin(), patterns.end());
        return words;
    }
    const auto option = std::find_if(options.begin(), options.end(),
                                     [&](const UsageOption& o) { return o.name == query[1]; });
    if (option == options.end() || option->value.empty()) return std::nullopt;
    if (option->name == PortOption) {
        for (const SerialDevice& device : linkDevices()) words.push_back(device.name);
    } else if (!isPlaceholder(option->value)) {
        for (std::string_view choice : splitOn(option->value, '|')) words.emplace_back(choice);
    }
    return words;
}

}  // namespace kyr::cli
