/*
 * Turns the PSTH values held in the model state into numbered lines and saves them in one atomic
 * write.
 */
#include "psth_text.h"

#include "atomic_file.h"
#include "file_names.h"
#include "number_format.h"

#include <algorithm>

namespace velmora {

std::string psthText(const ModelState& state, const std::string& separator, char decimalSeparator) {
    // The smaller count wins, so the loop stays inside the vector: a length of 200 with 150 values
    // gives 150 lines.
    const int bins = std::min<int>(state.PSTHLength, static_cast<int>(state.PSTHValues.size()));
    std::string text;
    // Only an estimate per line; longer text still fits.
    text.reserve(static_cast<std::size_t>(bins) * (separator.size() + 24));
    for (int bin = 0; bin < bins; ++bin) {
        text += formatInteger(bin);
        text += separator;
        text += formatNumber(state.PSTHValues[static_cast<std::size_t>(bin)], decimalSeparator);
        text += "\r\n";
    }
    return text;
}

QString writePsthFile(const QString& path, const ModelState& state, char decimalSeparator) {
    const QString target = withExtension(path, QStringLiteral(".txt"));
    const std::string text = psthText(state, kPsthFileSeparator, decimalSeparator);
    writeFileAtomically(target, text);
    return target;
}

} // namespace velmora
