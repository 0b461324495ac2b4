#pragma once
// Parameter files as text: the user's own INI files (".txt") of the neuron's parameters, read from
// and written into an IniDocument, without files (parameter_file.h reads and writes those).
//
// Loading reads every key of the settings file but linux_graphics_engine. Saving writes the
// controls' texts under a partly different set of keys (CircularStimulus, GratingStimulus,
// RotationOfStimulus) that loading does not read; stored files and users rely on those names, so
// they stay. Saving also writes StimulusType and StimulusRotationAngle after them, so that a file
// saved here brings the stimulus type and rotation back when it is loaded.

#include "ini_document.h"
#include "parameter_table.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// What the window shows when the user saves: the texts of the edit boxes, as typed, and the
// check states. The flags carry the names of their controls.
struct ParameterTexts {
    std::map<ParameterId, std::string> edits; // a parameter that has none saves as an empty box
    bool CircularStimulusRadioButton = true;
    bool GratingStimulusRadioButton = false;
    bool InvertedStimulusCheckBox = false;
};

// The texts the controls would show for the current values (velmora-cli has no controls).
ParameterTexts parameterTextsFromState(const ModelState& state, char separator);

// An edit box whose text is not a number; what() quotes the text.
class ParameterTextError : public std::runtime_error {
  public:
    ParameterTextError(const ParameterInfo& parameter, std::string text);
    const std::string& control() const { return m_control; } // the edit box's name
    ParameterId parameter() const { return m_parameter; }
    const std::string& text() const { return m_text; }

  private:
    ParameterId m_parameter;
    std::string m_control;
    std::string m_text;
};

// A real number as a parameter file writes it: with "." or "," as the decimal separator, so
// that a file saved in a window of one language reads in another (no number in these files has a
// thousands separator). Nothing where the text is not a number (see parseNumber).
std::optional<double> parseFileNumber(std::string_view text);

// Something of a parameter file that loading did not take as it stands.
struct ParameterFileNote {
    enum class Kind {
        NotANumber,        // a value that is not a number: the default is used
        NotAWholeNumber,   // an integer key's value that is not a whole number: the default
        BeyondRange,       // a number beyond the range of numbers: the default
        UnknownKey,        // a key of a parameter section that loading does not know: not read
        KeyOfOtherSection, // a known key in a section it does not belong to: not read
        UnknownSection,    // a section whose name is close to a parameter section's: not read
        RepeatedKey,       // a key given again in its section (or a repetition of the section,
                           // or another letter case): not read, the first one counts
    };
    Kind kind = Kind::NotANumber;
    std::string section;    // as the file spells it
    std::string key;        // as the file spells it; empty for a section
    std::string text;       // the value that was not taken (the first three kinds, repeated)
    std::string fallback;   // the default used instead, written with the separator; for a
                            // repeated key the first one's text, which counts
    std::string suggestion; // the known name meant, or the key's own section; may be empty

    // The note in English, naming the key (or section) first.
    std::string describe() const;
};

// How many notes a reader is shown one by one; the rest are only counted, so that a file of a
// million unknown keys gives a few lines, not a million.
constexpr std::size_t kNotesShown = 10;

// Replaces every parameter that loading reads with the document's value, or with its default
// where it has no readable value, and returns the notes as loadParameterFile does. Throws
// FileError naming `source` when the document has text but no section that loading reads.
std::vector<ParameterFileNote> loadParameterDocument(ModelState& state, const IniDocument& document,
                                                     char separator, std::string_view source);

// Writes the parameters into the document as saving does; its other sections and keys stay.
// Every text is checked first: on one that is not a number ParameterTextError is thrown and the
// document is left as it was.
void writeParameterTexts(IniDocument& document, const ParameterTexts& texts, char separator);

} // namespace velmora
