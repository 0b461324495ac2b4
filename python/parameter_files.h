#pragma once
// velmora.load_params and velmora.save_params, and the sweep's file writer: files read and
// written through the program's own readers and writers.

#include <pybind11/pybind11.h>

namespace velmora::python {

// Defines the file functions and velmora.MissingFileError (a FileNotFoundError and a
// `velmoraError`).
void defineFileFunctions(pybind11::module_& module, pybind11::handle velmoraError);

} // namespace velmora::python
