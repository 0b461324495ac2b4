// The settings file across runs: its place, the first file, runs that change nothing, files
// written by hand or in another locale, and files that cannot be read or written.

#include "headless_host.h"
#include "ini_document.h"
#include "settings_file.h"
#include "stages.h"
#include "test_helpers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace velmora;
using velmora::testing::readFile;
using velmora::testing::writeFile;

namespace {

// One run of the program as far as the settings go: read at creation, the deferred start's
// chain, then whatever the user does, then the write at close.
struct Run {
    std::unique_ptr<ModelState> state = std::make_unique<ModelState>();
    SettingsReadResult read;

    explicit Run(char separator = '.') { read = ReadSettings(*state, separator); }
    void computeChain() {
        sanitiseParameters(*state);
        HeadlessHost host(*state);
        Stages stages(*state, host);
        QVERIFY(stages.CalculatePeriStimulusTimeHistogramButtonClick());
    }
    SettingsWriteResult close(char separator = '.') {
        return WriteSettings(*state, read, separator);
    }
    QString path() const { return QString::fromStdString(read.filePath); }
};

} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void firstRunWritesTheWholeFile();
    void unchangedRunLeavesTheFileUntouched();
    void graphicsEngineOnlyFile();
    void otherLocaleValuesAreKept_data();
    void otherLocaleValuesAreKept();
    void unreadableValuesAreKept();
    void lowerCaseKeyUpdatedInPlace();
    void folderCannotBeCreated();
    void unreadableFileIsNeverOverwritten();
    void failedWriteIsReported();
    void twoWindowsKeepEachOthersSaves_data();
    void twoWindowsKeepEachOthersSaves();

  private:
    std::unique_ptr<QTemporaryDir> m_dataHome;
    QString m_settingsPath;
};

// Every test gets a data folder of its own, set before QStandardPaths is asked.
void TestSettingsFile::init() {
    m_dataHome = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dataHome->isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome->path()));
    m_settingsPath = m_dataHome->path() + "/Quillary/Velmora/neuron.ini";
}

void TestSettingsFile::firstRunWritesTheWholeFile() {
    Run run;
    QVERIFY(!run.read.unreadable);
    QCOMPARE(QString::fromStdString(run.read.folder), m_dataHome->path() + "/Quillary/Velmora/");
    QCOMPARE(run.path(), m_settingsPath);
    QVERIFY(QFileInfo(m_dataHome->path() + "/Quillary/Velmora").isDir());
    QVERIFY(!QFileInfo::exists(m_settingsPath));
    QCOMPARE(run.state->linux_graphics_engine, 1);

    run.computeChain();
    QCOMPARE(run.close().outcome, SettingsWriteOutcome::Written);
    QCOMPARE(QString::fromLatin1(readFile(m_settingsPath)),
             QString::fromLatin1(readFile(VELMORA_TEST_DATA "/settings_first_run.ini")));
}

void TestSettingsFile::unchangedRunLeavesTheFileUntouched() {
    {
        Run first;
        first.state->DistanceToSoma = 18.7;
        first.state->ExponentialDecay = 0.1 + 0.2; // not exactly 0.3: must survive exactly
        QCOMPARE(first.close().outcome, SettingsWriteOutcome::Written);
    }
    const QByteArray bytes = readFile(m_settingsPath);
    const QDateTime past = QDateTime::currentDateTime().addSecs(-3600);
    {
        QFile file(m_settingsPath);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
    }

    Run second;
    QCOMPARE(second.state->DistanceToSoma, 18.7);
    QCOMPARE(second.state->ExponentialDecay, 0.1 + 0.2);
    QCOMPARE(second.close().outcome, SettingsWriteOutcome::Unchanged);
    QCOMPARE(readFile(m_settingsPath), bytes);
    QCOMPARE(QFileInfo(m_settingsPath).lastModified().toSecsSinceEpoch(), past.toSecsSinceEpoch());
}

