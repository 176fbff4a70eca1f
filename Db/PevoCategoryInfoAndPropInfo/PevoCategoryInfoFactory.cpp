/*
 * Makes the library's records and query services, and keeps the pointer through which the rest of
 * the program reaches the factory. The copying methods work only on PevoPropertyInfo and answer
 * other records with an empty pointer. Publishing stores a bare address without taking ownership,
 * so the destructor withdraws it.
 */
#include "Db/PevoCategoryInfoAndPropInfo/PevoCategoryInfoFactory.h"

#include "Db/PevoCategoryInfoAndPropInfo/PevoCategoryInfo.h"
#include "Db/PevoCategoryInfoAndPropInfo/PevoCategoryInfoUtils.h"
#include "Db/PevoCategoryInfoAndPropInfo/PevoDisciplineInfo.h"
#include "Db/PevoCategoryInfoAndPropInfo/PevoPropertyInfo.h"

namespace pevo {

PevoCategoryInfoFactory::~PevoCategoryInfoFactory() { Withdraw(*this); }

// The records' Create results are upcast by move: pointer and deleter pass
// over unchanged, so each record is still destroyed as its concrete class.
dral::OwnerPtr<IPevoDisciplineInfo> PevoCategoryInfoFactory::CreateDisciplineInfo() {
  return PevoDisciplineInfo::Create();
}

dral::OwnerPtr<IPevoCategoryInfo> PevoCategoryInfoFactory::CreateCategoryInfo() { return PevoCategoryInfo::Create(); }

dral::OwnerPtr<IPevoPropertyInfo> PevoCategoryInfoFactory::CreatePropertyInfo() { return PevoPropertyInfo::Create(); }

dral::OwnerPtr<IPevoCategoryInfoUtils> PevoCategoryInfoFactory::CreateCategoryInfoUtils() {
  return PevoCategoryInfoUtils::Create();
}

dral::OwnerPtr<IPevoPropertyInfo> PevoCategoryInfoFactory::CopyPropertyInfo(const IPevoPropertyInfo& property) {
  // The copy constructor below needs the concrete class, and a record reached through the
  // interface may be of another one.
  const auto* own = dynamic_cast<const PevoPropertyInfo*>(&property);
  if (own == nullptr) return {};
  return dral::MakeOwner<PevoPropertyInfo>(*own);
}

dral::OwnerPtr<IPevoPropertyInfo> PevoCategoryInfoFactory::CopyNarrowedPropertyInfo(
    const IPevoPropertyInfo& property, const std::vector<short>& allowedValues) {
  const auto* own = dynamic_cast<const PevoPropertyInfo*>(&property);
  if (own == nullptr) return {};
  dral::OwnerPtr<PevoPropertyInfo> copy = dral::MakeOwner<PevoPropertyInfo>(*own);
  // Narrowing is applied to the copy, so the caller's record keeps its full value list for the
  // next category.
  if (copy) copy->NarrowEnumValueList(allowedValues);
  return copy;
}

dral::OwnerPtr<IPevoPropertyInfo> PevoCategoryInfoFactory::MakePropertyInfo(DecodedProperty&& decoded) {
  dral::OwnerPtr<PevoPropertyInfo> property = PevoPropertyInfo::Create();
  // On failure the half-filled record is destroyed here, and decoded may already have given up its
  // contents.
  if (!property || !ApplyDecodedProperty(std::move(decoded), *property)) return {};
  return property;
}

void PevoCategoryInfoFactory::Publish(PevoCategoryInfoFactory& factory) noexcept { m_pFactory = &factory; }

void PevoCategoryInfoFactory::Withdraw(const PevoCategoryInfoFactory& factory) noexcept {
  // The comparison protects a successor: if A is published and then B, destroying A leaves B in
  // place.
  if (m_pFactory == &factory) m_pFactory = nullptr;
}

}  // namespace pevo
