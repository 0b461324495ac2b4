#pragma once
// Windows in an application-data folder of their own (so no test reads or writes the user's
// settings), with their dialogs answered by a script.

#include "main_window.h"
#include "window_fixture.h"

#include <QTemporaryDir>

#include <memory>

namespace velmora::testing {

// The window as it is made, before its deferred start.
struct ScriptedWindow {
    ScriptedWindow() {
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        window = std::make_unique<VelmoraMainForm>(std::move(scripted));
    }

    QTemporaryDir home;
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<VelmoraMainForm> window;
};

// The window as the deferred start leaves it.
struct StartedWindow : ScriptedWindow {
    StartedWindow() { window->Timer1Timer(); }
};

} // namespace velmora::testing
