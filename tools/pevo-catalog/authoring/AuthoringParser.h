#pragma once
// Reads an authoring document ("pevo-catalog-authoring/1") into the model,
// checking every field's name and type. Contradictions between items are
// left to CatalogChecks.

#include <cstddef>
#include <memory>

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/authoring/Diagnostics.h"

namespace pevo::catalog::authoring {

// The catalogue written in `document`, so far as it could be read.
struct ParsedAuthoring {
  CatalogDef catalog;
  bool whole = false;  // no item was left out for its faults
};

// Reads `document`, reporting into `sink` each unknown field (with the
// field nearest to it), unknown parameter type, missing field or value of
// the wrong type, and each category nested deeper than
// schema::kMaxCategoryDepth levels. An item whose own fields cannot be read
// is left out (with its sub-items); a document that is no authoring
// document at all gives an empty catalogue.
ParsedAuthoring ParseAuthoring(const nlohmann::json& document, Diagnostics& sink);

// Reads the items of an authoring document one at a time, each as
// ParseAuthoring reads it in the whole document and named by its place
// there ("disciplines[3]"): given in the document's order, they are
// reported alike and make the same catalogue, without the whole document
// in memory at once.
class AuthoringItemReader {
public:
  explicit AuthoringItemReader(Diagnostics& sink);
  ~AuthoringItemReader();
  AuthoringItemReader(const AuthoringItemReader&) = delete;
  AuthoringItemReader& operator=(const AuthoringItemReader&) = delete;

  // Item `index` of the document's disciplines, properties or units.
  void Discipline(const nlohmann::json& value, std::size_t index);
  void Property(const nlohmann::json& value, std::size_t index);
  void Unit(const nlohmann::json& value, std::size_t index);

  // The catalogue of the items read.
  ParsedAuthoring Finish();

private:
  struct State;
  std::unique_ptr<State> m_state;
};

// As above, for a document whose every item must be read: throws
// SourceRefusal (Diagnostics.h) naming every fault when there is one.
CatalogDef ParseAuthoring(const nlohmann::json& document);

}  // namespace pevo::catalog::authoring
