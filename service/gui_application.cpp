/*
 * Creates the QGuiApplication while a message filter of its own is installed. The filter swallows
 * one warning and passes everything else to the handler that was there before, or formats it to
 * standard error when there is none.
 */
#include "gui_application.h"

#include <cstdio>

namespace velmora::service {

namespace {

QtMessageHandler g_previousHandler = nullptr;

void withoutRuntimeFolderNote(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
    if (type == QtWarningMsg &&
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (g_previousHandler) {
        g_previousHandler(type, context, message);
        return;
    }
    // What Qt's own handler writes.
    const QByteArray line = (qFormatLogMessage(type, context, message) + u'\n').toLocal8Bit();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
}

} // namespace

std::unique_ptr<QGuiApplication> startGuiApplication(int& argc, char** argv) {
    g_previousHandler = qInstallMessageHandler(withoutRuntimeFolderNote);
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    // From here on the filter is out of the way, so only messages sent during construction are
    // ever dropped.
    qInstallMessageHandler(g_previousHandler);
    return application;
}

} // namespace velmora::service
