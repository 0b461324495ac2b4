#include "main_window.h"

#include "accessibility.h"
#include "busy_cursor.h"
#include "control_rules.h"
#include "experiment_comparison.h"
#include "failure_report.h"
#include "geometry.h"
#include "number_format.h"
#include "output_image.h"
#include "parameter_rows.h"
#include "parameter_table.h"
#include "previews.h"
#include "reset_commands.h"
#include "stimulus_choice.h"
#include "string_grid.h"
#include "system_locale.h"
#include "translations.h"
#include "view_menu.h"
#include "window_layout.h"
#include "window_zoom.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

#include <cmath>

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "0"
#endif

namespace velmora {

namespace {

const QString kLoadingCaption = QStringLiteral("Loading... Velmora");
const QString kCaption = QStringLiteral("Velmora");

// At 100 % the window fits a 1024 x 768 screen with its frame.
constexpr int kClientWidth = 1016;
constexpr int kClientHeight = 644;

// The pages whose controls change the model; they rest while an experiment runs.
constexpr const char* kPagesLockedByExperiment[] = {"ReceptiveFieldTabSheet", "StimulusTabSheet",
                                                    "PSTHTabSheet"};

// The six controls an experiment switches off while it runs.
constexpr const char* kExperimentLockedControls[] = {
    "ResetCircularExperimentButton",
    "CircularStimulusOfVariableRadiusExperimentButton",
    "PSTHbeginTrackBar",
    "PSTHendTrackBar",
    "PSTHbeginLabeledEdit",
    "PSTHendLabeledEdit",
};

} // namespace

template <typename T> T* VelmoraMainForm::child(const char* name) const {
    return findChild<T*>(QString::fromUtf8(name));
}

VelmoraMainForm::VelmoraMainForm(std::unique_ptr<Dialogs> dialogs, QWidget* parent)
    : QMainWindow(parent), m_host(m_state, *this), m_stages(m_state, m_host),
      m_dialogs(std::move(dialogs)) {
    setObjectName(QStringLiteral("VelmoraMainForm"));
    if (!m_dialogs) m_dialogs = std::make_unique<WidgetDialogs>(this);
    setFailureReporter([this](const QString& message) { showMessage(message); });
    FormCreate();
}

VelmoraMainForm::~VelmoraMainForm() {
    setFailureReporter({});
    // The widgets outlive the members (the base class deletes them last), and deleting them
    // would raise page changes and toggles into handlers whose state is gone: cut them off.
    m_handlersOn = false;
    for (QObject* object : findChildren<QObject*>())
        object->disconnect(this);
    m_controls.reset();
    delete takeCentralWidget();
}

void VelmoraMainForm::FormCreate() {
    // The page change and the stimulus-type clicks stay off until the first ApplyParameters.
    m_handlersOn = false;
    m_separator = systemDecimalSeparator();
    m_host.setDecimalSeparator(m_separator);

    // The fixed layout scrolls where the screen is smaller than the window (a 1024 x 768
    // projector); on a larger screen the scroll area is invisible.
    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(kClientWidth, kClientHeight);
    auto* scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("ClientScrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidget(client);
    setCentralWidget(scrollArea);
    createMenus();

    m_outputImage = new OutputImage(client);
    m_outputImage->setGeometry(8, 8, m_state.FieldWidth, m_state.FieldHeight);
    m_pages = new QTabWidget(client);
    m_pages->setObjectName(QStringLiteral("NeuronPageControl"));
    m_pages->setGeometry(512, 8, 500, 615);
    for (const PageEntry& entry : pageEntries()) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromUtf8(entry.name));
        createWidgets(page, entry.widgets);
        const int index = m_pages->addTab(page, QString::fromUtf8(entry.caption));
        m_pages->setTabToolTip(index, QString::fromUtf8(entry.title));
    }
    createWidgets(client, legendEntries());
    m_aboutMemo = new QPlainTextEdit(m_pages->widget(kAboutPageIndex));
    m_aboutMemo->setObjectName(QStringLiteral("AboutMemo"));
    m_aboutMemo->setReadOnly(true);
    m_aboutMemo->setAccessibleName(translated(QStringLiteral("About")));
    m_aboutMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    m_psthGrid = child<StringGrid>("PSTHStringGrid");
    m_psthGrid->setGridSize(2, m_state.PSTHLength + 1);
    m_psthGrid->setCell(0, 0, QStringLiteral("Time"));
    m_psthGrid->setCell(1, 0, QStringLiteral("Spike frequency"));
    m_psthGrid->setColumnWidth(1, 300);
    m_experimentGrid = child<StringGrid>("CircularStimulusOfVariableRadiusExperimentStringGrid");
    m_experimentGrid->setGridSize(2, m_state.ExperimentLength + 1);
    m_experimentGrid->setCell(0, 0, QStringLiteral("Radius of stimulus"));
    m_experimentGrid->setCell(1, 0, QStringLiteral("Average spike frequency"));
    m_experimentGrid->setColumnWidth(0, 105);
    m_experimentGrid->setColumnWidth(1, 160);
    // The narrow columns wrap their headings onto a second line rather than cut them.
    m_experimentGrid->horizontalHeader()->setDefaultAlignment(
        Qt::AlignLeft | Qt::AlignVCenter | Qt::Alignment::fromInt(Qt::TextWordWrap));
    m_experimentGrid->horizontalHeader()->setMinimumHeight(
        2 * m_experimentGrid->fontMetrics().lineSpacing() + 8);
    m_comparison = new ExperimentComparison(*this, m_host);

