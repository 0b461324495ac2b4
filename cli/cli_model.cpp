/*
 * Turns --params and --set into a sanitised model through the service, and sends a command's
 * finished text to its file or to standard output. Errors of the service are caught here, reworded
 * with the option at fault and thrown on as UsageError; output that was lost leaves as FileError.
 * Notes about a parameter file go to standard error through NoteTeller, so they do not mix with a
 * result on standard output.
 */
#include "cli_model.h"

#include "atomic_file.h"
#include "file_error.h"
#include "parameter_json.h"
#include "parameter_set.h"
#include "parameter_text.h"
#include "text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace velmora::cli {

namespace {

// What each of the service's inputs is called on the command line.
constexpr service::InputNames kOptionNames{"--params", "--set", "--vary",
                                           "--x",      "--y",   "--x and --y"};

// What a parameter file says but was not taken, named by the option that gave the file: the
// first notes one by one, then how many more there were.
class NoteTeller {
  public:
    NoteTeller(std::string_view option, const std::string& path) : m_option(option), m_path(path) {}
    void tell(const std::string& note) {
        // The count goes up for a note that is not printed too, since finish() works out the
        // remainder from it: with a limit of 10, 13 notes print ten lines and then "notes not
        // shown: 3".
        if (++m_count <= kNotesShown) line() << note << '\n';
    }
    void finish() const {
        if (m_count > kNotesShown) line() << "notes not shown: " << m_count - kNotesShown << '\n';
    }

  private:
    std::ostream& line() const {
        return std::cerr << "velmora-cli: " << m_option << ' ' << m_path << ": ";
    }

    std::string_view m_option;
    // A reference, not a copy: the path given to the constructor must outlive the teller.
    const std::string& m_path;
    std::size_t m_count = 0;
};

} // namespace

std::string withOption(const service::ServiceError& error) {
    return error.namedIn(kOptionNames);
}

void loadParamsTellingFallbacks(ModelState& state, const std::string& path,
                                std::string_view option) {
    std::vector<std::string> notes;
    try {
        notes = service::readParameterFile(state, path);
    } catch (const service::ServiceError& error) {
        throw UsageError(error.namedAs(option));
    }
    NoteTeller teller(option, path);
    for (const std::string& note : notes)
        teller.tell(note);
    teller.finish();
}

std::optional<PartialRun> replayedPartialRun(const Options& options) {
    if (!hasExtension(options.paramsFile, ".json")) return std::nullopt;
    std::optional<std::string> text;
    try {
        text = readTextFile(QString::fromStdString(options.paramsFile));
    } catch (const FileError&) {
        return std::nullopt; // reading the parameters from it has said why
    }
    const std::optional<PartialRun> partial = text ? recordedPartialRun(*text) : std::nullopt;
    // For a record with computed 40 and wholeRun 100 the line reads "stopped at radius 40 of 100:
    // radii 0 to 39 are computed": radii count from 0, so the last one is computed - 1.
    if (partial)
        NoteTeller("--params", options.paramsFile)
            .tell("the record is of a run stopped at radius " + std::to_string(partial->computed) +
                  " of " + std::to_string(partial->wholeRun) + ": radii 0 to " +
                  std::to_string(partial->computed - 1) + " are computed, as it computed them");
    return partial;
}

std::unique_ptr<ModelState> modelFromOptions(const Options& options) {
    NoteTeller teller("--params", options.paramsFile);
    const auto tell = [&](const std::string& note) { teller.tell(note); };
    std::unique_ptr<ModelState> state;
    try {
        state =
            service::modelFrom({options.paramsFile, options.settings}, tell, StateArrays::Omitted);
    } catch (const service::ServiceError& error) {
        // Notes may have been told before the error came; the number of those not shown has to be
        // printed before the throw leaves the function.
        teller.finish();
        throw UsageError(withOption(error));
    }
    teller.finish();
    return state;
}

ParameterValues parametersFromOptions(const Options& options) {
    // The temporary model lives to the end of this expression, long enough for its values to be
    // read.
    return parameterValues(*modelFromOptions(options));
}

void writeOutput(const Options& options, const std::string& text) {
    if (options.outputFile.empty()) {
        // The reason is taken where the write fails: by the final flush the stream has only its
        // error flag left, not why.
        errno = 0;
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
            throw FileError(FileErrorKind::Write, "standard output",
                            errno ? std::strerror(errno) : "the output was not written");
        finishStandardOutput();
        return;
    }
    writeFileAtomically(QString::fromStdString(options.outputFile), text);
}

// There is no branch for standard output, since the record's name is derived from --output:
// callers must have a file name.
void writeOutputWithRecord(const Options& options, const std::string& text,
                           const std::string& record) {
    writeTableWithRecord(QString::fromStdString(options.outputFile), text, record);
}

void finishStandardOutput() {
    // A successful call does not reset errno, so an older value could otherwise be reported as the
    // cause.
    errno = 0;
    std::cout.flush();
    // The order matters: flushing std::cout may still hand bytes to stdout, which fflush then
    // passes to the system. ferror also catches a write that failed earlier.
    const bool lost = !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout);
    const int cause = errno;
    if (lost)
        throw FileError(FileErrorKind::Write, "standard output",
                        cause ? std::strerror(cause) : "the output was not written");
}

} // namespace velmora::cli
