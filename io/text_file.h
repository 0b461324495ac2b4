#pragma once
// Reading a settings or parameter file: only a regular file of sane size is read, and its bytes
// must be text. A pipe would hang the program, a device such as /dev/zero would fill the memory,
// and a picture picked by mistake would silently read as "all defaults".

#include "text_decoding.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The file's text as UTF-8 with LF line ends, or nothing when there is no file at path (or path
// is empty). Throws FileError (FileErrorKind::Read) for a folder, anything but a regular file, a
// file over kMaximumTextFileSize bytes, one that cannot be read, and content that is not text.
std::optional<std::string> readTextFile(const QString& path);

} // namespace velmora
