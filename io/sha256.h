#pragma once
// SHA-256 without Qt, so that the desktop, velmora-cli and the web page write the same checksum
// of a table into its record.

#include <string>
#include <string_view>

namespace velmora {

// The SHA-256 digest of `bytes` as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

} // namespace velmora
