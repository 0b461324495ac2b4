#pragma once
// The round-trip properties of the parameter files and the settings file, shared by the fuzz
// target and the corpus replay. Any bytes are taken as a parameter file and as neuron.ini, read
// with both decimal separators:
//
// - a parameter file that cannot be read changes nothing;
// - the parameters read, saved over a copy of the file and read again, are the parameters read
//   (the stimulus type and the inversion as the controls save them, the reals as they show them);
// - the parameters read, each moved off its default, saved into a new file and read again: every
//   key of the parameter table that a parameter file holds comes back as saved, every other one
//   as its default: a key that the save leaves out shows, whatever the input held;
// - the settings read, written and read again are the settings read, exactly, and a second write
//   finds nothing to change; a settings file that cannot be read is never written.
//
// The settings file lives under $XDG_DATA_HOME: the caller points it into a scratch folder.

#include "model_state.h"
#include "number_format.h"
#include "parameter_file.h"
#include "parameter_table.h"
#include "settings_file.h"

#include <QDir>
#include <QFile>

#include <bit>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::testing {

class ParameterRoundTrip {
  public:
    // folder: a scratch folder for the parameter files; the settings file is found as the
    // program finds it.
    explicit ParameterRoundTrip(const QString& folder) : m_folder(folder) {}

    // Empty when every property holds for the bytes, else what broke.
    std::string failure(std::string_view bytes) {
        for (const char separator : {'.', ','}) {
            std::string broken = parameterFileFailure(bytes, separator);
            if (broken.empty()) broken = settingsFailure(bytes, separator);
            if (!broken.empty()) return broken + " (separator '" + separator + "')";
        }
        return {};
    }

  private:
    // Every parameter that loading or the settings read as bits, so that a lost value shows.
    static std::vector<std::uint64_t> snapshot(const ModelState& state) {
        std::vector<std::uint64_t> values;
        for (const ParameterInfo& info : parameterTable())
            values.push_back(info.type == ParameterType::Integer
                                 ? static_cast<std::uint64_t>(state.*info.integer)
                                 : std::bit_cast<std::uint64_t>(state.*info.real));
        return values;
    }

    // Values that no file holds, so that a parameter left alone is seen as such.
    static void fillWithMarkers(ModelState& state) {
        for (const ParameterInfo& info : parameterTable())
            info.setValue(state, info.type == ParameterType::Integer ? 97 : 12.375);
    }

