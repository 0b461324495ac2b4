#pragma once
// Reading a settings or parameter file: only a regular file of sane size is read, and its bytes
// must be text. A pipe would hang the program, a device such as /dev/zero would fill the memory,
// and a picture picked by mistake would silently read as "all defaults".

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Larger than any settings or parameter file a person writes by a wide margin.
inline constexpr long long kMaximumTextFileSize = 16 * 1024 * 1024;

// The file's text as UTF-8 with LF line ends, or nothing when there is no file at path (or path
// is empty). Throws FileError (FileErrorKind::Read) for a folder, anything but a regular file, a
// file over kMaximumTextFileSize bytes, one that cannot be read, and content that is not text.
std::optional<std::string> readTextFile(const QString& path);

// The bytes of a file as UTF-8 text with LF line ends: a UTF-8 byte-order mark is dropped, UTF-16
// with a byte-order mark is decoded, CR LF and lone CR line ends become LF. Nothing when the
// bytes are not text (a NUL byte, or invalid UTF-8 once any byte-order mark is decoded).
std::optional<std::string> decodeText(std::string_view bytes);

} // namespace velmora
