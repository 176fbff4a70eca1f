#include "tools/pevo-catalog/interchange/ids/IdsImport.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "schema/AllowedValues.h"
#include "schema/EntryLayouts.h"
#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/authoring/AuthoringWriter.h"
#include "tools/pevo-catalog/authoring/SourceError.h"
#include "tools/pevo-catalog/interchange/bsdd/BsddVocabulary.h"
#include "tools/pevo-catalog/interchange/ids/IdsVocabulary.h"
#include "tools/pevo-catalog/interchange/ids/XmlTree.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"

namespace pevo::catalog::interchange {
namespace {

using authoring::CatalogDef;
using authoring::CategoryDef;
using authoring::DisciplineDef;
using authoring::PropertyDef;
using authoring::PropertyUseDef;

// The discipline of the specifications whose identifier is no code path.
constexpr const char* kLooseDiscipline = "IDS";
// The longest list of allowed numbers a category's entry holds.
constexpr std::size_t kAllowedBytes = schema::categoryentry::kAllowedValues.width;

std::string LinePlace(const XmlElement& element) { return "line " + std::to_string(element.line); }

bool IsIds(const XmlElement& element, std::string_view name) {
  return element.space == kIdsNamespace && element.name == name;
}

// The steps of a code path ("HVAC/AIR/DUCT"); empty when `text` is none
// (fewer than two steps, or an empty one).
std::vector<std::string> CodePathSteps(const std::string& text) {
  std::vector<std::string> steps;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(kCodePathSeparator, start);
    steps.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (steps.back().empty()) return {};
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return steps.size() >= 2 ? steps : std::vector<std::string>{};
}

// The categories as they are read, each in a node of its own, so that a
// category stays where it is while the tree grows around it; made into the
// model's tree when every specification is read.
struct CategoryNode;
// One level of the tree: its categories in order, and found by code (a
// level may hold as many categories as a file has specifications).
struct TreeLevel {
  std::vector<std::unique_ptr<CategoryNode>> nodes;
  std::unordered_map<std::string, CategoryNode*> byCode;
};
struct CategoryNode {
  CategoryDef def;
  TreeLevel children;
  bool filled = false;  // a specification made it, not only a path through it
};
struct DisciplineNode {
  DisciplineDef def;
  TreeLevel categories;
};

// Values are numbered from 1 up, in 16 bits, and so are disciplines' orders.
constexpr std::size_t kMaxValues = 32767;
constexpr std::size_t kMaxOrder = 32767;
// A discipline's code and the 128 levels of categories below it.
constexpr std::size_t kMaxCodePathSteps = 129;

// What a property facet said, kept to settle the property once every use
// of it was read.
struct FacetUse {
  CategoryDef* category;
  std::size_t use;                   // index into its properties
  std::vector<std::string> allowed;  // value texts; empty for no value list
  bool restricted = false;           // the facet had an enumeration
  std::string place;
};

class Importer {
public:
  // Takes each part of the file as it ends (XmlTree.h), so that no more
  // than one specification is held as XML at a time.
  bool Ended(const std::vector<XmlElement*>& path) {
    if (!IsIds(*path.front(), "ids")) return true;  // refused once the document is read
    const XmlElement& element = *path.back();
    if (path.size() == 2) {
      if (IsIds(element, "info")) {
        Info(element);
      } else if (!IsIds(element, "specifications")) {
        NotKept(element);
      }
      return true;
    }
    if (path.size() == 3 && IsIds(*path[1], "specifications")) {
      if (IsIds(element, "specification")) {
        Specification(element);
      } else {
        NotKept(element);
      }
      return true;
    }
    return false;
  }

  IdsImport Run(const XmlElement& root) {
    if (!IsIds(root, "ids"))
      throw SourceError(LinePlace(root),
                        "the root element is not an IDS document's (ids, in " + std::string(kIdsNamespace) + ")");
    SettleProperties();
    SettleMappedNames();
    for (DisciplineNode& discipline : m_disciplines) {
      discipline.def.categories = TakeTree(discipline.categories);
      m_catalog.disciplines.push_back(std::move(discipline.def));
    }
    nlohmann::json source = authoring::WriteAuthoring(m_catalog);
    try {
      CompileAuthoringSource(source);
    } catch (const SourceError& refusal) {
      throw SourceError(std::string("the imported catalogue is refused: ") + refusal.what());
    }
    return IdsImport{std::move(source), std::move(m_report)};
  }

private:
  void NotKept(const XmlElement& element, const std::string& why = {}) {
    m_report.push_back(LinePlace(element) + ": " + element.name + ": not kept" + (why.empty() ? "" : " (" + why + ")"));
  }

