#pragma once
// Writing a file as a whole: either the new content is there completely, or the old file (if
// any) is untouched and no partial file is left behind. Every file the program writes goes
// through here.

#include <QByteArrayView>
#include <QString>

namespace velmora {

// Writes bytes to path, replacing an existing regular file only once every byte has reached the
// disk. Anything else at the path (a folder, a device, a pipe, a socket) is refused, never
// replaced nor written into. Throws FileError (FileErrorKind::Write) naming the file and the
// reason.
void writeFileAtomically(const QString& path, QByteArrayView bytes);

} // namespace velmora
