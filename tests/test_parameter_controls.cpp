// The parameter-control pair beyond its edit box: the track bar's position and markers, the
// change handling, the mouse release and the settling of keys and the wheel, driven through a
// stand-in window with keys and mouse clicks.

#include "control_fixture.h"

#include <QtTest>

#include <numbers>

using namespace velmora;
using namespace velmora::testing;

// Moves the track bars by program, mouse, keys and wheel and checks what follows in the model
// state, the edit box and the host, which records stages, previews, messages and bin lines. A move
// writes the model and the box at once; computing a stage comes later, at the mouse release or,
// after keys and the wheel, once settle() has let the event loop run. Each test builds its own
// ControlFixture, so no value or recorded call passes from one test or row to the next. The last
// tests check that a lost widget is named and that exactly the listed parameter rows have a pair.
class ParameterControlTest : public QObject {
    Q_OBJECT

  private slots:
    // QtTest finds a data function by its name: the test's name plus _data. The test then runs
    // once per row, and its QFETCH names and types must match the columns, so rename or retype
    // both together.
    void positionForValue_data();
    void positionForValue();
    void draggingPreviewsAndReleaseRunsTheStage();
    void mouseReleaseRunsTheRowsStage_data();
    void mouseReleaseRunsTheRowsStage();
    void arrowKeysOnTheTrackBarRecomputeOnceSettled();
    void keysAndWheelRecomputeOnceSettled_data();
    void keysAndWheelRecomputeOnceSettled();
    void keysDuringAMouseDragLeaveItToTheRelease();
    void binTrackBarDrawsMarkers();
    void newRangeMovesWithoutChangeHandling();
    void rotationRadiansFollowTheAngle();
    void missingWidgetsAreNamed_data();
    void missingWidgetsAreNamed();
    void onlyTheRowsHavePairs();
};

// A position is the value times the row's scale, floored and held to the track bar's range; "back"
// is what the model holds after the move. For 0.0001 on the time scale, 0.0001 * 1000 = 0.1 floors
// to 0, is raised to the minimum 1 and comes back as 0.001.
void ParameterControlTest::positionForValue_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("back");

    // The product is a double before the floor: 0.3 * 1000 is exactly 300.
    QTest::newRow("time scale 0.3") << QString::fromUtf8(kTimeScale) << 0.3 << 300 << 0.3;
    QTest::newRow("decay 0.05") << QString::fromUtf8(kDecay) << 0.05 << 50 << 0.05;
    // Cutting the fraction off would give 0 here; the floor gives -1.
    QTest::newRow("negative fraction floors down")
        << QString::fromUtf8(kXOffset) << -0.5 << -1 << -1.0;
    // The limit has to apply while the number is still a double, because converting 1e300 to int
    // is undefined in C++.
    QTest::newRow("beyond the int range") << QString::fromUtf8(kXOffset) << 1e300 << 250 << 250.0;
    QTest::newRow("below the minimum") << QString::fromUtf8(kTimeScale) << 0.0001 << 1 << 0.001;
}

// The value read back is the one the change handling derived from the new position, not the one
// passed in, so -0.5 comes back as -1.
void ParameterControlTest::positionForValue() {
    QFETCH(QString, key);
    QFETCH(double, value);
    QFETCH(int, position);
    QFETCH(double, back);

    ControlFixture f;
    const std::string k = keyOf(key);
    f.put(k, 0.5); // somewhere else first, so the move is a change
    f.control(k).setPositionForValue(value);
    QCOMPARE(f.trackBar(k)->value(), position);
    QCOMPARE(f.value(k), back); // exactly
}

void ParameterControlTest::draggingPreviewsAndReleaseRunsTheStage() {
    ControlFixture f;
    QSlider* trackBar = f.trackBar(kXOffset);
    // Ten different positions, so ten change signals and ten previews; a slider stays silent when
    // it is set to the position it already has.
    for (int x = -10; x >= -100; x -= 10)
        trackBar->setValue(x);

    QCOMPARE(f.edit(kXOffset)->text(), QStringLiteral("-100"));
    QCOMPARE(f.state.StimulusXOffset, -100.0);
    QCOMPARE(int(f.host.previews.size()), 10);
    QCOMPARE(f.host.previews.back(), (Preview{-100, 30, 36}));
    QVERIFY(f.host.stages.empty()); // moving alone recomputes nothing

    // The release is sent without a press before it, so the stage must hang on the release event
    // alone.
    QTest::mouseRelease(trackBar, Qt::LeftButton);
    QCOMPARE(f.host.stages, std::vector<StageId>{StageId::Stimulus});
}