  void Info(const XmlElement& info) {
    for (const XmlElement& child : info.children) {
      if (IsIds(child, "title")) {
        m_title = child.text;
      } else {
        NotKept(child, "the catalogue has no field for the file itself");
      }
    }
  }

  // The text of an idsValue holding a simple value; nullopt (and the
  // element listed) for a restriction.
  std::optional<std::string> SimpleValue(const XmlElement& value) {
    for (const XmlElement& child : value.children) {
      if (IsIds(child, "simpleValue")) return child.text;
    }
    NotKept(value, "a restriction, where the catalogue holds one value");
    return std::nullopt;
  }

  const XmlElement* Child(const XmlElement& parent, std::string_view name) {
    for (const XmlElement& child : parent.children) {
      if (IsIds(child, name)) return &child;
    }
    return nullptr;
  }

  TreeLevel& DisciplineOf(const std::string& code, const std::string& name) {
    auto [at, added] = m_disciplineOfCode.try_emplace(code, nullptr);
    if (added) {
      DisciplineNode& discipline = m_disciplines.emplace_back();
      discipline.def.code = code;
      discipline.def.name = name;
      // Ordered as made, while a discipline's order can number them.
      if (m_disciplines.size() <= kMaxOrder) discipline.def.order = static_cast<std::int16_t>(m_disciplines.size());
      at->second = &discipline;
    }
    return at->second->categories;
  }

  static CategoryNode& ChildOf(TreeLevel& level, const std::string& code) {
    auto [at, added] = level.byCode.try_emplace(code, nullptr);
    if (added) {
      at->second = level.nodes.emplace_back(std::make_unique<CategoryNode>()).get();
      at->second->def.code = code;
    }
    return *at->second;
  }

  // The category a specification becomes, placed by its identifier; null
  // when another specification already took that place.
  CategoryDef* Place(const XmlElement& specification, std::size_t number) {
    const std::string* identifier = specification.Attribute("identifier");
    const std::vector<std::string> steps = identifier ? CodePathSteps(*identifier) : std::vector<std::string>{};
    if (steps.size() > kMaxCodePathSteps)
      throw SourceError(LinePlace(specification), "the identifier " + *identifier + " nests deeper than the " +
                                                      std::to_string(kMaxCodePathSteps - 1) +
                                                      " levels of a catalogue's categories");
    TreeLevel* level = nullptr;
    std::string code;
    if (!steps.empty()) {
      level = &DisciplineOf(steps.front(), steps.front());
      for (std::size_t i = 1; i + 1 < steps.size(); ++i) level = &ChildOf(*level, steps[i]).children;
      code = steps.back();
    } else {
      level = &DisciplineOf(kLooseDiscipline, m_title.empty() ? kLooseDiscipline : m_title);
      code = identifier && !identifier->empty() ? *identifier : "SPEC-" + std::to_string(number);
      if (level->byCode.contains(code)) code = "SPEC-" + std::to_string(number);
    }
    CategoryNode& node = ChildOf(*level, code);
    if (node.filled) {
      NotKept(specification,
              "its identifier " + (identifier ? *identifier : code) + " is that of a specification before it");
      return nullptr;
    }
    node.filled = true;
    return &node.def;
  }

  // The tree of nodes as the model's categories, each level in its order.
  static std::vector<CategoryDef> TakeTree(TreeLevel& level) {
    std::vector<CategoryDef> categories;
    categories.reserve(level.nodes.size());
    for (auto& node : level.nodes) {
      node->def.categories = TakeTree(node->children);
      categories.push_back(std::move(node->def));
    }
    return categories;
  }

  void Specification(const XmlElement& specification) {
    ++m_specifications;
    CategoryDef* category = Place(specification, m_specifications);
    if (!category) return;
    m_propertiesOfSpecification.clear();
    if (const std::string* name = specification.Attribute("name")) category->name = *name;
    if (const std::string* description = specification.Attribute("description")) category->description = *description;
    for (const char* attribute : {"instructions"}) {
      if (specification.Attribute(attribute))
        m_report.push_back(LinePlace(specification) + ": specification " + attribute + ": not kept");
    }
    const std::string* identifier = specification.Attribute("identifier");
    for (const XmlElement& child : specification.children) {
      if (IsIds(child, "applicability")) {
        Applicability(child, *category, identifier);
      } else if (IsIds(child, "requirements")) {
        Requirements(child, *category);
      } else {
        NotKept(child);
      }
    }
  }

