// The field pictures: the colour of a receptive-field pixel, the blue ring, the stimulus overlay,
// the PSTH reset, and the two pixel access modes giving the same pictures.

#include "geometry.h"
#include "parameter_table.h"
#include "picture_difference.h"
#include "pictures.h"
#include "stages.h"
#include "support/picture_host.h"
#include "test_helpers.h"

#include <QtTest>

#include <cmath>
#include <memory>

using namespace velmora;

namespace {

// The values of linux_graphics_engine for the two modes. They also serve as array indices through
// mode - 1 in bothAccessModesDrawTheSamePictures, so they must stay 1 and 2.
constexpr int kDirect = 1;
constexpr int kCanvas = 2;

// One row for each pixel access mode.
void addAccessModeRows() {
    // The column name and type must match the QFETCH(int, mode) of each test that uses these rows.
    QTest::addColumn<int>("mode");
    QTest::newRow("direct") << kDirect;
    QTest::newRow("canvas") << kCanvas;
}

// The real chain, drawn by a PictureHost.
struct Chain {
    // Declared first because members are initialised in the order of declaration, and host and
    // stages both take *state. Destruction runs the other way, so the state outlives them.
    std::unique_ptr<ModelState> state = std::make_unique<ModelState>();
    PictureHost host{*state};
    Stages stages{*state, host};
    // A reference into the host's pictures, valid only while the chain lives; a picture kept
    // longer has to be copied.
    const QImage& field() const { return host.pictures().ReceptiveFieldPicture; }
    const QImage& stimulus() const { return host.pictures().StimulusPicture; }
};

QRgb rgb(int r, int g, int b) {
    return qRgb(r, g, b);
}
// Distance of a pixel from the field's centre, pixel (250, 250). With coordinates 0 to 499 the
// field reaches 250 pixels to the left and up but only 249 to the right and down, so (0, 0) is the
// farthest pixel.
double distanceOf(int x, int y) {
    return std::hypot(250.0 - x, 250.0 - y);
}

// qRgb sets the alpha to 255, as pixel() reports it for an RGB888 image, so whole values can be
// compared.
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kBlack = qRgb(0, 0, 0);

} // namespace

// Qt Test runs each private slot as a test, once for each row of the slot with the same name plus
// _data. The tests widen step by step: first the colour and ring functions alone, then single
// drawing calls on a hand-made state, then the real stages through Chain.
class PicturesTest : public QObject {
    Q_OBJECT
  private slots:
    void picturesAreCreatedOnceAtFieldSize() {
        Pictures pictures;
        for (const ModelPicture which : {ModelPicture::ReceptiveField, ModelPicture::Stimulus,
                                         ModelPicture::PSTH, ModelPicture::Experiment}) {
            const QImage& picture = pictures.picture(which);
            QCOMPARE(picture.size(), QSize(500, 500));
            QCOMPARE(picture.format(), QImage::Format_RGB888);
        }
        // Addresses are compared, not pixels: picture() must hand out the member itself, since a
        // copy with equal contents would not receive what is drawn later.
        QCOMPARE(&pictures.picture(ModelPicture::Stimulus), &pictures.StimulusPicture);
        QCOMPARE(&pictures.picture(ModelPicture::Experiment), &pictures.ExperimentPicture);
    }

