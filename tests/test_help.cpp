// Help inside the window: F1 opens the user guide in its own window, in the window's language,
// with every picture it shows; Help > Lessons lists every lesson file with its aim and loads the
// one chosen; the first File > Load starts in the lessons' folder.

#include "help_files.h"
#include "main_window.h"
#include "started_window.h"
#include "user_guide.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTranslator>
#include <QtTest>

using namespace velmora;
using velmora::testing::StartedWindow;

namespace {

// The pictures a document shows that could not be loaded.
QStringList missingImages(QTextDocument* document) {
    QStringList missing;
    int images = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (!format.isImageFormat()) continue;
            ++images;
            const QString name = format.toImageFormat().name();
            const QVariant image = document->resource(QTextDocument::ImageResource, QUrl(name));
            if (image.isNull()) missing << name;
        }
    if (images == 0) missing << QStringLiteral("(the guide shows no picture)");
    return missing;
}

const QStringList kLessons = {"area-summation.txt",   "grating-horizontal.txt",
                              "grating-vertical.txt", "inverted-disc.txt",
                              "off-centre.txt",       "on-centre.txt"};

} // namespace

class TestHelp : public QObject {
    Q_OBJECT

  private slots:
    void f1OpensTheGuideInTheWindowsLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("heading");
        QTest::newRow("English") << "en"
                                 << "en.html"
                                 << "Velmora user guide";
        QTest::newRow("German") << "de"
                                << "de.html"
                                << "Velmora-Benutzerhandbuch";
        QTest::newRow("Spanish") << "es"
                                 << "es.html"
                                 << "Guía del usuario de Velmora";
    }
    void f1OpensTheGuideInTheWindowsLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, page);
        QFETCH(QString, heading);
        QTranslator translator;
        if (language != QLatin1String("en")) {
            QVERIFY(translator.load(QLocale(language), "velmora", "_", ":/i18n"));
            QCoreApplication::installTranslator(&translator);
        }
        StartedWindow started;
        started.window->show();
        QVERIFY(QTest::qWaitForWindowActive(started.window.get()));
        QTest::keyClick(started.window.get(), Qt::Key_F1);
        QCoreApplication::removeTranslator(&translator);

        auto* guide = started.window->findChild<UserGuideWindow*>("UserGuideWindow");
        QVERIFY(guide);
        QVERIFY(guide->isVisible());
        QVERIFY(guide->isWindow());
        QCOMPARE(QFileInfo(guide->browser()->source().toLocalFile()).fileName(), page);
        QVERIFY(guide->browser()->toPlainText().startsWith(heading));
        QCOMPARE(missingImages(guide->browser()->document()), QStringList());
        // The About page keeps what it shows.
        QCOMPARE(started.window->pageControl()->tabText(4).isEmpty(), false);
        QVERIFY(started.dialogs->messages.isEmpty());
    }

    // The guide's pages in all three languages link only to their own sections.
    void everyGuideLinkLeadsSomewhere_data() {
        QTest::addColumn<QString>("language");
        for (const char* code : {"en", "de", "es"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void everyGuideLinkLeadsSomewhere() {
        QFETCH(QString, language);
        const QString page = guidePage(helpFolders().guide, language);
        QCOMPARE(QFileInfo(page).fileName(), language + ".html");
        QFile file(page);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        const QRegularExpression link(QStringLiteral("href=\"#([a-z]+)\""));
        int links = 0;
        for (const auto& match : link.globalMatch(html)) {
            ++links;
            QVERIFY2(html.contains(QStringLiteral("name=\"%1\"").arg(match.captured(1))),
                     qPrintable(match.captured(1)));
        }
        QVERIFY(links >= 8);
    }

    void lessonsListEveryLessonWithItsAim() {
        StartedWindow started;
        auto* lessons = started.window->findChild<QMenu*>("MenuLessons");
        QVERIFY(lessons);
        QStringList files;
        for (const QAction* item : lessons->actions()) {
            const QString text = item->text();
            files << text.section(QLatin1Char('\t'), 1);
            QVERIFY2(text.section(QLatin1Char('\t'), 0, 0).size() > 20, qPrintable(text));
        }
        QCOMPARE(files, kLessons);
        // Every lesson in the folder, also one added later, has an aim to show.
        for (const Lesson& lesson : lessonsIn(helpFolders().lessons))
            QVERIFY2(!lesson.aim.isEmpty(), qPrintable(lesson.fileName));
    }

    void aLessonChosenIsLoaded() {
        StartedWindow started;
        started.window->menuAction("MenuLesson:off-centre.txt")->trigger();
        QCOMPARE(started.window->state().DistanceToSoma, 50.0);
        QCOMPARE(started.window->findChild<QLineEdit*>("DistanceToSomaEdit")->text(),
                 QStringLiteral("50"));
        QVERIFY(started.dialogs->messages.isEmpty());
    }

    void firstLoadStartsInTheLessonsFolder() {
        StartedWindow started;
        QCOMPARE(QDir(started.dialogs->openFolder).canonicalPath(),
                 QDir(QStringLiteral(VELMORA_EXAMPLES)).canonicalPath());
    }

    void lessonAimIsTheFirstComment() {
        QTemporaryDir folder;
        const auto write = [&](const char* name, const QByteArray& text) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        };
        write("b.txt", "[PSTH]\nTimeScale=0.3\n");
        write("a.txt", "\xEF\xBB\xBF;  Watch the centre  \r\n[PSTH]\n");
        write("c.ini", "; not a lesson\n");
        const std::vector<Lesson> lessons = lessonsIn(folder.path());
        QCOMPARE(lessons.size(), std::size_t(2));
        QCOMPARE(lessons[0].fileName, QStringLiteral("a.txt"));
        QCOMPARE(lessons[0].aim, QStringLiteral("Watch the centre"));
        QCOMPARE(lessons[1].aim, QString());
    }
};

QTEST_MAIN(TestHelp)
#include "test_help.moc"
