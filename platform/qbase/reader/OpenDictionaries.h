#pragma once
// The decoded dictionaries of the connections open on this thread. The
// connections of one query each open the same dictionary file; the first
// decodes it and the others share what it decoded, found by the identity
// of the open file and the generation its head names. Only open connections
// are listed, so a dictionary lives no longer than the last connection that
// holds it: nothing is kept between queries.

#include <cstdint>
#include <memory>

#include "platform/qbase/format/FileHeads.h"
#include "platform/qbase/os/FileAccess.h"

namespace qbase::reader {

using SharedDictionary = std::shared_ptr<const format::DictionaryFile>;

// Which dictionary file a connection holds open: the file and its publish.
struct DictionaryKey {
  os::FileIdentity file;
  std::uint64_t generation = 0;
  bool operator==(const DictionaryKey&) const = default;
};

// Whether an open connection of this thread holds a dictionary of that file.
bool HoldsOpenDictionary(const os::FileIdentity& file);
// The dictionary that an open connection of this thread holds under key, or
// null.
SharedDictionary FindOpenDictionary(const DictionaryKey& key);
// Lists holder under key until UnlistOpenDictionary(holder); holder must
// stay where it is meanwhile. A full list lists nothing, which costs only
// the sharing.
void ListOpenDictionary(const DictionaryKey& key, const SharedDictionary& holder);
// Takes holder off the list; harmless when it is not listed.
void UnlistOpenDictionary(const SharedDictionary& holder);

}  // namespace qbase::reader
