#pragma once
// The file name a save command really writes: the type the user picked decides the extension,
// whatever extension was typed.

#include <QString>

namespace velmora {

// path with the extension of its file-name part replaced by extension (given with its dot, e.g.
// ".txt"): whatever follows the last dot of the file name gives way, and a name without a dot
// gets the extension appended. Dots in folder names do not count, and leading dots of a file name
// (".hidden") do not start an extension.
QString withExtension(const QString& path, const QString& extension);

} // namespace velmora
