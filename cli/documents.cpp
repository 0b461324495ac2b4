// velmora-documents FOLDER: writes the manual pages of velmora and velmora-cli and velmora-cli's
// bash completion into FOLDER, made from velmora-cli's command table and the table of parameter
// descriptions, so that they list what the programs take and say what their help says.

#include "command_table.h"
#include "parameter_descriptions.h"
#include "parameter_map.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::cli {

namespace {

// A text for roff: a backslash printed as itself, the hyphens of an option as minus signs (so
// that they can be copied from the page), and no line that roff would take for a request.
std::string roff(std::string_view text) {
    std::string out;
    bool wordStart = true, inOption = false;
    for (const char c : text) {
        // The choice is made at a word's first character and holds until the next word start, so
        // "[--dry-run]" becomes "[\-\-dry\-run]" while "settings-file" keeps its plain hyphen.
        if (wordStart) inOption = c == '-';
        if (c == '\\')
            out += "\\e";
        else if (c == '-' && inOption)
            out += "\\-";
        else
            out += c;
        wordStart = c == ' ' || c == '[' || c == '(' || c == '|' || c == ',';
    }
    // Only the very front is checked, because roff reads a dot or an apostrophe as a request only
    // at the start of a line. A text of several lines therefore has to be split first, as roffHelp
    // does. The "\&" prints nothing.
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

// The results are views into the caller's text, which has to outlive them. A line break at the end
// adds no empty line, but one in the middle does: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> result;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        result.push_back(text.substr(0, end));
        // Without the test for npos, a last line without a line break would never end the loop:
        // npos + 1 wraps round to 0 and substr(0) is the whole text again.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return result;
}

// A line that is empty or all spaces gives its own length, so callers recognise a blank line by
// comparing the result with line.size().
std::size_t indentOf(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? line.size() : first;
}

// An item's tag: its first word in bold, the rest (the value it takes) in italics.
std::string tag(std::string_view text) {
    // Only the first space splits, so "--output FILE" gives a bold "\-\-output" and an italic
    // "FILE", and any further words join the italics.
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) return "\\fB" + roff(text) + "\\fR";
    return "\\fB" + roff(text.substr(0, space)) + "\\fR \\fI" + roff(text.substr(space + 1)) +
           "\\fR";
}

// A help text of velmora-cli as roff: paragraphs are filled; a line two spaces in is an item (an
// option, a command, a format) whose tag ends at the first double space, and lines further in
// continue its explanation. `skip` leaves out the items whose tag starts with one of its words.
std::string roffHelp(std::string_view help, const std::vector<std::string>& skip = {}) {
    std::string out;
    bool inItem = false, skipping = false, paragraphOpen = false;
    for (std::string_view line : lines(help)) {
        const std::size_t indent = indentOf(line);
        // This test comes before the one for indent 0, since an empty line also has indent 0 and
        // would otherwise be taken for paragraph text.
        if (indent == line.size()) { // a blank line ends the paragraph or the list
            if (paragraphOpen || inItem) out += ".PP\n";
            inItem = paragraphOpen = skipping = false;
            continue;
        }
        line.remove_prefix(indent);
        if (indent == 0) {
            // Text at the margin directly after an item, with no blank line between, needs .PP, or
            // roff would set it as part of the item's indented explanation.
            if (inItem) out += ".PP\n";
            inItem = skipping = false;
            paragraphOpen = true;
            // The heading "options:" of a help is the section of the page.
            if (line.starts_with("options") && line.ends_with(":")) continue;
            if (line.starts_with("usage: ")) {
                // The 7 is the length of "usage: ". The .br keeps the following text from being
                // filled onto the synopsis line.
                out += ".B " + roff(line.substr(7)) + "\n.br\n";
                continue;
            }
            out += roff(line) + '\n';
        } else if (indent == 2) {
            // With no double space the gap is npos, the whole line becomes the tag, and the
            // explanation is expected on the deeper lines that follow.
            const std::size_t gap = line.find("  ");
            const std::string_view head = line.substr(0, gap);
            skipping = false;
            // A skip word matches only as the whole tag or when followed by a space, so skipping
            // "--set" drops "--set KEY=VALUE" but keeps "--settings FILE".
            for (const std::string& word : skip)
                if (head == word || head.starts_with(word + ' ')) skipping = true;
            if (skipping) continue;
            out += ".TP\n" + tag(head) + '\n';
            if (gap != std::string_view::npos)
                out += roff(line.substr(line.find_first_not_of(' ', gap))) + '\n';
            inItem = true;
        } else if (!skipping) {
            // Any indent other than 0 and 2 arrives here. The skipping flag outlives the item's
            // first line so that the continuation lines of a left-out item go with it.
            out += roff(line) + '\n';
        }
    }
    return out;
}

