/*
 * Decodes UTF-8 into a new Python string, so the caller must hold the interpreter's lock.
 */
#include "python/src/PythonText.h"

namespace pevo::python {

pybind11::str Utf8Text(const std::string& utf8) {
  PyObject* text = PyUnicode_DecodeUTF8(utf8.data(), static_cast<Py_ssize_t>(utf8.size()), "replace");
  if (text == nullptr) throw pybind11::error_already_set();
  // Takes over the new reference without raising its count.
  return pybind11::reinterpret_steal<pybind11::str>(text);
}

}  // namespace pevo::python
