/*
 * Describes the controls of the window's pages and legend in constant tables and creates the
 * widgets from them. createWidgets takes a table row by row: it finds the owner, has createWidget
 * build the control for the row's kind, names it, places it and applies its flags. Other code
 * finds the controls by these object names, so a changed name breaks the lookup without a compile
 * error. Row order matters too, since a group box has to exist before the rows that name it as
 * parent. The last two functions translate between ActivePage numbers and tab positions and depend
 * on the order of the page table.
 */
#include "window_layout.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWidget>

#include "parameter_controls.h"
#include "parameter_descriptions.h"
#include "string_grid.h"

#include <array>

namespace velmora {

namespace {

using Id = ParameterId;
using K = WidgetKind;

// A parameter's label, edit box and track bar take their object names from its table entry:
// "<edit box>_Label", the edit box's and the track bar's; the label shows its caption.
constexpr WidgetEntry pairLabel(Id id, int left, int top) {
    // The entry keeps a bare pointer to the caption, which createWidget reads up to its
    // terminating zero. No width is given, so the label takes the size of its text.
    WidgetEntry entry{nullptr, K::Label, parameterDescription(id).caption.data(), left, top};
    entry.parameter = id;
    return entry;
}
// The null name makes objectName take the edit box's name from the parameter table; the height is
// the same for all parameter boxes.
constexpr WidgetEntry pairEdit(Id id, int left, int top, int width, unsigned flags = NoFlags) {
    WidgetEntry entry{nullptr, K::Edit, "", left, top, width, 27, flags};
    entry.parameter = id;
    return entry;
}
// Differs from pairEdit in its kind, by which objectName picks the track bar's name, and in its
// height.
constexpr WidgetEntry pairTrackBar(Id id, int left, int top, int width, unsigned flags = NoFlags) {
    WidgetEntry entry{nullptr, K::TrackBar, "", left, top, width, 46, flags};
    entry.parameter = id;
    return entry;
}

// A parameter takes three rows here: the label, the box 16 pixels below it and the track bar 40
// below it, as in 96, 112 and 136. The radius controls start disabled because the radius is a
// result, which WindowStageHost::showReceptiveFieldRadius puts into them. The note has a fixed
// size since its text arrives later and is wrapped.
constexpr WidgetEntry kReceptiveFieldPage[] = {
    pairLabel(Id::RadiusOfReceptiveField, 3, 0),
    pairEdit(Id::RadiusOfReceptiveField, 3, 16, 121, Disabled),
    pairTrackBar(Id::RadiusOfReceptiveField, 3, 40, 489, Disabled),
    pairLabel(Id::ExponentialDecay, 3, 96),
    pairEdit(Id::ExponentialDecay, 3, 112, 121),
    pairTrackBar(Id::ExponentialDecay, 3, 136, 489),
    pairLabel(Id::DistanceToSoma, 3, 184),
    pairEdit(Id::DistanceToSoma, 3, 200, 121),
    pairTrackBar(Id::DistanceToSoma, 3, 224, 488),
    pairLabel(Id::Parameter1, 3, 280),
    pairEdit(Id::Parameter1, 3, 296, 121),
    pairTrackBar(Id::Parameter1, 3, 320, 488),
    pairLabel(Id::Parameter2, 3, 376),
    pairEdit(Id::Parameter2, 3, 392, 121),
    pairTrackBar(Id::Parameter2, 3, 416, 492),
    {"CreateNeuronButton", K::Button, "Create neuron", 184, 375, 162, 32, Hidden},
    // Why the picture is black when the field has no radius; shown only then.
    {"ReceptiveFieldNoteLabel", K::Label, "", 3, 466, 489, 82, Hidden},
    // Two blanks before "settings", here and on the stimulus page.
    {"ResetNeuronButton", K::Button, "Reset neuron  settings", 3, 552, 280, 32},
};

// The radio buttons name the group box as their parent, so it has to stand before them and their
// places count from below its title. Two buttons of 43 pixels fill 86 of the box's 105, which
// leaves 19 for the title and frame.
constexpr WidgetEntry kStimulusPage[] = {
    {"StimulusTypeRadioGroup", K::GroupBox, "Stimulus type", 4, 0, 208, 105},
    {"CircularStimulusRadioButton", K::RadioButton, "Circular stimulus", 6, 0, 192, 43, Checked,
     "StimulusTypeRadioGroup"},
    {"GratingStimulusRadioButton", K::RadioButton, "Grating stimulus", 6, 43, 192, 43, NoFlags,
     "StimulusTypeRadioGroup"},
    pairLabel(Id::RadiusOfStimulus, 3, 112),
    pairEdit(Id::RadiusOfStimulus, 3, 128, 93),
    pairTrackBar(Id::RadiusOfStimulus, 3, 152, 484),
    pairLabel(Id::StimulusXOffset, 3, 200),
    pairEdit(Id::StimulusXOffset, 3, 216, 86),
    pairTrackBar(Id::StimulusXOffset, 3, 240, 486),
    pairLabel(Id::StimulusYOffset, 3, 288),
    pairEdit(Id::StimulusYOffset, 3, 304, 74),
    pairTrackBar(Id::StimulusYOffset, 3, 328, 484),
    pairLabel(Id::StimulusRotationAngle, 3, 376),
    pairEdit(Id::StimulusRotationAngle, 3, 399, 94),
    pairTrackBar(Id::StimulusRotationAngle, 3, 424, 484),
    {"CreateStimulusButton", K::Button, "Create stimulus", 256, 288, 169, 37, Hidden},
    {"InvertedStimulusCheckBox", K::CheckBox, "Inverted stimulus", 24, 496, 134, 19},
    {"ResetStimulusButton", K::Button, "Reset stimulus  settings", 3, 552, 280, 32},
};

// The grid ends at 8 + 282 = 290 and the metrics box starts at 296, so widening the grid by more
// than 6 pixels would make them overlap. The commands that need a run or a kept curve start
// disabled. WindowStageHost finds the progress bar by its name.
constexpr WidgetEntry kExperimentPage[] = {
    // The table leaves room beside it for the size-tuning metrics of the run.
    {"CircularStimulusOfVariableRadiusExperimentStringGrid", K::Grid, "", 8, 8, 282, 224},
    {"TuningMetricsGroupBox", K::GroupBox, "Size tuning", 296, 0, 200, 232},
    {"Label1", K::Label, "Range of PSTH output for calculation of average spike frequency", 8, 232},
    pairLabel(Id::BeginBin, 8, 264),
    pairEdit(Id::BeginBin, 8, 280, 80),
    pairTrackBar(Id::BeginBin, 3, 304, 490),
    pairLabel(Id::EndBin, 8, 360),
    pairEdit(Id::EndBin, 8, 376, 80),
    pairTrackBar(Id::EndBin, 3, 408, 490),
    // The commands in three rows, wide enough for their captions in every language.
    {"CircularStimulusOfVariableRadiusExperimentButton", K::Button, "Run experiment", 3, 462, 150,
     34},
    {"StopCircularStimulusOfVariableRadiusExperimentButton", K::Button, "Stop experiment", 158, 462,
     150, 34, Disabled},
    {"ExperimentProgressLabel", K::Label, "Experiment progress", 316, 462},
    {"ExperimentProgressBar", K::ProgressBar, "", 316, 482, 177, 14},
    {"KeepExperimentCurveButton", K::Button, "Keep curve", 3, 506, 140, 34, Disabled},
    {"ClearKeptCurvesButton", K::Button, "Clear kept curves", 148, 506, 200, 34, Disabled},
    {"ResetCircularExperimentButton", K::Button, "Reset circular experiment settings", 3, 550, 330,
     34},
};

// The time scale's box ends at 3 + 101 = 104, clear of the hidden button at 136, which shares its
// height on the page.
constexpr WidgetEntry kPsthPage[] = {
    {"PSTHStringGrid", K::Grid, "", 8, 8, 480, 288},
    pairLabel(Id::SpontaneousActivity, 8, 304),
    pairEdit(Id::SpontaneousActivity, 3, 328, 80),
    pairTrackBar(Id::SpontaneousActivity, 3, 362, 484),
    pairLabel(Id::TimeScale, 8, 424),
    pairEdit(Id::TimeScale, 3, 449, 101),
    pairTrackBar(Id::TimeScale, 3, 488, 484),
    {"CalculatePeriStimulusTimeHistogramButton", K::Button,
     "Calculate peri-stimulus-time-histogram (PSTH)", 136, 434, 352, 42, Hidden},
    {"ResetPSTHButton", K::Button, "Reset PSTH settings", 3, 552, 280, 29},
};

// The About page holds only its text box, which the window places on every resize.
constexpr std::span<const WidgetEntry> kAboutPage{};

// The order here is the tab order. pageIndexForActivePage, kPsthPageIndex and kAboutPageIndex hold
// positions in this array as numbers, so a page that is moved or inserted means changing them as
// well.
constexpr std::array kPages = {
    PageEntry{"ReceptiveFieldTabSheet", "Receptive field", "Receptive field", kReceptiveFieldPage},
    PageEntry{"StimulusTabSheet", "Stimulus", "Stimulus", kStimulusPage},
    PageEntry{"CircularStimulusOfVariableRadiusExperimentTabSheet", "Experiment",
              "Circular stimulus of variable radius experiment", kExperimentPage},
    PageEntry{"PSTHTabSheet", "PSTH", "Peri-stimulus-time-histogram (PSTH)", kPsthPage},
    PageEntry{"AboutTabSheet", "About", "About", kAboutPage},
};

// The colours and captions here are the starting ones. ViewMenu::showLegend finds Shape2 to Shape5
// and Label5, Label8, Label9 and Label10 by name and sets them for the chosen palette; Shape6,
// Shape1 and their captions are not in its table and keep what is given here.
constexpr WidgetEntry kLegend[] = {
    {"Label2", K::Label, "Color markings and their meanings", 8, 525},
    {"Label4", K::Label, "Peri-stimulus-time-histogram (PSTH):", 10, 560},
    {"Shape5", K::Square, "", 8, 584, 18, 18, NoFlags, nullptr, qRgb(255, 255, 0)},
    {"Label5", K::Label, "signal ON (yellow)", 32, 584},
    // The squares show the colours the pictures draw: the PSTH's bars after the switch-off in
    // gray, a lit point of the black background brightened to light gray.
    {"Shape6", K::Square, "", 8, 608, 18, 18, NoFlags, nullptr, qRgb(128, 128, 128)},
    {"Label6", K::Label, "signal OFF (gray)", 32, 608},
    {"Shape1", K::Square, "", 280, 520, 18, 18, NoFlags, nullptr, qRgb(200, 200, 200)},
    {"Label3", K::Label, "Lit by the stimulus", 304, 520},
    {"Label7", K::Label, "Receptive field of the neuron:", 280, 544},
    {"Shape2", K::Square, "", 280, 568, 18, 18, NoFlags, nullptr, qRgb(0, 128, 0)},
    {"Label8", K::Label, "ON field (green)", 304, 569},
    {"Shape3", K::Square, "", 280, 593, 18, 18, NoFlags, nullptr, qRgb(255, 0, 0)},
    {"Label9", K::Label, "OFF field (red)", 304, 594},
    {"Shape4", K::Square, "", 280, 616, 18, 18, NoFlags, nullptr, qRgb(0, 0, 255)},
    {"Label10", K::Label, "end of field (blue)", 304, 616},
};

// The place of a group box's client area inside the box: below its title.
int groupClientTop(QGroupBox* box) {
    // The title's height depends on the style and the font, so it is asked for at run time. The
    // option is filled by hand because QGroupBox keeps its own initStyleOption protected; the
    // title has to be in it, as the contents rectangle depends on whether there is one.
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect contents = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                        QStyle::SC_GroupBoxContents, box);
    return contents.top();
}

QString objectName(const WidgetEntry& entry) {
    // A row without a parameter carries its own name. For the others the kind decides which of the
    // parameter's three names applies, with the label as the default case.
    if (!entry.parameter) return QString::fromUtf8(entry.name);
    const ParameterInfo& info = parameterInfo(*entry.parameter);
    switch (entry.kind) {
    case K::Edit:
        return QString::fromUtf8(info.editName);
    case K::TrackBar:
        return QString::fromUtf8(info.trackBarName);
    default:
        return pairLabelName(info);
    }
}

// The parent owns the widget returned. A new WidgetKind needs a case here, because createWidgets
// relies on getting a widget back.
QWidget* createWidget(const WidgetEntry& entry, QWidget* parent) {
    const QString caption = QString::fromUtf8(entry.caption);
    switch (entry.kind) {
    case K::Label:
        return new QLabel(caption, parent);
    case K::Edit:
        return new QLineEdit(parent);
    case K::TrackBar: {
        // The range and the tick spacing come from the parameter control that takes it over.
        auto* slider = new QSlider(Qt::Horizontal, parent);
        slider->setTickPosition(QSlider::TicksBelow);
        return slider;
    }
    case K::Button:
        return new QPushButton(caption, parent);
    case K::RadioButton:
        return new QRadioButton(caption, parent);
    case K::CheckBox:
        return new QCheckBox(caption, parent);
    case K::GroupBox:
        return new QGroupBox(caption, parent);
    case K::Grid:
        return new StringGrid(parent);
    case K::ProgressBar: {
        auto* bar = new QProgressBar(parent);
        // Percent, as WindowStageHost::setExperimentProgress passes it.
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        return bar;
    }
    case K::Square: {
        auto* square = new QWidget(parent);
        const QString colour = QColor(entry.colour).name();
        square->setStyleSheet(
            QStringLiteral("background-color: %1; border: 1px solid %1;").arg(colour));
        // Makes the plain widget paint the background and border of its style sheet.
        square->setAttribute(Qt::WA_StyledBackground);
        return square;
    }
    }
    return nullptr;
}

} // namespace

