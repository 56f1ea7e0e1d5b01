#pragma once
// One call through IDispatch::Invoke as a handler sees it: the positional arguments in their
// natural order (missing ones told apart), the value of a property put, and the result.

#include <ole2.h>

#include <optional>
#include <string>
#include <vector>

namespace excelcom {

// A failure of a member: the HRESULT, and for DISP_E_EXCEPTION Excel's own text and error code.
struct DispatchFailure {
  HRESULT hr;
  std::wstring description;
  SCODE scode = 0;
  explicit DispatchFailure(HRESULT code) : hr(code) {}
  DispatchFailure(std::wstring text, SCODE code)
      : hr(DISP_E_EXCEPTION), description(std::move(text)), scode(code) {}
};

// Excel's run-time error 1004, the one most of its object model raises.
constexpr SCODE kExcelError1004 = static_cast<SCODE>(0x800A03EC);

class DispatchCall {
 public:
  DispatchCall(WORD flags, const DISPPARAMS& params, VARIANT* result);

  bool IsPut() const { return (m_flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0; }
  size_t Count() const { return m_args.size(); }
  bool Has(size_t index) const;

  // Readers of positional arguments; a missing optional one gives the fallback, a missing
  // required one (no fallback) fails with DISP_E_PARAMNOTOPTIONAL.
  long Long(size_t index) const;
  long Long(size_t index, long fallback) const;
  bool Bool(size_t index) const;
  bool Bool(size_t index, bool fallback) const;
  std::wstring String(size_t index) const;
  std::wstring String(size_t index, const std::wstring& fallback) const;
  // The argument itself, by-reference values followed; null when missing.
  const VARIANT* Arg(size_t index) const;
  // An object argument (VT_DISPATCH or VT_UNKNOWN); null when missing or not an object.
  IDispatch* Object(size_t index) const;

  // The value being put.
  const VARIANT& PutValue() const;
  long PutLong() const;
  double PutDouble() const;
  bool PutBool() const;
  std::wstring PutString() const;

  void Return(long value);
  void ReturnDouble(double value);
  void ReturnBool(bool value);
  void Return(const std::wstring& value);
  void Return(const wchar_t* value) { Return(std::wstring(value)); }
  // Takes over the caller's reference; a null object gives VT_DISPATCH null, as Excel gives
  // Nothing.
  void Return(IDispatch* object);
  void ReturnNull();
  void ReturnError(SCODE code);
  // Copies the variant.
  void ReturnVariant(const VARIANT& value);

 private:
  WORD m_flags;
  std::vector<const VARIANT*> m_args;
  const VARIANT* m_put = nullptr;
  VARIANT* m_result;
};

// Conversions shared by the readers above and by objects that look at a VARIANT directly.
std::optional<double> VariantNumber(const VARIANT& v);
std::optional<std::wstring> VariantText(const VARIANT& v);
const VARIANT& Dereference(const VARIANT& v);
bool IsMissing(const VARIANT& v);

}  // namespace excelcom
