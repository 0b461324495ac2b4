// The stimulus dragged with the mouse on the window's output image: the pointer events reach the
// drag, the preview lands in the output image and the release recomputes the stimulus picture.

#include "dialogs.h"
#include "main_window.h"
#include "output_image.h"
#include "window_fixture.h"

#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace velmora;

namespace {

QRgb pixel(const QImage& image, QPoint at) {
    return image.pixel(at) & RGB_MASK;
}

const QRgb kWhite = qRgb(255, 255, 255) & RGB_MASK;

} // namespace

class OutputImageDragTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    std::unique_ptr<VelmoraMainForm> m_window;

    OutputImage* image() const { return m_window->outputImage(); }
    Qt::CursorShape cursor() const { return image()->cursor().shape(); }

  private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
    }

    void init() {
        m_window = std::make_unique<VelmoraMainForm>(
            std::make_unique<velmora::testing::ScriptedDialogs>());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->Timer1Timer();
    }

    void cleanup() { m_window.reset(); }

    void dragOnTheStimulusPage() {
        m_window->pageControl()->setCurrentWidget(
            m_window->findChild<QWidget*>(QStringLiteral("StimulusTabSheet")));
        const QImage field = m_window->pictures().ReceptiveFieldPicture.copy();

        // Tracked without a button: the cursor tells what a drag would do.
        QTest::mouseMove(image(), QPoint(280, 220));
        QCOMPARE(cursor(), Qt::SizeHorCursor);
        QTest::mouseMove(image(), QPoint(250, 220));
        QCOMPARE(cursor(), Qt::SizeAllCursor);

        QTest::mousePress(image(), Qt::LeftButton, {}, QPoint(250, 220));
        QTest::mouseMove(image(), QPoint(300, 150));
        QVERIFY(m_window->stimulusDrag().dragState().MoveInProgress);
        // The white disc follows the pointer on a copy of the field picture.
        QCOMPARE(pixel(image()->image(), QPoint(300, 150)), kWhite);
        QCOMPARE(pixel(image()->image(), QPoint(300, 120)), kWhite);
        QCOMPARE(m_window->pictures().ReceptiveFieldPicture, field);

        QTest::mouseRelease(image(), Qt::LeftButton, {}, QPoint(300, 150));
        QCOMPARE(m_window->state().StimulusXOffset, 50.0);
        QCOMPARE(m_window->state().StimulusYOffset, 100.0);
        QCOMPARE(m_window->control(ParameterId::StimulusXOffset).edit()->text(),
                 QStringLiteral("50"));
        QCOMPARE(m_window->control(ParameterId::StimulusYOffset).trackBar()->value(), 100);
        QCOMPARE(cursor(), Qt::ArrowCursor);
        QVERIFY(!m_window->stimulusDrag().dragState().MoveStimulusMode);
        // The stimulus stage ran and showed its new picture.
        QCOMPARE(image()->image().convertToFormat(QImage::Format_RGB888),
                 m_window->pictures().StimulusPicture.convertToFormat(QImage::Format_RGB888));
    }

    // The receptive field's page shows the field too: the stimulus is dragged there as well.
    void dragOnTheReceptiveFieldPage() {
        m_window->pageControl()->setCurrentWidget(
            m_window->findChild<QWidget*>(QStringLiteral("ReceptiveFieldTabSheet")));
        QTest::mouseMove(image(), QPoint(280, 220)); // on the rim
        QCOMPARE(cursor(), Qt::SizeHorCursor);
        QTest::mouseMove(image(), QPoint(250, 220));
        QCOMPARE(cursor(), Qt::SizeAllCursor);
        QTest::mousePress(image(), Qt::LeftButton, {}, QPoint(250, 220));
        QTest::mouseMove(image(), QPoint(300, 150));
        QCOMPARE(pixel(image()->image(), QPoint(300, 150)), kWhite);
        QTest::mouseRelease(image(), Qt::LeftButton, {}, QPoint(300, 150));
        QCOMPARE(m_window->state().StimulusXOffset, 50.0);
        QCOMPARE(m_window->state().StimulusYOffset, 100.0);
    }

    void otherPagesIgnoreThePointer_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("PSTH") << "PSTHTabSheet";
        QTest::newRow("experiment") << "CircularStimulusOfVariableRadiusExperimentTabSheet";
        QTest::newRow("about") << "AboutTabSheet";
    }

    // A click on a plot moves nothing, even with a move armed on the stimulus page just before
    // (the pointer rested inside the disc, then the page changed by keyboard).
    void otherPagesIgnoreThePointer() {
        QFETCH(QString, page);
        m_window->pageControl()->setCurrentWidget(
            m_window->findChild<QWidget*>(QStringLiteral("StimulusTabSheet")));
        QTest::mouseMove(image(), QPoint(280, 220));
        QTest::mouseMove(image(), QPoint(250, 220));
        QVERIFY(m_window->stimulusDrag().dragState().MoveStimulusMode);
        m_window->pageControl()->setCurrentWidget(m_window->findChild<QWidget*>(page));
        const QImage shown = image()->image();
        const QImage psth = m_window->pictures().PSTHPicture.copy();

        QTest::mousePress(image(), Qt::LeftButton, {}, QPoint(300, 150));
        QTest::mouseMove(image(), QPoint(310, 160));
        QCOMPARE(image()->image(), shown);
        QTest::mouseRelease(image(), Qt::LeftButton, {}, QPoint(310, 160));
        QCOMPARE(cursor(), Qt::ArrowCursor);
        QVERIFY(!m_window->stimulusDrag().dragState().MoveStimulusMode &&
                !m_window->stimulusDrag().dragState().ResizeStimulusMode);
        QCOMPARE(m_window->state().StimulusXOffset, 0.0);
        QCOMPARE(m_window->state().StimulusYOffset, 30.0);
        QCOMPARE(image()->image(), shown);
        QCOMPARE(m_window->pictures().PSTHPicture, psth);
    }
};

QTEST_MAIN(OutputImageDragTest)
#include "test_output_image_drag.moc"
