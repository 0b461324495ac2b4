#pragma once
// What velmora-cli says about itself: its commands with their help, and its options with the
// commands that take them. The usage and each command's help are printed from here, and the
// manual pages and the shell completions are made from the same rows when the program is built.

#include <cstddef>
#include <span>
#include <string_view>

namespace velmora::cli {

struct CommandText {
    const char* name;
    std::size_t arguments; // words the command takes after its name
    const char* summary;   // its lines in the list of commands of `velmora-cli --help`
    const char* help;      // what `velmora-cli NAME --help` prints before the common options
    const char* words;     // the words its argument can be, separated by spaces, or ""
};

// What follows an option on the command line, as far as a completion can offer it.
enum class OptionValue {
    None,   // a switch
    File,   // a file name
    Key,    // a parameter's settings-file key, then "=" and a value or a range
    Word,   // one of the option's words
    Metric, // a metric's name
    Number, // a number, typed by the user
};

struct OptionText {
    const char* name;      // "--output"
    const char* shortName; // "-o", or "" where there is none
    const char* valueName; // "FILE" as the help writes it, or "" for a switch
    OptionValue value;
    const char* command; // the one command that takes the option, or "" for every command
    const char* words;   // OptionValue::Word: the words, separated by spaces
};

// `velmora-cli --help`: the head, then every command's summary, then the options.
extern const char* const kUsageHead;
extern const char* const kUsageOptions;
// The options every command takes, printed after a command's own help.
extern const char* const kCommonOptions;

std::span<const CommandText> commandTexts();
std::span<const OptionText> optionTexts();
const CommandText* findCommandText(std::string_view name);

} // namespace velmora::cli
