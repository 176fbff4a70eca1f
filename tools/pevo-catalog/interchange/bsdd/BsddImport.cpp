#include "tools/pevo-catalog/interchange/bsdd/BsddImport.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "schema/CatalogSchema.h"
#include "schema/EntryLayouts.h"
#include "schema/ParameterTypes.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/authoring/AuthoringWriter.h"
#include "tools/pevo-catalog/interchange/bsdd/BsddVocabulary.h"
#include "tools/pevo-catalog/interchange/bsdd/ClassTree.h"
#include "tools/pevo-catalog/recordsource/SourceError.h"

namespace pevo::catalog::interchange {
namespace {

using authoring::CatalogDef;
using authoring::CategoryDef;
using authoring::DisciplineDef;
using authoring::PropertyDef;
using authoring::PropertyUseDef;
using authoring::ValueDef;
using nlohmann::json;

[[noreturn]] void Refuse(const std::string& place, const std::string& problem) {
  throw SourceError(place + ": " + problem);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The member names that differ between the two models.
struct ModelNames {
  const char* classes;
  const char* classType;
  const char* parentCode;
  const char* classProperties;
};
constexpr ModelNames kDictionaryModel{"Classes", "ClassType", "ParentClassCode", "ClassProperties"};
constexpr ModelNames kDomainModel{"Classifications", "ClassificationType", "ParentClassificationCode",
                                  "ClassificationProperties"};

// The longest value text and narrowed-values text the catalogue's entries hold.
constexpr std::size_t kMaxValueText = 256;
constexpr std::size_t kMaxAllowedText = 200;
constexpr std::size_t kMaxPropertyId = 40;

// A property as read, with what is settled only once every class is read.
struct ImportedProperty {
  PropertyDef def;
  std::optional<std::string> dataType;
  std::optional<std::string> unitCode;
  std::map<std::string, std::int16_t> valueNumbers;  // value code -> number
  bool groupFromCatalogFields = false;
  std::optional<std::string> parameterType;  // from the catalogue's fields
  std::optional<std::int16_t> storageType;
  bool parameterTypeAbsent = false;  // the catalogue's fields say it has none
  bool storageTypeAbsent = false;
};

// A class as read.
struct ImportedClass {
  std::string code;
  std::optional<std::string> parentCode;
  std::vector<std::string> ifcNames;
  bool mappedNameFromCatalogFields = false;
  std::optional<std::int16_t> order;
  bool orderAbsent = false;
  CategoryDef def;            // its fields; for a top-level class those of its discipline
  bool isDiscipline = false;  // a top-level class that no discipline of the map takes
};

// The text a narrowed list of values is stored as ("1;3").
std::size_t AllowedTextSize(const std::vector<std::int16_t>& numbers) {
  std::size_t size = numbers.empty() ? 0 : numbers.size() - 1;
  for (std::int16_t number : numbers) size += std::to_string(number).size();
  return size;
}

class Importer {
public:
  Importer(const json& dictionary, const std::vector<DisciplinePlacement>& placements)
      : m_top(dictionary, ""), m_placements(placements) {
    m_names =
        dictionary.contains("Classifications") || dictionary.contains("DomainCode") ? &kDomainModel : &kDictionaryModel;
  }

  BsddImport Run() {
    m_top.Text("ModelVersion");
    if (const json* fields = m_top.Object(kCatalogFieldsMember))
      ReadUnitTable(*fields, m_top.PlaceOf(kCatalogFieldsMember));
    if (const json* properties = m_top.Array("Properties")) {
      for (std::size_t i = 0; i < properties->size(); ++i) ReadProperty((*properties)[i], ItemPlace("Properties", i));
    }
    if (const json* classes = m_top.Array(m_names->classes)) {
      for (std::size_t i = 0; i < classes->size(); ++i) ReadClass((*classes)[i], ItemPlace(m_names->classes, i));
    }
    m_top.ReportUnread(m_report);
    LinkClasses();
    PlaceTopLevelClasses();
    SettleMappedNames();
    BuildTree();
    SettleProperties();
    ClaimStandardCodes();
    if (!m_unitTableGiven) BuildUnitTable();
    json source = authoring::WriteAuthoring(m_catalog);
    try {
      CompileAuthoringSource(source);
    } catch (const SourceError& refusal) {
      throw SourceError(std::string("the imported catalogue is refused: ") + refusal.what());
    }
    return BsddImport{std::move(source), std::move(m_report)};
  }

private:
  // The unit table a lossless export wrote whole.
  void ReadUnitTable(const json& value, const std::string& place) {
    BsddObject fields(value, place);
    if (const json* units = fields.Array("units")) {
      m_unitTableGiven = true;
      for (std::size_t i = 0; i < units->size(); ++i) {
        BsddObject unit((*units)[i], ItemPlace(fields.PlaceOf("units"), i));
        authoring::UnitDef def;
        def.text = unit.RequiredText("text");
        const std::optional<std::int16_t> number = unit.Short("number");
        if (!number) Refuse(unit.PlaceOf("number"), "required");
        def.number = *number;
        unit.ReportUnread(m_report);
        m_catalog.units.push_back(std::move(def));
      }
    }
    fields.ReportUnread(m_report);
  }

  // Reads what the description of an item may be written as: its
  // definition, else its description.
  std::optional<std::string> Description(BsddObject& object) {
    std::optional<std::string> definition = object.Text("Definition");
    std::optional<std::string> description = object.Text("Description");
    if (definition && description) m_report.push_back(object.PlaceOf("Description") + ": not kept (Definition is)");
    return definition ? definition : description;
  }

  void ReadProperty(const json& value, const std::string& place) {
    BsddObject object(value, place);
    ImportedProperty property;
    PropertyDef& def = property.def;
    def.place = place;
    const std::string code = object.RequiredText("Code");
    if (const auto [at, added] = m_propertyIndex.emplace(code, m_properties.size()); !added) {
      Refuse(object.PlaceOf("Code"), Quoted(code) + " is also the code of " + m_properties[at->second].def.place);
    }
    def.key = code;
    def.mapping.standardCode = code;
    def.name = object.Text("Name");
    def.description = Description(object);
    property.dataType = object.Text("DataType");
    const std::vector<std::string> units = object.Texts("Units");
    if (!units.empty()) property.unitCode = units.front();
    for (std::size_t i = 1; i < units.size(); ++i) {
      m_report.push_back(ItemPlace(object.PlaceOf("Units"), i) + ": not kept (a property has one unit)");
    }
    if (std::optional<std::string> uid = object.Text("Uid")) {
      if (uid->size() > kMaxPropertyId) {
        m_report.push_back(object.PlaceOf("Uid") + ": not kept (longer than 40 bytes, a property's id)");
      } else if (ClaimId(*uid, object.PlaceOf("Uid"))) {
        def.id = std::move(uid);
      }
    }
    if (const json* values = object.Array("AllowedValues"))
      ReadValues(*values, object.PlaceOf("AllowedValues"), property);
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
        property.groupFromCatalogFields = true;
      }
      if (extra.IsNull("name")) def.name.reset();
      if (extra.IsNull("standardCode")) def.mapping.standardCode.reset();
      extra.ReportUnread(m_report);
    }
    object.ReportUnread(m_report);
    m_properties.push_back(std::move(property));
  }

