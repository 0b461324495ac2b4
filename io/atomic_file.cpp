#include "atomic_file.h"

#include "file_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace velmora {

namespace {

[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw FileError(path.toStdString(), reason.toStdString());
}

bool writeAll(QFileDevice& file, QByteArrayView bytes) {
    return file.write(bytes.data(), bytes.size()) == bytes.size();
}

// Devices and pipes: a temporary file renamed over them would replace the device node itself.
void writeInPlace(const QString& path, QByteArrayView bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) fail(path, file.errorString());
    if (!writeAll(file, bytes) || !file.flush()) fail(path, file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError) fail(path, file.errorString());
}

} // namespace

void writeFileAtomically(const QString& path, QByteArrayView bytes) {
    if (path.isEmpty()) fail(path, QStringLiteral("no file name given"));
    const QFileInfo target(path);
    if (target.isDir()) fail(path, QStringLiteral("this is a folder"));
    if (!target.absoluteDir().exists())
        fail(path, QStringLiteral("the folder \"%1\" does not exist").arg(target.absolutePath()));
    if (target.exists() && !target.isFile()) {
        writeInPlace(path, bytes);
        return;
    }

    QSaveFile file(path);
    // Never fall back to writing the target directly: that is what could leave half a file.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) fail(path, file.errorString());
    if (!writeAll(file, bytes)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        fail(path, reason);
    }
    if (!file.commit()) fail(path, file.errorString());
}

} // namespace velmora
