#pragma once
// The settings file neuron.ini: read once when the window is created, written once when it
// closes. It lives in <user's local application data>/Quillary/Velmora/ (on Linux
// $XDG_DATA_HOME, by default ~/.local/share).
//
// Numbers are written with the decimal separator passed in (the window passes its locale's) and
// read with it or with "." or ",", so that a file written in one language reads in another.

#include "model_state.h"
#include "parameter_table.h"

#include <array>
#include <optional>
#include <string>

namespace velmora {

// What reading the settings file found, kept by the window until it closes.
struct SettingsReadResult {
    // The folder of the settings file, native separators and a trailing one; empty when the
    // user's data location is unknown.
    std::string folder;
    // The settings file, native separators; empty when its folder cannot be had. Nothing is
    // written then.
    std::string filePath;
    // The file exists but could not be read (no permission, a folder in its place). The
    // parameters then hold their defaults, and WriteSettings leaves that file alone so that the
    // user's settings are not replaced by the defaults.
    bool unreadable = false;
    std::string message; // for the user, once; empty when all went well
    // Every parameter as it was read, in the order of ParameterId, so that the write at close
    // can tell what this window changed. Nothing: everything counts as changed.
    std::optional<std::array<double, kParameterCount>> valuesRead;
};

enum class SettingsWriteOutcome {
    Unchanged, // every stored value equals the current one: the file was not touched
    Written,
    Skipped, // no settings file, or the file could not be read at start
    Failed,  // the file could not be read or written now; it is as it was
};

struct SettingsWriteResult {
    SettingsWriteOutcome outcome = SettingsWriteOutcome::Unchanged;
    std::string message; // for the user when Failed: the settings were not saved, and why
};

// Finds the settings file's folder (created with every missing level) and the file in it, then
// sets every parameter of the settings table from the file, with its default for a missing or
// unreadable value (one that is no finite number with either separator). Values are taken as
// they stand; sanitising comes later.
SettingsReadResult ReadSettings(ModelState& state, char separator);

// Writes each value whose key is missing, and each value this window changed since it read the
// file whose stored text reads as a different value or not as a number at all (reals compared
// exactly), in its section, over the file as it is now: a value that another window saved in the
// meantime and this one left alone stays, and so does a text this window could not read. A run
// that changes nothing leaves the file as it is, not rewritten. linux_graphics_engine is never
// written. The file is replaced atomically.
SettingsWriteResult WriteSettings(const ModelState& state, const SettingsReadResult& readResult,
                                  char separator);

} // namespace velmora