    void receptiveFieldColour_data() {
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("distance");
        QTest::addColumn<QColor>("expected");
        // The field's radius is 106 in every row.
        QTest::newRow("ON half brightness") << 0.05 << 10.0 << QColor(0, 127, 0);
        // Brightness is proportional to the weight up to this point: 0.05 is half of 0.1, and half
        // of 255 is 127.5, expected as 127 with the fraction dropped.
        QTest::newRow("ON full at 0.1") << 0.1 << 10.0 << QColor(0, 255, 0);
        QTest::newRow("ON clamped above 0.1") << 0.7 << 10.0 << QColor(0, 255, 0);
        QTest::newRow("OFF half brightness") << -0.05 << 10.0 << QColor(127, 0, 0);
        QTest::newRow("OFF full at -0.1") << -0.1 << 10.0 << QColor(255, 0, 0);
        QTest::newRow("OFF clamped below -0.1") << -2.0 << 10.0 << QColor(255, 0, 0);
        QTest::newRow("zero weight inside is black") << 0.0 << 10.0 << QColor(0, 0, 0);
        // -0.0 compares equal to 0, so it must not count as an OFF weight on account of its sign
        // bit.
        QTest::newRow("negative zero is black") << -0.0 << 10.0 << QColor(0, 0, 0);
        // The ring covers distances from radius - 1 to radius + 1, both ends included, and wins
        // over the weight: this ON pixel would otherwise be full green.
        QTest::newRow("ring inner edge") << 0.1 << 105.0 << QColor(0, 0, 255);
        QTest::newRow("ring on the radius") << -0.1 << 106.0 << QColor(0, 0, 255);
        QTest::newRow("ring outer edge") << 0.0 << 107.0 << QColor(0, 0, 255);
        QTest::newRow("just inside the ring") << 0.1 << 104.99 << QColor(0, 255, 0);
        QTest::newRow("just outside the ring") << 0.0 << 107.01 << QColor(0, 0, 0);
    }
    void receptiveFieldColour() {
        QFETCH(double, weight);
        QFETCH(double, distance);
        QFETCH(QColor, expected);
        const Rgb colour = velmora::receptiveFieldColour(weight, distance, 106);
        QCOMPARE(QColor(colour.red, colour.green, colour.blue), expected);
    }

    // The direct path tests squared distances; for every pixel distance it must agree with the
    // ring test on the distance itself, also for radii that are not whole numbers.
    void ringSquaredDistancesMatchTheRingTest_data() {
        QTest::addColumn<double>("radius");
        QTest::newRow("0") << 0.0;
        QTest::newRow("0.5") << 0.5;
        QTest::newRow("1") << 1.0;
        QTest::newRow("default 106") << 106.0;
        // The ring runs from 105.3 to 107.3, whose squares are 11088.09 and 11513.29, so the whole
        // numbers 11089 to 11513 belong to it. Rounding a bound the wrong way shows up here.
        QTest::newRow("106.3") << 106.3;
        QTest::newRow("beyond the corners") << 400.0;
        QTest::newRow("corner distance") << std::sqrt(125000.0);
        // Distance 0 is 0.5 away from the radius and distance 1 is 1.5 away, so only the centre
        // pixel is on the ring.
        QTest::newRow("negative, ring still at the centre") << -0.5;
        QTest::newRow("negative, no ring") << -3.0;
        // Every comparison with NaN is false, so the expected ring is empty; for an infinite
        // radius it is empty too, as the difference is infinite.
        QTest::newRow("not a number") << std::nan("");
        QTest::newRow("infinite") << HUGE_VAL;
    }
    void ringSquaredDistancesMatchTheRingTest() {
        QFETCH(double, radius);
        const SquaredDistanceRange ring = ringSquaredDistances(radius);
        // 125000 is 250² + 250², the squared distance of the farthest pixel (0, 0). Every whole
        // number up to it is tried, including those that no pixel has.
        for (int r2 = 0; r2 <= 125000; ++r2) {
            const bool expected = std::fabs(std::sqrt(double(r2)) - radius) <= 1;
            if (ring.contains(r2) != expected)
                QFAIL(qPrintable(QString("r2 = %1: ring %2, expected %3")
                                     .arg(r2)
                                     .arg(ring.contains(r2))
                                     .arg(expected)));
        }
    }

