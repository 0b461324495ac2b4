// The INI text: what hostile files read as, how writes keep the rest of a file, numbers with their
// defaults, and files that cannot be read or written.

#include "file_error.h"
#include "ini_document.h"
#include "ini_round_trip.h"
#include "test_helpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using velmora::IniDocument;
using velmora::testing::readFile;
using velmora::testing::writeFile;

namespace {

// "section/key=value" for every entry, "section/" for a section without entries, in order.
QString describe(const IniDocument& document) {
    // Leading lines, those before the first section, are marked "^", and lines without an equals
    // sign are marked "#", so an expected string shows where a line landed and how it was classed.
    // "[S]\n;note\nA=1\n" becomes "S/#;note S/A=1".
    QStringList parts;
    for (const auto& line : document.leadingLines())
        parts << "^" + QString::fromStdString(line);
    for (const auto& section : document.sections()) {
        const QString name = QString::fromStdString(section.name);
        // A section without lines would otherwise add nothing to the result, and a test could not
        // tell that the document kept it.
        if (section.lines.empty()) parts << name + "/";
        for (const auto& line : section.lines)
            parts << name + "/" +
                         (line.isEntry ? QString::fromStdString(line.key + "=" + line.value)
                                       : "#" + QString::fromStdString(line.value));
    }
    return parts.join(' ');
}

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot once per row of the
// "_data" slot named after it. Nothing is shared between tests: each builds its own document or
// temporary folder.
class TestIniDocument : public QObject {
    Q_OBJECT

  private slots:
    void hostileText_data();
    void hostileText();
    void tenMegabyteLine();
    void duplicateKeysFirstCountsBothKept();
    void writesKeepTheRestOfTheFile();
    void numbers_data();
    void numbers();
    void unreadableAndMissingFiles();
    void failedSaveLeavesOldFile();
};

// A null QString as the expected value means that only the round trip is checked. An empty but
// non-null one demands a document that describes as nothing, so the two must not be swapped.
void TestIniDocument::hostileText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("only blanks and line ends") << QByteArray(" \n\t\r\n\n  ") << "";
    // The length 12 is given because the text starts with a NUL byte. Without it QByteArray would
    // stop there and the row would test an empty text. It must be adjusted whenever the bytes
    // change.
    QTest::newRow("binary junk") << QByteArray("\x00\xff\xfe[\x01]\n\x80=\x00\x02\n", 12)
                                 << QString();
    QTest::newRow("no sections") << QByteArray("a=1\nb=2\n") << "^a=1 ^b=2";
    QTest::newRow("keys in other letter case")
        << QByteArray("[Stimulus]\nradiusofstimulus=5\n") << "Stimulus/radiusofstimulus=5";
    // The split is at the first equals sign and both sides are trimmed, so the rest, "a=b=c", is
    // the value.
    QTest::newRow("value with equals signs") << QByteArray("[S]\nkey = a=b=c \n") << "S/key=a=b=c";
    QTest::newRow("CR LF line ends")
        << QByteArray("[S]\r\nA=1\r\n\r\n[T]\r\nB=2\r\n") << "S/A=1 T/B=2";
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[S]\nA=1\n") << "S/A=1";
    // Marks and blanks are dropped repeatedly before the first line, but the lone BF byte left
    // over belongs to the key. The literals are split before "a" because "a" is a hexadecimal
    // digit and would be taken into the escape \xBF.
    QTest::newRow("byte-order marks and blanks before the first line")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\n \xEF\xBB\xBF\xBF"
                      "a=1\n")
        << "^\xBF"
           "a=1";
    QTest::newRow("blanks around names and values")
        << QByteArray("  [ S ]  \n\t A \t=\t 1 \n") << "S/A=1";
    // Section names match regardless of letter case. The second block joins the first one under
    // its spelling "S", which is why C=3 comes before T's entry.
    QTest::newRow("section named twice in other case")
        << QByteArray("[S]\nA=1\n[T]\nB=2\n[s]\nC=3\n") << "S/A=1 S/C=3 T/B=2";
    QTest::newRow("line without equals kept")
        << QByteArray("[S]\n;note\nA=1\n") << "S/#;note S/A=1";
    QTest::newRow("empty section and empty value") << QByteArray("[E]\n[S]\nA=\n") << "E/ S/A=";
    // "[T" stays in S as a line that is no entry, and the key after it still belongs to S.
    QTest::newRow("unclosed bracket is no section")
        << QByteArray("[S]\n[T\nA=1\n") << "S/#[T S/A=1";
}

