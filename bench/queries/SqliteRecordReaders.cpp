/*
 * Fills property and category objects from the database, with one prepared statement per question,
 * reused from record to record. SqliteCategoryReader reads a category's own row and mapping, then
 * its children by calling itself, then its properties through the SqlitePropertyReader it holds.
 * Because the recursion runs on the same statements, each list is copied into memory and its
 * statement reset before the next level starts. Lists come back in pos order, and the index in the
 * list becomes the object's order.
 */
#include "bench/queries/SqliteRecordReaders.h"

#include <map>
#include <string>
#include <vector>

#include "interface/IPevoCategoryInfoFactory.h"
#include "platform/dral/StringUtil.h"
#include "schema/AllowedValues.h"
#include "schema/ParameterTypes.h"

namespace pevo::bench {

namespace {

// An owned copy of one category_property row, which stays usable after the statement has moved on.
struct UseRow {
  std::string property;
  std::string allowed;
  bool instance;
  bool visible;
  bool editable;
  bool basic;
};

}  // namespace

// The mapping table holds a property's own record and those of its value codes under the same
// object id; the is_value filters keep the two apart.
SqlitePropertyReader::SqlitePropertyReader(const SqliteConnection& db)
    : m_property(db,
                 "SELECT name, group_name, desc, parameter_type, storage_type, unit_type "
                 "FROM property WHERE id = ?1"),
      m_mapping(db,
                "SELECT mapped_name, standard_code FROM mapping WHERE object_id = ?1 AND is_value = 0 "
                "ORDER BY seq LIMIT 1"),
      m_values(db, "SELECT number, text FROM property_value WHERE property = ?1 ORDER BY pos"),
      m_valueCodes(db,
                   "SELECT standard_code, value_number FROM mapping WHERE object_id = ?1 AND is_value = 1 "
                   "ORDER BY seq") {}

bool SqlitePropertyReader::Read(std::string_view id, IPevoPropertyInfo& property) {
  m_property.Bind(1, id);
  // This row stays current while the other statements run. The reset at the end is reached whether
  // or not the row was found, since SQLite refuses to bind a statement that is still on a row.
  const bool found = m_property.Step();
  if (found) {
    property.SetId(dral::StringUtil::ToWString(id));
    property.SetName(m_property.Text(0));
    property.SetGroupName(m_property.Text(1));
    property.SetDesc(m_property.Text(2));
    property.SetParameterType(m_property.Text(3));
    property.SetStorageType(static_cast<short>(m_property.Int(4)));
    property.SetUnitType(static_cast<short>(m_property.Int(5)));
    if (m_mapping.Bind(1, id).Step()) {
      property.SetMappedId(m_mapping.Text(0));
      property.SetStandardCode(m_mapping.Text(1));
    }
    m_mapping.Reset();
    std::map<int, std::wstring> values;
    // The map sorts by number, so pos matters just for duplicates: the first text of a repeated
    // number stays.
    for (m_values.Bind(1, id); m_values.Step();) values.try_emplace(m_values.Int(0), m_values.Text(1));
    m_values.Reset();
    // Without values the value codes are not even queried, and both lists of the property stay as
    // the factory made them.
    if (!values.empty()) {
      property.SetEnumValueList(std::move(values));
      std::map<std::wstring, int> codes;
      // Keyed by code: two codes of one number both stay, while a repeated code keeps its first
      // number.
      for (m_valueCodes.Bind(1, id); m_valueCodes.Step();) codes.try_emplace(m_valueCodes.Text(0), m_valueCodes.Int(1));
      m_valueCodes.Reset();
      property.SetEnumValueStandardCodeList(std::move(codes));
    }
  }
  m_property.Reset();
  return found;
}

SqliteCategoryReader::SqliteCategoryReader(const SqliteConnection& db)
    : m_category(db,
                 "SELECT code, name, desc, technical_curve, compute_specification FROM category "
                 "WHERE id = ?1"),
      m_mapping(db, "SELECT mapped_name, standard_code FROM mapping WHERE object_id = ?1 ORDER BY seq LIMIT 1"),
      m_children(db, "SELECT child FROM category_child WHERE parent = ?1 ORDER BY pos"),
      m_uses(db,
             "SELECT property, allowed, instance, visible, editable, non_basic FROM category_property "
             "WHERE category = ?1 ORDER BY pos"),
      m_properties(db) {}

// Returns false before setting a field when the id has no row. The order is not set here; the
// caller gives it.
bool SqliteCategoryReader::Read(std::string_view id, IPevoCategoryInfo& category) {
  m_category.Bind(1, id);
  const bool found = m_category.Step();
  if (found) {
    category.SetId(dral::StringUtil::ToWString(id));
    category.SetCode(m_category.Text(0));
    category.SetName(m_category.Text(1));
    category.SetDesc(m_category.Text(2));
    category.SetTechnicalCurve(m_category.Int(3) == 1);
    category.SetComputeSpecification(m_category.Int(4) == 1);
  }
  // Has to come before ReadChildren, which calls Read again and binds this same statement.
  m_category.Reset();
  if (!found) return false;
  if (m_mapping.Bind(1, id).Step()) {
    category.SetMappedId(m_mapping.Text(0));
    category.SetStandardCode(m_mapping.Text(1));
  }
  m_mapping.Reset();
  ReadChildren(id, category);
  ReadProperties(id, category);
  return true;
}

void SqliteCategoryReader::ReadChildren(std::string_view id, IPevoCategoryInfo& category) {
  // Collected first because the recursive Read below runs m_children for the child's own list.
  std::vector<std::string> children;
  for (m_children.Bind(1, id); m_children.Step();) children.emplace_back(m_children.Utf8(0));
  m_children.Reset();
  auto* factory = IPevoCategoryInfoFactory::Get();
  for (std::size_t i = 0; i < children.size(); ++i) {
    auto child = factory->CreateCategoryInfo();
    child->SetOrder(static_cast<int>(i));
    // A child without a row is left out and its order stays unused. The tree must have no cycle,
    // or the recursion would not end.
    if (Read(children[i], *child)) category.AddCategoryInfo(std::move(child));
  }
}

void SqliteCategoryReader::ReadProperties(std::string_view id, IPevoCategoryInfo& category) {
  std::vector<UseRow> uses;
  for (m_uses.Bind(1, id); m_uses.Step();)
    uses.push_back({std::string(m_uses.Utf8(0)), std::string(m_uses.Utf8(1)), m_uses.Int(2) != 0, m_uses.Int(3) != 0,
                    m_uses.Int(4) != 0, m_uses.Int(5) == 0});
  m_uses.Reset();
  auto* factory = IPevoCategoryInfoFactory::Get();
  for (std::size_t i = 0; i < uses.size(); ++i) {
    const auto& use = uses[i];
    auto property = factory->CreatePropertyInfo();
    property->SetOrder(static_cast<int>(i));
    // A use whose property has no row is skipped, which leaves a gap in the orders.
    if (!m_properties.Read(use.property, *property)) continue;
    const auto allowed = schema::ParseAllowedValues(use.allowed);
    // An empty result puts no limit on the values, so the property keeps its full list. Otherwise
    // a copy of the list is narrowed and set back; this needs the values that Read has just filled
    // in.
    if (!allowed.empty()) {
      auto values = property->GetEnumValueList();
      schema::NarrowValueList(values, property->GetDisplayType() == schema::kValueListDisplayType, allowed);
      property->SetEnumValueList(std::move(values));
    }
    // These four flags belong to the use and not to the property: the same property can be
    // editable in one category and fixed in another.
    property->SetIsInstanceParam(use.instance);
    property->SetIsVisibleInPP(use.visible);
    property->SetIsEditableInPP(use.editable);
    property->SetIsBasicProperty(use.basic);
    category.AddPropertyInfo(std::move(property));
  }
}

}  // namespace pevo::bench
