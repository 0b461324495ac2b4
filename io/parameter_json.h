#pragma once
// Reading the record of an output (parameter_record.h writes it) back into the parameters.

#include "parameter_record.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

#include <string>
#include <string_view>

namespace velmora {

// The file beside an output that holds its record: the output's name with ".json" added, beside
// the file the output really is where it is a symbolic link.
QString recordPathFor(const QString& outputPath);

// Writes a table and its record beside it (recordPathFor) as one save (writeFilesAtomically), the
// record holding the table's checksum ("table_sha256") so that a reader can tell whether the
// table beside a record is the one the record was written with. Throws FileError.
void writeTableWithRecord(const QString& tablePath, std::string_view table, std::string record);

// For a record read from `recordPath` (a name ending in ".json"): empty when the table beside it
// (the same name without ".json") is the one the record was written with, or when there is no
// table or the record holds no checksum; otherwise one line saying that they do not belong
// together.
std::string tableMismatch(const QString& recordPath);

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
