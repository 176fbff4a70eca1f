#pragma once
// The checks that content passes before it is written: the safety net
// behind the tool's own checks of its source.

#include <string>
#include <vector>

#include "platform/qbase/writer/CatalogWriter.h"

namespace qbase::writer {

// Throws CatalogError when the dictionary cannot be stored.
void CheckDictionary(const Dictionary& dictionary);

// Throws CatalogError, naming the file and the record, unless every record
// has a class of the dictionary, a non-empty object id unique within its
// class in the file, and attributes of its class, each once and of its
// type, with texts free of U+0000; and the file stays within the format's
// limits.
void CheckRecords(const Dictionary& dictionary, const std::vector<StoreRecord>& records, const std::string& fileName);

}  // namespace qbase::writer
