/*
 * Turns a bSDD dictionary into an authoring catalogue and writes that catalogue out as a checked
 * authoring document. Importer first reads properties and classes one by one into m_items, then
 * works only on what it gathered: it links classes into a tree of indexes, decides which top-level
 * classes are disciplines, moves the class definitions into the catalogue, and last settles
 * property types, standard codes and units. Those steps share m_items, m_tree, m_placed and
 * m_catalog, and their order in Run matters. Faults that stop the import are thrown through
 * Refuse, while details the catalogue can't hold are added to m_report and the import goes on.
 */
#include "tools/pevo-catalog/interchange/bsdd/BsddImport.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "schema/CatalogSchema.h"
#include "tools/pevo-catalog/authoring/Diagnostics.h"
#include "tools/pevo-catalog/interchange/ImportedDocument.h"
#include "tools/pevo-catalog/interchange/bsdd/BsddVocabulary.h"
#include "tools/pevo-catalog/interchange/bsdd/ClassTree.h"
#include "tools/pevo-catalog/interchange/bsdd/DictionaryItems.h"
#include "tools/pevo-catalog/interchange/bsdd/DictionaryText.h"
#include "tools/pevo-catalog/authoring/SourceError.h"

namespace pevo::catalog::interchange {
namespace {

using authoring::CatalogDef;
using authoring::CategoryDef;
using authoring::DisciplineDef;
using authoring::PropertyDef;
using authoring::PropertyUseDef;
using authoring::ValueDef;
using nlohmann::json;

// Good for one Run: it moves the catalogue and the report out and releases the dictionary's text
// on the way. The dictionary and the placements are held by reference and must outlive it.
class Importer {
public:
  Importer(DictionaryText& dictionary, const std::vector<DisciplinePlacement>& placements)
      : m_dictionary(dictionary),
        m_top(dictionary.document(), ""),
        m_placements(placements),
        m_items(ModelNamesOf(dictionary.document()), m_report) {}

  BsddCatalog Run() {
    // The value itself is not used. Reading it refuses a version that is not a text and keeps the
    // member out of the unread report below.
    m_top.Text("ModelVersion");
    if (const json* fields = m_top.Object(kCatalogFieldsMember))
      ReadUnitTable(*fields, m_top.PlaceOf(kCatalogFieldsMember));
    const std::string classes = m_items.names().classes;
    m_items.Reserve(m_dictionary.ItemCount("Properties"), m_dictionary.ItemCount(classes));
    // Array is called for its check and to mark the member as read; the items themselves come from
    // ForEachItem. A missing or null member skips the block.
    if (m_top.Array("Properties")) {
      m_dictionary.ForEachItem("Properties", [this](const json& property, std::size_t i) {
        m_items.ReadProperty(property, ItemPlace("Properties", i));
      });
    }
    if (m_top.Array(classes)) {
      m_dictionary.ForEachItem(
          classes, [&](const json& item, std::size_t i) { m_items.ReadClass(item, ItemPlace(classes, i)); });
    }
    // Has to come after every read of a top-level member, since whatever m_top has not been asked
    // for by now is listed as not kept.
    m_top.ReportUnread(m_report);
    m_dictionary.Release();
    LinkClasses();
    // Needs the roots LinkClasses found, and sets isDiscipline, which the next two steps read.
    // SettleMappedNames in turn writes into the class definitions, so it must run before BuildTree
    // moves them away.
    PlaceTopLevelClasses();
    SettleMappedNames();
    BuildTree();
    m_items.ReleaseClasses();  // each class is in the tree now
    m_tree = {};
    // Fills in the unit texts from which BuildUnitTable makes its table, so it must stay ahead of
    // that call.
    SettleProperties();
    ClaimStandardCodes();
    if (!m_unitTableGiven) BuildUnitTable();
    return BsddCatalog{std::move(m_catalog), std::move(m_report)};
  }

private:
  // The unit table a lossless export wrote whole.
  void ReadUnitTable(const json& value, const std::string& place) {
    BsddObject fields(value, place);
    if (const json* units = fields.Array("units")) {
      // Set for an empty array too: a table given with no units stays empty and is not rebuilt
      // from the properties.
      m_unitTableGiven = true;
      for (std::size_t i = 0; i < units->size(); ++i) {
        BsddObject unit((*units)[i], ItemPlace(fields.PlaceOf("units"), i));
        authoring::UnitDef def;
        def.text = unit.RequiredText("text");
        const std::optional<std::int16_t> number = unit.Short("number");
        // Short gives nothing for a missing or null number; a number of 0 passes.
        if (!number) Refuse(unit.PlaceOf("number"), "required");
        def.number = *number;
        unit.ReportUnread(m_report);
        m_catalog.units.push_back(std::move(def));
      }
    }
    fields.ReportUnread(m_report);
  }

