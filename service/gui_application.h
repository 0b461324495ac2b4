#pragma once
// The GUI application of a program that draws pictures but shows no window (velmora-cli, the
// Python module): pictures draw text, which needs one.

#include <QGuiApplication>

#include <memory>

namespace velmora::service {

// A QGuiApplication made as usual, but for one line of Qt's: while it starts, Qt looks in the
// user's runtime folder to tell whether it runs in a sandbox, and where XDG_RUNTIME_DIR is not set
// (a cron job, a container, a login without a session) it says so on standard error, which is
// noise to a program that opens no window. Qt's other messages pass as they would have.
std::unique_ptr<QGuiApplication> startGuiApplication(int& argc, char** argv);

} // namespace velmora::service
