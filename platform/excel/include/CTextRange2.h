/*
 * Reads text from a shape's Office text range, reached through CShape::get_TextFrame2 and then
 * CTextFrame2::get_TextRange. get_Paragraphs narrows the range to paragraphs, and each answers
 * get_ParagraphFormat, wrapped by CParagraphFormat2 for the indent level, and get_Font.
 */
#pragma once
// Office's TextRange2.
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CTextRange2 : public COleDispatchDriver {
 public:
  CTextRange2() = default;
  CTextRange2(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CTextRange2(const CTextRange2& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CTextRange2& operator=(const CTextRange2& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  // Dispatch id 0 makes Text the default member; it holds the plain text without formatting.
  std::wstring get_Text() {
    std::wstring result;
    InvokeHelper(0x0, DISPATCH_PROPERTYGET, VT_BSTR, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LONG get_Count() {
    LONG result = 0;
    InvokeHelper(0x2, DISPATCH_PROPERTYGET, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  // Start is the 1-based index of the first paragraph and Length how many to take; Start 2 and
  // Length 1 give the second paragraph alone.
  LPDISPATCH get_Paragraphs(LONG Start, LONG Length) {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x3, DISPATCH_PROPERTYGET, VT_DISPATCH, &result,
                 reinterpret_cast<const BYTE*>(VTS_I4 VTS_I4), Start, Length);
    return result;
  }
  LPDISPATCH get_ParagraphFormat() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x4, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
  LPDISPATCH get_Font() {
    LPDISPATCH result = nullptr;
    InvokeHelper(0x5, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, reinterpret_cast<const BYTE*>(VTS_NONE));
    return result;
  }
};
