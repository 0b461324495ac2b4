/*
 * Holds the one answer text and the one lesson session behind the page's calls, and turns results
 * and messages into JSON. The result writers add members to an object the caller has opened and
 * must close, while writeMessage writes a whole object.
 */
#include "core_json.h"

namespace velmora::web {

std::string& answerText() {
    // Static, so that the pointer Json::finish() returns outlives the call that built the answer.
    static std::string text;
    return text;
}

LessonSession& session() {
    static LessonSession instance;
    return instance;
}

void writeResultBase(Json& json, const ResultBase& result) {
    json.key("parameters").numbers(result.parameters);
    json.key("messages").texts(result.messages);
    // Written either way, so a result without a refusal reads as null, not as a missing member.
    json.key("refusal");
    if (result.refusal)
        json.text(*result.refusal);
    else
        json.null();
}

void writePsth(Json& json, const PsthResult& result) {
    json.key("bins").numbers(result.bins);
    json.key("derived").open('[');
    for (const DerivedValue& value : result.derived) {
        json.open('{').key("key").text(value.key).key("value").number(value.value);
        json.key("integer").boolean(value.isInteger).close('}');
    }
    json.close(']');
    // Leaves the object open: velmora_session_psth() still adds "notes" after these members.
    writeResultBase(json, result);
}

namespace {

const char* messageName(SessionMessageId id) {
    switch (id) {
    case SessionMessageId::Coverage:
        return "Coverage";
    case SessionMessageId::ModelSentence:
        return "ModelSentence";
    case SessionMessageId::StoppedAt:
        return "StoppedAt";
    case SessionMessageId::StoppedMetrics:
        return "StoppedMetrics";
    case SessionMessageId::ComputedFor:
        return "ComputedFor";
    case SessionMessageId::ComputedForFieldRadius:
        return "ComputedForFieldRadius";
    case SessionMessageId::ComputedForOtherParameters:
        return "ComputedForOtherParameters";
    }
    // Reached only by a value that matches no case above.
    return "ModelSentence";
}

} // namespace

void writeMessage(Json& json, const SessionMessage& message) {
    json.open('{').key("id").text(messageName(message.id));
    json.key("template").text(messageTemplate(message.id));
    json.key("arguments").texts(message.arguments);
    json.key("text").text(englishText(message));
    json.close('}');
}

} // namespace velmora::web
