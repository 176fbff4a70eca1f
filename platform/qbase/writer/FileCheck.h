#pragma once
// The whole-file checks of a catalogue, which also decode every record:
// the verifier reports what they find, ReadCatalog refuses a catalogue
// where they find anything.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/qbase/format/FileHeads.h"
#include "platform/qbase/writer/CatalogWriter.h"

namespace qbase::writer {

// Checks a DDQ image: head, checksums, dictionary, fingerprint. Appends
// problems; returns the decoded file when it can be used to check the
// data files.
std::optional<format::DictionaryFile> CheckDictionaryImage(format::Bytes image, std::vector<std::string>& problems);

// Checks a QPD image whole: head, checksums, binding to the dictionary
// (when there is a sound one), class table, every record, member array and
// index, and that the indexes agree with the records. Appends problems;
// appends the records, in record order, to records when it is not null.
void CheckDataImage(format::Bytes image, const format::DictionaryFile* dictionary, std::vector<std::string>& problems,
                    std::vector<StoreRecord>* records);

}  // namespace qbase::writer
