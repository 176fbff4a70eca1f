/*
 * Reads the properties and classes of a dictionary one JSON object at a time into authoring
 * definitions, keeping beside them what can be settled only later. Properties must be read before
 * classes, since a class's property uses are looked up by property code, and reading a use can
 * still change its property by giving it a group or further values. Faults are thrown through
 * Refuse with their place, while losses that can be borne go to the shared report. Each object is
 * wrapped in a BsddObject, whose unread members are reported once reading it is done.
 */
#include "tools/pevo-catalog/interchange/bsdd/DictionaryItems.h"

#include <algorithm>
#include <utility>

#include "schema/ParameterTypes.h"
#include "tools/pevo-catalog/interchange/bsdd/BsddVocabulary.h"

namespace pevo::catalog::interchange {
namespace {

using authoring::CategoryDef;
using authoring::PropertyDef;
using authoring::PropertyUseDef;
using authoring::ValueDef;
using nlohmann::json;

// The texts fill the fields of ModelNames by position, so their order must follow its declaration.
constexpr ModelNames kDictionaryModel{"Classes", "ClassType", "ParentClassCode", "ClassProperties", "PropertyUri"};
constexpr ModelNames kDomainModel{"Classifications", "ClassificationType", "ParentClassificationCode",
                                  "ClassificationProperties", "PropertyNamespaceUri"};

// The longest value text and narrowed-values text the catalogue's entries hold.
constexpr std::size_t kMaxValueText = 256;
constexpr std::size_t kMaxAllowedText = 200;
constexpr std::size_t kMaxPropertyId = 40;

// The text a narrowed list of values is stored as ("1;3").
std::size_t AllowedTextSize(const std::vector<std::int16_t>& numbers) {
  // One separator stands between two numbers: 1, 12 and 3 take 2 + 1 + 2 + 1 = 6 bytes, as in
  // "1;12;3".
  std::size_t size = numbers.empty() ? 0 : numbers.size() - 1;
  for (std::int16_t number : numbers) size += std::to_string(number).size();
  return size;
}

// The value numbered `number`, which the property has.
const ValueDef& ValueNumbered(const PropertyDef& property, std::int16_t number) {
  // The result of the search is used unchecked, so callers may pass only numbers found in the
  // property's valueNumbers.
  return *std::find_if(property.values.begin(), property.values.end(),
                       [number](const ValueDef& value) { return value.number == number; });
}

}  // namespace

// One of the two members is enough to choose the older names. The result refers to a constant that
// lasts as long as the program, so DictionaryItems can hold it by reference.
const ModelNames& ModelNamesOf(const json& dictionary) {
  return dictionary.contains("Classifications") || dictionary.contains("DomainCode") ? kDomainModel : kDictionaryModel;
}

std::optional<std::size_t> DictionaryItems::ClassOfCode(const std::string& code) const {
  return m_classIndex.Find(code, [this](std::size_t index) -> const std::string& { return ClassCode(index); });
}

void DictionaryItems::ReleaseClasses() {
  // Swapping with an empty vector gives the storage back, which clear() would not do. The index
  // goes too, because its positions now lead nowhere; the skipped classes stay, so IsOtherType
  // still answers.
  std::vector<ImportedClass>().swap(m_classes);
  m_classIndex = {};
}

// Both members are read whatever is used, so neither turns up again among the unread ones. With
// Name and Definition both "Width" and Description "Clear width", the result is "Clear width" and
// nothing is reported.
std::optional<std::string> DictionaryItems::Description(BsddObject& object, const std::optional<std::string>& name) {
  std::optional<std::string> definition = object.Text("Definition");
  std::optional<std::string> description = object.Text("Description");
  if (definition == name) definition.reset();  // bSDD requires a definition: one that repeats the name says nothing
  if (definition && description) m_report.push_back(object.PlaceOf("Description") + ": not kept (Definition is)");
  return definition ? definition : description;
}

void DictionaryItems::ReadProperty(const json& value, const std::string& place) {
  BsddObject object(value, place);
  ImportedProperty property;
  PropertyDef& def = property.def;
  def.place = place;
  const std::string code = object.RequiredText("Code");
  // The size before the push at the end is the position this property will have.
  if (const auto [at, added] = m_propertyIndex.emplace(code, m_properties.size()); !added) {
    Refuse(object.PlaceOf("Code"), Quoted(code) + " is also the code of " + m_properties[at->second].def.place);
  }
  def.key = code;
  def.mapping.standardCode = code;
  def.name = object.Text("Name");
  def.description = Description(object, def.name);
  property.dataType = object.Text("DataType");
  const std::vector<std::string> units = object.Texts("Units");
  if (!units.empty()) property.unitCode = units.front();
  for (std::size_t i = 1; i < units.size(); ++i) {
    m_report.push_back(ItemPlace(object.PlaceOf("Units"), i) + ": not kept (a property has one unit)");
  }
  if (std::optional<std::string> uid = object.Text("Uid")) {
    // An id that is too long is turned away before ClaimId, so that it does not take a place in
    // m_ids.
    if (uid->size() > kMaxPropertyId) {
      m_report.push_back(object.PlaceOf("Uid") + ": not kept (longer than 40 bytes, a property's id)");
    } else if (ClaimId(*uid, object.PlaceOf("Uid"))) {
      def.id = std::move(uid);
    }
  }
  if (const json* values = object.Array("AllowedValues"))
    ReadValues(*values, object.PlaceOf("AllowedValues"), property);
  // The catalogue's own fields are read last because they override what bSDD's members gave. A
  // member that is null here differs from an absent one: null says that the catalogue has no such
  // field, so a name or standard code set above is taken away again.
  if (const json* fields = object.Object(kCatalogFieldsMember)) {
    BsddObject extra(*fields, object.PlaceOf(kCatalogFieldsMember));
    if (std::optional<std::string> type = extra.Text("parameterType")) {
      if (!schema::FindParameterType(*type))
        Refuse(extra.PlaceOf("parameterType"), Quoted(*type) + " is no parameter type");
      property.parameterType = std::move(type);
    }
    property.parameterTypeAbsent = extra.IsNull("parameterType");
    property.storageType = extra.Short("storageType");
    property.storageTypeAbsent = extra.IsNull("storageType");
    if (std::optional<std::int16_t> unitType = extra.Short("unitType")) def.unitType.number = unitType;
    def.mapping.mappedName = extra.Text("mappedName");
    if (std::optional<std::string> group = extra.Text("group")) {
      def.group = std::move(group);
      // Keeps ReadUse from reporting every class whose PropertySet differs from this group.
      property.groupFromCatalogFields = true;
    }
    if (std::optional<std::string> description = extra.Text("description")) def.description = std::move(description);
    if (extra.IsNull("name")) def.name.reset();
    if (extra.IsNull("standardCode")) def.mapping.standardCode.reset();
    extra.ReportUnread(m_report);
  }
  object.ReportUnread(m_report);
  m_properties.push_back(std::move(property));
}

// Numbers the values in two passes, so that a value without a usable SortNumber cannot take a
// number that a later value claims. SortNumbers 5, none, 5 and 2 give the numbers 5, 6, 7 and 2.
void DictionaryItems::ReadValues(const json& values, const std::string& place, ImportedProperty& property) {
  std::set<std::int16_t> numbers;
  std::vector<std::size_t> unnumbered;
  for (std::size_t i = 0; i < values.size(); ++i) {
    BsddObject object(values[i], ItemPlace(place, i));
    ValueDef value;
    value.place = object.place();
    const std::string code = object.RequiredText("Code");
    value.text = object.RequiredText("Value");
    if (value.text.size() > kMaxValueText) Refuse(object.PlaceOf("Value"), "longer than the 256 bytes a value holds");
    const std::optional<std::int16_t> sortNumber = object.Short("SortNumber");
    // Zero, negative and repeated numbers count as missing; the first value to claim a number
    // keeps it.
    if (sortNumber && *sortNumber > 0 && numbers.insert(*sortNumber).second) {
      value.number = *sortNumber;
    } else {
      // The position the value gets when it is pushed below.
      unnumbered.push_back(property.def.values.size());
    }
    value.mapping.standardCode = code;
    object.ReportUnread(m_report);
    property.def.values.push_back(std::move(value));
    if (property.valueNumbers.contains(code))
      Refuse(object.PlaceOf("Code"), Quoted(code) + " is the code of another value");
    // The 0 only marks the code as taken; the last loop puts in the real number.
    property.valueNumbers.emplace(code, 0);
  }
  for (std::size_t index : unnumbered) property.def.values[index].number = NextValueNumber(property.def, numbers);
  for (ValueDef& value : property.def.values) {
    // Must come before the reset below, which removes the code used as the key. AllowedNumbers
    // then still finds a value by its code "3" after that code is dropped as a standard code; "03"
    // would be kept for number 3.
    property.valueNumbers[*value.mapping.standardCode] = value.number;
    // A code that only repeats the value's number is no standard code.
    if (*value.mapping.standardCode == std::to_string(value.number)) value.mapping.standardCode.reset();
  }
}

std::int16_t DictionaryItems::NextValueNumber(const PropertyDef& property, std::set<std::int16_t>& numbers) {
  // Counts on from the highest number and leaves gaps unfilled: 2 and 5 give 6. After 32767 the
  // cast wraps to a negative number, which the next line refuses.
  std::int16_t number = numbers.empty() ? 1 : static_cast<std::int16_t>(*numbers.rbegin() + 1);
  if (number <= 0) Refuse(property.place, "more values than a property can number");
  numbers.insert(number);
  return number;
}

void DictionaryItems::ReadClass(const json& value, const std::string& place) {
  BsddObject object(value, place);
  const std::string code = object.RequiredText("Code");
  const std::optional<std::string> type = object.Text(m_names.classType);
  // A class that gives no type counts as one of type Class.
  if (type && *type != "Class") {
    m_report.push_back(place + ": not kept (a class of type " + *type + "; only those of type Class are categories)");
    m_skippedClasses.emplace(code, place);
    // Returns before ReportUnread, so the one line above stands for the whole class and its
    // members are not listed singly.
    return;
  }
  const auto codeOf = [this](std::size_t index) -> const std::string& { return ClassCode(index); };
  if (const auto other = m_classIndex.Find(code, codeOf)) {
    Refuse(object.PlaceOf("Code"), Quoted(code) + " is also the code of " + m_classes[*other].def->place);
  }
  if (m_skippedClasses.contains(code)) {
    Refuse(object.PlaceOf("Code"), Quoted(code) + " is also the code of " + m_skippedClasses.at(code));
  }
  ImportedClass imported;
  imported.code = code;
  imported.def = std::make_unique<CategoryDef>();
  CategoryDef& def = *imported.def;
  def.place = place;
  def.name = object.RequiredText("Name");
  def.description = Description(object, def.name);
  // The category's code prefers ReferenceCode, while the standard code and the index always use
  // Code, which is what parent codes refer to.
  def.code = object.Text("ReferenceCode").value_or(code);
  def.mapping.standardCode = code;
  imported.parentCode = object.Text(m_names.parentCode);
  imported.ifcNames = object.Texts("RelatedIfcEntityNamesList");
  // When another item has the id already, the class is still read but stays without an id.
  if (std::optional<std::string> uid = object.Text("Uid"); uid && ClaimId(*uid, object.PlaceOf("Uid"))) {
    def.id = std::move(uid);
  }
  if (const json* uses = object.Array(m_names.classProperties)) {
    for (std::size_t i = 0; i < uses->size(); ++i)
      ReadUse((*uses)[i], ItemPlace(object.PlaceOf(m_names.classProperties), i), def);
  }
  if (const json* fields = object.Object(kCatalogFieldsMember)) {
    BsddObject extra(*fields, object.PlaceOf(kCatalogFieldsMember));
    def.technicalCurve = extra.Flag("technicalCurve").value_or(false);
    def.computeSpecification = extra.Flag("computeSpecification").value_or(false);
    if (std::optional<std::string> mappedName = extra.Text("mappedName")) {
      def.mapping.mappedName = std::move(mappedName);
      imported.mappedNameFromCatalogFields = true;
    }
    // Keeps apart an order that is given, one that is null (orderAbsent) and one that is not
    // mentioned (neither set).
    imported.order = extra.Short("order");
    imported.orderAbsent = extra.IsNull("order");
    if (std::optional<std::string> description = extra.Text("description")) def.description = std::move(description);
    if (extra.IsNull("code")) def.code.reset();
    if (extra.IsNull("name")) def.name.reset();
    if (extra.IsNull("standardCode")) def.mapping.standardCode.reset();
    extra.ReportUnread(m_report);
  }
  object.ReportUnread(m_report);
  m_classes.push_back(std::move(imported));
  // codeOf looks the code up in m_classes, so the class must be stored before its position is
  // added.
  m_classIndex.Add(m_classes.size() - 1, codeOf);
}

void DictionaryItems::ReadUse(const json& value, const std::string& place, CategoryDef& category) {
  BsddObject object(value, place);
  object.Text("Code");  // the use's own code: it names the pairing, which the category's list holds
  const std::optional<std::string> code = object.Text("PropertyCode");
  // A use without a property code is dropped with a report if it has a URI for the property, and
  // refused otherwise.
  if (!code) {
    if (object.Text(m_names.propertyUri)) {
      m_report.push_back(place + ": not kept (a property of another dictionary)");
      return;
    }
    Refuse(object.PlaceOf("PropertyCode"), "required, a text that is not empty");
  }
  const auto found = m_propertyIndex.find(*code);
  if (found == m_propertyIndex.end()) Refuse(object.PlaceOf("PropertyCode"), "no property has code " + Quoted(*code));
  ImportedProperty& property = m_properties[found->second];
  const std::string& reference = property.def.ReferenceName();
  // Only the first use of a property in a class counts; a repeat is dropped whole, with its group
  // and allowed values.
  if (std::any_of(category.properties.begin(), category.properties.end(),
                  [&](const PropertyUseDef& use) { return use.property == reference; })) {
    m_report.push_back(place + ": not kept (the class uses property " + Quoted(*code) + " already)");
    return;
  }
  PropertyUseDef use;
  use.property = reference;
  use.place = place;
  use.editable = object.Flag("IsWritable").value_or(false);
  if (std::optional<std::string> set = object.Text("PropertySet")) {
    // The first class to name a set gives the property its group, so the order of the classes
    // matters. If one use says "A" and a later one "B", the group stays "A" and "B" is reported,
    // unless the group came from the catalogue's fields.
    if (!property.def.group) {
      property.def.group = set;
    } else if (*property.def.group != *set && !property.groupFromCatalogFields) {
      m_report.push_back(object.PlaceOf("PropertySet") + ": not kept (the property's group is " +
                         Quoted(*property.def.group) + ")");
    }
  }
  if (const json* values = object.Array("AllowedValues")) {
    // This can add values to the property itself, and they stay there even if the list proves too
    // long and is cleared below. The use then has the same empty list as one without
    // AllowedValues.
    use.allowed = AllowedNumbers(*values, object.PlaceOf("AllowedValues"), property);
    if (AllowedTextSize(use.allowed) > kMaxAllowedText) {
      m_report.push_back(object.PlaceOf("AllowedValues") +
                         ": not kept (more than a category's 200 bytes of allowed values)");
      use.allowed.clear();
    }
  }
  if (const json* fields = object.Object(kCatalogFieldsMember)) {
    BsddObject extra(*fields, object.PlaceOf(kCatalogFieldsMember));
    // The defaults here hold for flags that are absent or null within the catalogue's fields;
    // without those fields the use keeps the defaults of PropertyUseDef.
    use.instance = extra.Flag("instance").value_or(false);
    use.visible = extra.Flag("visible").value_or(true);
    use.basic = extra.Flag("basic").value_or(true);
    extra.ReportUnread(m_report);
  }
  object.ReportUnread(m_report);
  category.properties.push_back(std::move(use));
}

// The numbers of the values a class property narrows its property to; a
// value the property does not list is added to its list.
std::vector<std::int16_t> DictionaryItems::AllowedNumbers(const json& values, const std::string& place,
                                                          ImportedProperty& property) {
  std::vector<std::int16_t> numbers;
  for (std::size_t i = 0; i < values.size(); ++i) {
    BsddObject object(values[i], ItemPlace(place, i));
    const std::string code = object.RequiredText("Code");
    const std::string text = object.RequiredText("Value");
    // The number is not used, but reading it checks its type and keeps it out of the unread
    // members.
    object.Short("SortNumber");
    auto found = property.valueNumbers.find(code);
    if (found == property.valueNumbers.end()) {
      if (text.size() > kMaxValueText) Refuse(object.PlaceOf("Value"), "longer than the 256 bytes a value holds");
      std::set<std::int16_t> taken;
      // Gathered afresh for each added value, so that values added by earlier items or classes
      // count as taken. A property with values 1 and 2 gives a new code "X" the number 3.
      for (const ValueDef& value : property.def.values) taken.insert(value.number);
      ValueDef value;
      value.number = NextValueNumber(property.def, taken);
      value.text = text;
      value.place = object.place();
      if (code != std::to_string(value.number)) value.mapping.standardCode = code;
      // Files the code with the property, so that the next class naming it finds this value and
      // does not add another.
      found = property.valueNumbers.emplace(code, value.number).first;
      property.def.values.push_back(std::move(value));
    } else if (const ValueDef& listed = ValueNumbered(property.def, found->second); listed.text != text) {
      m_report.push_back(object.PlaceOf("Value") + ": not kept (the property's value " + Quoted(code) + " reads " +
                         Quoted(listed.text) + ")");
    }
    // A code listed twice is stored once, at its first position.
    if (std::find(numbers.begin(), numbers.end(), found->second) == numbers.end()) numbers.push_back(found->second);
    object.ReportUnread(m_report);
  }
  return numbers;
}

// True when no item took the id `id` before; else reports it not kept.
bool DictionaryItems::ClaimId(const std::string& id, const std::string& place) {
  // Properties and classes share m_ids, so an id must be unique across both, and the item read
  // first keeps it.
  if (const auto [at, added] = m_ids.emplace(id, place); !added) {
    m_report.push_back(place + ": not kept (the id of " + at->second + " as well)");
    return false;
  }
  return true;
}

}  // namespace pevo::catalog::interchange
