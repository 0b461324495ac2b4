#pragma once
// What loading a parameter file did not take as it stands, in the user's language.

#include "parameter_file.h"

#include <QString>

#include <vector>

namespace velmora {

// One note, naming the key (or section) first.
QString noteText(const ParameterFileNote& note);

// The message after loading `path`: every note on its own line under a heading; empty when
// there are none.
QString loadNotesMessage(const QString& path, const std::vector<ParameterFileNote>& notes);

} // namespace velmora
