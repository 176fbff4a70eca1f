// A catalogue whose property records carry their codes answers every query
// exactly as the same catalogue written by a writer that carries none (an
// older catalogue, whose dictionary lacks them) and as one that carries them
// in every other property record: every key of the nine operations, over
// the sample catalogue and a generated one, each answer compared whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Db/PevoCategoryInfoAndPropInfo/AddinEntry.h"
#include "bench/queries/AnswerText.h"
#include "bench/queries/CatalogGenerator.h"
#include "bench/queries/StoreContent.h"
#include "interface/IPevoCategoryInfoFactory.h"
#include "interface/PevoCategoryInfoFilePath.h"
#include "interface/PevoLastStatus.h"
#include "platform/dral/StringUtil.h"
#include "schema/CatalogSchema.h"
#include "tests/query/QueryFixture.h"
#include "tests/support/ScratchDirectory.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"

namespace pevo::test {
namespace {

// One call's answer: its result, the kind of its status, and the whole
// record it left in the out-argument.
struct Answer {
  bool result = false;
  PevoStatusKind kind = PevoStatusKind::Found;
  std::wstring text;
  bool operator==(const Answer&) const = default;
};

// A call of one operation with one key, against the catalogue the library
// is pointed at.
using Query = std::function<Answer(IPevoCategoryInfoUtils&)>;
struct NamedQuery {
  std::string operation;
  std::string key;
  Query ask;
};

template <class Out, class Call>
Answer Ask(Call call) {
  Out out{};
  const bool result = call(out);
  bench::AnswerText text;
  text(out);
  return {result, PevoLastStatusKind(), text.text()};
}

template <class T>
const T* ValueOf(const qbase::StoreRecord& record, short attribute) {
  for (const auto& [number, value] : record.attributes)
    if (number == attribute) return std::get_if<T>(&value);
  return nullptr;
}

// Every key that the records of content give each of the nine operations
// (and a key that none has), with a name for a failure message.
std::vector<NamedQuery> EveryQuery(const qbase::StoreContent& content) {
  std::set<std::wstring> disciplines{L"no such key"}, categories{L"no such key"}, names{L"no such key"},
      codes{L"no such key"};
  // Each mapped object with its own value numbers, the object itself (-1)
  // and a number it has no value of.
  std::map<std::wstring, std::set<int>> objects{{L"no such key", {-1}}};
  for (const auto& records : content) {
    for (const qbase::StoreRecord& record : records) {
      if (record.recordClass == schema::kDisciplineClass) {
        if (const auto* code = ValueOf<std::wstring>(record, schema::kAttrCode)) disciplines.insert(*code);
      } else if (record.recordClass == schema::kCategoryClass) {
        categories.insert(record.objectId);
      } else if (record.recordClass == schema::kMappingClass) {
        if (const auto* name = ValueOf<std::wstring>(record, schema::kAttrMappedName)) names.insert(*name);
        if (const auto* code = ValueOf<std::wstring>(record, schema::kAttrStandardCode)) codes.insert(*code);
        if (const auto* object = ValueOf<std::wstring>(record, schema::kAttrMappedObject)) {
          std::set<int>& numbers = objects[*object];
          numbers.insert({-1, 32767});
          if (const auto* number = ValueOf<short>(record, schema::kAttrValueNumber)) numbers.insert(*number);
        }
      }
    }
  }
  using Category = dral::OwnerPtr<IPevoCategoryInfo>;
  std::vector<NamedQuery> queries;
  const auto add = [&queries](const char* name, const std::wstring& key, Query query) {
    queries.push_back({name, dral::StringUtil::ToUtf8(key), std::move(query)});
  };
  add("GetDisciplineInfoList", L"", [](IPevoCategoryInfoUtils& s) {
    return Ask<std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>>>(
        [&](auto& out) { return s.GetDisciplineInfoList(out); });
  });
  add("GetPevoUnitInformation", L"", [](IPevoCategoryInfoUtils& s) {
    return Ask<std::map<std::wstring, short>>([&](auto& out) { return s.GetPevoUnitInformation(out); });
  });
  for (const std::wstring& code : disciplines)
    add("GetDisciplineInfo", code, [code](IPevoCategoryInfoUtils& s) {
      return Ask<dral::OwnerPtr<IPevoDisciplineInfo>>([&](auto& out) { return s.GetDisciplineInfo(code, out); });
    });
  for (const std::wstring& id : categories)
    add("GetCategoryInfo", id, [id](IPevoCategoryInfoUtils& s) {
      return Ask<Category>([&](auto& out) { return s.GetCategoryInfo(id, out); });
    });
  for (const std::wstring& name : names)
    add("GetCategoryInfoByMappedName", name, [name](IPevoCategoryInfoUtils& s) {
      return Ask<Category>([&](auto& out) { return s.GetCategoryInfoByMappedName(name, out); });
    });
  for (const std::wstring& code : codes) {
    add("GetCategoryInfoByStandardCode", code, [code](IPevoCategoryInfoUtils& s) {
      return Ask<Category>([&](auto& out) { return s.GetCategoryInfoByStandardCode(code, out); });
    });
    add("GetPropertyInfoByStandardCode", code, [code](IPevoCategoryInfoUtils& s) {
      return Ask<dral::OwnerPtr<IPevoPropertyInfo>>(
          [&](auto& out) { return s.GetPropertyInfoByStandardCode(code, out); });
    });
  }
  for (const auto& [guid, numbers] : objects) {
    add("GetStandardCodeByCategoryGuid", guid, [guid](IPevoCategoryInfoUtils& s) {
      return Ask<std::wstring>([&](auto& out) { return s.GetStandardCodeByCategoryGuid(guid, out); });
    });
    for (const int number : numbers)
      add("GetStandardCodeByPropertyGuid", guid + L" " + std::to_wstring(number),
          [guid, number](IPevoCategoryInfoUtils& s) {
            return Ask<std::wstring>([&](auto& out) { return s.GetStandardCodeByPropertyGuid(guid, out, number); });
          });
  }
  return queries;
}

// The answers to every query of content, published as `writer` writes it.
std::vector<Answer> AnswersAs(CatalogWriter writer, const qbase::StoreContent& content,
                              const std::vector<NamedQuery>& queries) {
  const ScratchDirectory directory;
  PublishAs(writer, directory.path(), content);
  PevoCategoryInfoFilePath::SetCatalogDirectory(directory.path().wstring());
  const dral::OwnerPtr<IPevoCategoryInfoUtils> service = IPevoCategoryInfoFactory::Get()->CreateCategoryInfoUtils();
  std::vector<Answer> answers;
  answers.reserve(queries.size());
  for (const NamedQuery& query : queries) answers.push_back(query.ask(*service));
  PevoCategoryInfoFilePath::SetCatalogDirectory(L"");
  return answers;
}

void ExpectSameAnswers(const qbase::StoreContent& content) {
  InitializeAddin();  // as a host does; it also keeps the add-in linked
  ASSERT_NE(IPevoCategoryInfoFactory::Get(), nullptr) << "the add-in published no factory";
  const auto queries = EveryQuery(content);
  const std::vector<Answer> carried = AnswersAs(CatalogWriter::Builder, content, queries);
  // Every operation finds something, so that the comparison covers answers.
  std::map<std::string, std::size_t> found;
  for (std::size_t i = 0; i < queries.size(); ++i) found[queries[i].operation] += carried[i].result ? 1u : 0u;
  EXPECT_EQ(found.size(), 9u);
  for (const auto& [operation, count] : found) EXPECT_GT(count, 0u) << operation;
  for (const CatalogWriter writer : {CatalogWriter::Older, CatalogWriter::Mixed}) {
    const std::vector<Answer> other = AnswersAs(writer, content, queries);
    ASSERT_EQ(other.size(), carried.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < queries.size() && differing < 5; ++i) {
      if (other[i] == carried[i]) continue;
      ++differing;
      ADD_FAILURE() << "writer " << static_cast<int>(writer) << ", " << queries[i].operation << " " << queries[i].key
                    << ": result " << other[i].result << " for " << carried[i].result << "\n"
                    << dral::StringUtil::ToUtf8(other[i].text) << "\nfor\n"
                    << dral::StringUtil::ToUtf8(carried[i].text);
    }
  }
}

TEST(CarriedCodes, TheSampleAnswersAlikeWithAndWithoutThem) {
  std::ifstream in(PEVO_SAMPLE_CATALOG_SOURCE, std::ios::binary);
  ASSERT_TRUE(in) << PEVO_SAMPLE_CATALOG_SOURCE;
  const nlohmann::json authoring = nlohmann::json::parse(in);
  ExpectSameAnswers(catalog::CompileRecordSource(catalog::CompileAuthoringSource(authoring)));
}

TEST(CarriedCodes, AGeneratedCatalogAnswersAlikeWithAndWithoutThem) {
  ExpectSameAnswers(bench::ToStoreContent(bench::GenerateCatalog(120, 0x5EED)));
}

}  // namespace
}  // namespace pevo::test
