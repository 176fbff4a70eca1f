/*
 * Answers each query by opening the database, finding ids with small lookups and handing them to
 * the record readers, which fill objects made by the factory. Where a key may match several rows,
 * the lookup sorts by seq and takes the first, so the record order of the database settles ties. A
 * false result means that no answer was found, while an SQLite error leaves as an exception.
 * Statements are declared after their connection in each method, so they are finalized before it
 * closes.
 */
#include "bench/queries/SqlitePeer.h"

#include <vector>

#include "bench/queries/SqliteRecordReaders.h"
#include "interface/IPevoCategoryInfoFactory.h"
#include "platform/dral/StringUtil.h"

namespace pevo::bench {

namespace {

// NOMUTEX drops the connection's own lock. That is allowed because each connection here is a local
// of one call and so stays on one thread.
constexpr int kReadOnly = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;

// Reads the categories that a discipline names, with their trees.
class DisciplineCategories {
public:
  // Reusable for many disciplines: the list query makes one object and calls Read in its loop, so
  // these statements are prepared once.
  explicit DisciplineCategories(const SqliteConnection& db)
      : m_members(db, "SELECT category FROM discipline_category WHERE discipline = ?1 ORDER BY pos"),
        m_categories(db) {}

  // Numbered: each category's order is its position in the discipline.
  void Read(std::string_view disciplineId, bool numbered, IPevoDisciplineInfo& discipline) {
    // The ids are copied because each view ends with the next Step.
    std::vector<std::string> ids;
    for (m_members.Bind(1, disciplineId); m_members.Step();) ids.emplace_back(m_members.Utf8(0));
    m_members.Reset();
    auto* factory = IPevoCategoryInfoFactory::Get();
    for (std::size_t i = 0; i < ids.size(); ++i) {
      auto category = factory->CreateCategoryInfo();
      // When not numbered, the order stays as the factory made it.
      if (numbered) category->SetOrder(static_cast<int>(i));
      // An id without a category row is skipped but uses up its number: of three ids with the
      // second missing, the others get orders 0 and 2.
      if (m_categories.Read(ids[i], *category)) discipline.AddCategoryInfo(std::move(category));
    }
  }

private:
  SqliteStatement m_members;
  SqliteCategoryReader m_categories;
};

// Fills a discipline from a row of (id, code, name, desc, ord).
void FillDiscipline(const SqliteStatement& row, IPevoDisciplineInfo& discipline) {
  discipline.SetId(row.Text(0));
  discipline.SetCode(row.Text(1));
  discipline.SetName(row.Text(2));
  discipline.SetDesc(row.Text(3));
  discipline.SetOrder(row.Int(4));
}

// The standard code of the first row of a bound lookup, when not empty.
bool FirstCode(SqliteStatement& lookup, std::wstring& code) {
  // NULL and an empty text both read as empty and count as not found; code then keeps what the
  // caller passed in.
  if (!lookup.Step() || lookup.Utf8(0).empty()) return false;
  code = lookup.Text(0);
  return true;
}

}  // namespace

bool SqlitePeer::GetDisciplineInfoList(std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>>& disciplines) const {
  const SqliteConnection db(m_path, kReadOnly);
  disciplines.clear();
  SqliteStatement rows(db, "SELECT id, code, name, desc, ord FROM discipline ORDER BY seq");
  SqliteStatement mapping(db, "SELECT standard_code FROM mapping WHERE object_id = ?1 ORDER BY seq LIMIT 1");
  DisciplineCategories categories(db);
  auto* factory = IPevoCategoryInfoFactory::Get();
  while (rows.Step()) {
    auto discipline = factory->CreateDisciplineInfo();
    FillDiscipline(rows, *discipline);
    if (mapping.Bind(1, rows.Utf8(0)).Step()) discipline->SetStandardCode(mapping.Text(0));
    mapping.Reset();
    // The id can be read again because rows is not stepped until the next turn of the loop.
    categories.Read(rows.Utf8(0), true, *discipline);
    // The key is taken before the discipline is moved away. When two disciplines share a code,
    // try_emplace keeps the one with the lower seq.
    auto code = discipline->GetCode();
    disciplines.try_emplace(std::move(code), std::move(discipline));
  }
  return true;
}

bool SqlitePeer::GetDisciplineInfo(const std::wstring& code, dral::OwnerPtr<IPevoDisciplineInfo>& discipline) const {
  // Made before the lookup, so that on false the caller holds an empty object and not an earlier
  // answer.
  discipline = IPevoCategoryInfoFactory::Get()->CreateDisciplineInfo();
  const SqliteConnection db(m_path, kReadOnly);
  SqliteStatement row(db, "SELECT id, code, name, desc, ord FROM discipline WHERE code = ?1 ORDER BY seq LIMIT 1");
  if (!row.Bind(1, code).Step()) return false;
  FillDiscipline(row, *discipline);
  // Unlike GetDisciplineInfoList, this query sets neither the orders of the top categories nor the
  // discipline's standard code.
  DisciplineCategories(db).Read(row.Utf8(0), false, *discipline);
  return true;
}

bool SqlitePeer::GetCategoryInfo(const std::wstring& id, dral::OwnerPtr<IPevoCategoryInfo>& category) const {
  category = IPevoCategoryInfoFactory::Get()->CreateCategoryInfo();
  const SqliteConnection db(m_path, kReadOnly);
  SqliteCategoryReader reader(db);
  return reader.Read(dral::StringUtil::ToUtf8(id), *category);
}

bool SqlitePeer::GetCategoryInfoByMappedName(const std::wstring& name,
                                             dral::OwnerPtr<IPevoCategoryInfo>& category) const {
  return CategoryByMapping("SELECT object_id FROM mapping WHERE mapped_name = ?1 ORDER BY seq LIMIT 1", name, category);
}

bool SqlitePeer::GetCategoryInfoByStandardCode(const std::wstring& code,
                                               dral::OwnerPtr<IPevoCategoryInfo>& category) const {
  return CategoryByMapping("SELECT object_id FROM mapping WHERE standard_code = ?1 ORDER BY seq LIMIT 1", code,
                           category);
}

// Resolves a key to an object id and reads that object as a category. The sql must take the key as
// ?1 and select the object id as its first column. The first match may belong to a discipline or a
// property; if its id is not in the category table, the answer is false.
bool SqlitePeer::CategoryByMapping(const char* sql, const std::wstring& key,
                                   dral::OwnerPtr<IPevoCategoryInfo>& category) const {
  category = IPevoCategoryInfoFactory::Get()->CreateCategoryInfo();
  const SqliteConnection db(m_path, kReadOnly);
  SqliteStatement mapping(db, sql);
  if (!mapping.Bind(1, key).Step()) return false;
  SqliteCategoryReader reader(db);
  // The id is a view into the mapping row, which stays valid because this statement is not stepped
  // or reset during the read.
  return reader.Read(mapping.Utf8(0), *category);
}

bool SqlitePeer::GetPropertyInfoByStandardCode(const std::wstring& code,
                                               dral::OwnerPtr<IPevoPropertyInfo>& property) const {
  property = IPevoCategoryInfoFactory::Get()->CreatePropertyInfo();
  const SqliteConnection db(m_path, kReadOnly);
  // The row of a value code carries the id of its property, so the code of a single value also
  // leads to the whole property.
  SqliteStatement mapping(db, "SELECT object_id FROM mapping WHERE standard_code = ?1 ORDER BY seq LIMIT 1");
  if (!mapping.Bind(1, code).Step()) return false;
  SqlitePropertyReader reader(db);
  return reader.Read(mapping.Utf8(0), *property);
}

bool SqlitePeer::GetStandardCodeByCategoryGuid(const std::wstring& guid, std::wstring& code) const {
  // An empty guid is answered without opening the database, and code stays unchanged.
  if (guid.empty()) return false;
  const SqliteConnection db(m_path, kReadOnly);
  SqliteStatement lookup(db,
                         "SELECT standard_code FROM mapping WHERE object_id = ?1 AND is_category = 1 "
                         "ORDER BY seq LIMIT 1");
  lookup.Bind(1, guid);
  return FirstCode(lookup, code);
}

bool SqlitePeer::GetStandardCodeByPropertyGuid(const std::wstring& guid, std::wstring& code, int valueNumber) const {
  if (guid.empty()) return false;
  const SqliteConnection db(m_path, kReadOnly);
  // A negative valueNumber asks for the property's own code: -1 binds ?2 = 0, and the number is
  // then ignored. From 0 up it asks for the code of one value: 65541 binds ?2 = 1 and ?3 = 5, as
  // 65541 - 65536 = 5.
  SqliteStatement lookup(db,
                         "SELECT standard_code FROM mapping WHERE object_id = ?1 AND is_category = 0 "
                         "AND is_value = ?2 AND (?2 = 0 OR value_number = ?3) ORDER BY seq LIMIT 1");
  // A value number counts by its low 16 bits, as in the store.
  lookup.Bind(1, guid).Bind(2, valueNumber < 0 ? 0 : 1).Bind(3, static_cast<short>(valueNumber));
  return FirstCode(lookup, code);
}

bool SqlitePeer::GetPevoUnitInformation(std::map<std::wstring, short>& units) const {
  units.clear();
  const SqliteConnection db(m_path, kReadOnly);
  // A text that occurs twice keeps the number of the row with the lower seq.
  SqliteStatement rows(db, "SELECT text, number FROM unit ORDER BY seq");
  while (rows.Step()) units.try_emplace(rows.Text(0), static_cast<short>(rows.Int(1)));
  return true;
}

}  // namespace pevo::bench