  void ReadValues(const json& values, const std::string& place, ImportedProperty& property) {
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
      if (sortNumber && *sortNumber > 0 && numbers.insert(*sortNumber).second) {
        value.number = *sortNumber;
      } else {
        unnumbered.push_back(property.def.values.size());
      }
      value.mapping.standardCode = code;
      object.ReportUnread(m_report);
      property.def.values.push_back(std::move(value));
      if (property.valueNumbers.contains(code))
        Refuse(object.PlaceOf("Code"), Quoted(code) + " is the code of another value");
      property.valueNumbers.emplace(code, 0);
    }
    for (std::size_t index : unnumbered) property.def.values[index].number = NextValueNumber(property.def, numbers);
    for (ValueDef& value : property.def.values) {
      property.valueNumbers[*value.mapping.standardCode] = value.number;
      // A code that only repeats the value's number is no standard code.
      if (*value.mapping.standardCode == std::to_string(value.number)) value.mapping.standardCode.reset();
    }
  }

  std::int16_t NextValueNumber(const PropertyDef& property, std::set<std::int16_t>& numbers) {
    std::int16_t number = numbers.empty() ? 1 : static_cast<std::int16_t>(*numbers.rbegin() + 1);
    if (number <= 0) Refuse(property.place, "more values than a property can number");
    numbers.insert(number);
    return number;
  }

