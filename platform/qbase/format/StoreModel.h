#pragma once
// The data model of whole-store operations: the dictionary (record classes
// and the types of their attributes), records with their values, the
// content of a store's data files, and the layout a caller hands the store:
// its dictionary, the attributes to index, and its files' names.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace qbase {

enum class ValueType : std::uint8_t { Wsz = 1, Short = 2, WszArray = 3, Bytes = 4 };

// The value of one attribute, of the type that the dictionary gives it.
using AttributeValue = std::variant<std::wstring, short, std::vector<std::wstring>, std::vector<std::uint8_t>>;

// The type that an AttributeValue holds.
ValueType TypeOf(const AttributeValue& value);

struct AttributeDef {
  short number;
  ValueType type;
};

struct ClassDef {
  std::string name;  // record class: 1 to 255 visible ASCII characters
  std::vector<AttributeDef> attributes;
};

// The data dictionary: record classes and the types of their attributes.
struct Dictionary {
  std::vector<ClassDef> classes;

  // The definition of an attribute of a class, or null.
  const AttributeDef* Find(const std::string& recordClass, short attribute) const;
  const ClassDef* FindClass(const std::string& recordClass) const;
};

// One record: its class, its object id (non-empty, unique within its class
// in its file) and its attributes, each at most once.
struct StoreRecord {
  std::string recordClass;
  std::wstring objectId;
  std::vector<std::pair<short, AttributeValue>> attributes;
};

// The records of a store's data files: one list per data file, in the order
// of StoreFiles::data, each list in record order.
using StoreContent = std::vector<std::vector<StoreRecord>>;

// An attribute of a class that the store indexes by value, so that readers
// filtering on it find its records without a scan. It must be a text or
// short attribute of the dictionary.
struct IndexedAttribute {
  std::string recordClass;
  short attribute;
};

// The names of a store's files inside its directory: one dictionary file
// and the data files bound to it. Plain ASCII names, each used once.
struct StoreFiles {
  std::string dictionary;
  std::vector<std::string> data;
};

// What a publish writes: the dictionary, the attributes to index, the files.
struct StoreLayout {
  Dictionary dictionary;
  std::vector<IndexedAttribute> indexed;
  StoreFiles files;
};

}  // namespace qbase
