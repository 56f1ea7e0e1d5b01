#pragma once
// Parts of an element record that most elements hold with equal values, or not at all: kept on
// the heap once and shared by the records that hold them, so that the record of a line stays
// small and a copy of a cell (a tool's dynamics draw one each frame) copies none of them. A
// record that is given another value gets its own; the shared one never changes.

#include <memory>
#include <optional>
#include <utility>

#include "DgnPlatform/DgnPlatform.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

// A value that is T's default until one is given.
template <typename T>
class SharedValue {
 public:
  SharedValue() = default;
  SharedValue(T value) : m_value(std::make_shared<T const>(std::move(value))) {}

  T const& operator*() const { return m_value ? *m_value : Default(); }
  T const* operator->() const { return &**this; }
  // Whether the two hold the same value object (not merely equal values).
  bool SharesWith(SharedValue const& other) const { return m_value == other.m_value; }
  bool operator==(SharedValue const& other) const { return **this == *other; }

 private:
  static T const& Default() {
    static T const value{};
    return value;
  }
  std::shared_ptr<T const> m_value;
};

// A value that may be absent, as std::optional.
template <typename T>
class SharedOptional {
 public:
  SharedOptional() = default;
  SharedOptional(std::nullopt_t) {}
  SharedOptional(T value) : m_value(std::make_shared<T const>(std::move(value))) {}

  bool has_value() const { return m_value != nullptr; }
  explicit operator bool() const { return has_value(); }
  T const& operator*() const { return *m_value; }
  T const* operator->() const { return m_value.get(); }
  T const& value() const {
    if (!m_value) throw std::bad_optional_access();
    return *m_value;
  }
  void reset() { m_value.reset(); }

 private:
  std::shared_ptr<T const> m_value;
};

END_BENTLEY_DGNPLATFORM_NAMESPACE
