// Every way the program writes a file, against the targets that broke writes before: a disk that
// is full, a device node and a named pipe in the file's place. Each must report the failure, keep
// what was there and leave nothing behind.

#include "file_error.h"
#include "full_disk.h"
#include "image_files.h"
#include "model_state.h"
#include "parameter_file.h"
#include "psth_text.h"
#include "settings_file.h"
#include "test_helpers.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace velmora;
using velmora::testing::FullDiskFolder;

namespace {

enum class Writer { Settings, Parameters, PsthText, Picture, CommandOutput, StandardOutput };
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
        state->SettingsFilePath = target.toStdString();
        const SettingsWriteResult result = WriteSettings(*state, SettingsReadResult{}, '.');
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
        int pipeHolder = -1;
        switch (target) {
        case Target::FullDisk:
            QVERIFY(velmora::testing::writeFile(path, kOldContent));
            folder.fill();
            break;
        case Target::Device:
            // The null device, as a node of its own where we may make one, else a link to it.
            if (::mknod(path.toLocal8Bit().constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                QVERIFY(QFile::link("/dev/null", path));
            break;
        case Target::Pipe:
            QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
            // Held open at both ends, so that a writer that wrongly opens it does not hang.
            pipeHolder = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            QVERIFY(pipeHolder >= 0);
            break;
        }
        const mode_t typeBefore = fileType(path);

        const Outcome outcome = write(writer, path);
        if (pipeHolder >= 0) ::close(pipeHolder);

        QVERIFY2(outcome.failed, "the write was reported as a success");
        const QString named = writer == Writer::StandardOutput ? "standard output" : path;
        QVERIFY2(outcome.message.contains(named), qPrintable(outcome.message));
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
        QVERIFY2(error.contains("standard output"), error.constData());
    }
};

QTEST_GUILESS_MAIN(TestFileWriting)
#include "test_file_writing.moc"
