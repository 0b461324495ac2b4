#pragma once
// The INI text of the settings file and the parameter files, held in memory in the order it was
// read so that a write changes only what it names.
//
// Reading: the text is split into lines at LF (a CR before it and UTF-8 byte-order marks before
// the first line are dropped); every line is trimmed of blanks and blank lines are skipped.
// "[name]" starts a section; a line with "=" is an entry, split at its first "=" and both halves
// trimmed; any other line is kept as it stands. Lines before the first section belong to no section
// and are kept too. Section and key names match without regard to ASCII letter case; a section
// named twice is one section (the later entries join the first), and of two entries with the same
// key the first one counts, while both are written back.
//
// Writing: each section line is followed by its lines, "key=value" without blanks, and one blank
// line separates two sections. A new key goes to the end of its section, a new section to the end
// of the text, and replacing a value keeps the key's stored letter case. Line ends are the
// platform's (LF, or CR LF on Windows).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading and writing files (load, save) is in ini_document_files.cpp; the text itself needs no
// Qt, so the web edition reads and writes parameter files with this same class.
class QString;

namespace velmora {

struct IniLine {
    bool isEntry = false;
    std::string key;   // entries only
    std::string value; // entries: the value; other lines: the whole trimmed line
};

struct IniSection {
    std::string name;
    std::vector<IniLine> lines;
};

class IniDocument {
  public:
    IniDocument() = default;

    static IniDocument fromText(std::string_view text);

    // A missing file, an empty path and an empty file read as an empty document. Throws FileError
    // (FileErrorKind::Read) when a file is there but cannot be read, is not a regular file of
    // sane size (see readTextFile), or holds text without one section or key=value line.
    static IniDocument load(const QString& path);

    std::string toText() const;

    // Replaces the file as a whole through writeFileAtomically: on any failure the old file stays
    // untouched and FileError (FileErrorKind::Write) is thrown.
    void save(const QString& path) const;

    // The stored text of a key; nothing when the section or the key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // A missing key, or a text that is not a 32-bit integer, gives the fallback.
    int readInteger(std::string_view section, std::string_view key, int fallback) const;
    // A missing key, or a text that is not a finite number written with the separator, gives the
    // fallback ("nan", "inf" and "1e999" among them).
    double readReal(std::string_view section, std::string_view key, double fallback,
                    char separator) const;

    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int value);
    void writeReal(std::string_view section, std::string_view key, double value, char separator);

    // Whether a write has changed the text since the document was read or created.
    bool isModified() const { return m_modified; }

    const std::vector<std::string>& leadingLines() const { return m_leading; }
    const std::vector<IniSection>& sections() const { return m_sections; }

  private:
    IniSection* findSection(std::string_view name);
    const IniSection* findSection(std::string_view name) const;

    std::vector<std::string> m_leading; // lines before the first section
    std::vector<IniSection> m_sections;
    bool m_modified = false;
};

} // namespace velmora
