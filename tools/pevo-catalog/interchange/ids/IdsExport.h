#pragma once
// The catalogue as an IDS 1.0 file: for each category that uses properties,
// one specification that applies to the elements classified with the
// category's standard code (and of its IFC entity, where the category maps
// to one) and requires the properties the category uses, of their IFC data
// types, value lists narrowed as the category narrows them. The mapping is
// described field by field in docs/interchange.md.

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/interchange/ids/PropertySetMap.h"

namespace pevo::catalog::interchange {

// What IDS needs and the catalogue does not hold.
struct IdsSettings {
  std::string title;
  std::string classificationSystem;  // a name or a URI
  std::string ifcVersion;            // one of kIfcVersions
  PropertySetMap propertySets;
  std::optional<std::string> category;  // the code path of the one sub-tree to write
};

struct IdsExportCounts {
  std::size_t specifications = 0;
  std::size_t requirements = 0;  // property facets
};

// Writes the IDS document of `catalog` to `out`; the same catalogue and
// settings write the same bytes. Throws SourceError when the catalogue has
// no category with properties (under `category`: IDS requires one
// specification at least), when a text cannot be written in XML 1.0 (a
// control character, XmlWriter.h), named by its item, or when a use names
// no property; Failure (NotFound) when no category has the code path
// `category`. What was written to `out` before a throw is to be dropped.
IdsExportCounts ExportIds(const authoring::CatalogDef& catalog, const IdsSettings& settings, std::ostream& out);

}  // namespace pevo::catalog::interchange
