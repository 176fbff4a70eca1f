/*
 * Writes a catalogue as IDS XML in one pass. Run writes the title, then walks the categories; each
 * one that is in the chosen sub-tree and has properties becomes a specification, and each property
 * use in it a requirement. Uses name their properties by text, which is looked up in an index
 * built by the constructor. Output leaves as it is made, so a refusal can come after part of the
 * document was written. Each Open is paired with a Close in nesting order, except for the two
 * outermost elements, which are left to Finish.
 */
#include "tools/pevo-catalog/interchange/ids/IdsExport.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "tools/pevo-catalog/authoring/SourceError.h"
#include "tools/pevo-catalog/interchange/ids/IdsVocabulary.h"
#include "tools/pevo-catalog/interchange/ids/XmlWriter.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"

namespace pevo::catalog::interchange {
namespace {

using authoring::CatalogDef;
using authoring::CategoryDef;
using authoring::PropertyDef;
using authoring::PropertyUseDef;
using authoring::ValueDef;

// True when `path` is `root` or lies below it.
bool InSubtree(const std::string& path, const std::string& root) {
  // The character after the root must be the separator: "HVAC/AIR" holds "HVAC/AIR/DUCT" but not
  // "HVAC/AIRCON". The size test comes first so that the index stays inside `path`.
  return path == root ||
         (path.size() > root.size() && path.starts_with(root) && path[root.size()] == kCodePathSeparator);
}

// The name IFC files hold the property by: its mapped name (its name outside
// the platform), else its key, else its name, else its id.
const std::string& BaseNameOf(const PropertyDef& property) {
  // An empty mapped name counts as none. The import sets mapped name, key and name all to the base
  // name it read, so an imported property is written back under the same one.
  if (property.mapping.mappedName && !property.mapping.mappedName->empty()) return *property.mapping.mappedName;
  if (property.key) return *property.key;
  if (property.name && !property.name->empty()) return *property.name;
  return property.ReferenceName();
}

// Good for one Run: the writer and the counts carry on from where they stand. It holds references
// to the catalogue and settings and pointers into the catalogue's properties, so neither may
// change or go away meanwhile.
class Exporter {
public:
  Exporter(const CatalogDef& catalog, const IdsSettings& settings, std::ostream& out)
      : m_catalog(catalog), m_settings(settings), m_xml(out) {
    // emplace keeps the first property when two share a reference name.
    for (const PropertyDef& property : catalog.properties) m_properties.emplace(property.ReferenceName(), &property);
  }

  IdsExportCounts Run() {
    // True from the start when no sub-tree was asked for, so the message below reads the category
    // only when there is one.
    bool rootFound = !m_settings.category;
    m_xml.Open("ids:ids", {{"xmlns:ids", kIdsNamespace},
                           {"xmlns:xs", kXmlSchemaNamespace},
                           {"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"},
                           {"xsi:schemaLocation",
                            "http://standards.buildingsmart.org/IDS "
                            "http://standards.buildingsmart.org/IDS/1.0/ids.xsd"}});
    m_xml.Open("ids:info");
    Text("the title", [&] { m_xml.TextElement("ids:title", m_settings.title); });
    m_xml.Close();
    m_xml.Open("ids:specifications");
    ForEachCategory(m_catalog, [&](const CategoryVisit& visit) {
      if (m_settings.category && !InSubtree(visit.codePath, *m_settings.category)) return;
      // Set before the next test, so that a category which exists but uses no properties is
      // refused for that, and not as a code path nobody has.
      rootFound = true;
      if (visit.repeated || visit.category.properties.empty()) return;
      Text("category " + visit.codePath, [&] { Specification(visit); });
    });
    if (!rootFound) throw Failure(FailureKind::NotFound, "no category has the code path " + *m_settings.category);
    if (m_counts.specifications == 0) {
      throw SourceError(m_settings.category ? "category " + *m_settings.category : std::string(),
                        "no category uses properties, and an IDS file holds one specification at least");
    }
    m_xml.Finish();
    return m_counts;
  }

private:
  // Runs `write`; a text it cannot write is refused with `place`.
  template <typename Write>
  void Text(const std::string& place, Write write) {
    // The writer knows only the text, not whose it is; the place is added here. A SourceError
    // thrown inside `write`, such as that of an undefined property, already names its category and
    // passes through.
    try {
      write();
    } catch (const XmlTextError& error) {
      throw SourceError(place, error.what());
    }
  }

