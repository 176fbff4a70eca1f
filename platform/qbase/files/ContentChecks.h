#pragma once
// The checks that a layout and its content pass before they are written:
// the safety net behind the builder's own checks of its source.

#include <string>
#include <vector>

#include "platform/qbase/Status.h"
#include "platform/qbase/format/StoreModel.h"

namespace qbase::files {

// Refused unless the dictionary can be stored, the file names are plain
// ASCII names (no path separators), each given once, every indexed
// attribute is a text or short attribute of the dictionary, listed once,
// and the content holds contentLists lists, one per data file.
Status CheckLayout(const StoreLayout& layout, std::size_t contentLists);

// Refused, naming the file and the record, unless every record has a class
// of the dictionary, a non-empty object id unique within its class in the
// file, and attributes of its class, each once and of its type, with texts
// free of U+0000; and the file stays within the format's limits.
Status CheckRecords(const Dictionary& dictionary, const std::vector<StoreRecord>& records, const std::string& fileName);

}  // namespace qbase::files
