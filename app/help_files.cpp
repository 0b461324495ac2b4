#include "help_files.h"

#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef VELMORA_INSTALLED_DATA
#define VELMORA_INSTALLED_DATA "../share/velmora"
#endif
#ifndef VELMORA_SOURCE_DIR
#define VELMORA_SOURCE_DIR ""
#endif

namespace velmora {

namespace {

// The lesson's first line, when it is a comment, says what the lesson shows. It is read before
// any section, so the parameter reader keeps it as a line of no section and ignores it.
QString aimOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString line = QString::fromUtf8(file.readLine(1024)).trimmed();
    if (line.startsWith(QChar(0xFEFF))) line.remove(0, 1);
    if (!line.startsWith(QLatin1Char(';'))) return {};
    return line.mid(1).trimmed();
}

} // namespace

HelpFolders helpFolders() {
    const QDir installed(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/" VELMORA_INSTALLED_DATA));
    if (QFileInfo::exists(installed.filePath(QStringLiteral("guide/en.html"))))
        return {installed.filePath(QStringLiteral("guide")),
                installed.filePath(QStringLiteral("lessons"))};
    const QDir source(QStringLiteral(VELMORA_SOURCE_DIR));
    return {source.filePath(QStringLiteral("docs/guide")),
            source.filePath(QStringLiteral("examples"))};
}

QString guidePage(const QString& guideFolder, const QString& language) {
    const QDir folder(guideFolder);
    const QString translatedPage = folder.filePath(language + QStringLiteral(".html"));
    if (QFileInfo::exists(translatedPage)) return translatedPage;
    return folder.filePath(QStringLiteral("en.html"));
}

QString windowLanguage() {
    // The translation files give this text the code of their language, as Qt's own give
    // QT_LAYOUT_DIRECTION the direction of theirs.
    const QString key = QStringLiteral("WINDOW_LANGUAGE");
    const QString code = translated(key);
    return code == key ? QStringLiteral("en") : code;
}

std::vector<Lesson> lessonsIn(const QString& folder) {
    std::vector<Lesson> lessons;
    const QDir dir(folder);
    for (const QFileInfo& file :
         dir.entryInfoList({QStringLiteral("*.txt")}, QDir::Files | QDir::Readable, QDir::Name))
        lessons.push_back({file.filePath(), file.fileName(), aimOf(file.filePath())});
    return lessons;
}

} // namespace velmora
