#pragma once
// Bad input to the headless service: a parameter file that cannot be read, a setting or a varied
// parameter that cannot be used. The message is in the program's own words and names no option
// of any front end; a front end that has names for its inputs (velmora-cli's --params, --set,
// --vary) puts its name in with namedAs(), so that its messages read as they always have.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmora::service {

// The part of a request an error is about.
enum class Input {
    Request,         // the request as a whole
    ParameterFile,   // a parameter file or the record of an output, read into values
    Setting,         // one parameter's value given as text, KEY=VALUE
    VariedParameter, // a varied parameter of a sweep, KEY=FROM:TO:STEP or KEY=V1,V2,...
    MapX,            // the parameter across a map
    MapY,            // the parameter upwards
    MapAxes,         // the two axes of a map together
};

// What a front end calls each input; an empty name for an input it has no name for.
struct InputNames {
    std::string_view parameterFile, setting, variedParameter, mapX, mapY, mapAxes;
    std::string_view of(Input input) const;
};

class ServiceError : public std::runtime_error {
  public:
    // "message"; a front end's name goes before it: "NAME: message".
    static ServiceError about(Input input, const std::string& message);
    // "subject rest" (or "rest" without a subject); a front end's name stands for the subject:
    // "NAME rest". The subject is how the message says which input it means without a name
    // ("a varied parameter"); it is left out where the rest names it (a key, a file).
    static ServiceError led(Input input, std::string_view subject, const std::string& rest);
    // `unknown key "KEY"` and the hint; a front end's name goes after the key: `unknown key
    // "KEY" in NAME`.
    static ServiceError unknownKey(Input input, std::string_view key, const std::string& hint = {});

    Input input() const { return m_input; }
    // The same message about another input: a map's axis reports what a sweep's parser found.
    ServiceError concerning(Input input) const;
    // The message with `name` put in for the input; the message itself for an empty name.
    std::string namedAs(std::string_view name) const;
    // The message with the front end's name for its input put in.
    std::string namedIn(const InputNames& names) const { return namedAs(names.of(m_input)); }

  private:
    enum class Naming { Before, Leading, After };
    ServiceError(Input input, const std::string& message, Naming naming, std::size_t at);

    Input m_input;
    Naming m_naming;
    std::size_t m_at; // Leading: where the rest starts; After: where the name goes
};

} // namespace velmora::service
