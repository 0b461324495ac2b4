#pragma once
// The command line of velmora-cli: a subcommand, then --params FILE, --set KEY=VALUE (repeatable),
// --output FILE, the experiment's --metrics, the picture's --keep FILE and --palette NAME, the
// trials' --trials N and --seed S, and the subcommand's own words.

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace velmora::cli {

// Bad input on the command line: a one-line message, exit status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Options {
    std::string command;
    std::vector<std::string> arguments; // words after the subcommand that are not options
    std::string paramsFile;
    std::vector<std::pair<std::string, std::string>> settings; // --set, in their order
    std::string outputFile;
    std::vector<std::string> vary; // sweep: --vary, in their order
    std::string jobs;              // sweep: --jobs, as typed
    std::string mapX;              // map: --x, --y and --metric, as typed
    std::string mapY;
    std::string mapMetric;
    bool help = false;
    bool version = false; // --version: the program's name and version, whatever else is asked
    bool metrics = false; // experiment: the tuning metrics instead of the table
    std::vector<std::string> keepFiles; // picture experiment: runs drawn behind, in this order
    std::string palette;                // picture: --palette, as typed; empty for the standard
    std::string trials;                 // trials: --trials and --seed, as typed
    std::string seed;
};

Options parseOptions(const std::vector<std::string>& words);

} // namespace velmora::cli