    m_circular = child<QRadioButton>("CircularStimulusRadioButton");
    m_grating = child<QRadioButton>("GratingStimulusRadioButton");
    m_inverted = child<QCheckBox>("InvertedStimulusCheckBox");
    // The controls take their ranges and tick spacing of window creation from their rows.
    createControls();

    m_outputImage->setImage(pictures().ReceptiveFieldPicture);
    m_settingsRead = ReadSettings(m_state, m_separator);
    createViewMenu();
    createToolsMenu();
    writeAboutText();

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(100);
    connectHandlers();

    // Until the deferred start the window shows its layout: the PSTH page.
    m_pages->setCurrentIndex(kPsthPageIndex);
    m_pages->setFocus();
    setWindowTitle(kLoadingCaption);

    // Once every widget is there: the texts in the user's language, then the names a screen
    // reader announces, taken from those texts.
    translateWindowTexts(this);
    nameControlsForScreenReaders(this, m_pages, *m_controls);
    addPageShortcuts(this, m_pages);
    makeTextsReadable(this);
    // A stored zoom the program did not start at is made up in place; a screen smaller than the
    // window (a 1024 x 768 projector) gets a window that fits it, and the layout scrolls inside.
    zoomInPlace();
    fitToScreen();
}

void VelmoraMainForm::createMenus() {
    struct Item {
        const char* name;
        const char* caption;
        void (VelmoraMainForm::*handler)();
    };
    struct Menu {
        const char* name;
        const char* caption;
        std::vector<Item> items;
    };
    const Menu menus[] = {
        {"MenuFile",
         "File",
         {{"menuLoadNeuronParameters", "Load neuron parameters",
           &VelmoraMainForm::menuLoadNeuronParametersClick},
          {"menuSaveNeuronParameters", "Save neuron parameters",
           &VelmoraMainForm::menuSaveNeuronParametersClick},
          {"MenuSaveNeuronReceptiveFieldImage", "Save neuron receptive field image",
           &VelmoraMainForm::MenuSaveNeuronReceptiveFieldImageClick},
          {"MenuSaveStimulusImage", "Save stimulus image",
           &VelmoraMainForm::MenuSaveStimulusImageClick},
          {"MenuSavePSTHimage", "Save PSTH image", &VelmoraMainForm::MenuSavePSTHimageClick},
          {"MenuSavePSTHdata", "Save PSTH data", &VelmoraMainForm::MenuSavePSTHdataClick},
          {"MenuSavePSTHdataCSV", "Save PSTH data as CSV",
           &VelmoraMainForm::MenuSavePSTHdataCSVClick},
          {"MenuSaveExperimentResults", "Save experiment results",
           &VelmoraMainForm::MenuSaveExperimentResultsClick},
          {"MenuSaveExperimentImage", "Save experiment image",
           &VelmoraMainForm::MenuSaveExperimentImageClick},
          {"menuExit", "Exit", &VelmoraMainForm::menuExitClick}}},
        {"MenuEdit",
         "Edit",
         {{"MenuCopyNeuronFieldImage", "Copy neuron receptive field image to clipboard",
           &VelmoraMainForm::MenuCopyNeuronFieldImageClick},
          {"MenuCopyStimulusImage", "Copy stimulus image to clipboard",
           &VelmoraMainForm::MenuCopyStimulusImageClick},
          {"MenuCopyPSTHImage", "Copy PSTH image to clipboard",
           &VelmoraMainForm::MenuCopyPSTHImageClick},
          {"MenuCopyExperimentImage", "Copy experiment image to clipboard",
           &VelmoraMainForm::MenuCopyExperimentImageClick},
          {"MenuCopyPSTHData", "Copy PSTH data to clipboard",
           &VelmoraMainForm::MenuCopyPSTHDataClick}}},
        {"MenuHelp",
         "Help",
         {{"MenuUserGuide", "User guide", &VelmoraMainForm::MenuUserGuideClick},
          {"MenuAbout", "About", &VelmoraMainForm::MenuAboutClick}}},
    };
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    for (const Menu& entry : menus) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(entry.caption));
        menu->setObjectName(QString::fromUtf8(entry.name));
        for (const Item& item : entry.items) {
            QAction* action = menu->addAction(QString::fromUtf8(item.caption));
            action->setObjectName(QString::fromUtf8(item.name));
            const auto handler = item.handler;
            connect(action, &QAction::triggered, this,
                    [this, handler] { guarded([&] { (this->*handler)(); }); });
        }
    }
    createLessonsMenu();
    showExperimentResultsAvailable();
    addKeyboardAccess(menuBar());
}

