#pragma once
// The one error the file writers throw: a file that could not be written, with the reason.

#include <stdexcept>
#include <string>

namespace velmora {

class FileError : public std::runtime_error {
  public:
    // path: the file as the user named it; reason: what went wrong, in plain words.
    FileError(const std::string& path, const std::string& reason)
        : std::runtime_error("Cannot write file \"" + path + "\": " + reason), m_path(path),
          m_reason(reason) {}

    const std::string& path() const noexcept { return m_path; }
    const std::string& reason() const noexcept { return m_reason; }

  private:
    std::string m_path;
    std::string m_reason;
};

} // namespace velmora
