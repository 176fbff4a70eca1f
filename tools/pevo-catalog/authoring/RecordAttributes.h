#pragma once
// The record classes and attribute numbers of the catalogue store, as the
// keys a record-level document writes them with.

namespace pevo::catalog::authoring {

inline constexpr const char* kDisciplineClass = "DIS";
inline constexpr const char* kCategoryClass = "CAT";
inline constexpr const char* kPropertyClass = "PRT";
inline constexpr const char* kMappingClass = "PMD";
inline constexpr const char* kUnitClass = "PUM";

// Discipline and category attributes.
inline constexpr const char* kAttrCode = "1600";
inline constexpr const char* kAttrName = "1503";
inline constexpr const char* kAttrDescription = "1500";
inline constexpr const char* kAttrOrder = "1114";
inline constexpr const char* kAttrChildren = "1603";
inline constexpr const char* kAttrTechnicalCurve = "1108";
inline constexpr const char* kAttrComputeSpecification = "1109";
inline constexpr const char* kAttrPropertyEntries = "1605";

// Property attributes (name and description as above).
inline constexpr const char* kAttrGroupName = "1505";
inline constexpr const char* kAttrParameterType = "1518";
inline constexpr const char* kAttrStorageType = "1101";
inline constexpr const char* kAttrUnitType = "1102";
inline constexpr const char* kAttrValueEntries = "1604";

// Mapping and unit attributes.
inline constexpr const char* kAttrMappedName = "1507";
inline constexpr const char* kAttrMappedObject = "1508";
inline constexpr const char* kAttrStandardCode = "1509";  // a unit's text in unit records
inline constexpr const char* kAttrObjectKind = "1100";
inline constexpr const char* kAttrEntryKind = "1110";
inline constexpr const char* kAttrValueNumber = "1111";  // a unit's number in unit records

// Values of the object kind (1100) and the entry kind (1110).
inline constexpr int kCategoryMapping = 1;
inline constexpr int kPropertyMapping = 0;
inline constexpr int kObjectEntry = 0;
inline constexpr int kValueEntry = 1;

}  // namespace pevo::catalog::authoring
