// The cost of one lookup through the factory, as a C++ host makes it: the
// C++ side of the Python module's benchmark (module_calls.py), which makes
// the same lookups from Python in the same run.
//
// Usage: pevo-host-calls CATALOG_DIR ITERATIONS
// Prints one line per lookup, "NAME NANOSECONDS" (the best of five rounds
// of ITERATIONS calls, per call).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Db/PevoCategoryInfoAndPropInfo/AddinEntry.h"
#include "interface/IPevoCategoryInfoFactory.h"
#include "interface/PevoCategoryInfoFilePath.h"
#include "platform/dral/StringUtil.h"

namespace {

using Lookup = std::function<bool()>;

// What a host that shows every field of a record reads of it: each text
// and value, as the module copies them out for Python.
std::size_t ReadWhole(const pevo::IPevoPropertyInfo& property) {
  std::size_t read = property.GetId().size() + property.GetName().size() + property.GetGroupName().size() +
                     property.GetDesc().size() + property.GetStandardCode().size() + property.GetMappedId().size();
  read += static_cast<std::size_t>(property.GetStorageType() + property.GetUnitType() + property.GetDisplayType());
  for (const auto& [number, text] : property.GetEnumValueList()) read += text.size();
  for (const auto& [code, number] : property.GetEnumValueStandardCodeList()) read += code.size();
  return read;
}

std::size_t ReadWhole(const std::map<std::wstring, const pevo::IPevoCategoryInfo*>& categories) {
  std::size_t read = 0;
  for (const auto& [id, category] : categories) {
    read += category->GetId().size() + category->GetCode().size() + category->GetName().size() +
            category->GetDesc().size() + category->GetStandardCode().size() + category->GetMappedId().size();
    for (const auto& [propertyId, property] : category->GetPropertyInfoList()) read += ReadWhole(*property);
    read += ReadWhole(category->GetCategoryInfoList());
  }
  return read;
}

double BestNanosecondsPerCall(const Lookup& lookup, long iterations) {
  double best = std::numeric_limits<double>::max();
  for (int round = 0; round < 5; ++round) {
    const auto started = std::chrono::steady_clock::now();
    for (long i = 0; i < iterations; ++i)
      if (!lookup()) std::exit(3);
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - started;
    best = std::min(best, took.count() / static_cast<double>(iterations));
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pevo-host-calls CATALOG_DIR ITERATIONS\n");
    return 2;
  }
  pevo::PevoCategoryInfoFilePath::SetCatalogDirectory(dral::StringUtil::WideFromPathBytes(argv[1]));
  const long iterations = std::max(1L, std::atol(argv[2]));
  InitializeAddin();
  pevo::IPevoCategoryInfoFactory* factory = pevo::IPevoCategoryInfoFactory::Get();
  if (factory == nullptr) return 3;
  dral::OwnerPtr<pevo::IPevoCategoryInfoUtils> service = factory->CreateCategoryInfoUtils();

  // The keys the Python side asks for too (module_calls.py).
  std::wstring categoryId;
  {
    dral::OwnerPtr<pevo::IPevoCategoryInfo> duct;
    if (!service->GetCategoryInfoByStandardCode(L"23-30 10 11 12", duct)) return 3;
    categoryId = duct->GetId();
  }
  const std::vector<std::pair<const char*, Lookup>> lookups{
      {"category_by_standard_code",
       [&] {
         dral::OwnerPtr<pevo::IPevoCategoryInfo> category;
         return service->GetCategoryInfoByStandardCode(L"23-30 10 11 12", category);
       }},
      {"category_by_id",
       [&] {
         dral::OwnerPtr<pevo::IPevoCategoryInfo> category;
         return service->GetCategoryInfo(categoryId, category);
       }},
      {"property_by_standard_code",
       [&] {
         dral::OwnerPtr<pevo::IPevoPropertyInfo> property;
         return service->GetPropertyInfoByStandardCode(L"49-21 01", property);
       }},
      {"code_of_category",
       [&] {
         std::wstring code;
         return service->GetStandardCodeByCategoryGuid(categoryId, code);
       }},
      {"units",
       [&] {
         std::map<std::wstring, short> units;
         return service->GetPevoUnitInformation(units);
       }},
      {"discipline",
       [&] {
         dral::OwnerPtr<pevo::IPevoDisciplineInfo> discipline;
         return service->GetDisciplineInfo(L"HVAC", discipline);
       }},
      // The same, by a host that reads every field of the answer, as the
      // module does when it copies the answer out.
      {"discipline_read_whole",
       [&] {
         dral::OwnerPtr<pevo::IPevoDisciplineInfo> discipline;
         return service->GetDisciplineInfo(L"HVAC", discipline) &&
                ReadWhole(discipline->GetCategoryInfoList()) > 0;
       }},
  };
  for (const auto& [name, lookup] : lookups) {
    lookup();  // warm: the files in the page cache, the allocator's pools
    std::printf("%s %.0f\n", name, BestNanosecondsPerCall(lookup, iterations));
  }
  return 0;
}
