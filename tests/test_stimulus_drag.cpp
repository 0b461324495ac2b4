// Moving and resizing the stimulus with the pointer, on a stand-in window whose track bars are
// real. The default stimulus has radius 36 and offsets (0, 30): its centre is (250, 220).

#include "control_fixture.h"
#include "parameter_set.h"
#include "stimulus_drag.h"

#include <QtTest>

#include <array>
#include <optional>

using namespace velmora;
using namespace velmora::testing;

namespace {

using Rect = std::array<int, 4>; // the two corners as handed to previewDisc

struct RecordingDrawing : StimulusDragHost {
    std::vector<Rect> discs;
    std::optional<Qt::CursorShape> cursor; // the last one set
    void previewDisc(int x1, int y1, int x2, int y2) override { discs.push_back({x1, y1, x2, y2}); }
    void setOutputCursor(Qt::CursorShape shape) override { cursor = shape; }
};

enum class Armed { Nothing, Move, Resize };

Armed armed(const DragState& s) {
    if (s.MoveStimulusMode && s.ResizeStimulusMode) qWarning("both modes armed");
    if (s.MoveStimulusMode) return Armed::Move;
    if (s.ResizeStimulusMode) return Armed::Resize;
    return Armed::Nothing;
}

struct DragFixture : ControlFixture {
    RecordingDrawing drawing;
    StimulusDrag drag{state, host, *controls, drawing};

    void hover(int x, int y) { drag.OutputImageMouseMove(x, y, false, true); }
    void drag_(int x, int y) { drag.OutputImageMouseMove(x, y, true, true); }
    void release(int x, int y) { drag.OutputImageMouseUp(x, y); }
    // The button pressed where the pointer rests: its first move with the button held.
    void press(int x, int y) {
        hover(x, y);
        drag_(x, y);
    }

    bool flagsCleared() const {
        const DragState& s = drag.dragState();
        return !s.MoveStimulusMode && !s.ResizeStimulusMode && !s.MoveInProgress &&
               !s.ResizeInProgress;
    }
};

} // namespace

Q_DECLARE_METATYPE(Armed)
Q_DECLARE_METATYPE(Qt::CursorShape)

class StimulusDragTest : public QObject {
    Q_OBJECT

  private slots:
    void zones_data();
    void zones();
    void otherPageDoesNothing();
    void moveDrag();
    void resizeDrag();
    void modeLockedOnceDrawn_data();
    void modeLockedOnceDrawn();
    void armedModeOutlivesLeavingTheStimulus_data();
    void armedModeOutlivesLeavingTheStimulus();
    void dragFromOutsideDrawsOnceInside();
    void releaseBeyondTheTrackBarRanges();
    void releaseFollowsTheSharedRule_data();
    void releaseFollowsTheSharedRule();
};

