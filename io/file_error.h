#pragma once
// The one error of every file the program reads or writes: which file, what went wrong in plain
// words, and whether it was being read or written. Every save, export and load reports through
// it, so the user sees one style of message: Cannot write "path": reason.

#include <stdexcept>
#include <string>

namespace velmora {

enum class FileErrorKind {
    Read,  // the file is there but cannot be used: nothing was changed
    Write, // the file could not be written: an old file of that name is as it was
};

class FileError : public std::runtime_error {
  public:
    // path: the file as the user named it; reason: what went wrong, in plain words.
    FileError(FileErrorKind kind, const std::string& path, const std::string& reason)
        : std::runtime_error(
              std::string(kind == FileErrorKind::Read ? "Cannot read" : "Cannot write") + " \"" +
              path + "\": " + reason),
          m_kind(kind), m_path(path), m_reason(reason) {}

    FileErrorKind kind() const noexcept { return m_kind; }
    const std::string& path() const noexcept { return m_path; }
    const std::string& reason() const noexcept { return m_reason; }

  private:
    FileErrorKind m_kind;
    std::string m_path;
    std::string m_reason;
};

} // namespace velmora
