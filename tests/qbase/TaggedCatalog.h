#pragma once
// Catalogues told apart by a tag that every record carries, so that a mix
// of two catalogues, or a record missing, shows in any file, and the tag of
// the catalogue a query is served.

#include <filesystem>
#include <optional>

#include "tests/qbase/StoreFixture.h"

namespace qbase::test {

// The catalogue of a tag: 3 + tag records per data file, each carrying the
// tag (CAT 1108, PRT 1101, PMD 1111).
StoreContent Tagged(short tag);

// The tag every record of a class carries, read through an open
// connection; none when a read fails, the tags differ or a record is
// missing.
std::optional<short> TagOf(CQbase& db, const char* recordClass, short attribute);

// The tag of the catalogue one query is served: three connections, each
// opened while the ones before are open; none when one fails or they
// disagree.
std::optional<short> QueryTag(const std::filesystem::path& dir);

}  // namespace qbase::test
