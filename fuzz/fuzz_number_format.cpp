// Arbitrary bytes through the number format: as text with both separators, and as the bits of a
// double and an integer written and read back. What the program writes, it must read back.

#include "number_round_trip.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string failure = velmora::testing::numberRoundTripFailure(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (!failure.empty()) {
        std::fprintf(stderr, "number round trip: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
