// Velmora: one simulated visual neuron, its stimulus and its response, in one window.

#include "failure_report.h"
#include "main_window.h"
#include "termination_close.h"
#include "translations.h"
#include "view_menu.h"

#include <QIcon>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// While the application connects to the display, Qt's complaints about the platform are held
// back: if no display can be reached, Qt gives up with a fatal message and an abort, and the user
// gets one clear line and exit status 1 instead.
void platformStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        if (context.category && QByteArray(context.category).startsWith("qt.qpa")) return;
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (display.isEmpty() && wayland.isEmpty())
        std::fprintf(stderr, "velmora: no display to show the window on (DISPLAY is not set)\n");
    else
        std::fprintf(stderr, "velmora: the display \"%s\" cannot be reached to show the window\n",
                     (display.isEmpty() ? wayland : display).constData());
    std::_Exit(1);
}

} // namespace

int main(int argc, char** argv) {
    // Answered before anything of the window starts, so that it needs no display.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("velmora " VELMORA_VERSION "\n", stdout);
            return 0;
        }
    velmora::applyStoredZoom(); // before the application reads the scale factor
    const QtMessageHandler usual = qInstallMessageHandler(platformStartMessage);
    velmora::VelmoraApplication application(argc, argv);
    qInstallMessageHandler(usual);
    application.setApplicationName(QStringLiteral("neuron"));
    application.setDesktopFileName(QStringLiteral("org.quillary.velmora"));
    application.setWindowIcon(QIcon(QStringLiteral(":/icons/velmora.png")));
    velmora::installTranslation(application);
    // Numbers are written and read with the locale's separator by our own code only; no C
    // library call may follow the locale behind its back.
    std::setlocale(LC_NUMERIC, "C");
    velmora::VelmoraMainForm window;
    // A shutdown or a kill saves what the user applied, as Exit does.
    velmora::TerminationClose closeOnTermination(window);
    window.show();
    return application.exec();
}