// Nothing crashes, each text reads as the format says, and it survives a write and a read.
void TestIniDocument::hostileText() {
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    // The size is passed along so that NUL bytes inside the text reach the parser instead of
    // ending it.
    const std::string_view bytes(text.constData(), static_cast<std::size_t>(text.size()));
    const IniDocument document = IniDocument::fromText(bytes);
    // isNull, not isEmpty: rows that expect "" must still be compared.
    if (!expected.isNull()) QCOMPARE(describe(document), expected);
    const std::string failure = velmora::testing::iniRoundTripFailure(bytes);
    QVERIFY2(failure.empty(), failure.c_str());
}

void TestIniDocument::tenMegabyteLine() {
    // 10 * 1024 * 1024 is 10,485,760 characters. The entry after the long one must still be found,
    // and the long text read as an integer must give the default, -1.
    const std::string value(10 * 1024 * 1024, 'x');
    const IniDocument document = IniDocument::fromText("[S]\nA=" + value + "\nB=2\n");
    QCOMPARE(document.value("S", "A")->size(), value.size());
    QCOMPARE(document.readInteger("S", "B", 0), 2);
    QCOMPARE(document.readInteger("S", "A", -1), -1);
}

// Keys match regardless of letter case, so "A" and "a" are duplicates here. Reading takes the
// first, 1, and writing changes only that one; the second line comes back out with its own
// spelling and value.
void TestIniDocument::duplicateKeysFirstCountsBothKept() {
    IniDocument document = IniDocument::fromText("[S]\nA=1\na=2\n");
    QCOMPARE(document.readInteger("s", "A", 0), 1);
    document.writeInteger("S", "A", 5);
    QCOMPARE(document.toText(), std::string("[S]\nA=5\na=2\n"));
}

// Replace in place with the stored letter case, append new keys to their section and new
// sections at the end, one blank line between sections, everything else written back.
void TestIniDocument::writesKeepTheRestOfTheFile() {
    // The mixed spellings, the blanks around "=", the double blank line and the line before any
    // section are each there for one difference in the text expected at the end.
    IniDocument document = IniDocument::fromText("top line\n"
                                                 "[ReceptiveField]\n"
                                                 "distancetosoma=5\n"
                                                 "Unknown = kept \n"
                                                 "\n\n"
                                                 "[psth]\n"
                                                 "TimeScale=0.3\n");
    QVERIFY(!document.isModified());
    document.writeReal("PSTH", "TimeScale", 0.3, '.'); // the same text: nothing changes
    QVERIFY(!document.isModified());

    // The key is found despite its other letter case and keeps its stored spelling. The separator
    // passed in decides the text, so 18.5 is written as "18,5".
    document.writeReal("RECEPTIVEFIELD", "DistanceToSoma", 18.5, ',');
    document.writeInteger("PSTH", "NewKey", -3);
    document.writeString("Stimulus", "RadiusOfStimulus", "36");
    QVERIFY(document.isModified());
    // What is kept is the content, not the exact layout: "Unknown = kept " loses its blanks, the
    // two blank lines shrink to one, and a blank line now follows the leading line.
    QCOMPARE(document.toText(), std::string("top line\n"
                                            "\n"
                                            "[ReceptiveField]\n"
                                            "distancetosoma=18,5\n"
                                            "Unknown=kept\n"
                                            "\n"
                                            "[psth]\n"
                                            "TimeScale=0.3\n"
                                            "NewKey=-3\n"
                                            "\n"
                                            "[Stimulus]\n"
                                            "RadiusOfStimulus=36\n"));
}

