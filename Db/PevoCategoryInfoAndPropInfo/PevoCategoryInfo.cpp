// The category and the discipline records. Both own their children in maps
// keyed by the child's identifier at insertion, and share the helpers below.

#include "Db/PevoCategoryInfoAndPropInfo/PevoCategoryInfo.h"

#include <utility>

#include "Db/PevoCategoryInfoAndPropInfo/PevoDisciplineInfo.h"
#include "platform/dral/DebugMessageMgr.h"

namespace pevo {
namespace {

// Maintainer tag and date of the record classes' debug warnings.
constexpr const wchar_t* kMaintainerTag = L"pevo-records";
constexpr const wchar_t* kCheckDate = L"2021-12-23";

template <class Child>
using ChildMap = std::map<std::wstring, dral::OwnerPtr<Child>>;

// How an Add operation reports an empty child: its line, its qualified name
// and the message naming the empty thing.
struct EmptyChildWarning {
  // Filled from __LINE__ in the calling Add method, because the macro expanded inside AddChild
  // would give the helper's own line. __FILE__ can stay in the helper, since its callers are in
  // the same source file.
  int line;
  const char* function;
  const wchar_t* message;
};

// Takes ownership of child under the key child->GetId() reports now. The
// first child under a key stays; a later one is destroyed before returning.
// An empty child is reported and changes nothing.
template <class Child>
void AddChild(ChildMap<Child>& children, dral::OwnerPtr<Child>& child, const EmptyChildWarning& warning) {
  // This test has to come before the key is read: GetId() is called through the pointer.
  if (!child) {
    dral::DebugMessageMgr::GetDebugMessageMgr().ShowDebugWarn(__FILE__, warning.line, warning.function, warning.message,
                                                              kMaintainerTag, kCheckDate);
    return;
  }
  // Ids have to be set before a child is added. Two children whose ids are both still unset share
  // one key, so the second of them is destroyed. After a successful insertion child has been moved
  // from, and reset() runs only on the duplicate path.
  std::wstring key = child->GetId();
  // try_emplace leaves child untouched when the key is present.
  if (!children.try_emplace(std::move(key), std::move(child)).second) child.reset();
}

// The children as raw pointers in key order, empty entries left out.
template <class Child>
std::map<std::wstring, const Child*> ListChildren(const ChildMap<Child>& children) {
  std::map<std::wstring, const Child*> list;
  for (const auto& [key, child] : children) {
    // The source map is walked in ascending key order, so each new entry belongs at the end. The
    // hint makes that insertion constant time on average instead of a search.
    if (child) list.emplace_hint(list.end(), key, child.get());
  }
  // The pointers follow the children's lifetime, not that of this list. If the owners are later
  // taken out of the record, a pointer stays good only as long as the new holder keeps that child.
  return list;
}

// Moves every entry out and leaves children empty.
template <class Child>
ChildMap<Child> TakeChildren(ChildMap<Child>& children) {
  ChildMap<Child> taken = std::move(children);
  // A moved-from std::map is valid but its content is unspecified, so the clear is what guarantees
  // that the record is left with no children.
  children.clear();
  return taken;
}

}  // namespace

// ---- PevoCategoryInfo ----

PevoCategoryInfo::PevoCategoryInfo() = default;

// What has no parameter here keeps its default: mapped id and standard code empty, order 0, both
// flags false, no properties. The map does not pass through AddChild, so its keys are not compared
// with the children's ids.
PevoCategoryInfo::PevoCategoryInfo(std::wstring id, std::wstring code, std::wstring name, std::wstring desc,
                                   std::wstring parentId,
                                   std::map<std::wstring, dral::OwnerPtr<IPevoCategoryInfo>> subCategories)
    : m_id(std::move(id)),
      m_parentId(std::move(parentId)),
      m_code(std::move(code)),
      m_name(std::move(name)),
      m_desc(std::move(desc)),
      m_subCategories(std::move(subCategories)) {}

PevoCategoryInfo::~PevoCategoryInfo() = default;

dral::OwnerPtr<PevoCategoryInfo> PevoCategoryInfo::Create() { return dral::MakeOwner<PevoCategoryInfo>(); }

int PevoCategoryInfo::GetOrder() const { return m_order; }
void PevoCategoryInfo::SetOrder(int order) { m_order = order; }
std::wstring PevoCategoryInfo::GetId() const { return m_id; }
// A parent that already holds this record keeps it under the old key. With id A at insertion and B
// set later, the parent's list still shows the record under A.
void PevoCategoryInfo::SetId(const std::wstring& id) { m_id = id; }
std::wstring PevoCategoryInfo::GetMappedId() const { return m_mappedId; }
void PevoCategoryInfo::SetMappedId(const std::wstring& mappedId) { m_mappedId = mappedId; }
std::wstring PevoCategoryInfo::GetStandardCode() const { return m_standardCode; }
void PevoCategoryInfo::SetStandardCode(const std::wstring& code) { m_standardCode = code; }
std::wstring PevoCategoryInfo::GetParentId() const { return m_parentId; }
// Only the string is stored. AddCategoryInfo neither sets nor checks the child's parent id, so
// whoever builds the tree has to keep the two in step.
void PevoCategoryInfo::SetParentId(const std::wstring& parentId) { m_parentId = parentId; }
std::wstring PevoCategoryInfo::GetCode() const { return m_code; }
void PevoCategoryInfo::SetCode(const std::wstring& code) { m_code = code; }
// The const on the returned value belongs to the interface's signature, and an override has to
// repeat it.
const std::wstring PevoCategoryInfo::GetName() const { return m_name; }
void PevoCategoryInfo::SetName(const std::wstring& name) { m_name = name; }
const std::wstring PevoCategoryInfo::GetDesc() const { return m_desc; }
void PevoCategoryInfo::SetDesc(const std::wstring& desc) { m_desc = desc; }

void PevoCategoryInfo::AddCategoryInfo(dral::OwnerPtr<IPevoCategoryInfo> category) {
  // The braces fill EmptyChildWarning in its declared order: line, function, message. The function
  // name is written out by hand, so it has to be changed along with the method's name.
  AddChild(m_subCategories, category, {__LINE__, "pevo::PevoCategoryInfo::AddCategoryInfo", L"category is nullptr"});
}

std::map<std::wstring, const IPevoCategoryInfo*> PevoCategoryInfo::GetCategoryInfoList() const {
  return ListChildren(m_subCategories);
}

std::map<std::wstring, dral::OwnerPtr<IPevoCategoryInfo>> PevoCategoryInfo::GetCategoryInfoOwnerPtrList() {
  // The record stays usable: GetCategoryInfoList returns an empty map after this, and new
  // sub-categories can be added again.
  return TakeChildren(m_subCategories);
}

void PevoCategoryInfo::AddPropertyInfo(dral::OwnerPtr<IPevoPropertyInfo> property) {
  // Properties and sub-categories live in separate maps, so a property and a sub-category may have
  // the same id without displacing each other.
  AddChild(m_properties, property, {__LINE__, "pevo::PevoCategoryInfo::AddPropertyInfo", L"prop is nullptr"});
}

std::map<std::wstring, const IPevoPropertyInfo*> PevoCategoryInfo::GetPropertyInfoList() const {
  return ListChildren(m_properties);
}

const IPevoPropertyInfo* PevoCategoryInfo::GetPropertyInforByStandardCode(std::wstring code) const {
  // The map is keyed by id, so a search by standard code has to visit the entries one by one. If
  // the properties under keys A and B both have code X, the one under A is returned. An empty
  // argument matches the first property whose code is empty.
  for (const auto& [key, property] : m_properties) {
    if (property && property->GetStandardCode() == code) return property.get();
  }
  return nullptr;
}

bool PevoCategoryInfo::GetTechnicalCurve() const { return m_technicalCurve; }
void PevoCategoryInfo::SetTechnicalCurve(bool value) { m_technicalCurve = value; }
bool PevoCategoryInfo::GetComputeSpecification() const { return m_computeSpecification; }
void PevoCategoryInfo::SetComputeSpecification(bool value) { m_computeSpecification = value; }

// ---- PevoDisciplineInfo ----

PevoDisciplineInfo::PevoDisciplineInfo() = default;

// The id is not derived from the code: it stays empty until SetId is called, as do the description
// and the standard code.
PevoDisciplineInfo::PevoDisciplineInfo(const std::wstring& code, const std::wstring& name,
                                       std::map<std::wstring, dral::OwnerPtr<IPevoCategoryInfo>> categories)
    : m_code(code), m_name(name), m_categories(std::move(categories)) {}

PevoDisciplineInfo::~PevoDisciplineInfo() = default;

dral::OwnerPtr<PevoDisciplineInfo> PevoDisciplineInfo::Create() { return dral::MakeOwner<PevoDisciplineInfo>(); }

int PevoDisciplineInfo::GetOrder() const { return m_order; }
void PevoDisciplineInfo::SetOrder(int order) { m_order = order; }
std::wstring PevoDisciplineInfo::GetId() const { return m_id; }
void PevoDisciplineInfo::SetId(const std::wstring& id) { m_id = id; }
const std::wstring PevoDisciplineInfo::GetName() const { return m_name; }
void PevoDisciplineInfo::SetName(const std::wstring& name) { m_name = name; }
const std::wstring PevoDisciplineInfo::GetDesc() const { return m_desc; }
void PevoDisciplineInfo::SetDesc(const std::wstring& desc) { m_desc = desc; }

void PevoDisciplineInfo::AddCategoryInfo(dral::OwnerPtr<IPevoCategoryInfo> category) {
  // Sub-trees come along with the category, since each category owns its own children. Only the
  // top category's id is compared with the keys here; ids deeper in the tree are not looked at.
  AddChild(m_categories, category, {__LINE__, "pevo::PevoDisciplineInfo::AddCategoryInfo", L"category is nullptr"});
}

std::map<std::wstring, const IPevoCategoryInfo*> PevoDisciplineInfo::GetCategoryInfoList() const {
  return ListChildren(m_categories);
}

std::map<std::wstring, dral::OwnerPtr<IPevoCategoryInfo>> PevoDisciplineInfo::GetCategoryInfoOwnerPtrList() {
  return TakeChildren(m_categories);
}

std::wstring PevoDisciplineInfo::GetCode() const { return m_code; }
// Id, code and standard code are independent strings, and setting one leaves the other two as they
// were.
void PevoDisciplineInfo::SetCode(const std::wstring& code) { m_code = code; }
std::wstring PevoDisciplineInfo::GetStandardCode() const { return m_standardCode; }
void PevoDisciplineInfo::SetStandardCode(const std::wstring& code) { m_standardCode = code; }

}  // namespace pevo
