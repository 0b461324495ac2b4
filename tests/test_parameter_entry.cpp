// The parameter-control pair's edit box: Enter, leaving the box, the key filter and what a refused
// text goes back to, driven through a stand-in window with keys and mouse clicks.

#include "control_fixture.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

// Puts text into a parameter's edit box and checks what Enter, leaving the box and single keys
// make of it, in the box, the model, the track bar and the calls the host records. Enter applies a
// value and runs the row's stage, while leaving the box only stores an accepted value. Text that
// is no number is a reported failure on Enter but yields to the default on leaving; a number out
// of range is refused both ways, with a message and a return to the value last applied. Each test
// starts from its own ControlFixture, and tests that move the real focus first show the window and
// wait until it is active.
class ParameterEntryTest : public QObject {
    Q_OBJECT

  private slots:
    void enterAction_data();
    void enterAction();
    void enterRejectsNonNumbers_data();
    void enterRejectsNonNumbers();
    void heldReturnReportsOnce_data();
    void heldReturnReportsOnce();
    void enterChecksTheRange_data();
    void enterChecksTheRange();
    void leavingChecksTheRange_data();
    void leavingChecksTheRange();
    void focusOfPopupsAndOtherWindowsIsIgnored();
    void keyFilter_data();
    void keyFilter();
    void refusedEntryGoesBackToTheValueLastApplied_data();
    void refusedEntryGoesBackToTheValueLastApplied();
};

// Each row gives the value before Enter and the text, then the state of the pair afterwards.
// Whether the track bar moves decides much of it: a move runs the change handling, which rewrites
// the box and the model from the whole position, while an unmoved track bar leaves the typed text
// alone.
void ParameterEntryTest::enterAction_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<StageId>("stage");
    QTest::addColumn<int>("previews");
    QTest::addColumn<bool>("pasted"); // set as text, past the key filter

    const QString radius = QString::fromUtf8(kRadius);
    // The track bar moves, and its change handling drops the fraction.
    QTest::newRow("36.5 with the track bar at 30")
        << radius << 30.0 << "36.5"
        << "36" << 36.0 << 36 << StageId::Stimulus << 1 << false;
    // The track bar stays, so the typed value is kept exactly.
    QTest::newRow("36.5 with the track bar at 36")
        << radius << 36.0 << "36.5"
        << "36.5" << 36.5 << 36 << StageId::Stimulus << 0 << false;
    // Enter still works when the text is full.
    QTest::newRow("62 digits") << radius << 30.0 << QString(60, QLatin1Char('0')) + "36"
                               << "36" << 36.0 << 36 << StageId::Stimulus << 1 << false;
    // The floor goes down for negatives too: -12.5 gives position -13, and the change handling
    // writes -13 back.
    QTest::newRow("negative offset typed")
        << QString::fromUtf8(kXOffset) << 40.0 << "-12.5"
        << "-13" << -13.0 << -13 << StageId::Stimulus << 1 << false;
    // 0.5 * 1000 is exactly position 500, so nothing is lost by the move. No preview is expected,
    // since the time scale is not part of the stimulus.
    QTest::newRow("time scale stored before the track bar moves")
        << QString::fromUtf8(kTimeScale) << 0.3 << "0.5"
        << "0.5" << 0.5 << 500 << StageId::Psth << 0 << false;
    // 0.0505 * 1000 = 50.5 floors to 50, where the track bar already stands. Without a move there
    // is no change handling to cut the value to 0.05.
    QTest::newRow("decay below one step keeps its fraction")
        << QString::fromUtf8(kDecay) << 0.05 << "0.0505"
        << "0.0505" << 0.0505 << 50 << StageId::ReceptiveField << 0 << false;
    QTest::newRow("begin bin runs no stage") << QString::fromUtf8(kBegin) << 0.0 << "12"
                                             << "12" << 12.0 << 12 << StageId::None << 0 << false;
    // The end bin's track bar takes the decimal value, whose change handling writes the whole
    // number back for the second conversion.
    QTest::newRow("end bin with a pasted fraction")
        << QString::fromUtf8(kEnd) << 30.0 << "12.5"
        << "12" << 12.0 << 12 << StageId::ReceptiveField << 0 << true;
    // Enter on the end bin does run a stage, unlike moving its track bar, which only redraws the
    // markers.
    QTest::newRow("end bin recomputes the receptive field")
        << QString::fromUtf8(kEnd) << 30.0 << "40"
        << "40" << 40.0 << 40 << StageId::ReceptiveField << 0 << false;
}