void StimulusDragTest::zones_data() {
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("xOffset");
    QTest::addColumn<double>("yOffset");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<double>("distance");
    QTest::addColumn<Qt::CursorShape>("cursor");
    QTest::addColumn<Armed>("armed");

    const auto row = [](const char* name, double radius, int x, int y, double distance,
                        Qt::CursorShape cursor, Armed mode) {
        QTest::newRow(name) << radius << 0.0 << 30.0 << x << y << distance << cursor << mode;
    };
    row("centre: move", 36, 250, 220, 0, Qt::SizeAllCursor, Armed::Move);
    row("inner edge at radius - 10", 36, 276, 220, 26, Qt::SizeAllCursor, Armed::Move);
    row("rim right: horizontal", 36, 280, 220, 30, Qt::SizeHorCursor, Armed::Resize);
    row("rim left: horizontal", 36, 222, 220, 28, Qt::SizeHorCursor, Armed::Resize);
    row("rim straight above: vertical", 36, 250, 186, 34, Qt::SizeVerCursor, Armed::Resize);
    row("rim straight below: vertical", 36, 250, 254, 34, Qt::SizeVerCursor, Armed::Resize);
    row("rim just right of above: vertical", 36, 255, 186, 34.365680554, Qt::SizeVerCursor,
        Armed::Resize);
    row("rim just left of above: vertical", 36, 245, 186, 34.365680554, Qt::SizeVerCursor,
        Armed::Resize);
    row("rim upper right: north-east", 36, 275, 195, 35.355339059, Qt::SizeBDiagCursor,
        Armed::Resize);
    row("rim lower left: north-east", 36, 225, 245, 35.355339059, Qt::SizeBDiagCursor,
        Armed::Resize);
    row("rim upper left: north-west", 36, 225, 195, 35.355339059, Qt::SizeFDiagCursor,
        Armed::Resize);
    row("rim lower right: north-west", 36, 275, 245, 35.355339059, Qt::SizeFDiagCursor,
        Armed::Resize);
    row("rim outer edge at the radius", 36, 286, 220, 36, Qt::SizeHorCursor, Armed::Resize);
    row("just outside", 36, 287, 220, 37, Qt::ArrowCursor, Armed::Nothing);
    row("outside", 36, 300, 220, 50, Qt::ArrowCursor, Armed::Nothing);
    row("radius 8 has no inner zone: centre", 8, 250, 220, 0, Qt::SizeVerCursor, Armed::Resize);
    row("radius 8 has no inner zone: side", 8, 245, 220, 5, Qt::SizeHorCursor, Armed::Resize);
    row("radius 0: the centre is rim", 0, 250, 220, 0, Qt::SizeVerCursor, Armed::Resize);
    // The centre is the floor of the offsets, also below zero: (239, 251) here.
    QTest::newRow("fractional offsets are floored")
        << 36.0 << -10.5 << -0.5 << 239 << 215 << 36.0 << Qt::SizeVerCursor << Armed::Resize;
    // An offset typed far beyond the track bar (Enter does not check the range) is far away.
    QTest::newRow("offset beyond the int range")
        << 36.0 << 1e12 << 0.0 << 250 << 250 << 2147483647.0 << Qt::ArrowCursor << Armed::Nothing;
}

void StimulusDragTest::zones() {
    QFETCH(double, radius);
    QFETCH(double, xOffset);
    QFETCH(double, yOffset);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(double, distance);
    QFETCH(Qt::CursorShape, cursor);
    QFETCH(Armed, armed);
    DragFixture f;
    f.state.RadiusOfStimulus = radius;
    f.state.StimulusXOffset = xOffset;
    f.state.StimulusYOffset = yOffset;

    f.hover(x, y);

    QVERIFY(qAbs(f.drag.dragState().PointerDistance - distance) < 1e-6);
    QCOMPARE(f.drawing.cursor, std::optional(cursor));
    QCOMPARE(::armed(f.drag.dragState()), armed);
    QVERIFY(!f.drag.dragState().MoveInProgress && !f.drag.dragState().ResizeInProgress);
    QVERIFY(f.drawing.discs.empty()); // no button held, no preview
    QVERIFY(f.host.stages.empty());
}

void StimulusDragTest::otherPageDoesNothing() {
    DragFixture f;
    // A held button over the stimulus's centre, on another page: no cursor, no mode, no preview.
    f.drag.OutputImageMouseMove(250, 220, true, false);
    QCOMPARE(f.drawing.cursor, std::nullopt);
    QCOMPARE(armed(f.drag.dragState()), Armed::Nothing);
    QCOMPARE(f.drag.dragState().PointerDistance, 0.0);
    QVERIFY(f.drawing.discs.empty());

    // The release there changes no parameter but still runs the stimulus stage.
    f.release(250, 220);
    QCOMPARE(f.state.StimulusXOffset, 0.0);
    QCOMPARE(f.state.StimulusYOffset, 30.0);
    QCOMPARE(f.state.RadiusOfStimulus, 36.0);
    QVERIFY(f.host.previews.empty());
    QCOMPARE(f.host.stages, std::vector<StageId>{StageId::Stimulus});
    QCOMPARE(f.drawing.cursor, std::optional(Qt::ArrowCursor));
}

