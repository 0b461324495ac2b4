#include "parameter_control.h"

#include "geometry.h"
#include "number_format.h"
#include "parameter_rows.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

namespace velmora {

namespace {

// The key codes the filter tells apart, numbered as Windows virtual keys.
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kEnd = 35;
constexpr int kHome = 36;
constexpr int kLeft = 37;
constexpr int kRight = 39;
constexpr int kDelete = 46;
constexpr int kComma = 188;
constexpr int kPeriod = 190;
constexpr int kKeypadDecimal = 110;
constexpr int kMinus = 189;
constexpr int kKeypadMinus = 109;
constexpr int kMaximumTextLength = 62;

bool isMainDigit(int key) {
    return key >= '0' && key <= '9';
}
bool isKeypadDigit(int key) {
    return key >= 96 && key <= 105;
}

// Qt's key and keypad flag as the virtual-key code of the physical key. Qt's codes for digits
// and letters already are the virtual-key numbers; keys the filter does not tell apart map to 0,
// which no row of the filter passes.
int virtualKey(const QKeyEvent& event) {
    const int key = event.key();
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    switch (key) {
    case Qt::Key_Backspace:
        return kBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnter;
    case Qt::Key_Home:
        return kHome;
    case Qt::Key_End:
        return kEnd;
    case Qt::Key_Left:
        return kLeft;
    case Qt::Key_Right:
        return kRight;
    case Qt::Key_Delete:
        return kDelete;
    case Qt::Key_Period:
        return keypad ? kKeypadDecimal : kPeriod;
    case Qt::Key_Comma:
        return keypad ? kKeypadDecimal : kComma;
    case Qt::Key_Minus:
        return keypad ? kKeypadMinus : kMinus;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return keypad ? 96 + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
    return 0;
}

// Focus that comes and goes with the window's activation or a popup (the edit box's own context
// menu) is not the user moving between controls; the focus handlers ignore it.
bool movesBetweenControls(const QFocusEvent& event) {
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

} // namespace

ParameterControl::ParameterControl(const ParameterRow& row, ModelState& state, ControlHost& host,
                                   QLineEdit* edit, QSlider* trackBar, QObject* parent)
    : QObject(parent), m_info(row.info()), m_row(row), m_state(state), m_host(host), m_edit(edit),
      m_trackBar(trackBar), m_settleTimer(new QTimer(this)) {
    setRange(initialTrackBarRange(m_info));
    m_trackBar->setTickInterval(m_info.tickSpacing);
    connect(m_trackBar, &QSlider::valueChanged, this, &ParameterControl::trackBarChange);
    // Keys and the wheel move the track bar through its actions; the program's setValue does not.
    connect(m_trackBar, &QSlider::actionTriggered, this, &ParameterControl::trackBarMovedByUser);
    m_settleTimer->setSingleShot(true);
    m_settleTimer->setInterval(0);
    connect(m_settleTimer, &QTimer::timeout, this, &ParameterControl::settle);
    m_edit->installEventFilter(this);
    m_trackBar->installEventFilter(this);
}

QString ParameterControl::valueText(double value) const {
    if (m_row.wholeNumbers) return QString::fromStdString(formatInteger(static_cast<int>(value)));
    return QString::fromStdString(formatNumber(value, m_host.decimalSeparator()));
}

// The bounds as the message names them: the values the track bar's ends stand for.
QString ParameterControl::boundText(int bound) const {
    if (m_info.factor == 1) return QString::fromStdString(formatInteger(bound));
    return QString::fromStdString(
        formatNumber(positionValue(m_info, bound), m_host.decimalSeparator()));
}

QString ParameterControl::rangeText() const {
    return QCoreApplication::translate("Velmora", "from %1 to %2")
        .arg(boundText(m_trackBar->minimum()), boundText(m_trackBar->maximum()));
}

double ParameterControl::strictNumber(const QString& text) const {
    const std::string utf8 = text.toStdString();
    if (auto value = parseNumber(utf8, m_host.decimalSeparator())) return *value;
    throw ConversionError("\"" + utf8 + "\" is an invalid float");
}

double ParameterControl::editNumber() const {
    return strictNumber(m_edit->text());
}

double ParameterControl::strictForType(const QString& text) const {
    if (!m_row.wholeNumbers) return strictNumber(text);
    const std::string utf8 = text.toStdString();
    if (auto value = parseInteger(utf8)) return *value;
    throw ConversionError("\"" + utf8 + "\" is an invalid integer");
}

void ParameterControl::storeValue(double value) {
    m_info.setValue(m_state, value);
    if (m_row.changeExtra == ChangeExtra::RotationRadians) deriveRotationRadians(m_state);
    m_host.parameterStored();
}

bool ParameterControl::refusedByModel(double value, bool tell) {
    const QString problem = m_host.refusal(m_info.id, value);
    if (problem.isEmpty()) return false;
    if (tell) m_host.showMessage(problem);
    showValue();
    return true;
}

void ParameterControl::showValue() {
    m_edit->setText(valueText(m_info.value(m_state)));
}

void ParameterControl::setPositionForValue(double value) {
    setPosition(trackBarPosition(m_info, value, range()));
    // The program puts the model's value into the pair: the track bar stands for it now, also
    // when it did not move (a fraction).
    markAppliedWithinRange();
}

void ParameterControl::markAppliedWithinRange() {
    m_applied.applyWithinRange(m_info, m_info.value(m_state), range());
}

void ParameterControl::setPosition(int position) {
    m_trackBar->setValue(position);
}

void ParameterControl::setRange(TrackBarRange range) {
    // The track bar keeps its position within the new range; that move is not a change.
    const QSignalBlocker blocker(m_trackBar);
    m_trackBar->setRange(range.minimum, range.maximum);
    // A screen reader announces the range with the control, as the refusal message states it.
    const QString description = rangeText();
    m_edit->setAccessibleDescription(description);
    m_trackBar->setAccessibleDescription(description);
}

TrackBarRange ParameterControl::range() const {
    return {m_trackBar->minimum(), m_trackBar->maximum()};
}

void ParameterControl::markApplied() {
    m_applied.apply(m_info.value(m_state));
}

double ParameterControl::appliedValue() const {
    return m_applied.value();
}

bool ParameterControl::heldUnapplied() const {
    return m_applied.heldUnapplied(m_info.value(m_state));
}

bool ParameterControl::settlePending() const {
    return m_settleTimer->isActive();
}

bool ParameterControl::enterAction() {
    const QString text = m_edit->text();
    if (const auto typed = parseNumber(text.toStdString(), m_host.decimalSeparator());
        typed && refusedByModel(*typed, true))
        return false;
    const bool valueFirst = m_row.enterOrder == EnterOrder::ValueFirst;
    const double entered = valueFirst ? strictForType(text) : strictNumber(text);
    // A value beyond the track bar's range is refused as leaving the box refuses it, before
    // anything is computed with it.
    if (!withinRange(entered)) {
        refuseOutOfRange(heldUnapplied());
        return false;
    }
    if (valueFirst) {
        storeValue(entered);
        setPositionForValue(entered);
    } else {
        setPositionForValue(entered);
        // The change handling may have rewritten the text with the track bar's value.
        storeValue(strictForType(m_edit->text()));
    }
    markAppliedWithinRange();
    if (m_row.enterStage != StageId::None) m_host.runStage(m_row.enterStage);
    return true;
}

bool ParameterControl::entryPending() const {
    return m_edit->isEnabled() && m_edit->text() != valueText(m_info.value(m_state));
}

bool ParameterControl::applyPendingEntry() {
    if (!entryPending()) return true;
    return enterAction();
}

bool ParameterControl::withinRange(double value) const {
    return withinTrackBarRange(m_info, value, range());
}

void ParameterControl::editExit() {
    // A value held but not applied may have been computed with since (an entry beyond the range,
    // or an accepted one read by another control's stage): going back recomputes then.
    const bool wasHeldUnapplied = heldUnapplied();
    const QString text = m_edit->text();
    const std::string utf8 = text.toStdString();
    const double fallback = m_info.defaultValue(m_state);
    const bool isNumber = m_row.wholeNumbers
                              ? parseInteger(utf8).has_value()
                              : parseNumber(utf8, m_host.decimalSeparator()).has_value();
    const double value = m_row.wholeNumbers
                             ? parseIntegerOr(utf8, static_cast<int>(fallback))
                             : parseNumberOr(utf8, fallback, m_host.decimalSeparator());
    if (!text.isEmpty() && refusedByModel(value, true)) {
        m_edit->setFocus();
        m_edit->selectAll();
        return;
    }
    storeValue(value);

    if (!text.isEmpty() && withinRange(value)) {
        // A text that is not a number (pasted, or a lone separator) was replaced by the default:
        // the box shows what the model now holds rather than the text.
        if (!isNumber) showValue();
        return;
    }

    refuseOutOfRange(wasHeldUnapplied);
}

void ParameterControl::refuseOutOfRange(bool wasHeldUnapplied) {
    m_host.showMessage(
        QCoreApplication::translate("Velmora", "Please enter value from %1 to %2")
            .arg(boundText(m_trackBar->minimum()), boundText(m_trackBar->maximum())));
    storeValue(appliedValue());
    showValue();
    m_edit->setFocus();
    m_edit->selectAll();
    if (wasHeldUnapplied && m_row.enterStage != StageId::None) m_host.runStage(m_row.enterStage);
}

void ParameterControl::trackBarChange() {
    const double value = positionValue(m_info, m_trackBar->value());
    if (refusedByModel(value, false)) {
        // A position the model refuses (Parameter #1 at 0, which Home and Page Down reach) is
        // left at once for the nearest one it takes on the way back to the value last applied:
        // Home goes to the smallest value allowed. Where there is none, the track bar goes back
        // to that value, and nothing changes.
        const int refused = m_trackBar->value();
        const int applied = trackBarPosition(m_info, appliedValue(), range());
        const int towards = applied > refused ? 1 : -1;
        for (int position = refused + towards; position != applied; position += towards)
            if (m_host.refusal(m_info.id, positionValue(m_info, position)).isEmpty()) {
                m_trackBar->setValue(position); // the change handling runs for it
                return;
            }
        const QSignalBlocker blocker(m_trackBar);
        m_trackBar->setValue(applied);
        return;
    }
    storeValue(value);
    markApplied();
    showValue();
    switch (m_row.changeExtra) {
    case ChangeExtra::StimulusPreview:
        m_host.previewStimulus();
        break;
    case ChangeExtra::BinMarkers:
        m_host.showBinMarkers();
        break;
    case ChangeExtra::RotationRadians:
    case ChangeExtra::None:
        break;
    }
}

void ParameterControl::trackBarMouseUp() {
    // The release recomputes with the last position; a key move waiting to settle is part of it.
    m_settleTimer->stop();
    if (m_row.mouseUpStage != StageId::None) m_host.runStage(m_row.mouseUpStage);
}

void ParameterControl::trackBarMovedByUser() {
    // A drag, or a click held on the groove, ends with a release, which recomputes.
    if (m_trackBar->isSliderDown() || m_mouseHeldOnTrackBar) return;
    if (m_row.mouseUpStage == StageId::None) return;
    if (!m_settleTimer->isActive()) m_positionBeforeSettle = m_trackBar->value();
    m_settleTimer->start();
}

void ParameterControl::settle() {
    // A key held down sends many moves; they are computed once, after the last one queued. A key
    // that left the track bar where it was (Home at the minimum) computes nothing.
    if (m_mouseHeldOnTrackBar || m_trackBar->value() == m_positionBeforeSettle) return;
    if (!m_trackBar->isEnabled()) return;
    m_host.runStage(m_row.mouseUpStage);
}

QString ParameterControl::textBesideSelection() const {
    QString text = m_edit->text();
    if (m_edit->hasSelectedText())
        text.remove(m_edit->selectionStart(), m_edit->selectedText().size());
    return text;
}

int ParameterControl::insertPosition() const {
    return m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
}

bool ParameterControl::keyPasses(int key) const {
    if (key == kDelete || key == kBackspace || key == kLeft || key == kRight || key == kEnter ||
        key == kHome || key == kEnd)
        return true;
    const QString text = textBesideSelection();
    if (text.size() >= kMaximumTextLength) return false;
    // A minus starts a negative value, where the range has any.
    if (key == kMinus || key == kKeypadMinus)
        return m_trackBar->minimum() < 0 && insertPosition() == 0 &&
               !text.startsWith(QLatin1Char('-'));
    return isMainDigit(key) || isKeypadDigit(key);
}

bool ParameterControl::typeDecimalSeparator(int key) {
    if (key != kPeriod && key != kComma && key != kKeypadDecimal) return false;
    // "." and the keypad's decimal key type the window's separator in every language; "," only
    // where it is the separator, since elsewhere it may be meant to group thousands.
    const char separator = m_host.decimalSeparator();
    const QString text = textBesideSelection();
    if (!m_row.wholeNumbers && (key != kComma || separator == ',') &&
        text.size() < kMaximumTextLength && !text.contains(QLatin1Char(separator)))
        m_edit->insert(QString(QLatin1Char(separator)));
    return true;
}

bool ParameterControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit) return editEvent(event);
    if (watched == m_trackBar && event->type() == QEvent::MouseButtonPress)
        m_mouseHeldOnTrackBar = true;
    if (watched == m_trackBar && event->type() == QEvent::MouseButtonRelease)
        m_mouseHeldOnTrackBar = false;
    if (watched == m_trackBar && event->type() == QEvent::MouseButtonRelease &&
        m_trackBar->isEnabled()) {
        // The track bar takes its last position from the release first; the stage then
        // computes with it.
        static_cast<QObject*>(m_trackBar)->event(event);
        trackBarMouseUp();
        return true;
    }
    return false;
}

bool ParameterControl::editEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusOut:
        if (!movesBetweenControls(*static_cast<QFocusEvent*>(event))) return false;
        // The edit box finishes losing the focus first (it clears its selection then), so that
        // a rejected text can get the focus back with all of it selected.
        static_cast<QObject*>(m_edit)->event(event);
        editExit();
        return true;
    case QEvent::KeyPress: {
        const auto& keyEvent = *static_cast<QKeyEvent*>(event);
        // Tab and Backtab move the focus before any key handling sees them.
        if (keyEvent.key() == Qt::Key_Tab || keyEvent.key() == Qt::Key_Backtab) return false;
        const int key = virtualKey(keyEvent);
        if (key == kEnter) {
            // A held Return repeats many times a second: the text it refused has had its
            // message, and a box for every repeat would only flicker.
            if (keyEvent.isAutoRepeat() && m_refusedText == m_edit->text()) return true;
            try {
                enterAction();
                m_refusedText.reset();
            } catch (const ConversionError& error) {
                m_refusedText = m_edit->text();
                m_host.showFailure(QString::fromStdString(error.what()));
            }
            return false;
        }
        // The box's own shortcuts (select all, copy, paste, undo) pass; a text they bring in is
        // checked on Enter and on leaving the box, as any other.
        if (keyEvent.modifiers().testFlag(Qt::ControlModifier)) return false;
        if (typeDecimalSeparator(key)) return true;
        return !keyPasses(key);
    }
    default:
        return false;
    }
}

} // namespace velmora
