#pragma once
// The four pictures without a window, drawn from results: the chain computes as far as the result
// the picture shows (the whole experiment for its plot), and the picture is drawn from that
// result alone, as the window draws it. velmora-cli and the Python module draw through here.

#include "experiment_run.h"
#include "palette.h"
#include "picture_drawer.h"
#include "simulation.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace velmora::service {

// The picture of its name: receptive-field, stimulus, psth or experiment.
std::optional<ModelPicture> pictureFromName(std::string_view name);

// Why an experiment has no whole result, in the user's words; nothing for one that completed.
// Where the model refused the parameter set, its own message is among the run's messages.
std::optional<std::string> experimentRefusal(ExperimentOutcome::Kind outcome,
                                             const std::string& message);

struct PictureRequest {
    ModelPicture which = ModelPicture::ReceptiveField;
    PaletteChoice palette = PaletteChoice::Standard;
    char separator = '.';            // of the plots' labels
    std::vector<ExperimentRun> kept; // drawn behind the experiment's curve
};

// A picture and the parameter set it was computed from.
class DrawnPicture {
  public:
    explicit DrawnPicture(const PictureRequest& request);

    const QImage& image() const { return m_drawer.pictures().picture(m_which); }
    // The plot painted anew on another device (an SVG or PDF page), its bars in the palette's
    // colours; false for the two pictures that are not plots.
    bool paintPlot(QPainter& painter) const;

    ParameterValues parameters{};       // the set as the chain left it
    std::vector<std::string> messages;  // what the chain said on the way
    std::optional<std::string> refusal; // why there is no picture, in the user's words

  private:
    friend DrawnPicture drawPicture(Simulation&, const ParameterValues&, const PictureRequest&);
    ModelPicture m_which;
    PaletteChoice m_palette;
    PictureDrawer m_drawer;
};

// Computes what the picture shows from `values` alone and draws it. An experiment's averaging
// range is put in order first, as the window's track bars do; a range without bins is refused,
// and a step that cannot be computed ends the run rather than leaving half a curve.
DrawnPicture drawPicture(Simulation& simulation, const ParameterValues& values,
                         const PictureRequest& request);

} // namespace velmora::service