void VelmoraMainForm::createControls() {
    m_controls = std::make_unique<ParameterControls>(this, m_state, *this);
    m_drag = std::make_unique<StimulusDrag>(m_state, *this, *m_controls, *this);
}

void VelmoraMainForm::connectHandlers() {
    connect(m_timer, &QTimer::timeout, this, [this] { guarded([this] { Timer1Timer(); }); });
    connect(m_outputImage, &OutputImage::mouseMoved, this, &VelmoraMainForm::OutputImageMouseMove);
    connect(m_outputImage, &OutputImage::mouseReleased, this, &VelmoraMainForm::OutputImageMouseUp);
    connect(m_pages, &QTabWidget::currentChanged, this, [this] {
        if (m_handlersOn) NeuronPageControlChange();
    });
    // A radio button's click handler runs when it becomes checked, by the user or the program;
    // unchecking runs nothing.
    connect(m_circular, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked && m_handlersOn) CircularStimulusRadioButtonClick();
    });
    connect(m_grating, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked && m_handlersOn) GratingStimulusRadioButtonClick();
    });
    connect(m_inverted, &QCheckBox::toggled, this, [this] { InvertedStimulusCheckBoxClick(); });
    using Reset = void (*)(ModelState&, ControlHost&, ParameterControls&);
    const std::pair<const char*, Reset> resets[] = {
        {"ResetNeuronButton", &ResetNeuronButtonClick},
        {"ResetStimulusButton", &ResetStimulusButtonClick},
        {"ResetCircularExperimentButton", &ResetCircularExperimentButtonClick},
        {"ResetPSTHButton", &ResetPSTHButtonClick},
    };
    for (const auto& [name, reset] : resets)
        connect(child<QPushButton>(name), &QPushButton::clicked, this,
                [this, reset = reset] { reset(m_state, *this, *m_controls); });
    connect(child<QPushButton>("CircularStimulusOfVariableRadiusExperimentButton"),
            &QPushButton::clicked, this,
            [this] { CircularStimulusOfVariableRadiusExperimentButtonClick(); });
    connect(child<QPushButton>("StopCircularStimulusOfVariableRadiusExperimentButton"),
            &QPushButton::clicked, this,
            [this] { StopCircularStimulusOfVariableRadiusExperimentButtonClick(); });
}