  void Applicability(const XmlElement& applicability, CategoryDef& category, const std::string* identifier) {
    bool classified = false;
    for (const XmlElement& facet : applicability.children) {
      if (IsIds(facet, "entity")) {
        for (const XmlElement& part : facet.children) {
          if (IsIds(part, "name")) {
            if (auto entity = SimpleValue(part)) m_entities.push_back({&category, std::move(*entity), LinePlace(part)});
          } else {
            NotKept(part);
          }
        }
      } else if (IsIds(facet, "classification") && !classified) {
        classified = true;
        if (const XmlElement* value = Child(facet, "value")) {
          const std::optional<std::string> code = SimpleValue(*value);
          if (code && !code->empty() && (!identifier || *code != *identifier)) {
            // A standard code belongs to one category: the first to claim it.
            if (m_standardCodes.insert(*code).second) {
              category.mapping.standardCode = code;
            } else {
              NotKept(*value, "its code " + *code + " is that of a specification before it");
            }
          }
        }
      } else {
        NotKept(facet, "the catalogue tells a category's elements by its classification and entity alone");
      }
    }
  }

  void Requirements(const XmlElement& requirements, CategoryDef& category) {
    for (const XmlElement& facet : requirements.children) {
      if (IsIds(facet, "property")) {
        Property(facet, category);
      } else {
        NotKept(facet, "the catalogue requires properties alone");
      }
    }
  }

  void Property(const XmlElement& facet, CategoryDef& category) {
    const XmlElement* set = Child(facet, "propertySet");
    const XmlElement* base = Child(facet, "baseName");
    if (!set || !base) throw SourceError(LinePlace(facet), "a property facet needs a propertySet and a baseName");
    const std::optional<std::string> setName = SimpleValue(*set);
    const std::optional<std::string> baseName = SimpleValue(*base);
    if (!setName || !baseName || baseName->empty()) {
      NotKept(facet, "a property the catalogue can name is one base name");
      return;
    }
    const std::string* cardinality = facet.Attribute("cardinality");
    if (cardinality && *cardinality == "prohibited") {
      NotKept(facet, "a prohibited property: the catalogue lists the properties a category has");
      return;
    }
    if (!m_propertiesOfSpecification.insert(*baseName).second) {
      NotKept(facet, "a second facet of the property " + *baseName + " in one specification");
      return;
    }
    for (const char* attribute : {"uri", "instructions"}) {
      if (facet.Attribute(attribute)) m_report.push_back(LinePlace(facet) + ": property " + attribute + ": not kept");
    }
    PropertyUseDef& use = category.properties.emplace_back();
    use.property = *baseName;
    use.basic = !cardinality || *cardinality == "required";
    FacetUse read{&category, category.properties.size() - 1, {}, false, LinePlace(facet)};
    if (const XmlElement* value = Child(facet, "value")) Values(*value, read);
    Declare(*baseName, *setName, facet.Attribute("dataType"), read);
    m_uses.push_back(std::move(read));
  }

  // The enumeration of a facet's value: its texts, in order.
  void Values(const XmlElement& value, FacetUse& read) {
    std::unordered_set<std::string_view> seen;
    for (const XmlElement& child : value.children) {
      if (child.space == kXmlSchemaNamespace && child.name == "restriction") {
        for (const XmlElement& bound : child.children) {
          if (bound.space == kXmlSchemaNamespace && bound.name == "enumeration") {
            read.restricted = true;
            const std::string* text = bound.Attribute("value");
            if (text && seen.insert(*text).second) read.allowed.push_back(*text);
          } else {
            NotKept(bound, "the catalogue restricts a value to a list alone");
          }
        }
      } else {
        NotKept(child, "a fixed value, where the catalogue holds a list of values");
      }
    }
  }

  // The property named `baseName`: defined by the first facet that names
  // it; a later facet that says otherwise is listed.
  void Declare(const std::string& baseName, const std::string& setName, const std::string* dataType,
               const FacetUse& read) {
    auto [at, added] = m_properties.try_emplace(baseName);
    PropertyDef& property = at->second.def;
    if (added) {
      m_order.push_back(baseName);
      property.key = baseName;
      property.name = baseName;
      property.mapping.mappedName = baseName;
      property.group = setName;
      at->second.dataType = dataType ? std::optional<std::string>(*dataType) : std::nullopt;
    } else {
      if (property.group != setName)
        m_report.push_back(read.place + ": property set " + setName + " of " + baseName + ": not kept (" +
                           *property.group + " before)");
      if (dataType && at->second.dataType != *dataType)
        m_report.push_back(read.place + ": dataType " + *dataType + " of " + baseName + ": not kept");
    }
    if (read.restricted) at->second.lists.push_back(read.allowed);
  }

