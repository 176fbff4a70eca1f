#pragma once
// One record of a catalogue decoded into its item of the model, on its own:
// a property with its values, a category with its own fields and property
// uses (its sub-categories are the tree's to place). Records decode
// independently of one another, so that a large catalogue's records can be
// decoded side by side.

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/authoring/RecordFields.h"

namespace pevo::catalog::authoring {

// What decoding a record found: what the model does not hold as the record
// has it, and warnings of what the readers ignore (place, message).
struct DecodeNotes {
  std::vector<UnfitRecord> unfit;
  std::vector<std::pair<std::string, std::string>> warnings;
};

// Whether the items read from entries (property uses, values) keep their
// places: the checks and lint name them, the commands that only show a
// catalogue do not, and a large catalogue has a great many.
enum class EntryPlaces { kKept, kLeftOut };

// The properties by id, as views of their ids.
using PropertyIndex = std::unordered_map<std::string_view, const PropertyDef*>;

// A PRT record, its value entries read whole (bytes after the last whole
// entry noted and left out), texts decoded as the readers decode them.
PropertyDef DecodeProperty(const RecordFields& record, EntryPlaces places, DecodeNotes& notes);

// A CAT record without its sub-categories. The name is 1503 as the record
// has it; a technical-curve word other than 1 is false, absent true; a
// compute-specification word other than 1 false. A property entry naming
// no property of `properties` is left out, as the readers leave it out;
// flags other than 0 are set; allowed values are reduced to the values they
// narrow the property's list to (EffectiveAllowedValues).
CategoryDef DecodeCategory(const RecordFields& record, const PropertyIndex& properties, EntryPlaces places,
                           DecodeNotes& notes);

}  // namespace pevo::catalog::authoring
