#pragma once
// The text of a document an import writes, made while the document is let
// go of: the text and the document it is made from are never both whole in
// memory.

#include <string>

#include <nlohmann/json.hpp>

namespace pevo::catalog::interchange {

// `document.dump(2)`, byte for byte, letting go of each element of the
// document's top-level arrays (an authoring document's disciplines and
// properties) once it is written. `document` is left empty.
std::string DumpConsuming(nlohmann::json&& document);

}  // namespace pevo::catalog::interchange
