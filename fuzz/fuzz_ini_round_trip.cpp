// Arbitrary bytes through the INI reader and writer: besides not crashing, what reads must write
// and read back to the same sections, keys and values.

#include "ini_round_trip.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string failure = velmora::testing::iniRoundTripFailure(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (!failure.empty()) {
        std::fprintf(stderr, "INI round trip: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