  // The tree of the classes, refused where a parent is missing or classes
  // are their own ancestors.
  void LinkClasses() {
    // Each entry points at the parent code inside its class, so the classes must not be moved or
    // resized until the call below returns. Indexes in the resulting tree are positions in
    // m_items.classes().
    std::vector<ClassParent> parents;
    parents.reserve(m_items.classes().size());
    for (const ImportedClass& imported : m_items.classes()) {
      parents.push_back(ClassParent{imported.code, imported.parentCode ? &*imported.parentCode : nullptr,
                                    imported.def->place});
    }
    m_tree = interchange::LinkClasses(parents, m_items.names().parentCode,
                                      [this](const std::string& code) { return m_items.IsOtherType(code); });
  }

  // A class's one IFC entity, when no other class names it, is its mapped
  // name; the rest are listed.
  void SettleMappedNames() {
    // How often each entity is named over all classes, disciplines included. A class that repeats
    // a name counts twice.
    std::map<std::string, std::size_t> namedBy;
    for (const ImportedClass& imported : m_items.classes()) {
      for (const std::string& name : imported.ifcNames) ++namedBy[name];
    }
    for (ImportedClass& imported : m_items.classes()) {
      const std::string place = MemberPlace(imported.def->place, "RelatedIfcEntityNamesList");
      // If A names only IfcWall and B names only IfcDoor, each gets its name. If C names IfcDoor
      // as well, the count for IfcDoor is 2, so neither B nor C gets it and both are reported. A
      // class naming two entities gets neither, even when no other class names them.
      const bool mapped = !imported.isDiscipline && !imported.mappedNameFromCatalogFields &&
                          imported.ifcNames.size() == 1 && namedBy[imported.ifcNames.front()] == 1;
      if (mapped) {
        imported.def->mapping.mappedName = imported.ifcNames.front();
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
      // The emplace fails when the class already has a place, whether in another discipline or
      // earlier in the same list, and the message then names both places.
      if (const auto [at, added] = placedAt.emplace(index, where); !added) {
        Refuse("the discipline map's " + where,
               "class " + Quoted(m_items.classes()[index].code) + " is placed by " + at->second + " already");
      }
      m_placed[placement].push_back(index);
    };
    m_placed.resize(m_placements.size());
    for (std::size_t p = 0; p < m_placements.size(); ++p) {
      const DisciplinePlacement& placement = m_placements[p];
      for (std::size_t i = 0; i < placement.classes.size(); ++i) {
        const std::optional<std::size_t> found = m_items.ClassOfCode(placement.classes[i]);
        // A code that exists but belongs to a class with a parent is refused just like an unknown
        // one, as only whole top-level branches can be placed.
        if (!found || m_items.classes()[*found].parentCode) {
          Refuse("the discipline map's " + placement.classPlaces[i],
                 "no top-level class has code " + Quoted(placement.classes[i]));
        }
        place(*found, p, placement.classPlaces[i]);
      }
    }
    // The first placement marked as rest takes the leftovers; end() means the map has none.
    const auto rest = std::find_if(m_placements.begin(), m_placements.end(),
                                   [](const DisciplinePlacement& placement) { return placement.rest; });
    // Runs after all explicit placements, so rest gets just the roots no list named, behind any
    // classes its own discipline lists. Without a rest placement each leftover root becomes a
    // discipline.
    for (std::size_t root : m_tree.roots) {
      if (placedAt.contains(root)) continue;
      if (rest == m_placements.end()) {
        m_items.classes()[root].isDiscipline = true;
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
      discipline.categories.reserve(m_placed[p].size());
      for (std::size_t index : m_placed[p]) discipline.categories.push_back(BuildCategory(index, 1));
      // No order is passed on, so a discipline of the map is numbered by its position.
      AddDiscipline(std::move(discipline), std::nullopt, false);
    }
    for (std::size_t root : m_tree.roots) {
      ImportedClass& imported = m_items.classes()[root];
      if (!imported.isDiscipline) continue;
      CategoryDef& fields = *imported.def;
      DisciplineDef discipline;
      discipline.id = fields.id;
      // The code falls back to the class's bSDD code and the name to the code, so a class with
      // code "A1" and neither field set gives a discipline with code and name "A1".
      discipline.code = fields.code.value_or(imported.code);
      discipline.name = fields.name.value_or(discipline.code);
      discipline.description = fields.description;
      discipline.mapping.standardCode = fields.mapping.standardCode;
      discipline.place = fields.place;
      // A discipline has no room for a category's properties, curve, specification or mapped name.
      // They are reported here because the definition is dropped when the classes are released.
      for (const PropertyUseDef& use : fields.properties) {
        m_report.push_back(use.place + ": not kept (a top-level class is a discipline, which has no properties)");
      }
      if (fields.technicalCurve || fields.computeSpecification || fields.mapping.mappedName) {
        m_report.push_back(fields.place + ": the category fields of a discipline are not kept");
      }
      discipline.categories.reserve(m_tree.children[root].size());
      for (std::size_t child : m_tree.children[root]) discipline.categories.push_back(BuildCategory(child, 1));
      AddDiscipline(std::move(discipline), imported.order, imported.orderAbsent);
    }
  }

  // Adds the discipline, ordered as `order` says, else by its position.
  void AddDiscipline(DisciplineDef discipline, std::optional<std::int16_t> order, bool orderAbsent) {
    // Positions count from 1 over all disciplines added so far: after two from the map, a class
    // without an order gets 3. An order marked as absent stays empty instead of being numbered,
    // and a position past 32767 is not written because it would not fit the 16-bit field.
    const std::size_t position = m_catalog.disciplines.size() + 1;
    if (order || orderAbsent) {
      discipline.order = order;
    } else if (position <= 32767) {
      discipline.order = static_cast<std::int16_t>(position);
    }
    m_catalog.disciplines.push_back(std::move(discipline));
  }

  // Builds the category of one class with its whole subtree, by recursion over m_tree.children.
  // The children are found by index, so they stay reachable after the definition is moved out. The
  // depth check comes before the move and also bounds the recursion; a class directly under a
  // discipline has depth 1. Each class may be built only once, as its definition is gone
  // afterwards.
  CategoryDef BuildCategory(std::size_t index, std::size_t depth) {
    ImportedClass& imported = m_items.classes()[index];
    if (depth > schema::kMaxCategoryDepth) {
      Refuse(imported.def->place, "nested deeper than 128 levels below its top-level class");
    }
    CategoryDef category = std::move(*imported.def);
    imported.def.reset();  // in the tree now
    category.categories.reserve(m_tree.children[index].size());
    for (std::size_t child : m_tree.children[index]) category.categories.push_back(BuildCategory(child, depth + 1));
    return category;
  }

  // Each property's parameter and storage types, once every class has
  // added the values it narrows to.
  void SettleProperties() {
    for (ImportedProperty& property : m_items.properties()) {
      PropertyDef& def = property.def;
      const KnownUnit* unit = property.unitCode ? FindUnitByCode(*property.unitCode) : nullptr;
      // A type the dictionary gave, or marked as absent, is taken as it stands. Only otherwise is
      // it derived from the data type, the unit and whether the property has values, which is why
      // all classes must have been read first.
      if (property.parameterType || property.parameterTypeAbsent) {
        def.parameterType = property.parameterType;
      } else if (const auto type = ParameterTypeOf(property.dataType, unit, !def.values.empty())) {
        def.parameterType = std::string(*type);
      } else {
        Refuse(MemberPlace(def.place, "DataType"), Quoted(*property.dataType) + " is no bSDD data type");
      }
      def.storageType = property.storageType;
      // Derived from the parameter type settled just above, so the order of the two matters. With
      // no parameter type the lookup gets an empty text.
      if (!property.storageType && !property.storageTypeAbsent)
        def.storageType = StorageTypeOf(def.parameterType.value_or(""));
      // A unit number already present wins, and the text is then left unset.
      if (property.unitCode && !def.unitType.number) def.unitType.unitText = UnitText(*property.unitCode);
      m_catalog.properties.push_back(std::move(def));
    }
  }

  // A standard code belongs to one item of the catalogue: the first to
  // claim it (categories before properties, properties before values)
  // keeps it.
  void ClaimStandardCodes() {
    // Each code, and the place, of the item that claimed it first: both
    // held by that item, whose code is kept.
    std::map<std::string_view, authoring::PlaceRef> claims;
    // Codes of disciplines, categories, properties and values share one set of claims, so a
    // property loses its code to a category that has the same one.
    const auto claim = [&](std::optional<std::string>& standardCode, authoring::PlaceRef place) {
      if (!standardCode) return;
      if (const auto [at, added] = claims.emplace(*standardCode, place); !added) {
        m_report.push_back(place.Text() + ": standard code " + Quoted(*standardCode) + " not kept (that of " +
                           at->second.Text() + ")");
        standardCode.reset();
      }
    };
    // A stack instead of recursion. Children are pushed in reverse so that they pop in document
    // order: for A with child A1, then B, the claims go A, A1, B, and the earlier item keeps a
    // shared code. The pointers hold because no category list changes size during the walk.
    std::vector<CategoryDef*> pending;
    for (DisciplineDef& discipline : m_catalog.disciplines) {
      claim(discipline.mapping.standardCode, discipline.place);
      for (auto it = discipline.categories.rbegin(); it != discipline.categories.rend(); ++it) pending.push_back(&*it);
      while (!pending.empty()) {
        CategoryDef* category = pending.back();
        pending.pop_back();
        claim(category->mapping.standardCode, category->place);
        for (auto it = category->categories.rbegin(); it != category->categories.rend(); ++it) pending.push_back(&*it);
      }
    }
    for (PropertyDef& property : m_catalog.properties) claim(property.mapping.standardCode, property.place);
    for (PropertyDef& property : m_catalog.properties) {
      for (ValueDef& value : property.values) claim(value.mapping.standardCode, value.place);
    }
  }

  // The text of a property's unit: the code itself where the unit table
  // given has a unit of that text, else the text of the known unit.
  std::string UnitText(const std::string& code) const {
    // When no table was given, units is still empty here and the known unit's text is used.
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

  DictionaryText& m_dictionary;
  BsddObject m_top;
  const std::vector<DisciplinePlacement>& m_placements;
  // Declared before m_items, whose constructor is handed this list; members are built in order of
  // declaration.
  NotKeptList m_report;
  DictionaryItems m_items;
  std::vector<std::vector<std::size_t>> m_placed;  // for each placement, the classes it takes
  CatalogDef m_catalog;
  bool m_unitTableGiven = false;
  ClassTree m_tree;
};

}  // namespace

// The dictionary is taken by value, so it lives in this call for as long as the Importer refers to
// it.
BsddCatalog ReadBsdd(DictionaryText dictionary, const std::vector<DisciplinePlacement>& placements) {
  return Importer(dictionary, placements).Run();
}

void WriteBsddDocument(authoring::CatalogDef&& catalog, const TextSink& write) {
  Diagnostics check;
  // The sink has received the whole document before any error is thrown, so a caller must discard
  // what it wrote if this function throws.
  WriteImportedDocument(std::move(catalog), write, &check);
  try {
    check.ThrowIfErrors();
  } catch (const SourceError& refusal) {
    throw SourceError(std::string("the imported catalogue is refused: ") + refusal.what());
  }
}

BsddImport ImportBsdd(const nlohmann::json& dictionary, const std::vector<DisciplinePlacement>& placements) {
  // Goes through text so that a document in memory is read by the same path as a dictionary given
  // as text. dump throws on strings that are not valid UTF-8.
  BsddCatalog read = ReadBsdd(DictionaryText(dictionary.dump(), "the dictionary"), placements);
  std::string text;
  // Pieces are joined first and parsed once the check has passed; a refused catalogue gives no
  // result at all.
  WriteBsddDocument(std::move(read.catalog), [&text](std::string_view piece) { text += piece; });
  return BsddImport{json::parse(text), std::move(read.notKept)};
}

}  // namespace pevo::catalog::interchange
