#pragma once
// Parts of an element record that most elements hold with equal values, or not at all: kept on
// the heap once and shared by the records that hold them, so that the record of a line stays
// small and a copy of a cell (a tool's dynamics draw one each frame) copies none of them. A
// record that is given another value gets its own; the shared one never changes.

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "DgnPlatform/DgnPlatform.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

// A value that is T's default until another is given; T's default itself takes no room.
template <typename T>
class SharedValue {
 public:
  SharedValue() = default;
  SharedValue(T value)
      : m_value(value == Default() ? nullptr : std::make_shared<T const>(std::move(value))) {}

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

// A list that most records leave empty, one pointer wide until something is added; copies copy
// its items.
template <typename T>
class CompactList {
 public:
  CompactList() = default;
  CompactList(CompactList const& other)
      : m_items(other.m_items ? std::make_unique<std::vector<T>>(*other.m_items) : nullptr) {}
  CompactList& operator=(CompactList const& other) {
    if (this != &other) *this = CompactList(other);
    return *this;
  }
  CompactList(CompactList&&) noexcept = default;
  CompactList& operator=(CompactList&&) noexcept = default;

  size_t size() const { return m_items ? m_items->size() : 0; }
  bool empty() const { return size() == 0; }
  T* begin() { return m_items ? m_items->data() : nullptr; }
  T* end() { return begin() + size(); }
  T const* begin() const { return m_items ? m_items->data() : nullptr; }
  T const* end() const { return begin() + size(); }
  T& operator[](size_t index) { return (*m_items)[index]; }
  T const& operator[](size_t index) const { return (*m_items)[index]; }

  void push_back(T item) {
    if (!m_items) m_items = std::make_unique<std::vector<T>>();
    m_items->push_back(std::move(item));
  }
  void erase(T const* item) {
    m_items->erase(m_items->begin() + (item - begin()));
    if (m_items->empty()) m_items.reset();
  }
  bool operator==(CompactList const& other) const {
    return std::equal(begin(), end(), other.begin(), other.end());
  }

 private:
  std::unique_ptr<std::vector<T>> m_items;
};

END_BENTLEY_DGNPLATFORM_NAMESPACE
