/*
 * Exercises the ownership rules of OwnerPtr and the deleter that travels with it. Small classes
 * raise a counter from their destructors, so a test can tell when an object died and whether it
 * died once. The deleter is compared by address to show whether it was handed over or fell back to
 * the shared empty one.
 */
#include "platform/dral/OwnerPtr.h"

#include <gtest/gtest.h>

namespace {

// Counts destructor runs per class so that tests see which class ended an
// object's life.
struct Base {
  virtual ~Base() = default;
};

struct Concrete final : Base {
  explicit Concrete(int* counter) : destroyed(counter) {}
  ~Concrete() override { ++*destroyed; }
  int* destroyed;
};

// A base without a virtual destructor: only the deleter made for the
// concrete class can destroy the object correctly.
struct PlainBase {
  int marker = 7;
};
// The destructor is not virtual, so deleting through a PlainBase pointer would be undefined
// behaviour and could leave the counter untouched.
struct PlainDerived : PlainBase {
  explicit PlainDerived(int* counter) : destroyed(counter) {}
  ~PlainDerived() { ++*destroyed; }
  int* destroyed;
};

TEST(OwnerPtr, EmptyPointersShareTheStaticDeleter) {
  dral::OwnerPtr<Base> a;
  dral::OwnerPtr<Base> b(nullptr);
  EXPECT_FALSE(a);
  EXPECT_EQ(a.deleter(), dral::EmptyDeleter());
  EXPECT_EQ(b.deleter(), dral::EmptyDeleter());
  EXPECT_FALSE(dral::EmptyDeleter()->IsOnHeap());
}

TEST(OwnerPtr, DestroysAsTheConcreteClassAfterUpcast) {
  int destroyed = 0;
  {
    dral::OwnerPtr<PlainDerived> concrete(new PlainDerived(&destroyed));
    // The address is taken before the move, because `concrete` holds the empty deleter afterwards.
    const dral::DeleterBase* deleter = concrete.deleter();
    EXPECT_TRUE(deleter->IsOnHeap());
    dral::OwnerPtr<PlainBase> base(std::move(concrete));
    EXPECT_FALSE(concrete);
    EXPECT_EQ(concrete.deleter(), dral::EmptyDeleter());
    EXPECT_EQ(base.deleter(), deleter);  // handed over, not copied
    EXPECT_EQ(base->marker, 7);
  }
  // Exactly one run shows that the moved-from pointer did not destroy the object a second time.
  EXPECT_EQ(destroyed, 1);
}

TEST(OwnerPtr, MoveAssignmentDestroysTheTargetFirst) {
  int first = 0;
  int second = 0;
  dral::OwnerPtr<Base> target(new Concrete(&first));
  dral::OwnerPtr<Base> source(new Concrete(&second));
  // The raw address is kept to show that the move passes on the same object.
  Base* moved = source.get();
  target = std::move(source);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(target.get(), moved);
  EXPECT_FALSE(source);
  target = nullptr;
  EXPECT_EQ(second, 1);
  EXPECT_EQ(target.deleter(), dral::EmptyDeleter());
}

TEST(OwnerPtr, ResetAndReleaseEndOwnership) {
  int destroyed = 0;
  dral::OwnerPtr<Base> owner(new Concrete(&destroyed));
  owner.reset();
  EXPECT_EQ(destroyed, 1);
  owner.reset();  // harmless when empty
  EXPECT_EQ(destroyed, 1);

  dral::OwnerPtr<Concrete> other(new Concrete(&destroyed));
  // After release() the object belongs to the test, which has to delete it. The counter goes from
  // 1 to 2 at that delete and not before.
  Concrete* raw = other.release();
  EXPECT_FALSE(other);
  EXPECT_EQ(destroyed, 1);
  delete raw;
  EXPECT_EQ(destroyed, 2);
}

TEST(OwnerPtr, CloneEmptyGivesAFreshHeapDeleterOfTheSameKind) {
  int destroyed = 0;
  dral::OwnerPtr<Base> owner(new Concrete(&destroyed));
  dral::DeleterBase* clone = owner.deleter()->CloneEmpty();
  EXPECT_TRUE(clone->IsOnHeap());
  clone->DeleteObject();  // owns nothing: destroys nothing
  clone->Release();
  // `owner` still holds its object here, so zero shows that the clone did not touch it.
  EXPECT_EQ(destroyed, 0);
}

}  // namespace
