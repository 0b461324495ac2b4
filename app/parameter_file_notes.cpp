/*
 * Turns the notes left from reading a parameter file into sentences in the user's language.
 * noteTemplate picks the pattern for a note's kind, noteText translates it and fills its places,
 * and loadNotesMessage puts the first notes under a heading. The arguments noteText passes have to
 * match the places in the pattern, so a kind added or reworded means changing both switches
 * together.
 */
#include "parameter_file_notes.h"

#include "translations.h"

#include <QCoreApplication>

#include <algorithm>

namespace velmora {

namespace {

using Kind = ParameterFileNote::Kind;

// The text of each kind: %1 the key or section; %2 the value and %3 the default, or %2 the
// section and %3 the name meant (a misspelt section: %2 the section meant; a repeated key: %3 the
// value not read and %4 the first one's).
const char* noteTemplate(Kind kind, bool hasSuggestion) {
    switch (kind) {
    case Kind::NotANumber:
        return QT_TRANSLATE_NOOP("Velmora", "%1: \"%2\" is not a number; the default %3 is used");
    case Kind::NotAWholeNumber:
        return QT_TRANSLATE_NOOP("Velmora",
                                 "%1: \"%2\" is not a whole number; the default %3 is used");
    case Kind::BeyondRange:
        return QT_TRANSLATE_NOOP(
            "Velmora", "%1: \"%2\" is beyond the range of numbers; the default %3 is used");
    case Kind::UnknownKey:
        return hasSuggestion
                   ? QT_TRANSLATE_NOOP("Velmora",
                                       "%1: unknown key in [%2], not read (did you mean %3?)")
                   : QT_TRANSLATE_NOOP("Velmora", "%1: unknown key in [%2], not read");
    case Kind::KeyOfOtherSection:
        return QT_TRANSLATE_NOOP("Velmora", "%1: not read in [%2]; it belongs in [%3]");
    case Kind::UnknownSection:
        return QT_TRANSLATE_NOOP("Velmora", "[%1]: unknown section, not read (did you mean [%2]?)");
    case Kind::RepeatedKey:
        return QT_TRANSLATE_NOOP(
            "Velmora", "%1: given again in [%2]; \"%3\" is not read, the first \"%4\" counts");
    }
    // Reached only by a kind that no case names, since each case returns.
    return "%1";
}

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

QString noteText(const ParameterFileNote& note) {
    // The pattern is translated while its places are still open, because the literal marked for
    // translation is what gets looked up. Whether there is a suggestion changes the pattern of an
    // unknown key only.
    const QString text =
        translated(QString::fromUtf8(noteTemplate(note.kind, !note.suggestion.empty())));
    const QString named = fromUtf8(note.key.empty() ? note.section : note.key);
    switch (note.kind) {
    case Kind::NotANumber:
    case Kind::NotAWholeNumber:
    case Kind::BeyondRange:
        // One call fills all the places in a single pass, so a "%2" inside the file's own text
        // stays as typed.
        return text.arg(named, fromUtf8(note.text), fromUtf8(note.fallback));
    case Kind::UnknownSection:
        return text.arg(named, fromUtf8(note.suggestion));
    case Kind::RepeatedKey:
        return text.arg(named, fromUtf8(note.section), fromUtf8(note.text),
                        fromUtf8(note.fallback));
    case Kind::UnknownKey:
        // Without a suggestion the pattern ends at %2; with one it also has %3 and takes the three
        // arguments below, as a key of another section does.
        if (note.suggestion.empty()) return text.arg(named, fromUtf8(note.section));
        break;
    case Kind::KeyOfOtherSection:
        break;
    }
    return text.arg(named, fromUtf8(note.section), fromUtf8(note.suggestion));
}

QString loadNotesMessage(const QString& path, const std::vector<ParameterFileNote>& notes) {
    if (notes.empty()) return {};
    QString message = translated(QString::fromUtf8(QT_TRANSLATE_NOOP(
                                     "Velmora", "Not all of \"%1\" was read as it stands:")))
                          .arg(path);
    const std::size_t shown = std::min(notes.size(), kNotesShown);
    for (std::size_t i = 0; i < shown; ++i)
        message += QLatin1Char('\n') + noteText(notes[i]);
    // With three notes more than kNotesShown, the last line gives 3.
    if (notes.size() > shown)
        message +=
            QLatin1Char('\n') +
            translated(QString::fromUtf8(QT_TRANSLATE_NOOP("Velmora", "Notes not shown: %1")))
                .arg(notes.size() - shown);
    return message;
}

} // namespace velmora
