// The programs and the display: velmora-cli draws pictures without one, whatever DISPLAY says,
// and the window without a reachable display says so in one line instead of aborting.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The environment of this process with the display replaced. The two variables removed first could
// lead Qt to another platform and bypass DISPLAY; an empty text removes DISPLAY rather than
// setting it to nothing.
QProcessEnvironment withDisplay(const QString& display) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("WAYLAND_DISPLAY");
    if (display.isEmpty())
        environment.remove("DISPLAY");
    else
        environment.insert("DISPLAY", display);
    return environment;
}

} // namespace

class TestDisplay : public QObject {
    Q_OBJECT
  private slots:
    // Rows shared by both tests, whose own _data slots call this one. Qt Test does not run a slot
    // ending in _data as a test.
    void displays_data() {
        QTest::addColumn<QString>("display");
        QTest::newRow("a display nobody serves") << ":55";
        QTest::newRow("no display set") << "";
    }

    void pictureNeedsNoDisplay_data() { displays_data(); }
    void pictureNeedsNoDisplay() {
        QFETCH(QString, display);
        QTemporaryDir folder;
        const QString output = folder.filePath("psth.png");
        QProcess process;
        process.setProcessEnvironment(withDisplay(display));
        process.start(VELMORA_CLI, {"picture", "psth", "--output", output});
        QVERIFY(process.waitForFinished(60000));
        // An aborted process ends as CrashExit, so this is checked before the exit code, which has
        // no meaning after a crash.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        // A missing or unreadable file gives a null image of width 0, so the width also proves
        // that a picture was written.
        QVERIFY(QImage(output).width() == 500);
    }

#ifdef VELMORA_APP
    void windowWithoutDisplay_data() {
        displays_data();
    }
    // Expects an orderly end with exit code 1 and exactly one line on standard error. A window
    // that opened after all would keep running and fail the wait of 60 seconds.
    void windowWithoutDisplay() {
        QFETCH(QString, display);
        QTemporaryDir home;
        QProcessEnvironment environment = withDisplay(display);
        environment.insert("XDG_DATA_HOME", home.path()); // no settings file of the user's
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(VELMORA_APP, {});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        const QByteArray error = process.readAllStandardError();
        QCOMPARE(error.count('\n'), 1);
        QVERIFY2(error.startsWith("velmora: ") && error.contains("display"), error.constData());
    }
#endif
};

// The tests need an application object for QProcess but no GUI, so the test program itself runs
// without a display.
QTEST_GUILESS_MAIN(TestDisplay)
#include "test_display.moc"
