#include "atomic_file.h"

#include "file_error.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

namespace {

// What a new file is called while it is written: the target's name, this marker and six random
// letters or digits. No user names a file like that, so the clean-up of leftovers can never take
// one of the user's own files ("r.csv.backup", "neuron.ini.2024v2") for one of ours.
constexpr std::string_view kMarker = ".velmora-tmp-";
constexpr std::size_t kRandomLetters = 6;
constexpr std::string_view kLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// The longest name a folder takes on the systems we run on.
constexpr std::size_t kLongestName = 255;
// How many links a save follows from the name it was given to the file it replaces.
constexpr int kLongestLinkChain = 128;

[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw FileError(FileErrorKind::Write, path.toStdString(), reason.toStdString());
}

[[noreturn]] void failWithErrno(const QString& path, int error) {
    fail(path, QString::fromLocal8Bit(std::strerror(error)));
}

// What stands at the path and may not be replaced; empty when the path is free or a regular file.
QString obstacle(const QFileInfo& target) {
    if (!target.exists()) return {};
    if (target.isDir()) return QStringLiteral("this is a folder");
    if (!target.isFile()) return QStringLiteral("this is not a regular file (a device or a pipe)");
    return {};
}

// Whether the kernel, asked to follow this link, would refuse: a link in a folder where anyone
// may make files but only their owners remove them (/tmp), made by neither the writer nor the
// folder's owner. A save resolves its links itself, so the kernel never sees this one followed
// and the check is ours to make; without it, another user could point the superuser's save at
// any file of the system.
bool isForeignLinkInSharedFolder(const QFileInfo& link) {
    struct stat linkStatus {};
    struct stat folderStatus {};
    if (::lstat(QFile::encodeName(link.absoluteFilePath()).constData(), &linkStatus) != 0 ||
        ::stat(QFile::encodeName(link.absolutePath()).constData(), &folderStatus) != 0)
        return false;
    const bool shared = (folderStatus.st_mode & S_ISVTX) && (folderStatus.st_mode & S_IWOTH);
    return shared && linkStatus.st_uid != ::geteuid() && linkStatus.st_uid != folderStatus.st_uid;
}

// The file a save of `path` replaces (see savedFilePath); with `refuseForeign`, throws FileError
// for a link that may not be followed. A chain that does not end is not followed: the link itself
// is replaced.
QString resolvedTarget(const QString& path, bool refuseForeign = true) {
    QFileInfo file(path);
    if (!file.isSymLink()) return path;
    for (int depth = 0; depth < kLongestLinkChain && file.isSymLink(); ++depth) {
        if (refuseForeign && isForeignLinkInSharedFolder(file))
            fail(path, QStringLiteral("this is a link that another user made in a shared folder "
                                      "(writable by all, sticky); it is not followed"));
        file.setFile(file.symLinkTarget());
    }
    return file.isSymLink() ? path : file.absoluteFilePath();
}

// Holds a lock on each folder that a save of several files renames into, taken in the order of
// their names so that two saves never wait for each other's second folder. Where a folder cannot
// be locked the save goes on without: the lock keeps concurrent saves apart, no save depends on
// it.
class FolderLocks {
  public:
    explicit FolderLocks(const std::vector<QString>& targets) {
        std::vector<QByteArray> folders;
        for (const QString& target : targets)
            folders.push_back(QFile::encodeName(QFileInfo(target).absolutePath()));
        std::sort(folders.begin(), folders.end());
        folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
        for (const QByteArray& folder : folders) {
            const int handle = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (handle < 0) continue;
            while (::flock(handle, LOCK_EX) != 0 && errno == EINTR) {
            }
            m_handles.push_back(handle);
        }
    }
    FolderLocks(const FolderLocks&) = delete;
    FolderLocks& operator=(const FolderLocks&) = delete;
    ~FolderLocks() {
        for (const int handle : m_handles)
            ::close(handle);
    }

