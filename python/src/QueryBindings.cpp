// Queries: the query operations of one catalogue, each run with the
// interpreter's lock released, so that threads query at once. The package's
// Catalog (pevo_catalog/__init__.py) gives them their Python form.

#include <pybind11/stl.h>

#include <map>
#include <string>

#include "python/src/Bindings.h"
#include "python/src/CatalogQueries.h"
#include "python/src/DirectoryTurns.h"
#include "interface/PevoLastStatus.h"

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

  // For the tests: a false result with this status (a kind's name in
  // PevoLastStatus.h) as a query reports it, for the reasons that cannot be
  // made from outside.
  module.def("_raise_for_status", [](const std::string& kindName, const std::string& message) {
    static const std::map<std::string, PevoStatusKind> kKinds{
        {"NotFound", PevoStatusKind::NotFound},       {"NoCatalog", PevoStatusKind::NoCatalog},
        {"Unreadable", PevoStatusKind::Unreadable},   {"Damaged", PevoStatusKind::Damaged},
        {"Busy", PevoStatusKind::Busy},               {"BadArgument", PevoStatusKind::BadArgument},
        {"NoRecord", PevoStatusKind::NoRecord}};
    SetPevoLastStatus(kKinds.at(kindName), message);
    return Found(false);
  });
  // For the tests: how many calls hold the directory setting and how many
  // wait for their turn (DirectoryTurns.h).
  module.def("_directory_turns", [] {
    const TurnCounts counts = CurrentTurns();
    return py::make_tuple(counts.holding, counts.waiting);
  });
}

}  // namespace pevo::python