// A release counts with any of the three buttons tried here, and it needs no move before it. Rows
// with StageId::None expect that no stage is asked for at all, not that a None stage is recorded.
void ParameterControlTest::mouseReleaseRunsTheRowsStage_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<StageId>("stage");

    QTest::newRow("right button") << QString::fromUtf8(kXOffset) << Qt::RightButton
                                  << StageId::Stimulus;
    QTest::newRow("decay") << QString::fromUtf8(kDecay) << Qt::LeftButton
                           << StageId::ReceptiveField;
    QTest::newRow("time scale") << QString::fromUtf8(kTimeScale) << Qt::MiddleButton
                                << StageId::Psth;
    QTest::newRow("receptive-field radius")
        << QStringLiteral("RadiusOfReceptiveField") << Qt::LeftButton << StageId::None;
    QTest::newRow("begin bin") << QString::fromUtf8(kBegin) << Qt::LeftButton << StageId::None;
    QTest::newRow("end bin") << QString::fromUtf8(kEnd) << Qt::LeftButton << StageId::None;
}

void ParameterControlTest::mouseReleaseRunsTheRowsStage() {
    QFETCH(QString, key);
    QFETCH(Qt::MouseButton, button);
    QFETCH(StageId, stage);

    ControlFixture f;
    QTest::mouseRelease(f.trackBar(keyOf(key)), button);
    const std::vector<StageId> expected =
        stage == StageId::None ? std::vector<StageId>{} : std::vector<StageId>{stage};
    QCOMPARE(f.host.stages, expected);
}

// One key step is one position, a thousandth on the time scale: 300 becomes 301 and then 302. The
// model and the box follow each key at once, and only the stage waits.
void ParameterControlTest::arrowKeysOnTheTrackBarRecomputeOnceSettled() {
    ControlFixture f;
    QSlider* trackBar = f.trackBar(kTimeScale);
    QTest::keyClick(trackBar, Qt::Key_Right);
    QCOMPARE(f.state.TimeScale, 0.301);
    QTest::keyClick(trackBar, Qt::Key_Right);
    QCOMPARE(f.state.TimeScale, 0.302);
    QCOMPARE(f.edit(kTimeScale)->text(), QStringLiteral("0.302"));
    // The keys queue one recompute, run once the event loop has nothing else to deliver.
    QVERIFY(f.host.stages.empty());
    settle();
    QCOMPARE(f.host.stages, std::vector<StageId>{StageId::Psth});
}

void ParameterControlTest::keysAndWheelRecomputeOnceSettled_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("start");
    QTest::addColumn<QList<int>>("keys"); // Qt keys; 0 turns the wheel one notch up
    QTest::addColumn<double>("value");
    QTest::addColumn<StageId>("stage"); // None: nothing recomputes

    const QString radius = QString::fromUtf8(kRadius);
    QTest::newRow("page up on the stimulus radius")
        << radius << 36.0 << QList<int>{Qt::Key_PageUp} << 46.0 << StageId::Stimulus;
    // The parentheses matter: they make a list of twenty equal keys, while braces would make a
    // list of the two numbers. Twenty steps take 36 to 56 and still ask for one stage.
    QTest::newRow("a held key computes once")
        << radius << 36.0 << QList<int>(20, Qt::Key_Right) << 56.0 << StageId::Stimulus;
    QTest::newRow("end on the decay") << QString::fromUtf8(kDecay) << 0.05
                                      << QList<int>{Qt::Key_End} << 1.0 << StageId::ReceptiveField;
    QTest::newRow("home on an offset") << QString::fromUtf8(kXOffset) << 40.0
                                       << QList<int>{Qt::Key_Home} << -250.0 << StageId::Stimulus;
    // One notch moves three positions, from 300 to 303.
    QTest::newRow("wheel on the time scale")
        << QString::fromUtf8(kTimeScale) << 0.3 << QList<int>{0} << 0.303 << StageId::Psth;
    // The track bar does move here, twice, so a recompute queued by the first key must find at
    // settling that the value is back where it started.
    QTest::newRow("there and back leaves nothing to compute")
        << radius << 36.0 << QList<int>{Qt::Key_Right, Qt::Key_Left} << 36.0 << StageId::None;
    QTest::newRow("home at the minimum moves nothing")
        << radius << 0.0 << QList<int>{Qt::Key_Home} << 0.0 << StageId::None;
    // The range track bars only show their markers, as a release on them does.
    QTest::newRow("end bin by keys")
        << QString::fromUtf8(kEnd) << 30.0 << QList<int>{Qt::Key_Left} << 29.0 << StageId::None;
}

