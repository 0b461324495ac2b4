// The manual pages and velmora-cli's bash completion, as the build writes them, against
// velmora-cli's command table and the program itself: every command and option is in the page
// and offered by the completion where it applies, the table agrees with the help and with what
// the program takes, and both programs tell their version.

#include "cli_run.h"
#include "command_table.h"
#include "palette.h"
#include "parameter_map.h"
#include "parameter_table.h"
#include "picture_chain.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

using velmora::testing::runCli;
namespace cli = velmora::cli;

namespace {

QByteArray document(const char* name) {
    QFile file(QStringLiteral(VELMORA_DOCUMENTS "/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the completion offers for each line of words typed so far (the last word of a line being
// completed), from one run of bash.
QList<QStringList> completions(const QList<QStringList>& lines) {
    QString script = QStringLiteral("source '" VELMORA_DOCUMENTS "/velmora-cli.bash'\n");
    for (const QStringList& typed : lines) {
        QString words = QStringLiteral("velmora-cli");
        for (const QString& word : typed)
            words += QStringLiteral(" '") + word + QLatin1Char('\'');
        script += QStringLiteral("COMP_WORDS=(%1); COMP_CWORD=%2; COMPREPLY=()\n"
                                 "_velmora_cli 2>/dev/null\n"
                                 "printf '%s\\n' \"${COMPREPLY[@]}\" '<end>'\n")
                      .arg(words)
                      .arg(typed.size());
    }
    QProcess bash;
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), script});
    bash.waitForFinished(-1);
    QList<QStringList> offered{{}};
    for (const QString& word :
         QString::fromUtf8(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        if (word == QLatin1String("<end>"))
            offered.append(QStringList());
        else
            offered.last() << word;
    }
    offered.removeLast();
    return offered;
}

QStringList completion(const QStringList& typed) {
    return completions({typed}).value(0);
}

// An option as the manual page writes it: bold, its hyphens minus signs.
QByteArray inPage(const char* option) {
    return "\\fB" + QByteArray(option).replace("-", "\\-") + "\\fR";
}

QByteArray helpOf(const char* command) {
    return *command ? runCli({QString::fromLatin1(command), QStringLiteral("--help")}).out
                    : runCli({QStringLiteral("--help")}).out;
}

} // namespace

class CliDocumentsTest : public QObject {
    Q_OBJECT

  private slots:
    void commandIsDocumentedAndOffered_data() {
        QTest::addColumn<QByteArray>("name");
        for (const cli::CommandText& command : cli::commandTexts())
            QTest::newRow(command.name) << QByteArray(command.name);
    }
    void commandIsDocumentedAndOffered() {
        QFETCH(QByteArray, name);
        const QByteArray page = document("velmora-cli.1");
        QVERIFY2(page.contains(".TP\n\\fB" + name + "\\fR"), "not in the list of commands");
        QVERIFY2(page.contains(".SH \"THE " + name + " COMMAND\"\n.B velmora-cli " + name),
                 "no section with the command's help");
        const QList<QStringList> offered =
            completions({{QString()}, {QString::fromLatin1(name.left(2))}});
        QCOMPARE(offered.size(), 2);
        for (const QStringList& words : offered)
            QVERIFY(words.contains(QString::fromLatin1(name)));
    }

