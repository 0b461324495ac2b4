/*
 * Holds the help texts and the tables of commands and options as constant data, and gives
 * read-only views of them. A command's row joins its name, its line in the general help, its own
 * help and the words it accepts, so that a lookup by name yields them together. The option table
 * describes what parseOptions takes but does not drive it: a new option needs a branch in the
 * parser, a row here and a mention in the help. Limits and names in the texts are typed by hand
 * and must follow the code that enforces them.
 */
#include "command_table.h"

#include "cli_map.h"
#include "cli_sweep.h"
#include "cli_trials.h"

namespace velmora::cli {

// Begins right after the opening parenthesis, so no blank line comes before "usage:". It ends with
// the open heading "commands:" and a line break, so the summaries in kCommands, each indented by
// two spaces and ending in a line break of its own, can follow directly.
const char* const kUsageHead =
    R"(usage: velmora-cli COMMAND [--params FILE] [--set KEY=VALUE]... [--output FILE]

Runs Velmora's model of one visual neuron without a window.

commands:
)";

// The line break after the opening parenthesis belongs to the text: it leaves a blank line between
// this block and whatever is printed before it. Only options common to the commands are listed;
// the special ones stand in the command's own help.
const char* const kUsageOptions = R"(
options (every command; see velmora-cli COMMAND --help):
  --params FILE     start from a parameter file, or from the .json record of an output
  --set KEY=VALUE   set a parameter by its settings-file key (repeatable), e.g. DistanceToSoma=50
  --output FILE     write the result to FILE instead of standard output
  --help            this text, or a command's own with the command
  --version         the program's name and version
)";

// The order stated here is a promise to the user: with DistanceToSoma=20 in the file and --set
// DistanceToSoma=50, the model gets 50. Sanitising comes on top, so a RadiusOfStimulus of -5 ends
// as 0. The keys are plain text, so a parameter that is added or renamed has to be changed here by
// hand. Like the other raw strings, this one may hold quotes and parentheses, but a closing
// parenthesis directly followed by a quote would end it.
const char* const kCommonOptions = R"(
options:
  --params FILE     start from a parameter file (as saved by the window or by "params"), or
                    from FILE.json, the record written beside a CSV (a .json file is read as
                    JSON: its "parameters" object gives the values)
  --set KEY=VALUE   set a parameter by its settings-file key, after --params; repeatable.
                    Keys: RadiusOfReceptiveField DistanceToSoma ExponentialDecay Parameter1
                    Parameter2 RadiusOfStimulus StimulusXOffset StimulusYOffset StimulusType
                    StimulusRotationAngle InvertedStimulus SpontaneousActivity TimeScale
                    ActivePage turn_off_signal_PSTH_response linux_graphics_engine
                    begin_PSTH_circular_stimulus_of_variable_radius_experiment
                    end_PSTH_circular_stimulus_of_variable_radius_experiment
                    Numbers use "." as the decimal separator; values are sanitised as the
                    window does at start (a negative stimulus radius becomes 0, ...).
  --output FILE     write the result to FILE (atomically) instead of standard output
  --help            this text
)";

// The rows are filled by position, so a new field must go into each of them. The number is 1 only
// for picture, which needs exactly one word after it, and the last text lists the words it may be,
// separated by spaces; they must match what pictureNamed accepts. kSweepHelp and kTrialsHelp are
// pointers defined in other files. Being initialised from literals, they are set before any
// run-time initialisation, so the order of the files does not matter; a help text put together at
// run time could still be null when this table copies it.
const CommandText kCommands[] = {
    {"info", 0,
     R"(  info         the derived values of the chain, one "key: value" line each
)",
     R"(usage: velmora-cli info [options]

Runs the chain and prints the derived values, one "key: value" line each: RadiusOfReceptiveField,
MaximalDelay, MinimalLitDelay, StimulusOnDuration, RecordingDuration,
turn_off_signal_PSTH_response, PSTHBinCount and FirstTimedPoint.
)",
     ""},
    {"psth", 0,
     R"(  psth         the 1024 PSTH bins: bin, ", ", value, CR LF (standard output without --output);
               with --output FILE.csv a table with a header and FILE.csv.json beside it
)",
     R"(usage: velmora-cli psth [options]

Runs the chain and writes the 1024 PSTH bins as the window's "Save PSTH data" does: one line per
bin, the bin, ", " and the spike frequency, CR LF line ends, the locale's decimal separator.
With --output FILE.csv it writes a table instead: the header "bin,time,spike_frequency", one row
per bin, "," between fields, "." in numbers, every value to its last bit, LF line ends; and
FILE.csv.json beside it, the record of the parameters (accepted by --params).
)",
     ""},
    {"experiment", 0,
     R"(  experiment   the variable-radius experiment: radius, ", ", average, one line per radius;
               with --output FILE.csv a table with a header and FILE.csv.json beside it
)",
     R"(usage: velmora-cli experiment [options]

