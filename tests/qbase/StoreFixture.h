#pragma once
// Shared helpers of the store tests: scratch catalogue directories, small
// catalogues that use every class and type, and connections on them.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/qbase/CQbase.h"
#include "platform/qbase/files/PublishStore.h"
#include "platform/qbase/files/ReadStore.h"
#include "platform/qbase/files/VerifyStore.h"
#include "schema/StoreLayout.h"
#include "tests/support/ScratchDirectory.h"

namespace qbase::test {

using pevo::schema::CatalogDictionary;
using pevo::schema::EmptyCatalogContent;
using pevo::schema::kCategoryRecords;
using pevo::schema::kMappingRecords;
using pevo::schema::kPropertyRecords;
using pevo::test::ScratchDirectory;

// The whole-store operations on a catalogue, as the builder calls them:
// Publish and Read fail the test when the store fails; Verify gives the
// problems' messages; ReadStatus what ReadStore says.
void Publish(const std::filesystem::path& directory, const StoreContent& content);
ReadBack Read(const std::filesystem::path& directory);
Status ReadStatus(const std::filesystem::path& directory);
std::vector<std::string> Verify(const std::filesystem::path& directory);

// Record builders.
StoreRecord Record(std::string recordClass, std::wstring id,
                   std::vector<std::pair<short, AttributeValue>> attributes = {});

// A small catalogue with every class, every value type and the layouts of
// the catalogue's byte arrays; texts outside the BMP, empty values and
// absent attributes included.
StoreContent SampleContent();

// The sample with one more unit: another catalogue, whose files carry
// another generation and fingerprint.
StoreContent OtherSampleContent();

// The paths of a catalogue directory's files.
std::wstring DdqPath(const std::filesystem::path& directory);
std::wstring CategoryPath(const std::filesystem::path& directory);
std::wstring PropertyPath(const std::filesystem::path& directory);
std::wstring MappingPath(const std::filesystem::path& directory);

// A connection opened and locked on the dictionary and one data file;
// null when that fails.
std::unique_ptr<CQbase> Connect(const std::wstring& ddq, const std::wstring& qpd);

// The whole bytes of a file, and writing them back.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// The object ids a walk yields: fetchFirstMember then fetchNextMember.
std::vector<std::wstring> WalkMembers(CQbase& db, const char* recordClass);

// The current record's object id ("" when there is none).
std::wstring CurrentId(CQbase& db);

// A fixture with the sample catalogue published into its own directory.
class SampleCatalogTest : public ::testing::Test {
protected:
  SampleCatalogTest();
  ScratchDirectory m_dir;
  StoreContent m_content;
};

}  // namespace qbase::test
