/*
 * Checks the comdef.h support classes _bstr_t and _variant_t and the interface smart pointers:
 * sharing and ownership transfer, conversions and the errors they raise, and reference counts on a
 * TestCalculator. Failures are raised as _com_error exceptions, which ErrorOf turns back into
 * HRESULTs so the expected codes can be compared directly.
 */
#include <comdef.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/comserver/TestCalculator.h"

namespace {

using tessarine::test::TestCalculator;

// Runs action and returns the HRESULT of any _com_error it throws, or S_OK when none is thrown;
// other exceptions pass through.
HRESULT ErrorOf(void (*action)()) {
  try {
    action();
  } catch (const _com_error& error) {
    return error.Error();
  }
  return S_OK;
}

TEST(ComBstrClassTest, CopiesShareOneStringAndDetachNeedsTheOnlyOwner) {
  _bstr_t first(L"shared");
  _bstr_t second = first;
  // A copy shares the same string rather than duplicating it, as the equal pointers show.
  EXPECT_EQ(static_cast<const wchar_t*>(first), static_cast<const wchar_t*>(second));
  // Detaching while a copy still shares the string raises E_POINTER.
  EXPECT_EQ(ErrorOf([] {
              _bstr_t a(L"x");
              _bstr_t b = a;
              a.Detach();
            }),
            E_POINTER);
  // Reassigning second leaves first as the only owner, so its Detach succeeds and empties it; the
  // detached BSTR is the caller's to free.
  second = L"other";
  BSTR detached = first.Detach();
  EXPECT_STREQ(detached, L"shared");
  EXPECT_EQ(first.length(), 0u);
  EXPECT_TRUE(!first);
  SysFreeString(detached);
}

TEST(ComBstrClassTest, AttachAndGetAddressTakeOwnership) {
  _bstr_t text;
  // Attach makes the wrapper the owner of the allocated BSTR.
  text.Attach(SysAllocString(L"owned"));
  EXPECT_STREQ(static_cast<const wchar_t*>(text), L"owned");
  // GetAddress empties the wrapper and hands out its now-null slot, so whatever is written there
  // becomes the wrapper's value.
  BSTR* slot = text.GetAddress();
  EXPECT_EQ(*slot, nullptr);
  *slot = SysAllocString(L"filled");  // as an [out] BSTR argument would be
  EXPECT_STREQ(static_cast<const wchar_t*>(text), L"filled");
  // copy() returns a separate allocation that the caller must free.
  BSTR copy = text.copy();
  EXPECT_NE(copy, static_cast<const wchar_t*>(text));
  SysFreeString(copy);
}

TEST(ComBstrClassTest, JoinsAndComparesByContent) {
  const _bstr_t joined = L"Norvo" + _bstr_t(L" ") + _bstr_t(L"Tessarine");
  EXPECT_STREQ(static_cast<const wchar_t*>(joined), L"Norvo Tessarine");
  // 5 + 1 + 9 characters give 15.
  EXPECT_EQ(joined.length(), 15u);
  EXPECT_TRUE(joined == _bstr_t(L"Norvo Tessarine"));
  EXPECT_TRUE(_bstr_t(L"a") < _bstr_t(L"b"));
  // An empty wrapper compares equal to an empty string.
  EXPECT_TRUE(_bstr_t() == _bstr_t(L""));
  _bstr_t grow(L"A");
  grow += _bstr_t(L"B");
  EXPECT_STREQ(static_cast<const wchar_t*>(grow), L"AB");
}

TEST(ComBstrClassTest, FromVariantConvertsToText) {
  EXPECT_STREQ(static_cast<const wchar_t*>(_bstr_t(_variant_t(LONG(12)))), L"12");
  // vtMissing cannot become text, so construction raises a type mismatch.
  EXPECT_EQ(ErrorOf([] { _bstr_t text(vtMissing); }), DISP_E_TYPEMISMATCH);
}

// A constructed value and the variant type it must carry.
struct ConstructionCase {
  const char* name;
  _variant_t value;
  VARTYPE vt;
};

TEST(ComVariantClassTest, EachConstructorMakesItsType) {
  // Where a second argument is given it chooses the type; otherwise the argument's C++ type
  // decides.
  const std::vector<ConstructionCase> cases = {
      {"short", _variant_t(SHORT(3)), VT_I2},
      {"short as bool", _variant_t(SHORT(3), VT_BOOL), VT_BOOL},
      {"LONG", _variant_t(LONG(3)), VT_I4},
      {"LONG as error", _variant_t(LONG(DISP_E_PARAMNOTFOUND), VT_ERROR), VT_ERROR},
      {"float", _variant_t(1.5f), VT_R4},
      {"double", _variant_t(1.5), VT_R8},
      {"date", _variant_t(1.5, VT_DATE), VT_DATE},
      {"text", _variant_t(L"x"), VT_BSTR},
      {"bool", _variant_t(true), VT_BOOL},
      {"byte", _variant_t(BYTE(1)), VT_UI1},
      {"unsigned 32", _variant_t(ULONG(1)), VT_UI4},
      {"64-bit", _variant_t(LONGLONG(1)), VT_I8},
      {"unsigned 64-bit", _variant_t(ULONGLONG(1)), VT_UI8},
  };
  for (const ConstructionCase& c : cases) EXPECT_EQ(c.value.vt, c.vt) << c.name;
  // A nonzero short stored as a bool becomes VARIANT_TRUE.
  EXPECT_EQ(_variant_t(SHORT(3), VT_BOOL).boolVal, VARIANT_TRUE);
  // A LONG cannot be stored as VT_R8 through this constructor, so E_INVALIDARG is raised.
  EXPECT_EQ(ErrorOf([] { _variant_t bad(LONG(1), VT_R8); }), E_INVALIDARG);
}

TEST(ComVariantClassTest, ExtractorsConvertOrRaise) {
  const _variant_t text(L"2.5");
  EXPECT_DOUBLE_EQ(static_cast<double>(text), 2.5);
  // The text 2.5 becomes 2 as a LONG, with the half rounded to the even value.
  EXPECT_EQ(static_cast<LONG>(text), 2);
  // Any nonzero number, here -1, is true.
  EXPECT_TRUE(static_cast<bool>(_variant_t(LONG(-1))));
  EXPECT_STREQ(static_cast<const wchar_t*>(static_cast<_bstr_t>(_variant_t(7.25))), L"7.25");
  // Non-numeric text raises a type mismatch, and 70000, above the SHORT maximum of 32767, raises
  // an overflow.
  EXPECT_EQ(ErrorOf([] { static_cast<void>(static_cast<LONG>(_variant_t(L"seven"))); }), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(ErrorOf([] { static_cast<void>(static_cast<SHORT>(_variant_t(LONG(70000)))); }), DISP_E_OVERFLOW);
}

TEST(ComVariantClassTest, MissingMarkerIsTheOmittedArgument) {
  // An omitted optional argument is passed as an error variant carrying DISP_E_PARAMNOTFOUND.
  EXPECT_EQ(vtMissing.vt, VT_ERROR);
  EXPECT_EQ(vtMissing.scode, DISP_E_PARAMNOTFOUND);
}

TEST(ComVariantClassTest, OwnershipMovesWithAttachAndDetach) {
  _variant_t holder(L"kept");
  // Detach hands the BSTR to raw and leaves the wrapper empty, so only raw owns it.
  VARIANT raw = holder.Detach();
  EXPECT_EQ(holder.vt, VT_EMPTY);
  EXPECT_EQ(raw.vt, VT_BSTR);
  _variant_t again;
  // Attach takes ownership and empties raw, so the string has a single owner, again.
  again.Attach(raw);
  EXPECT_EQ(raw.vt, VT_EMPTY);
  EXPECT_STREQ(again.bstrVal, L"kept");
  // GetAddress clears the held value before handing out the slot for use as an output argument.
  VARIANT* out = again.GetAddress();
  EXPECT_EQ(out->vt, VT_EMPTY);
}

TEST(ComVariantClassTest, ObjectReferencesAreCounted) {
  // The count goes 1 from new, 2 when held, 3 when copied, and 4 after extracting; the extracted
  // reference is released at once, and the count returns to 1 when both wrappers leave scope.
  auto* calculator = new TestCalculator();
  {
    _variant_t held(static_cast<IDispatch*>(calculator));
    EXPECT_EQ(calculator->RefCount(), 2u);
    _variant_t copy = held;
    EXPECT_EQ(calculator->RefCount(), 3u);
    IDispatch* extracted = copy;
    EXPECT_EQ(extracted, static_cast<IDispatch*>(calculator));
    EXPECT_EQ(calculator->RefCount(), 4u);
    extracted->Release();
    // Equality compares the held objects.
    EXPECT_TRUE(held == copy);
  }
  EXPECT_EQ(calculator->RefCount(), 1u);
  const long live = TestCalculator::LiveCount();
  { _variant_t taken(static_cast<IDispatch*>(calculator), false); }
  EXPECT_EQ(TestCalculator::LiveCount(), live - 1);
}

TEST(ComPtrTest, QueriesAcrossInterfacesAndCountsReferences) {
  auto* calculator = new TestCalculator();
  const long live = TestCalculator::LiveCount();
  {
    // false adopts the reference from new, so the count stays at 1.
    IDispatchPtr dispatch(static_cast<IDispatch*>(calculator), false);
    EXPECT_EQ(calculator->RefCount(), 1u);
    // Constructing from another pointer queries for the interface and adds a reference.
    IUnknownPtr unknown(dispatch);
    EXPECT_EQ(calculator->RefCount(), 2u);
    EXPECT_EQ(unknown.GetInterfacePtr(), static_cast<IUnknown*>(calculator));
    // A failed query leaves the pointer null rather than raising.
    IErrorInfoPtr notOffered(dispatch);
    EXPECT_FALSE(notOffered);
    IDispatchPtr copy = dispatch;
    EXPECT_EQ(calculator->RefCount(), 3u);
    copy = nullptr;
    EXPECT_EQ(calculator->RefCount(), 2u);
    // Detach hands out the reference without releasing it, and Attach takes it back the same way.
    // The count stays at 2, and both pointers release at scope end, destroying the object.
    IDispatch* detached = dispatch.Detach();
    EXPECT_EQ(calculator->RefCount(), 2u);
    dispatch.Attach(detached);
  }
  EXPECT_EQ(TestCalculator::LiveCount(), live - 1);
  // Calling through a null pointer's arrow operator raises E_POINTER.
  EXPECT_EQ(ErrorOf([] {
              IDispatchPtr none;
              none->AddRef();
            }),
            E_POINTER);
}

}  // namespace
