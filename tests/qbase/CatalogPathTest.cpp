// The connections of one query and the catalogue path: the first connection
// of a thread resolves the directory, the ones opened after it while it is
// open read that same directory whatever the path names meanwhile, and a
// publish into that directory is followed there, never through the path.
// POSIX (symlinks).

#include <filesystem>

#include "tests/qbase/StoreFixture.h"

namespace qbase::test {
namespace {

namespace fs = std::filesystem;

// A catalogue whose one record in each data file carries the mark.
StoreContent Marked(short mark) {
  StoreContent c = EmptyCatalogContent();
  c[kCategoryRecords].push_back(Record("CAT", L"C", {{1108, mark}}));
  c[kPropertyRecords].push_back(Record("PRT", L"P", {{1101, mark}}));
  c[kMappingRecords].push_back(Record("PMD", L"M", {{1111, mark}}));
  return c;
}

// The mark of the record of the class on the connection; -1 when it cannot
// be read.
short MarkOf(CQbase& db, const char* recordClass, short attribute) {
  short mark = -1;
  if (!db.fetchFirstMember(recordClass) || !db.getShort(attribute, mark)) return -1;
  return mark;
}

class CatalogPathTest : public ::testing::Test {
protected:
  CatalogPathTest() {
    Publish(m_dir / "A", Marked(1));
    Publish(m_dir / "B", Marked(2));
    PointAt("A");
  }
  void PointAt(const char* target) {
    fs::remove(Link());
    fs::create_directory_symlink(target, Link());
  }
  fs::path Link() const { return m_dir / "current"; }

  ScratchDirectory m_dir;
};

TEST_F(CatalogPathTest, TheConnectionsOfAThreadReadTheDirectoryTheFirstResolved) {
  auto category = Connect(DdqPath(Link()), CategoryPath(Link()));
  ASSERT_TRUE(category);
  PointAt("B");
  auto property = Connect(DdqPath(Link()), PropertyPath(Link()));
  ASSERT_TRUE(property);
  EXPECT_EQ(MarkOf(*category, "CAT", 1108), 1);
  EXPECT_EQ(MarkOf(*property, "PRT", 1101), 1);
  // Once every connection is closed, the next query resolves the path anew.
  category.reset();
  property.reset();
  auto mapping = Connect(DdqPath(Link()), MappingPath(Link()));
  ASSERT_TRUE(mapping);
  EXPECT_EQ(MarkOf(*mapping, "PMD", 1111), 2);
}

TEST_F(CatalogPathTest, APublishIntoTheResolvedDirectoryIsFollowedThereNotThroughThePath) {
  CQbase category;
  ASSERT_TRUE(category.openDatabase(DdqPath(Link()), CategoryPath(Link()), false));
  Publish(m_dir / "A", Marked(3));
  PointAt("B");
  ASSERT_TRUE(category.lockForRead()) << category.lastStatus().message();
  EXPECT_EQ(MarkOf(category, "CAT", 1108), 3);
  // A connection joining it now is bound to the new dictionary as well.
  auto property = Connect(DdqPath(Link()), PropertyPath(Link()));
  ASSERT_TRUE(property);
  EXPECT_EQ(MarkOf(*property, "PRT", 1101), 3);
}

}  // namespace
}  // namespace qbase::test
