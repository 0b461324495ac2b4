#include "parameter_listing.h"

#include "number_format.h"
#include "parameter_table.h"

namespace velmora {

std::string parameterListing(const ModelState& state) {
    std::string text;
    for (const ParameterInfo& info : parameterTable()) {
        text += info.key;
        text += '=';
        text += info.type == ParameterType::Integer ? formatInteger(state.*info.integer)
                                                    : formatNumber(state.*info.real, '.');
        text += '\n';
    }
    return text;
}

std::string parameterListing(const ParameterValues& values) {
    ModelState state(StateArrays::Omitted);
    setParameterValues(state, values);
    return parameterListing(state);
}

} // namespace velmora
