// Help inside the window: F1 opens the user guide in its own window, in the window's language,
// with every picture it shows; Help > Lessons lists every lesson file with its aim and loads the
// one chosen; the first File > Load starts in the lessons' folder. The guide and the README say
// what each size-tuning metric means in the words of the page's own tool tips.

#include "help_files.h"
#include "main_window.h"
#include "started_window.h"
#include "translations.h"
#include "tuning.h"
#include "user_guide.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextDocumentFragment>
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

using Definitions = QList<QPair<QString, QString>>; // {caption, what it means}

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The part of `text` from `from` up to `to` (both searched for in order); empty when either is
// missing.
QString between(const QString& text, const QString& from, const QString& to) {
    const qsizetype start = text.indexOf(from);
    const qsizetype end = start < 0 ? -1 : text.indexOf(to, start + from.size());
    return end < 0 ? QString() : text.mid(start, end - start);
}

// The guide's definitions: the <dt> and <dd> pairs of its metrics section, as a reader sees them.
Definitions guideDefinitions(const QString& html) {
    const QString section =
        between(html, QStringLiteral("name=\"metrics\""), QStringLiteral("<h2"));
    const QRegularExpression pair(QStringLiteral("<dt>(.*?)</dt>\\s*<dd>(.*?)</dd>"),
                                  QRegularExpression::DotMatchesEverythingOption);
    Definitions found;
    for (const auto& match : pair.globalMatch(section))
        found.append(
            {QTextDocumentFragment::fromHtml(match.captured(1)).toPlainText().simplified(),
             QTextDocumentFragment::fromHtml(match.captured(2)).toPlainText().simplified()});
    return found;
}

// The README's definitions: the "- **Caption**: meaning" items of its metrics paragraph, with
// their indented continuation lines.
Definitions readmeDefinitions(const QString& markdown) {
    const QString section = between(markdown, QStringLiteral("**Reading the metrics"),
                                    QStringLiteral("**Parameter maps.**"));
    const QRegularExpression start(QStringLiteral("^- \\*\\*(.+?)\\*\\*: (.*)$"));
    Definitions found;
    bool inItem = false;
    for (const QString& line : section.split(QLatin1Char('\n'))) {
        if (const auto match = start.match(line); match.hasMatch()) {
            found.append({match.captured(1), match.captured(2)});
            inItem = true;
        } else if (inItem && line.startsWith(QStringLiteral("  "))) {
            found.last().second += QLatin1Char(' ') + line.trimmed();
        } else {
            inItem = false;
        }
    }
    return found;
}

// What the page says of each metric: its caption and its tool tip, in the installed language.
Definitions pageDefinitions() {
    Definitions page;
    for (const TuningMetricDescription& metric : kTuningMetricDescriptions)
        page.append(
            {translated(fromView(metric.caption)), translated(fromView(metric.explanation))});
    return page;
}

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

    // The guide in every language and the README define the five metrics with the captions and
    // tool tips of the experiment page, in the page's order: a definition changed in one place
    // and not the other fails here.
    void theDocsDefineTheMetricsAsThePageDoes_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("file");
        for (const char* code : {"en", "de", "es"})
            QTest::newRow(qPrintable(QStringLiteral("guide, %1").arg(QLatin1String(code))))
                << QString::fromLatin1(code) << guidePage(helpFolders().guide, QLatin1String(code));
        QTest::newRow("README") << "en" << QStringLiteral(VELMORA_SOURCE_DIR "/README.md");
    }
    void theDocsDefineTheMetricsAsThePageDoes() {
        QFETCH(QString, language);
        QFETCH(QString, file);
        QTranslator translator;
        if (language != QLatin1String("en")) {
            QVERIFY(translator.load(QLocale(language), "velmora", "_", ":/i18n"));
            QCoreApplication::installTranslator(&translator);
        }
        const Definitions page = pageDefinitions();
        QCoreApplication::removeTranslator(&translator);
        const QString text = readText(file);
        QVERIFY2(!text.isEmpty(), qPrintable(file));
        const bool readme = file.endsWith(QLatin1String(".md"));
        QCOMPARE(readme ? readmeDefinitions(text) : guideDefinitions(text), page);
        if (language != QLatin1String("en")) return;
        // No second definition in other words elsewhere: in English prose a metric is defined as
        // "the <caption> is ...", which only the list may do (its value may be given anywhere).
        const QString prose =
            QTextDocumentFragment::fromHtml(text).toPlainText().remove(QLatin1Char('*'));
        for (const auto& [caption, meaning] : page) {
            const QRegularExpression defined(
                QStringLiteral("\\b%1 is (?![-\\d])").arg(QRegularExpression::escape(caption)),
                QRegularExpression::CaseInsensitiveOption);
            QVERIFY2(!prose.contains(defined), qPrintable(caption));
        }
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