void TestSettingsFile::graphicsEngineOnlyFile() {
    QVERIFY(QDir().mkpath(m_dataHome->path() + "/Quillary/Velmora"));
    QVERIFY(writeFile(m_settingsPath, "[LinuxGraphicsEngine]\nlinux_graphics_engine=2\n"));
    Run run;
    QCOMPARE(run.state->linux_graphics_engine, 2);
    QCOMPARE(run.state->TimeScale, 0.3);
    run.state->linux_graphics_engine = 5; // never written back
    QCOMPARE(run.close().outcome, SettingsWriteOutcome::Written);

    const QByteArray text = readFile(m_settingsPath);
    QVERIFY2(text.startsWith("[LinuxGraphicsEngine]\nlinux_graphics_engine=2\n\n[VelmoraDemo]\n"),
             text.constData());
    const IniDocument document = IniDocument::fromText(text.toStdString());
    QStringList sections;
    for (const auto& section : document.sections())
        sections << QString::fromStdString(section.name);
    QCOMPARE(sections, QStringList({"LinuxGraphicsEngine", "VelmoraDemo", "ReceptiveField",
                                    "Stimulus", "PSTH", "CircularStimulusExperiment"}));
}

void TestSettingsFile::otherLocaleValuesAreKept_data() {
    QTest::addColumn<char>("written");
    QTest::addColumn<char>("read");
    QTest::newRow("German, then C") << ',' << '.';
    QTest::newRow("C, then German") << '.' << ',';
}
// A file saved in one language keeps its values in the other: they read as they were, a run that
// changes nothing leaves the file as it is, and a run that changes another value keeps them.
void TestSettingsFile::otherLocaleValuesAreKept() {
    QFETCH(char, written);
    QFETCH(char, read);
    {
        Run first(written);
        first.state->ExponentialDecay = 0.07;
        first.state->DistanceToSoma = 18.7;
        first.state->TimeScale = 0.5;
        QCOMPARE(first.close(written).outcome, SettingsWriteOutcome::Written);
    }
    const QByteArray bytes = readFile(m_settingsPath);
    const QByteArray decay = QByteArray("ExponentialDecay=0") + written + "07\n";
    QVERIFY2(bytes.contains(decay), bytes.constData());

    {
        Run unchanged(read);
        QCOMPARE(unchanged.state->ExponentialDecay, 0.07);
        QCOMPARE(unchanged.state->DistanceToSoma, 18.7);
        QCOMPARE(unchanged.state->TimeScale, 0.5);
        QCOMPARE(unchanged.close(read).outcome, SettingsWriteOutcome::Unchanged);
        QCOMPARE(readFile(m_settingsPath), bytes);
    }
    {
        Run other(read);
        other.state->Parameter1 = 12;
        QCOMPARE(other.close(read).outcome, SettingsWriteOutcome::Written);
        QVERIFY(readFile(m_settingsPath).contains(decay));
    }
    Run last(written);
    QCOMPARE(last.state->ExponentialDecay, 0.07);
    QCOMPARE(last.state->TimeScale, 0.5);
    QCOMPARE(last.state->Parameter1, 12.0);
}

// A stored text that is no number (nor a finite one) reads as the default, and is not replaced
// by it: only a value the user changed in this run is written over it.
void TestSettingsFile::unreadableValuesAreKept() {
    QVERIFY(QDir().mkpath(m_dataHome->path() + "/Quillary/Velmora"));
    const QByteArray text = "[PSTH]\nTimeScale=fast\nSpontaneousActivity=1e999\n"
                            "turn_off_signal_PSTH_response=12.5\n";
    QVERIFY(writeFile(m_settingsPath, text));
    {
        Run run;
        QCOMPARE(run.state->TimeScale, 0.3);
        QCOMPARE(run.state->SpontaneousActivity, 30.0);
        run.state->Parameter1 = 12;
        QCOMPARE(run.close().outcome, SettingsWriteOutcome::Written);
        QVERIFY2(readFile(m_settingsPath).startsWith(text), readFile(m_settingsPath).constData());
    }
    Run changing;
    changing.state->TimeScale = 0.5;
    QCOMPARE(changing.close().outcome, SettingsWriteOutcome::Written);
    const IniDocument document = IniDocument::fromText(readFile(m_settingsPath).toStdString());
    QCOMPARE(document.value("PSTH", "TimeScale"), std::optional<std::string>("0.5"));
    QCOMPARE(document.value("PSTH", "SpontaneousActivity"), std::optional<std::string>("1e999"));
}

