#pragma once
// The failure report: a handler that fails ends there, the failure's message is shown in a modal
// box, and the program goes on with the state the handler had reached. Failures are caught at one
// place for everything the event loop delivers (VelmoraApplication::notify) and by guarded() for
// the handlers the window calls on its own (the deferred start, the menu commands).

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

namespace velmora {

// Who shows the report; the main window installs its dialogs here while it exists. Without one
// the message goes to standard error.
void setFailureReporter(std::function<void(const QString&)> reporter);
void reportFailure(const QString& message);

// Runs a handler; a failure is reported and false returned.
template <typename Handler> bool guarded(Handler&& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& failure) {
        reportFailure(QString::fromUtf8(failure.what()));
    } catch (...) {
        reportFailure(QStringLiteral("Unknown failure"));
    }
    return false;
}

class VelmoraApplication : public QApplication {
    Q_OBJECT
  public:
    VelmoraApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace velmora
