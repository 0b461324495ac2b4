// A seeded random sequence of real user inputs on the offscreen window: keys on focused track bars
// and edit boxes, the wheel, Enter and Tab, clicks and drags on the picture, the resets, the
// stimulus choice, page changes and lesson files loaded through the file dialog. After each input
// has settled, the window must show what the model holds.
//
// VELMORA_RANDOM_SEED picks another sequence, VELMORA_RANDOM_INPUTS its length; a failure prints
// the seed and every input up to it.

#include "failure_report.h"
#include "main_window.h"
#include "output_image.h"
#include "started_window.h"
#include "window_consistency.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <random>

using namespace velmora;
using velmora::testing::ScriptedWindow;

namespace {

// Drives the real window with inputs drawn from one seeded generator and compares window and model
// after each of them. The test starts the window, seeds the generator and then repeats three
// steps: send an input, let the events run, collect disagreements; the first disagreement ends the
// test with a report. The input methods share the window, the generator and the log, and they
// choose among the widgets usable at that moment. A sequence therefore depends on the seed, on the
// order of the draws and on how the window reacted to earlier inputs.
constexpr unsigned kDefaultSeed = 20261215;
constexpr int kDefaultInputs = 300;

// The neuron's three boxes are read strictly by every receptive-field stage, so a text there that
// is not a number makes every later stage fail; the sequence never leaves one behind.
const QStringList kStrictlyReadBoxes = {"DistanceToSomaEdit", "SpeedEdit", "PeriodEdit"};

// Text that is not an unsigned number, or an unset variable, falls back to the default; 0 is
// accepted as a seed.
unsigned seedFromEnvironment() {
    bool ok = false;
    const unsigned seed = qEnvironmentVariable("VELMORA_RANDOM_SEED").toUInt(&ok);
    return ok ? seed : kDefaultSeed;
}

// A count of 0 or less also falls back to the default, since a loop without inputs would pass
// without checking anything.
int inputsFromEnvironment() {
    bool ok = false;
    const int inputs = qEnvironmentVariableIntValue("VELMORA_RANDOM_INPUTS", &ok);
    return ok && inputs > 0 ? inputs : kDefaultInputs;
}

// Handling one event can post others, so the queue is run three times. Timers that are not yet due
// are not waited for.
void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class RandomInputTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedWindow> m_made;
    // Points into m_made, which owns the window; set by the test before the first input.
    VelmoraMainForm* m_window = nullptr;
    // Source of every draw. Adding, removing or reordering a draw changes all later inputs of a
    // given seed.
    std::mt19937 m_random;
    // Never cleared during the run, so a failure report can list the whole sequence.
    QStringList m_log;
    QStringList m_lessons;

    // Both bounds are inclusive, so the result is 0 to count - 1. The count must be at least 1,
    // which is why callers test their lists for being empty first. The standard leaves the
    // distribution's algorithm open, so another standard library may turn the same seed into other
    // inputs.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }
    // pick(100) gives 0 to 99, so chance(60) is true for the 60 values 0 to 59.
    bool chance(int percent) { return pick(100) < percent; }

    QWidget* currentPage() const { return m_window->pageControl()->currentWidget(); }
    // Looks at the current page alone and skips hidden or disabled widgets, which a user could not
    // operate either.
    template <typename T> QList<T*> usable() const {
        QList<T*> found;
        for (T* widget : currentPage()->findChildren<T*>())
            if (widget->isVisible() && widget->isEnabled()) found << widget;
        return found;
    }

    // One input; its description goes to the log first, so a failure inside it is reported too.
    void randomInput() {
        // The repeated cases are weights: track bar keys, typing and page changes get 2 of 12
        // draws each, the others 1. Page changes come up more often than that, because inputs that
        // find no suitable widget fall back to them.
        switch (pick(12)) {
        case 0:
        case 1:
            return keysOnATrackBar();
        case 2:
            return wheelOnATrackBar();
        case 3:
        case 4:
            return typeInABox();
        case 5:
            return pressOnTheFocusedWidget(Qt::Key_Return, "Enter");
        case 6:
            return pressOnTheFocusedWidget(Qt::Key_Tab, "Tab");
        case 7:
            return pointerOnThePicture();
        case 8:
            return clickAButton();
        case 9:
        case 10:
            return changePage();
        default:
            return loadALesson();
        }
    }

