#pragma once
// Writing a file as a whole: either the new content is there completely, or the old file (if
// any) is untouched and no partial file is left behind.

#include <QByteArrayView>
#include <QString>

namespace velmora {

// Writes bytes to path, replacing an existing regular file only once everything was written.
// A target that is not a regular file (a device such as /dev/full, a pipe) cannot be replaced
// and is written in place. Throws FileError naming the file and the reason.
void writeFileAtomically(const QString& path, QByteArrayView bytes);

} // namespace velmora
