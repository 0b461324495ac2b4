// What loading a settings or parameter file takes and what it refuses: only regular files of
// sane size holding INI text are read; pipes, endless devices, pictures and other text are
// refused with one line and change nothing, while UTF-16 and old line ends are read.

#include "file_error.h"
#include "model_state.h"
#include "parameter_file.h"
#include "test_helpers.h"
#include "text_decoding.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

using namespace velmora;

namespace {

// How the fixture file is made: plain bytes, a named pipe, a link to an endless device, or a
// file just over the size limit (sparse, so it costs no disk).
enum class Fixture { Bytes, Pipe, EndlessDevice, OverSizeLimit };

QString makeFixture(const QTemporaryDir& folder, Fixture fixture, const QByteArray& bytes) {
    const QString path = folder.filePath("lesson.txt");
    switch (fixture) {
    case Fixture::Bytes:
        velmora::testing::writeFile(path, bytes);
        break;
    case Fixture::Pipe:
        ::mkfifo(path.toLocal8Bit().constData(), 0600);
        break;
    case Fixture::EndlessDevice:
        QFile::link("/dev/zero", path);
        break;
    case Fixture::OverSizeLimit: {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.resize(16 * 1024 * 1024 + 1);
        break;
    }
    }
    return path;
}

QByteArray utf16(const QString& text, bool bigEndian) {
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1}
                           : QByteArray{&low, 1} + QByteArray{&high, 1};
    }
    return bytes;
}

const QString kLesson = "[PSTH]\nTimeScale=0.5\n";

} // namespace

Q_DECLARE_METATYPE(Fixture)

class TestFileReading : public QObject {
    Q_OBJECT
  private slots:
    void parameterFiles_data() {
        QTest::addColumn<Fixture>("fixture");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal"); // empty: read, and TimeScale is timeScale
        QTest::addColumn<double>("timeScale");
        const QString notRegular = "not a regular file";
        const QString notText = "not a text file";
        QTest::newRow("named pipe") << Fixture::Pipe << QByteArray() << notRegular << 0.0;
        QTest::newRow("endless device")
            << Fixture::EndlessDevice << QByteArray() << notRegular << 0.0;
        QTest::newRow("over 16 MB") << Fixture::OverSizeLimit << QByteArray() << "16 MB" << 0.0;
        QTest::newRow("a PNG picked by mistake")
            << Fixture::Bytes << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << notText << 0.0;
        QTest::newRow("NUL byte in text")
            << Fixture::Bytes << QByteArray("[PSTH]\nTimeScale=0.5\0\n", 22) << notText << 0.0;
        QTest::newRow("invalid UTF-8")
            << Fixture::Bytes << QByteArray("[PSTH]\nTimeScale=0.5 \xC3\n") << notText << 0.0;
        QTest::newRow("text of another kind")
            << Fixture::Bytes << QByteArray("Dear students,\nthe lesson starts at nine.\n")
            << "no [section] or key=value line" << 0.0;
        QTest::newRow("empty file: every default") << Fixture::Bytes << QByteArray() << "" << 0.3;
        QTest::newRow("blank lines only: every default")
            << Fixture::Bytes << QByteArray("\r\n  \n") << "" << 0.3;
        QTest::newRow("UTF-8 with byte-order mark")
            << Fixture::Bytes << "\xEF\xBB\xBF" + kLesson.toUtf8() << "" << 0.5;
        QTest::newRow("UTF-16, little-endian")
            << Fixture::Bytes << utf16(kLesson, false) << "" << 0.5;
        QTest::newRow("UTF-16, big-endian") << Fixture::Bytes << utf16(kLesson, true) << "" << 0.5;
        QTest::newRow("CR line ends")
            << Fixture::Bytes << QByteArray("[PSTH]\rTimeScale=0.5\r") << "" << 0.5;
        QTest::newRow("CR LF line ends")
            << Fixture::Bytes << QByteArray("[PSTH]\r\nTimeScale=0.5\r\n") << "" << 0.5;
    }
    // A refused file is reported with its name and the reason in one line, and nothing of the
    // model changes.
    void parameterFiles() {
        QFETCH(Fixture, fixture);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        QFETCH(double, timeScale);
        QTemporaryDir folder;
        const QString path = makeFixture(folder, fixture, bytes);
        auto state = std::make_unique<ModelState>();
        state->DistanceToSoma = 7;
        state->TimeScale = 0.9;
        try {
            loadParameterFile(*state, path, '.');
            QVERIFY2(refusal.isEmpty(), "the file was read");
            QCOMPARE(state->TimeScale, timeScale);
            QCOMPARE(state->DistanceToSoma, 18.0);
        } catch (const FileError& error) {
            const QString message = QString::fromStdString(error.what());
            QVERIFY2(!refusal.isEmpty(), qPrintable(message));
            QCOMPARE(error.kind(), FileErrorKind::Read);
            QVERIFY2(message.contains(path) && message.contains(refusal), qPrintable(message));
            QVERIFY(!message.contains('\n'));
            QCOMPARE(state->DistanceToSoma, 7.0);
            QCOMPARE(state->TimeScale, 0.9);
        }
    }

