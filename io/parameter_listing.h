#pragma once
// The parameters a picture was made with, as text that travels inside the PNG file.

#include "model_state.h"
#include "parameter_set.h"

#include <string>

namespace velmora {

// One "key=value" line ("\n" line ends) per settings-file key, in the settings table's order:
// reals in the general number format with "." (so the text reads the same everywhere), integers
// as plain decimal integers.
std::string parameterListing(const ParameterValues& values);

} // namespace velmora
