#pragma once
// The main window: the output image on the left, the five pages on the right, the legend below
// and the menus. It owns the model state, the pictures (through its stage host), the controls and
// the dialogs for the whole run. Its parts live in separate files: the layout tables
// (window_layout), the stage host (window_stage_host), the menu commands (menu_commands) and the
// life cycle with the page change (main_window).

#include "dialogs.h"
#include "model_state.h"
#include "palette.h"
#include "parameter_controls.h"
#include "settings_file.h"
#include "stages.h"
#include "stimulus_drag.h"
#include "window_stage_host.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QAction;
class QCheckBox;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QTimer;

namespace velmora {

class ExperimentComparison;
class LayoutZoom;
class OutputImage;
class ParameterMapDialog;
struct HeldLimits;
class StringGrid;
class UserGuideWindow;
class ViewMenu;

class VelmoraMainForm : public QMainWindow, public ControlHost, public StimulusDragHost {
    Q_OBJECT
  public:
    // dialogs: who answers boxes and file dialogs; null for the ones a person answers.
    explicit VelmoraMainForm(std::unique_ptr<Dialogs> dialogs = nullptr, QWidget* parent = nullptr);
    ~VelmoraMainForm() override;

    ModelState& state() { return m_state; }
    Pictures& pictures() { return m_host.pictures(); }
    // The stages as they stand; the window's own calls go through stagesReadingNeuronEdits(),
    // which hands the neuron's edit texts over first.
    Stages& stages() { return m_stages; }
    OutputImage* outputImage() const { return m_outputImage; }
    QTabWidget* pageControl() const { return m_pages; }
    QTimer* timer() const { return m_timer; }
    StringGrid* psthGrid() const { return m_psthGrid; }
    StringGrid* experimentGrid() const { return m_experimentGrid; }
    const WindowStageHost& stageHost() const { return m_host; }
    const ParameterControls& controls() const { return *m_controls; }
    const StimulusDrag& stimulusDrag() const { return *m_drag; }
    ExperimentComparison* experimentComparison() const { return m_comparison; }
    // The control pair of a parameter that has one (see ParameterControls::control).
    ParameterControl& control(ParameterId id) const;
    QAction* menuAction(const char* name) const;
    ViewMenu* viewMenu() const { return m_viewMenu; }
    // The Parameter map window, once Tools > Parameter map has opened it
    // (window_parameter_map.cpp).
    ParameterMapDialog* parameterMapDialog() const { return m_mapDialog; }
    void openParameterMap();
    PaletteChoice palette() const;                     // the pictures' colours
    bool startupDone() const { return m_startupDone; } // the deferred start has run

    // The life cycle.
    void Timer1Timer();
    void ApplyParameters();
    void NeuronPageControlChange();
    void FormClose();

    // Handlers of the stimulus type and the inversion.
    void CircularStimulusRadioButtonClick();
    void GratingStimulusRadioButtonClick();
    void InvertedStimulusCheckBoxClick();
    void CircularStimulusOfVariableRadiusExperimentButtonClick();
    void StopCircularStimulusOfVariableRadiusExperimentButtonClick();

    // The pointer on the output image: dragging the stimulus on its page.
    void OutputImageMouseMove(int x, int y, bool leftButtonHeld);
    void OutputImageMouseUp(int x, int y);
    // The stimulus is dragged only on the pages whose picture shows the field (the receptive
    // field and the stimulus); a click on a plot moves nothing.
    bool fieldPictureShown() const;

    // The menu commands (menu_commands.cpp). A failure leaves them by an exception, which the
    // menu's connection reports.
    void menuLoadNeuronParametersClick();
    void menuSaveNeuronParametersClick();
    void MenuSaveNeuronReceptiveFieldImageClick();
    void MenuSaveStimulusImageClick();
    void MenuSavePSTHimageClick();
    void MenuSaveExperimentImageClick();
    void MenuSavePSTHdataClick();
    void menuExitClick();
    void MenuCopyNeuronFieldImageClick();
    void MenuCopyStimulusImageClick();
    void MenuCopyPSTHImageClick();
    void MenuCopyExperimentImageClick();
    void MenuCopyPSTHDataClick();
    void MenuAboutClick();
    void MenuUserGuideClick();
    // A parameter file, chosen or a lesson, loaded and applied (help_menu.cpp).
    void loadParameters(const QString& path);
    // Data and figures for other programs (export_commands.cpp).
    void MenuSavePSTHdataCSVClick();
    void MenuSaveExperimentResultsClick();
    // The experiment's two exports are offered once a run has results.
    void showExperimentResultsAvailable();

    // ControlHost
    void runStage(StageId stage) override;
    void previewStimulus() override;
    void showBinMarkers() override;
    void showMessage(const QString& message) override;
    char decimalSeparator() const override { return m_separator; }
    void checkStimulusTypeButton(int stimulusType) override;
    void setInvertedCheckBox(bool checked) override;
    void parameterStored() override;
    QString refusal(ParameterId id, double value) const override;

