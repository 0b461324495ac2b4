#include "atomic_file.h"

#include "file_error.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

namespace velmora {

namespace {

[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw FileError(FileErrorKind::Write, path.toStdString(), reason.toStdString());
}

// What stands at the path and may not be replaced; empty when the path is free or a regular file.
QString obstacle(const QFileInfo& target) {
    if (!target.exists()) return {};
    if (target.isDir()) return QStringLiteral("this is a folder");
    if (!target.isFile()) return QStringLiteral("this is not a regular file (a device or a pipe)");
    return {};
}

// The bytes have left the program's buffer and reached the disk. A full disk can report itself
// only here (delayed allocation), and QSaveFile::commit() ignores a failed sync.
bool flushedToDisk(QSaveFile& file, QString& reason) {
    if (!file.flush()) {
        reason = file.errorString();
        return false;
    }
#ifdef Q_OS_UNIX
    if (const int handle = file.handle(); handle >= 0 && ::fsync(handle) != 0 && errno != EINVAL) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
#endif
    return true;
}

} // namespace

void writeFileAtomically(const QString& path, QByteArrayView bytes) {
    if (path.isEmpty()) fail(path, QStringLiteral("no file name given"));
    const QFileInfo target(path);
    if (const QString reason = obstacle(target); !reason.isEmpty()) fail(path, reason);
    if (!target.absoluteDir().exists())
        fail(path, QStringLiteral("the folder \"%1\" does not exist").arg(target.absolutePath()));

    QSaveFile file(path);
    // Never fall back to writing the target directly: that is what could leave half a file.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) fail(path, file.errorString());
    // Every step is checked on its own: a failed write does not always make commit() fail.
    QString reason;
    const bool written = file.write(bytes.data(), bytes.size()) == bytes.size() &&
                         file.error() == QFileDevice::NoError && flushedToDisk(file, reason) &&
                         file.error() == QFileDevice::NoError;
    if (!written) {
        if (reason.isEmpty()) reason = file.errorString();
        file.cancelWriting();
        fail(path, reason);
    }
    if (!file.commit()) fail(path, file.errorString());
}

} // namespace velmora
