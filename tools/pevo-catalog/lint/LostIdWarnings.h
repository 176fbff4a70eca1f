#pragma once
// lint --against OLD: the categories of a catalogue whose ids differ from
// those of an older one only because they are derived from their code
// paths, so that hosts which stored the old ids lose them.

#include <string>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/authoring/Diagnostics.h"

namespace pevo::catalog {

// The older catalogue a lint compares ids with.
struct IdBaseline {
  authoring::CatalogDef catalog;  // its ids assigned
  std::string name;               // as given, for the messages
};

// Warns, at each category of `now` matched with one of `old` without its id
// (diff/ItemMatching.h) whose derived id changed, that hosts which stored
// the old id lose it, and how to keep it in `sourceName`.
void WarnOfLostIds(const IdBaseline& old, const authoring::CatalogDef& now, const std::string& sourceName,
                   Diagnostics& sink);

}  // namespace pevo::catalog
