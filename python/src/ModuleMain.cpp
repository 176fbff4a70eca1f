// pevo_catalog._native: the catalogue library and the tool's engines for
// Python. The package pevo_catalog (pevo_catalog/__init__.py) is its face.

#include <pybind11/pybind11.h>

#include "python/src/Bindings.h"

PYBIND11_MODULE(_native, module) {
  module.doc() = "The catalogue library and the maintainer's engines; use the package pevo_catalog.";
  pevo::python::BindRecords(module);
  pevo::python::BindQueries(module);
  pevo::python::BindEngines(module);
  pevo::python::TranslateFailures();
}
