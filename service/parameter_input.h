#pragma once
// Parameters from what a person gives: a parameter file (as the window saves it) or the .json
// record of an output, and single values as KEY=VALUE texts, over the defaults. Errors name no
// option of any front end (see service_error.h).

#include "model_state.h"
#include "parameter_set.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::service {

// Reads an existing parameter file, or the .json record of an output, into `state`. Returns the
// notes of the keys that fell back to their defaults and of those not read (see
// loadParameterFile). Throws ServiceError about Input::ParameterFile when the file does not exist
// or cannot be read: the window reads a missing file as empty (a reset), but given by name a
// missing file is far more likely a typing error.
std::vector<std::string> readParameterFile(ModelState& state, const std::string& path);

// Sets one parameter from its text ("." as the decimal separator); throws ServiceError about
// Input::Setting for an unknown key or a text that is not a value of its type.
void applySetting(ModelState& state, const std::string& key, const std::string& text);

// A parameter file (none when empty) and then the settings in their order, over the defaults.
struct ParameterSource {
    std::string file;
    std::vector<std::pair<std::string, std::string>> settings; // key, value text
};

// Told each note of readParameterFile, before any setting is applied.
using NoteSink = std::function<void(const std::string&)>;

// The model with the parameters of `source`, sanitised as the window does at start; the notes of
// readParameterFile go to `tell`. `arrays` omitted: the parameters alone, for a
// caller that hands them to a Simulation or writes them.
std::unique_ptr<ModelState> modelFrom(const ParameterSource& source, const NoteSink& tell = {},
                                      StateArrays arrays = StateArrays::Omitted);

// The parameters of `source` alone, as modelFrom prepares them.
ParameterValues parametersFrom(const ParameterSource& source, const NoteSink& tell = {});

// Whether a path ends in the extension (given with its dot), in any letter case.
bool hasExtension(const std::string& path, std::string_view extension);

} // namespace velmora::service
