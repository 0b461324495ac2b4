#include "text_file.h"

#include "file_error.h"

#include <QFile>
#include <QFileInfo>

namespace velmora {

namespace {

[[noreturn]] void refuse(const QString& path, const std::string& reason) {
    throw FileError(FileErrorKind::Read, path.toStdString(), reason);
}

} // namespace

std::optional<std::string> readTextFile(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    const QFileInfo info(path);
    if (!info.exists()) return std::nullopt;
    if (info.isDir()) refuse(path, "a folder has that name");
    // Checked before opening: opening a pipe for reading waits for a writer that never comes.
    if (!info.isFile()) refuse(path, "this is not a regular file (a device or a pipe)");
    if (info.size() > kMaximumTextFileSize) refuse(path, std::string(kTooLargeReason));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) refuse(path, file.errorString().toStdString());
    // The file's size and one byte more, to see whether it has grown since it was looked at: a
    // read reserves all it may take, and a few bytes of parameters need no 16 MB. Only a file
    // that did grow is read on, up to one byte past the limit.
    QByteArray bytes = file.read(info.size() + 1);
    if (bytes.size() > info.size() && file.error() == QFileDevice::NoError)
        bytes += file.read(kMaximumTextFileSize + 1 - bytes.size());
    if (file.error() != QFileDevice::NoError) refuse(path, file.errorString().toStdString());
    if (bytes.size() > kMaximumTextFileSize) refuse(path, std::string(kTooLargeReason));
    auto text = decodeText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!text) refuse(path, std::string(kNotTextReason));
    return text;
}

} // namespace velmora
