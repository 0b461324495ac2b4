#include "window_consistency.h"

#include "control_rules.h"
#include "geometry.h"
#include "main_window.h"
#include "number_format.h"
#include "output_image.h"
#include "palette.h"
#include "parameter_rows.h"
#include "parameter_set.h"
#include "parameter_table.h"
#include "picture_difference.h"
#include "picture_host.h"
#include "string_grid.h"

#include <QLineEdit>
#include <QSlider>

#include <algorithm>
#include <deque>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace velmora {

namespace {

// The parameters each stage reads; what the stage after it reads comes on top.
using P = ParameterId;
constexpr ParameterId kNeuronKeys[] = {P::ExponentialDecay, P::DistanceToSoma, P::Parameter1,
                                       P::Parameter2};
constexpr ParameterId kStimulusKeys[] = {P::RadiusOfStimulus,      P::StimulusXOffset,
                                         P::StimulusYOffset,       P::StimulusType,
                                         P::StimulusRotationAngle, P::InvertedStimulus};
constexpr ParameterId kPsthKeys[] = {P::SpontaneousActivity, P::TimeScale};

QString number(double value) {
    return QString::number(value, 'g', 17);
}

QImage rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB888);
}

// Where the shown picture first differs from the expected one, colours compared without alpha.
QString rgbDifference(const QImage& shown, const QImage& expected) {
    return pictureDifference(rgb(shown), rgb(expected));
}