    static bool writeFile(const QString& path, std::string_view bytes) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        return file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
    }

    static QByteArray readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // What a value saved from the controls reads back as.
    static std::string savedForm(const ParameterInfo& info, double value, char separator) {
        if (info.type == ParameterType::Real) return formatNumber(value, separator);
        const int whole = static_cast<int>(value);
        if (info.id == ParameterId::StimulusType) return whole == 2 ? "2" : "1";
        if (info.id == ParameterId::InvertedStimulus) return whole != 0 ? "1" : "0";
        return formatInteger(whole);
    }
    static std::string savedForm(const ParameterInfo& info, const ModelState& state,
                                 char separator) {
        return savedForm(info, info.value(state), separator);
    }

    // The keys that loading reads but a parameter file does not hold: the page shown, and the
    // experiment's bin range and turn-off bin, which belong to the window and the chain, not to
    // the neuron. Every other key of the parameter table is saved.
    static bool heldByParameterFiles(const ParameterInfo& info) {
        if (!info.hasDefault()) return false; // the settings file's own key
        using Id = ParameterId;
        return info.id != Id::ActivePage && info.id != Id::TurnOffBin && info.id != Id::BeginBin &&
               info.id != Id::EndBin;
    }

    // Every parameter a file holds given a value whose saved form is not its default's, so that
    // a key the save leaves out reads back as something else.
    static void moveOffDefaults(ModelState& state, char separator) {
        for (const ParameterInfo& info : parameterTable()) {
            if (!heldByParameterFiles(info)) continue;
            const double fallback = info.defaultValue(state);
            const std::string defaultForm = savedForm(info, fallback, separator);
            for (const double step : {1.0, -1.0})
                if (savedForm(info, state, separator) == defaultForm)
                    info.setValue(state, fallback + step);
        }
    }

    std::string parameterFileFailure(std::string_view bytes, char separator) {
        const QString input = m_folder + "/input.txt";
        const QString copy = m_folder + "/saved.txt";
        if (!writeFile(input, bytes) || !writeFile(copy, bytes))
            return "the scratch folder cannot be written";

        fillWithMarkers(m_first);
        const std::vector<std::uint64_t> before = snapshot(m_first);
        try {
            loadParameterFile(m_first, input, separator);
        } catch (const std::exception&) {
            if (snapshot(m_first) != before) return "a parameter file refused changed the state";
            return {};
        }

        try {
            saveParameterFile(copy, parameterTextsFromState(m_first, separator), separator);
        } catch (const ParameterTextError& error) {
            return std::string("the parameters read do not save: ") + error.what();
        } catch (const std::exception& error) {
            return std::string("a parameter file read cannot be saved over: ") + error.what();
        }
        fillWithMarkers(m_second);
        try {
            loadParameterFile(m_second, copy, separator);
        } catch (const std::exception& error) {
            return std::string("a saved parameter file does not read: ") + error.what();
        }
        for (const ParameterInfo& info : parameterTable()) {
            if (!info.hasDefault()) continue; // not a parameter-file key
            if (savedForm(info, m_first, separator) != savedForm(info, m_second, separator))
                return "parameter " + std::string(info.key) + " reads back as " +
                       savedForm(info, m_second, separator) + ", saved as " +
                       savedForm(info, m_first, separator);
        }
        return freshFileFailure(separator);
    }

    // The parameters read (in m_first) saved into a new file: nothing of the input can stand in
    // for a key that the save leaves out.
    std::string freshFileFailure(char separator) {
        const QString fresh = m_folder + "/fresh.txt";
        QFile::remove(fresh);
        moveOffDefaults(m_first, separator);
        fillWithMarkers(m_second);
        try {
            saveParameterFile(fresh, parameterTextsFromState(m_first, separator), separator);
            loadParameterFile(m_second, fresh, separator);
        } catch (const std::exception& error) {
            return std::string("parameters saved into a new file do not read back: ") +
                   error.what();
        }
        for (const ParameterInfo& info : parameterTable()) {
            if (!info.hasDefault()) continue;
            const std::string expected =
                heldByParameterFiles(info)
                    ? savedForm(info, m_first, separator)
                    : savedForm(info, info.defaultValue(m_second), separator);
            const std::string readBack = savedForm(info, m_second, separator);
            if (readBack != expected)
                return "parameter " + std::string(info.key) + " saved into a new file reads " +
                       "back as " + readBack + ", not as " + expected;
        }
        return {};
    }

    std::string settingsFailure(std::string_view bytes, char separator) {
        const QString path = settingsFilePath();
        if (path.isEmpty() || !writeFile(path, bytes)) return "the settings file cannot be made";

        fillWithMarkers(m_first);
        const SettingsReadResult read = ReadSettings(m_first, separator);
        if (QString::fromStdString(read.filePath) != QDir::toNativeSeparators(path))
            return "the settings are read from another file";
        const SettingsWriteResult written = WriteSettings(m_first, read, separator);
        if (read.unreadable) {
            if (written.outcome != SettingsWriteOutcome::Skipped ||
                readFile(path).toStdString() != bytes)
                return "a settings file that cannot be read was written";
            return {};
        }
        if (written.outcome == SettingsWriteOutcome::Failed)
            return "the settings were not written: " + written.message;

        fillWithMarkers(m_second);
        const SettingsReadResult reread = ReadSettings(m_second, separator);
        if (reread.unreadable) return "the settings written do not read: " + reread.message;
        if (snapshot(m_second) != snapshot(m_first))
            return "the settings written read back as other values";
        const SettingsWriteResult again = WriteSettings(m_second, reread, separator);
        if (again.outcome != SettingsWriteOutcome::Unchanged)
            return "the settings written are written again";
        return {};
    }

    // Where the program keeps its settings file (found once, by reading the settings).
    QString settingsFilePath() {
        if (m_settingsPath.isEmpty()) {
            m_settingsPath = QDir::fromNativeSeparators(
                QString::fromStdString(ReadSettings(m_first, '.').filePath));
        }
        return m_settingsPath;
    }

    QString m_folder;
    QString m_settingsPath;
    ModelState m_first;
    ModelState m_second;
};

} // namespace velmora::testing