// The previews and stages compared here come from Enter alone, so f.put must leave no recorded
// calls behind when it sets the start value.
void ParameterEntryTest::enterAction() {
    QFETCH(QString, key);
    QFETCH(double, start);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, value);
    QFETCH(int, position);
    QFETCH(StageId, stage);
    QFETCH(int, previews);
    QFETCH(bool, pasted);

    ControlFixture f;
    const std::string k = keyOf(key);
    f.put(k, start);
    // setText goes straight into the box as a paste would; typeAndEnter sends keys, which the
    // filter may refuse.
    if (pasted) {
        f.edit(k)->setText(typed);
        QTest::keyClick(f.edit(k), Qt::Key_Return);
    } else {
        typeAndEnter(f.edit(k), typed);
    }

    QCOMPARE(f.edit(k)->text(), shown);
    QCOMPARE(f.value(k), value);
    QCOMPARE(f.trackBar(k)->value(), position);
    // StageId::None in a row stands for no call to the host, so it turns into an empty list.
    const std::vector<StageId> expected =
        stage == StageId::None ? std::vector<StageId>{} : std::vector<StageId>{stage};
    QCOMPARE(f.host.stages, expected);
    QCOMPARE(int(f.host.previews.size()), previews);
    QVERIFY(f.host.failures.isEmpty());
}

void ParameterEntryTest::enterRejectsNonNumbers_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty") << QString::fromUtf8(kRadius) << ""
                           << "\"\" is an invalid float";
    QTest::newRow("lone separator") << QString::fromUtf8(kRadius) << "."
                                    << "\".\" is an invalid float";
    QTest::newRow("pasted letters") << QString::fromUtf8(kDecay) << "abc"
                                    << "\"abc\" is an invalid float";
    // A bin is read as a whole number, so a fraction fails here although it is a valid decimal.
    QTest::newRow("begin bin read as a whole number") << QString::fromUtf8(kBegin) << "12.5"
                                                      << "\"12.5\" is an invalid integer";
    // The end bin's track bar takes the decimal value first; it does not move from 30, so the
    // text stays and its whole-number conversion fails.
    QTest::newRow("end bin whose track bar stays") << QString::fromUtf8(kEnd) << "30.5"
                                                   << "\"30.5\" is an invalid integer";
}

void ParameterEntryTest::heldReturnReportsOnce_data() {
    QTest::addColumn<QString>("changedText"); // typed between the presses; empty: none
    QTest::addColumn<int>("failures");
    QTest::newRow("same text: one message") << "" << 1;
    QTest::newRow("another refused text: its own message") << "x" << 2;
}

// A held Return repeats several times a second; the text it refused is reported once, not once
// per repeat. A new press, or a new text, is reported again.
void ParameterEntryTest::heldReturnReportsOnce() {
    QFETCH(QString, changedText);
    QFETCH(int, failures);
    ControlFixture f;
    QLineEdit* edit = f.edit(kRadius);
    edit->setText(".");
    // The repeat flag marks a press made by holding the key down. QTest::keyClick cannot set it,
    // so the event is built by hand and delivered at once.
    const auto press = [&](bool repeated) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString("\r"), repeated);
        QApplication::sendEvent(edit, &event);
    };
    press(false);
    if (!changedText.isEmpty()) edit->setText(changedText);
    // With the text unchanged, all eight repeats stay silent and the count stays 1. With "x" put
    // in, the first repeat reports it and the other seven are silent, which makes 2.
    for (int repeat = 0; repeat < 8; ++repeat)
        press(true);
    QCOMPARE(f.host.failures.size(), failures);
    // A press without the repeat flag is a new attempt and is reported even though the text is the
    // same as before.
    press(false);
    QCOMPARE(f.host.failures.size(), failures + 1);
}

