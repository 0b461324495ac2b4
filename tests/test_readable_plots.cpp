// The plots as the window shows them on a projector: every text inside the picture, at least 12
// pixels high, none over another, with a title on both axes; the current run as thick as the kept
// ones. The pictures that files get stay as they are (the picture tests compare them).

#include "main_window.h"
#include "output_image.h"
#include "parameter_control.h"
#include "started_window.h"

#include <QPainter>
#include <QPushButton>
#include <QtTest>

using namespace velmora;
using velmora::testing::StartedWindow;

namespace {

// What is wrong with the texts of a readable plot, or nothing.
QString labelFaults(const std::vector<QRect>& boxes, std::size_t atLeast) {
    const QRect picture(0, 0, 500, 500);
    QStringList faults;
    if (boxes.size() < atLeast)
        faults << QStringLiteral("%1 texts, expected %2").arg(boxes.size()).arg(atLeast);
    const auto name = [](const QRect& box) {
        return QStringLiteral("(%1,%2 %3x%4)")
            .arg(box.x())
            .arg(box.y())
            .arg(box.width())
            .arg(box.height());
    };
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!picture.contains(boxes[i])) faults << name(boxes[i]) + " leaves the picture";
        if (boxes[i].height() < 12) faults << name(boxes[i]) + " is lower than 12 pixels";
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].intersects(boxes[j]))
                faults << name(boxes[i]) + " covers " + name(boxes[j]);
    }
    return faults.join(QLatin1String("; "));
}

std::vector<QRect> readableBoxes(VelmoraMainForm& window, ModelPicture plot) {
    std::vector<QRect> boxes;
    PlotStyle style;
    style.readable = true;
    style.labelBoxes = &boxes;
    QImage picture(500, 500, QImage::Format_RGB32);
    QPainter painter(&picture);
    window.stageHost().drawer().paintPlot(plot, painter, qRgb(255, 255, 0), style);
    return boxes;
}

void runExperiment(VelmoraMainForm& window) {
    window.findChild<QPushButton*>("CircularStimulusOfVariableRadiusExperimentButton")->click();
}

// The thinnest the curve's flat tail is drawn (columns 380 to 470, above the axis and its
// labels): the longest run of black pixels in each column, at its smallest.
int tailThickness(const QImage& image) {
    int thinnest = image.height();
    for (int x = 380; x <= 470; ++x) {
        int longest = 0, current = 0;
        for (int y = 0; y < 440; ++y) {
            current = image.pixel(x, y) == qRgb(0, 0, 0) ? current + 1 : 0;
            longest = std::max(longest, current);
        }
        thinnest = std::min(thinnest, longest);
    }
    return thinnest;
}

} // namespace

class TestReadablePlots : public QObject {
    Q_OBJECT

  private slots:
    // The default plots, a run over bins 10 to 30 and a comparison with a kept run.
    void labelsAreReadableAndApart_data() {
        QTest::addColumn<int>("begin");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("keep");
        QTest::newRow("default plots") << -1 << -1 << false;
        QTest::newRow("range 10 to 30") << 10 << 30 << false;
        QTest::newRow("kept run behind") << -1 << -1 << true;
    }
    void labelsAreReadableAndApart() {
        QFETCH(int, begin);
        QFETCH(int, end);
        QFETCH(bool, keep);
        StartedWindow started;
        VelmoraMainForm& window = *started.window;
        if (begin >= 0) {
            window.control(ParameterId::BeginBin).setPosition(begin);
            window.control(ParameterId::EndBin).setPosition(end);
        }
        runExperiment(window);
        if (keep) {
            window.findChild<QPushButton*>("KeepExperimentCurveButton")->click();
            window.control(ParameterId::DistanceToSoma).setPosition(24);
            window.control(ParameterId::DistanceToSoma).trackBarMouseUp();
            runExperiment(window);
        }
        window.stages().CalculatePeriStimulusTimeHistogramButtonClick(); // the run left it old
        // "0", the largest value, the switch-off time and the two titles; the experiment's
        // radius instead of the switch-off time, and its legend when a run is kept.
        const QString psth = labelFaults(readableBoxes(window, ModelPicture::PSTH), 5);
        QVERIFY2(psth.isEmpty(), qPrintable(psth));
        const QString experiment =
            labelFaults(readableBoxes(window, ModelPicture::Experiment), keep ? 6 : 5);
        QVERIFY2(experiment.isEmpty(), qPrintable(experiment));
    }

    // The window shows the readable plot and keeps the picture the files get; the current run
    // is drawn 2 pixels thick there, as the kept runs are.
    void windowShowsTheReadablePlot() {
        StartedWindow started;
        VelmoraMainForm& window = *started.window;
        window.pageControl()->setCurrentWidget(
            window.findChild<QWidget*>("CircularStimulusOfVariableRadiusExperimentTabSheet"));
        runExperiment(window);
        const OutputImage* image = window.outputImage();
        QCOMPARE(image->image(), window.pictures().ExperimentPicture);
        QVERIFY(image->shownImage() != image->image());
        QCOMPARE(tailThickness(image->image().convertToFormat(QImage::Format_RGB32)), 1);
        QCOMPARE(tailThickness(image->shownImage()), 2);
    }
};

QTEST_MAIN(TestReadablePlots)
#include "test_readable_plots.moc"