    void keysOnATrackBar() {
        const QList<QSlider*> trackBars = usable<QSlider>();
        if (trackBars.isEmpty()) return changePage();
        QSlider* trackBar = trackBars[pick(int(trackBars.size()))];
        static const Qt::Key keys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,
                                       Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
        const Qt::Key key = keys[pick(8)];
        const int repeats = 1 + pick(6);
        m_log << QStringLiteral("%1 x%2 on %3")
                     .arg(QTest::toString(key))
                     .arg(repeats)
                     .arg(trackBar->objectName());
        // The focus is set directly, without a click that could itself move the track bar before
        // the keys arrive.
        trackBar->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < repeats; ++i)
            QTest::keyClick(trackBar, key);
    }

    void wheelOnATrackBar() {
        const QList<QSlider*> trackBars = usable<QSlider>();
        if (trackBars.isEmpty()) return changePage();
        QSlider* trackBar = trackBars[pick(int(trackBars.size()))];
        // Gives -3 to 3 notches; 0 is possible and sends a wheel event without any rotation.
        const int notches = pick(7) - 3;
        m_log << QStringLiteral("wheel %1 on %2").arg(notches).arg(trackBar->objectName());
        const QPointF centre = QRectF(trackBar->rect()).center();
        // Qt counts 120 units of angle for one notch of a common wheel, so -2 notches become -240.
        QWheelEvent wheel(centre, trackBar->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(trackBar, &wheel);
    }

    void typeInABox() {
        const QList<QLineEdit*> boxes = usable<QLineEdit>();
        if (boxes.isEmpty()) return changePage();
        QLineEdit* box = boxes[pick(int(boxes.size()))];
        // The click also takes the focus from the previous widget, so an entry left there is dealt
        // with before any key is typed.
        if (!box->hasFocus()) QTest::mouseClick(box, Qt::LeftButton);
        // A refused entry in the box left takes the focus back; the keys go where the focus is.
        if (auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget())) box = focused;
        if (!box->hasFocus()) return;
        const bool strict = kStrictlyReadBoxes.contains(box->objectName());
        static const char typeable[] = "0123456789012345.,-a";
        QString typed;
        const int count = 1 + pick(4);
        // Types 1 to 4 characters. sizeof counts the closing null, hence the - 1, which leaves 20
        // characters; 16 of them are digits, so most entries resemble numbers.
        for (int i = 0; i < count; ++i)
            typed += QLatin1Char(typeable[pick(int(sizeof typeable) - 1)]);
        const bool replace = chance(60);
        // The number of backspaces is drawn only when the old text is kept, and is then 0 to 2.
        const int backspaces = replace ? 0 : pick(3);
        m_log << QStringLiteral("type \"%1\" into %2 (%3, %4 backspaces)")
                     .arg(typed, box->objectName(), replace ? "all selected" : "at the end")
                     .arg(backspaces);
        if (replace)
            box->selectAll();
        else
            box->end(false);
        for (int i = 0; i < backspaces; ++i)
            QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, typed);
        // Tested after typing, on what the box really holds, since it may have refused some
        // characters. A lone "." becomes ".7".
        if (strict && (box->text().isEmpty() || box->text() == "." || box->text() == ",")) {
            m_log << QStringLiteral("  and \"7\" so that the box holds a number");
            QTest::keyClicks(box, QStringLiteral("7"));
        }
    }

    // Without a focused widget the key would have no target, so a box is typed into instead, which
    // usually brings a focus back.
    void pressOnTheFocusedWidget(Qt::Key key, const char* name) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused) return typeInABox();
        m_log << QStringLiteral("%1 on %2").arg(QLatin1String(name), focused->objectName());
        QTest::keyClick(focused, key);
    }

    // A pointer that crosses the picture (arming a move or a resize on the stimulus page), then a
    // click or a left-button drag somewhere on it.
    void pointerOnThePicture() {
        OutputImage* image = m_window->outputImage();
        const auto somewhere = [this] { return QPoint(pick(500), pick(500)); };
        // Half of the time the pointer goes near the middle, x 210 to 289 and y 180 to 259;
        // otherwise anywhere in 0 to 499.
        const QPoint over =
            chance(50) ? QPoint(250 + pick(80) - 40, 220 + pick(80) - 40) : somewhere();
        const QPoint from = chance(50) ? over : somewhere();
        // Half of the time press and release share one point, which makes a click; otherwise it is
        // a drag.
        const QPoint to = chance(50) ? from : somewhere();
        m_log << QStringLiteral("pointer over (%1, %2), press at (%3, %4), release at (%5, %6)")
                     .arg(over.x())
                     .arg(over.y())
                     .arg(from.x())
                     .arg(from.y())
                     .arg(to.x())
                     .arg(to.y());
        // The move comes before the press, so the picture has seen the pointer without a button
        // first. The stop halfway gives a drag more than one move event.
        QTest::mouseMove(image, over);
        QTest::mousePress(image, Qt::LeftButton, {}, from);
        QTest::mouseMove(image, (from + to) / 2);
        QTest::mouseMove(image, to);
        QTest::mouseRelease(image, Qt::LeftButton, {}, to);
    }

    // The resets, the stimulus type and the inversion: whatever button the page offers.
    void clickAButton() {
        QList<QAbstractButton*> buttons;
        // Only these buttons are clicked; others on the page, such as those that start an
        // experiment, are left out of the sequence.
        for (QAbstractButton* button : usable<QAbstractButton>())
            if (button->objectName().startsWith("Reset") || qobject_cast<QRadioButton*>(button) ||
                button->objectName() == "InvertedStimulusCheckBox")
                buttons << button;
        if (buttons.isEmpty()) return changePage();
        QAbstractButton* button = buttons[pick(int(buttons.size()))];
        m_log << QStringLiteral("click %1").arg(button->objectName());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void changePage() {
        QTabBar* tabs = m_window->pageControl()->tabBar();
        // The page already shown can be drawn too. The click goes to the tab itself, so the change
        // takes the same path as a user's.
        const int index = pick(tabs->count());
        m_log << QStringLiteral("page %1").arg(
            m_window->pageControl()->widget(index)->objectName());
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }

    void loadALesson() {
        const QString lesson = m_lessons[pick(int(m_lessons.size()))];
        m_log << QStringLiteral("load %1").arg(QFileInfo(lesson).fileName());
        // The answer must be in place before trigger(), because the load asks for its file while
        // the action is being handled.
        m_made->dialogs->answers = {{lesson, 1}};
        m_window->menuAction("menuLoadNeuronParameters")->trigger();
    }

  private slots:
    void initTestCase() {
        const QDir examples(QStringLiteral(VELMORA_EXAMPLES));
        // Sorted by name, so that the same draw picks the same lesson wherever the test runs; a
        // new example file shifts the choice.
        for (const QString& name : examples.entryList({"*.txt"}, QDir::Files, QDir::Name))
            m_lessons << examples.filePath(name);
        QVERIFY2(!m_lessons.isEmpty(), VELMORA_EXAMPLES);
    }

    void theWindowStaysInStep() {
        // Shown and started by its own timer, as a user starts it.
        m_made = std::make_unique<ScriptedWindow>();
        m_window = m_made->window.get();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_window->activateWindow();
        // Keys go to QApplication::focusWidget(), which is null while no window of the application
        // is active.
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QTRY_VERIFY(m_window->startupDone());

        const unsigned seed = seedFromEnvironment();
        const int inputs = inputsFromEnvironment();
        m_random.seed(seed);
        QElapsedTimer clock;
        clock.start();
        qint64 checking = 0;
        for (int i = 0; i < inputs; ++i) {
            randomInput();
            settle();
            QElapsedTimer checkClock;
            checkClock.start();
            const QStringList problems = windowDisagreements(*m_window);
            checking += checkClock.elapsed();
            if (problems.isEmpty()) continue;
            // %1 stands twice in the text, and the single arg(seed) fills both places.
            QString report = QStringLiteral("seed %1 (set VELMORA_RANDOM_SEED=%1 to repeat), "
                                            "after input %2 of %3:\n  ")
                                 .arg(seed)
                                 .arg(i + 1)
                                 .arg(inputs);
            // Joined on after the arg() calls, so a % in a problem or a logged input is not taken
            // for a place to fill.
            report += problems.join("\n  ") + "\ninputs:\n  " + m_log.join("\n  ");
            QFAIL(qPrintable(report));
        }
        qInfo("seed %u: %d inputs in %lld ms (%lld ms of them checking), %lld messages shown", seed,
              inputs, static_cast<long long>(clock.elapsed()), static_cast<long long>(checking),
              static_cast<long long>(m_made->dialogs->messages.size()));
        // Comes last, since the summary above still reads the messages of the dialogs that m_made
        // holds.
        m_made.reset();
    }
};

VELMORA_APPLICATION_TEST_MAIN(RandomInputTest)

#include "test_random_input.moc"
