// Arbitrary bytes through the INI reader and writer: besides not crashing, what reads must write
// and read back to the same sections, keys and values.

#include "fuzz_property.h"
#include "ini_round_trip.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return velmora::testing::checkProperty("INI round trip", data, size,
                                           velmora::testing::iniRoundTripFailure);
}
