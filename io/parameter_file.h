#pragma once
// Parameter files: the user's own INI text files (".txt") of the neuron's parameters.
//
// Loading reads every key of the settings file but linux_graphics_engine. Saving writes the
// controls' texts under a partly different set of keys (CircularStimulus, GratingStimulus,
// RotationOfStimulus) that loading does not read; stored files and users rely on those names, so
// they stay. Saving also writes StimulusType and StimulusRotationAngle after them, so that a file
// saved here brings the stimulus type and rotation back when it is loaded. The text of the files
// is read and written by parameter_text.h.

#include "parameter_text.h"

#include <QString>

#include <vector>

namespace velmora {

// Replaces every parameter that loading reads with the file's value, or with its default where
// the file has no readable value; a missing or empty file therefore resets them all. Returns one
// note per key whose text was there but could not be used (not a number, beyond the range of
// numbers), and then one per key or misspelt section that loading does not know, in the file's
// order. Throws FileError and changes nothing when the file is there but cannot be read, or when
// it has text but no section that loading reads (a picture, another program's file).
std::vector<ParameterFileNote> loadParameterFile(ModelState& state, const QString& path,
                                                 char separator);

// Saves under the chosen path with its extension replaced by ".txt" (the window's save dialog
// offers that one type) and returns that path. As writeParameterFile does.
QString saveParameterFile(const QString& chosenPath, const ParameterTexts& texts, char separator);

// Saves under exactly the path given, whatever its extension (velmora-cli writes what it is
// told, and only that). An existing file keeps its other sections and keys. Every text is
// checked first: on one that is not a number ParameterTextError is thrown and the file is left
// untouched. Throws FileError when the file cannot be read or written (it is then as it was).
void writeParameterFile(const QString& path, const ParameterTexts& texts, char separator);

} // namespace velmora