void ParameterControlTest::keysAndWheelRecomputeOnceSettled() {
    QFETCH(QString, key);
    QFETCH(double, start);
    QFETCH(QList<int>, keys);
    QFETCH(double, value);
    QFETCH(StageId, stage);

    ControlFixture f;
    const std::string k = keyOf(key);
    f.put(k, start);
    QSlider* trackBar = f.trackBar(k);
    for (const int each : keys) {
        if (each == 0) {
            // QTest::keyClick has no counterpart used here for the wheel, so the event is built by
            // hand. An angle delta of 120 is one notch, and sendEvent delivers it before
            // returning, so the event may live on the stack.
            const QPointF centre = QRectF(trackBar->rect()).center();
            QWheelEvent wheel(centre, trackBar->mapToGlobal(centre), QPoint(), QPoint(0, 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(trackBar, &wheel);
        } else {
            QTest::keyClick(trackBar, Qt::Key(each));
        }
    }
    QCOMPARE(f.value(k), value);
    // The value has already changed but the stage has not run, which shows that the recompute
    // waits for the event loop.
    QVERIFY(f.host.stages.empty());
    settle();
    const std::vector<StageId> expected =
        stage == StageId::None ? std::vector<StageId>{} : std::vector<StageId>{stage};
    QCOMPARE(f.host.stages, expected);
    // The program moving the track bar recomputes nothing, now or later.
    f.host.forget();
    // One above the minimum differs from the end position of every row, so this is a real move
    // each time and not a silent one.
    f.control(k).setPosition(trackBar->minimum() + 1);
    settle();
    QVERIFY(f.host.stages.empty());
}

// A click held on the groove steps the track bar like a key; its release recomputes, once.
void ParameterControlTest::keysDuringAMouseDragLeaveItToTheRelease() {
    ControlFixture f;
    QSlider* trackBar = f.trackBar(kRadius);
    // Two pixels from the right edge lies beyond the handle, which stands at a low radius, so the
    // press lands on the groove. The button stays down for the key that follows.
    QTest::mousePress(trackBar, Qt::LeftButton, {}, QPoint(trackBar->width() - 2, 5));
    QTest::keyClick(trackBar, Qt::Key_Right);
    // Settling with the button still down must not run the key's recompute; it is left to the
    // release.
    settle();
    QVERIFY(f.host.stages.empty());
    QTest::mouseRelease(trackBar, Qt::LeftButton, {}, QPoint(trackBar->width() - 2, 5));
    // The second settling would bring out a recompute still queued from the key, and the list
    // below would then hold two stages.
    settle();
    QCOMPARE(f.host.stages, std::vector<StageId>{StageId::Stimulus});
}

// Moving a bin's track bar asks the host for marker lines at the begin and end bins, here 10 and
// the untouched 30, in place of a preview or a stage.
void ParameterControlTest::binTrackBarDrawsMarkers() {
    ControlFixture f;
    f.trackBar(kBegin)->setValue(10);
    QCOMPARE(f.state.begin_PSTH_circular_stimulus_of_variable_radius_experiment, 10);
    QCOMPARE(f.edit(kBegin)->text(), QStringLiteral("10"));
    QCOMPARE(f.host.binLines, (std::vector<std::pair<int, int>>{{10, 30}}));
    QVERIFY(f.host.previews.empty());
    QVERIFY(f.host.stages.empty());
}

void ParameterControlTest::newRangeMovesWithoutChangeHandling() {
    ControlFixture f;
    f.put(kXOffset, 200);
    // The slider itself pulls its position from 200 to the new maximum 100. That move must not
    // pass for one by the user, or the model and the box would lose their 200.
    f.control(kXOffset).setRange({-100, 100});
    QCOMPARE(f.trackBar(kXOffset)->value(), 100);
    QCOMPARE(f.state.StimulusXOffset, 200.0);
    QCOMPARE(f.edit(kXOffset)->text(), QStringLiteral("200"));
    QVERIFY(f.host.previews.empty());
}

// The radians are derived from the angle and must be renewed on every path that changes it: Enter,
// a track bar move, an accepted exit from the box and a refused one.
void ParameterControlTest::rotationRadiansFollowTheAngle() {
    ControlFixture f;
    ParameterControl& angle = f.control(kAngle);
    auto radians = [](double degrees) { return degrees * std::numbers::pi / 180; };

    typeAndEnter(angle.edit(), "90");
    QCOMPARE(f.state.StimulusRotationRadians, radians(90));
    angle.trackBar()->setValue(45);
    QCOMPARE(f.state.StimulusRotationRadians, radians(45));

    angle.edit()->setText("30");
    angle.editExit(); // accepted, not applied
    QCOMPARE(f.state.StimulusRotationRadians, radians(30));

    // The model holds 30 from the accepted exit, but 45 was the last angle applied, so a refusal
    // has to pass over 30.
    angle.edit()->setText("200");
    angle.editExit();
    QCOMPARE(f.host.messages, QStringList{"Please enter value from 0 to 180"});
    // Back to the angle the track bar applied last.
    QCOMPARE(f.state.StimulusRotationAngle, 45.0);
    QCOMPARE(f.state.StimulusRotationRadians, radians(45));
}

void ParameterControlTest::missingWidgetsAreNamed_data() {
    QTest::addColumn<QString>("removed");
    QTest::addColumn<bool>("replacedByLabel");
    QTest::newRow("complete window") << QString() << false;
    QTest::newRow("no track bar") << "TimeScaleTrackBar" << false;
    QTest::newRow("no edit box") << "PSTHbeginLabeledEdit" << false;
    QTest::newRow("edit box of the wrong kind") << "SpeedEdit" << true;
}

// A window whose layout lost a pair's widget must say which, before any control is made.
void ParameterControlTest::missingWidgetsAreNamed() {
    QFETCH(QString, removed);
    QFETCH(bool, replacedByLabel);
    ControlFixture f;
    if (!removed.isEmpty()) {
        // Deleting a child also takes it out of the window. The label then put under the same name
        // shows that a widget is looked up by type as well as by name.
        delete f.window.findChild<QWidget*>(removed);
        if (replacedByLabel) (new QLabel(&f.window))->setObjectName(removed);
    }
    const QStringList expected = removed.isEmpty() ? QStringList{} : QStringList{removed};
    QCOMPARE(missingControlWidgets(&f.window), expected);
}

// Equal sizes and a matching id for each row tie the pairs to the rows one to one. A parameter
// without a row throws instead of returning some other pair, and onPage hands out pointers to the
// same controls, begin bin first.
void ParameterControlTest::onlyTheRowsHavePairs() {
    ControlFixture f;
    QCOMPARE(f.controls->all().size(), parameterRows().size());
    for (const ParameterRow& row : parameterRows())
        QCOMPARE(f.control(row.id).row().id, row.id);
    QVERIFY_THROWS_EXCEPTION(std::logic_error, f.control(ParameterId::StimulusType));
    QCOMPARE(f.controls->onPage(ControlPage::Experiment),
             (std::vector<ParameterControl*>{&f.control(ParameterId::BeginBin),
                                             &f.control(ParameterId::EndBin)}));
}

// The generated main creates the application object that the widgets need, then runs the private
// slots. The moc output is included below because the Q_OBJECT class is defined in this source
// file.
QTEST_MAIN(ParameterControlTest)
#include "test_parameter_controls.moc"
