// Queries: the query operations of one catalogue, each run with the
// interpreter's lock released, so that threads query at once. The package's
// Catalog (pevo_catalog/__init__.py) gives them their Python form.

#include <pybind11/stl.h>

#include "python/src/Bindings.h"
#include "python/src/CatalogQueries.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::python {
namespace py = pybind11;

void BindQueries(py::module_& module) {
  using Released = py::call_guard<py::gil_scoped_release>;
  py::class_<CatalogQueries>(module, "Queries")
      .def(py::init<std::optional<std::string>>(), py::arg("directory"), Released())
      .def(
          "directory",
          [](const CatalogQueries& queries) {
            std::string bytes;
            {
              py::gil_scoped_release released;
              bytes = queries.Location().directory.string();
            }
            return py::bytes(bytes);
          },
          "the directory the queries read now, as bytes")
      .def("disciplines", &CatalogQueries::Disciplines, Released())
      .def("discipline", &CatalogQueries::Discipline, Released())
      .def("category_by_id", &CatalogQueries::CategoryById, Released())
      .def("category_by_mapped_name", &CatalogQueries::CategoryByMappedName, Released())
      .def("category_by_standard_code", &CatalogQueries::CategoryByStandardCode, Released())
      .def("category_by_path", &CatalogQueries::CategoryByPath, Released())
      .def("property_by_standard_code", &CatalogQueries::PropertyByStandardCode, Released())
      .def("property_by_id", &CatalogQueries::PropertyById, Released())
      .def("code_of_category", &CatalogQueries::CodeOfCategory, Released())
      .def("code_of_property", &CatalogQueries::CodeOfProperty, Released())
      .def("units", &CatalogQueries::Units, Released());
}

}  // namespace pevo::python
