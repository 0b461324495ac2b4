#pragma once
// The PSTH as text for other programs: one line per bin, the bin number, a separator and the
// value, for the clipboard and for a text file.

#include "model_state.h"

#include <QString>

#include <string>

namespace velmora {

inline constexpr const char* kPsthFileSeparator = ", ";
inline constexpr const char* kPsthClipboardSeparator = "\t ";

// All PSTHLength bins of PSTHValues as they stand (nothing is recomputed), bin 0 first: the bin
// as a plain integer, separator, the value in the general number format with decimalSeparator,
// then CR LF. No heading.
std::string psthText(const ModelState& state, const std::string& separator, char decimalSeparator);

// Writes the file form of psthText (", " separator) to path with its extension replaced by
// ".txt", atomically: on failure the old file stays whole and no partial file is left. Returns
// the name actually written. Throws FileError naming the file and the reason.
QString writePsthFile(const QString& path, const ModelState& state, char decimalSeparator);

} // namespace velmora
