#pragma once
// Parameter files: the user's own INI text files (".txt") of the neuron's parameters.
//
// Loading reads every key of the settings file but linux_graphics_engine. Saving writes the
// controls' texts under a partly different set of keys (CircularStimulus, GratingStimulus,
// RotationOfStimulus) that loading does not read; stored files and users rely on those names, so
// they stay. Saving also writes StimulusType and StimulusRotationAngle after them, so that a file
// saved here brings the stimulus type and rotation back when it is loaded.

#include "parameter_table.h"

#include <QString>

#include <map>
#include <stdexcept>
#include <string>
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

// Replaces every parameter that loading reads with the file's value, or with its default where
// the file has no readable value; a missing file therefore resets them all. Returns one note per
// key whose text was there but could not be used (not a number, beyond the range of numbers),
// naming the key, the text and the default taken instead. Throws FileError and changes nothing
// when the file is there but cannot be read.
std::vector<std::string> loadParameterFile(ModelState& state, const QString& path, char separator);

// Saves under the chosen path with its extension replaced by ".txt" and returns that path. An
// existing file keeps its other sections and keys. Every text is checked first: on one that is
// not a number ParameterTextError is thrown and the file is left untouched. Throws FileError when
// the file cannot be read or written (it is then as it was).
QString saveParameterFile(const QString& chosenPath, const ParameterTexts& texts, char separator);

} // namespace velmora
