// Failures raised as the classes of pevo_catalog.errors, with their message
// and advice; what else the work throws, but an allocation failure and the
// interpreter's own errors, is an InternalError.

#include <exception>
#include <new>

#include "python/src/Bindings.h"
#include "python/src/CatalogFailure.h"
#include "python/src/PythonText.h"

namespace pevo::python {
namespace py = pybind11;
namespace {

void Raise(const CatalogFailure& failure) {
  const py::object errorClass = py::module_::import("pevo_catalog.errors").attr(failure.errorClass().c_str());
  const py::object error = errorClass(Utf8Text(failure.what()), Utf8Text(failure.advice()));
  PyErr_SetObject(errorClass.ptr(), error.ptr());
}

}  // namespace

void TranslateFailures() {
  py::register_exception_translator([](std::exception_ptr thrown) {
    try {
      if (thrown) std::rethrow_exception(thrown);
    } catch (const CatalogFailure& failure) {
      Raise(failure);
    } catch (const catalog::Failure& failure) {
      Raise(FailureOfEngine(failure));
    } catch (const py::builtin_exception&) {
      throw;
    } catch (const py::error_already_set&) {
      throw;
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception& failure) {
      Raise(CatalogFailure("InternalError", failure.what()));
    }
  });
}

}  // namespace pevo::python
