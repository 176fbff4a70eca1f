#pragma once
// UTF-8 texts of the library and the engines as Python strings. The
// library's texts are well-formed; an engine's may hold bytes of a store
// that are not UTF-8, which show as U+FFFD rather than fail.

#include <string>

#include <pybind11/pybind11.h>

namespace pevo::python {

pybind11::str Utf8Text(const std::string& utf8);

}  // namespace pevo::python