// A text that cannot be converted must leave everything as it was: the model, the track bar and
// the text itself, which stays in the box for correction. Nothing is computed or drawn for it.
void ParameterEntryTest::enterRejectsNonNumbers() {
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, message);

    ControlFixture f;
    const std::string k = keyOf(key);
    const double before = f.value(k);
    const int position = f.trackBar(k)->value();
    f.edit(k)->setText(text); // as if pasted: the key filter never sees it

    // The direct call throws to its caller and reports nothing itself. The key press after it
    // catches the same error and hands its text to the host, which is why exactly one failure is
    // expected below.
    QVERIFY_THROWS_EXCEPTION(ConversionError, f.control(k).enterAction());
    // The keypad's Enter is a different key from Return and has to act in the same way.
    QTest::keyClick(f.edit(k), Qt::Key_Enter, Qt::KeypadModifier);

    QCOMPARE(f.host.failures, QStringList{message});
    QCOMPARE(f.value(k), before);
    QCOMPARE(f.trackBar(k)->value(), position);
    QCOMPARE(f.edit(k)->text(), text);
    QVERIFY(f.host.stages.empty());
    QVERIFY(f.host.previews.empty());
    QVERIFY(f.host.binLines.empty());
}

void ParameterEntryTest::enterChecksTheRange_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("applied");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("radius 900") << QString::fromUtf8(kRadius) << 36.0 << "900"
                                << "Please enter value from 0 to 600"
                                << "36";
    // 1.0001 * 1000 = 1000.1 floors to 1000, the position of the upper bound 1. The check must
    // therefore look at the typed value; the position alone would let it pass.
    QTest::newRow("time scale 1.0001") << QString::fromUtf8(kTimeScale) << 0.5 << "1.0001"
                                       << "Please enter value from 0.001 to 1"
                                       << "0.5";
    QTest::newRow("offset -300") << QString::fromUtf8(kXOffset) << 40.0 << "-300"
                                 << "Please enter value from -250 to 250"
                                 << "40";
    // The end bin's upper limit is the turn-off bin, 195 here.
    QTest::newRow("end bin beyond the turn-off bin") << QString::fromUtf8(kEnd) << 30.0 << "250"
                                                     << "Please enter value from 0 to 195"
                                                     << "30";
}

// Enter with a value the track bar cannot show is refused as leaving the box is: the message,
// the value last applied back in the box, selected, and nothing computed with the typed value.
void ParameterEntryTest::enterChecksTheRange() {
    QFETCH(QString, key);
    QFETCH(double, applied);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, shown);

    ControlFixture f;
    const std::string k = keyOf(key);
    f.put(k, applied);
    const int position = f.trackBar(k)->value();
    f.window.show();
    // Focus only reaches a widget in an active window, so the test must wait for activation before
    // it calls setFocus.
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QLineEdit* edit = f.edit(k);
    edit->setFocus();
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);

    QCOMPARE(f.host.messages, QStringList{message});
    // Out of range is a message to the user and not a conversion failure, so the two lists must
    // not be mixed up.
    QVERIFY(f.host.failures.isEmpty());
    QCOMPARE(f.value(k), applied);
    QCOMPARE(f.trackBar(k)->value(), position);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(edit->selectedText(), shown);
    QVERIFY(f.host.stages.empty());
    QVERIFY(f.host.previews.empty());
}

