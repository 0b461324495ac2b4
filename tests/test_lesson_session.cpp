// The lesson session's contract: what a lesson shows after each situation a student meets (a
// value changed after a run, a stopped run, a kept run, a refused value, a field of radius 0),
// checked once here; the faces show that they display what the session holds.

#include "lesson_session.h"
#include "parameter_table.h"

#include <QtTest>

#include <cstring>

using namespace velmora;

namespace {

// Runs one action on the session: "run", "stop K" (a run stopped after K radii), "set KEY=VALUE",
// "keep", "clear", "psth".
void act(LessonSession& session, const QString& action) {
    // The verb is the part before the first blank and the argument is everything after it. "keep"
    // alone gives an empty argument.
    const QString verb = action.section(' ', 0, 0);
    const QString argument = action.section(' ', 1);
    if (verb == "run") {
        session.runExperiment();
    } else if (verb == "stop") {
        const int after = argument.toInt();
        int steps = 0;
        ExperimentControl control;
        // The session asks this during the run, and the answer turns true at the call numbered
        // "after": with "stop 5" the fifth question ends the run, which leaves five computed
        // radii. The lambda refers to locals of this branch, so the control must not be used after
        // it.
        control.stopRequested = [&] { return ++steps >= after; };
        session.runExperiment(control);
    } else if (verb == "set") {
        const ParameterInfo* info = findParameter(argument.section('=', 0, 0).toStdString());
        // Leaves before the null pointer is used when a row misspells a key. The return ends only
        // this helper, but the test is already marked as failed.
        QVERIFY2(info, qPrintable(action));
        session.setValue(info->id, argument.section('=', 1).toDouble());
    } else if (verb == "keep") {
        session.keepRun();
    } else if (verb == "clear") {
        session.clearKeptRuns();
    } else if (verb == "psth") {
        session.psth();
    } else {
        QFAIL(qPrintable("unknown action " + action));
    }
}

// A missing message becomes an empty text, so a row can state "no message" and a message's wording
// in the same column.
QString text(const std::optional<SessionMessage>& message) {
    return message ? QString::fromStdString(englishText(*message)) : QString();
}

} // namespace

class LessonSessionTest : public QObject {
    Q_OBJECT

