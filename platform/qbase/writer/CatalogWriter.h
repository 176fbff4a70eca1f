#pragma once
// Writing, reading back and checking whole catalogues: the builder's side of
// the store. A catalogue is a directory holding one dictionary (Category.ddq)
// and three data files (Category.qpd, Property.qpd, ProductDbToPEVO.qpd).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace qbase {

enum class ValueType : std::uint8_t { Wsz = 1, Short = 2, WszArray = 3, Bytes = 4 };

// The value of one attribute, of the type that the dictionary gives it.
using AttributeValue =
    std::variant<std::wstring, short, std::vector<std::wstring>, std::vector<std::uint8_t>>;

// The type that an AttributeValue holds.
ValueType TypeOf(const AttributeValue& value);

struct AttributeDef {
  short number;
  ValueType type;
};

struct ClassDef {
  std::string name;  // record class, e.g. "CAT"
  std::vector<AttributeDef> attributes;
};

// The data dictionary: record classes and the types of their attributes.
struct Dictionary {
  std::vector<ClassDef> classes;

  // The catalogue's dictionary (classes DIS, CAT, PRT, PMD, PUM).
  static Dictionary Catalog();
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

// The records of the three data files, each in record order.
struct CatalogContent {
  std::vector<StoreRecord> category;  // Category.qpd
  std::vector<StoreRecord> property;  // Property.qpd
  std::vector<StoreRecord> mapping;   // ProductDbToPEVO.qpd
};

// A catalogue that cannot be written or read, with what is wrong where.
class CatalogError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Checks the content against the dictionary and writes the four files into
// the directory (created if missing): new files beside the old, flushed, then
// all four replaced under the catalogue's exclusive lock, the directory
// flushed. A reader never sees a mix of old and new files. Throws
// CatalogError, writing nothing, when the content breaks the dictionary.
void PublishCatalog(const std::filesystem::path& directory, const Dictionary& dictionary,
                    const CatalogContent& content);

// Reads a whole catalogue back, every record in record order. Throws
// CatalogError naming the file when one is missing or damaged.
struct ReadBack {
  Dictionary dictionary;
  CatalogContent content;
};
ReadBack ReadCatalog(const std::filesystem::path& directory);

// Checks every file of a catalogue whole: checksums, every offset and index,
// the binding of each data file to the dictionary, and that the indexes
// agree with the records. Returns one line per problem ("Category.qpd:
// ..."); empty when the catalogue is sound.
std::vector<std::string> VerifyCatalog(const std::filesystem::path& directory);

}  // namespace qbase
