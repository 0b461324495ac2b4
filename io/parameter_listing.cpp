#include "parameter_listing.h"

#include "number_format.h"
#include "parameter_table.h"

namespace velmora {

std::string parameterListing(const ParameterValues& values) {
    std::string text;
    for (const ParameterInfo& info : parameterTable()) {
        const double value = valueOf(values, info.id);
        text += info.key;
        text += '=';
        // An integer parameter's value is the model's int, as the model would store it.
        text += info.type == ParameterType::Integer ? formatInteger(static_cast<int>(value))
                                                    : formatNumber(value, '.');
        text += '\n';
    }
    return text;
}

} // namespace velmora