  private slots:
    // Each row is a list of actions on a fresh session, followed by what the session must show
    // afterwards. The counts and wordings rest on the default parameters, for instance 106 radii
    // for a whole run and a distance to soma of 18, so changing a default changes many rows.
    void situations_data() {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<int>("computed");     // radii of the last run; -1: no run
        QTest::addColumn<int>("radii");        // the radii a whole run computes
        QTest::addColumn<QString>("outdated"); // the note, empty while current
        QTest::addColumn<bool>("metrics");
        QTest::addColumn<QString>("noMetrics");
        QTest::addColumn<QString>("progress");
        QTest::addColumn<int>("kept");
        QTest::addColumn<bool>("canKeep");
        QTest::addColumn<QString>("refusal");

        const QString none;
        // With -1 for "no run" the test stops after the kept count, canKeep and the refusal. The
        // other columns of this row are placeholders and are not compared.
        QTest::newRow("before any run")
            << QStringList{} << -1 << 0 << none << false << none << none << 0 << false << none;
        QTest::newRow("a whole run") << QStringList{"run"} << 106 << 106 << none << true << none
                                     << none << 0 << true << none;
        // The note names the value the run was computed with, 18, not the 24 now set. The metrics
        // and the right to keep the run stay although it is outdated.
        QTest::newRow("a value changed after the run")
            << QStringList{"run", "set DistanceToSoma=24"} << 106 << 106
            << "Computed for Distance to soma 18 — run again" << true << none << none << 0 << true
            << none;
        // Being outdated is judged by comparing values, not by remembering that something was
        // changed, so setting 24 and then 18 clears the note.
        QTest::newRow("changed and changed back")
            << QStringList{"run", "set DistanceToSoma=24", "set DistanceToSoma=18"} << 106 << 106
            << none << true << none << none << 0 << true << none;
        QTest::newRow("the stimulus moved: every run sets it itself")
            << QStringList{"run", "set RadiusOfStimulus=80", "set StimulusXOffset=-40"} << 106
            << 106 << none << true << none << none << 0 << true << none;
        QTest::newRow("a value the legend does not name")
            << QStringList{"run", "set linux_graphics_engine=2"} << 106 << 106
            << "Computed for other parameters — run again" << true << none << none << 0 << true
            << none;
        // A partial run still counts as a run and may be kept, but it yields no metrics. The
        // reason for that and the progress are two separate messages.
        QTest::newRow("a run stopped after five radii")
            << QStringList{"stop 5"} << 5 << 106 << none << false
            << "No tuning metrics: the run stopped at radius 5 of 106."
            << "Stopped at radius 5 of 106" << 0 << true << none;
        QTest::newRow("a stopped run, then a whole one")
            << QStringList{"stop 5", "run"} << 106 << 106 << none << true << none << none << 0
            << true << none;
        // The second "keep" adds nothing, because canKeep stays false until another run is made.
        QTest::newRow("a kept run is kept once")
            << QStringList{"run", "keep", "keep"} << 106 << 106 << none << true << none << none << 1
            << false << none;
        QTest::newRow("a new run can be kept again")
            << QStringList{"run", "keep", "set TimeScale=0.5", "run"} << 106 << 106 << none << true
            << none << none << 1 << true << none;
        // Seven runs are each followed by "keep", but the count stops at six. canKeep is false
        // here because the store is full, although the seventh run was not kept.
        QTest::newRow("six kept runs at most")
            << QStringList{"run",  "keep", "run",  "keep", "run",  "keep", "run",
                           "keep", "run",  "keep", "run",  "keep", "run",  "keep"}
            << 106 << 106 << none << true << none << none << 6 << false << none;
        // Clearing empties the store but does not make the same run available for keeping again.
        QTest::newRow("clearing the kept runs")
            << QStringList{"run", "keep", "clear"} << 106 << 106 << none << true << none << none
            << 0 << false << none;
        // Begin 40 and end 40 enclose no bins. The refused run leaves the earlier 106 radii in
        // place, so the view shows both a refusal and a note naming the old range, 0 to 30.
        QTest::newRow("a range without bins is refused, the last run stays")
            << QStringList{"run",
                           "set begin_PSTH_circular_stimulus_of_variable_radius_experiment=40",
                           "set end_PSTH_circular_stimulus_of_variable_radius_experiment=40", "run"}
            << 106 << 106 << "Computed for Begin bin 0, End bin 30 — run again" << true << none
            << none << 0 << true
            << "The experiment was not run: the PSTH range to average must end above its "
               "beginning (begin from 40, end at 40).";
        // The experiment ran but had no radius to compute, so there is a view with 0 radii, unlike
        // the -1 of a session that never ran. An empty run cannot be kept.
        QTest::newRow("a field of radius 0 has nothing to run")
            << QStringList{"set Parameter1=26", "run"} << 0 << 0 << none << false
            << "No tuning metrics: the experiment computed no stimulus radius." << none << 0
            << false << none;
    }

    void situations() {
        QFETCH(QStringList, actions);
        LessonSession session;
        for (const QString& action : actions)
            act(session, action);

        const std::optional<ExperimentView> run = session.experiment();
        QFETCH(int, computed);
        QCOMPARE(run ? run->computed() : -1, computed);
        QFETCH(int, kept);
        QCOMPARE(int(session.keptRuns().size()), kept);
        QFETCH(bool, canKeep);
        QCOMPARE(session.canKeep(), canKeep);
        QFETCH(QString, refusal);
        QCOMPARE(text(session.experimentRefusal()), refusal);
        // Everything below reads the view, which does not exist without a run.
        if (!run) return;
        QFETCH(int, radii);
        QCOMPARE(run->radii, radii);
        QFETCH(QString, outdated);
        QCOMPARE(text(run->outdated), outdated);
        QFETCH(bool, metrics);
        QCOMPARE(run->metrics.has_value(), metrics);
        QFETCH(QString, noMetrics);
        QCOMPARE(text(run->noMetrics), noMetrics);
        QFETCH(QString, progress);
        QCOMPARE(text(run->progress), progress);
    }

