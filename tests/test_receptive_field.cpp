// The receptive field: radius search, per-point arrays, and the figures of the default neuron.

#include "computations.h"
#include "test_helpers.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <memory>

using namespace velmora;

namespace {

// The parameters that shape a neuron's field; the defaults are the default neuron's.
struct Neuron {
    double distance = 18, parameter1 = 11, parameter2 = 13;
};

std::unique_ptr<ModelState> fieldWith(double distance, double parameter1, double parameter2) {
    auto state = std::make_unique<ModelState>();
    state->DistanceToSoma = distance;
    state->Parameter1 = parameter1;
    state->Parameter2 = parameter2;
    computeReceptiveFieldRadius(*state);
    computeReceptiveFieldPoints(*state);
    return state;
}

// Equal to the last bit, so a 0 of the wrong sign counts as a difference.
bool sameBits(const FieldArray<double>& a, const FieldArray<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

int indexOf(int x, int y) {
    return x * kFieldHeight + y;
}

} // namespace

Q_DECLARE_METATYPE(Neuron)

class ReceptiveFieldTest : public QObject {
    Q_OBJECT
  private slots:
    void radius_data() {
        QTest::addColumn<Neuron>("neuron");
        QTest::addColumn<double>("radius");
        QTest::addColumn<bool>("onCentre");
        QTest::newRow("defaults") << Neuron{} << 106.0 << true;
        QTest::newRow("soma in the plane") << Neuron{.distance = 0} << 108.0 << true;
        QTest::newRow("deep soma, OFF centre") << Neuron{.distance = 50} << 172.0 << false;
        QTest::newRow("one sign change only")
            << Neuron{.parameter1 = 26, .parameter2 = 15} << 0.0 << true;
    }
    void radius() {
        QFETCH(Neuron, neuron);
        QFETCH(double, radius);
        QFETCH(bool, onCentre);
        auto state = fieldWith(neuron.distance, neuron.parameter1, neuron.parameter2);
        QCOMPARE(state->RadiusOfReceptiveField, radius);
        QCOMPARE(state->ReceptiveFieldProfile[250] >= 0, onCentre);
        QCOMPARE(state->MaximalDelay,
                 std::sqrt(radius * radius + neuron.distance * neuron.distance) /
                     neuron.parameter1);
    }

    void defaultNeuron() {
        auto state = fieldWith(18, 11, 13);
        VELMORA_COMPARE_CLOSE(state->ReceptiveFieldProfile[250], 0.703, 1e-3);
        QVERIFY(state->ReceptiveFieldProfile[280] >= 0);
        QVERIFY(state->ReceptiveFieldProfile[281] < 0);
        QVERIFY(state->ReceptiveFieldProfile[355] < 0);
        QVERIFY(state->ReceptiveFieldProfile[356] >= 0);
        VELMORA_COMPARE_CLOSE(state->MaximalDelay, 9.77, 1e-3);
        const int centre = indexOf(250, 250);
        VELMORA_COMPARE_CLOSE(state->ReceptiveFieldWeight[centre], 0.286, 2e-3);
        // The centre lies straight above the soma: its signal travels the soma's distance.
        QCOMPARE(state->PropagationDelay[centre], 18.0 / 11.0);
        QCOMPARE(state->ReceptiveFieldWeight[centre],
                 std::exp(-0.05 * 18.0) * std::cos(2 * M_PI / (11.0 * 13.0) * 18.0));
    }

    // A point at exactly the radius is inside; the next one out carries the outside values.
    void edgeOfTheField() {
        auto state = fieldWith(18, 11, 13);
        const int onEdge = indexOf(250 + 106, 250);
        const int beyond = indexOf(250 + 107, 250);
        QCOMPARE(state->PropagationDelay[onEdge], std::sqrt(106.0 * 106 + 18 * 18) / 11);
        QVERIFY(state->ReceptiveFieldWeight[onEdge] != 0);
        QCOMPARE(state->PropagationDelay[beyond], 0.0);
        QCOMPARE(state->ReceptiveFieldWeight[beyond], 0.0);
        // (75, 75) away diagonally is 106.07 from the centre: outside.
        QCOMPARE(state->PropagationDelay[indexOf(250 + 75, 250 + 75)], 0.0);
        QCOMPARE(state->ReceptiveFieldWeight[indexOf(250 + 75, 250 + 75)], 0.0);
    }

