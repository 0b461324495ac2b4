// Arbitrary bytes through the number format: as text with both separators, and as the bits of a
// double and an integer written and read back. What the program writes, it must read back.

#include "fuzz_property.h"
#include "number_round_trip.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return velmora::testing::checkProperty("number round trip", data, size,
                                           velmora::testing::numberRoundTripFailure);
}