    // The session's run is the chain's own, to the last bit.
    void runIsTheChains() {
        LessonSession session;
        session.setValue(ParameterId::DistanceToSoma, 24);
        const ExperimentResult& mine = session.runExperiment();
        // A second, independent simulation gets the same parameter values as the session, so any
        // extra step the session added to the computation would show as a difference.
        Simulation simulation;
        const ExperimentResult reference = simulation.experiment(session.values());
        // The sizes must agree before the bytes are compared, or memcmp could read past the
        // shorter array.
        QCOMPARE(mine.averages.size(), reference.averages.size());
        // Comparing bytes is stricter than comparing doubles with a tolerance: even a difference
        // in the last bit, or 0.0 against -0.0, fails.
        QVERIFY(std::memcmp(mine.averages.data(), reference.averages.data(),
                            mine.averages.size() * sizeof(double)) == 0);
        QCOMPARE(session.experiment()->metrics->PreferredRadius, 27);
    }

    // The PSTH follows the values, says what the chain said, and the field it found becomes the
    // session's: a changed neuron outdates a run through its field's radius too.
    void psthAndItsMessages() {
        LessonSession session;
        QVERIFY(session.psth().computed());
        QVERIFY(session.psthMessages().empty());
        // A stimulus of radius 2 moved to 240 still gives a computed PSTH, but with a message.
        // Exactly one is expected, without arguments, so an extra one fails too.
        session.setValue(ParameterId::StimulusYOffset, 240);
        session.setValue(ParameterId::RadiusOfStimulus, 2);
        QVERIFY(session.psth().computed());
        const std::vector<SessionMessage> coverage = {{SessionMessageId::Coverage, {}}};
        QVERIFY(session.psthMessages() == coverage);

        // Zero is refused by the model itself. The PSTH then counts as not computed, and the
        // model's own sentence comes first among the messages.
        session.setValue(ParameterId::Parameter1, 0);
        QVERIFY(!session.psth().computed());
        QCOMPARE(session.psthMessages().front().id, SessionMessageId::ModelSentence);
        QVERIFY(
            englishText(session.psthMessages().front()).starts_with("Parameter #1 must not be 0"));
    }

    void separatorOfTheNotes() {
        LessonSession session;
        session.setDecimalSeparator(',');
        session.runExperiment();
        // Changing the value after the run brings up the note, which shows the run's value, 0.05,
        // written with the session's separator as "0,05".
        session.setValue(ParameterId::ExponentialDecay, 0.07);
        QCOMPARE(text(session.experiment()->outdated),
                 QString("Computed for Dendritic attenuation 0,05 — run again"));
    }

    void messagesPutInTheirArguments() {
        QCOMPARE(englishText({SessionMessageId::StoppedAt, {"3", "9"}}),
                 std::string("Stopped at radius 3 of 9"));
        // An argument is inserted as it is: a "%1" inside it must not be taken for a placeholder
        // and filled again.
        QCOMPARE(englishText({SessionMessageId::ModelSentence, {"100% of %1"}}),
                 std::string("100% of %1"));
        // Placeholders without an argument turn into nothing, which leaves the two blanks in a
        // row.
        QCOMPARE(englishText({SessionMessageId::StoppedAt, {}}),
                 std::string("Stopped at radius  of "));
    }
};

QTEST_MAIN(LessonSessionTest)
#include "test_lesson_session.moc"