    // StimulusDragHost
    void previewDisc(int x1, int y1, int x2, int y2) override;
    void setOutputCursor(Qt::CursorShape shape) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormCreate();
    void createMenus();
    void createControls();
    void connectHandlers();
    void writeAboutText();
    void showActivePagePicture(int activePage);
    // A page's picture as it stands, or computed first where a parameter changed since.
    void showStagePicture(ModelPicture picture, bool outdated);
    void createViewMenu();
    void createToolsMenu();
    void loadMapCell(const ParameterValues& values);
    // What the window holds of a parameter, and why it cannot take a map cell's value of it
    // (empty where it can).
    HeldLimits heldLimits(ParameterId id) const;
    QString unloadableMapValue(ParameterId id, double value) const;
    void createLessonsMenu();
    void redrawPicturesInPalette();
    // The layout at the zoom chosen, the window fitted to the screen again (window_view.cpp).
    void zoomInPlace();
    void fitToScreen();
    void placeAboutText();
    void putExperimentRangeInOrder();
    // The stages, with the neuron's three edit texts handed over for the next receptive-field
    // stage: read strictly, all three before any is kept (a text that is not a number throws
    // ConversionError and changes nothing). Every stage the window runs recomputes the field.
    Stages& stagesReadingNeuronEdits();
    // The experiment's steps, the radii from prefix sums wherever they give the chain's numbers.
    bool runExperimentSteps();
    // text: what a PNG carries after its parameters (BMP and JPEG carry none, the figures only
    // their JSON record).
    void savePicture(ModelPicture picture, const std::string& text = {});
    // What the screen, the files and the clipboard show of the PSTH is always computed from the
    // current parameters (shown_results.cpp).
    void bringShownPsthUpToDate();
    bool bringPsthUpToDate();
    void completeExperimentStep();
    // The receptive-field or stimulus picture computed again where the model's parameters are no
    // longer those it was drawn from; false when the model refused them (it said why).
    bool bringFieldPictureUpToDate(ModelPicture picture);
    // The parameters a saved or copied picture or table was computed with: the last run's for
    // the experiment, the model's for the others (which are brought up to date first).
    ParameterValues recordedParameters(ModelPicture picture) const;
    std::string recordedListing(ModelPicture picture) const;
    std::string recordedJson(ModelPicture picture, std::string_view action) const;
    void outdateWhatTheRunLeftBehind();
    void showPictureOverPreview();
    QString controlCaption(ParameterId id) const;
    // Puts back the values `before` of parameters a loaded file gave a value the model refuses.
    void keepRefusedValuesOut(const ParameterValues& before);
    // Every text typed but not entered goes in as Enter takes it; false when one was refused (its
    // message told). Throws, naming the control by its caption, on a text that is not a number.
    bool applyPendingEntries();
    void saveFigure(ModelPicture plot, const QString& chosenPath, bool pdf);
    // table: made once the file is chosen.
    void saveTable(const std::function<std::string()>& table, const char* caption,
                   ModelPicture recorded);
    void copyPicture(ModelPicture picture);
    template <typename T> T* child(const char* name) const;

    ModelState m_state;
    WindowStageHost m_host;
    Stages m_stages;
    std::unique_ptr<Dialogs> m_dialogs;
    char m_separator = '.';
    SettingsReadResult m_settingsRead;

    OutputImage* m_outputImage = nullptr;
    QTabWidget* m_pages = nullptr;
    QTimer* m_timer = nullptr;
    QPlainTextEdit* m_aboutMemo = nullptr;
    UserGuideWindow* m_guide = nullptr;
    QString m_guideFolder;
    ViewMenu* m_viewMenu = nullptr;
    ParameterMapDialog* m_mapDialog = nullptr;
    StringGrid* m_psthGrid = nullptr;
    StringGrid* m_experimentGrid = nullptr;
    ExperimentComparison* m_comparison = nullptr;
    QRadioButton* m_circular = nullptr;
    QRadioButton* m_grating = nullptr;
    QCheckBox* m_inverted = nullptr;
    std::unique_ptr<ParameterControls> m_controls;
    std::unique_ptr<StimulusDrag> m_drag;
    std::unique_ptr<LayoutZoom> m_zoom; // made at the first zoom that differs from the start's

    // The page change and the radio buttons' click handlers stay off from creation until the
    // first ApplyParameters switches them on.
    bool m_handlersOn = false;
    bool m_startupDone = false;
    bool m_settingsWritten = false;
    bool m_experimentRunning = false;
    // Between two steps of a run: makes the model whole at the step shown (see window_stages).
    std::function<void()> m_completeExperimentStep;
    int m_outputPenWidth = 1; // the output image's pen, as the last drawing on it left it
};

} // namespace velmora
