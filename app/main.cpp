// Velmora: one simulated visual neuron, its stimulus and its response, in one window.

#include "failure_report.h"
#include "main_window.h"
#include "translations.h"
#include "view_menu.h"

#include <QIcon>

#include <clocale>

int main(int argc, char** argv) {
    velmora::applyStoredZoom(); // before the application reads the scale factor
    velmora::VelmoraApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("neuron"));
    application.setDesktopFileName(QStringLiteral("velmora"));
    application.setWindowIcon(QIcon(QStringLiteral(":/icons/velmora.png")));
    velmora::installTranslation(application);
    // Numbers are written and read with the locale's separator by our own code only; no C
    // library call may follow the locale behind its back.
    std::setlocale(LC_NUMERIC, "C");
    velmora::VelmoraMainForm window;
    window.show();
    return application.exec();
}
