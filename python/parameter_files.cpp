#include "parameter_files.h"

#include "atomic_file.h"
#include "file_error.h"
#include "ini_document.h"
#include "parameter_dict.h"
#include "parameter_input.h"
#include "parameter_set.h"
#include "parameter_table.h"
#include "parameter_text.h"
#include "system_locale.h"

#include <QFileInfo>

#include <cerrno>
#include <string>
#include <vector>

namespace py = pybind11;

namespace velmora::python {

namespace {

// velmora.MissingFileError, made with the module.
PyObject* g_missingFileError = nullptr;

// A path as Python gives it: a str, bytes or a path-like object such as pathlib.Path.
std::string pathText(py::handle path) {
    return py::module_::import("os").attr("fsdecode")(path).cast<std::string>();
}

// A key of the file whose text could not be used took its default, as in the window; the caller
// is told which and why, in the words velmora-cli uses, as a warning.
py::dict loadParams(py::handle pathObject) {
    const std::string path = pathText(pathObject);
    if (!QFileInfo::exists(QString::fromStdString(path))) {
        errno = ENOENT;
        PyErr_SetFromErrnoWithFilename(g_missingFileError, path.c_str());
        throw py::error_already_set();
    }
    ModelState state(StateArrays::Omitted);
    std::vector<std::string> notes;
    {
        // A large file takes a while to read: other threads run meanwhile.
        py::gil_scoped_release release;
        notes = service::readParameterFile(state, path);
    }
    // What the file says but was not taken (a value that is not a number, a misspelt key) is a
    // warning naming the file, as velmora-cli tells it on standard error.
    for (const std::string& note : notes)
        if (PyErr_WarnEx(PyExc_UserWarning, (path + ": " + note).c_str(), 1) < 0)
            throw py::error_already_set();
    // The values as the model takes them, as when the file is opened in the window or given to
    // velmora-cli: a dict of the other functions never holds a value they would refuse.
    sanitiseParameters(state);
    return dictFromValues(parameterValues(state));
}

// A file the sweep writes, through the writer of every file velmora-cli writes: the whole text
// or nothing; no device, pipe or read-only file written into or replaced; a symbolic link's
// target replaced, not the link; the mode of an existing file kept. OSError in its words.
template <typename Write> void throughFileWriter(Write write) {
    try {
        write();
    } catch (const FileError& error) {
        PyErr_SetString(PyExc_OSError, error.what());
        throw py::error_already_set();
    }
}

void writeFile(const std::string& path, const std::string& text) {
    throughFileWriter([&] {
        py::gil_scoped_release release;
        writeFileAtomically(QString::fromStdString(path), QByteArrayView(text));
    });
}

// Whether writeFile(path, ...) would be refused before a byte is written: checked before a
// long computation, so that its results are not lost for a target that cannot take them.
void checkWritable(const std::string& path) {
    throughFileWriter([&] { checkWritableTarget(QString::fromStdString(path)); });
}

// The parameters as the window's "Save neuron parameters" writes them (its texts: at most 15
// significant digits), into `document`; and after them the keys the window's file leaves out but
// loading reads (the experiment's bins), so that no value given is lost on the way back.
void writeParameters(IniDocument& document, const ParameterValues& values) {
    ModelState state(StateArrays::Omitted);
    applyParameterValues(state, values);
    const char separator = systemDecimalSeparator();
    const ParameterTexts texts = parameterTextsFromState(state, separator);
    IniDocument windows;
    writeParameterTexts(windows, texts, separator);
    writeParameterTexts(document, texts, separator);
    for (const ParameterInfo& info : parameterTable()) {
        if (info.id == ParameterId::LinuxGraphicsEngine || windows.value(info.section, info.key))
            continue;
        if (info.type == ParameterType::Integer)
            document.writeInteger(info.section, info.key,
                                  static_cast<int>(valueOf(values, info.id)));
        else
            document.writeReal(info.section, info.key, valueOf(values, info.id), separator);
    }
}

// The parameters into the file given, whatever its extension: the file the window and
// velmora-cli --params read. An existing file keeps its other sections and keys; the file is
// written whole or not at all.
void saveParams(py::handle params, py::handle pathObject) {
    const ParameterValues values = valuesFromDict(params);
    const QString path = QString::fromStdString(pathText(pathObject));
    throughFileWriter([&] {
        py::gil_scoped_release release;
        IniDocument document = IniDocument::load(path);
        writeParameters(document, values);
        document.save(path);
    });
}

} // namespace

void defineFileFunctions(py::module_& module, py::handle velmoraError) {
    // A file that is not there: a VelmoraError, and the FileNotFoundError it always was.
    g_missingFileError = PyErr_NewExceptionWithDoc(
        "velmora.MissingFileError", "A file to read does not exist.",
        py::make_tuple(py::reinterpret_borrow<py::object>(PyExc_FileNotFoundError), velmoraError)
            .ptr(),
        nullptr);
    if (!g_missingFileError) throw py::error_already_set();
    module.add_object("MissingFileError", py::reinterpret_borrow<py::object>(g_missingFileError));
    module.def("load_params", &loadParams, py::arg("path"),
               "The parameters of a parameter file or of the .json record of an output (a str or "
               "a path such as pathlib.Path), as a dict for the other functions; a value or key "
               "the file has but that is not read is named in a UserWarning. A file that is not "
               "there raises velmora.MissingFileError (a VelmoraError and a FileNotFoundError).");
    module.def("save_params", &saveParams, py::arg("params"), py::arg("path"),
               "Writes the parameters into a parameter file, as the window saves them: the file "
               "given (whatever its extension), which the window, velmora-cli --params and "
               "load_params() read. Numbers are written with at most 15 significant digits; an "
               "existing file keeps its other sections and keys. OSError when the file cannot be "
               "written (it is then as it was).");
    module.def("_write_file", &writeFile, py::arg("path"), py::arg("text"));
    module.def("_check_writable", &checkWritable, py::arg("path"));
}

} // namespace velmora::python
