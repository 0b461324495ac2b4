/*
 * Walks the words once from left to right and fills an Options, taking an option's value from the
 * word after it. Values are kept as typed, apart from --set, which is split into key and value;
 * numbers, names and ranges are left for the commands to check. An option given twice keeps its
 * last value, except --keep, --vary and --set, which collect theirs in order.
 */
#include "cli_options.h"

namespace velmora::cli {

Options parseOptions(const std::vector<std::string>& words) {
    Options options;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // An empty value ("") is refused like a missing one: an empty --output would otherwise
        // mean standard output and an empty --params no file at all, silently.
        const auto value = [&](const char* option) -> const std::string& {
            if (i + 1 >= words.size()) throw UsageError(std::string(option) + " needs a value");
            if (words[i + 1].empty())
                throw UsageError(std::string(option) + " needs a value, not an empty text");
            // Moves the loop past the value, so it is not read again as a word of its own. It may
            // begin with "-": "--seed -1" stores "-1", which trialSettings then refuses.
            return words[++i];
        };
        if (word == "--help" || word == "-h") {
            options.help = true;
        } else if (word == "--version") {
            options.version = true;
        } else if (word == "--params") {
            options.paramsFile = value("--params");
        } else if (word == "--output" || word == "-o") {
            options.outputFile = value("--output");
        } else if (word == "--metrics") {
            options.metrics = true;
        } else if (word == "--keep") {
            options.keepFiles.push_back(value("--keep"));
        } else if (word == "--palette") {
            options.palette = value("--palette");
        } else if (word == "--trials") {
            options.trials = value("--trials");
        } else if (word == "--seed") {
            options.seed = value("--seed");
        } else if (word == "--vary") {
            options.vary.push_back(value("--vary"));
        } else if (word == "--jobs" || word == "-j") {
            options.jobs = value("--jobs");
        } else if (word == "--x") {
            options.mapX = value("--x");
        } else if (word == "--y") {
            options.mapY = value("--y");
        } else if (word == "--metric") {
            options.mapMetric = value("--metric");
        } else if (word == "--set") {
            const std::string& setting = value("--set");
            const auto equals = setting.find('=');
            if (equals == std::string::npos || equals == 0)
                throw UsageError("--set takes KEY=VALUE, not \"" + setting + "\"");
            // The split is at the first "=", so "A=B=C" gives key "A" and value "B=C", and "A="
            // gives an empty value.
            options.settings.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
        } else if (word.size() > 1 && word.front() == '-') {
            // A lone "-" is not taken for an option; it falls through to the command or its
            // arguments.
            throw UsageError("unknown option \"" + word + "\"");
        } else if (options.command.empty()) {
            options.command = word;
        } else {
            options.arguments.push_back(word);
        }
    }
    return options;
}

} // namespace velmora::cli
