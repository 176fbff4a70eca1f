#pragma once
// The dictionary section of a DDQ file and the fingerprint that binds data
// files to it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/qbase/Status.h"
#include "platform/qbase/format/Bytes.h"
#include "platform/qbase/format/StoreModel.h"

namespace qbase::format {

// The largest dictionary section a reader accepts.
inline constexpr std::uint64_t kMaxDictionarySize = 1u << 20;

// Checks that a dictionary can be stored: class names of 1 to 255 visible
// ASCII characters, unique; attribute numbers unique within their class;
// known value types. Refused, saying what is wrong, otherwise.
Status CheckDictionary(const Dictionary& dictionary);

// The dictionary section's bytes. The dictionary must be sound.
std::vector<std::uint8_t> EncodeDictionary(const Dictionary& dictionary);

// Decodes a dictionary section, refusing anything EncodeDictionary would
// not write for a sound dictionary (Damaged).
Status DecodeDictionary(Bytes section, Dictionary& dictionary);

// The fingerprint of a dictionary section written by one publish.
std::uint64_t Fingerprint(Bytes dictionarySection, std::uint64_t generation);

// Whether the type is one the store knows.
bool IsValueType(std::uint8_t type);

// "wsz", "short", "wsz[]" or "bytes".
const char* TypeName(ValueType type);

}  // namespace qbase::format