  // A property's value list from the lists its facets allow: the longest
  // first (a use that does not narrow the list gives it whole, in its
  // order), then what the shorter ones add, in their order.
  static std::vector<std::string> MergedValues(std::vector<std::vector<std::string>> lists) {
    std::stable_sort(lists.begin(), lists.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    std::vector<std::string> values;
    std::set<std::string> seen;
    for (const auto& list : lists) {
      for (const std::string& text : list) {
        if (seen.insert(text).second) values.push_back(text);
      }
    }
    return values;
  }

  // Every property's type and value list, once all its uses are read; each
  // use's narrowed list in the numbers of its property's values.
  void SettleProperties() {
    for (const std::string& baseName : m_order) {
      Declared& declared = m_properties.at(baseName);
      declared.values = MergedValues(std::move(declared.lists));
      if (declared.values.size() > kMaxValues)
        throw SourceError("property " + baseName, "more than " + std::to_string(kMaxValues) +
                                                      " values, which a property's numbers cannot tell apart");
      PropertyDef& property = declared.def;
      const auto parameterType = ParameterTypeOfIfc(declared.dataType, !declared.values.empty());
      if (!parameterType)
        m_report.push_back("property " + baseName + ": dataType " + *declared.dataType + ": not kept (read as Text)");
      property.parameterType = std::string(parameterType.value_or("Text"));
      property.storageType = StorageTypeOf(*property.parameterType);
      for (std::size_t i = 0; i < declared.values.size(); ++i) {
        authoring::ValueDef& value = property.values.emplace_back();
        value.number = static_cast<std::int16_t>(i + 1);
        value.text = declared.values[i];
        declared.numbers.emplace(declared.values[i], value.number);
      }
      m_catalog.properties.push_back(std::move(property));
    }
    for (const FacetUse& read : m_uses) {
      if (!read.restricted) continue;
      PropertyUseDef& use = read.category->properties[read.use];
      const Declared& declared = m_properties.at(use.property);
      if (read.allowed.size() == declared.values.size()) continue;
      for (const std::string& text : read.allowed) use.allowed.push_back(declared.numbers.at(text));
      std::sort(use.allowed.begin(), use.allowed.end());
      if (schema::AllowedValuesText(use.allowed).size() > kAllowedBytes) {
        use.allowed.clear();
        m_report.push_back(read.place + ": the narrowed values of " + use.property +
                           ": not kept (longer than a category's " + std::to_string(kAllowedBytes) + " bytes)");
      }
    }
  }

  // An entity names one category's mapped name when no other specification
  // names it.
  void SettleMappedNames() {
    std::map<std::string, std::size_t> namedBy;
    for (const Entity& entity : m_entities) ++namedBy[entity.name];
    std::set<CategoryDef*> mapped;
    for (const Entity& entity : m_entities) {
      if (namedBy[entity.name] == 1 && mapped.insert(entity.category).second) {
        entity.category->mapping.mappedName = entity.name;
      } else {
        m_report.push_back(entity.place + ": entity " + entity.name +
                           ": not kept (a mapped name belongs to one category)");
      }
    }
  }

  struct Declared {
    PropertyDef def;
    std::optional<std::string> dataType;
    std::vector<std::vector<std::string>> lists;                 // what each facet allows
    std::vector<std::string> values;                             // merged
    std::unordered_map<std::string_view, std::int16_t> numbers;  // of each of `values`
  };
  struct Entity {
    CategoryDef* category;
    std::string name;
    std::string place;
  };

  CatalogDef m_catalog;
  std::deque<DisciplineNode> m_disciplines;
  std::unordered_map<std::string, DisciplineNode*> m_disciplineOfCode;
  std::string m_title;
  std::size_t m_specifications = 0;
  std::map<std::string, Declared> m_properties;  // by base name
  std::vector<std::string> m_order;              // base names in the order first met
  std::vector<FacetUse> m_uses;
  std::vector<Entity> m_entities;
  std::unordered_set<std::string> m_propertiesOfSpecification;  // the base names of the one being read
  std::set<std::string> m_standardCodes;                        // claimed by a category
  std::vector<std::string> m_report;
};

}  // namespace

IdsImport ImportIds(std::string_view document) {
  Importer importer;
  const XmlElement root =
      ReadXmlTree(document, [&importer](const std::vector<XmlElement*>& path) { return importer.Ended(path); });
  return importer.Run(root);
}

}  // namespace pevo::catalog::interchange
