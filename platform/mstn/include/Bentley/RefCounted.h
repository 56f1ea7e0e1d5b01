/*
 * Wraps a std::shared_ptr so SDK-style code can use RefCountedPtr; copies share ownership and the
 * object is freed when the last one goes.
 */
#pragma once
// A reference-counted smart pointer shaped like the SDK's, over the standard shared pointer.

#include <memory>
#include <utility>

#include "Bentley/Bentley.h"

BEGIN_BENTLEY_NAMESPACE

template <class T>
class RefCountedPtr {
 public:
  RefCountedPtr() = default;
  RefCountedPtr(std::nullptr_t) {}
  explicit RefCountedPtr(std::shared_ptr<T> object) : m_object(std::move(object)) {}
  // Converts from a pointer to a derived type by sharing its owner, so both count the same object.
  template <class U>
  RefCountedPtr(RefCountedPtr<U> const& other) : m_object(other.GetShared()) {}

  T* get() const { return m_object.get(); }
  T* operator->() const { return m_object.get(); }
  T& operator*() const { return *m_object; }
  bool IsValid() const { return m_object != nullptr; }
  bool IsNull() const { return m_object == nullptr; }
  explicit operator bool() const { return IsValid(); }
  // Equality compares the held addresses, not the objects.
  bool operator==(RefCountedPtr const& other) const { return m_object == other.m_object; }
  std::shared_ptr<T> const& GetShared() const { return m_object; }

 private:
  std::shared_ptr<T> m_object;
};

END_BENTLEY_NAMESPACE
