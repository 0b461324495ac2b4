#pragma once
// One edit box and its track bar, kept in step with one parameter of ModelState. The thirteen
// pairs differ only in the data of their row (parameter_rows.h); this class is their behaviour.

#include "control_rules.h"
#include "model_state.h"
#include "parameter_table.h"

#include <QObject>
#include <QString>

#include <optional>
#include <stdexcept>
#include <string_view>

class QEvent;
class QLineEdit;
class QSlider;
class QTimer;

namespace velmora {

struct ParameterInfo;
struct ParameterRow;

enum class StageId { None, ReceptiveField, Stimulus, Psth };

// What the controls need from the window that holds them.
class ControlHost {
  public:
    virtual ~ControlHost() = default;
    // Runs a stage's click handler (CreateNeuronButtonClick, ...); StageId::None runs nothing.
    virtual void runStage(StageId stage) = 0;
    // OutputImage gets a copy of ReceptiveFieldPicture with the white stimulus disc on it.
    virtual void previewStimulus() = 0;
    // OutputImage gets a copy of PSTHPicture with the two black bin markers, 2 pixels wide.
    virtual void showBinMarkers() = 0;
    // A modal message box with one OK button (through the window's injected dialogs).
    virtual void showMessage(const QString& message) = 0;
    // The locale's decimal separator, used for every number the controls write or read.
    virtual char decimalSeparator() const = 0;
    // The stimulus-type radio buttons and the inverted check box, as the resets set them: checking
    // a radio button that was not checked runs its click handler; changing the check box's state
    // runs its click handler; otherwise nothing runs.
    virtual void checkStimulusTypeButton(int stimulusType) = 0;
    virtual void setInvertedCheckBox(bool checked) = 0;
    // A failure that ends a handler, such as a strict conversion of a text that is not a number:
    // the application's general error report shows its message. The key filter hands the
    // ConversionError of Enter here instead of letting it unwind through the toolkit's event
    // dispatch.
    virtual void showFailure(const QString& message) { showMessage(message); }
    // A control has put a new value into the model (results computed before may now belong to
    // other parameters).
    virtual void parameterStored() {}
    // Why the model refuses `value` for this parameter, or empty when it takes it.
    virtual QString refusal(ParameterId id, double value) const {
        (void)id;
        (void)value;
        return {};
    }
};

// Thrown by a strict conversion on Enter: "\"<text>\" is an invalid float" (or integer). It ends
// the handler and reaches the window's failure report; nothing has changed by then.
struct ConversionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ParameterControl : public QObject {
    Q_OBJECT
  public:
    // Takes over the two widgets (already created with their object names by the window):
    // connects the edit box's focus, key and Enter handling and the track bar's change and
    // mouse release, and sets the track bar's range and tick spacing from the row.
    ParameterControl(const ParameterRow& row, ModelState& state, ControlHost& host, QLineEdit* edit,
                     QSlider* trackBar, QObject* parent = nullptr);

    const ParameterRow& row() const { return m_row; }
    QLineEdit* edit() const { return m_edit; }
    QSlider* trackBar() const { return m_trackBar; }

    // The edit box shows the parameter's current value (general number format, or a decimal
    // integer for the bins). Runs no handler.
    void showValue();
    // Moves the track bar to the position of a value (trackBarPosition). Runs the change handling
    // exactly when the position changes. The model's value counts as applied afterwards when it
    // lies in the range.
    void setPositionForValue(double value);
    void setPosition(int position);
    // Sets the range; a position outside it moves to the nearest end WITHOUT change handling.
    void setRange(TrackBarRange range);
    TrackBarRange range() const;

    // The handlers, public so the window, the resets and the tests can run them by name.
    bool enterAction();     // Enter: strict conversion, range check, track bar, stage (throws
                            // ConversionError); false when the entry was refused
    void editExit();        // losing the focus: lenient conversion and range check
    void trackBarChange();  // the change handling
    void trackBarMouseUp(); // the row's stage, for any button

    // A text typed into the box but not entered (it differs from what the model holds) goes in as
    // Enter takes it, refusal and message included; nothing happens when none is pending. True
    // when the box now shows the model's value. Throws ConversionError as Enter does.
    bool applyPendingEntry();
    bool entryPending() const;

    // The range the edit box accepts, as its message states it: "from 0 to 1".
    QString rangeText() const;
    // The value last applied (by Enter, the track bar, a reset, the start or a loaded file) is
    // the one a refused entry goes back to; a value only accepted on leaving the edit box is not
    // applied until something puts it into the pair. Moving the track bar marks its value
    // applied; the program marks a value it shows without moving the track bar.
    void markApplied();
    double appliedValue() const;
    // A move of the track bar by keys or the wheel waits for the event loop and then runs the
    // row's mouse-release stage once, however many moves came before it.
    bool settlePending() const;

    // The key filter on Windows virtual-key codes: true when the key passes. Editing and moving
    // keys (Home, End, Shift with them) pass; digits and a leading minus where the range has
    // negatives pass while the text is shorter than 62 characters (a selection to be replaced
    // does not count).
    bool keyPasses(int virtualKey) const;
    // The edit box's text read strictly as a number; throws ConversionError.
    double editNumber() const;

  protected:
    // The edit box's focus and keys, the track bar's mouse release.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    double strictNumber(const QString& text) const;  // throws ConversionError
    double strictForType(const QString& text) const; // integer rows: strict whole number
    void storeValue(double value);                   // the parameter, and the radians it drives
    // A value the model refuses is not stored: the box shows the model's value again, and the
    // model's reason is told where `tell` asks for it. True when refused.
    bool refusedByModel(double value, bool tell);
    QString valueText(double value) const;
    QString boundText(int bound) const;
    bool editEvent(QEvent* event);
    bool withinRange(double value) const; // the range check of Enter and of leaving the box
    bool heldUnapplied() const;           // the model holds a value not applied yet
    // The range message, and back to the value last applied (recomputed when one held but not
    // applied had been computed with).
    void refuseOutOfRange(bool wasHeldUnapplied);
    QString textBesideSelection() const; // the text without the part a key would replace
    int insertPosition() const;          // where a typed character goes
    // A decimal separator key: types the window's separator where one may go; true when the
    // key was such a key (it is then handled).
    bool typeDecimalSeparator(int virtualKey);
    void markAppliedWithinRange();
    void trackBarMovedByUser();
    void settle();

    const ParameterInfo& m_info;
    const ParameterRow& m_row;
    ModelState& m_state;
    ControlHost& m_host;
    QLineEdit* m_edit;
    QSlider* m_trackBar;
    std::optional<QString> m_refusedText; // the text the last Enter refused
    AppliedValue m_applied;               // what a refused entry goes back to
    QTimer* m_settleTimer;
    bool m_mouseHeldOnTrackBar = false;
    int m_positionBeforeSettle = 0;
};

} // namespace velmora
