// _bstr_t: copies share one BSTR, freed when the last copy lets go.
#include <comdef.h>

#include <cwchar>

// Owns one BSTR and frees it when destroyed. It cannot be copied, so _bstr_t copies share it only
// through the shared_ptr, and the last owner frees it.
struct _bstr_t::Data {
  BSTR text;
  explicit Data(BSTR owned) : text(owned) {}
  Data(const Data&) = delete;
  Data& operator=(const Data&) = delete;
  ~Data() { SysFreeString(text); }
};

namespace {

// A failed allocation is raised through _com_issue_error with E_OUTOFMEMORY instead of returning
// null.
BSTR CopyOf(const wchar_t* s, UINT length) {
  BSTR copy = SysAllocStringLen(s, length);
  if (copy == nullptr) _com_issue_error(E_OUTOFMEMORY);
  return copy;
}

}  // namespace

// A null string leaves m_data empty, like a default _bstr_t.
_bstr_t::_bstr_t(const wchar_t* s) {
  if (s != nullptr) m_data = std::make_shared<Data>(CopyOf(s, static_cast<UINT>(std::wcslen(s))));
}

_bstr_t::_bstr_t(const _variant_t& var) {
  // A BSTR variant is copied directly. Any other type is converted into a temporary VT_BSTR
  // variant, and its text is copied before the temporary goes away.
  if (V_VT(&var) == VT_BSTR) {
    *this = _bstr_t(V_BSTR(&var), true);
    return;
  }
  _variant_t text;
  text.ChangeType(VT_BSTR, &var);
  *this = _bstr_t(V_BSTR(&text), true);
}

// With fCopy false, the BSTR is taken over and freed by the last copy. With true, the caller keeps
// its own.
_bstr_t::_bstr_t(BSTR bstr, bool fCopy) {
  if (fCopy && bstr != nullptr) bstr = CopyOf(bstr, SysStringLen(bstr));
  if (bstr != nullptr) m_data = std::make_shared<Data>(bstr);
}

_bstr_t& _bstr_t::operator=(const wchar_t* s) {
  return *this = _bstr_t(s);
}

_bstr_t& _bstr_t::operator=(const _variant_t& var) {
  return *this = _bstr_t(var);
}

_bstr_t& _bstr_t::operator+=(const _bstr_t& s) {
  return *this = *this + s;
}

_bstr_t _bstr_t::operator+(const _bstr_t& s) const {
  const UINT left = length();
  const UINT right = s.length();
  // When one side is empty, the other is returned as is and shares its buffer; two empty strings
  // yield s.
  if (left + right == 0) return left == 0 ? s : *this;
  // CopyOf with a null source gives a zeroed buffer of the joined length, into which both parts
  // are copied.
  BSTR joined = CopyOf(nullptr, left + right);
  if (left != 0) std::wmemcpy(joined, m_data->text, left);
  if (right != 0) std::wmemcpy(joined + left, s.m_data->text, right);
  return _bstr_t(joined, false);
}

_bstr_t operator+(const wchar_t* s1, const _bstr_t& s2) {
  return _bstr_t(s1) + s2;
}

_bstr_t::operator const wchar_t*() const noexcept {
  return m_data ? m_data->text : nullptr;
}

// This pointer reaches the buffer that every copy shares, so writing through it changes all of
// them.
_bstr_t::operator wchar_t*() const noexcept {
  return m_data ? m_data->text : nullptr;
}

bool _bstr_t::operator!() const noexcept {
  return !m_data || m_data->text == nullptr;
}

// Compares the common prefix with wmemcmp, then the lengths. For example, "ab" against "abc" gives
// -1, and a null string equals an empty one.
int _bstr_t::Compare(const _bstr_t& s) const noexcept {
  const UINT left = length();
  const UINT right = s.length();
  const UINT common = left < right ? left : right;
  if (common != 0) {
    const int order = std::wmemcmp(m_data->text, s.m_data->text, common);
    if (order != 0) return order;
  }
  return left < right ? -1 : (left > right ? 1 : 0);
}

bool _bstr_t::operator==(const _bstr_t& s) const noexcept {
  return Compare(s) == 0;
}

bool _bstr_t::operator<(const _bstr_t& s) const noexcept {
  return Compare(s) < 0;
}

unsigned int _bstr_t::length() const noexcept {
  return m_data ? SysStringLen(m_data->text) : 0;
}

BSTR _bstr_t::copy(bool fCopy) const {
  if (!m_data) return nullptr;
  return fCopy ? CopyOf(m_data->text, SysStringLen(m_data->text)) : m_data->text;
}

void _bstr_t::Attach(BSTR s) {
  m_data = std::make_shared<Data>(s);
}

BSTR _bstr_t::Detach() {
  if (!m_data) return nullptr;
  // Only a sole owner may detach; otherwise E_POINTER is raised. Nulling text first keeps Data's
  // destructor from freeing the BSTR handed out.
  if (m_data.use_count() != 1) _com_issue_error(E_POINTER);
  BSTR text = m_data->text;
  m_data->text = nullptr;
  m_data.reset();
  return text;
}

BSTR& _bstr_t::GetBSTR() {
  // Makes an owner with a null BSTR so the caller gets a slot to assign into.
  if (!m_data) m_data = std::make_shared<Data>(nullptr);
  return m_data->text;
}

BSTR* _bstr_t::GetAddress() {
  // Drops the current text, which is freed if this was its last owner, and gives a fresh null slot
  // for an out-parameter to fill.
  Attach(nullptr);
  return &m_data->text;
}

void _bstr_t::Assign(BSTR s) {
  *this = _bstr_t(s, true);
}
