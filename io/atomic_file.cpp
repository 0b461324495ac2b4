#include "atomic_file.h"

#include "file_error.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// Every byte into the open file. The writes go straight to its descriptor where there is one, so
// that a full disk is reported by its own name: the short write that comes first carries no
// reason, the write after it fails with "No space left on device".
bool writeAll(QSaveFile& file, QByteArrayView bytes, QString& reason) {
#ifdef Q_OS_UNIX
    if (const int handle = file.handle(); handle >= 0) {
        const char* next = bytes.data();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t written = ::write(handle, next, static_cast<std::size_t>(left));
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                reason = QString::fromLocal8Bit(
                    std::strerror(written < 0 ? errno : ENOSPC)); // 0: nothing more fits
                return false;
            }
            next += written;
            left -= written;
        }
        return true;
    }
#endif
    if (file.write(bytes.data(), bytes.size()) == bytes.size() &&
        file.error() == QFileDevice::NoError)
        return true;
    reason = file.errorString();
    return false;
}

// A save in progress holds a lock on its new file until it is renamed into place, so that the
// save of another program instance never takes it for a leftover.
void markAsBeingWritten(QSaveFile& file) {
#ifdef Q_OS_UNIX
    if (const int handle = file.handle(); handle >= 0) ::flock(handle, LOCK_EX | LOCK_NB);
#else
    (void)file;
#endif
}

// Whether a name is that of a new file a save of `target` made and never renamed: the target's
// name, a dot and six letters or digits.
bool isLeftoverName(const QString& name, const QString& target) {
    constexpr int kRandomLetters = 6;
    if (name.size() != target.size() + 1 + kRandomLetters || !name.startsWith(target) ||
        name[target.size()] != u'.')
        return false;
    for (qsizetype i = target.size() + 1; i < name.size(); ++i)
        if (!(name[i].isLetterOrNumber() && name[i].unicode() < 128)) return false;
    return true;
}

// Removes the new files of earlier saves of `path` that never became the file, because the save
// was killed between writing and renaming: regular files of this user that no save in progress
// holds. A failure here is no failure of the save, which has succeeded already.
void removeLeftovers(const QString& path) {
#ifdef Q_OS_UNIX
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    const QString name = target.fileName();
    const QStringList candidates =
        folder.entryList({name + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
    for (const QString& candidate : candidates) {
        if (!isLeftoverName(candidate, name)) continue;
        const QByteArray leftover = QFile::encodeName(folder.filePath(candidate));
        const int handle =
            ::open(leftover.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (handle < 0) continue;
        struct stat status {};
        if (::fstat(handle, &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_uid == ::geteuid() && ::flock(handle, LOCK_EX | LOCK_NB) == 0)
            ::unlink(leftover.constData());
        ::close(handle);
    }
#else
    (void)path;
#endif
}

} // namespace

void checkWritableTarget(const QString& path) {
    if (path.isEmpty()) fail(path, QStringLiteral("no file name given"));
    const QFileInfo target(path);
    if (const QString reason = obstacle(target); !reason.isEmpty()) fail(path, reason);
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        fail(path, QStringLiteral("the folder \"%1\" does not exist").arg(target.absolutePath()));
    // The new file is made beside the old one and renamed over it: the folder must take it.
    if (!folder.isWritable())
        fail(path,
             QStringLiteral("the folder \"%1\" cannot be written to").arg(target.absolutePath()));
    if (target.exists() && !target.isWritable())
        fail(path, QStringLiteral("the file is read-only"));
}

void writeFileAtomically(const QString& path, QByteArrayView bytes) {
    writeFilesAtomically({{path, bytes}});
}

void writeFilesAtomically(std::initializer_list<FileContent> files) {
    for (const FileContent& file : files)
        checkWritableTarget(file.path);

    // Every file is written completely and reaches the disk before any of them replaces its old
    // file, so that a full disk or a read-only second file leaves the first one as it was too.
    std::vector<std::unique_ptr<QSaveFile>> written;
    const auto cancelAll = [&] {
        for (const auto& done : written)
            done->cancelWriting();
    };
    for (const FileContent& content : files) {
        auto file = std::make_unique<QSaveFile>(content.path);
        // Never fall back to writing the target directly: that is what could leave half a file.
        file->setDirectWriteFallback(false);
        if (!file->open(QIODevice::WriteOnly)) {
            cancelAll();
            fail(content.path, file->errorString());
        }
        markAsBeingWritten(*file);
        // Every step is checked on its own: a failed write does not always make commit() fail.
        QString reason;
        const bool complete = writeAll(*file, content.bytes, reason) &&
                              flushedToDisk(*file, reason) && file->error() == QFileDevice::NoError;
        if (!complete) {
            if (reason.isEmpty()) reason = file->errorString();
            file->cancelWriting();
            cancelAll();
            fail(content.path, reason);
        }
        written.push_back(std::move(file));
    }
    // What is left now is renaming each new file over its old one in the same folder.
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (!written[i]->commit()) {
            const QString reason = written[i]->errorString();
            for (std::size_t later = i + 1; later < written.size(); ++later)
                written[later]->cancelWriting();
            fail(written[i]->fileName(), reason);
        }
    }
    for (const FileContent& file : files)
        removeLeftovers(file.path);
}

} // namespace velmora
