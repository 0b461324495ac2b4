#pragma once
// The record that travels with every new output (a .json file beside a CSV, the <metadata> of an
// SVG, the document information of a PDF): the program and its version, the command or window
// action that made the output, every settings-file key with its value, and the values the chain
// derives from them. The same record read back gives the parameters again, so an output can be
// made once more from it, byte for byte. Writing it needs no Qt, so the web edition writes the
// same bytes.
//
// {
//   "program": {"name": "Velmora", "version": "2.6"},
//   "action": "velmora-cli psth",
//   "parameters": {"RadiusOfReceptiveField": 106, ...},   every settings key, in table order
//   "derived": {"MaximalDelay": 98.3, ...}                 as velmora-cli info lists them
// }
//
// The record of an experiment that was stopped before its end says so after "action", so that
// nobody takes its rows for a whole run and a replay computes the same rows:
//   "run": {"partial": true, "computedRadii": {"from": 0, "to": 64}, "wholeRunRadii": 250}
// A record of a complete run, or of anything else, has no "run".
//
// Numbers are the shortest text that reads back to the same double; integers are plain integers.

#include "model_state.h"
#include "parameter_set.h"
#include "trials.h"

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

inline constexpr const char* kProgramName = "Velmora";

// The program's version ("2.6").
std::string programVersion();

// An experiment stopped before its end: it computed the radii 0 to computed - 1 of the
// wholeRun radii a complete run computes.
struct PartialRun {
    int computed = 0;
    int wholeRun = 0;
};

// The record of an output made from these parameters by `action` (for example "velmora-cli psth"
// or "Save PSTH data as CSV"); the derived values come from a fresh run of the chain. LF line
// ends, ending with one. `partial` names the radii of a stopped experiment the output holds.
std::string parameterRecord(const ParameterValues& parameters, std::string_view action,
                            const std::optional<PartialRun>& partial = std::nullopt);

// The same for spike trains drawn from those parameters: the record ends with
//   "trials": {"count": 1000, "seed": 1}
// Without trials a record has no such member.
std::string parameterRecord(const ParameterValues& parameters, std::string_view action,
                            const TrialSettings& trials);

// The record of a table saved beside it, with the table's SHA-256 checksum as its last member
//   "table_sha256": "9f86d0..."
// so that a reader can tell the table it was written with from another.
std::string withTableChecksum(std::string record, std::string_view table);

} // namespace velmora
