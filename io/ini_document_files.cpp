// IniDocument's files: reading one whole, replacing one whole.

#include "atomic_file.h"
#include "file_error.h"
#include "ini_document.h"
#include "text_file.h"

#include <QString>

namespace velmora {

IniDocument IniDocument::load(const QString& path) {
    const std::optional<std::string> text = readTextFile(path);
    if (!text) return {};
    IniDocument document = fromText(*text);
    // Text of some other kind (a letter, a CSV table) would otherwise read as "all defaults".
    if (!document.m_sections.empty() || document.m_leading.empty()) return document;
    for (const std::string& line : document.m_leading)
        if (line.find('=') != std::string::npos) return document;
    throw FileError(FileErrorKind::Read, path.toStdString(),
                    "there is no [section] or key=value line in it");
}

void IniDocument::save(const QString& path) const {
    writeFileAtomically(path, toText());
}

} // namespace velmora
