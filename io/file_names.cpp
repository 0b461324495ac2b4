/*
 * Swaps the extension purely as text, never looking at the disk.
 */
#include "file_names.h"

#include <algorithm>

namespace velmora {

QString withExtension(const QString& path, const QString& extension) {
    qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
#ifdef Q_OS_WIN
    nameStart = std::max(nameStart, path.lastIndexOf(QLatin1Char('\\')) + 1);
#endif
    qsizetype firstNonDot = nameStart;
    while (firstNonDot < path.size() && path[firstNonDot] == QLatin1Char('.'))
        ++firstNonDot;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // In "a.b/c" the dot at 1 precedes the name at 4, so the extension is appended.
    if (dot < firstNonDot) return path + extension;
    return path.left(dot) + extension;
}

} // namespace velmora
