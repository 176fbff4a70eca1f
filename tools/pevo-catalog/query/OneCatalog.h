#pragma once
// One catalogue for a command that answers through several reads (the
// form for a person adds the unit table or the discipline list to the
// record it shows; `category --path` reads the catalogue whole, then the
// category), while the catalogue's path may be switched to another release.
// Each read of the library is whole by itself; this keeps them together.

#include <functional>
#include <ostream>

#include "tools/pevo-catalog/CatalogLocation.h"

namespace pevo::catalog {

// How often the reads are made again when the catalogue changed under them.
inline constexpr int kOneCatalogAttempts = 8;

// Runs `read` against the catalogue at `location` (which must be there),
// given the location as pinned: the directory is opened once and held while
// `read` runs, and the library's catalogue directory set to a path that
// names that directory whatever the location's path names meanwhile
// (qbase::StoreDirectory::PinnedPath), so that neither a symlink switched
// nor a directory exchanged changes what the reads see. The catalogue's
// identity (the heads of its files) is read before and after; when a
// publish into the directory changed it, what `read` wrote is dropped and
// it runs again, kOneCatalogAttempts times at most, then a Busy Failure is
// thrown. What `read` writes reaches `out` only when its reads agreed.
// Returns what `read` returned; its Failures pass through, naming the
// catalogue as `location` does.
int ReadFromOneCatalog(const CatalogLocation& location, std::ostream& out,
                       const std::function<int(const CatalogLocation& pinned, std::ostream& out)>& read);

}  // namespace pevo::catalog