// The tests read with the default -1, so -1 in a column means that the text was refused as that
// type. A row whose real value is -1 would prove nothing.
void TestIniDocument::numbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<char>("separator");
    QTest::addColumn<double>("real"); // read with the default -1
    QTest::addColumn<int>("integer"); // read with the default -1

    QTest::newRow("whole") << "106" << '.' << 106.0 << 106;
    // An integer read does not round or cut: "0.05" is refused as a whole and gives the default,
    // not 0.
    QTest::newRow("point") << "0.05" << '.' << 0.05 << -1;
    QTest::newRow("comma where the separator is a point") << "0,5" << '.' << -1.0 << -1;
    QTest::newRow("comma where it is a comma") << "0,5" << ',' << 0.5 << -1;
    QTest::newRow("point where the separator is a comma") << "0.5" << ',' << -1.0 << -1;
    QTest::newRow("E notation") << "2.5E-6" << '.' << 2.5e-6 << -1;
    QTest::newRow("negative") << "-12" << '.' << -12.0 << -12;
    QTest::newRow("nan") << "nan" << '.' << -1.0 << -1;
    QTest::newRow("NAN as written") << "NAN" << '.' << -1.0 << -1;
    QTest::newRow("inf") << "inf" << '.' << -1.0 << -1;
    QTest::newRow("beyond the double range") << "1e999" << '.' << -1.0 << -1;
    // 4294967296 is 2 to the power 32. It fits a double exactly but not a 32-bit integer, so only
    // the integer read falls back.
    QTest::newRow("beyond 32 bits") << "4294967296" << '.' << 4294967296.0 << -1;
    QTest::newRow("empty") << "" << '.' << -1.0 << -1;
    QTest::newRow("text") << "abc" << '.' << -1.0 << -1;
    QTest::newRow("number with text after it") << "12abc" << '.' << -1.0 << -1;
    QTest::newRow("lone separator") << "." << '.' << -1.0 << -1;
}

void TestIniDocument::numbers() {
    QFETCH(QString, text);
    QFETCH(char, separator);
    QFETCH(double, real);
    QFETCH(int, integer);
    const IniDocument document = IniDocument::fromText("[S]\nK=" + text.toStdString() + "\n");
    QCOMPARE(document.readReal("S", "K", -1, separator), real);
    QCOMPARE(document.readInteger("S", "K", -1), integer);
    // A missing key and a missing section end the same way as an unreadable number: the caller
    // gets its default.
    QCOMPARE(document.readReal("S", "Missing", -1, separator), -1.0);
    QCOMPARE(document.readReal("Missing", "K", -1, separator), -1.0);
}

void TestIniDocument::unreadableAndMissingFiles() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A missing file and an empty path are no errors but give a document without sections. Only
    // something that is there and cannot be read throws, as the folder below does.
    QVERIFY(IniDocument::load(folder.filePath("missing.ini")).sections().empty());
    QVERIFY(IniDocument::load(QString()).sections().empty());

    const QString inTheWay = folder.filePath("neuron.ini");
    // A folder with the file's name makes both reading and writing fail without relying on
    // permissions, which root would bypass.
    QVERIFY(QDir().mkdir(inTheWay));
    try {
        IniDocument::load(inTheWay);
        // Reached only if load returned normally, which must fail the test.
        QFAIL("a folder read as a file");
    } catch (const velmora::FileError& error) {
        QVERIFY(QString(error.what()).contains(inTheWay));
    }
    // Saving must fail as well, and the check after it shows that the folder was not replaced by a
    // file.
    QVERIFY_THROWS_EXCEPTION(velmora::FileError, IniDocument().save(inTheWay));
    QVERIFY(QFileInfo(inTheWay).isDir());
}

void TestIniDocument::failedSaveLeavesOldFile() {
    QTemporaryDir folder;
    const QString path = folder.filePath("params.txt");
    QVERIFY(writeFile(path, "[S]\r\nA=1\r\n"));
    const IniDocument document = IniDocument::fromText("[S]\nA=2\n");
    // A save over an existing file replaces its whole content: the old CR LF line ends are gone
    // and the new text ends its lines with LF.
    document.save(path);
    QCOMPARE(readFile(path), QByteArray("[S]\nA=2\n"));

    // A path under a plain file cannot be written, even by root.
    const QString blocked = path + "/neuron.ini";
    try {
        document.save(blocked);
        QFAIL("saved under a file");
    } catch (const velmora::FileError& error) {
        // The error carries the path and the reason separately, so the path can be compared
        // exactly while the reason, whose wording depends on the system, must only be present.
        QCOMPARE(QString::fromStdString(error.path()), blocked);
        QVERIFY(!error.reason().empty());
    }
    QCOMPARE(readFile(path), QByteArray("[S]\nA=2\n"));
    // QDir::Hidden makes the listing include dot files too, so a temporary file left behind by
    // either save would show up here.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"params.txt"});
}

QTEST_APPLESS_MAIN(TestIniDocument)
#include "test_ini_document.moc"
