// The engines' functions, each run with the interpreter's lock released.
// They answer with the tool's JSON text, which the package reads into its
// report objects (pevo_catalog/reports.py); build answers with its counts.

#include <pybind11/stl.h>

#include "python/src/Bindings.h"
#include "python/src/CatalogQueries.h"
#include "python/src/Engines.h"
#include "python/src/PythonText.h"

namespace pevo::python {
namespace py = pybind11;

void BindEngines(py::module_& module) {
  using Released = py::call_guard<py::gil_scoped_release>;
  // The guard covers only the engine's run: pybind11 converts the arguments before it and the
  // returned string after it, both with the lock held.
  module.def("lint_json", &LintJson, py::arg("source"), Released());
  module.def("diff_json", &DiffJson, py::arg("old"), py::arg("new"), Released());
  module.def(
      "search_json",
      [](const std::string& text, const std::optional<std::string>& kind, std::size_t limit,
         const std::optional<std::string>& input, const CatalogQueries& catalog) {
        // Released before Location() is called, because that waits for a directory turn, which
        // must not happen under the interpreter's lock. The turn is over again before the search
        // starts. With an input no turn is taken at all, and the empty location goes unused.
        py::gil_scoped_release released;
        return SearchJson(text, kind, limit, input, input ? catalog::CatalogLocation{} : catalog.Location());
      },
      py::arg("text"), py::arg("kind"), py::arg("limit"), py::arg("input"), py::arg("catalog"));
  module.def(
      "build",
      [](const std::string& source, const std::string& directory, bool force, bool allowEmpty) {
        // Declared outside the block because the answer is built from Python objects, which need
        // the lock again; a call guard over the whole function would leave them without it. If
        // Build throws, the lock is retaken as the block unwinds.
        catalog::SourceBuildResult result;
        {
          py::gil_scoped_release released;
          result = Build(source, directory, force, allowEmpty);
        }
        py::list warnings;
        for (const std::string& line : result.warningLines) warnings.append(Utf8Text(line));
        py::dict counts;
        counts["source"] = Utf8Text(result.sourceName);
        counts["disciplines"] = result.built.disciplines;
        counts["categories"] = result.built.categories;
        counts["properties"] = result.built.properties;
        counts["units"] = result.built.units;
        counts["warnings"] = std::move(warnings);
        counts["leftBehind"] = Utf8Text(result.built.leftBehind);
        return counts;
      },
      py::arg("source"), py::arg("directory"), py::arg("force"), py::arg("allow_empty"));
}

}  // namespace pevo::python
