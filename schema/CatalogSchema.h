#pragma once
// The catalogue's schema, held once: its record classes, the attributes of
// each with their value types, which attributes the readers filter on (and
// the store therefore indexes), and the names of the catalogue's four files.
// The readers, the builder, the tool and the benchmarks all take these from
// here; the record store itself knows none of them and is handed the
// dictionary and the indexed attributes by the builder.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace pevo::schema {

// The value types of the store's attributes.
enum class ValueKind { Text, Short, TextArray, Bytes };

// Record classes. Each is a NUL-terminated literal, so that data() serves
// where the store takes a C string.
inline constexpr std::string_view kDisciplineClass = "DIS";
inline constexpr std::string_view kCategoryClass = "CAT";
inline constexpr std::string_view kPropertyClass = "PRT";
inline constexpr std::string_view kMappingClass = "PMD";
inline constexpr std::string_view kUnitClass = "PUM";

// Attribute numbers. Disciplines and categories.
inline constexpr short kAttrCode = 1600;
inline constexpr short kAttrName = 1503;         // also of properties
inline constexpr short kAttrDescription = 1500;  // also of properties
inline constexpr short kAttrOrder = 1114;
inline constexpr short kAttrChildren = 1603;
inline constexpr short kAttrTechnicalCurve = 1108;
inline constexpr short kAttrComputeSpecification = 1109;
inline constexpr short kAttrPropertyEntries = 1605;
// Properties.
inline constexpr short kAttrGroupName = 1505;
inline constexpr short kAttrParameterType = 1518;
inline constexpr short kAttrStorageType = 1101;
inline constexpr short kAttrUnitType = 1102;
inline constexpr short kAttrValueEntries = 1604;
// Properties: the texts of their mapping records that a built catalogue
// carries in each property record of its property file, so that a reader
// need not walk the mapping records (CarriedCodes.h). The builder derives
// them from the mapping records it writes; a source never gives them.
inline constexpr short kAttrCarriedCodes = 1700;         // kCarriesCodes: the record carries them
inline constexpr short kAttrCarriedMappedName = 1701;    // 1507 of its own mapping record
inline constexpr short kAttrCarriedStandardCode = 1702;  // 1509 of its own mapping record
inline constexpr short kAttrCarriedValueCodes = 1703;    // 1509 of each value's mapping record
inline constexpr short kAttrCarriedValueNumbers = 1704;  // 1111 of each of those, as i16 words
// Mapping records, and unit records.
inline constexpr short kAttrMappedName = 1507;
inline constexpr short kAttrMappedObject = 1508;
inline constexpr short kAttrStandardCode = 1509;  // a unit's text in unit records
inline constexpr short kAttrObjectKind = 1100;
inline constexpr short kAttrEntryKind = 1110;
inline constexpr short kAttrValueNumber = 1111;  // a unit's number in unit records

// Values of the object kind (1100) and of the entry kind (1110).
inline constexpr short kCategoryMapping = 1;
inline constexpr short kPropertyMapping = 0;
inline constexpr short kObjectEntry = 0;
inline constexpr short kValueEntry = 1;
// The value of kAttrCarriedCodes in a record that carries its codes.
inline constexpr short kCarriesCodes = 1;

// One attribute of a record class; `indexed` marks the attributes that the
// readers filter on, which the store serves by an index, and `derived` those
// that the builder derives from other records (a source never gives them,
// and a dump leaves them out).
struct AttributeSpec {
  short number;
  ValueKind kind;
  bool indexed = false;
  bool derived = false;
};

struct ClassSpec {
  std::string_view name;
  std::span<const AttributeSpec> attributes;
};

namespace detail {
using enum ValueKind;
inline constexpr AttributeSpec kDiscipline[] = {{kAttrCode, Text, true},
                                                {kAttrName, Text},
                                                {kAttrDescription, Text},
                                                {kAttrOrder, Short},
                                                {kAttrChildren, TextArray}};
inline constexpr AttributeSpec kCategory[] = {{kAttrCode, Text},
                                              {kAttrName, Text},
                                              {kAttrDescription, Text},
                                              {kAttrTechnicalCurve, Short},
                                              {kAttrComputeSpecification, Short},
                                              {kAttrChildren, TextArray},
                                              {kAttrPropertyEntries, Bytes}};
inline constexpr AttributeSpec kProperty[] = {{kAttrName, Text},
                                              {kAttrGroupName, Text},
                                              {kAttrDescription, Text},
                                              {kAttrParameterType, Text},
                                              {kAttrStorageType, Short},
                                              {kAttrUnitType, Short},
                                              {kAttrValueEntries, Bytes},
                                              {kAttrCarriedCodes, Short, false, true},
                                              {kAttrCarriedMappedName, Text, false, true},
                                              {kAttrCarriedStandardCode, Text, false, true},
                                              {kAttrCarriedValueCodes, TextArray, false, true},
                                              {kAttrCarriedValueNumbers, Bytes, false, true}};
inline constexpr AttributeSpec kMapping[] = {{kAttrMappedName, Text, true},   {kAttrMappedObject, Text, true},
                                             {kAttrStandardCode, Text, true}, {kAttrObjectKind, Short},
                                             {kAttrEntryKind, Short},         {kAttrValueNumber, Short}};
inline constexpr AttributeSpec kUnit[] = {{kAttrStandardCode, Text}, {kAttrValueNumber, Short}};
}  // namespace detail

// The dictionary table, in the order the dictionary file lists the classes.
inline constexpr std::array<ClassSpec, 5> kClasses = {{
    {kDisciplineClass, detail::kDiscipline},
    {kCategoryClass, detail::kCategory},
    {kPropertyClass, detail::kProperty},
    {kMappingClass, detail::kMapping},
    {kUnitClass, detail::kUnit},
}};

// Whether `attribute` of `recordClass` is one the builder derives.
constexpr bool IsDerivedAttribute(std::string_view recordClass, short attribute) {
  for (const ClassSpec& c : kClasses) {
    if (c.name != recordClass) continue;
    for (const AttributeSpec& a : c.attributes)
      if (a.number == attribute) return a.derived;
  }
  return false;
}

// The longest chain of categories, each a sub-category of the one before,
// that a catalogue may hold: the readers read no deeper, and the builder
// refuses a deeper one.
inline constexpr std::size_t kMaxCategoryDepth = 128;

// The catalogue's files: the dictionary, then the three data files, each
// with the classes it holds in a built catalogue (a record-level source may
// put any class in any file).
inline constexpr std::string_view kDictionaryFile = "Category.ddq";
inline constexpr std::string_view kCategoryFile = "Category.qpd";        // DIS, CAT
inline constexpr std::string_view kPropertyFile = "Property.qpd";        // PRT
inline constexpr std::string_view kMappingFile = "ProductDbToPEVO.qpd";  // PMD, PUM
inline constexpr std::array<std::string_view, 3> kDataFiles = {kCategoryFile, kPropertyFile, kMappingFile};
// All four, the dictionary first.
inline constexpr std::array<std::string_view, 4> kCatalogFiles = {kDictionaryFile, kCategoryFile, kPropertyFile,
                                                                  kMappingFile};

}  // namespace pevo::schema
