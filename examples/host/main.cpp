// A minimal host: loads the add-in (by linking it), takes the factory, asks
// for a category by standard code and prints its properties.
//
//   pevo-host-example [STANDARD-CODE]
//
// Without an argument it takes the first category of the catalogue that has
// properties. The catalogue is the installed sample unless
// PEVO_CATALOG_DIR names another.

#include <iostream>
#include <map>
#include <string>

#include "Db/PevoCategoryInfoAndPropInfo/AddinEntry.h"
#include "interface/IPevoCategoryInfoFactory.h"
#include "platform/dral/StringUtil.h"

namespace {

std::string Utf8(const std::wstring& text) { return dral::StringUtil::ToUtf8(text); }

// The standard code of the first category, depth first, that has
// properties of its own.
std::wstring FirstCodeWithProperties(const pevo::IPevoCategoryInfo& category) {
  if (!category.GetPropertyInfoList().empty() && !category.GetStandardCode().empty()) return category.GetStandardCode();
  for (const auto& [id, child] : category.GetCategoryInfoList()) {
    std::wstring code = FirstCodeWithProperties(*child);
    if (!code.empty()) return code;
  }
  return {};
}

std::wstring FirstCategoryCode(pevo::IPevoCategoryInfoUtils& service) {
  std::map<std::wstring, dral::OwnerPtr<pevo::IPevoDisciplineInfo>> disciplines;
  if (!service.GetDisciplineInfoList(disciplines)) return {};
  for (const auto& [code, discipline] : disciplines) {
    for (const auto& [id, category] : discipline->GetCategoryInfoList()) {
      std::wstring found = FirstCodeWithProperties(*category);
      if (!found.empty()) return found;
    }
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  // The add-in publishes its factory when it is loaded. The package's target
  // keeps it linked where the linker would drop it; calling its entry point
  // does the same wherever the host is linked otherwise.
  InitializeAddin();
  pevo::IPevoCategoryInfoFactory* factory = pevo::IPevoCategoryInfoFactory::Get();
  if (factory == nullptr) {
    std::cerr << "the add-in did not publish its factory\n";
    return 1;
  }
  dral::OwnerPtr<pevo::IPevoCategoryInfoUtils> service = factory->CreateCategoryInfoUtils();

  const std::wstring code = argc > 1 ? dral::StringUtil::ToWString(argv[1]) : FirstCategoryCode(*service);
  dral::OwnerPtr<pevo::IPevoCategoryInfo> category;
  if (code.empty() || !service->GetCategoryInfoByStandardCode(code, category)) {
    std::cerr << "no category with standard code \"" << Utf8(code) << "\"\n";
    return 1;
  }

  std::cout << Utf8(category->GetStandardCode()) << "  " << Utf8(category->GetName()) << "\n";
  for (const auto& [id, property] : category->GetPropertyInfoList()) {
    std::cout << "  " << Utf8(property->GetName()) << " (display type " << property->GetDisplayType() << ")";
    for (const auto& [number, text] : property->GetEnumValueList())
      std::cout << " [" << number << " " << Utf8(text) << "]";
    std::cout << "\n";
  }
  return 0;
}
