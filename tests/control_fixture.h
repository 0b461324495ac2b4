#pragma once
// A window-less stand-in for the main window: the thirteen edit box / track bar pairs by name,
// the rotation label, and a host that records what the controls ask of the window.

#include "parameter_controls.h"
#include "parameter_rows.h"
#include "stimulus_choice.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::testing {

struct Preview {
    double x, y, radius;
    bool operator==(const Preview&) const = default;
};

struct RecordingHost : ControlHost {
    ModelState* state = nullptr;
    QWidget* window = nullptr;
    char separator = '.';
    int checkedType = 1; // the radio button that is checked
    bool invertedBox = false;

    std::vector<StageId> stages;
    std::vector<Preview> previews;             // stimulus as it was at each preview
    std::vector<std::pair<int, int>> binLines; // begin and end bin at each marker drawing
    QStringList messages;
    QStringList failures;
    int choiceHandlerRuns = 0; // radio button and check box handlers

    void runStage(StageId stage) override { stages.push_back(stage); }
    void previewStimulus() override {
        previews.push_back(
            {state->StimulusXOffset, state->StimulusYOffset, state->RadiusOfStimulus});
    }
    void showBinMarkers() override {
        binLines.emplace_back(state->begin_PSTH_circular_stimulus_of_variable_radius_experiment,
                              state->end_PSTH_circular_stimulus_of_variable_radius_experiment);
    }
    void showMessage(const QString& message) override { messages << message; }
    void showFailure(const QString& message) override { failures << message; }
    char decimalSeparator() const override { return separator; }
    // As the real buttons do: only a change of state runs a click handler.
    void checkStimulusTypeButton(int stimulusType) override {
        if (checkedType == stimulusType) return;
        checkedType = stimulusType;
        ++choiceHandlerRuns;
        if (stimulusType == 1)
            CircularStimulusRadioButtonClick(*state, *this, window);
        else
            GratingStimulusRadioButtonClick(*state, *this, window);
    }
    void setInvertedCheckBox(bool checked) override {
        if (invertedBox == checked) return;
        invertedBox = checked;
        ++choiceHandlerRuns;
        InvertedStimulusCheckBoxClick(*state, *this, checked);
    }

    void forget() {
        stages.clear();
        previews.clear();
        binLines.clear();
        messages.clear();
        failures.clear();
        choiceHandlerRuns = 0;
    }
};

// The window after its deferred start: every pair shows its value, the receptive-field radius
// track bar ends at 106 and the bin track bars at the turn-off bin 195.
struct ControlFixture {
    ModelState state;
    QWidget window;
    QLineEdit* elsewhere = nullptr; // somewhere for the focus to go
    RecordingHost host;
    std::unique_ptr<ParameterControls> controls;

    ControlFixture() {
        auto* layout = new QVBoxLayout(&window);
        auto* label = new QLabel(QStringLiteral("Rotation of stimulus (degrees)"), &window);
        label->setObjectName(QStringLiteral("RotationOfStimulusEdit_Label"));
        layout->addWidget(label);
        for (const ParameterRow& row : parameterRows()) {
            auto* edit = new QLineEdit(&window);
            edit->setObjectName(QString::fromUtf8(row.info().editName));
            auto* trackBar = new QSlider(Qt::Horizontal, &window);
            trackBar->setObjectName(QString::fromUtf8(row.info().trackBarName));
            layout->addWidget(edit);
            layout->addWidget(trackBar);
        }
        elsewhere = new QLineEdit(&window);
        layout->addWidget(elsewhere);

        host.state = &state;
        host.window = &window;
        controls = std::make_unique<ParameterControls>(&window, state, host);
        state.turn_off_signal_PSTH_response = 195;
        control(ParameterId::RadiusOfReceptiveField).setRange({0, 106});
        control(ParameterId::BeginBin).setRange({0, 195});
        control(ParameterId::EndBin).setRange({0, 195});
        for (const auto& each : controls->all()) {
            each->showValue();
            each->setPositionForValue(each->row().info().value(state));
        }
        showRotationControls(&window, false);
        host.forget();
    }

    // The tables of cases name their parameters by settings key, which reads well in a report.
    static ParameterId idOf(std::string_view key) {
        const ParameterInfo* info = findParameter(key);
        if (!info) throw std::invalid_argument("no parameter " + std::string(key));
        return info->id;
    }

    ParameterControl& control(ParameterId id) { return controls->control(id); }
    ParameterControl& control(std::string_view key) { return control(idOf(key)); }
    QLineEdit* edit(std::string_view key) { return control(key).edit(); }
    QSlider* trackBar(std::string_view key) { return control(key).trackBar(); }
    double value(std::string_view key) { return parameterInfo(idOf(key)).value(state); }

    // The value shown in the pair, the way a reset or the deferred start puts it there.
    void put(std::string_view key, double value) {
        parameterInfo(idOf(key)).setValue(state, value);
        control(key).showValue();
        control(key).setPositionForValue(value);
        host.forget();
    }
};

inline constexpr std::string_view kBegin =
    "begin_PSTH_circular_stimulus_of_variable_radius_experiment";
inline constexpr std::string_view kEnd = "end_PSTH_circular_stimulus_of_variable_radius_experiment";

// Settings-file keys of the controls the tests drive most.
inline constexpr std::string_view kRadius = "RadiusOfStimulus";
inline constexpr std::string_view kXOffset = "StimulusXOffset";
inline constexpr std::string_view kTimeScale = "TimeScale";
inline constexpr std::string_view kDecay = "ExponentialDecay";
inline constexpr std::string_view kAngle = "StimulusRotationAngle";

inline std::string keyOf(const QString& key) {
    return key.toStdString();
}

// Lets the event loop deliver what is queued, a recompute waiting for the moves to settle too.
inline void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

inline void typeAndEnter(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace velmora::testing

Q_DECLARE_METATYPE(velmora::StageId)