void ParameterEntryTest::leavingChecksTheRange_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<char>("separator");
    QTest::addColumn<double>("onEntry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");

    const QString timeScale = QString::fromUtf8(kTimeScale);
    const QString ts = "Please enter value from 0.001 to 1";
    QTest::newRow("time scale 0.0005") << timeScale << '.' << 0.3 << "0.0005" << ts << 0.3 << "0.3";
    QTest::newRow("time scale 0.001") << timeScale << '.' << 0.3 << "0.001"
                                      << "" << 0.001 << "0.001";
    QTest::newRow("time scale 1") << timeScale << '.' << 0.3 << "1"
                                  << "" << 1.0 << "1";
    QTest::newRow("time scale 1.0001") << timeScale << '.' << 0.3 << "1.0001" << ts << 0.3 << "0.3";
    // The separator applies to reading the text, to the bounds in the message and to the value
    // written back, 0,25.
    QTest::newRow("time scale with a comma separator")
        << timeScale << ',' << 0.25 << "0,0005"
        << "Please enter value from 0,001 to 1" << 0.25 << "0,25";
    QTest::newRow("radius 900 back to the entry value")
        << QString::fromUtf8(kRadius) << '.' << 36.0 << "900"
        << "Please enter value from 0 to 600" << 36.0 << "36";
    QTest::newRow("radius at the upper bound") << QString::fromUtf8(kRadius) << '.' << 36.0 << "600"
                                               << "" << 600.0 << "600";
    // An empty box is refused although 0 lies within -250 to 250, so it must not be read as 0, nor
    // replaced by the default as other text without a number is.
    QTest::newRow("empty offset back to 40")
        << QString::fromUtf8(kXOffset) << '.' << 40.0 << ""
        << "Please enter value from -250 to 250" << 40.0 << "40";
    // Not a number: the default 0.05 is in the range, so it is taken silently, and the box shows
    // it in place of the text.
    QTest::newRow("pasted letters in the decay box")
        << QString::fromUtf8(kDecay) << '.' << 0.2 << "abc"
        << "" << 0.05 << "0.05";
    // A number too large for a double counts as no number, so it yields the default 0.05 and not a
    // range message.
    QTest::newRow("pasted overflow in the decay box")
        << QString::fromUtf8(kDecay) << '.' << 0.2 << "1e999"
        << "" << 0.05 << "0.05";
    QTest::newRow("lone separator in the radius box")
        << QString::fromUtf8(kRadius) << '.' << 50.0 << "."
        << "" << 36.0 << "36";
    // The comma is the separator here, so it is a lone separator like the period above: the
    // default 0.3 is taken and shown as 0,3.
    QTest::newRow("lone comma separator in the time-scale box") << timeScale << ',' << 0.5 << ","
                                                                << "" << 0.3 << "0,3";
    QTest::newRow("pasted letters in the begin box")
        << QString::fromUtf8(kBegin) << '.' << 12.0 << "x1"
        << "" << 0.0 << "0";

    QTest::newRow("decay above one") << QString::fromUtf8(kDecay) << '.' << 0.2 << "2"
                                     << "Please enter value from 0 to 1" << 0.2 << "0.2";
    QTest::newRow("end bin beyond the turn-off bin")
        << QString::fromUtf8(kEnd) << '.' << 30.0 << "250"
        << "Please enter value from 0 to 195" << 30.0 << "30";
}

// Taking the focus away runs the check through the box's real focus events. An accepted text is
// stored without computing a stage; a refused one restores the value last applied, runs the row's
// Enter stage where it has one, and takes the focus back.
void ParameterEntryTest::leavingChecksTheRange() {
    QFETCH(QString, key);
    QFETCH(char, separator);
    QFETCH(double, onEntry);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(double, value);
    QFETCH(QString, shown);

    ControlFixture f;
    // The separator must be in place before f.put, which writes the starting value into the box as
    // text.
    f.host.separator = separator;
    const std::string k = keyOf(key);
    f.put(k, onEntry);
    f.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));

    // A refused text goes back to the value last applied, not to what the model held when the box
    // gained the focus (here a value accepted on an earlier visit).
    findParameter(k)->setValue(f.state, onEntry + 1);
    QLineEdit* edit = f.edit(k);
    edit->setFocus();
    QVERIFY(edit->hasFocus());
    edit->setText(text);
    // Moving the focus to the other widget sends the focus-out event, and the range check has run
    // by the time this call returns.
    f.elsewhere->setFocus();

    QCOMPARE(f.value(k), value);
    QCOMPARE(edit->text(), shown);
    // Going back from a value held but never applied recomputes, so the picture shows it again.
    const StageId enterStage = f.control(k).row().enterStage;
    const std::vector<StageId> recomputed = message.isEmpty() || enterStage == StageId::None
                                                ? std::vector<StageId>{}
                                                : std::vector<StageId>{enterStage};
    QCOMPARE(f.host.stages, recomputed);
    if (message.isEmpty()) {
        QVERIFY(f.host.messages.isEmpty());
        // Nothing may pull the focus back after an accepted value, or the user could not leave the
        // box.
        QVERIFY(f.elsewhere->hasFocus());
    } else {
        QCOMPARE(f.host.messages, QStringList{message});
        // The box has the focus again with its whole text selected, so the next key typed replaces
        // the restored value.
        QVERIFY(edit->hasFocus());
        QCOMPARE(edit->selectedText(), shown);
    }
}

