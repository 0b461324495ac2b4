// Every way the program writes a file, against the targets that broke writes before: a disk that
// is full, a device node and a named pipe in the file's place. Each must report the failure, keep
// what was there and leave nothing behind.

#include "atomic_file.h"
#include "file_error.h"
#include "full_disk.h"
#include "image_files.h"
#include "model_state.h"
#include "parameter_file.h"
#include "psth_text.h"
#include "settings_file.h"
#include "test_helpers.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace velmora;
using velmora::testing::FullDiskFolder;

namespace {

enum class Writer {
    Settings,
    Parameters,
    PsthText,
    Picture,
    CommandOutput,
    CommandInfo,
    StandardOutput
};
enum class Target { FullDisk, Device, Pipe };

const QByteArray kOldContent = "[Old]\nkept=1\n";

struct Outcome {
    bool failed = false;
    QString message;
};

Outcome runCli(const QStringList& arguments, const QString& standardOutput = {}) {
    QProcess process;
    if (!standardOutput.isEmpty()) process.setStandardOutputFile(standardOutput, QIODevice::Append);
    process.start(VELMORA_CLI, arguments);
    process.waitForFinished(60000);
    const bool failed = process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0;
    QString message = QString::fromLocal8Bit(process.readAllStandardError());
    if (failed && process.exitCode() != 1) message += QStringLiteral(" (exit status not 1)");
    return {failed, message};
}

template <typename Write> Outcome throwsFileError(Write&& write) {
    try {
        write();
    } catch (const FileError& error) {
        return {true, QString::fromStdString(error.what())};
    }
    return {};
}

Outcome write(Writer writer, const QString& target) {
    auto state = std::make_unique<ModelState>();
    switch (writer) {
    case Writer::Settings: {
        SettingsReadResult read;
        read.filePath = target.toStdString();
        const SettingsWriteResult result = WriteSettings(*state, read, '.');
        return {result.outcome == SettingsWriteOutcome::Failed,
                QString::fromStdString(result.message)};
    }
    case Writer::Parameters:
        return throwsFileError(
            [&] { saveParameterFile(target, parameterTextsFromState(*state, '.'), '.'); });
    case Writer::PsthText:
        return throwsFileError([&] { writePsthFile(target, *state, '.'); });
    case Writer::Picture: {
        QImage picture(64, 64, QImage::Format_RGB888);
        picture.fill(Qt::darkCyan);
        return throwsFileError([&] { writeImageFile(target, picture, ImageFormat::Png); });
    }
    case Writer::CommandOutput:
        return runCli({"psth", "--output", target});
    case Writer::CommandInfo:
        return runCli({"info", "--output", target});
    case Writer::StandardOutput:
        return runCli({"psth"}, target);
    }
    return {};
}

QString targetName(Writer writer) {
    return writer == Writer::Picture ? QStringLiteral("target.png") : QStringLiteral("target.txt");
}

mode_t fileType(const QString& path) {
    struct stat status {};
    return ::lstat(path.toLocal8Bit().constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

QStringList filesIn(const QString& folder) {
    QStringList files = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    files.removeAll(FullDiskFolder::kFiller);
    return files;
}

// Puts the target in the file's place: the old content on a disk that is then full, a device
// node or a named pipe. Returns the descriptor that holds the pipe open, or -1.
int placeTarget(Target target, const QString& path, FullDiskFolder& folder) {
    const QByteArray name = path.toLocal8Bit();
    switch (target) {
    case Target::FullDisk:
        if (!velmora::testing::writeFile(path, kOldContent))
            QTest::qFail("no old file", __FILE__, __LINE__);
        folder.fill();
        return -1;
    case Target::Device:
        // The null device, as a node of its own where we may make one, else a link to it.
        if (::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0 &&
            !QFile::link("/dev/null", path))
            QTest::qFail("no device node", __FILE__, __LINE__);
        return -1;
    case Target::Pipe: {
        if (::mkfifo(name.constData(), 0600) != 0) QTest::qFail("no pipe", __FILE__, __LINE__);
        // Held open at both ends, so that a writer that wrongly opens it does not hang.
        const int holder = ::open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (holder < 0) QTest::qFail("the pipe cannot be held open", __FILE__, __LINE__);
        return holder;
    }
    }
    return -1;
}

} // namespace

Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(Target)

class TestFileWriting : public QObject {
    Q_OBJECT
  private slots:
    void failedWrites_data() {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<Target>("target");
        const std::pair<const char*, Writer> writers[] = {
            {"settings file", Writer::Settings},
            {"parameter file", Writer::Parameters},
            {"PSTH text", Writer::PsthText},
            {"picture", Writer::Picture},
            {"velmora-cli --output", Writer::CommandOutput},
        };
        const std::pair<const char*, Target> targets[] = {
            {"full disk", Target::FullDisk},
            {"device node", Target::Device},
            {"named pipe", Target::Pipe},
        };
        for (const auto& [writerName, writer] : writers)
            for (const auto& [targetText, target] : targets)
                QTest::addRow("%s, %s", writerName, targetText) << writer << target;
        // Standard output on a full disk: the shell has opened the file, the program must notice
        // that its text did not arrive.
        QTest::addRow("standard output, full disk") << Writer::StandardOutput << Target::FullDisk;
    }
    // The failure is reported with the file's name, the old file or node is as it was, and no
    // temporary file is left beside it.
    void failedWrites() {
        QFETCH(Writer, writer);
        QFETCH(Target, target);
        FullDiskFolder folder;
        const QString path = folder.filePath(targetName(writer));
        const int pipeHolder = placeTarget(target, path, folder);
        if (QTest::currentTestFailed()) return;
        const mode_t typeBefore = fileType(path);

        const Outcome outcome = write(writer, path);
        if (pipeHolder >= 0) ::close(pipeHolder);

        QVERIFY2(outcome.failed, "the write was reported as a success");
        const QString named = writer == Writer::StandardOutput ? "standard output" : path;
        QVERIFY2(outcome.message.contains(named), qPrintable(outcome.message));
        // The disk says why in its own words; under the file-size limit that stands in for a
        // full disk, those are the limit's.
        if (target == Target::FullDisk) {
            const char* reason = std::strerror(folder.isTmpfs() ? ENOSPC : EFBIG);
            QVERIFY2(outcome.message.contains(reason), qPrintable(outcome.message));
        }
        QCOMPARE(fileType(path), typeBefore);
        // (Standard output is a stream: what arrived before the disk filled up stays.)
        if (target == Target::FullDisk && writer != Writer::StandardOutput) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), kOldContent);
        }
        QCOMPARE(filesIn(folder.path()), QStringList{targetName(writer)});
    }

    void lostStandardOutput_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("psth") << QStringList{"psth"};
        QTest::newRow("info") << QStringList{"info"};
        QTest::newRow("experiment") << QStringList{"experiment"};
        QTest::newRow("help") << QStringList{"--help"};
    }
    // Output that never arrived (standard output on /dev/full) is a failure with a message,
    // not a success.
    void lostStandardOutput() {
        QFETCH(QStringList, arguments);
        QProcess process;
        process.setStandardOutputFile("/dev/full");
        process.start(VELMORA_CLI, arguments);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 1);
        const QByteArray error = process.readAllStandardError();
        QVERIFY2(error.contains("\"standard output\": No space left on device"), error.constData());
    }

    void oneSaveOfTwoFiles_data() {
        QTest::addColumn<Target>("target");
        QTest::newRow("full disk") << Target::FullDisk;
        QTest::newRow("device node") << Target::Device;
        QTest::newRow("named pipe") << Target::Pipe;
    }
    // A table and its record are one save: when the second file cannot be written, the first
    // keeps its old content too, and nothing is left beside either.
    void oneSaveOfTwoFiles() {
        QFETCH(Target, target);
        QTemporaryDir tableFolder;
        FullDiskFolder recordFolder;
        const QString table = tableFolder.filePath("t.csv");
        const QString record = recordFolder.filePath("t.csv.json");
        QVERIFY(velmora::testing::writeFile(table, kOldContent));
        const int pipeHolder = placeTarget(target, record, recordFolder);
        if (QTest::currentTestFailed()) return;
        const Outcome outcome = throwsFileError([&] {
            writeFilesAtomically({{table, "new table"}, {record, "new record"}});
        });
        if (pipeHolder >= 0) ::close(pipeHolder);
        QVERIFY2(outcome.failed, "the save was reported as a success");
        QVERIFY2(outcome.message.contains(record), qPrintable(outcome.message));
        QCOMPARE(velmora::testing::readFile(table), kOldContent);
        QCOMPARE(filesIn(tableFolder.path()), QStringList{"t.csv"});
        QCOMPARE(filesIn(recordFolder.path()), QStringList{"t.csv.json"});
    }

    // A save killed between writing and renaming leaves its new file behind; the next save of
    // that file removes it, and nothing that might be someone else's: no file of another name,
    // however much it looks like one, no link, no folder, and no new file of a save in progress.
    void leftoversOfEarlierSaves() {
        QTemporaryDir folder;
        const QString target = folder.filePath("s.csv");
        const QStringList leftovers{"s.csv.velmora-tmp-Ab12Cd", "s.csv.velmora-tmp-zzzzzz"};
        const QStringList others{"s.csv.Ab12Cd",
                                 "s.csv.zzzzzz",
                                 "s.csv.velmora-tmp-Ab12C",
                                 "s.csv.velmora-tmp-Ab12Cde",
                                 "s.csv.velmora-tmp-Ab-2Cd",
                                 "t.csv.velmora-tmp-Ab12Cd",
                                 "s.csv.json",
                                 "S.CSV.velmora-tmp-Ab12Cd",
                                 ".s.csv.velmora-tmp-Ab12Cd",
                                 "s.csv.velmora-tmp-linkAB",
                                 "s.csv.velmora-tmp-dirABC",
                                 "s.csv.velmora-tmp-busyAB"};
        for (const QString& name : leftovers + others)
            if (!name.endsWith("linkAB") && !name.endsWith("dirABC"))
                QVERIFY(velmora::testing::writeFile(folder.filePath(name), "old"));
        QVERIFY(QFile::link(folder.filePath("t.csv.velmora-tmp-Ab12Cd"),
                            folder.filePath("s.csv.velmora-tmp-linkAB")));
        QVERIFY(QDir(folder.path()).mkdir("s.csv.velmora-tmp-dirABC"));
        // A save in progress in another program holds its new file locked.
        const int busy =
            ::open(folder.filePath("s.csv.velmora-tmp-busyAB").toLocal8Bit().constData(),
                   O_RDONLY | O_CLOEXEC);
        QVERIFY(busy >= 0 && ::flock(busy, LOCK_EX) == 0);

        writeFileAtomically(target, "new");
        ::close(busy);

        QStringList expected = others;
        expected << "s.csv";
        expected.sort();
        QStringList found = filesIn(folder.path());
        found.sort();
        QCOMPARE(found, expected);
    }

    // A table saved through a link (a/link.csv -> ../b/real.csv) lands where the link leads, and
    // its record beside it, not beside the link.
    void recordBesideTheLinkedTable() {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath("a") && QDir(root.path()).mkpath("b"));
        QVERIFY(QFile::link("../b/real.csv", root.filePath("a/link.csv")));
        const Outcome outcome = runCli({"psth", "--output", root.filePath("a/link.csv")});
        QVERIFY2(!outcome.failed, qPrintable(outcome.message));
        QCOMPARE(filesIn(root.filePath("a")), QStringList{"link.csv"});
        QCOMPARE(filesIn(root.filePath("b")), QStringList({"real.csv", "real.csv.json"}));
        QVERIFY(QFileInfo(root.filePath("a/link.csv")).isSymLink());
    }

    // The new table and record of a save wait, ready, for the renames until no other save of the
    // folder is renaming: the folder held locked here keeps both old files in place.
    void aPairWaitsForTheOtherSave() {
        QTemporaryDir folder;
        const QString table = folder.filePath("t.csv");
        QVERIFY(velmora::testing::writeFile(table, "old table"));
        QVERIFY(velmora::testing::writeFile(table + ".json", "old record"));
        const int lock = ::open(QFile::encodeName(folder.path()).constData(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(lock >= 0 && ::flock(lock, LOCK_EX) == 0);
        QProcess save;
        save.start(VELMORA_CLI, {"psth", "--output", table});
        // Both new files are complete once they are both there and the save still runs.
        const auto newFiles = [&] {
            return QDir(folder.path()).entryList({"*.velmora-tmp-*"}, QDir::Files).size();
        };
        while (newFiles() < 2 && !save.waitForFinished(20)) {
        }
        QCOMPARE(save.state(), QProcess::Running);
        // It cannot end while the folder is locked; a save that did not wait would end by now.
        QVERIFY2(!save.waitForFinished(300), "the save did not wait for the lock");
        QCOMPARE(velmora::testing::readFile(table), QByteArray("old table"));
        QCOMPARE(velmora::testing::readFile(table + ".json"), QByteArray("old record"));
        ::close(lock);
        QVERIFY(save.waitForFinished(60000));
        QCOMPARE(save.exitCode(), 0);
        QVERIFY(velmora::testing::readFile(table).startsWith("bin,time,spike_frequency"));
        QVERIFY(velmora::testing::readFile(table + ".json").contains("\"DistanceToSoma\""));
        QCOMPARE(filesIn(folder.path()), QStringList({"t.csv", "t.csv.json"}));
    }

    // Two saves of the same table at once, of different neurons, leave a table and the record
    // of the same save.
    void concurrentPairsMatch() {
        QTemporaryDir folder;
        const QString table = folder.filePath("a.csv");
        const QStringList somas{"10", "30"};
        QMap<QString, QByteArray> tableOf;
        for (const QString& soma : somas) {
            const QString alone = folder.filePath("alone" + soma + ".csv");
            QVERIFY(!runCli({"psth", "--set", "DistanceToSoma=" + soma, "--output", alone}).failed);
            tableOf[soma] = velmora::testing::readFile(alone);
        }
        QVERIFY(tableOf["10"] != tableOf["30"]);
        for (int round = 0; round < 8; ++round) {
            std::vector<std::unique_ptr<QProcess>> saves;
            for (const QString& soma : somas) {
                saves.push_back(std::make_unique<QProcess>());
                saves.back()->start(VELMORA_CLI,
                                    {"psth", "--set", "DistanceToSoma=" + soma, "--output", table});
            }
            for (const auto& save : saves)
                QVERIFY(save->waitForFinished(60000) && save->exitCode() == 0);
            const QByteArray record = velmora::testing::readFile(table + ".json");
            const QString soma = record.contains("\"DistanceToSoma\": 10,") ? "10" : "30";
            QVERIFY2(velmora::testing::readFile(table) == tableOf[soma], record.constData());
        }
    }

    // A record holds its table's checksum: reading it with a table beside it that another save,
    // or a save cut short between its two renames, has replaced says so.
    void aRecordTellsItsTableApart() {
        QTemporaryDir folder;
        const QString table = folder.filePath("a.csv");
        const QString other = folder.filePath("b.csv");
        QVERIFY(!runCli({"psth", "--output", table}).failed);
        QVERIFY(!runCli({"psth", "--set", "DistanceToSoma=30", "--output", other}).failed);
        const QJsonObject record =
            QJsonDocument::fromJson(velmora::testing::readFile(table + ".json")).object();
        QCOMPARE(
            record.value("table_sha256").toString().toLatin1(),
            QCryptographicHash::hash(velmora::testing::readFile(table), QCryptographicHash::Sha256)
                .toHex());
        Outcome outcome = runCli({"info", "--params", table + ".json"});
        QVERIFY2(!outcome.failed && outcome.message.isEmpty(), qPrintable(outcome.message));

        QVERIFY(QFile::remove(table) && QFile::copy(other, table));
        outcome = runCli({"info", "--params", table + ".json"});
        QVERIFY(!outcome.failed);
        QVERIFY2(outcome.message.contains("a.csv.json: the table beside it, a.csv, is not the one "
                                          "this record was written with"),
                 qPrintable(outcome.message));
    }

    // The user's own files beside a file the program saves, named like a copy of it, are the
    // user's: every save leaves them as they were.
    void userFilesBesideASave_data() {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("userFiles");
        QTest::newRow("velmora-cli psth --output")
            << Writer::CommandOutput << "r.csv"
            << QStringList{"r.csv.backup", "r.csv.notes1", "r.csv.OLD123", "r.csv.2024v2"};
        QTest::newRow("velmora-cli psth --output, other names")
            << Writer::CommandOutput << "psth.csv" << QStringList{"psth.csv.notes1"};
        QTest::newRow("velmora-cli info --output")
            << Writer::CommandInfo << "info.txt" << QStringList{"info.txt.OLD123"};
        QTest::newRow("settings at the window's close")
            << Writer::Settings << "neuron.ini"
            << QStringList{"neuron.ini.backup", "neuron.ini.2024v2", "neuron.ini.abcdef"};
        QTest::newRow("parameter file") << Writer::Parameters << "mine.txt"
                                        << QStringList{"mine.txt.backup", "mine.txt.Ab12Cd"};
    }
    void userFilesBesideASave() {
        QFETCH(Writer, writer);
        QFETCH(QString, target);
        QFETCH(QStringList, userFiles);
        QTemporaryDir folder;
        for (const QString& name : userFiles)
            QVERIFY(velmora::testing::writeFile(folder.filePath(name), "keep " + name.toUtf8()));
        // Saved twice: the second save also cleans up after the first.
        for (int save = 0; save < 2; ++save) {
            const Outcome outcome = write(writer, folder.filePath(target));
            QVERIFY2(!outcome.failed, qPrintable(outcome.message));
        }
        for (const QString& name : userFiles)
            QCOMPARE(velmora::testing::readFile(folder.filePath(name)), "keep " + name.toUtf8());
        QStringList expected = userFiles;
        expected << target;
        if (target.endsWith(".csv")) expected << target + ".json"; // the table's record
        expected.sort();
        QStringList found = filesIn(folder.path());
        found.sort();
        QCOMPARE(found, expected);
    }
};

QTEST_GUILESS_MAIN(TestFileWriting)
#include "test_file_writing.moc"
