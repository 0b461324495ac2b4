/*
 * Turns SIGTERM and SIGHUP into an ordinary close of a window: the handler writes one byte to a
 * pipe, and a notifier on its read end closes the window from the event loop.
 */
#include "termination_close.h"

#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace velmora {

namespace {

int g_wakeUp[2] = {-1, -1}; // the pipe from the handler to the event loop
constexpr int kSignals[] = {SIGTERM, SIGHUP};

extern "C" void wakeTheEventLoop(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_wakeUp[1], &byte, 1);
}

void handleSignals(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

} // namespace

TerminationClose::TerminationClose(QWidget& window) {
    if (::pipe2(g_wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) return; // the default handling stays
    m_notifier = new QSocketNotifier(g_wakeUp[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [&window] {
        char byte = 0;
        // Empties the pipe, so signals that piled up give one close; the non-blocking read fails
        // once nothing is left.
        while (::read(g_wakeUp[0], &byte, 1) > 0) {
        }
        window.close();
    });
    // Comes last: the handler needs the pipe open.
    handleSignals(wakeTheEventLoop);
}

TerminationClose::~TerminationClose() {
    if (!m_notifier) return;
    // Before the pipe closes, so that no handler writes to a closed descriptor.
    handleSignals(SIG_DFL);
    delete m_notifier;
    for (int& end : g_wakeUp) {
        ::close(end);
        end = -1;
    }
}

} // namespace velmora
