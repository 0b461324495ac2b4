#pragma once
// Reading the record of an output (parameter_record.h writes it) back into the parameters.

#include "parameter_record.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

#include <string>
#include <string_view>

namespace velmora {

// The file beside an output that holds its record: the output's name with ".json" added.
QString recordPathFor(const QString& outputPath);

// Reads a record (or any JSON object of the same shape; "parameters" is the only key it needs,
// and keys missing from it keep their values) into the parameters of `state`. Returns an empty
// string when all went well; otherwise one line naming the key or the position of the fault
// (text that is not JSON, a key of the wrong type, an unknown key), and `state` is as it was.
std::string applyParameterRecord(ModelState& state, QByteArrayView json);

// The same for a file; a file that cannot be read is reported the same way.
std::string loadParameterRecord(ModelState& state, const QString& path);

// The radii of the stopped experiment a record describes ("run" with "partial": true); nothing for
// a record of anything else, or one that applyParameterRecord refuses.
std::optional<PartialRun> recordedPartialRun(QByteArrayView json);

} // namespace velmora
