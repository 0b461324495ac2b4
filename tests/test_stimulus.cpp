// The stimulus: disc and grating geometry, offsets, rotation, inversion.

#include "computations.h"
#include "geometry.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace velmora;

namespace {

// The cases below fill these fields by position, so changing their order would change the meaning
// of those cases. An empty pair of braces gives the disc of radius 36, centred 30 points above the
// middle.
struct StimulusCase {
    int type = 1;
    double radius = 36, xOffset = 0, yOffset = 30, angle = 0;
    int inverted = 0;
};

std::unique_ptr<ModelState> stimulusOf(const StimulusCase& c) {
    auto state = std::make_unique<ModelState>();
    state->StimulusType = c.type;
    state->RadiusOfStimulus = c.radius;
    state->StimulusXOffset = c.xOffset;
    state->StimulusYOffset = c.yOffset;
    state->StimulusRotationAngle = c.angle;
    // The radians follow from the angle just stored and must be ready before computeStimulus, or
    // the grating would be computed with an old rotation.
    deriveRotationRadians(*state);
    state->InvertedStimulus = c.inverted;
    computeStimulus(*state);
    return state;
}

double signal(const ModelState& state, int x, int y) {
    // Points are stored column by column: with a height of 500, point (250, 220) lies at index
    // 125220.
    return state.StimulusSignal[x * kFieldHeight + y];
}

// The lit runs among `count` points, as "first-last" pairs; signalAt(i) is point i's signal.
QString litRuns(int count, const std::function<double(int)>& signalAt) {
    QStringList runs;
    int start = -1;
    // The loop goes one step past the last point, where lit is false without asking for a signal.
    // That closes a run touching the edge, such as "431-499". Without lit points the result is an
    // empty string.
    for (int i = 0; i <= count; ++i) {
        const bool lit = i < count && signalAt(i) > 0;
        if (lit && start < 0) start = i;
        if (!lit && start >= 0) {
            runs << QStringLiteral("%1-%2").arg(start).arg(i - 1);
            start = -1;
        }
    }
    return runs.join(' ');
}

// The lit runs along one row, and down one column.
QString litColumns(const ModelState& state, int row) {
    return litRuns(kFieldWidth, [&](int x) { return signal(state, x, row); });
}
QString litRows(const ModelState& state, int column) {
    return litRuns(kFieldHeight, [&](int y) { return signal(state, column, y); });
}

} // namespace

// Qt Test keeps the column values as QVariants, so the type must be declared to the meta-type
// system, and this has to be done outside the namespaces.
Q_DECLARE_METATYPE(StimulusCase)

class StimulusTest : public QObject {
    Q_OBJECT
  private slots:
    void defaultDisc() {
        auto state = stimulusOf({});
        // Rows count downwards, so an offset of 30 puts the centre on row 250 - 30 = 220. The edge
        // belongs to the disc: 220 - 36 = 184 to 220 + 36 = 256.
        QCOMPARE(litRows(*state, 250), QString("184-256"));
        QCOMPARE(litColumns(*state, 220), QString("214-286"));
        QCOMPARE(state->StripeWidth, 72.0);
    }

    void offsetsAreFlooredAndPointUp_data() {
        QTest::addColumn<double>("xOffset");
        QTest::addColumn<double>("yOffset");
        QTest::addColumn<QString>("columns"); // on the stimulus centre row
        QTest::addColumn<int>("centreRow");
        // Rounding is downwards and not towards zero: -0.5 becomes -1 and the centre moves to
        // column 249, while 0.5 becomes 0 and leaves it on 250.
        QTest::newRow("-0.5 moves one column left") << -0.5 << 30.0 << "213-285" << 220;
        QTest::newRow("0.5 does not move") << 0.5 << 30.0 << "214-286" << 220;
        QTest::newRow("positive x moves right") << 10.0 << 30.0 << "224-296" << 220;
        QTest::newRow("positive y moves up") << 0.0 << 100.0 << "214-286" << 150;
    }
    void offsetsAreFlooredAndPointUp() {
        QFETCH(double, xOffset);
        QFETCH(double, yOffset);
        QFETCH(QString, columns);
        QFETCH(int, centreRow);
        auto state = stimulusOf({1, 36, xOffset, yOffset});
        QCOMPARE(litColumns(*state, centreRow), columns);
    }

