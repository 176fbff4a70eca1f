#pragma once
// The catalogue that a command reading catalogue directories reads when it
// is named as a source document instead: the source is built, as `build`
// builds it, into a temporary directory that lives as long as the object,
// so that the queries, `site`, `info` and the completion lists take a
// source wherever they take a directory.

#include <istream>
#include <memory>

#include "tools/pevo-catalog/CatalogLocation.h"
#include "tools/pevo-catalog/common/TemporaryDirectory.h"

namespace pevo::catalog {

class ReadableCatalog {
public:
  // The location as it stands when it names a directory, or anything but a
  // regular file (whose reading then tells what is wrong). A regular file
  // is built as a source document (either form); its build's warnings are
  // written on `err` as `build` writes them. Throws Failure as `build`
  // does when the source is refused (Refused, nothing read then).
  ReadableCatalog(const CatalogLocation& named, std::istream& in, std::ostream& err);

  // The directory to read: the one named, or the one built.
  const CatalogLocation& location() const { return m_location; }
  // Whether a source was built for it.
  bool built() const { return m_built != nullptr; }

private:
  std::unique_ptr<TemporaryDirectory> m_built;
  CatalogLocation m_location;
};

}  // namespace pevo::catalog
