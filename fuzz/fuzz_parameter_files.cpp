// Arbitrary bytes as a parameter file and as the settings file: besides not crashing, what is
// read and saved back must read back to the same parameters.

#include "fuzz_property.h"
#include "parameter_round_trip.h"

#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> scratch;
std::unique_ptr<velmora::testing::ParameterRoundTrip> roundTrip;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The files live in a scratch folder (under $TMPDIR, /dev/shm keeps it quick), the settings
    // file with them, so that nothing of the user's is read or written.
    scratch = std::make_unique<QTemporaryDir>();
    if (!scratch->isValid()) {
        std::fprintf(stderr, "no scratch folder\n");
        std::abort();
    }
    qputenv("XDG_DATA_HOME", scratch->filePath("data").toLocal8Bit());
    roundTrip = std::make_unique<velmora::testing::ParameterRoundTrip>(scratch->path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return velmora::testing::checkProperty(
        "parameter file round trip", data, size,
        [](std::string_view bytes) { return roundTrip->failure(bytes); });
}