  void ReadClass(const json& value, const std::string& place) {
    BsddObject object(value, place);
    const std::string code = object.RequiredText("Code");
    const std::optional<std::string> type = object.Text(m_names->classType);
    if (type && *type != "Class") {
      m_report.push_back(place + ": not kept (a class of type " + *type + "; only those of type Class are categories)");
      m_skippedClasses.emplace(code, place);
      return;
    }
    if (const auto [at, added] = m_classIndex.emplace(code, m_classes.size()); !added) {
      Refuse(object.PlaceOf("Code"), Quoted(code) + " is also the code of " + m_classes[at->second].def.place);
    }
    if (m_skippedClasses.contains(code)) {
      Refuse(object.PlaceOf("Code"), Quoted(code) + " is also the code of " + m_skippedClasses.at(code));
    }
    ImportedClass imported;
    imported.code = code;
    CategoryDef& def = imported.def;
    def.place = place;
    def.name = object.RequiredText("Name");
    def.description = Description(object);
    def.code = object.Text("ReferenceCode").value_or(code);
    def.mapping.standardCode = code;
    imported.parentCode = object.Text(m_names->parentCode);
    imported.ifcNames = object.Texts("RelatedIfcEntityNamesList");
    if (std::optional<std::string> uid = object.Text("Uid"); uid && ClaimId(*uid, object.PlaceOf("Uid"))) {
      def.id = std::move(uid);
    }
    if (const json* uses = object.Array(m_names->classProperties)) {
      for (std::size_t i = 0; i < uses->size(); ++i)
        ReadUse((*uses)[i], ItemPlace(object.PlaceOf(m_names->classProperties), i), def);
    }
    if (const json* fields = object.Object(kCatalogFieldsMember)) {
      BsddObject extra(*fields, object.PlaceOf(kCatalogFieldsMember));
      def.technicalCurve = extra.Flag("technicalCurve").value_or(false);
      def.computeSpecification = extra.Flag("computeSpecification").value_or(false);
      if (std::optional<std::string> mappedName = extra.Text("mappedName")) {
        def.mapping.mappedName = std::move(mappedName);
        imported.mappedNameFromCatalogFields = true;
      }
      imported.order = extra.Short("order");
      imported.orderAbsent = extra.IsNull("order");
      if (extra.IsNull("code")) def.code.reset();
      if (extra.IsNull("name")) def.name.reset();
      if (extra.IsNull("standardCode")) def.mapping.standardCode.reset();
      extra.ReportUnread(m_report);
    }
    object.ReportUnread(m_report);
    m_classes.push_back(std::move(imported));
  }