    void defaultFieldHasTheRingBetween105And107() {
        Chain chain;
        QVERIFY(chain.stages.CreateNeuronButtonClick());
        QCOMPARE(chain.state->RadiusOfReceptiveField, 106.0);
        const QImage& field = chain.field();
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 500; ++x) {
                const double r = distanceOf(x, y);
                const bool ring = r >= 105 && r <= 107;
                // Tested in both directions: a missing ring pixel fails as well as a blue one
                // elsewhere.
                if ((field.pixel(x, y) == kBlue) != ring)
                    QFAIL(
                        qPrintable(QString("pixel (%1, %2) at distance %3").arg(x).arg(y).arg(r)));
                if (r > 107 && field.pixel(x, y) != kBlack)
                    QFAIL(qPrintable(QString("pixel (%1, %2) outside is not black").arg(x).arg(y)));
            }
        // The ON centre and the OFF surround are both there.
        QCOMPARE(field.pixel(250, 250), rgb(0, 255, 0));
        // 50 pixels above the centre the colour is red without any green, so the weight there is
        // negative.
        QCOMPARE(qGreen(field.pixel(250, 200)), 0);
        QVERIFY(qRed(field.pixel(250, 200)) > 0);
    }

    void radiusZeroLeavesTheCentreAndItsNeighboursBlue_data() { addAccessModeRows(); }
    void radiusZeroLeavesTheCentreAndItsNeighboursBlue() {
        QFETCH(int, mode);
        auto state = std::make_unique<ModelState>(); // every weight 0
        state->RadiusOfReceptiveField = 0;
        // Has to be set before the drawing call, where pixelAccess reads the state.
        state->linux_graphics_engine = mode;
        Pictures pictures;
        drawReceptiveFieldPicture(fieldWeights(*state), pictures.ReceptiveFieldPicture,
                                  pixelAccess(*state));
        const QImage& field = pictures.ReceptiveFieldPicture;
        int blue = 0;
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 500; ++x) {
                const QRgb pixel = field.pixel(x, y);
                QVERIFY(pixel == kBlue || pixel == kBlack);
                blue += pixel == kBlue;
            }
        // Only distances 0 and 1 lie within 1 of radius 0; the diagonal neighbours are at about
        // 1.41 and stay black. The count together with the five positions below rules out any
        // other blue pixel.
        QCOMPARE(blue, 5);
        for (const QPoint p : {QPoint(250, 250), QPoint(249, 250), QPoint(251, 250),
                               QPoint(250, 249), QPoint(250, 251)})
            QCOMPARE(field.pixel(p), kBlue);
    }

    void overlayBrightensLitPixelsOnly_data() { addAccessModeRows(); }
    void overlayBrightensLitPixelsOnly() {
        QFETCH(int, mode);
        auto state = std::make_unique<ModelState>();
        state->linux_graphics_engine = mode;
        Pictures pictures;
        QImage& field = pictures.ReceptiveFieldPicture;
        field.fill(Qt::black);
        // Pixel (x, 7) for x = 0..4, the arrays indexed column by column.
        const QRgb before[] = {rgb(0, 0, 0), rgb(0, 0, 255), rgb(0, 255, 0), rgb(127, 0, 0),
                               rgb(0, 90, 0)};
        // A lit pixel gains 200 in each channel, capped at 255: red 127 would become 327 and ends
        // at 255. The fifth pixel has signal 0 and keeps its colour.
        const QRgb after[] = {rgb(200, 200, 200), rgb(200, 200, 255), rgb(200, 255, 200),
                              rgb(255, 200, 200), rgb(0, 90, 0)};
        for (int x = 0; x < 5; ++x) {
            field.setPixel(x, 7, before[x]);
            state->StimulusSignal[x * 500 + 7] = x < 4 ? 1 : 0;
        }
        // Index 249998 is column 499, row 498. Read row by row, the same index would be pixel
        // (498, 499), which is why that one is checked below.
        state->StimulusSignal[499 * 500 + 498] = 1; // the far corner: another black pixel
        drawStimulusPicture(state->StimulusSignal, field, pictures.StimulusPicture,
                            pixelAccess(*state));
        const QImage& stimulus = pictures.StimulusPicture;
        for (int x = 0; x < 5; ++x)
            QCOMPARE(stimulus.pixel(x, 7), after[x]);
        QCOMPARE(stimulus.pixel(499, 498), rgb(200, 200, 200));
        QCOMPARE(stimulus.pixel(498, 499), kBlack); // transposed index stays unlit
        QCOMPARE(field.pixel(0, 7), kBlack);        // the field picture itself is untouched
    }

    // Both modes on the real chain, with the default neuron and a grating over another one. The
    // settings are applied as the window and the command line apply them, radians and all; a
    // rotated grating must differ from the same grating unrotated.
    void bothAccessModesDrawTheSamePictures_data() {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<bool>("rotated");
        QTest::newRow("default") << QStringList() << false;
        QTest::newRow("inverted rotated grating") << QStringList{"DistanceToSoma=40",
                                                                 "Parameter1=7",
                                                                 "Parameter2=9",
                                                                 "StimulusType=2",
                                                                 "StimulusRotationAngle=30",
                                                                 "InvertedStimulus=1",
                                                                 "RadiusOfStimulus=12"}
                                                  << true;
    }
    void bothAccessModesDrawTheSamePictures() {
        QFETCH(QStringList, settings);
        // Returns false on failure instead of using QVERIFY, whose plain return does not fit a
        // lambda with a bool result; the callers wrap the call in QVERIFY.
        QFETCH(bool, rotated);
        // Field and stimulus picture of the chain in one access mode.
        const auto draw = [](int mode, const QStringList& applied, QImage(&out)[2]) {
            Chain chain;
            chain.state->linux_graphics_engine = mode;
            for (const QString& setting : applied) {
                const QStringList parts = setting.split('=');
                const ParameterInfo* parameter = findParameter(parts[0].toStdString());
                if (!parameter) return false;
                parameter->setValue(*chain.state, parts[1].toDouble());
            }
            // Both calls come after the last setting: the radians are derived from the angle, so
            // deriving them earlier would leave the grating with the old rotation.
            sanitiseParameters(*chain.state);
            deriveRotationRadians(*chain.state);
            if (!chain.stages.CreateStimulusButtonClick()) return false;
            // Deep copies, because the chain and its pictures are destroyed when the lambda
            // returns.
            out[0] = chain.field().copy();
            out[1] = chain.stimulus().copy();
            return true;
        };
        // First index: mode - 1; second index: 0 for the field, 1 for the stimulus picture.
        QImage pictures[2][2];
        for (const int mode : {kDirect, kCanvas})
            QVERIFY(draw(mode, settings, pictures[mode - 1]));
        // Without this, two modes that both failed to draw the stimulus would still agree with
        // each other.
        QVERIFY(pictures[0][0] != pictures[0][1]); // the stimulus shows on the picture
        for (int which = 0; which < 2; ++which) {
            const QString difference =
                velmora::pictureDifference(pictures[0][which], pictures[1][which]);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
        if (rotated) {
            QImage unrotated[2];
            // Settings are applied in order, so the appended angle 0 replaces the earlier 30 and
            // everything else stays the same.
            QVERIFY(draw(kDirect, settings + QStringList{"StimulusRotationAngle=0"}, unrotated));
            QVERIFY2(unrotated[1] != pictures[0][1], "the grating was drawn without its rotation");
        }
    }

    void fieldAndStimulusStagesWhitenThePsthPicture() {
        Chain chain;
        QVERIFY(chain.stages.CalculatePeriStimulusTimeHistogramButtonClick());
        const QImage& psth = chain.host.pictures().PSTHPicture;
        // Shows that the histogram was drawn first; otherwise a picture that had been white from
        // the start would pass the check at the end.
        QCOMPARE(psth.pixel(100, 364), kBlack); // the plot is there
        QVERIFY(chain.stages.CreateNeuronButtonClick());
        // Same size and format as the model's pictures, since images that differ in these do not
        // compare equal.
        QImage white(500, 500, QImage::Format_RGB888);
        white.fill(Qt::white);
        QCOMPARE(psth, white);
    }
};

QTEST_MAIN(PicturesTest)
#include "test_pictures.moc"