    // Each option of the table: the help of the command that takes it describes it, velmora-cli
    // takes it, the manual page lists it, and the completion offers it to exactly the commands
    // that take it.
    void optionIsDocumentedAndOffered_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < cli::optionTexts().size(); ++i)
            QTest::newRow(cli::optionTexts()[i].name) << int(i);
    }
    void optionIsDocumentedAndOffered() {
        QFETCH(int, index);
        const cli::OptionText& option = cli::optionTexts()[std::size_t(index)];
        const QByteArray name = option.name;
        const QByteArray described =
            name + (*option.valueName ? " " + QByteArray(option.valueName) : QByteArray("  "));
        QVERIFY2(helpOf(option.command).contains("  " + described), "not in the help");
        QVERIFY2(document("velmora-cli.1").contains(inPage(option.name)), "not in the page");

        QStringList line{QString::fromLatin1(name)};
        if (*option.valueName) line << QStringLiteral("x=1");
        const auto run = runCli(line);
        QVERIFY2(!run.err.contains("unknown option"), run.err.constData());

        QList<QStringList> lines;
        for (const cli::CommandText& command : cli::commandTexts())
            lines << QStringList{QString::fromLatin1(command.name), "--"};
        const QList<QStringList> offered = completions(lines);
        QCOMPARE(offered.size(), lines.size());
        for (std::size_t i = 0; i < cli::commandTexts().size(); ++i) {
            const char* command = cli::commandTexts()[i].name;
            const bool takes = !*option.command || std::string_view(option.command) == command;
            QVERIFY2(offered[qsizetype(i)].contains(QString::fromLatin1(name)) == takes, command);
        }
    }

    // Every option a help text names is one of the table's.
    void helpNamesOnlyTableOptions() {
        QByteArrayList helps{helpOf("")};
        for (const cli::CommandText& command : cli::commandTexts())
            helps << helpOf(command.name);
        const QRegularExpression optionWord(QStringLiteral("(?<![\\w-])--[a-z]+"));
        for (const QByteArray& help : helps)
            for (const auto& match : optionWord.globalMatch(QString::fromUtf8(help))) {
                bool known = false;
                for (const cli::OptionText& option : cli::optionTexts())
                    known = known || match.captured() == QLatin1String(option.name);
                QVERIFY2(known, qPrintable(match.captured()));
            }
    }

    // The values the completion offers after an option are the ones velmora-cli takes.
    void valuesOffered() {
        for (const velmora::ParameterInfo& info : velmora::parameterTable())
            for (const char* option : {"--set", "--vary", "--x", "--y"})
                QVERIFY(completion({"psth", option, ""})
                            .contains(QString::fromLatin1(info.key.data(), info.key.size()) + '='));
        QCOMPARE(completion({"psth", "--set", "Distance"}), QStringList{"DistanceToSoma="});
        QStringList metrics;
        for (std::string_view metric : velmora::map::metricNames())
            metrics << QString::fromLatin1(metric.data(), qsizetype(metric.size()));
        QCOMPARE(completion({"map", "--metric", ""}), metrics);

        const QStringList palettes = completion({"picture", "--palette", ""});
        QCOMPARE(palettes.size(), 2);
        for (const QString& palette : palettes)
            QVERIFY(velmora::paletteFromName(palette.toStdString()));
        const QStringList pictures = completion({"picture", ""});
        QCOMPARE(pictures.size(), 4);
        for (const QString& picture : pictures)
            QVERIFY(velmora::service::pictureFromName(picture.toStdString()));
        // The word after an option's value, and after the picture's name, is an option again.
        QVERIFY(completion({"picture", "--output", "a.png", "psth", ""}).contains("--palette"));
        QVERIFY(completion({"--params", "lesson.txt", ""}).contains("experiment"));
    }

    // The pages are well-formed roff: groff formats them without a warning.
    void pagesFormatWithoutWarnings_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::newRow("velmora") << QByteArray("velmora.1");
        QTest::newRow("velmora-cli") << QByteArray("velmora-cli.1");
    }
    void pagesFormatWithoutWarnings() {
        QFETCH(QByteArray, page);
        if (QStandardPaths::findExecutable(QStringLiteral("groff")).isEmpty())
            QSKIP("groff is not installed");
        QProcess groff;
        groff.start(QStringLiteral("groff"),
                    {"-man", "-ww", "-z", "-Tutf8", QStringLiteral(VELMORA_DOCUMENTS "/") + page});
        groff.waitForFinished(-1);
        QCOMPARE(groff.exitCode(), 0);
        QCOMPARE(groff.readAllStandardError(), QByteArray());
        QVERIFY(document(page.constData()).contains(".SH NAME\n"));
    }

    void programsTellTheirVersion() {
        QCOMPARE(runCli({"--version"}).out, QByteArray("velmora-cli " VELMORA_VERSION "\n"));
        QCOMPARE(runCli({"info", "--version"}).exitCode, 0);
        QProcess window;
        window.start(QStringLiteral(VELMORA_APP), {QStringLiteral("--version")});
        window.waitForFinished(-1);
        QCOMPARE(window.exitCode(), 0);
        QCOMPARE(window.readAllStandardOutput(), QByteArray("velmora " VELMORA_VERSION "\n"));
        QVERIFY(document("velmora.1").contains(inPage("--version")));
    }
};

QTEST_GUILESS_MAIN(CliDocumentsTest)
#include "test_cli_documents.moc"