void StimulusDragTest::moveDrag() {
    DragFixture f;
    f.press(250, 220);
    f.drag_(300, 150);

    // A disc of the stimulus's size around the pointer, every time; nothing computed yet.
    const std::vector<Rect> discs = {{214, 184, 286, 256}, {264, 114, 336, 186}};
    QCOMPARE(f.drawing.discs, discs);
    QVERIFY(f.drag.dragState().MoveStimulusMode && f.drag.dragState().MoveInProgress);
    QCOMPARE(f.state.StimulusXOffset, 0.0);
    QVERIFY(f.host.stages.empty() && f.host.previews.empty());

    f.release(300, 150);
    QCOMPARE(f.state.StimulusXOffset, 50.0);
    QCOMPARE(f.state.StimulusYOffset, 100.0);
    QCOMPARE(f.trackBar("StimulusXOffset")->value(), 50);
    QCOMPARE(f.trackBar("StimulusYOffset")->value(), 100);
    QCOMPARE(f.edit("StimulusXOffset")->text(), QStringLiteral("50"));
    QCOMPARE(f.edit("StimulusYOffset")->text(), QStringLiteral("100"));
    // Both offsets are set before the track bars move, so each track bar's preview shows the
    // stimulus at its new centre.
    const std::vector<Preview> previews = {{50, 100, 36}, {50, 100, 36}};
    QCOMPARE(f.host.previews, previews);
    QCOMPARE(f.host.stages, std::vector<StageId>{StageId::Stimulus});
    QCOMPARE(f.state.RadiusOfStimulus, 36.0);
    QVERIFY(f.flagsCleared());
    QCOMPARE(f.drawing.cursor, std::optional(Qt::ArrowCursor));
}

void StimulusDragTest::resizeDrag() {
    DragFixture f;
    f.press(280, 220);
    f.drag_(300, 220); // outside now, still resizing

    // The disc stays around the stimulus centre (250, 220), its edge through the pointer.
    const std::vector<Rect> discs = {{220, 250, 280, 190}, {200, 270, 300, 170}};
    QCOMPARE(f.drawing.discs, discs);
    QCOMPARE(f.drag.dragState().PointerDistance, 50.0);
    QCOMPARE(f.drawing.cursor, std::optional(Qt::ArrowCursor));
    QCOMPARE(f.state.RadiusOfStimulus, 36.0);

    f.release(300, 220);
    QCOMPARE(f.trackBar("RadiusOfStimulus")->value(), 50);
    QCOMPARE(f.state.RadiusOfStimulus, 50.0);
    QCOMPARE(f.edit("RadiusOfStimulus")->text(), QStringLiteral("50"));
    QCOMPARE(f.host.previews, std::vector<Preview>{Preview({0, 30, 50})});
    QCOMPARE(f.host.stages, std::vector<StageId>{StageId::Stimulus});
    QCOMPARE(f.state.StimulusXOffset, 0.0);
    QCOMPARE(f.state.StimulusYOffset, 30.0);
    QVERIFY(f.flagsCleared());
}

void StimulusDragTest::modeLockedOnceDrawn_data() {
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<Qt::CursorShape>("cursorAtEnd");
    QTest::addColumn<double>("xOffset");
    QTest::addColumn<double>("yOffset");
    QTest::addColumn<double>("radius");

    QTest::newRow("a move crosses the rim and keeps moving")
        << QPoint(250, 220) << QPoint(280, 210) << Qt::SizeHorCursor << 30.0 << 40.0 << 36.0;
    QTest::newRow("a resize crosses the inner zone and keeps resizing")
        << QPoint(280, 220) << QPoint(255, 220) << Qt::SizeAllCursor << 0.0 << 30.0 << 5.0;
}

