#pragma once
// The bytes of a settings or parameter file as text, without Qt: the desktop, velmora-cli and the
// web edition read a file's bytes through this one function, so an odd file (a byte-order mark,
// UTF-16, old Mac line ends, a NUL byte) reads alike on every face.

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Larger than any settings or parameter file a person writes by a wide margin.
inline constexpr long long kMaximumTextFileSize = 16 * 1024 * 1024;
// Why a file is not read, in the words of every face.
inline constexpr std::string_view kTooLargeReason = "the file is larger than 16 MB";
inline constexpr std::string_view kNotTextReason = "this is not a text file";

// The bytes of a file as UTF-8 text with LF line ends: a UTF-8 byte-order mark is dropped, UTF-16
// with a byte-order mark is decoded, CR LF and lone CR line ends become LF. Nothing when the
// bytes are not text (a NUL byte, invalid UTF-8, or UTF-16 with an odd byte or an unpaired
// surrogate).
std::optional<std::string> decodeText(std::string_view bytes);

} // namespace velmora