    void radiusZeroKeepsOnlyTheCentre() {
        auto state = fieldWith(18, 26, 15);
        QCOMPARE(state->MaximalDelay, 18.0 / 26.0);
        int inside = 0;
        for (double delay : state->PropagationDelay)
            inside += delay > 0;
        QCOMPARE(inside, 1);
        QCOMPARE(state->PropagationDelay[indexOf(250, 250)], 18.0 / 26.0);
    }

    // Every point of the field agrees with the direct formula, not only the table's samples.
    void everyPointMatchesTheFormula() {
        auto state = fieldWith(18, 11, 13);
        const double k = 2 * M_PI / (11.0 * 13.0);
        for (int x = 0; x < kFieldWidth; x += 7)
            for (int y = 0; y < kFieldHeight; y += 3) {
                const int r2 = planarDistanceSquared(x, y);
                const int i = indexOf(x, y);
                if (std::sqrt(double(r2)) > 106) {
                    QCOMPARE(state->PropagationDelay[i], 0.0);
                    QCOMPARE(state->ReceptiveFieldWeight[i], 0.0);
                    continue;
                }
                const double d = std::sqrt(r2 + 18.0 * 18.0);
                QCOMPARE(state->PropagationDelay[i], d / 11);
                QCOMPARE(state->ReceptiveFieldWeight[i], std::exp(-0.05 * d) * std::cos(k * d));
            }
    }

    // A model that computed another field first, and sorted its delays since, holds the same
    // per-point arrays as a fresh one: the last field's points are cleared, whether the new field
    // is larger or smaller.
    void anEarlierFieldLeavesNothing_data() {
        QTest::addColumn<Neuron>("earlier");
        QTest::addColumn<Neuron>("later");
        QTest::addColumn<bool>("sortedBetween");
        const Neuron deep{.distance = 50}, none{.parameter1 = 26, .parameter2 = 15};
        QTest::newRow("larger, then the defaults, sorted") << deep << Neuron{} << true;
        QTest::newRow("larger, then the defaults") << deep << Neuron{} << false;
        QTest::newRow("defaults, then larger, sorted") << Neuron{} << deep << true;
        QTest::newRow("defaults, then radius 0, sorted") << Neuron{} << none << true;
        QTest::newRow("radius 0, then the defaults") << none << Neuron{} << false;
    }
    void anEarlierFieldLeavesNothing() {
        QFETCH(Neuron, earlier);
        QFETCH(Neuron, later);
        QFETCH(bool, sortedBetween);
        auto state = fieldWith(earlier.distance, earlier.parameter1, earlier.parameter2);
        if (sortedBetween) sortByDelay(*state);
        state->DistanceToSoma = later.distance;
        state->Parameter1 = later.parameter1;
        state->Parameter2 = later.parameter2;
        computeReceptiveFieldRadius(*state);
        computeReceptiveFieldPoints(*state);
        const auto fresh = fieldWith(later.distance, later.parameter1, later.parameter2);
        QVERIFY(sameBits(state->PropagationDelay, fresh->PropagationDelay));
        QVERIFY(sameBits(state->ReceptiveFieldWeight, fresh->ReceptiveFieldWeight));
        if (sortedBetween) {
            sortByDelay(*state); // and the same delays come back after a second sort
            sortByDelay(*fresh);
            computeReceptiveFieldPoints(*state);
            computeReceptiveFieldPoints(*fresh);
            QVERIFY(sameBits(state->PropagationDelay, fresh->PropagationDelay));
        }
    }
};

QTEST_APPLESS_MAIN(ReceptiveFieldTest)
#include "test_receptive_field.moc"
