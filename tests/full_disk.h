#pragma once
// Writes that fail half-way, as on a full disk.

#include <QString>
#include <QTemporaryDir>

#include <csignal>
#include <optional>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace velmora::testing {

// Lowers the largest file this process (and every process it starts from now on) may write for
// one scope, so that a write fails half-way as on a full disk.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

// A folder on a disk that fill() makes full: a small tmpfs of its own where the test may mount
// one (as root), else an ordinary folder where fill() lowers the file-size limit to nothing, which
// refuses every write that would make a file larger, as a full disk does.
class FullDiskFolder {
  public:
    static constexpr const char* kFiller = "filler";

    FullDiskFolder() {
        const QByteArray where = m_folder.path().toLocal8Bit();
        m_mounted = ::mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID, "size=64k") == 0;
    }
    ~FullDiskFolder() {
        m_limit.reset();
        if (m_mounted) ::umount2(m_folder.path().toLocal8Bit().constData(), MNT_DETACH);
    }
    FullDiskFolder(const FullDiskFolder&) = delete;
    FullDiskFolder& operator=(const FullDiskFolder&) = delete;

    QString path() const { return m_folder.path(); }
    QString filePath(const QString& name) const { return m_folder.filePath(name); }
    bool isTmpfs() const { return m_mounted; }

    // From here on no write can make a file larger.
    void fill() {
        if (!m_mounted) {
            m_limit.emplace(0);
            return;
        }
        const int filler = ::open(filePath(kFiller).toLocal8Bit().constData(),
                                  O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        static const char block[4096] = {};
        while (filler >= 0 && ::write(filler, block, sizeof block) > 0) {
        }
        if (filler >= 0) ::close(filler);
    }

  private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
    std::optional<FileSizeLimit> m_limit;
};

} // namespace velmora::testing
