#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Command.h"

namespace kyr::cli {

// Help text lines end before this column.
inline constexpr std::size_t HelpWidth = 80;

// The columns a UTF-8 text takes on a terminal: one per character.
std::size_t TextColumns(std::string_view utf8);

// `text` with its blanks turned into line breaks where a line would pass `width` columns.
// The text starts at column `column`; every further line is indented by `indent` blanks. A
// word longer than a line stands alone.
std::string Wrap(std::string_view text, std::size_t column, std::size_t indent,
                 std::size_t width = HelpWidth);

// What a usage line says about one option: "--eprom" with the value "64|128".
struct UsageOption {
    std::string name;
    std::string value;  // empty for an option without a value
};

// The options of a usage line in their order, and the name patterns ("*.kyr") of its file
// arguments.
std::vector<UsageOption> UsageOptions(std::string_view usage);
std::vector<std::string> UsageFilePatterns(std::string_view usage);

// kyr2cli --help: the program's usage, its global options and one entry per command.
void PrintProgramHelp(std::ostream& out, std::span<const Command> commands);
// kyr2cli COMMAND --help: the command's usage, what it does and its options.
void PrintCommandHelp(std::ostream& out, const Command& command);
// kyr2cli --version and kyr2 --version.
void PrintVersion(std::ostream& out, std::string_view program);

// What the shell completion offers (kyr2cli --completion-words [COMMAND [OPTION]]):
//  - no command: the commands and the global options;
//  - a command: its options, --help and its file patterns;
//  - a command and an option: the option's values (the devices for --port), or nothing when
//    the value is free; std::nullopt when the option takes no value or is not the command's.
std::optional<std::vector<std::string>> CompletionWords(std::span<const Command> commands,
                                                        const std::vector<std::string>& query);

}  // namespace kyr::cli
