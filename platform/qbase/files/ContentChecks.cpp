/*
 * Decides whether a layout and its record lists can be written, and stops at the first problem
 * found. CheckLayout looks at the store as a whole: dictionary, file names, indexed attributes and
 * the number of record lists. CheckRecords goes through one file's records: RecordProblem judges a
 * record by itself and returns a text, empty when nothing is wrong, and Refuse turns that text
 * into a Status that names the file and the record. Uniqueness of object ids spans records, so
 * CheckRecords tracks it itself, in a map that lives for one call.
 */
#include "platform/qbase/files/ContentChecks.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "platform/dral/StringUtil.h"
#include "platform/qbase/format/DictionaryCodec.h"
#include "platform/qbase/format/FileLayout.h"

namespace qbase::files {
namespace {

// Bytes a record may take in the file: its length is a 32-bit field.
constexpr std::uint64_t kMaxRecordBytes = std::numeric_limits<std::uint32_t>::max();

// A name of visible ASCII characters without path separators, so that it
// names a file in the directory on every system, and short enough for a
// data file to name as its role.
bool IsPlainFileName(const std::string& name) {
  // Where char is signed, bytes from 0x80 up are negative and fail c > 0x20; where it is unsigned
  // they fail c < 0x7F. The names "." and ".." would pass the character test but mean directories,
  // so they are excluded by name.
  return !name.empty() && name.size() <= format::kMaxRoleSize && name != "." && name != ".." &&
         std::all_of(name.begin(), name.end(),
                     [](char c) { return c > 0x20 && c < 0x7F && c != '/' && c != '\\' && c != ':'; });
}

bool HoldsNul(const std::wstring& text) { return text.find(L'\0') != std::wstring::npos; }

// Upper bound of the UTF-16 bytes of a text (two units per character).
std::uint64_t TextBytes(const std::wstring& text) { return 4 * std::uint64_t{text.size()}; }

// Counts 4 bytes for a list and 4 for each of its texts besides the characters: {"ab", "c"} gives
// 4 + (4 + 8) + (4 + 4) = 24.
std::uint64_t ValueBytes(const AttributeValue& value) {
  if (const auto* text = std::get_if<std::wstring>(&value)) return TextBytes(*text);
  if (const auto* list = std::get_if<std::vector<std::wstring>>(&value)) {
    std::uint64_t bytes = 4;
    for (const std::wstring& item : *list) bytes += 4 + TextBytes(item);
    return bytes;
  }
  if (const auto* raw = std::get_if<std::vector<std::uint8_t>>(&value)) return raw->size();
  return 2;
}

// The problem of one record, or empty.
std::string RecordProblem(const Dictionary& dictionary, const StoreRecord& record) {
  // The class comes first, because attribute numbers are looked up within it.
  const ClassDef* classDef = dictionary.FindClass(record.recordClass);
  if (classDef == nullptr) return "class \"" + record.recordClass + "\" is not in the dictionary";
  if (record.objectId.empty()) return "object id is empty";
  if (HoldsNul(record.objectId)) return "object id holds U+0000";
  // Summed in 64 bits, so that a total past the 32-bit limit is seen rather than wrapped. An id of
  // two characters and one short attribute give 16 + 8 + 8 + 2 = 34.
  std::uint64_t bytes = 16 + TextBytes(record.objectId);
  std::vector<short> seen;
  for (const auto& [number, value] : record.attributes) {
    const std::string name = "attribute " + std::to_string(number);
    const AttributeDef* def = dictionary.Find(record.recordClass, number);
    if (def == nullptr) return name + " is not in class " + record.recordClass;
    if (def->type != TypeOf(value))
      return name + " holds " + format::TypeName(TypeOf(value)) + ", the dictionary says " +
             format::TypeName(def->type);
    if (std::find(seen.begin(), seen.end(), number) != seen.end()) return name + " appears twice";
    seen.push_back(number);
    if (const auto* text = std::get_if<std::wstring>(&value); text != nullptr && HoldsNul(*text))
      return name + " holds U+0000";
    if (const auto* list = std::get_if<std::vector<std::wstring>>(&value)) {
      if (list->size() > std::numeric_limits<std::uint32_t>::max()) return name + " holds too many texts";
      for (std::size_t i = 0; i < list->size(); ++i)
        if (HoldsNul((*list)[i])) return name + " text " + std::to_string(i) + " holds U+0000";
    }
    bytes += 8 + ValueBytes(value);
  }
  if (bytes > kMaxRecordBytes) return "record is larger than 4 GiB";
  return {};
}

// The id as a message shows it: UTF-8, a U+0000 written out so that it
// does not end the message.
std::string IdForMessage(const std::wstring& id) {
  std::wstring shown;
  for (wchar_t c : id) {
    if (c == L'\0')
      shown += L"\\u0000";
    else
      shown += c;
  }
  return dral::StringUtil::ToUtf8(shown);
}

// index counts from 0: the second record of a file is reported as record 1.
Status Refuse(const std::string& fileName, std::size_t index, const StoreRecord& record, const std::string& problem) {
  return Status::Refused(fileName + " record " + std::to_string(index) + " (" + record.recordClass + " \"" +
                         IdForMessage(record.objectId) + "\"): " + problem);
}

}  // namespace

Status CheckLayout(const StoreLayout& layout, std::size_t contentLists) {
  if (Status problem = format::CheckDictionary(layout.dictionary); !problem.ok())
    return problem.Prefixed("dictionary: ");
  // The dictionary's name joins the data names, so that a data file cannot take it unnoticed.
  std::vector<std::string> names = layout.files.data;
  names.push_back(layout.files.dictionary);
  for (const std::string& name : names)
    if (!IsPlainFileName(name))
      return Status::Refused("file name \"" + name + "\" is not a plain ASCII file name of at most 255 characters");
  std::sort(names.begin(), names.end());
  if (const auto twice = std::adjacent_find(names.begin(), names.end()); twice != names.end())
    return Status::Refused("file name \"" + *twice + "\" is given twice");
  for (auto indexed = layout.indexed.begin(); indexed != layout.indexed.end(); ++indexed) {
    const std::string name =
        "indexed attribute " + std::to_string(indexed->attribute) + " of class " + indexed->recordClass;
    const AttributeDef* def = layout.dictionary.Find(indexed->recordClass, indexed->attribute);
    if (def == nullptr || (def->type != ValueType::Wsz && def->type != ValueType::Short))
      return Status::Refused(name + " is not a text or short attribute of the dictionary");
    // Searches the entries before this one, so that an entry does not match itself and the second
    // of a pair is the one refused.
    if (std::any_of(layout.indexed.begin(), indexed, [&](const IndexedAttribute& earlier) {
          return earlier.recordClass == indexed->recordClass && earlier.attribute == indexed->attribute;
        }))
      return Status::Refused(name + " is listed twice");
  }
  // EncodeStore pairs list i with data name i, so a longer content would read past the names and a
  // shorter one would leave data files without an image.
  if (contentLists != layout.files.data.size())
    return Status::Refused("content holds " + std::to_string(contentLists) + " record lists for " +
                           std::to_string(layout.files.data.size()) + " data files");
  return {};
}

Status CheckRecords(const Dictionary& dictionary, const std::vector<StoreRecord>& records,
                    const std::string& fileName) {
  // The encoder keeps record counts and member positions as 32-bit numbers.
  if (records.size() > std::numeric_limits<std::uint32_t>::max())
    return Status::Refused(fileName + ": more than 4294967295 records");
  std::unordered_map<std::string, std::unordered_set<std::wstring>> idsByClass;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const StoreRecord& record = records[i];
    if (std::string problem = RecordProblem(dictionary, record); !problem.empty())
      return Refuse(fileName, i, record, problem);
    // insert().second is false when the id is already in the set. Each class has its own set, so
    // records of two classes may share an id.
    if (!idsByClass[record.recordClass].insert(record.objectId).second)
      return Refuse(fileName, i, record, "object id is not unique within class " + record.recordClass);
  }
  return {};
}

}  // namespace qbase::files
