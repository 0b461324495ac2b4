#pragma once
// What the web edition's functions answer: JSON text whose numbers are written in their shortest
// exact form, so that JavaScript reads the very doubles the model computed. An answer stays valid
// until the next function answers.

#include "lesson_session.h"
#include "number_format.h"
#include "simulation.h"

#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::web {

// The text of the last answer, which JavaScript reads through the pointer it was given.
std::string& answerText();

// The session every function of the page works on; its model draws the pictures and tables.
LessonSession& session();
inline Simulation& simulation() {
    return session().simulation();
}

// A small JSON writer: members separated by commas as they are added.
class Json {
  public:
    Json& open(char bracket) {
        separate();
        m_text += bracket;
        m_first = true;
        return *this;
    }
    Json& close(char bracket) {
        m_text += bracket;
        m_first = false;
        return *this;
    }
    Json& key(std::string_view name) {
        separate();
        string(name);
        m_text += ':';
        m_first = true;
        return *this;
    }
    Json& number(double value) {
        separate();
        m_text += std::isfinite(value) ? formatShortest(value) : "null";
        return *this;
    }
    Json& text(std::string_view value) {
        separate();
        string(value);
        return *this;
    }
    Json& null() {
        separate();
        m_text += "null";
        return *this;
    }
    Json& boolean(bool value) {
        separate();
        m_text += value ? "true" : "false";
        return *this;
    }
    Json& numbers(std::span<const double> values) {
        open('[');
        for (double value : values)
            number(value);
        return close(']');
    }
    Json& texts(const std::vector<std::string>& values) {
        open('[');
        for (const std::string& value : values)
            text(value);
        return close(']');
    }
    const char* finish() {
        answerText() = std::move(m_text);
        return answerText().c_str();
    }

  private:
    void separate() {
        if (!m_first) m_text += ',';
        m_first = false;
    }
    void string(std::string_view value) {
        m_text += '"';
        for (char c : value) {
            if (c == '"' || c == '\\') m_text += '\\';
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                m_text += escaped;
                continue;
            }
            m_text += c;
        }
        m_text += '"';
    }
    std::string m_text;
    bool m_first = true;
};

// What every result shares: its parameters, what the chain said and why it refused.
void writeResultBase(Json& json, const ResultBase& result);
// The bins and derived values of a PSTH, then what every result shares.
void writePsth(Json& json, const PsthResult& result);
// A message of the session: {id, template, arguments, text}, the text in English.
void writeMessage(Json& json, const SessionMessage& message);

} // namespace velmora::web
