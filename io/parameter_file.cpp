/*
 * Joins IniDocument's file access to the conversion between document and parameters, for loading
 * and for saving.
 */
#include "parameter_file.h"

#include "file_names.h"

namespace velmora {

std::vector<ParameterFileNote> loadParameterFile(ModelState& state, const QString& path,
                                                 char separator) {
    return loadParameterDocument(state, IniDocument::load(path), separator, path.toStdString());
}

QString saveParameterFile(const QString& chosenPath, const ParameterTexts& texts, char separator) {
    const QString path = withExtension(chosenPath, QStringLiteral(".txt"));
    writeParameterFile(path, texts, separator);
    return path;
}

void writeParameterFile(const QString& path, const ParameterTexts& texts, char separator) {
    // The old content is loaded first so that the save, which replaces the whole file, carries
    // over what the texts do not name.
    IniDocument document = IniDocument::load(path);
    writeParameterTexts(document, texts, separator);
    document.save(path);
}

} // namespace velmora
