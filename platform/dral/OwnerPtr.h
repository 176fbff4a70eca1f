#pragma once
// Owning pointer of the platform. An OwnerPtr<T> holds an object pointer and
// a deleter; the deleter was made for the object's concrete class when the
// object was wrapped, so the object is destroyed as that class whatever the
// static type of the pointer that ends its life (an upcast keeps the deleter).

#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/dral/DralExport.h"

namespace dral {

// Deleter interface. The slot order is part of the platform's binary
// interface: do not reorder.
class DeleterBase {
public:
  // Slot 0: forget the object without destroying it.
  virtual void Forget() noexcept = 0;
  // Slot 1: destroy the object through its concrete class, then forget it.
  virtual void DeleteObject() noexcept = 0;
  // Slot 2: free this deleter if it lives on the heap (slot 4).
  virtual void Release() noexcept = 0;
  // Slot 3: a new, empty heap deleter of the same kind.
  virtual DeleterBase* CloneEmpty() const = 0;
  // Slot 4: true for heap deleters, false for the shared static one.
  virtual bool IsOnHeap() const noexcept = 0;

protected:
  DeleterBase() = default;
  DeleterBase(const DeleterBase&) = default;
  DeleterBase& operator=(const DeleterBase&) = default;
  ~DeleterBase() = default;
};

// The one static deleter that every empty OwnerPtr carries.
DRAL_API DeleterBase* EmptyDeleter() noexcept;

// Heap deleter for objects of concrete class T.
template <class T>
class OwnerPtrDeleter final : public DeleterBase {
public:
  explicit OwnerPtrDeleter(T* object) noexcept : m_object(object) {}
  void Forget() noexcept override { m_object = nullptr; }
  void DeleteObject() noexcept override {
    delete m_object;
    m_object = nullptr;
  }
  void Release() noexcept override {
    if (IsOnHeap()) delete this;
  }
  DeleterBase* CloneEmpty() const override { return new OwnerPtrDeleter<T>(nullptr); }
  bool IsOnHeap() const noexcept override { return true; }

private:
  ~OwnerPtrDeleter() = default;
  T* m_object;
};

template <class T>
class OwnerPtr {
public:
  OwnerPtr() noexcept = default;
  OwnerPtr(std::nullptr_t) noexcept {}

  // Takes ownership of a new object; its deleter is made for U, the class
  // the object was created as.
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  explicit OwnerPtr(U* object) {
    if (object != nullptr) {
      try {
        m_deleter = new OwnerPtrDeleter<U>(object);
      } catch (...) {
        delete object;
        throw;
      }
      m_object = object;
    }
  }

  OwnerPtr(OwnerPtr&& other) noexcept { TakeFrom(other); }

  // Upcast: hands over pointer and deleter.
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  OwnerPtr(OwnerPtr<U>&& other) noexcept {
    TakeFrom(other);
  }

  OwnerPtr& operator=(OwnerPtr&& other) noexcept {
    if (this != &other) {
      reset();
      TakeFrom(other);
    }
    return *this;
  }

  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  OwnerPtr& operator=(OwnerPtr<U>&& other) noexcept {
    reset();
    TakeFrom(other);
    return *this;
  }

  OwnerPtr& operator=(std::nullptr_t) noexcept {
    reset();
    return *this;
  }

  OwnerPtr(const OwnerPtr&) = delete;
  OwnerPtr& operator=(const OwnerPtr&) = delete;

  ~OwnerPtr() { reset(); }

  // Destroys the owned object, if any; the pointer becomes empty.
  void reset() noexcept {
    if (m_object != nullptr) {
      m_deleter->DeleteObject();
      m_deleter->Release();
    }
    m_object = nullptr;
    m_deleter = EmptyDeleter();
  }

  // Gives up ownership without destroying the object and returns it; the
  // caller must then destroy it as its concrete class.
  [[nodiscard]] T* release() noexcept {
    T* object = m_object;
    m_deleter->Forget();
    m_deleter->Release();
    m_object = nullptr;
    m_deleter = EmptyDeleter();
    return object;
  }

  T* get() const noexcept { return m_object; }
  T* operator->() const noexcept { return m_object; }
  T& operator*() const noexcept { return *m_object; }
  explicit operator bool() const noexcept { return m_object != nullptr; }

  // The deleter that will destroy the object (the static one when empty).
  const DeleterBase* deleter() const noexcept { return m_deleter; }

private:
  template <class U>
  friend class OwnerPtr;

  template <class U>
  void TakeFrom(OwnerPtr<U>& other) noexcept {
    m_object = other.m_object;
    m_deleter = other.m_deleter;
    other.m_object = nullptr;
    other.m_deleter = EmptyDeleter();
  }

  T* m_object = nullptr;
  DeleterBase* m_deleter = EmptyDeleter();
};

// Creates a T and returns it in an OwnerPtr whose deleter is made for T.
template <class T, class... Args>
OwnerPtr<T> MakeOwner(Args&&... args) {
  return OwnerPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace dral