Runs the variable-radius experiment: a centred stimulus grows from radius 0 up to the receptive
field's radius, and each radius's PSTH is averaged over the bins begin (included) to end
(excluded). Writes one line per radius: the radius, ", " and the average, CR LF line ends.
The chain runs once with the parameters first, as the window's start does. The range is the one
the window's range sliders hold: limited to bins 0 to the turn-off bin and put in order; an empty
one is refused (exit status 2).
With --output FILE.csv it writes a table instead: the header "radius_px,average_spike_frequency",
one row per radius, "," between fields, "." in numbers, every value to its last bit, LF line ends;
and FILE.csv.json beside it, the record of the parameters (accepted by --params).

  --metrics   print the size-tuning metrics of the run instead, one "Name: value" line each:
              PreferredRadius (the radius of the largest response away from the spontaneous
              activity in the direction of the centre: up for an ON centre, down for an OFF
              centre, decided by the smallest radii that leave the spontaneous activity by 5 %
              of the largest departure), PeakResponse (the average there), SummationRadius (the
              smallest radius reaching 95 % of that evoked response), LargestRadiusResponse (the
              average of the largest radius) and SuppressionIndex (how far the response falls
              back from the peak at the largest radius: 0 not at all, 1 back to the spontaneous
              activity, above 1 beyond it). A curve that never leaves the spontaneous activity
              by 1e-6 or more has none, and one line says why (exit status 0).
)",
     ""},
    {"params", 0,
     R"(  params       saves the parameters as a parameter file to --output
)",
     R"(usage: velmora-cli params [options] --output FILE.txt

Saves the parameters as a parameter file that the window's "Load neuron parameters" reads, to
FILE exactly as named (the window's dialog saves as .txt; here no other file is touched). An
existing FILE keeps its other sections and keys.
)",
     ""},
    {"picture", 1,
     R"(  picture NAME draws receptive-field, stimulus, psth or experiment (after the whole experiment)
               into --output: .png (with the parameters inside), .jpg/.jpeg or .bmp; the psth
               and experiment plots also as .svg or .pdf (with the record of the parameters)
)",
     R"(usage: velmora-cli picture NAME [options] --output FILE

Draws one picture, 500 x 500 pixels: NAME is receptive-field, stimulus, psth or experiment (the
last after the whole experiment). The format follows the extension of FILE: .png (which also
carries the parameters as text), .jpg/.jpeg or .bmp. The psth and experiment plots can also be
written as vector figures, .svg or .pdf, with real lines and text; they carry the record of
their parameters (in the SVG's <metadata>, in the PDF's document information under
/VelmoraRecord), which --params reads once saved as a .json file.

  --keep FILE   experiment only, repeatable up to 6 times: the experiment of the parameter file
                FILE is drawn behind this run's curve, in its own colour, on a shared scale,
                with a legend naming each curve by the parameters that differ from this run.
  --palette NAME
                standard (the default) or colour-blind-safe: the colours of the window's
                colour-blind-safe view, a blue ON and an orange OFF field with a yellow ring,
                and the PSTH's bars sky blue while the stimulus is on.
)",
     "receptive-field stimulus psth experiment"},
    {"sweep", 0,
     R"(  sweep        the experiment's size-tuning metrics for a grid of parameter sets, on every
               core, as CSV: --vary KEY=FROM:TO:STEP or KEY=V1,V2,... (repeatable), --jobs N
)",
     kSweepHelp, ""},
    {"map", 0,
     R"(  map          one metric over two varied parameters, on every core: --x KEY=FROM:TO:STEP
               --y KEY=FROM:TO:STEP --metric NAME; --output .csv, .png, .svg or .pdf
)",
     kMapHelp, ""},
    {"trials", 0,
     R"(  trials       spike trains drawn from the PSTH's rate: --trials N [--seed S]; one
               "trial,bin,time" row per spike, with FILE.csv.json beside an --output FILE.csv
)",
     kTrialsHelp, ""},
};

// Every option that parseOptions takes. The help texts above describe each of them.
const OptionText kOptions[] = {
    {"--params", "", "FILE", OptionValue::File, "", ""},
    {"--set", "", "KEY=VALUE", OptionValue::Key, "", ""},
    {"--output", "-o", "FILE", OptionValue::File, "", ""},
    {"--help", "-h", "", OptionValue::None, "", ""},
    {"--version", "", "", OptionValue::None, "", ""},
    {"--metrics", "", "", OptionValue::None, "experiment", ""},
    {"--keep", "", "FILE", OptionValue::File, "picture", ""},
    {"--palette", "", "NAME", OptionValue::Word, "picture", "standard colour-blind-safe"},
    {"--vary", "", "KEY=FROM:TO:STEP", OptionValue::Key, "sweep", ""},
    {"--jobs", "-j", "N", OptionValue::Number, "sweep", ""},
    {"--x", "", "KEY=FROM:TO:STEP", OptionValue::Key, "map", ""},
    {"--y", "", "KEY=FROM:TO:STEP", OptionValue::Key, "map", ""},
    {"--metric", "", "NAME", OptionValue::Metric, "map", ""},
    {"--trials", "", "N", OptionValue::Number, "trials", ""},
    {"--seed", "", "S", OptionValue::Number, "trials", ""},
};

// The view points at the static table, so nothing is copied and it stays valid for the whole run.
// Its order is the order of the rows, from info to trials.
std::span<const CommandText> commandTexts() {
    return kCommands;
}

// The rows come in the order of kOptions. A row gives the long name, the short one or an empty
// text, the placeholder for the value and its kind, then the one command the option belongs to,
// empty for those of every command, and last the fixed words it accepts. So --jobs has "-j", "N"
// and "sweep", while --params names no command. The command is description only: parseOptions
// accepts --jobs with other commands too.
std::span<const OptionText> optionTexts() {
    return kOptions;
}

// Gives a pointer into the static table, which the caller must not free and may keep.
const CommandText* findCommandText(std::string_view name) {
    // A linear search is enough for so short a table. The comparison is of the characters, not of
    // pointers, because name is a string_view; it is exact, so "Sweep" or "swe" does not find
    // sweep.
    for (const CommandText& command : kCommands)
        if (name == command.name) return &command;
    // Reached for an unknown name and for an empty one, as no row has an empty name; callers have
    // to test for null before reading the row.
    return nullptr;
}

} // namespace velmora::cli
