/*
 * Builds the View menu, carries its choices into the window and works out the scale factor the
 * program starts with. A click ends in setColourBlindSafe or setZoom, which store the choice in
 * m_view first and then call the owner's hook, so that the hook can read the new state from
 * palette() or settings(). The free functions share no object with the menu but pass the scale on
 * in two environment variables. applyStoredZoom has to run before the application object is
 * created, because Qt reads QT_SCALE_FACTOR then.
 */
#include "view_menu.h"

#include "translations.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>

#include <cmath>

namespace velmora {

namespace {

// The desktop's own QT_SCALE_FACTOR, kept while Velmora sets its own for the zoom, so that a
// restart at another zoom does not compound the two.
constexpr char kDesktopScaleVariable[] = "VELMORA_DESKTOP_SCALE_FACTOR";

// The legend's squares and captions whose colours the palette names.
struct LegendEntry {
    const char* square;
    const char* label;
    const char* caption; // %1: the colour's name
    // Pointers to members, so that one table serves whichever palette showLegend looks up.
    QRgb PaletteColours::*colour;
    const char* PaletteColours::*colourName;
};

const LegendEntry kLegend[] = {
    {"Shape5", "Label5", "signal ON (%1)", &PaletteColours::signalOn,
     &PaletteColours::signalOnName},
    {"Shape2", "Label8", "ON field (%1)", &PaletteColours::on, &PaletteColours::onName},
    {"Shape3", "Label9", "OFF field (%1)", &PaletteColours::off, &PaletteColours::offName},
    {"Shape4", "Label10", "end of field (%1)", &PaletteColours::ring, &PaletteColours::ringName},
};

// The generic location does not depend on the application's name, so it can be asked for before
// the application exists. The path is empty where the system names no location.
QString settingsFilePath() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/Quillary/Velmora/neuron.ini");
}

} // namespace

ViewMenu::ViewMenu(QMainWindow& window, const ViewSettings& view, Hooks hooks)
    : QObject(&window), m_window(window), m_view(view), m_hooks(std::move(hooks)) {
    auto* menu = new QMenu(translated(QStringLiteral("&View")), &window);
    menu->setObjectName(QStringLiteral("MenuView"));
    QMenuBar* bar = window.menuBar();
    QAction* help = nullptr;
    if (auto* helpMenu = bar->findChild<QMenu*>(QStringLiteral("MenuHelp")))
        help = helpMenu->menuAction();
    // With a null action, when the bar has no Help menu, the menu goes to the end.
    bar->insertMenu(help, menu);

    QAction* palette = menu->addAction(translated(QStringLiteral("&Colour-blind-safe palette")));
    palette->setObjectName(QStringLiteral("MenuColourBlindSafePalette"));
    palette->setCheckable(true);
    palette->setChecked(m_view.colourBlindSafe);
    connect(palette, &QAction::toggled, this, &ViewMenu::setColourBlindSafe);

    QMenu* zoom = menu->addMenu(translated(QStringLiteral("&Zoom")));
    zoom->setObjectName(QStringLiteral("MenuZoom"));
    auto* group = new QActionGroup(zoom);
    QString taken; // each step is chosen by a digit of its own
    for (const int percent : kZoomSteps) {
        QString caption = QStringLiteral("%1 %").arg(percent);
        // Marks the first digit that no earlier step has used: steps 100 and 150 would become
        // "&100 %" and "1&50 %". A step whose digits are all taken gets no mnemonic. The loop must
        // stop after the insertion, or it would go on to mark a second digit.
        for (qsizetype at = 0; at < caption.size(); ++at)
            if (caption[at].isDigit() && !taken.contains(caption[at])) {
                taken += caption[at];
                caption.insert(at, QLatin1Char('&'));
                break;
            }
        QAction* step = zoom->addAction(caption);
        step->setObjectName(QStringLiteral("MenuZoom%1").arg(percent));
        step->setCheckable(true);
        step->setChecked(percent == m_view.zoomPercent);
        group->addAction(step);
        // Unlike toggled, triggered stays silent when the group unchecks the former step.
        connect(step, &QAction::triggered, this, [this, percent] { setZoom(percent); });
    }
    showLegend();
}

void ViewMenu::setColourBlindSafe(bool on) {
    if (m_view.colourBlindSafe == on) return;
    m_view.colourBlindSafe = on;
    showLegend();
    if (m_hooks.redrawPictures) m_hooks.redrawPictures();
}

void ViewMenu::setZoom(int percent) {
    if (m_view.zoomPercent == percent) return;
    m_view.zoomPercent = percent;
    if (m_hooks.zoom) m_hooks.zoom();
}

void ViewMenu::showLegend() {
    const PaletteColours& colours = paletteColours(palette());
    for (const LegendEntry& entry : kLegend) {
        if (auto* square = m_window.findChild<QWidget*>(QString::fromLatin1(entry.square))) {
            const QString name = QColor(colours.*entry.colour).name();
            square->setStyleSheet(
                QStringLiteral("background-color: %1; border: 1px solid %1;").arg(name));
        }
        if (auto* label = m_window.findChild<QLabel*>(QString::fromLatin1(entry.label))) {
            // The colour's name goes in before the lookup, so the translation needs the complete
            // caption for each colour, such as "ON field (green)".
            label->setText(translated(QString::fromLatin1(entry.caption)
                                          .arg(QString::fromLatin1(colours.*entry.colourName))));
            label->adjustSize();
        }
    }
}

double presentationScale(const QByteArray& desktopFactor, int zoomPercent) {
    bool ok = false;
    double desktop = desktopFactor.toDouble(&ok);
    // An empty, unreadable or non-positive factor counts as 1. A desktop factor of 1.5 at 150
    // percent gives 2.25.
    if (!ok || desktop <= 0) desktop = 1;
    return desktop * zoomPercent / 100.0;
}

void applyStoredZoom() {
    // Kept once only: a restarted process inherits a QT_SCALE_FACTOR that already includes the
    // zoom. With a desktop factor of 1.25, a restart from 200 to 150 percent must give 1.875, not
    // 3.75.
    if (!qEnvironmentVariableIsSet(kDesktopScaleVariable))
        qputenv(kDesktopScaleVariable, qgetenv("QT_SCALE_FACTOR"));
    const int zoom = readViewSettings(settingsFilePath()).zoomPercent;
    const QByteArray desktop = qgetenv(kDesktopScaleVariable);
    if (zoom == 100 && desktop.isEmpty())
        qunsetenv("QT_SCALE_FACTOR"); // as the desktop had it, also after a restart
    else
        qputenv("QT_SCALE_FACTOR", QByteArray::number(presentationScale(desktop, zoom)));
}

int startupZoomPercent() {
    if (!qEnvironmentVariableIsSet(kDesktopScaleVariable)) return 100;
    bool ok = false;
    const double applied = qgetenv("QT_SCALE_FACTOR").toDouble(&ok);
    if (!ok || applied <= 0) return 100;
    const double desktop = presentationScale(qgetenv(kDesktopScaleVariable), 100);
    // The factor was written with six significant digits, so the quotient can fall just short of
    // the percentage; truncating would then turn 125 into 124.
    return static_cast<int>(std::lround(100 * applied / desktop));
}

} // namespace velmora