void TestSettingsFile::lowerCaseKeyUpdatedInPlace() {
    QVERIFY(QDir().mkpath(m_dataHome->path() + "/Quillary/Velmora"));
    QVERIFY(writeFile(m_settingsPath, "[receptivefield]\ndistancetosoma=25\nparameter1=11\n"));
    Run run;
    QCOMPARE(run.state->DistanceToSoma, 25.0);
    run.state->DistanceToSoma = 40;
    QCOMPARE(run.close().outcome, SettingsWriteOutcome::Written);
    const QByteArray expected = "[receptivefield]\ndistancetosoma=40\nparameter1=11\n"
                                "RadiusOfReceptiveField=106\nExponentialDecay=0.05\n"
                                "Parameter2=13\n\n[VelmoraDemo]\nActivePage=1\n\n[Stimulus]\n";
    QCOMPARE(readFile(m_settingsPath).left(expected.size()), expected);
}

// No path, the defaults, no message, and nothing written at close.
void TestSettingsFile::folderCannotBeCreated() {
    QVERIFY(writeFile(m_dataHome->path() + "/Quillary", "a file, not a folder"));
    Run run;
    QVERIFY(run.read.filePath.empty());
    QVERIFY(!run.read.unreadable);
    QVERIFY(run.read.message.empty());
    QCOMPARE(run.state->TimeScale, 0.3);
    QCOMPARE(run.close().outcome, SettingsWriteOutcome::Skipped);
    QCOMPARE(readFile(m_dataHome->path() + "/Quillary"), QByteArray("a file, not a folder"));
}

void TestSettingsFile::unreadableFileIsNeverOverwritten() {
    QVERIFY(QDir().mkpath(m_settingsPath)); // a folder where the file should be
    Run run;
    QVERIFY(run.read.unreadable);
    QVERIFY(QString::fromStdString(run.read.message).contains(m_settingsPath));
    QCOMPARE(run.state->DistanceToSoma, 18.0);
    QCOMPARE(run.state->linux_graphics_engine, 1);
    run.state->DistanceToSoma = 40;
    QCOMPARE(run.close().outcome, SettingsWriteOutcome::Skipped);
    QVERIFY(QFileInfo(m_settingsPath).isDir());
}

void TestSettingsFile::failedWriteIsReported() {
    Run run;
    QVERIFY(!run.read.unreadable);
    // Between start and close, a plain file appears where the settings folder was.
    QVERIFY(QDir(m_dataHome->path() + "/Quillary/Velmora").removeRecursively());
    QVERIFY(writeFile(m_dataHome->path() + "/Quillary/Velmora", "in the way"));
    const SettingsWriteResult result = run.close();
    QCOMPARE(result.outcome, SettingsWriteOutcome::Failed);
    QVERIFY2(QString::fromStdString(result.message).startsWith("The settings were not saved"),
             result.message.c_str());
    QVERIFY(QString::fromStdString(result.message).contains(m_settingsPath));
}

void TestSettingsFile::twoWindowsKeepEachOthersSaves_data() {
    QTest::addColumn<bool>("secondChangesTheSoma");
    QTest::addColumn<double>("soma");
    QTest::newRow("the second changed only the page") << false << 40.0;
    QTest::newRow("both changed the soma: the last close wins") << true << 25.0;
}
// Two windows started from the same file: the one that closes last writes what it changed over
// the file as it is then, not its stale copy of every key.
void TestSettingsFile::twoWindowsKeepEachOthersSaves() {
    QFETCH(bool, secondChangesTheSoma);
    QFETCH(double, soma);
    Run first;
    Run second;
    first.computeChain();
    second.computeChain();
    first.state->DistanceToSoma = 40;
    first.state->TimeScale = 0.5;
    QCOMPARE(first.close().outcome, SettingsWriteOutcome::Written);

    second.state->ActivePage = 3;
    if (secondChangesTheSoma) second.state->DistanceToSoma = 25;
    QCOMPARE(second.close().outcome, SettingsWriteOutcome::Written);

    Run third;
    QCOMPARE(third.state->ActivePage, 3);
    QCOMPARE(third.state->DistanceToSoma, soma);
    QCOMPARE(third.state->TimeScale, 0.5);
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