// A command's lines in the list of commands: its name and the word it takes as the tag.
std::string roffSummary(const CommandText& command) {
    std::string_view text = command.summary;
    // The summary has to begin with the command's name after its indent, because the name's length
    // is cut off here without being compared.
    text.remove_prefix(indentOf(text) + std::string_view(command.name).size());
    std::string head = command.name;
    // Moves one word per argument from the text to the tag: "  name WORD  does this" with one
    // argument gives the tag "name WORD" and leaves "  does this". Each such word must have a
    // space after it, since the position found is used as the count to remove.
    for (std::size_t i = 0; i < command.arguments; ++i) {
        text.remove_prefix(indentOf(text));
        head += ' ' + std::string(text.substr(0, text.find(' ')));
        text.remove_prefix(text.find(' '));
    }
    std::string out = ".TP\n" + tag(head) + '\n';
    // Indents are dropped and blank lines left out, so the rest of the summary fills as a single
    // explanation under its tag.
    for (std::string_view line : lines(text))
        if (indentOf(line) < line.size()) out += roff(line.substr(indentOf(line))) + '\n';
    return out;
}

// Only the name is escaped here. The upper-case name and the description go in as they are, so
// callers pass them already written as roff. The NAME line keeps the form "name \- description",
// which the whatis index reads.
std::string pageHead(const char* name, const char* upperName, const char* what) {
    return std::string(".TH ") + upperName +
           " 1 \"\" \"Velmora " VELMORA_VERSION "\" \"User Commands\"\n.SH NAME\n" + roff(name) +
           " \\- " + what + "\n";
}

// The paragraph of the usage between its first line and the list of commands.
std::string_view programDescription() {
    // Takes the first line outside the usage that ends in a full stop, so the description has to
    // stand on one line of kUsageHead. The emptiness test must come first, as back() on an empty
    // view is undefined.
    for (std::string_view line : lines(kUsageHead))
        if (!line.empty() && !line.starts_with("usage:") && line.back() == '.') return line;
    return {};
}

std::string cliManualPage() {
    std::string page = pageHead("velmora-cli", "VELMORA\\-CLI",
                                "run the model of one visual neuron without a window");
    page += ".SH SYNOPSIS\n.B velmora\\-cli\n\\fICOMMAND\\fR [\\fIoptions\\fR]\n";
    page += ".SH DESCRIPTION\n" + roff(programDescription()) + '\n';
    page += "It computes what the window of \\fBvelmora\\fR(1) shows, for scripts and "
            "spreadsheets.\n";
    page += ".SH COMMANDS\n";
    for (const CommandText& command : commandTexts())
        page += roffSummary(command);
    page += ".SH OPTIONS\n";
    page += "These options are taken by every command.\n" + roffHelp(kCommonOptions);
    // The options the usage lists beside them that a command's help does not repeat.
    std::vector<std::string> common;
    // An option counts as common when its name and a space occur in kCommonOptions. The space
    // keeps a short name from matching the beginning of a longer one. The names found are then
    // skipped in the usage's options, so the page does not explain them twice.
    for (const OptionText& option : optionTexts())
        if (std::string_view(kCommonOptions).find(std::string(option.name) + ' ') !=
            std::string_view::npos)
            common.emplace_back(option.name);
    page += roffHelp(kUsageOptions, common);
    for (const CommandText& command : commandTexts()) {
        // The quotes make the heading one argument of .SH although it contains spaces.
        page += std::string(".SH \"") + "THE " + command.name + " COMMAND\"\n";
        page += roffHelp(command.help);
    }
    page += ".SH PARAMETERS\nThe keys that \\fB\\-\\-set\\fR, \\fB\\-\\-vary\\fR, \\fB\\-\\-x\\fR "
            "and \\fB\\-\\-y\\fR take, as parameter files write them:\n";
    for (const ParameterInfo& info : parameterTable()) {
        const ParameterDescription& description = parameterDescription(info.id);
        page += ".TP\n\\fB" + roff(info.key) + "\\fR";
        if (!description.unit.empty()) page += " (" + roff(description.unit) + ")";
        page += '\n' + roff(description.description) + '\n';
    }
    // These meanings are written by hand and mirror the return values and catch clauses of main in
    // velmora-cli: UsageError and a failed read give 2, other failures give 1. A change there has
    // to be repeated here.
    page += ".SH \"EXIT STATUS\"\n0 when the command did its work, 1 when it failed (a file that "
            "cannot be written), 2 for bad input (an unknown option, a bad value, a file that "
            "cannot be read).\n";
    page += ".SH \"SEE ALSO\"\n\\fBvelmora\\fR(1)\n";
    return page;
}

