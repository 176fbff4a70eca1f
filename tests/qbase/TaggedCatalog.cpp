/*
 * Builds small catalogues whose record count and attribute values both follow from one number, and
 * reads that number back through connections. The reading side accepts a class only if its values
 * agree and the count fits them, then requires the same number from all three data files. The 3 +
 * tag rule and the attribute numbers must therefore stay the same on both sides.
 */
#include "tests/qbase/TaggedCatalog.h"

#include <set>
#include <string>

namespace qbase::test {

StoreContent Tagged(short tag) {
  StoreContent c = EmptyCatalogContent();
  for (int i = 0; i < 3 + tag; ++i) {
    const std::wstring n = std::to_wstring(i);
    c[kCategoryRecords].push_back(Record("CAT", L"C" + n, {{1108, tag}}));
    c[kPropertyRecords].push_back(Record("PRT", L"P" + n, {{1101, tag}}));
    c[kMappingRecords].push_back(Record("PMD", L"M" + n, {{1508, L"C" + n}, {1111, tag}}));
  }
  return c;
}

std::optional<short> TagOf(CQbase& db, const char* recordClass, short attribute) {
  std::set<short> tags;
  int records = 0;
  for (bool found = db.fetchFirstMember(recordClass); found; found = db.fetchNextMember(), ++records) {
    short tag = -1;
    if (!db.getShort(attribute, tag)) return std::nullopt;
    tags.insert(tag);
  }
  // Tag 2 needs five records, so four records all tagged 2 give none. The size test comes first
  // because begin() of an empty set must not be dereferenced.
  if (tags.size() != 1 || records != 3 + *tags.begin()) return std::nullopt;
  return *tags.begin();
}

std::optional<short> QueryTag(const std::filesystem::path& dir) {
  const auto category = Connect(DdqPath(dir), CategoryPath(dir));
  const auto property = Connect(DdqPath(dir), PropertyPath(dir));
  const auto mapping = Connect(DdqPath(dir), MappingPath(dir));
  if (!category || !property || !mapping) return std::nullopt;
  const std::optional<short> tag = TagOf(*category, "CAT", 1108);
  if (!tag || TagOf(*property, "PRT", 1101) != tag || TagOf(*mapping, "PMD", 1111) != tag) return std::nullopt;
  return tag;
}

}  // namespace qbase::test
