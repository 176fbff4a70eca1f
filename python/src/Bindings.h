#pragma once
// The parts of the native module pevo_catalog._native, each added by its
// own file.

#include <pybind11/pybind11.h>

namespace pevo::python {

// Discipline, Category and Property: the records a query answers.
void BindRecords(pybind11::module_& module);
// Queries: the query operations of one catalogue.
void BindQueries(pybind11::module_& module);
// lint_json, diff_json, search_json, build: the maintainer's engines.
void BindEngines(pybind11::module_& module);
// Every failure of the module as a pevo_catalog.errors class.
void TranslateFailures();

}  // namespace pevo::python