// The edit box's context menu, or another window, takes the focus only for a while: no range
// check may run on the way out, and a refusal afterwards goes back to the value Enter applied.
void ParameterEntryTest::focusOfPopupsAndOtherWindowsIsIgnored() {
    ControlFixture f;
    QLineEdit* edit = f.edit(kTimeScale);
    // The events are sent straight to the box so that each can carry a chosen reason. They do not
    // move the real focus, so the window need not be shown.
    auto focus = [edit](QEvent::Type type, Qt::FocusReason reason) {
        QFocusEvent event(type, reason);
        QCoreApplication::sendEvent(edit, &event);
    };
    focus(QEvent::FocusIn, Qt::TabFocusReason);
    typeAndEnter(edit, "0.5"); // applies 0.5
    focus(QEvent::FocusOut, Qt::PopupFocusReason);
    focus(QEvent::FocusIn, Qt::PopupFocusReason);
    focus(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    focus(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    // 5 is above the maximum 1, so a check that ran on the next focus-out would leave a message
    // and be noticed.
    edit->setText("5");
    focus(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QVERIFY(f.host.messages.isEmpty());

    // Tab is a real departure: the check runs now and goes back to the 0.5 applied by Enter, even
    // after the popup and window changes in between.
    focus(QEvent::FocusOut, Qt::TabFocusReason);
    QCOMPARE(f.host.messages, QStringList{"Please enter value from 0.001 to 1"});
    QCOMPARE(f.state.TimeScale, 0.5);
}

// Each row starts from a text with the cursor at its end, plays a list of keys and gives the text
// that must result. A refused key leaves the text unchanged, so in those rows the result equals
// the start.
void ParameterEntryTest::keyFilter_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("result");

    const QString radius = QString::fromUtf8(kRadius);
    auto click = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTestEventList events;
        events.addKeyClick(key, modifiers);
        return events;
    };
    QTest::newRow("first period") << radius << '.' << "12" << click(Qt::Key_Period) << "12.";
    // One separator is enough for a number; the filter must look at the whole text and not only at
    // the key.
    QTest::newRow("second period") << radius << '.' << "12.5" << click(Qt::Key_Period) << "12.5";
    QTest::newRow("comma with a period separator")
        << radius << '.' << "12" << click(Qt::Key_Comma) << "12";
    QTest::newRow("first comma") << radius << ',' << "12" << click(Qt::Key_Comma) << "12,";
    QTest::newRow("second comma") << radius << ',' << "12,5" << click(Qt::Key_Comma) << "12,5";
    // "." and the keypad's decimal key type the window's separator in every language; "," only
    // where it is the separator.
    QTest::newRow("period with a comma separator")
        << radius << ',' << "12" << click(Qt::Key_Period) << "12,";
    QTest::newRow("second period with a comma separator")
        << radius << ',' << "12,5" << click(Qt::Key_Period) << "12,5";
    // A bin takes whole numbers only, so the separator key is refused outright, even as the first
    // one.
    QTest::newRow("period in the end bin")
        << QString::fromUtf8(kEnd) << '.' << "12" << click(Qt::Key_Period) << "12";
    QTest::newRow("digit in the end bin")
        << QString::fromUtf8(kEnd) << '.' << "12" << click(Qt::Key_7) << "127";
    QTest::newRow("keypad digit") << radius << '.' << "12" << click(Qt::Key_7, Qt::KeypadModifier)
                                  << "127";
    QTest::newRow("keypad decimal key")
        << radius << '.' << "12" << click(Qt::Key_Period, Qt::KeypadModifier) << "12.";
    QTest::newRow("keypad decimal key with a comma separator")
        << radius << ',' << "12" << click(Qt::Key_Comma, Qt::KeypadModifier) << "12,";
    QTest::newRow("letter") << radius << '.' << "12" << click(Qt::Key_E) << "12";
    QTest::newRow("shifted letter")
        << radius << '.' << "12" << click(Qt::Key_E, Qt::ShiftModifier) << "12";

    // A minus starts a value where the range has negatives.
    QTestEventList homeThenMinus = click(Qt::Key_Home);
    homeThenMinus.addKeyClick(Qt::Key_Minus);
    QTest::newRow("minus before an offset")
        << QString::fromUtf8(kXOffset) << '.' << "12" << homeThenMinus << "-12";
    // A lone minus is not a number yet, but it must be let through, or no negative value could be
    // typed from the start.
    QTest::newRow("keypad minus into an empty offset")
        << QString::fromUtf8(kXOffset) << '.' << "" << click(Qt::Key_Minus, Qt::KeypadModifier)
        << "-";
    // The cursor is behind the digits here, and a minus is only taken at the start of the text.
    QTest::newRow("minus after the digits of an offset")
        << QString::fromUtf8(kXOffset) << '.' << "12" << click(Qt::Key_Minus) << "12";
    // The cursor is at the start, so the place would be right; the minus already there is the
    // reason to refuse.
    QTest::newRow("second minus") << QString::fromUtf8(kXOffset) << '.' << "-12" << homeThenMinus
                                  << "-12";
    // The radius runs from 0 to 600, so a minus could never lead to a valid value.
    QTest::newRow("minus where no value is negative")
        << radius << '.' << "12" << homeThenMinus << "12";

    // The moving and selecting keys of a text field, and its shortcuts.
    QTestEventList selectAllThenDigits = click(Qt::Key_A, Qt::ControlModifier);
    selectAllThenDigits.addKeyClick(Qt::Key_2);
    selectAllThenDigits.addKeyClick(Qt::Key_4);
    QTest::newRow("select all, then type") << radius << '.' << "29" << selectAllThenDigits << "24";
    QTestEventList homeThenDigit = click(Qt::Key_Home);
    homeThenDigit.addKeyClick(Qt::Key_3);
    QTest::newRow("home key") << radius << '.' << "12" << homeThenDigit << "312";
    // The 3 lands behind the 12 only if End has undone Home; were End swallowed, the result would
    // be 312.
    QTestEventList homeEndDigit = click(Qt::Key_Home);
    homeEndDigit.addKeyClick(Qt::Key_End);
    homeEndDigit.addKeyClick(Qt::Key_3);
    QTest::newRow("end key") << radius << '.' << "12" << homeEndDigit << "123";
    // Left puts the cursor between 2 and 3, Shift+Home selects "12", and the 7 replaces that
    // selection, which leaves "73".
    QTestEventList shiftHomeDigit = click(Qt::Key_Left);
    shiftHomeDigit.addKeyClick(Qt::Key_Home, Qt::ShiftModifier);
    shiftHomeDigit.addKeyClick(Qt::Key_7);
    QTest::newRow("shift+home selects to the start")
        << radius << '.' << "123" << shiftHomeDigit << "73";
    // The separator in the selected text is about to be replaced, so the filter must not count it
    // against the new one.
    QTestEventList selectAllSeparator = click(Qt::Key_A, Qt::ControlModifier);
    selectAllSeparator.addKeyClick(Qt::Key_Period);
    QTest::newRow("a separator replaces a selection that holds one")
        << radius << '.' << "0.25" << selectAllSeparator << ".";

    // 62 characters fill the box: digits and separators are refused from there on, but editing
    // keys must still work, or a full box could not be shortened.
    const QString full(62, QLatin1Char('1'));
    const QString shorter(61, QLatin1Char('1'));
    QTest::newRow("62 characters take no digit")
        << radius << '.' << full << click(Qt::Key_2) << full;
    QTest::newRow("62 characters take no separator")
        << radius << '.' << full << click(Qt::Key_Period) << full;
    QTest::newRow("62 characters take Backspace")
        << radius << '.' << full << click(Qt::Key_Backspace) << shorter;
    // Left has to move the cursor first, since Delete at the end of the text removes nothing.
    QTestEventList leftThenDelete = click(Qt::Key_Left);
    leftThenDelete.addKeyClick(Qt::Key_Delete);
    QTest::newRow("62 characters take Left and Delete")
        << radius << '.' << full << leftThenDelete << shorter;
    QTestEventList leftRightBackspace = click(Qt::Key_Left);
    leftRightBackspace.addKeyClick(Qt::Key_Right);
    leftRightBackspace.addKeyClick(Qt::Key_Backspace);
    QTest::newRow("62 characters take Right")
        << radius << '.' << full << leftRightBackspace << shorter;
}

void ParameterEntryTest::keyFilter() {
    QFETCH(QString, key);
    QFETCH(char, separator);
    QFETCH(QString, text);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, result);

    ControlFixture f;
    f.host.separator = separator;
    QLineEdit* edit = f.edit(keyOf(key));
    // The starting text bypasses the filter, so a row can begin with a text that is already full.
    // Only the keys played below are filtered.
    edit->setText(text);
    keys.simulate(edit);
    QCOMPARE(edit->text(), result);
    // Typing alone computes nothing; that waits for Enter.
    QVERIFY(f.host.stages.empty());
}

