// The View menu: the colour-blind-safe palette of the pictures and the legend (velmora-cli draws
// the same pictures), the presentation zoom and the settings that remember both, and the window
// on a screen smaller than its layout.

#include "cli_run.h"
#include "main_window.h"
#include "output_image.h"
#include "palette.h"
#include "picture_difference.h"
#include "test_helpers.h"
#include "view_menu.h"
#include "view_settings.h"
#include "window_fixture.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace velmora;
using velmora::testing::readFile;
using velmora::testing::ScriptedDialogs;
using velmora::testing::writeFile;

namespace {

// Pixels of a picture in one colour.
int count(const QImage& image, QRgb colour) {
    int found = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) ++found;
    return found;
}

// Pixels that only the standard palette draws: pure green or pure red of any brightness.
int standardFieldPixels(const QImage& image) {
    int found = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Both tests need the other two channels at zero, so black, white, pure blue and
            // yellow (255, 255, 0) are not counted, while a dim (0, 40, 0) is.
            const bool green = qGreen(p) > 0 && qRed(p) == 0 && qBlue(p) == 0;
            const bool red = qRed(p) > 0 && qGreen(p) == 0 && qBlue(p) == 0;
            if (green || red) ++found;
        }
    return found;
}

} // namespace

// Every test works on a fresh home directory, and a window made by startedWindow() reads and
// writes its settings below it, so tests neither see each other's settings nor depend on the order
// they run in.
class TestView : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;

    // The place below XDG_DATA_HOME where the window keeps its settings; it has to match the path
    // the program builds itself, as the tests read that file directly.
    QString settingsPath() const { return m_home->filePath("Quillary/Velmora/neuron.ini"); }
    // Calls the timer's handler directly instead of waiting for the timer, so the pictures can be
    // compared as soon as this returns. The window owns the scripted dialogs and the caller owns
    // the window.
    std::unique_ptr<VelmoraMainForm> startedWindow() {
        auto window = std::make_unique<VelmoraMainForm>(std::make_unique<ScriptedDialogs>());
        window->Timer1Timer();
        return window;
    }
    // The action is a toggle: one trigger() turns the palette on, the next turns it off again.
    QAction* paletteAction(VelmoraMainForm& window) {
        return window.menuAction("MenuColourBlindSafePalette");
    }

  private slots:
    // QtTest calls this before each test function and each data row. The variable must be set
    // before a window or the command line looks up its settings; replacing m_home deletes the
    // previous directory.
    void init() {
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", m_home->path().toLocal8Bit());
    }

    void colourBlindPaletteRecoloursPicturesAndLegend() {
        auto window = startedWindow();
        // Deep copies, taken before the switch: the reference used below follows the window's
        // current pictures and could not serve as the standard ones.
        const QImage standardField = window->pictures().ReceptiveFieldPicture.copy();
        const QImage standardPsth = window->pictures().PSTHPicture.copy();
        // Without a yellow pixel to begin with, the counts compared below would agree at zero and
        // prove nothing.
        QVERIFY(count(standardPsth, qRgb(255, 255, 0)) > 0);

        paletteAction(*window)->trigger();
        const Pictures& pictures = window->pictures();
        QCOMPARE(standardFieldPixels(pictures.ReceptiveFieldPicture), 0);
        QCOMPARE(count(pictures.ReceptiveFieldPicture, qRgb(0, 0, 255)), 0);
        // Equal counts show that the colour was exchanged pixel for pixel: as many pixels have the
        // new colour as were blue before.
        QCOMPARE(count(pictures.ReceptiveFieldPicture, qRgb(240, 228, 66)),
                 count(standardField, qRgb(0, 0, 255)));
        // The centre is ON: full blue there.
        QCOMPARE(pictures.ReceptiveFieldPicture.pixel(250, 250), qRgb(0, 114, 178));
        QCOMPARE(count(pictures.PSTHPicture, qRgb(255, 255, 0)), 0);
        QCOMPARE(count(pictures.PSTHPicture, qRgb(86, 180, 233)),
                 count(standardPsth, qRgb(255, 255, 0)));
        QCOMPARE(window->findChild<QLabel*>("Label8")->text(), QStringLiteral("ON field (blue)"));
        QCOMPARE(window->findChild<QLabel*>("Label9")->text(),
                 QStringLiteral("OFF field (orange)"));

        // A stage run in the new palette draws in it too.
        window->stages().CalculatePeriStimulusTimeHistogramButtonClick();
        QCOMPARE(count(pictures.PSTHPicture, qRgb(255, 255, 0)), 0);

        paletteAction(*window)->trigger();
        QCOMPARE(window->findChild<QLabel*>("Label8")->text(), QStringLiteral("ON field (green)"));
        // An empty text from pictureDifference means that the pictures match, so switching back
        // has to restore both exactly, including the PSTH that was recomputed in the other
        // palette.
        QCOMPARE(pictureDifference(pictures.ReceptiveFieldPicture, standardField), QString());
        QCOMPARE(pictureDifference(pictures.PSTHPicture, standardPsth), QString());
    }

    // velmora-cli and the window draw the same colour-blind-safe pictures, the field recoloured
    // before the stimulus picture copies it.
    void commandLineDrawsTheWindowsPalette_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("picture");
        QTest::newRow("receptive field") << "receptive-field" << int(ModelPicture::ReceptiveField);
        QTest::newRow("stimulus") << "stimulus" << int(ModelPicture::Stimulus);
        QTest::newRow("psth") << "psth" << int(ModelPicture::PSTH);
    }
    void commandLineDrawsTheWindowsPalette() {
        QFETCH(QString, name);
        QFETCH(int, picture);
        auto window = startedWindow();
        paletteAction(*window)->trigger();
        const QString bmp = m_home->filePath("picture.bmp");
        const auto drawn = velmora::testing::runCli(
            {"picture", name, "--palette", "colour-blind-safe", "--output", bmp});
        QCOMPARE(drawn.exitCode, 0);
        const QImage shown = window->pictures().picture(static_cast<ModelPicture>(picture));
        // The file read back may have another pixel format than the window's picture, so it is
        // converted first and only the colours are compared.
        QCOMPARE(pictureDifference(QImage(bmp).convertToFormat(shown.format()), shown), QString());
    }

    void unknownPaletteIsRefused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        // Two ways to be refused: a palette name that does not exist, and a valid name given to a
        // command that draws no picture.
        QTest::newRow("misspelt") << QStringList{"picture", "psth", "--palette", "colourblind"}
                                  << QByteArray("unknown palette \"colourblind\"");
        QTest::newRow("not a picture") << QStringList{"psth", "--palette", "colour-blind-safe"}
                                       << QByteArray("--palette belongs to the picture command");
    }
    void unknownPaletteIsRefused() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        const QString output = m_home->filePath("refused.bmp");
        const auto refused = velmora::testing::runCli(arguments << "--output" << output);
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains(message), refused.err.constData());
        // The refusal has to come before any output is written, so that a failed call leaves no
        // file behind.
        QVERIFY(!QFileInfo::exists(output));
    }

    void viewIsRememberedInTheSettings() {
        {
            // The inner scope destroys this window before the next one starts, so the palette can
            // reach the second window only through the settings file that closing wrote.
            auto window = startedWindow();
            paletteAction(*window)->trigger();
            window->FormClose();
        }
        QVERIFY(readFile(settingsPath()).contains("[View]\nPalette=1\n"));
        auto window = startedWindow();
        QVERIFY(paletteAction(*window)->isChecked());
        // The picture is checked as well as the tick: a restored menu entry alone would not show
        // that the startup drawing used the palette.
        QCOMPARE(window->pictures().ReceptiveFieldPicture.pixel(250, 250), qRgb(0, 114, 178));
    }

    void defaultViewLeavesTheSettingsFileAlone() {
        { startedWindow()->FormClose(); }
        const QByteArray first = readFile(settingsPath());
        QVERIFY(!first.contains("[View]"));
        { startedWindow()->FormClose(); }
        // The second session starts with a file already there and has to leave it byte for byte as
        // it was.
        QCOMPARE(readFile(settingsPath()), first);
    }

    void storedViewIsRead_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("colourBlindSafe");
        QTest::addColumn<int>("zoom");
        QTest::newRow("absent") << QByteArray("[Stimulus]\nRadiusOfStimulus=5\n") << false << 100;
        // Section and keys in lower case are found too.
        QTest::newRow("both") << QByteArray("[view]\npalette=1\nzoom=150\n") << true << 150;
        // Well-formed numbers that are not among the choices, 7 and 130, give the defaults: the
        // standard palette and 100 percent.
        QTest::newRow("not a choice")
            << QByteArray("[View]\nPalette=7\nZoom=130\n") << false << 100;
        QTest::newRow("not a number") << QByteArray("[View]\nPalette=one\nZoom=\n") << false << 100;
    }
    void storedViewIsRead() {
        QFETCH(QByteArray, text);
        QFETCH(bool, colourBlindSafe);
        QFETCH(int, zoom);
        const QString path = m_home->filePath("view.ini");
        writeFile(path, text);
        const ViewSettings view = readViewSettings(path);
        QCOMPARE(view.colourBlindSafe, colourBlindSafe);
        QCOMPARE(view.zoomPercent, zoom);
    }

    void zoomIsStoredAndRestarts() {
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("Help"))->setObjectName("MenuHelp");
        int restarts = 0;
        // Starts from default settings; of the two callbacks only the second, which asks for the
        // restart, is given, and it just counts.
        ViewMenu menu(window, {}, {{}, [&] { ++restarts; }});
        window.findChild<QAction*>("MenuZoom150")->trigger();
        QCOMPARE(restarts, 1);
        QCOMPARE(menu.settings().zoomPercent, 150);
        window.findChild<QAction*>("MenuZoom150")->trigger();
        // Choosing the zoom already in force must not restart again, so the count stays at 1.
        QCOMPARE(restarts, 1);
        const QString path = m_home->filePath("zoom.ini");
        // An empty string reports that the settings were written.
        QCOMPARE(writeViewSettings(path, menu.settings()), std::string());
        QCOMPARE(readViewSettings(path).zoomPercent, 150);
        // View sits before Help.
        const QList<QAction*> menus = window.menuBar()->actions();
        QCOMPARE(menus.size(), 2);
        QCOMPARE(menus[0]->text(), QStringLiteral("&View"));
    }

    void presentationScaleKeepsTheDesktopFactor_data() {
        QTest::addColumn<QByteArray>("desktop");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<double>("scale");
        // The result is the desktop's factor times zoom / 100: 2 * 125 / 100 = 2.5. An empty or
        // unreadable factor counts as 1, so "big" with 200 gives 2.0.
        QTest::newRow("plain desktop") << QByteArray() << 150 << 1.5;
        QTest::newRow("doubled desktop") << QByteArray("2") << 125 << 2.5;
        QTest::newRow("broken factor") << QByteArray("big") << 200 << 2.0;
    }
    void presentationScaleKeepsTheDesktopFactor() {
        QFETCH(QByteArray, desktop);
        QFETCH(int, zoom);
        QFETCH(double, scale);
        QCOMPARE(presentationScale(desktop, zoom), scale);
    }

    void smallScreenScrollsToEveryControl() {
        auto window = startedWindow();
        window->show();
        window->resize(1000, 700);
        auto* area = window->findChild<QScrollArea*>("ClientScrollArea");
        // The scroll bar gets its range only when the resize has been laid out, so this keeps
        // processing events until there is something to scroll.
        QTRY_VERIFY(area->horizontalScrollBar()->maximum() > 0);
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        const QWidget* pages = window->pageControl();
        // The page control's rectangle in the viewport's coordinates, taken after scrolling; its
        // right edge must then lie inside the visible area.
        const QRect shown = QRect(pages->mapTo(area->viewport(), QPoint(0, 0)), pages->size());
        QVERIFY(area->viewport()->rect().right() >= shown.right());
    }

    // With the desktop scaled, the pictures are drawn pixel for pixel into whole blocks of the
    // screen, and files keep their 500 x 500 pixels.
    void scaledDesktopKeepsPicturesSharp() {
        auto window = startedWindow();
        window->show();
        const qreal ratio = window->devicePixelRatioF();
        // The block arithmetic below holds only for a ratio of exactly 2.
        if (ratio != 2) QSKIP("runs with QT_SCALE_FACTOR=2");
        // The grab is in device pixels, two per picture pixel in each direction, while image()
        // keeps its own 500 x 500.
        const QImage shown =
            window->outputImage()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage& picture = window->outputImage()->image();
        QCOMPARE(picture.size(), QSize(500, 500));
        // Sampling every seventh pixel keeps the number of comparisons small. d runs through the
        // four device pixels of a block: for x = 7, y = 14 and d = 3 the screen pixel (15, 29)
        // must equal picture pixel (7, 14). Smoothing would blend neighbours and fail at edges.
        for (int y = 0; y < 500; y += 7)
            for (int x = 0; x < 500; x += 7)
                for (int d = 0; d < 4; ++d)
                    QCOMPARE(shown.pixel(2 * x + d % 2, 2 * y + d / 2), picture.pixel(x, y));
    }
};

QTEST_MAIN(TestView)
#include "test_view.moc"
