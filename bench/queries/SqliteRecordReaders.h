#pragma once
// Readers of the SQLite peer that fill record objects made by the factory:
// a property with its values and their standard codes, and a category with
// its whole sub-tree and its properties, as the store readers fill them.

#include <string_view>

#include "bench/queries/SqliteHandles.h"
#include "interface/IPevoCategoryInfo.h"
#include "interface/IPevoPropertyInfo.h"

namespace pevo::bench {

class SqlitePropertyReader {
public:
  explicit SqlitePropertyReader(const SqliteConnection& db);
  // false when there is no property with this id.
  bool Read(std::string_view id, IPevoPropertyInfo& property);

private:
  SqliteStatement m_property;
  SqliteStatement m_mapping;
  SqliteStatement m_values;
  SqliteStatement m_valueCodes;
};

class SqliteCategoryReader {
public:
  explicit SqliteCategoryReader(const SqliteConnection& db);
  // false when there is no category with this id.
  bool Read(std::string_view id, IPevoCategoryInfo& category);

private:
  void ReadChildren(std::string_view id, IPevoCategoryInfo& category);
  void ReadProperties(std::string_view id, IPevoCategoryInfo& category);

  SqliteStatement m_category;
  SqliteStatement m_mapping;
  SqliteStatement m_children;
  SqliteStatement m_uses;
  SqlitePropertyReader m_properties;
};

}  // namespace pevo::bench