    // The previews draw the disc in a box around the exact offsets, not the whole-pixel centre
    // the computation lights: a fraction of the offset and one of the radius can add up.
    void discBoxFollowsTheExactOffsets_data() {
        QTest::addColumn<double>("xOffset");
        QTest::addColumn<double>("yOffset");
        QTest::addColumn<double>("radius");
        QTest::addColumn<QList<int>>("box"); // left, top, right, bottom
        QTest::newRow("defaults") << 0.0 << 30.0 << 36.0 << QList<int>{214, 184, 286, 256};
        // Across, the centre 250.5 with radius 0.5 gives 250 to 251; from the whole-pixel centre
        // 250 the right side would stay at 250. Down, 249.5 gives 249 to 250.
        QTest::newRow("fractions add up to a whole pixel")
            << 0.5 << 0.0 << 0.5 << QList<int>{250, 249, 251, 250};
        QTest::newRow("negative fraction upwards")
            << 0.0 << -0.25 << 10.0 << QList<int>{240, 240, 260, 260};
        // Converting a double outside the int range is undefined, so the sides must be limited
        // first. The negative y offset points down, which is why top and bottom end at the maximum
        // as well.
        QTest::newRow("far away stops at the int range")
            << 1e12 << -1e12 << 5.0
            << QList<int>{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                          std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    }
    void discBoxFollowsTheExactOffsets() {
        QFETCH(double, xOffset);
        QFETCH(double, yOffset);
        QFETCH(double, radius);
        QFETCH(QList<int>, box);
        ModelState state;
        state.StimulusXOffset = xOffset;
        state.StimulusYOffset = yOffset;
        const DiscBox disc = stimulusDiscBox(state, radius);
        // The extra parentheses keep the commas inside the braces from being read as separators of
        // macro arguments.
        QCOMPARE((QList<int>{disc.left, disc.top, disc.right, disc.bottom}), box);
    }

    void gratings_data() {
        QTest::addColumn<StimulusCase>("grating");
        QTest::addColumn<QString>("alongRow10");
        QTest::addColumn<QString>("alongColumn10");
        // Column 10 lies in a dark stripe of the vertical grating.
        QTest::newRow("vertical stripes")
            << StimulusCase{.type = 2, .yOffset = 0} << "70-142 214-286 358-430"
            << "";
        // Inversion lights exactly the columns that were dark. Column 10 now lies in the run 0 to
        // 69, so all its rows are lit.
        QTest::newRow("inverted") << StimulusCase{.type = 2, .yOffset = 0, .inverted = 1}
                                  << "0-69 143-213 287-357 431-499"
                                  << "0-499";
    }
    void gratings() {
        QFETCH(StimulusCase, grating);
        QFETCH(QString, alongRow10);
        QFETCH(QString, alongColumn10);
        auto state = stimulusOf(grating);
        QCOMPARE(litColumns(*state, 10), alongRow10);
        QCOMPARE(litRows(*state, 10), alongColumn10);
    }

    // Rotated by 90 degrees the stripes lie horizontal around the centre row 220.
    void horizontalGrating() {
        auto state = stimulusOf({2, 36, 0, 30, 90, 0});
        for (int column : {0, 250, 499}) {
            // The stripe edges fall on rows 112, 184, 256 and 328. They are left out because the
            // cosine of 90 degrees is not exactly 0 in floating point, and a point on the edge may
            // fall on either side.
            for (int row = 185; row <= 255; ++row)
                QCOMPARE(signal(*state, column, row), 1.0);
            for (int row = 113; row <= 183; ++row)
                QCOMPARE(signal(*state, column, row), 0.0);
            for (int row = 257; row <= 327; ++row)
                QCOMPARE(signal(*state, column, row), 0.0);
        }
        QCOMPARE(litColumns(*state, 220), QString("0-499"));
    }

    // The discs are filled run by run; every point agrees with the point-by-point rule.
    void discRunsMatchEveryPoint_data() {
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("xOffset");
        QTest::addColumn<double>("yOffset");
        QTest::addColumn<int>("inverted");
        QTest::newRow("fractional radius") << 36.7 << 0.0 << 30.0 << 0;
        QTest::newRow("over the edge") << 80.0 << -230.0 << 240.5 << 1;
        QTest::newRow("larger than the field") << 600.0 << 12.0 << -3.0 << 0;
        // The centre lies on column 520, outside the field, but a radius of 40 still reaches back
        // to column 480.
        QTest::newRow("centre outside") << 40.0 << 270.0 << 0.0 << 0;
        // A point exactly 5 away must stay outside the disc, and is therefore lit here because of
        // the inversion. A run length rounded up to 5 would include it.
        QTest::newRow("radius just below a whole") << 4.9999999 << 0.0 << 0.0 << 1;
    }
    void discRunsMatchEveryPoint() {
        QFETCH(double, radius);
        QFETCH(double, xOffset);
        QFETCH(double, yOffset);
        QFETCH(int, inverted);
        auto state = stimulusOf({1, radius, xOffset, yOffset, 0, inverted});
        for (int x = 0; x < kFieldWidth; ++x)
            for (int y = 0; y < kFieldHeight; ++y)
                if (signal(*state, x, y) != stimulusSignalAt(*state, x, y))
                    QFAIL(qPrintable(QString("point (%1, %2) differs").arg(x).arg(y)));
    }

    void invertedDiscLightsTheCorners() {
        auto state = stimulusOf({1, 36, 0, 30, 0, 1});
        QCOMPARE(signal(*state, 0, 0), 1.0);
        QCOMPARE(signal(*state, 499, 499), 1.0);
        QCOMPARE(signal(*state, 250, 220), 0.0);
    }

    void discOfRadiusZeroLightsOnePoint() {
        auto state = stimulusOf({1, 0, 0, 0});
        double lit = 0;
        for (double s : state->StimulusSignal)
            lit += s;
        // Lit points hold 1 and the others 0, so the sum counts them. The edge belongs to the
        // disc, which leaves the centre point itself at radius 0.
        QCOMPARE(lit, 1.0);
        QCOMPARE(signal(*state, 250, 250), 1.0);
    }

    // A grating without width has no signal stripe instead of dividing by zero.
    void gratingOfWidthZero() {
        for (int inverted : {0, 1}) {
            auto state = stimulusOf({2, 0, 0, 0, 30, inverted});
            double lit = 0;
            for (double s : state->StimulusSignal)
                lit += s;
            QCOMPARE(lit, inverted ? double(kPointCount) : 0.0);
        }
    }

    void farOffsetsDoNotOverflow() {
        // The offsets lie far outside the int range, so they must be limited before they become
        // point indices. The disc then misses the field and no point is lit.
        auto state = stimulusOf({1, 36, 1e12, -1e12});
        double lit = 0;
        for (double s : state->StimulusSignal)
            lit += s;
        QCOMPARE(lit, 0.0);
    }
};

QTEST_APPLESS_MAIN(StimulusTest)
#include "test_stimulus.moc"