void StimulusDragTest::modeLockedOnceDrawn() {
    QFETCH(QPoint, start);
    QFETCH(QPoint, end);
    QFETCH(Qt::CursorShape, cursorAtEnd);
    QFETCH(double, xOffset);
    QFETCH(double, yOffset);
    QFETCH(double, radius);
    DragFixture f;
    f.hover(start.x(), start.y());
    const Armed armedAtStart = armed(f.drag.dragState());
    f.drag_(start.x(), start.y());
    f.drag_(end.x(), end.y());

    QCOMPARE(f.drawing.cursor, std::optional(cursorAtEnd)); // the cursor follows the zone
    QCOMPARE(armed(f.drag.dragState()), armedAtStart);      // the mode does not
    QCOMPARE(f.drawing.discs.size(), size_t(2));

    f.release(end.x(), end.y());
    QCOMPARE(f.state.StimulusXOffset, xOffset);
    QCOMPARE(f.state.StimulusYOffset, yOffset);
    QCOMPARE(f.state.RadiusOfStimulus, radius);
    QCOMPARE(f.host.stages, std::vector<StageId>{StageId::Stimulus});
    QVERIFY(f.flagsCleared());
}

void StimulusDragTest::armedModeOutlivesLeavingTheStimulus_data() {
    QTest::addColumn<QList<QPoint>>("path"); // hovered, no button held
    QTest::addColumn<double>("xOffset");
    QTest::addColumn<double>("yOffset");
    QTest::addColumn<double>("radius");

    // Leaving across the rim arms the resize; the distance from the click point is 234.3.
    QTest::newRow("rim crossed last: resize")
        << QList<QPoint>{{250, 220}, {270, 220}, {280, 220}, {290, 220}, {100, 400}} << 0.0 << 30.0
        << 234.0;
    // The pointer jumps from the centre straight out: the move stays armed.
    QTest::newRow("inner zone last: move")
        << QList<QPoint>{{250, 220}, {100, 400}} << -150.0 << -150.0 << 36.0;
}

void StimulusDragTest::armedModeOutlivesLeavingTheStimulus() {
    QFETCH(QList<QPoint>, path);
    QFETCH(double, xOffset);
    QFETCH(double, yOffset);
    QFETCH(double, radius);
    DragFixture f;
    for (const QPoint& point : path)
        f.hover(point.x(), point.y());
    QCOMPARE(f.drawing.cursor, std::optional(Qt::ArrowCursor));

    f.release(100, 400); // a click far outside the stimulus
    QCOMPARE(f.state.StimulusXOffset, xOffset);
    QCOMPARE(f.state.StimulusYOffset, yOffset);
    QCOMPARE(f.state.RadiusOfStimulus, radius);
    QCOMPARE(f.trackBar("RadiusOfStimulus")->value(), int(radius));
    QCOMPARE(f.host.stages, std::vector<StageId>{StageId::Stimulus});
    QVERIFY(f.flagsCleared());
}

void StimulusDragTest::dragFromOutsideDrawsOnceInside() {
    DragFixture f;
    f.drag_(320, 220);
    f.drag_(300, 220);
    QVERIFY(f.drawing.discs.empty());
    QCOMPARE(armed(f.drag.dragState()), Armed::Nothing);

    // Entering onto the rim arms the resize and draws in the same movement.
    f.drag_(284, 220);
    QCOMPARE(f.drawing.discs, std::vector<Rect>{Rect({216, 254, 284, 186})});
    QVERIFY(f.drag.dragState().ResizeStimulusMode && f.drag.dragState().ResizeInProgress);
}