// Unlike the page of velmora-cli, this text comes from no table, so changes to the window's
// options or folders have to be made here by hand, with the roff escapes typed out.
std::string windowManualPage() {
    std::string page = pageHead("velmora", "VELMORA", "simulate a visual neuron");
    page += ".SH SYNOPSIS\n.B velmora\n[\\fB\\-\\-version\\fR]\n";
    page += ".SH DESCRIPTION\n"
            "Velmora is a teaching tool for neuroscience. It simulates one visual neuron with an "
            "antagonistic (ON/OFF) receptive field, lays a disc or a rotated grating over that "
            "field, and shows the neuron's response as a peri-stimulus time histogram. An "
            "experiment grows a centred disc radius by radius and plots the average firing "
            "against the radius.\n.PP\n"
            "The window keeps its parameters between sessions; its Help menu opens the user guide "
            "and the lessons.\n";
    page += ".SH OPTIONS\n.TP\n\\fB\\-\\-version\\fR\nprint the program's name and version, "
            "and end.\n.PP\nThe window also takes the options of every Qt application, such as "
            "\\fB\\-platform\\fR \\fIname\\fR.\n";
    page += ".SH FILES\n.TP\n\\fI/usr/share/velmora/guide\\fR\nthe user guide in English, German "
            "and Spanish\n.TP\n\\fI/usr/share/velmora/lessons\\fR\nthe lessons' parameter files\n";
    page += ".SH \"SEE ALSO\"\n\\fBvelmora\\-cli\\fR(1)\n";
    return page;
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

// The words offered for the value of a metric's or a word's option.
std::string valueWords(const OptionText& option) {
    std::vector<std::string> words;
    if (option.value == OptionValue::Metric)
        for (std::string_view name : map::metricNames())
            words.emplace_back(name);
    // The option's words are already separated by spaces, so they go in as one element and
    // joined() leaves them unchanged.
    if (option.value == OptionValue::Word) words.emplace_back(option.words);
    return joined(words);
}

// The generated function works in three steps: it walks the words before the cursor to find the
// command and count its arguments, then offers values if the previous word is an option that takes
// one, and otherwise offers commands, options or argument words.
std::string bashCompletion() {
    std::ostringstream out;
    std::vector<std::string> commands, withValue, every;
    for (const CommandText& command : commandTexts())
        commands.emplace_back(command.name);
    for (const OptionText& option : optionTexts()) {
        if (option.value != OptionValue::None) {
            withValue.emplace_back(option.name);
            // Short names belong here because the script must step over their values too. The
            // lists of offered words hold long names only.
            if (*option.shortName) withValue.emplace_back(option.shortName);
        }
        if (!*option.command) every.emplace_back(option.name);
    }
    out << "# bash completion for velmora-cli, made from its command table.\n"
        << "_velmora_cli() {\n"
        << "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
        << "    local command='' arguments=0 i\n"
        << "    local keys='" <<
        [] {
            std::vector<std::string> keys;
            for (const ParameterInfo& info : parameterTable())
                keys.push_back(std::string(info.key) + '=');
            return joined(keys);
        }()
        << "'\n"
        << "    for ((i = 1; i < COMP_CWORD; ++i)); do\n"
        << "        case ${COMP_WORDS[i]} in\n"
        << "            " <<
        [&] {
            std::string pattern;
            // Becomes a pattern such as "--output|-o", placed before "-*" because bash takes the
            // first clause that matches. Its extra ++i passes over the value: in "--output a.txt
            // psth" the command found is psth, not a.txt.
            for (const std::string& option : withValue)
                pattern += (pattern.empty() ? "" : "|") + option;
            return pattern;
        }()
        << ") ((++i)) ;;\n"
        << "            -*) ;;\n"
        << "            *) if [[ -z $command ]]; then command=${COMP_WORDS[i]}; "
           "else ((++arguments)); fi ;;\n"
        << "        esac\n"
        << "    done\n"
        << "    case $prev in\n";
    for (const OptionText& option : optionTexts()) {
        if (option.value == OptionValue::None) continue;
        out << "        " << option.name << (*option.shortName ? "|" : "") << option.shortName
            << ")\n";
        if (option.value == OptionValue::File)
            out << "            COMPREPLY=($(compgen -f -- \"$cur\")); compopt -o filenames\n";
        else if (option.value == OptionValue::Number)
            out << "            COMPREPLY=()\n";
        else if (option.value == OptionValue::Key)
            out << "            COMPREPLY=($(compgen -W \"$keys\" -- \"$cur\"))\n";
        else
            out << "            COMPREPLY=($(compgen -W '" << valueWords(option)
                << "' -- \"$cur\"))\n";
        // Keys are offered as "key=", so no space may follow and the user can type the value
        // directly.
        if (option.value == OptionValue::Key) out << "            compopt -o nospace\n";
        // Returning here keeps the general word list at the end from replacing the values just
        // offered.
        out << "            return ;;\n";
    }
    out << "    esac\n"
        << "    local words\n"
        << "    case $command in\n"
        << "        '') words='" << joined(commands) << ' ' << joined(every) << "' ;;\n";
    for (const CommandText& command : commandTexts()) {
        std::vector<std::string> options = every;
        // The string_view makes this compare the characters; two plain const char pointers would
        // compare addresses.
        for (const OptionText& option : optionTexts())
            if (command.name == std::string_view(option.command)) options.emplace_back(option.name);
        out << "        " << command.name << ") words='" << joined(options) << "'";
        // Argument words replace the options only while arguments are still due and the current
        // word does not begin with a hyphen. With one argument, the words are offered at count 0
        // and the options again at count 1.
        if (*command.words)
            out << "\n            [[ $arguments -lt " << command.arguments
                << " && $cur != -* ]] && words='" << command.words << "'\n           ";
        out << " ;;\n";
    }
    // A command the table does not know still gets the options that belong to every command.
    out << "        *) words='" << joined(every) << "' ;;\n"
        << "    esac\n"
        << "    COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
        << "}\n"
        << "complete -F _velmora_cli velmora-cli\n";
    return out.str();
}

bool write(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    // Closing before the test flushes the buffer, so a disk that fills up at the last moment is
    // reported too. A file that could not be opened also ends up in the failed state here.
    file.close();
    if (file) return true;
    std::cerr << "velmora-documents: cannot write " << path << '\n';
    return false;
}

} // namespace

} // namespace velmora::cli

int main(int argc, char** argv) {
    using namespace velmora::cli;
    if (argc != 2) {
        std::cerr << "usage: velmora-documents FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    // The && stops at the first file that fails; files written before it stay in the folder. The
    // folder must already exist, as ofstream creates none.
    const bool written = write(folder + "/velmora-cli.1", cliManualPage()) &&
                         write(folder + "/velmora.1", windowManualPage()) &&
                         write(folder + "/velmora-cli.bash", bashCompletion());
    return written ? 0 : 1;
}
