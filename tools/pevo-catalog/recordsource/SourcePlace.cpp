/*
 * Extends paths by value: a step returns a new place and leaves its parent unchanged, so one place
 * can serve many children.
 */
#include "tools/pevo-catalog/recordsource/SourcePlace.h"

#include "tools/pevo-catalog/authoring/SourceError.h"

namespace pevo::catalog {

SourcePlace SourcePlace::Field(std::string_view name) const {
  // The first step gets no dot: "stores", then "stores.category".
  return SourcePlace(m_path.empty() ? std::string(name) : m_path + "." + std::string(name));
}

SourcePlace SourcePlace::Index(std::size_t index) const {
  return SourcePlace(m_path + "[" + std::to_string(index) + "]");
}

std::string SourcePlace::Text() const { return m_path.empty() ? "document" : m_path; }

void SourcePlace::Fail(std::string_view message) const { throw SourceError(Text(), std::string(message)); }

}  // namespace pevo::catalog
