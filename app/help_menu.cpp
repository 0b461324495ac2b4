// The Help menu's guide and lessons: F1 opens the user guide in a window of its own, in the
// window's language; Lessons lists the lesson files with their aims and loads the one chosen.

#include "main_window.h"

#include "busy_cursor.h"
#include "failure_report.h"
#include "help_files.h"
#include "parameter_file.h"
#include "parameter_file_notes.h"
#include "translations.h"
#include "user_guide.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QTextBrowser>

#include <stdexcept>

namespace velmora {

void VelmoraMainForm::createLessonsMenu() {
    const HelpFolders folders = helpFolders();
    m_guideFolder = folders.guide;
    // The first File > Load opens where the lessons are, so that a student finds them.
    m_dialogs->startOpeningIn(folders.lessons);
    auto* help = findChild<QMenu*>(QStringLiteral("MenuHelp"));
    auto* lessons = new QMenu(QStringLiteral("Lessons"), help);
    lessons->setObjectName(QStringLiteral("MenuLessons"));
    help->insertMenu(menuAction("MenuAbout"), lessons);
    for (const Lesson& lesson : lessonsIn(folders.lessons)) {
        // The aim in the window's language, the file's name where a shortcut would stand.
        const QString aim = lesson.aim.isEmpty() ? lesson.fileName : translated(lesson.aim);
        QAction* item = lessons->addAction(aim + QLatin1Char('\t') + lesson.fileName);
        item->setObjectName(QStringLiteral("MenuLesson:") + lesson.fileName);
        connect(item, &QAction::triggered, this,
                [this, path = lesson.path] { guarded([&] { loadParameters(path); }); });
    }
    if (lessons->isEmpty()) {
        QAction* none = lessons->addAction(QStringLiteral("No lesson files are installed"));
        none->setObjectName(QStringLiteral("MenuNoLessons"));
        none->setEnabled(false);
    }
}

void VelmoraMainForm::MenuUserGuideClick() {
    const QString page = guidePage(m_guideFolder, windowLanguage());
    if (!QFileInfo::exists(page))
        throw std::runtime_error("The user guide is not installed: " +
                                 QFileInfo(page).absoluteFilePath().toStdString() + " is missing");
    // One guide window, shown again in front, at the page the reader left.
    if (!m_guide || m_guide->browser()->source() != QUrl::fromLocalFile(page)) {
        delete m_guide;
        m_guide = new UserGuideWindow(page, this);
    }
    m_guide->show();
    m_guide->raise();
    m_guide->activateWindow();
}

void VelmoraMainForm::loadParameters(const QString& path) {
    BusyCursor busy;
    // The file is taken as chosen: no extension is added.
    const ParameterValues before = parameterValues(m_state);
    const auto notes = loadParameterFile(m_state, path, m_separator);
    keepRefusedValuesOut(before);
    setWindowTitle(QStringLiteral("Loading... Velmora"));
    ApplyParameters();
    setWindowTitle(QStringLiteral("Velmora"));
    // What the file says but the window did not take is told, not passed over.
    if (!notes.empty()) m_dialogs->message(loadNotesMessage(path, notes));
}

} // namespace velmora
