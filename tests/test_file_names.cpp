// The extension a save command forces on the chosen file name.

#include "file_names.h"

#include <QtTest>

using namespace velmora;

// A table of names and results: each row gives the chosen name, the forced extension with its dot,
// and the name to be written. Only text is compared; no file is created.
class TestFileNames : public QObject {
    Q_OBJECT

  private slots:
    void withExtension_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension: appended") << "psth"
                                                << ".txt"
                                                << "psth.txt";
        QTest::newRow("other extension: replaced") << "psth.csv"
                                                   << ".txt"
                                                   << "psth.txt";
        QTest::newRow("same extension: kept") << "psth.txt"
                                              << ".txt"
                                              << "psth.txt";
        // Only the extension changes to the forced spelling; the name before it keeps its
        // capitals.
        QTest::newRow("upper-case extension: replaced") << "PSTH.TXT"
                                                        << ".txt"
                                                        << "PSTH.txt";
        QTest::newRow("dat becomes txt") << "/home/u/out.dat"
                                         << ".txt"
                                         << "/home/u/out.txt";
        QTest::newRow("jpeg becomes png") << "field.jpeg"
                                          << ".png"
                                          << "field.png";
        QTest::newRow("bmp becomes jpg") << "field.bmp"
                                         << ".jpg"
                                         << "field.jpg";
        QTest::newRow("only the last dot counts") << "plot.v2.final.bmp"
                                                  << ".png"
                                                  << "plot.v2.final.png";
        // A dot at the end counts as an empty extension and is replaced, so the result has one dot
        // and not "plot..png".
        QTest::newRow("trailing dot") << "plot."
                                      << ".png"
                                      << "plot.png";
        // The last dot of the whole path belongs to the folder. Cutting there would give
        // "/data/run.png", a file in another folder.
        QTest::newRow("dot in a folder name") << "/data/run.1/plot"
                                              << ".png"
                                              << "/data/run.1/plot.png";
        QTest::newRow("dots in folder and name") << "run.1/plot.jpg"
                                                 << ".bmp"
                                                 << "run.1/plot.bmp";
        // The dot that starts a name belongs to the name; taken as an extension, it would leave
        // "/tmp/.txt".
        QTest::newRow("leading dot is no extension") << "/tmp/.hidden"
                                                     << ".txt"
                                                     << "/tmp/.hidden.txt";
        QTest::newRow("leading dot, then an extension") << ".hidden.csv"
                                                        << ".txt"
                                                        << ".hidden.txt";
        // The second dot still belongs to the leading ones. Cutting at it would lose the name and
        // give "..txt".
        QTest::newRow("two leading dots") << "..psth"
                                          << ".txt"
                                          << "..psth.txt";
        // The dots of the parent folder are not part of the file name; cutting at the last one
        // would give "..png".
        QTest::newRow("relative folder") << "../plot"
                                         << ".png"
                                         << "../plot.png";
    }
    void withExtension() {
        QFETCH(QString, chosen);
        QFETCH(QString, extension);
        QFETCH(QString, written);
        // The namespace is needed here: inside the class, the plain name finds this test slot,
        // which takes no arguments, and hides the function under test.
        QCOMPARE(velmora::withExtension(chosen, extension), written);
    }
};

// Creates no application object at all, which is enough for a function that works on strings.
QTEST_APPLESS_MAIN(TestFileNames)
#include "test_file_names.moc"
