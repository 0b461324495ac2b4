#pragma once
// What loading a parameter file did not take as it stands, in the user's language.

#include "parameter_file.h"

#include <QString>

#include <vector>

namespace velmora {

// One note, naming the key (or section) first.
QString noteText(const ParameterFileNote& note);

// The message after loading `path`: the first kNotesShown notes each on its own line under a
// heading, then how many more there are; empty when there are none.
QString loadNotesMessage(const QString& path, const std::vector<ParameterFileNote>& notes);

} // namespace velmora