  void ReadUse(const json& value, const std::string& place, CategoryDef& category) {
    BsddObject object(value, place);
    object.Text("Code");  // the use's own code: it names the pairing, which the category's list holds
    const std::optional<std::string> code = object.Text("PropertyCode");
    if (!code) {
      if (object.Text("PropertyUri")) {
        m_report.push_back(place + ": not kept (a property of another dictionary)");
        return;
      }
      Refuse(object.PlaceOf("PropertyCode"), "required, a text that is not empty");
    }
    const auto found = m_propertyIndex.find(*code);
    if (found == m_propertyIndex.end()) Refuse(object.PlaceOf("PropertyCode"), "no property has code " + Quoted(*code));
    ImportedProperty& property = m_properties[found->second];
    const std::string& reference = property.def.ReferenceName();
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
      if (!property.def.group) {
        property.def.group = set;
      } else if (*property.def.group != *set && !property.groupFromCatalogFields) {
        m_report.push_back(object.PlaceOf("PropertySet") + ": not kept (the property's group is " +
                           Quoted(*property.def.group) + ")");
      }
    }
    if (const json* values = object.Array("AllowedValues")) {
      use.allowed = AllowedNumbers(*values, object.PlaceOf("AllowedValues"), property);
      if (AllowedTextSize(use.allowed) > kMaxAllowedText) {
        m_report.push_back(object.PlaceOf("AllowedValues") +
                           ": not kept (more than a category's 200 bytes of allowed values)");
        use.allowed.clear();
      }
    }
    if (const json* fields = object.Object(kCatalogFieldsMember)) {
      BsddObject extra(*fields, object.PlaceOf(kCatalogFieldsMember));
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
  std::vector<std::int16_t> AllowedNumbers(const json& values, const std::string& place, ImportedProperty& property) {
    std::vector<std::int16_t> numbers;
    for (std::size_t i = 0; i < values.size(); ++i) {
      BsddObject object(values[i], ItemPlace(place, i));
      const std::string code = object.RequiredText("Code");
      const std::string text = object.RequiredText("Value");
      object.Short("SortNumber");
      auto found = property.valueNumbers.find(code);
      if (found == property.valueNumbers.end()) {
        if (text.size() > kMaxValueText) Refuse(object.PlaceOf("Value"), "longer than the 256 bytes a value holds");
        std::set<std::int16_t> taken;
        for (const ValueDef& value : property.def.values) taken.insert(value.number);
        ValueDef value;
        value.number = NextValueNumber(property.def, taken);
        value.text = text;
        value.place = object.place();
        if (code != std::to_string(value.number)) value.mapping.standardCode = code;
        found = property.valueNumbers.emplace(code, value.number).first;
        property.def.values.push_back(std::move(value));
      } else if (const ValueDef& listed = ValueNumbered(property.def, found->second); listed.text != text) {
        m_report.push_back(object.PlaceOf("Value") + ": not kept (the property's value " + Quoted(code) + " reads " +
                           Quoted(listed.text) + ")");
      }
      if (std::find(numbers.begin(), numbers.end(), found->second) == numbers.end()) numbers.push_back(found->second);
      object.ReportUnread(m_report);
    }
    return numbers;
  }

  static const ValueDef& ValueNumbered(const PropertyDef& property, std::int16_t number) {
    return *std::find_if(property.values.begin(), property.values.end(),
                         [number](const ValueDef& value) { return value.number == number; });
  }

  // True when no item took the id `id` before; else reports it not kept.
  bool ClaimId(const std::string& id, const std::string& place) {
    if (const auto [at, added] = m_ids.emplace(id, place); !added) {
      m_report.push_back(place + ": not kept (the id of " + at->second + " as well)");
      return false;
    }
    return true;
  }

  // The tree of the classes, refused where a parent is missing or classes
  // are their own ancestors.
  void LinkClasses() {
    std::vector<ClassParent> parents;
    parents.reserve(m_classes.size());
    for (const ImportedClass& imported : m_classes) {
      parents.push_back(ClassParent{imported.code, imported.parentCode, imported.def.place});
    }
    m_tree = interchange::LinkClasses(parents, m_names->parentCode,
                                      [this](const std::string& code) { return m_skippedClasses.contains(code); });
  }

  // A class's one IFC entity, when no other class names it, is its mapped
  // name; the rest are listed.
  void SettleMappedNames() {
    std::map<std::string, std::size_t> namedBy;
    for (const ImportedClass& imported : m_classes) {
      for (const std::string& name : imported.ifcNames) ++namedBy[name];
    }
    for (ImportedClass& imported : m_classes) {
      const std::string place = MemberPlace(imported.def.place, "RelatedIfcEntityNamesList");
      const bool mapped = !imported.isDiscipline && !imported.mappedNameFromCatalogFields &&
                          imported.ifcNames.size() == 1 && namedBy[imported.ifcNames.front()] == 1;
      if (mapped) {
        imported.def.mapping.mappedName = imported.ifcNames.front();
        continue;
      }
      for (std::size_t i = 0; i < imported.ifcNames.size(); ++i) {
        m_report.push_back(ItemPlace(place, i) + ": not kept (" + imported.ifcNames[i] +
                           " is the mapped name only of a category that names it alone)");
      }
    }
  }

  // The top-level classes each discipline of the map takes; the others
  // are disciplines themselves.
  void PlaceTopLevelClasses() {
    std::map<std::size_t, std::string> placedAt;  // class -> where the map places it
    const auto place = [&](std::size_t index, std::size_t placement, const std::string& where) {
      if (const auto [at, added] = placedAt.emplace(index, where); !added) {
        Refuse("the discipline map's " + where,
               "class " + Quoted(m_classes[index].code) + " is placed by " + at->second + " already");
      }
      m_placed[placement].push_back(index);
    };
    m_placed.resize(m_placements.size());
    for (std::size_t p = 0; p < m_placements.size(); ++p) {
      const DisciplinePlacement& placement = m_placements[p];
      for (std::size_t i = 0; i < placement.classes.size(); ++i) {
        const auto found = m_classIndex.find(placement.classes[i]);
        if (found == m_classIndex.end() || m_classes[found->second].parentCode) {
          Refuse("the discipline map's " + placement.classPlaces[i],
                 "no top-level class has code " + Quoted(placement.classes[i]));
        }
        place(found->second, p, placement.classPlaces[i]);
      }
    }
    const auto rest = std::find_if(m_placements.begin(), m_placements.end(),
                                   [](const DisciplinePlacement& placement) { return placement.rest; });
    for (std::size_t root : m_tree.roots) {
      if (placedAt.contains(root)) continue;
      if (rest == m_placements.end()) {
        m_classes[root].isDiscipline = true;
      } else {
        place(root, static_cast<std::size_t>(rest - m_placements.begin()), rest->discipline.place + ".rest");
      }
    }
  }

  // The disciplines of the map with the classes they take, then the
  // top-level classes that are disciplines themselves.
  void BuildTree() {
    for (std::size_t p = 0; p < m_placements.size(); ++p) {
      DisciplineDef discipline = m_placements[p].discipline;
      discipline.place = "the discipline map's " + discipline.place;
      for (std::size_t index : m_placed[p]) discipline.categories.push_back(BuildCategory(index, 1));
      AddDiscipline(std::move(discipline), std::nullopt, false);
    }
    for (std::size_t root : m_tree.roots) {
      ImportedClass& imported = m_classes[root];
      if (!imported.isDiscipline) continue;
      CategoryDef& fields = imported.def;
      DisciplineDef discipline;
      discipline.id = fields.id;
      discipline.code = fields.code.value_or(imported.code);
      discipline.name = fields.name.value_or(discipline.code);
      discipline.description = fields.description;
      discipline.mapping.standardCode = fields.mapping.standardCode;
      discipline.place = fields.place;
      for (const PropertyUseDef& use : fields.properties) {
        m_report.push_back(use.place + ": not kept (a top-level class is a discipline, which has no properties)");
      }
      if (fields.technicalCurve || fields.computeSpecification || fields.mapping.mappedName) {
        m_report.push_back(fields.place + ": the category fields of a discipline are not kept");
      }
      for (std::size_t child : m_tree.children[root]) discipline.categories.push_back(BuildCategory(child, 1));
      AddDiscipline(std::move(discipline), imported.order, imported.orderAbsent);
    }
  }

  // Adds the discipline, ordered as `order` says, else by its position.
  void AddDiscipline(DisciplineDef discipline, std::optional<std::int16_t> order, bool orderAbsent) {
    const std::size_t position = m_catalog.disciplines.size() + 1;
    if (order || orderAbsent) {
      discipline.order = order;
    } else if (position <= 32767) {
      discipline.order = static_cast<std::int16_t>(position);
    }
    m_catalog.disciplines.push_back(std::move(discipline));
  }

  CategoryDef BuildCategory(std::size_t index, std::size_t depth) {
    ImportedClass& imported = m_classes[index];
    if (depth > schema::kMaxCategoryDepth) {
      Refuse(imported.def.place, "nested deeper than 128 levels below its top-level class");
    }
    CategoryDef category = std::move(imported.def);
    for (std::size_t child : m_tree.children[index]) category.categories.push_back(BuildCategory(child, depth + 1));
    return category;
  }

  // Each property's parameter and storage types, once every class has
  // added the values it narrows to.
  void SettleProperties() {
    for (ImportedProperty& property : m_properties) {
      PropertyDef& def = property.def;
      const KnownUnit* unit = property.unitCode ? FindUnitByCode(*property.unitCode) : nullptr;
      if (property.parameterType || property.parameterTypeAbsent) {
        def.parameterType = property.parameterType;
      } else if (const auto type = ParameterTypeOf(property.dataType, unit, !def.values.empty())) {
        def.parameterType = std::string(*type);
      } else {
        Refuse(MemberPlace(def.place, "DataType"), Quoted(*property.dataType) + " is no bSDD data type");
      }
      def.storageType = property.storageType;
      if (!property.storageType && !property.storageTypeAbsent)
        def.storageType = StorageTypeOf(def.parameterType.value_or(""));
      if (property.unitCode && !def.unitType.number) def.unitType.unitText = UnitText(*property.unitCode);
      if (!def.values.empty() && def.parameterType != schema::kValueListType) {
        m_report.push_back(MemberPlace(def.place, "AllowedValues") +
                           ": not kept (values of a property that is not a value list)");
        def.values.clear();
      }
      m_catalog.properties.push_back(std::move(def));
    }
  }

  // A standard code belongs to one item of the catalogue: the first to
  // claim it (categories before properties, properties before values)
  // keeps it.
  void ClaimStandardCodes() {
    std::map<std::string, std::string> claims;
    const auto claim = [&](authoring::MappingDef& mapping, const std::string& place) {
      if (!mapping.standardCode) return;
      if (const auto [at, added] = claims.emplace(*mapping.standardCode, place); !added) {
        m_report.push_back(place + ": standard code " + Quoted(*mapping.standardCode) + " not kept (that of " +
                           at->second + ")");
        mapping.standardCode.reset();
      }
    };
    std::vector<CategoryDef*> pending;
    for (DisciplineDef& discipline : m_catalog.disciplines) {
      claim(discipline.mapping, discipline.place);
      for (auto it = discipline.categories.rbegin(); it != discipline.categories.rend(); ++it) pending.push_back(&*it);
      while (!pending.empty()) {
        CategoryDef* category = pending.back();
        pending.pop_back();
        claim(category->mapping, category->place);
        for (auto it = category->categories.rbegin(); it != category->categories.rend(); ++it) pending.push_back(&*it);
      }
    }
    for (PropertyDef& property : m_catalog.properties) claim(property.mapping, property.place);
    for (PropertyDef& property : m_catalog.properties) {
      for (ValueDef& value : property.values) claim(value.mapping, value.place);
    }
  }

  // The text of a property's unit: the code itself where the unit table
  // given has a unit of that text, else the text of the known unit.
  std::string UnitText(const std::string& code) const {
    const bool inTable = std::any_of(m_catalog.units.begin(), m_catalog.units.end(),
                                     [&](const authoring::UnitDef& unit) { return unit.text == code; });
    return inTable ? code : UnitTextOfCode(code);
  }

  // The unit table of the units the properties use.
  void BuildUnitTable() {
    std::vector<std::string> texts;
    for (const PropertyDef& property : m_catalog.properties) {
      if (property.unitType.unitText) texts.push_back(*property.unitType.unitText);
    }
    m_catalog.units = UnitTableOf(texts);
  }

  BsddObject m_top;
  const std::vector<DisciplinePlacement>& m_placements;
  std::vector<std::vector<std::size_t>> m_placed;  // for each placement, the classes it takes
  const ModelNames* m_names;
  NotKeptList m_report;
  CatalogDef m_catalog;
  bool m_unitTableGiven = false;
  std::vector<ImportedProperty> m_properties;
  std::map<std::string, std::size_t> m_propertyIndex;
  std::vector<ImportedClass> m_classes;
  std::map<std::string, std::size_t> m_classIndex;
  std::map<std::string, std::string> m_skippedClasses;  // code -> place
  std::map<std::string, std::string> m_ids;             // id -> place
  ClassTree m_tree;
};

}  // namespace

BsddImport ImportBsdd(const nlohmann::json& dictionary, const std::vector<DisciplinePlacement>& placements) {
  return Importer(dictionary, placements).Run();
}

}  // namespace pevo::catalog::interchange