void VelmoraMainForm::writeAboutText() {
    const QStringList lines = {
        QStringLiteral("Velmora v. ") + QStringLiteral(VELMORA_VERSION),
        QString(),
        QStringLiteral("A teaching tool for students, teachers and scientists of neuroscience, "
                       "biophysics, biomedical engineering and artificial intelligence."),
        QString(),
        QStringLiteral("Velmora simulates the following features of real biological neuron:"),
        QStringLiteral("1) antagonistic Receptive Fields (RF)"),
        QStringLiteral("2) Peristimulus Time Histogram (PSTH output signal)."),
        QString(),
        QStringLiteral("Velmora is free to use for academic and educational purposes."),
        QString(),
        QStringLiteral("Full description is available at the address:"),
        QStringLiteral("https://velmora.example/"),
        QString(),
        QStringLiteral("Last updated: 2021-06-27"),
        QString(),
        QStringLiteral("Please check out official \"Tarnwick\" site which is available at the "
                       "address:"),
        QStringLiteral("https://tarnwick.example/"),
        QString(),
        QStringLiteral("INI file location:"),
        QString::fromStdString(m_settingsRead.filePath),
    };
    m_aboutMemo->clear();
    QStringList shown;
    for (const QString& line : lines)
        shown << translated(line);
    m_aboutMemo->setPlainText(shown.join(QLatin1Char('\n')));
}

ParameterControl& VelmoraMainForm::control(ParameterId id) const {
    return m_controls->control(id);
}

QAction* VelmoraMainForm::menuAction(const char* name) const {
    return child<QAction>(name);
}

void VelmoraMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_startupDone) m_timer->start();
}

void VelmoraMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Only the About text follows the page control; nothing else in the window moves.
    placeAboutText();
}

void VelmoraMainForm::Timer1Timer() {
    if (m_startupDone) return;
    m_timer->stop();
    if (!m_settingsRead.message.empty()) {
        const std::string message = std::exchange(m_settingsRead.message, {});
        showMessage(QString::fromStdString(message));
    }
    // A failure here leaves the start undone and the loading caption; the timer stays off.
    ApplyParameters();
    m_startupDone = true;
    setWindowTitle(kCaption);
}

void VelmoraMainForm::ApplyParameters() {
    ModelState& s = m_state;
    m_handlersOn = true;
    // The sanitising rules look only at values that the controls set in between leave alone, so
    // all of them are applied here at once.
    sanitiseParameters(s);
    // Every pair shows its value before any track bar moves: a track bar's change handling
    // rewrites only its own text, and the receptive-field stage reads the neuron's edit boxes.
    for (const auto& pair : m_controls->all())
        pair->showValue();
    const auto position = [this](std::initializer_list<ParameterId> ids) {
        for (ParameterId id : ids)
            control(id).setPositionForValue(parameterInfo(id).value(m_state));
    };
    using Id = ParameterId;
    position({Id::RadiusOfReceptiveField, Id::DistanceToSoma, Id::Parameter1, Id::Parameter2});
    deriveRotationRadians(s);
    checkStimulusTypeButton(s.StimulusType);
    setInvertedCheckBox(s.InvertedStimulus != 0);
    // A stimulus type that changes has run the stimulus stage with the values positioned so far;
    // the rest follow it, in this order.
    position({Id::RadiusOfStimulus, Id::StimulusXOffset, Id::StimulusYOffset,
              Id::StimulusRotationAngle, Id::ExponentialDecay, Id::TimeScale,
              Id::SpontaneousActivity});

    s.PSTHInProgress = false;
    stagesReadingNeuronEdits().CalculatePeriStimulusTimeHistogramButtonClick();

    // The bins' range ends at the turn-off bin the PSTH stage has just found.
    for (ParameterControl* bin : m_controls->onPage(ControlPage::Experiment))
        bin->setRange(averagedBinRange(s.turn_off_signal_PSTH_response));
    position({Id::BeginBin, Id::EndBin});
    showActivePagePicture(s.ActivePage);
    parameterStored();
}

void VelmoraMainForm::showActivePagePicture(int activePage) {
    const int index = pageIndexForActivePage(activePage);
    if (index < 0) return; // any other number leaves the page and the picture alone
    m_pages->setCurrentIndex(index);
    m_host.showPicture(static_cast<ModelPicture>(activePage));
}

