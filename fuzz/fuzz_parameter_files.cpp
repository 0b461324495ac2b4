// Arbitrary bytes as a parameter file and as the settings file: besides not crashing, what is
// read and saved back must read back to the same parameters.

#include "fuzz_property.h"
#include "parameter_round_trip.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> scratch;
std::unique_ptr<velmora::testing::ParameterRoundTrip> roundTrip;

QString scratchTemplate() {
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    if (qEnvironmentVariableIsEmpty("TMPDIR") && memory.isDir() && memory.isWritable())
        return QStringLiteral("/dev/shm/velmora-fuzz-XXXXXX");
    return QDir::temp().filePath(QStringLiteral("velmora-fuzz-XXXXXX"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The files live in a scratch folder, the settings file with them, so that nothing of the
    // user's is read or written. Every input writes and reads files: in a folder in memory the
    // target runs several times as fast as on a disk, so one is taken where the machine has one
    // and $TMPDIR names no other place.
    scratch = std::make_unique<QTemporaryDir>(scratchTemplate());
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
