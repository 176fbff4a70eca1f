#pragma once
// A field that copies of a record share until one of them sets it anew:
// copying the record copies a pointer, and a setter puts a value of its
// own in place without touching the shared one, which never changes once
// made. So a tree read that gives many categories the same property pays
// for the property's texts and value lists once.

#include <memory>
#include <utility>

namespace pevo {

template <class T>
class SharedValue {
public:
  // Empty: reads as T().
  SharedValue() = default;

  // A copy of the value.
  T get() const { return m_value ? *m_value : T(); }
  // The value itself, without a copy (null when empty); valid until the
  // field is set anew.
  const T* find() const { return m_value.get(); }
  // Replaces the value; an empty one takes no memory.
  void set(T value) { m_value = value.empty() ? nullptr : std::make_shared<const T>(std::move(value)); }
  // Replaces the value with one that lives in a block shared with other
  // fields (owner, which value is part of): several fields filled at once
  // cost one allocation. An empty value takes no share.
  template <class Owner>
  void share(const std::shared_ptr<Owner>& owner, const T& value) {
    m_value = value.empty() ? nullptr : std::shared_ptr<const T>(owner, &value);
  }

private:
  std::shared_ptr<const T> m_value;
};

}  // namespace pevo