void VelmoraMainForm::showStagePicture(ModelPicture picture, bool outdated) {
    if (!outdated)
        m_host.showPicture(picture);
    else if (!stagesReadingNeuronEdits().computeStageOf(picture))
        showPictureOverPreview();
}

void VelmoraMainForm::NeuronPageControlChange() {
    BusyCursor busy;
    ModelState& s = m_state;
    const int page = activePageForPageIndex(m_pages->currentIndex());
    if (page < 1 || page > 4) return; // the About page keeps the page number and the picture
    s.ActivePage = page;
    switch (static_cast<ModelPicture>(page)) {
    case ModelPicture::ReceptiveField:
        showStagePicture(ModelPicture::ReceptiveField, s.ReceptiveFieldOutdated);
        break;
    case ModelPicture::Stimulus:
        // A run between two steps must keep averaging; its own end draws again.
        if (!m_experimentRunning) s.DrawPSTH = true;
        completeExperimentStep();
        showStagePicture(ModelPicture::Stimulus, s.StimulusOutdated);
        break;
    case ModelPicture::PSTH:
        showStagePicture(ModelPicture::PSTH, s.PSTHOutdated);
        break;
    case ModelPicture::Experiment:
        m_host.showPicture(ModelPicture::Experiment); // never recomputed here
        break;
    }
}

void VelmoraMainForm::closeEvent(QCloseEvent* event) {
    if (m_experimentRunning) {
        // The run's step is still on the stack: stop it, and close once it has ended.
        m_state.StopExperimentRequested = true;
        QTimer::singleShot(0, this, &QWidget::close);
        event->ignore();
        return;
    }
    guarded([this] { FormClose(); });
    event->accept();
}

void VelmoraMainForm::FormClose() {
    // The close button and "Exit" both end here; the settings are written once.
    if (m_settingsWritten) return;
    m_settingsWritten = true;
    const SettingsWriteResult result = WriteSettings(m_state, m_settingsRead, m_separator);
    if (result.outcome == SettingsWriteOutcome::Failed)
        showMessage(QString::fromStdString(result.message));
    else if (result.outcome != SettingsWriteOutcome::Skipped)
        if (const std::string failure = writeViewSettings(
                QString::fromStdString(m_settingsRead.filePath), m_viewMenu->settings());
            !failure.empty())
            showMessage(QString::fromStdString(failure));
}

void VelmoraMainForm::CircularStimulusRadioButtonClick() {
    velmora::CircularStimulusRadioButtonClick(m_state, *this, this);
    parameterStored();
}

void VelmoraMainForm::GratingStimulusRadioButtonClick() {
    velmora::GratingStimulusRadioButtonClick(m_state, *this, this);
    parameterStored();
}

void VelmoraMainForm::InvertedStimulusCheckBoxClick() {
    velmora::InvertedStimulusCheckBoxClick(m_state, *this, m_inverted->isChecked());
    parameterStored();
}

void VelmoraMainForm::parameterStored() {
    // The comparison is made after the controls; a control that stores while the window is
    // being made has nothing to compare with.
    if (m_comparison) m_comparison->parametersChanged();
}

QString VelmoraMainForm::refusal(ParameterId id, double value) const {
    return QString::fromStdString(refusedParameterProblem(id, value));
}

void VelmoraMainForm::CircularStimulusOfVariableRadiusExperimentButtonClick() {
    if (m_experimentRunning) return; // one run at a time
    putExperimentRangeInOrder();
    // While the run steps, the window processes events between steps; whatever would change the
    // model under the run rests until it ends (only Stop works), so no run is half-changed.
    const auto lock = [this](bool running) {
        m_experimentRunning = running;
        for (const char* name : kExperimentLockedControls)
            child<QWidget>(name)->setEnabled(!running);
        child<QWidget>("StopCircularStimulusOfVariableRadiusExperimentButton")->setEnabled(running);
        for (const char* name : kPagesLockedByExperiment)
            child<QWidget>(name)->setEnabled(!running);
        menuAction("menuLoadNeuronParameters")->setEnabled(!running);
    };
    struct Unlock {
        decltype(lock)& unlock;
        ~Unlock() { unlock(false); }
    };
    lock(true);
    Unlock unlockOnExit{lock};
    BusyCursor busy;
    if (runExperimentSteps()) outdateWhatTheRunLeftBehind();
}

