// Makes the user guide's screenshots: the real window with the default neuron, one picture per
// page, written to the folder given as the first argument. Run by scripts/screenshots.

#include "dialogs.h"
#include "failure_report.h"
#include "main_window.h"
#include "parameter_control.h"
#include "parameter_map_dialog.h"
#include "translations.h"

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>

namespace {

// Nothing waits for a person while the pictures are taken.
struct QuietDialogs : velmora::Dialogs {
    void message(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    std::optional<velmora::FileChoice> openFile(const QString&) override { return {}; }
    std::optional<velmora::FileChoice> saveFile(const QString&) override { return {}; }
    bool confirmReplace(const QString&) override { return false; }
};

void settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

bool save(velmora::VelmoraMainForm& window, const QDir& folder, const char* name) {
    settle();
    const QString path = folder.filePath(QString::fromUtf8(name) + ".png");
    if (window.grab().save(path)) {
        std::printf("%s\n", qPrintable(path));
        return true;
    }
    std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
    return false;
}

// The user guide in its window, as F1 opens it.
bool userGuide(velmora::VelmoraMainForm& window, const QDir& folder) {
    window.menuAction("MenuUserGuide")->trigger();
    auto* guide = window.findChild<QWidget*>("UserGuideWindow");
    if (!guide) return false;
    guide->resize(760, 640);
    settle();
    const QString path = folder.filePath(QStringLiteral("user-guide.png"));
    if (!guide->grab().save(path)) return false;
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The whole screen (run on a 1024 x 768 one) after View > Zoom > 125 %: the window zoomed in
// place keeps to the screen, its menu bar on it, and the layout scrolls.
bool projector(velmora::VelmoraMainForm& window, const QDir& folder) {
    window.menuAction("MenuZoom125")->trigger();
    settle();
    const QString path = folder.filePath(QStringLiteral("projector.png"));
    if (!QGuiApplication::primaryScreen()->grabWindow(0).save(path)) return false;
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Tools > Parameter map with the window's defaults: the suppression index over the soma's
// distance and the propagation speed, computed to its end.
bool parameterMap(velmora::VelmoraMainForm& window, const QDir& folder) {
    window.menuAction("MenuParameterMap")->trigger();
    velmora::ParameterMapDialog* dialog = window.parameterMapDialog();
    if (!dialog) return false;
    QEventLoop loop;
    QObject::connect(dialog, &velmora::ParameterMapDialog::mapFinished, &loop, &QEventLoop::quit);
    dialog->compute();
    if (dialog->computing()) loop.exec();
    settle();
    const QString path = folder.filePath(QStringLiteral("parameter-map.png"));
    if (!dialog->shownMap() || !dialog->grab().save(path)) return false;
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The classroom views, one window each: the German texts, the colour-blind-safe palette and the
// presentation zoom of 150 %, all on the receptive-field page; and the user guide.
int classroom(velmora::VelmoraApplication& application, const QDir& folder, const QString& view) {
    if (view == QLatin1String("german")) velmora::installTranslation(application, "de_DE");
    velmora::VelmoraMainForm window(std::make_unique<QuietDialogs>());
    window.show();
    window.Timer1Timer();
    if (view == QLatin1String("user-guide")) return userGuide(window, folder) ? 0 : 1;
    if (view == QLatin1String("projector")) return projector(window, folder) ? 0 : 1;
    if (view == QLatin1String("parameter-map")) return parameterMap(window, folder) ? 0 : 1;
    if (view == QLatin1String("colour-blind"))
        window.menuAction("MenuColourBlindSafePalette")->trigger();
    window.pageControl()->setCurrentWidget(window.findChild<QWidget*>("ReceptiveFieldTabSheet"));
    const bool ok = save(window, folder, qPrintable(view));
    window.close();
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: velmora-screenshots FOLDER "
                             "[german|colour-blind|zoom-150|user-guide|projector|"
                             "parameter-map]\n");
        return 2;
    }
    const QString view = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (view == QLatin1String("zoom-150")) qputenv("QT_SCALE_FACTOR", "1.5");
    // The user's own settings are neither read nor changed: the defaults are what the guide shows.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    velmora::VelmoraApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("neuron"));
    std::setlocale(LC_NUMERIC, "C");
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path())) return 1;

    if (!view.isEmpty()) return classroom(application, folder, view);

    velmora::VelmoraMainForm window(std::make_unique<QuietDialogs>());
    window.show();
    window.Timer1Timer();
    QTabWidget* pages = window.pageControl();
    const auto page = [&](const char* name) {
        pages->setCurrentWidget(window.findChild<QWidget*>(QString::fromUtf8(name)));
    };
    bool ok = true;
    page("ReceptiveFieldTabSheet");
    ok &= save(window, folder, "receptive-field");
    page("StimulusTabSheet");
    ok &= save(window, folder, "stimulus");
    window.findChild<QRadioButton*>("GratingStimulusRadioButton")->click();
    window.control(velmora::ParameterId::StimulusRotationAngle).setPosition(30);
    window.control(velmora::ParameterId::StimulusRotationAngle).trackBarMouseUp();
    ok &= save(window, folder, "grating");
    window.findChild<QRadioButton*>("CircularStimulusRadioButton")->click();
    page("PSTHTabSheet");
    ok &= save(window, folder, "psth");
    page("CircularStimulusOfVariableRadiusExperimentTabSheet");
    window.findChild<QPushButton*>("CircularStimulusOfVariableRadiusExperimentButton")->click();
    ok &= save(window, folder, "experiment");
    page("AboutTabSheet");
    ok &= save(window, folder, "about");
    page("CircularStimulusOfVariableRadiusExperimentTabSheet");
    // Two kept runs behind the default one: the soma further down each time.
    const auto runAt = [&](int distance) {
        window.control(velmora::ParameterId::DistanceToSoma).setPosition(distance);
        window.control(velmora::ParameterId::DistanceToSoma).trackBarMouseUp();
        window.findChild<QPushButton*>("CircularStimulusOfVariableRadiusExperimentButton")->click();
    };
    const auto keep = [&] { window.findChild<QPushButton*>("KeepExperimentCurveButton")->click(); };
    runAt(30);
    keep();
    runAt(24);
    keep();
    runAt(18);
    ok &= save(window, folder, "experiment-compare");
    window.findChild<QPushButton*>("ClearKeptCurvesButton")->click();

    // A run stopped at radius 40 of 106: Stop is clicked once the progress reaches 36 %.
    auto* progress = window.findChild<QProgressBar*>("ExperimentProgressBar");
    bool stopClicked = false;
    const auto stopper = QObject::connect(progress, &QProgressBar::valueChanged, [&](int percent) {
        if (percent < 36 || stopClicked) return;
        stopClicked = true;
        window.StopCircularStimulusOfVariableRadiusExperimentButtonClick();
    });
    window.findChild<QPushButton*>("CircularStimulusOfVariableRadiusExperimentButton")->click();
    QObject::disconnect(stopper);
    ok &= save(window, folder, "experiment-stopped");

    // The whole run again, then the soma moved without running: the results are marked.
    runAt(18);
    window.control(velmora::ParameterId::DistanceToSoma).setPosition(50);
    window.control(velmora::ParameterId::DistanceToSoma).trackBarMouseUp();
    ok &= save(window, folder, "experiment-outdated");
    window.close();
    return ok ? 0 : 1;
}
