#pragma once

#include <memory>
#include <string>
#include <string_view>

// The name of a cell's font. A table's cells name a few fonts thousands of times over, so a name is
// kept once and shared by the cells that name it one after another, rather than copied into each.
class CFontName {
 public:
  // "Arial", a cell's font until it is given another.
  CFontName();
  CFontName(std::wstring_view name);
  CFontName(const std::wstring& name) : CFontName(std::wstring_view(name)) {}
  CFontName(const wchar_t* name) : CFontName(std::wstring_view(name)) {}

  const std::wstring& str() const { return *m_name; }
  operator const std::wstring&() const { return *m_name; }
  bool empty() const { return m_name->empty(); }
  friend bool operator==(const CFontName& a, const CFontName& b) { return a.str() == b.str(); }

 private:
  std::shared_ptr<const std::wstring> m_name;
};
