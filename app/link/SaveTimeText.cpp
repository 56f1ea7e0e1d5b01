/*
 * Turns a save time into the text the link record keeps and back, both through the automation
 * runtime's date conversions with the user's default locale. A null time writes as empty text, and
 * any text the runtime cannot convert reads back as a null time.
 */
#include "app/link/SaveTimeText.h"

#include <comutil.h>
#include <oleauto.h>

namespace {

constexpr wchar_t kInvalidDateTimeText[] = L"Invalid DateTime";

}  // namespace

std::wstring SaveTimeToText(const COleDateTime& time) {
  if (time.GetStatus() == COleDateTime::null) return {};
  if (time.GetStatus() != COleDateTime::valid) return kInvalidDateTimeText;
  BSTR text = nullptr;
  if (FAILED(VarBstrFromDate(time.m_dt, LOCALE_USER_DEFAULT, 0, &text))) return kInvalidDateTimeText;
  // SysStringLen gives the string's stored length, so the copy does not rely on a terminator; the
  // runtime's string is freed right after.
  std::wstring result(text, SysStringLen(text));
  SysFreeString(text);
  return result;
}

COleDateTime SaveTimeFromText(const std::wstring& text) {
  _variant_t source(text.c_str());
  VARIANT date;
  VariantInit(&date);
  // The runtime's text-to-date conversion, with the user's locale as the link was written.
  const HRESULT hr = VariantChangeType(&date, &source, 0, VT_DATE);
  COleDateTime time;
  if (SUCCEEDED(hr) && date.vt == VT_DATE) {
    time.m_dt = date.date;
    time.SetStatus(COleDateTime::valid);
  } else {
    time.m_dt = 0.0;
    time.SetStatus(COleDateTime::null);
  }
  return time;
}
