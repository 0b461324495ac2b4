#pragma once
// A window as the deferred start leaves it, in an application-data folder of its own (so no test
// reads or writes the user's settings), with its dialogs answered by a script.

#include "main_window.h"
#include "window_fixture.h"

#include <QTemporaryDir>

#include <memory>

namespace velmora::testing {

struct StartedWindow {
    StartedWindow() {
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        window = std::make_unique<VelmoraMainForm>(std::move(scripted));
        window->Timer1Timer();
    }

    QTemporaryDir home;
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<VelmoraMainForm> window;
};

} // namespace velmora::testing
