#pragma once
// The end the system asks for closes the window as Exit does: SIGTERM (kill, a shutdown) and
// SIGHUP (the session ends) would otherwise end the program where it stands, and the settings the
// user applied would be lost.

#include <QObject>

class QSocketNotifier;
class QWidget;

namespace velmora {

// While it lives, SIGTERM and SIGHUP close `window` from the event loop (a signal handler may do
// no more than write a byte); the default handling comes back when it goes. One at a time, and
// gone before the window.
class TerminationClose : public QObject {
  public:
    explicit TerminationClose(QWidget& window);
    ~TerminationClose() override;

  private:
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace velmora
