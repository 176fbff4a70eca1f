#include "platform/dral/OwnerPtr.h"

namespace dral {
namespace {

// Carried by every empty OwnerPtr: owns nothing and is never freed.
class StaticEmptyDeleter final : public DeleterBase {
public:
  void Forget() noexcept override {}
  void DeleteObject() noexcept override {}
  void Release() noexcept override {}
  DeleterBase* CloneEmpty() const override { return new StaticEmptyDeleter(); }
  bool IsOnHeap() const noexcept override { return false; }
};

}  // namespace

DeleterBase* EmptyDeleter() noexcept {
  static StaticEmptyDeleter instance;
  return &instance;
}

}  // namespace dral
