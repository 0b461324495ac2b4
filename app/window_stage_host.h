#pragma once
// The stage host of the window: the pictures drawn by its picture drawer, and the widgets around
// them: the radius controls, the output image, the two grids, the
// bin-range track bars, the experiment's progress and the message box.

#include "parameter_set.h"
#include "picture_drawer.h"
#include "stage_host.h"

#include <array>
#include <optional>
#include <vector>

namespace velmora {

class VelmoraMainForm;

class WindowStageHost : public StageHost {
  public:
    WindowStageHost(ModelState& state, VelmoraMainForm& window)
        : m_state(state), m_window(window) {}

    Pictures& pictures() { return m_drawer.pictures(); }
    const PictureDrawer& drawer() const { return m_drawer; }
    void setDecimalSeparator(char separator) { m_drawer.setDecimalSeparator(separator); }
    // The kept experiment runs, drawn behind every experiment plot from now on.
    void setKeptRuns(std::vector<ExperimentRun> runs) { m_drawer.setKeptRuns(std::move(runs)); }
    void replotExperiment() { m_drawer.replotExperiment(); }
    void setExperimentOutdated(bool outdated) { m_drawer.setExperimentOutdated(outdated); }

    void showReceptiveFieldRadius(double radius) override;
    void drawReceptiveFieldPicture() override; // in the window's palette
    void drawStimulusPicture() override;
    void showPicture(ModelPicture picture) override;
    void resetPsthOutput() override;
    void setBinRangeMaximum(int maximum) override;
    void plotPsth() override; // in the window's palette
    void fillPsthGrid() override;
    void showMessage(const std::string& message) override;
    void experimentStarted() override;
    void showStimulusRadius(int radius) override;
    void experimentStepDone(int percent) override; // progress, then the events wait
    void showExperimentResults() override;

    // A plot as the window shows it: drawn readable, in the window's language and palette; a null
    // image for the pictures that are not plots.
    QImage readablePlot(ModelPicture picture) const;

    // The parameters as they were when a picture was last drawn; nothing before its first drawing.
    const std::optional<ParameterValues>& drawnFrom(ModelPicture picture) const;

  private:
    void remember(ModelPicture picture);
    void setExperimentProgress(int percent);
    void fillExperimentGrid();

    ModelState& m_state;
    VelmoraMainForm& m_window;
    PictureDrawer m_drawer;
    std::array<std::optional<ParameterValues>, 4> m_drawnFrom;
};

} // namespace velmora
