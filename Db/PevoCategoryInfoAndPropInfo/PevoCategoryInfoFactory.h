#pragma once
// The add-in's factory: the one place that makes records and query
// services. Internal to the library; its single instance is created and
// published by the add-in entry when the library is loaded.

#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/RecordFactory.h"
#include "interface/IPevoCategoryInfoFactory.h"
#include "platform/dral/OwnerPtr.h"

namespace pevo {

class PevoCategoryInfoFactory final : public IPevoCategoryInfoFactory, public PropertyRecordCopier {
public:
  PevoCategoryInfoFactory() = default;
  PevoCategoryInfoFactory(const PevoCategoryInfoFactory&) = delete;
  PevoCategoryInfoFactory& operator=(const PevoCategoryInfoFactory&) = delete;
  // Withdraws this factory first, so the published pointer never outlives it.
  ~PevoCategoryInfoFactory() override;

  // Each returns a new, empty object whose deleter knows its concrete class.
  dral::OwnerPtr<IPevoDisciplineInfo> CreateDisciplineInfo() override;
  dral::OwnerPtr<IPevoCategoryInfo> CreateCategoryInfo() override;
  dral::OwnerPtr<IPevoPropertyInfo> CreatePropertyInfo() override;
  dral::OwnerPtr<IPevoCategoryInfoUtils> CreateCategoryInfoUtils() override;
  // A copy of one of this factory's PevoPropertyInfo records, sharing its
  // texts and value lists; empty for a record of another kind.
  dral::OwnerPtr<IPevoPropertyInfo> CopyPropertyInfo(const IPevoPropertyInfo& property) override;
  dral::OwnerPtr<IPevoPropertyInfo> CopyNarrowedPropertyInfo(const IPevoPropertyInfo& property,
                                                             const std::vector<short>& allowedValues) override;
  // A PevoPropertyInfo that takes over decoded's texts and value lists.
  dral::OwnerPtr<IPevoPropertyInfo> MakePropertyInfo(DecodedProperty&& decoded) override;

  // Makes factory the one that IPevoCategoryInfoFactory::Get() returns.
  static void Publish(PevoCategoryInfoFactory& factory) noexcept;
  // Clears the published pointer if it names factory; a factory that was
  // never published leaves it alone.
  static void Withdraw(const PevoCategoryInfoFactory& factory) noexcept;
};

}  // namespace pevo