// The span points into a constant array that lives as long as the program, so callers may keep it.
std::span<const PageEntry> pageEntries() {
    return kPages;
}
std::span<const WidgetEntry> legendEntries() {
    return kLegend;
}

void createWidgets(QWidget* parent, std::span<const WidgetEntry> entries) {
    for (const WidgetEntry& entry : entries) {
        QWidget* owner = parent;
        int top = entry.top;
        if (entry.parent) {
            // Searches by object name among the widgets created so far, which is why the box's row
            // has to come first.
            auto* box = parent->findChild<QGroupBox*>(QString::fromUtf8(entry.parent));
            owner = box;
            // A row's top counts from below the title: if that takes 19 pixels, a row at 43 is
            // placed at 62.
            top += groupClientTop(box);
        }
        QWidget* widget = createWidget(entry, owner);
        widget->setObjectName(objectName(entry));
        if (entry.width > 0)
            widget->setGeometry(entry.left, top, entry.width, entry.height);
        else {
            // A width of 0 asks for the natural size, which depends on the caption and the font,
            // so only the position comes from the table.
            widget->adjustSize();
            widget->move(entry.left, top);
        }
        // An explicit hide lasts when the parent is shown later; the control then needs its own
        // show.
        if (entry.flags & Hidden) widget->hide();
        if (entry.flags & Disabled) widget->setEnabled(false);
        if (entry.flags & Checked)
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setChecked(true);
    }
}

// The numbers and the tabs differ in order: ActivePage 3 is the PSTH page at position 3, while 4
// is the experiment page at position 2. The About page has no number.
int pageIndexForActivePage(int activePage) {
    switch (activePage) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return 3;
    case 4:
        return 2;
    default:
        return -1;
    }
}

int activePageForPageIndex(int index) {
    // Searches the mapping above instead of repeating it, so the two directions cannot disagree:
    // position 2 gives 4. The About page's position 4, like -1, matches no number and ends in 0.
    for (int page = 1; page <= 4; ++page)
        if (pageIndexForActivePage(page) == index) return page;
    return 0;
}

} // namespace velmora
