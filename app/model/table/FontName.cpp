#include "app/model/table/FontName.h"

namespace {

const std::shared_ptr<const std::wstring>& Arial() {
  static const auto name = std::make_shared<const std::wstring>(L"Arial");
  return name;
}

}  // namespace

CFontName::CFontName() : m_name(Arial()) {}

CFontName::CFontName(std::wstring_view name) {
  if (name == *Arial()) {
    m_name = Arial();
    return;
  }
  // The name given last is kept for the next cell, which mostly names the same font. Cells are
  // made on the session's one thread.
  static std::shared_ptr<const std::wstring> last;
  if (last == nullptr || *last != name) last = std::make_shared<const std::wstring>(name);
  m_name = last;
}
