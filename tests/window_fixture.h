#pragma once
// What the window tests share: dialogs answered by a script instead of a person.

#include "dialogs.h"
#include "main_window.h"

#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <optional>

namespace velmora::testing {

// Answers every dialog from a script and keeps every message shown.
struct ScriptedDialogs : Dialogs {
    QStringList messages;
    std::deque<FileChoice> answers; // an empty script cancels
    QStringList filters;

    void message(const QString& text) override { messages << text; }
    std::optional<FileChoice> openFile(const QString& filter) override { return answer(filter); }
    std::optional<FileChoice> saveFile(const QString& filter) override { return answer(filter); }

  private:
    std::optional<FileChoice> answer(const QString& filter) {
        filters << filter;
        if (answers.empty()) return {};
        FileChoice choice = answers.front();
        answers.pop_front();
        return choice;
    }
};

// A window after its deferred start, with an empty settings folder of its own and dialogs
// answered by a script.
struct StartedWindow {
    QTemporaryDir home;
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<VelmoraMainForm> window;

    StartedWindow() {
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        auto script = std::make_unique<ScriptedDialogs>();
        dialogs = script.get();
        window = std::make_unique<VelmoraMainForm>(std::move(script));
        window->Timer1Timer();
    }
    template <typename T> T* child(const char* name) const { return window->findChild<T*>(name); }
};

} // namespace velmora::testing
