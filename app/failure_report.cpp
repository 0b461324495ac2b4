/*
 * Keeps one replaceable reporter for the whole program and hands it the message of an exception
 * thrown during event delivery.
 */
#include "failure_report.h"

#include <cstdio>

namespace velmora {

namespace {
std::function<void(const QString&)>& reporterSlot() {
    // Built empty on first use, so a report made before any reporter is set still works.
    static std::function<void(const QString&)> reporter;
    return reporter;
}
} // namespace

void setFailureReporter(std::function<void(const QString&)> reporter) {
    reporterSlot() = std::move(reporter);
}

void reportFailure(const QString& message) {
    if (reporterSlot())
        reporterSlot()(message);
    else
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

VelmoraApplication::VelmoraApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool VelmoraApplication::notify(QObject* receiver, QEvent* event) {
    // Stays false when delivery throws, so the event counts as unhandled.
    bool handled = false;
    guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace velmora
