#pragma once
// velmora._velmora._map: a parameter map computed on every core with the GIL released.

#include <pybind11/pybind11.h>

namespace velmora::python {

void defineMapFunctions(pybind11::module_& module);

} // namespace velmora::python
