#pragma once
// A place in a source document, written as a path
// ("stores.category[3].attrs.1108"), and the refusal that names it.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace pevo::catalog {

class SourcePlace {
public:
  // The document itself.
  SourcePlace() = default;

  // The member `name` of the object at this place.
  SourcePlace Field(std::string_view name) const;
  // The element `index` of the array at this place.
  SourcePlace Index(std::size_t index) const;

  // The path, or "document" for the document itself.
  std::string Text() const;

  // Throws SourceError "PLACE: MESSAGE".
  [[noreturn]] void Fail(std::string_view message) const;

private:
  explicit SourcePlace(std::string path) : m_path(std::move(path)) {}

  std::string m_path;
};

}  // namespace pevo::catalog