// The second column names the way a value gets applied: Enter, a track bar move with its release,
// or a value set by the program. After each of them, a refused text must lead back to that value.
void ParameterEntryTest::refusedEntryGoesBackToTheValueLastApplied_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("applyBy"); // "enter TEXT", "track bar N", "reset N"
    QTest::addColumn<QString>("refused");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("position");

    const QString decay = QString::fromUtf8(kDecay);
    QTest::newRow("decay entered, then 5") << decay << "enter 0.2"
                                           << "5" << 0.2 << 200;
    // The radius track bar already stands at 36, so Enter keeps the 36.5 exactly, and the refusal
    // must bring back 36.5 and not the position 36.
    QTest::newRow("entered fraction, then empty") << QString::fromUtf8(kRadius) << "enter 36.5"
                                                  << "" << 36.5 << 36;
    QTest::newRow("offset released, then 300") << QString::fromUtf8(kXOffset) << "track bar -40"
                                               << "300" << -40.0 << -40;
    QTest::newRow("time scale reset, then 0") << QString::fromUtf8(kTimeScale) << "reset 0.7"
                                              << "0" << 0.7 << 700;
    QTest::newRow("begin bin entered, then 500") << QString::fromUtf8(kBegin) << "enter 7"
                                                 << "500" << 7.0 << 7;
}