  private:
    std::vector<int> m_handles;
};

// The start of the names of the new files a save of the target makes: its name, shortened where
// the marker and the random letters would not fit in a name (at a character's first byte), and
// the marker.
QByteArray newFilePrefix(const QByteArray& targetName) {
    QByteArray name = targetName;
    const std::size_t room = kLongestName - kMarker.size() - kRandomLetters;
    if (static_cast<std::size_t>(name.size()) > room) {
        name.truncate(static_cast<qsizetype>(room));
        while (!name.isEmpty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80)
            name.chop(1);
        if (!name.isEmpty() && (static_cast<unsigned char>(name.back()) & 0x80)) name.chop(1);
    }
    return name + QByteArray(kMarker.data(), static_cast<qsizetype>(kMarker.size()));
}

// Whether a name in the target's folder is that of a new file of a save of the target.
bool isNewFileName(std::string_view name, const QByteArray& prefix) {
    const std::string_view start(prefix.constData(), static_cast<std::size_t>(prefix.size()));
    if (name.size() != start.size() + kRandomLetters || name.substr(0, start.size()) != start)
        return false;
    return name.find_first_not_of(kLetters, start.size()) == std::string_view::npos;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Every byte into the open file. A full disk is reported by its own name: the short write that
// comes first carries no reason, the write after it fails with "No space left on device".
bool writeAll(int handle, QByteArrayView bytes, QString& reason) {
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
    // A full disk can report itself only here (delayed allocation).
    if (::fsync(handle) != 0 && errno != EINVAL) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

// A file written beside the one it will replace, under a name of its own, until it is renamed
// into place. It is locked all that time, so that the save of another program instance never
// takes it for a leftover; if it is never renamed, it is removed.
class NewFile {
  public:
    NewFile(const QString& shownPath, const QString& targetPath)
        : m_shownPath(shownPath), m_target(QFile::encodeName(targetPath)) {}
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile() { discard(); }

    void write(QByteArrayView bytes) {
        open();
        QString reason;
        if (!writeAll(m_handle, bytes, reason)) fail(m_shownPath, reason);
    }

    void renameIntoPlace() {
        if (::rename(m_name.constData(), m_target.constData()) != 0) {
            const int error = errno;
            discard();
            failWithErrno(m_shownPath, error);
        }
        m_name.clear();
        ::close(m_handle);
        m_handle = -1;
    }

    void discard() {
        if (m_handle < 0) return;
        if (!m_name.isEmpty()) ::unlink(m_name.constData());
        ::close(m_handle);
        m_handle = -1;
    }

  private:
    // Makes the new file, with the old file's permissions where there is one (and none for
    // others until then), else with the permissions a new file gets.
    void open() {
        struct stat old {};
        const bool replaces = ::stat(m_target.constData(), &old) == 0;
        const QFileInfo target(QFile::decodeName(m_target));
        const QByteArray prefix = QFile::encodeName(target.absolutePath()) + '/' +
                                  newFilePrefix(QFile::encodeName(target.fileName()));
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_name = prefix;
            for (std::size_t i = 0; i < kRandomLetters; ++i)
                m_name += kLetters[QRandomGenerator::global()->bounded(
                    static_cast<quint32>(kLetters.size()))];
            m_handle = ::open(m_name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC,
                              replaces ? 0600 : 0666);
            if (m_handle < 0) {
                if (errno == EEXIST) continue;
                const int error = errno;
                m_name.clear();
                failWithErrno(m_shownPath, error);
            }
            // The clean-up of another save may have taken the file in the moment between its
            // making and its lock: then it is gone, and another name is tried.
            struct stat made {};
            struct stat named {};
            if (::flock(m_handle, LOCK_EX | LOCK_NB) == 0 && ::fstat(m_handle, &made) == 0 &&
                ::stat(m_name.constData(), &named) == 0 && sameFile(made, named)) {
                if (replaces && ::fchmod(m_handle, old.st_mode & 0777) != 0) {
                    const int error = errno;
                    discard();
                    failWithErrno(m_shownPath, error);
                }
                return;
            }
            ::close(m_handle);
            m_handle = -1;
        }
        m_name.clear();
        fail(m_shownPath, QStringLiteral("no name was free for the new file beside it"));
    }

    QString m_shownPath;
    QByteArray m_target;
    QByteArray m_name; // the new file's, while it is not in place
    int m_handle = -1;
};

// Removes the new files of earlier saves of `target` that never became the file, because the
// save was killed between writing and renaming: files of this program's naming, regular, of this
// user, that no save in progress holds locked. A failure here is no failure of the save, which
// has succeeded already.
void removeLeftovers(const QString& target) {
    const QFileInfo file(target);
    const QByteArray folder = QFile::encodeName(file.absolutePath());
    const QByteArray prefix = newFilePrefix(QFile::encodeName(file.fileName()));
    DIR* entries = ::opendir(folder.constData());
    if (!entries) return;
    std::vector<QByteArray> candidates;
    while (const dirent* entry = ::readdir(entries))
        if (isNewFileName(entry->d_name, prefix))
            candidates.push_back(folder + '/' + entry->d_name);
    ::closedir(entries);
    for (const QByteArray& leftover : candidates) {
        const int handle =
            ::open(leftover.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (handle < 0) continue;
        struct stat opened {};
        struct stat named {};
        // Still the same file once locked: a save that held it has not renamed it in the meantime.
        if (::fstat(handle, &opened) == 0 && S_ISREG(opened.st_mode) &&
            opened.st_uid == ::geteuid() && ::flock(handle, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(leftover.constData(), &named) == 0 && sameFile(opened, named))
            ::unlink(leftover.constData());
        ::close(handle);
    }
}

} // namespace

QString savedFilePath(const QString& path) {
    return resolvedTarget(path, false);
}

void checkWritableTarget(const QString& path) {
    if (path.isEmpty()) fail(path, QStringLiteral("no file name given"));
    const QFileInfo target(resolvedTarget(path));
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
    // Those not renamed into place are removed when a failure leaves this function.
    std::vector<QString> targets;
    std::vector<std::unique_ptr<NewFile>> written;
    for (const FileContent& content : files) {
        targets.push_back(resolvedTarget(content.path));
        written.push_back(std::make_unique<NewFile>(content.path, targets.back()));
        written.back()->write(content.bytes);
    }
    // What is left now is renaming each new file over its old one in the same folder.
    {
        const auto locks = targets.size() > 1 ? std::make_unique<FolderLocks>(targets) : nullptr;
        for (const auto& file : written)
            file->renameIntoPlace();
    }
    for (const QString& target : targets)
        removeLeftovers(target);
}

} // namespace velmora