void StimulusDragTest::releaseBeyondTheTrackBarRanges() {
    DragFixture f;
    // The X track bar moves to its end, and its change handling brings the offset there too.
    f.press(250, 220);
    f.release(650, 220);
    QCOMPARE(f.trackBar("StimulusXOffset")->value(), 250);
    QCOMPARE(f.state.StimulusXOffset, 250.0);

    // Already at its end, the track bar stands still and the offset keeps the release point's.
    f.press(500, 220);
    f.release(800, 900);
    QCOMPARE(f.trackBar("StimulusXOffset")->value(), 250);
    QCOMPARE(f.state.StimulusXOffset, 550.0);
    QCOMPARE(f.trackBar("StimulusYOffset")->value(), -250);
    QCOMPARE(f.state.StimulusYOffset, -250.0);

    // A resize far beyond the image stops at the radius track bar's end.
    DragFixture g;
    g.hover(280, 220);
    g.hover(1000, 1000);
    g.release(1000, 1000);
    QCOMPARE(g.trackBar("RadiusOfStimulus")->value(), 600);
    QCOMPARE(g.state.RadiusOfStimulus, 600.0);
    QCOMPARE(g.host.stages, std::vector<StageId>{StageId::Stimulus});
}

void StimulusDragTest::releaseFollowsTheSharedRule_data() {
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("xOffset");
    QTest::addColumn<double>("yOffset");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::newRow("move") << 36.0 << 0.0 << 30.0 << QPoint(250, 220) << QPoint(300, 150);
    QTest::newRow("move beyond both ends")
        << 36.0 << 0.0 << 30.0 << QPoint(250, 220) << QPoint(800, -300);
    QTest::newRow("move onto the same whole pixels")
        << 36.0 << 10.5 << 30.5 << QPoint(260, 220) << QPoint(260, 220);
    QTest::newRow("resize") << 36.0 << 0.0 << 30.0 << QPoint(280, 220) << QPoint(300, 220);
    QTest::newRow("resize beyond the end")
        << 36.0 << 0.0 << 30.0 << QPoint(280, 220) << QPoint(1000, 1000);
    QTest::newRow("resize to the centre")
        << 36.0 << 0.0 << 30.0 << QPoint(280, 220) << QPoint(250, 220);
    QTest::newRow("resize onto the same whole pixel")
        << 12.25 << 0.0 << 30.0 << QPoint(262, 220) << QPoint(262, 220);
}

// The window's drag, through its track bars, leaves what the model's release rule (which the web
// page uses) computes.
void StimulusDragTest::releaseFollowsTheSharedRule() {
    QFETCH(double, radius);
    QFETCH(double, xOffset);
    QFETCH(double, yOffset);
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    DragFixture f;
    // The track bars stand for the values, as after typing them.
    for (const auto& [id, value] : {std::pair{ParameterId::RadiusOfStimulus, radius},
                                    {ParameterId::StimulusXOffset, xOffset},
                                    {ParameterId::StimulusYOffset, yOffset}})
        f.controls->control(id).setPositionForValue(value);
    f.state.RadiusOfStimulus = radius;
    f.state.StimulusXOffset = xOffset;
    f.state.StimulusYOffset = yOffset;
    const auto expected = std::make_unique<ModelState>();
    setParameterValues(*expected, parameterValues(f.state));

    f.press(press.x(), press.y());
    f.drag_(release.x(), release.y());
    const bool move = f.drag.dragState().MoveStimulusMode;
    f.release(release.x(), release.y());

    if (move)
        releaseStimulusMove(*expected, release.x(), release.y());
    else
        releaseStimulusResize(*expected,
                              pointerPlace(*expected, release.x(), release.y()).distance);
    QCOMPARE(f.state.StimulusXOffset, expected->StimulusXOffset);
    QCOMPARE(f.state.StimulusYOffset, expected->StimulusYOffset);
    QCOMPARE(f.state.RadiusOfStimulus, expected->RadiusOfStimulus);
}

QTEST_MAIN(StimulusDragTest)
#include "test_stimulus_drag.moc"