void ParameterEntryTest::refusedEntryGoesBackToTheValueLastApplied() {
    QFETCH(QString, key);
    QFETCH(QString, applyBy);
    QFETCH(QString, refused);
    QFETCH(double, value);
    QFETCH(int, position);

    ControlFixture f;
    const std::string k = keyOf(key);
    f.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QLineEdit* edit = f.edit(k);
    // The last word is the argument and everything before it is the way, so "track bar -40" splits
    // into "track bar" and "-40" despite its two spaces.
    const QString how = applyBy.section(' ', 0, -2);
    const QString argument = applyBy.section(' ', -1);
    edit->setFocus(); // the box has the focus from before the value is applied
    if (how == "enter") {
        typeAndEnter(edit, argument);
    } else if (how == "track bar") {
        f.trackBar(k)->setValue(argument.toInt());
        // The move writes the value, and the release computes its stage. Both come before
        // f.host.forget(), so neither shows up in the checks at the end.
        QTest::mouseRelease(f.trackBar(k), Qt::LeftButton);
        edit->setFocus();
    } else {
        f.put(k, argument.toDouble());
    }
    // Clears what applying the value recorded, so the single message and the empty stage list
    // below belong to the refusal alone.
    f.host.forget();
    edit->clear();
    // These texts are typed and pass the filter, since it judges characters and not the range. The
    // row with no text types nothing and leaves the cleared box empty.
    QTest::keyClicks(edit, refused);
    f.elsewhere->setFocus();

    QCOMPARE(f.host.messages.size(), 1);
    QCOMPARE(f.value(k), value);
    QCOMPARE(f.trackBar(k)->value(), position);
    // A whole-number row shows its value as an integer; the others show the decimal, such as 36.5
    // or 0.2.
    QCOMPARE(edit->text(), f.control(k).row().wholeNumbers ? QString::number(int(value))
                                                           : QString::number(value));
    // What the pair shows was computed already; going back recomputes nothing.
    QVERIFY(f.host.stages.empty());
}

// The generated main supplies the application object for the widgets and runs the private slots,
// once per data row where a test has rows.
QTEST_MAIN(ParameterEntryTest)
#include "test_parameter_entry.moc"