  void SimpleValue(std::string_view element, std::string_view value) {
    m_xml.Open(element);
    m_xml.TextElement("ids:simpleValue", value);
    m_xml.Close();
  }

  void Specification(const CategoryVisit& visit) {
    const CategoryDef& category = visit.category;
    const std::string name = category.name && !category.name->empty() ? *category.name : visit.codePath;
    // The identifier is the code path because the import builds its tree of categories from it.
    m_xml.Open("ids:specification", {{"name", name},
                                     {"ifcVersion", m_settings.ifcVersion},
                                     {"identifier", visit.codePath},
                                     {"description", category.description}});
    // In IDS these bounds make the specification conditional: a model with no matching element
    // passes, and any number may match.
    m_xml.Open("ids:applicability", {{"minOccurs", "0"}, {"maxOccurs", "unbounded"}});
    // An element has to match every facet of the applicability, so an entity narrows the
    // classification below.
    if (const auto entity = IfcEntityOf(category.mapping.mappedName)) {
      m_xml.Open("ids:entity");
      SimpleValue("ids:name", *entity);
      m_xml.Close();
    }
    m_xml.Open("ids:classification");
    SimpleValue("ids:value", category.mapping.standardCode.value_or(visit.codePath));
    SimpleValue("ids:system", m_settings.classificationSystem);
    m_xml.Close();
    m_xml.Close();
    m_xml.Open("ids:requirements");
    for (const PropertyUseDef& use : category.properties) Requirement(use, visit.codePath);
    m_xml.Close();
    m_xml.Close();
    ++m_counts.specifications;
  }

  void Requirement(const PropertyUseDef& use, const std::string& categoryPath) {
    const auto found = m_properties.find(use.property);
    if (found == m_properties.end())
      throw SourceError("category " + categoryPath, "property " + use.property + " is not defined");
    const PropertyDef& property = *found->second;
    const std::optional<std::string_view> dataType = IfcDataTypeOf(property.parameterType);
    m_xml.Open("ids:property", {{"dataType", dataType}, {"cardinality", CardinalityOf(use)}});
    SimpleValue("ids:propertySet", m_settings.propertySets.SetOf(property.group));
    SimpleValue("ids:baseName", BaseNameOf(property));
    const std::vector<const ValueDef*> values = AllowedValues(property, use);
    // Without a list no restriction is written, and the requirement leaves the value open.
    if (!values.empty()) {
      m_xml.Open("ids:value");
      m_xml.Open("xs:restriction", {{"base", "xs:string"}});
      for (const ValueDef* value : values) m_xml.EmptyElement("xs:enumeration", {{"value", value->text}});
      m_xml.Close();
      m_xml.Close();
    }
    m_xml.Close();
    ++m_counts.requirements;
  }

  // The values a use allows: those it narrows the list to, else them all;
  // none for a property without a value list.
  static std::vector<const ValueDef*> AllowedValues(const PropertyDef& property, const PropertyUseDef& use) {
    std::vector<const ValueDef*> values;
    // Walks the property's list, not the use's, so the values keep the property's order: for 1
    // "A", 2 "B", 3 "C" and allowed 3, 1 the result is "A", "C". The pointers are into `property`.
    for (const ValueDef& value : property.values) {
      if (use.allowed.empty() || std::find(use.allowed.begin(), use.allowed.end(), value.number) != use.allowed.end())
        values.push_back(&value);
    }
    return values;
  }

  const CatalogDef& m_catalog;
  const IdsSettings& m_settings;
  XmlWriter m_xml;
  std::map<std::string, const PropertyDef*> m_properties;  // by reference name
  // Raised after each item is written; no specification at the end of the walk is what makes Run
  // refuse.
  IdsExportCounts m_counts;
};

}  // namespace

IdsExportCounts ExportIds(const authoring::CatalogDef& catalog, const IdsSettings& settings, std::ostream& out) {
  return Exporter(catalog, settings, out).Run();
}

}  // namespace pevo::catalog::interchange
