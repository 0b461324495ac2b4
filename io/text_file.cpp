#include "text_file.h"

#include "file_error.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace velmora {

namespace {

[[noreturn]] void refuse(const QString& path, const std::string& reason) {
    throw FileError(FileErrorKind::Read, path.toStdString(), reason);
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";

std::optional<std::string> decodeUtf16(std::string_view bytes, QStringDecoder::Encoding encoding) {
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (decoder.hasError()) return std::nullopt;
    return text.toStdString();
}

bool isUtf8(std::string_view bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size()))));
    return !decoder.hasError();
}

std::string withLineFeeds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
        } else if (i + 1 == text.size() || text[i + 1] != '\n') {
            out += '\n'; // a lone CR ends a line too (old Mac editors)
        }
    }
    return out;
}

} // namespace

std::optional<std::string> decodeText(std::string_view bytes) {
    std::optional<std::string> text;
    if (bytes.substr(0, kUtf16LittleMark.size()) == kUtf16LittleMark)
        text = decodeUtf16(bytes.substr(kUtf16LittleMark.size()), QStringDecoder::Utf16LE);
    else if (bytes.substr(0, kUtf16BigMark.size()) == kUtf16BigMark)
        text = decodeUtf16(bytes.substr(kUtf16BigMark.size()), QStringDecoder::Utf16BE);
    else if (isUtf8(bytes))
        text = std::string(bytes);
    if (!text || text->find('\0') != std::string::npos) return std::nullopt;
    std::string_view body = *text;
    if (body.substr(0, kUtf8Mark.size()) == kUtf8Mark) body.remove_prefix(kUtf8Mark.size());
    return withLineFeeds(body);
}

std::optional<std::string> readTextFile(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    const QFileInfo info(path);
    if (!info.exists()) return std::nullopt;
    if (info.isDir()) refuse(path, "a folder has that name");
    // Checked before opening: opening a pipe for reading waits for a writer that never comes.
    if (!info.isFile()) refuse(path, "this is not a regular file (a device or a pipe)");
    if (info.size() > kMaximumTextFileSize) refuse(path, "the file is larger than 16 MB");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) refuse(path, file.errorString().toStdString());
    // The file's size and one byte more, to see whether it has grown since it was looked at: a
    // read reserves all it may take, and a few bytes of parameters need no 16 MB. Only a file
    // that did grow is read on, up to one byte past the limit.
    QByteArray bytes = file.read(info.size() + 1);
    if (bytes.size() > info.size() && file.error() == QFileDevice::NoError)
        bytes += file.read(kMaximumTextFileSize + 1 - bytes.size());
    if (file.error() != QFileDevice::NoError) refuse(path, file.errorString().toStdString());
    if (bytes.size() > kMaximumTextFileSize) refuse(path, "the file is larger than 16 MB");
    auto text = decodeText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!text) refuse(path, "this is not a text file");
    return text;
}

} // namespace velmora