QString nameOf(ParameterId id) {
    const std::string_view key = parameterInfo(id).key;
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

// One run of that chain, from one set of parameter values.
struct HeadlessChain {
    std::unique_ptr<ModelState> state = std::make_unique<ModelState>();
    PictureHost host;
    bool computed = false;

    // The values as the window held them, unsanitised: the check takes what the window computed.
    HeadlessChain(const ParameterValues& values, char separator, PaletteChoice palette)
        : host(*state, palette) {
        setParameterValues(*state, values);
        deriveRotationRadians(*state);
        host.setDecimalSeparator(separator);
        Stages stages(*state, host);
        computed = stages.CalculatePeriStimulusTimeHistogramButtonClick();
    }
};

class Checker {
  public:
    explicit Checker(VelmoraMainForm& window) : m_window(window), m_state(window.state()) {}

    QStringList run() {
        checkControls();
        if (!m_window.startupDone()) return m_problems;
        // Parameters the chain refuses (a message said so) leave the pictures of the last ones it
        // took, and an outdated PSTH that cannot be brought up to date.
        m_modelComputable = chainFor(parameterValues(m_state)).computed;
        checkOutputImage();
        checkPsthShown();
        checkPictures();
        return m_problems;
    }

  private:
    void problem(const QString& text) { m_problems << text; }

    bool waiting(ParameterId id) const {
        return std::find(m_waiting.begin(), m_waiting.end(), id) != m_waiting.end();
    }

    void checkControls() {
        const char separator = m_window.decimalSeparator();
        for (const auto& control : m_window.controls().all()) {
            const ParameterRow& row = control->row();
            const ParameterInfo& info = row.info();
            const QString name = nameOf(info.id);
            const double value = info.value(m_state);
            const double applied = control->appliedValue();
            if (value != applied) m_waiting.push_back(info.id);

            QLineEdit* edit = control->edit();
            if (!(edit->hasFocus() && edit->isModified())) {
                const std::string text = edit->text().toStdString();
                const std::optional<double> shown = row.wholeNumbers
                                                        ? std::optional<double>(parseInteger(text))
                                                        : parseNumber(text, separator);
                if (!shown || *shown != value)
                    problem(QStringLiteral("%1: the edit box shows \"%2\" while the model holds %3")
                                .arg(name, edit->text(), number(value)));
            }

            const QSlider* trackBar = control->trackBar();
            const int expected = trackBarPosition(info, applied, control->range());
            if (trackBar->value() != expected)
                problem(QStringLiteral("%1: the track bar stands at %2, not at %3 for the value %4")
                            .arg(name)
                            .arg(trackBar->value())
                            .arg(expected)
                            .arg(number(applied)));
        }
    }

    void checkOutputImage() {
        const int page = m_state.ActivePage;
        if (page < 1 || page > 4) return; // a file's unknown page leaves the picture alone
        const QImage& shown = m_window.outputImage()->image();
        const QString difference =
            rgbDifference(shown, m_window.pictures().picture(static_cast<ModelPicture>(page)));
        if (difference.isEmpty()) return;
        if (page == static_cast<int>(ModelPicture::Experiment) && showsBinMarkers(shown)) return;
        problem(QStringLiteral("the output image is not the picture of page %1: %2")
                    .arg(page)
                    .arg(difference));
    }

    // The two range markers, black over the whole height, at the bins the model held when they
    // were drawn: the model's, or the applied ones where a value accepted since waits.
    bool showsBinMarkers(const QImage& shown) const {
        const QImage image = rgb(shown);
        const auto blackColumn = [&image](int x) {
            if (x < 0 || x >= image.width()) return true;
            for (int y = 0; y < image.height(); ++y)
                if ((image.pixel(x, y) & RGB_MASK) != 0) return false;
            return true;
        };
        for (const ParameterId id : {ParameterId::BeginBin, ParameterId::EndBin}) {
            const int bin = static_cast<int>(parameterInfo(id).value(m_state));
            const int applied = static_cast<int>(m_window.control(id).appliedValue());
            if (!blackColumn(kPlotMargin + bin) && !blackColumn(kPlotMargin + applied))
                return false;
        }
        return true;
    }

    void checkPsthShown() {
        if (m_state.ActivePage != static_cast<int>(ModelPicture::PSTH)) return;
        if (m_state.PSTHOutdated) {
            if (m_modelComputable) problem(QStringLiteral("the PSTH is shown but outdated"));
            return;
        }
        const StringGrid* grid = m_window.psthGrid();
        const char separator = m_window.decimalSeparator();
        for (int row = 1; row < m_state.PSTHLength; ++row) {
            const QString expected =
                QString::fromStdString(formatNumber(m_state.PSTHValues[row], separator));
            if (grid->cell(1, row) != expected) {
                problem(QStringLiteral("PSTH table row %1 shows \"%2\" while PSTHValues holds %3")
                            .arg(row)
                            .arg(grid->cell(1, row), expected));
                return;
            }
        }
    }

    // The chains drawn for earlier checks are kept for a while: most inputs leave the parameters
    // as they were, and the chain is the dear part of a check.
    const HeadlessChain& chainFor(const ParameterValues& values) {
        static std::deque<std::pair<std::vector<double>, std::shared_ptr<HeadlessChain>>> kept;
        const char separator = m_window.decimalSeparator();
        const PaletteChoice palette = m_window.palette();
        std::vector<double> key(values.begin(), values.end());
        key.push_back(separator);
        key.push_back(static_cast<double>(palette));
        for (auto it = kept.begin(); it != kept.end(); ++it)
            if (it->first == key) {
                auto found = *it;
                kept.erase(it);
                kept.push_front(found);
                return *kept.front().second;
            }
        kept.emplace_front(key, std::make_shared<HeadlessChain>(values, separator, palette));
        if (kept.size() > 6) kept.pop_back();
        return *kept.front().second;
    }

    // A picture equals what the chain draws from the parameters it was drawn from, and those are
    // the model's (the keys given), but for values not yet applied; an outdated stage's picture
    // may show older ones.
    void checkPicture(ModelPicture picture, const char* name, bool outdated,
                      std::initializer_list<std::span<const ParameterId>> keyGroups) {
        const std::optional<ParameterValues>& from = m_window.stageHost().drawnFrom(picture);
        if (!from) return;
        const HeadlessChain& chain = chainFor(*from);
        if (!chain.computed) {
            problem(QStringLiteral("the %1 picture was drawn from parameters the chain refuses")
                        .arg(QLatin1String(name)));
            return;
        }
        const QString difference = rgbDifference(m_window.pictures().picture(picture),
                                                 chain.host.pictures().picture(picture));
        if (!difference.isEmpty())
            problem(QStringLiteral("the %1 picture is not what the chain draws: %2")
                        .arg(QLatin1String(name), difference));
        if (picture == ModelPicture::PSTH && chain.state->PSTHValues != m_state.PSTHValues)
            problem(QStringLiteral("PSTHValues are not what the chain computes from the "
                                   "parameters of the PSTH picture"));
        if (outdated || !m_modelComputable) return;
        for (const auto& keys : keyGroups)
            for (const ParameterId id : keys) {
                const double drawn = valueOf(*from, id);
                const double value = parameterInfo(id).value(m_state);
                if (drawn != value && !waiting(id))
                    problem(
                        QStringLiteral("the %1 picture shows %2 = %3 while the model holds %4")
                            .arg(QLatin1String(name), nameOf(id), number(drawn), number(value)));
            }
    }

    void checkPictures() {
        checkPicture(ModelPicture::ReceptiveField, "receptive-field",
                     m_state.ReceptiveFieldOutdated, {kNeuronKeys});
        checkPicture(ModelPicture::Stimulus, "stimulus", m_state.StimulusOutdated,
                     {kNeuronKeys, kStimulusKeys});
        // An outdated PSTH has a white picture and an empty table until it is computed again.
        if (!m_state.PSTHOutdated)
            checkPicture(ModelPicture::PSTH, "PSTH", false,
                         {kNeuronKeys, kStimulusKeys, kPsthKeys});
    }

    VelmoraMainForm& m_window;
    ModelState& m_state;
    QStringList m_problems;
    std::vector<ParameterId> m_waiting;
    bool m_modelComputable = true;
};

} // namespace

QStringList windowDisagreements(VelmoraMainForm& window) {
    return Checker(window).run();
}

} // namespace velmora
