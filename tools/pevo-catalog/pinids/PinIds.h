#pragma once
// pin-ids' engine: writes the ids of an older catalogue into an authoring
// source as explicit "id" members, so that categories whose ids are derived
// from their code paths keep them across a move or a new code. The source's
// text is kept as it is but for the members inserted.

#include <string>
#include <vector>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"

namespace pevo::catalog {

// One category given an explicit id.
struct PinnedId {
  std::string path;     // its code path in the source
  std::string oldPath;  // in the older catalogue
  std::string id;       // the id it had there, now written
};

struct PinnedSource {
  std::string text;              // the source with the ids inserted
  std::vector<PinnedId> pinned;  // in the source's order
};

// The authoring source `text` (named `name` in messages) with an "id"
// member inserted into each category written without one that is matched
// with a category of `old` (diff/ItemMatching.h) and whose derived id
// differs from the id it had there (with `all`, whatever its id). Each is
// inserted after the object's first member, written with the separators
// of that member (between its name and value, and before the next member),
// so that the layout stays as it was. Throws Failure
// (Refused) when the text is no authoring source that a build takes, or
// when the ids inserted would make it refused (an id that another category
// has now, say); nothing is pinned then.
PinnedSource PinIds(const std::string& text, const std::string& name, const authoring::CatalogDef& old, bool all);

}  // namespace pevo::catalog