    // velmora-cli --params refuses the same files with one line and exit status 2, without
    // waiting on a pipe or reading an endless device.
    // The decoding every face shares, at the edges of well-formed text: what is not text is
    // refused whole, never read up to the fault.
    void decoding_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("text"); // "-" where the bytes are no text
        QTest::newRow("every length of UTF-8 sequence")
            << QByteArray("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80")
            << QByteArray("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QByteArray("-");
        QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << QByteArray("-");
        QTest::newRow("surrogate in UTF-8") << QByteArray("\xED\xA0\x80") << QByteArray("-");
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QByteArray("-");
        QTest::newRow("sequence cut short") << QByteArray("ab\xE2\x82") << QByteArray("-");
        QTest::newRow("UTF-16 pair")
            << QByteArray("\xFF\xFE\x3D\xD8\x00\xDE", 6) << QByteArray("\xF0\x9F\x98\x80");
        QTest::newRow("UTF-16 odd byte") << QByteArray("\xFF\xFE"
                                                       "a\x00"
                                                       "b",
                                                       5)
                                         << QByteArray("-");
        QTest::newRow("UTF-16 unpaired surrogate") << QByteArray("\xFE\xFF\xD8\x3D\x00"
                                                                 "a",
                                                                 6)
                                                   << QByteArray("-");
        QTest::newRow("UTF-16 NUL") << QByteArray("\xFF\xFE"
                                                  "a\x00\x00\x00",
                                                  6)
                                    << QByteArray("-");
        QTest::newRow("byte-order mark and line ends") << QByteArray("\xEF\xBB\xBF"
                                                                     "a\r\nb\rc\n")
                                                       << QByteArray("a\nb\nc\n");
    }
    void decoding() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, text);
        const auto decoded =
            velmora::decodeText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        QCOMPARE(decoded ? QByteArray::fromStdString(*decoded) : QByteArray("-"), text);
    }

    void commandLine_data() { parameterFiles_data(); }
    void commandLine() {
        QFETCH(Fixture, fixture);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        QTemporaryDir folder;
        const QString path = makeFixture(folder, fixture, bytes);
        QProcess process;
        process.start(VELMORA_CLI, {"info", "--params", path});
        QVERIFY2(process.waitForFinished(30000), "velmora-cli did not finish");
        const QByteArray error = process.readAllStandardError();
        QCOMPARE(process.exitCode(), refusal.isEmpty() ? 0 : 2);
        if (!refusal.isEmpty()) {
            QVERIFY2(error.contains(refusal.toUtf8()), error.constData());
            QCOMPARE(error.count('\n'), 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestFileReading)
#include "test_file_reading.moc"
