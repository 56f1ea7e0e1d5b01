#pragma once
// The compiler's COM support classes: _bstr_t (a shared, reference-counted BSTR) and _variant_t
// (a VARIANT that clears itself). Failures raise _com_error through _com_issue_error.
//
// Integer widths follow Windows: LONG (32 bits) makes VT_I4, LONGLONG (64 bits) makes VT_I8.
// On this platform `long` is 64 bits and is LONGLONG, so write LONG for a VT_I4.

#include <oleauto.h>

#include <memory>

class _variant_t;

[[noreturn]] void _com_issue_error(HRESULT hr);

class _bstr_t {
 public:
  _bstr_t() noexcept = default;
  _bstr_t(const _bstr_t& s) noexcept = default;
  _bstr_t(_bstr_t&& s) noexcept = default;
  _bstr_t(const wchar_t* s);
  _bstr_t(const _variant_t& var);
  // Takes a copy of bstr, or owns bstr itself when fCopy is false.
  _bstr_t(BSTR bstr, bool fCopy);
  ~_bstr_t() = default;

  _bstr_t& operator=(const _bstr_t& s) noexcept = default;
  _bstr_t& operator=(_bstr_t&& s) noexcept = default;
  _bstr_t& operator=(const wchar_t* s);
  _bstr_t& operator=(const _variant_t& var);

  _bstr_t& operator+=(const _bstr_t& s);
  _bstr_t operator+(const _bstr_t& s) const;
  friend _bstr_t operator+(const wchar_t* s1, const _bstr_t& s2);

  operator const wchar_t*() const noexcept;
  operator wchar_t*() const noexcept;
  bool operator!() const noexcept;

  bool operator==(const _bstr_t& s) const noexcept;
  bool operator!=(const _bstr_t& s) const noexcept { return !(*this == s); }
  bool operator<(const _bstr_t& s) const noexcept;

  // Characters of the string (0 for a null string).
  unsigned int length() const noexcept;
  // A BSTR the caller owns (fCopy), or the wrapped one itself.
  BSTR copy(bool fCopy = true) const;
  // Takes ownership of s, dropping this object's share of its old string.
  void Attach(BSTR s);
  // Gives up the string to the caller; E_POINTER when it is shared with another _bstr_t.
  BSTR Detach();
  BSTR& GetBSTR();
  // Drops the current string and gives the address of a fresh null one for an [out] BSTR.
  BSTR* GetAddress();
  void Assign(BSTR s);

 private:
  struct Data;
  std::shared_ptr<Data> m_data;
  int Compare(const _bstr_t& s) const noexcept;
};

class _variant_t : public VARIANT {
 public:
  _variant_t() noexcept;
  _variant_t(const VARIANT& varSrc);
  _variant_t(const VARIANT* pSrc);
  _variant_t(const _variant_t& varSrc);
  _variant_t(_variant_t&& varSrc) noexcept;
  // Takes a copy of varSrc, or takes varSrc over (leaving it VT_EMPTY) when fCopy is false.
  _variant_t(VARIANT& varSrc, bool fCopy);
  _variant_t(SHORT sSrc, VARTYPE vtSrc = VT_I2);              // VT_I2 or VT_BOOL
  _variant_t(LONG lSrc, VARTYPE vtSrc = VT_I4);               // VT_I4, VT_INT, VT_ERROR or VT_BOOL
  _variant_t(FLOAT fltSrc) noexcept;                          // VT_R4
  _variant_t(DOUBLE dblSrc, VARTYPE vtSrc = VT_R8);           // VT_R8 or VT_DATE
  _variant_t(const CY& cySrc) noexcept;                       // VT_CY
  _variant_t(const _bstr_t& bstrSrc);                         // VT_BSTR
  _variant_t(const wchar_t* pSrc);                            // VT_BSTR
  _variant_t(IDispatch* pSrc, bool fAddRef = true) noexcept;  // VT_DISPATCH
  _variant_t(IUnknown* pSrc, bool fAddRef = true) noexcept;   // VT_UNKNOWN
  _variant_t(bool boolSrc) noexcept;                          // VT_BOOL
  _variant_t(const DECIMAL& decSrc) noexcept;                 // VT_DECIMAL
  _variant_t(BYTE bSrc) noexcept;                             // VT_UI1
  _variant_t(CHAR cSrc) noexcept;                             // VT_I1
  _variant_t(USHORT usSrc) noexcept;                          // VT_UI2
  _variant_t(ULONG ulSrc) noexcept;                           // VT_UI4
  _variant_t(LONGLONG i8Src) noexcept;                        // VT_I8
  _variant_t(ULONGLONG ui8Src) noexcept;                      // VT_UI8
  ~_variant_t();

  _variant_t& operator=(const _variant_t& varSrc);
  _variant_t& operator=(_variant_t&& varSrc) noexcept;
  _variant_t& operator=(const VARIANT& varSrc);

  // Extractors: convert a copy with VariantChangeType; a failed conversion raises _com_error.
  operator SHORT() const;
  operator LONG() const;
  operator FLOAT() const;
  operator DOUBLE() const;
  operator CY() const;
  operator _bstr_t() const;
  operator IDispatch*() const;  // AddRef'd for the caller
  operator bool() const;
  operator IUnknown*() const;  // AddRef'd for the caller
  operator DECIMAL() const;
  operator BYTE() const;
  operator CHAR() const;
  operator USHORT() const;
  operator ULONG() const;
  operator LONGLONG() const;
  operator ULONGLONG() const;

  // Equal when the types are equal and the values are (strings by content, interfaces by pointer).
  bool operator==(const VARIANT& varSrc) const noexcept;
  bool operator!=(const VARIANT& varSrc) const noexcept { return !(*this == varSrc); }

  void Clear();
  // Takes varSrc over, leaving it VT_EMPTY.
  void Attach(VARIANT& varSrc);
  // Gives the VARIANT to the caller, leaving this one VT_EMPTY.
  VARIANT Detach();
  VARIANT& GetVARIANT() noexcept { return *this; }
  // Clears the value and gives the address of the empty VARIANT for an [out] argument.
  VARIANT* GetAddress();
  // Changes this value (or a copy of pSrc) to vartype in place; raises _com_error on failure.
  void ChangeType(VARTYPE vartype, const _variant_t* pSrc = nullptr);
};

// The omitted-argument marker: VT_ERROR with DISP_E_PARAMNOTFOUND.
extern const _variant_t vtMissing;
