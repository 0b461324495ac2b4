/*
 * Builds error messages that read well on their own and can still take a front end's name later.
 * Each factory stores the finished message with a naming style and an offset into it, and
 * namedAs() uses these to put the name before, in place of the subject, or after the key.
 */
#include "service_error.h"

namespace velmora::service {

ServiceError::ServiceError(Input input, const std::string& message, Naming naming, std::size_t at)
    : std::runtime_error(message), m_input(input), m_naming(naming), m_at(at) {}

ServiceError ServiceError::about(Input input, const std::string& message) {
    return {input, message, Naming::Before, 0};
}

ServiceError ServiceError::led(Input input, std::string_view subject, const std::string& rest) {
    if (subject.empty()) return {input, rest, Naming::Leading, 0};
    // The offset skips the subject and its space: "a varied parameter" has 18 characters, so the
    // rest starts at 19 and "--vary" gives "--vary takes ...".
    return {input, std::string(subject) + " " + rest, Naming::Leading, subject.size() + 1};
}

ServiceError ServiceError::unknownKey(Input input, std::string_view key, const std::string& hint) {
    const std::string named = "unknown key \"" + std::string(key) + "\"";
    return {input, named + hint, Naming::After, named.size()};
}

// The text is unchanged, so the offset still fits it.
ServiceError ServiceError::concerning(Input input) const {
    return {input, what(), m_naming, m_at};
}

std::string_view InputNames::of(Input input) const {
    switch (input) {
    case Input::ParameterFile:
        return parameterFile;
    case Input::Setting:
        return setting;
    case Input::VariedParameter:
        return variedParameter;
    case Input::MapX:
        return mapX;
    case Input::MapY:
        return mapY;
    case Input::MapAxes:
        return mapAxes;
    // Has no name, so namedIn() returns the message unchanged.
    case Input::Request:
        break;
    }
    return {};
}

std::string ServiceError::namedAs(std::string_view name) const {
    const std::string message = what();
    if (name.empty()) return message;
    const std::string option(name);
    switch (m_naming) {
    case Naming::Before:
        return option + ": " + message;
    case Naming::Leading:
        return option + " " + message.substr(m_at);
    case Naming::After:
        return message.substr(0, m_at) + " in " + option + message.substr(m_at);
    }
    return message;
}

} // namespace velmora::service
