#pragma once
// The whole-file checks of a store, which also decode every record:
// the verifier reports what they find, ReadStore refuses a store
// where they find anything.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/qbase/Status.h"
#include "platform/qbase/format/FileHeads.h"
#include "platform/qbase/format/StoreModel.h"

namespace qbase::files {

// Checks a DDQ image: head, checksums, dictionary, fingerprint. Appends
// problems; returns the decoded file when it can be used to check the
// data files.
std::optional<format::DictionaryFile> CheckDictionaryImage(format::Bytes image, std::vector<Status>& problems);

// Checks a QPD image whole: head, checksums (page checksums too), binding
// to the dictionary (when there is a sound one), that its role is the file
// name role, class table, every record, member array and index, and that
// the indexes agree with the records. Appends problems; appends the
// records, in record order, to records when it is not null.
void CheckDataImage(format::Bytes image, const format::DictionaryFile* dictionary, const std::string& role,
                    std::vector<Status>& problems, std::vector<StoreRecord>* records);

}  // namespace qbase::files
