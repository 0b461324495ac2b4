#pragma once
// What the window tests share: dialogs answered by a script instead of a person, and a main()
// that runs the tests in the program's own application.

#include "dialogs.h"
#include "failure_report.h"

#include <QStringList>
#include <QtTest>

#include <deque>
#include <optional>

namespace velmora::testing {

// Answers every dialog from a script and keeps every message shown.
struct ScriptedDialogs : Dialogs {
    QStringList messages;
    std::deque<FileChoice> answers; // an empty script cancels
    QStringList filters;
    QStringList replaceQuestions;    // the files confirmReplace asked about
    std::deque<bool> replaceAnswers; // an empty script answers Yes

    void message(const QString& text) override { messages << text; }
    bool confirmReplace(const QString& path) override {
        replaceQuestions << path;
        if (replaceAnswers.empty()) return true;
        const bool answer = replaceAnswers.front();
        replaceAnswers.pop_front();
        return answer;
    }
    std::optional<FileChoice> openFile(const QString& filter) override { return answer(filter); }
    std::optional<FileChoice> saveFile(const QString& filter) override { return answer(filter); }
    void startOpeningIn(const QString& folder) override { openFolder = folder; }
    QString openFolder; // where the first open dialog would start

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

// QTEST_MAIN with the program's own application, so that failures of handlers take the program's
// one way to the report; on the offscreen platform unless another is chosen.
#define VELMORA_APPLICATION_TEST_MAIN(TestClass)                                                   \
    int main(int argc, char** argv) {                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        velmora::VelmoraApplication application(argc, argv);                                       \
        TestClass test;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