void VelmoraMainForm::putExperimentRangeInOrder() {
    ParameterControl& begin = control(ParameterId::BeginBin);
    ParameterControl& end = control(ParameterId::EndBin);
    const BinPair positions{begin.trackBar()->value(), end.trackBar()->value()};
    if (!binPositionsReversed(positions)) return;
    {
        // The positions swap first; the two change handlers then run once each, in order.
        const BinPair ordered = binPositionsInOrder(positions);
        const QSignalBlocker blockBegin(begin.trackBar());
        const QSignalBlocker blockEnd(end.trackBar());
        begin.trackBar()->setValue(ordered.begin);
        end.trackBar()->setValue(ordered.end);
    }
    begin.trackBarChange();
    end.trackBarChange();
}

void VelmoraMainForm::StopCircularStimulusOfVariableRadiusExperimentButtonClick() {
    m_state.StopExperimentRequested = true;
}

bool VelmoraMainForm::fieldPictureShown() const {
    const int page = activePageForPageIndex(m_pages->currentIndex());
    return page == static_cast<int>(ModelPicture::ReceptiveField) ||
           page == static_cast<int>(ModelPicture::Stimulus);
}

void VelmoraMainForm::OutputImageMouseMove(int x, int y, bool leftButtonHeld) {
    if (m_experimentRunning) return; // the stimulus belongs to the run
    m_drag->OutputImageMouseMove(x, y, leftButtonHeld, fieldPictureShown());
}

void VelmoraMainForm::OutputImageMouseUp(int x, int y) {
    if (m_experimentRunning) return;
    // A click on a plot is no place on the field: it moves nothing, and a mode armed on the
    // field's pages before the page changed is dropped.
    if (!fieldPictureShown()) {
        m_drag->disarm();
        setOutputCursor(Qt::ArrowCursor);
        return;
    }
    m_drag->OutputImageMouseUp(x, y);
}

void VelmoraMainForm::runStage(StageId stage) {
    bool computed = true;
    switch (stage) {
    case StageId::ReceptiveField:
        computed = stagesReadingNeuronEdits().CreateNeuronButtonClick();
        break;
    case StageId::Stimulus:
        computed = stagesReadingNeuronEdits().CreateStimulusButtonClick();
        break;
    case StageId::Psth:
        computed = stagesReadingNeuronEdits().CalculatePeriStimulusTimeHistogramButtonClick();
        break;
    case StageId::None:
        break;
    }
    if (computed)
        bringShownPsthUpToDate();
    else
        showPictureOverPreview();
}

void VelmoraMainForm::previewStimulus() {
    m_outputImage->setImage(
        stimulusPreview(m_state, pictures().ReceptiveFieldPicture, m_outputPenWidth));
}

void VelmoraMainForm::previewDisc(int x1, int y1, int x2, int y2) {
    m_outputImage->setImage(
        discPreview(pictures().ReceptiveFieldPicture, x1, y1, x2, y2, m_outputPenWidth));
}

void VelmoraMainForm::setOutputCursor(Qt::CursorShape shape) {
    m_outputImage->setCursor(shape);
}

void VelmoraMainForm::showBinMarkers() {
    // The markers lie where the bins are in the plot the model holds and in the one the window
    // shows alike.
    m_outputImage->setImage(binMarkers(m_state, pictures().PSTHPicture),
                            binMarkers(m_state, m_host.readablePlot(ModelPicture::PSTH)));
    m_outputPenWidth = kBinMarkerPenWidth;
}

void VelmoraMainForm::showMessage(const QString& message) {
    m_dialogs->message(translatedMessage(message));
}

void VelmoraMainForm::checkStimulusTypeButton(int stimulusType) {
    showRotationControls(this, stimulusType == 2);
    (stimulusType == 2 ? m_grating : m_circular)->setChecked(true);
}

void VelmoraMainForm::setInvertedCheckBox(bool checked) {
    m_inverted->setChecked(checked);
}

} // namespace velmora
