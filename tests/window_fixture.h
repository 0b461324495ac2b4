#pragma once
// What the window tests share: dialogs answered by a script instead of a person.

#include "dialogs.h"

#include <QStringList>

#include <deque>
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

} // namespace velmora::testing
