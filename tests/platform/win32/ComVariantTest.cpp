/*
 * Exercises VariantCopy, VariantCopyInd and VariantClear on text, objects, arrays and by-reference
 * values. The tests check which copies are deep, which keep the original pointers, and when
 * ownership ends. Each test builds its VARIANTs by hand, so it must clear whatever it allocated.
 * TestCalculator's RefCount and LiveCount show the references a copy takes and when the object is
 * destroyed.
 */
#include <gtest/gtest.h>
#include <oleauto.h>

#include <functional>

#include "platform/win32/comserver/TestCalculator.h"

namespace {

using tessarine::test::TestCalculator;

// The returned VARIANT owns a new BSTR, and the caller must clear it.
VARIANT MakeText(const wchar_t* text) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(text);
  return v;
}

TEST(ComVariantTest, CopyOfTextIsIndependent) {
  VARIANT source = MakeText(L"left");
  VARIANT copy;
  VariantInit(&copy);
  ASSERT_EQ(VariantCopy(&copy, &source), S_OK);
  EXPECT_EQ(copy.vt, VT_BSTR);
  // VariantCopy allocates its own BSTR, so clearing the source below leaves the copy readable.
  EXPECT_NE(copy.bstrVal, source.bstrVal);
  EXPECT_STREQ(copy.bstrVal, L"left");
  EXPECT_EQ(VariantClear(&source), S_OK);
  EXPECT_EQ(source.vt, VT_EMPTY);
  EXPECT_STREQ(copy.bstrVal, L"left");
  VariantClear(&copy);
}

TEST(ComVariantTest, CopyOfObjectHoldsAReferenceUntilCleared) {
  auto* calculator = new TestCalculator();
  VARIANT source;
  VariantInit(&source);
  source.vt = VT_DISPATCH;
  source.pdispVal = calculator;  // takes the creation reference
  VARIANT copy;
  VariantInit(&copy);
  ASSERT_EQ(VariantCopy(&copy, &source), S_OK);
  // VariantCopy adds a reference to the object, while the creation reference stays with source.
  EXPECT_EQ(calculator->RefCount(), 2u);
  VariantClear(&copy);
  EXPECT_EQ(calculator->RefCount(), 1u);
  // LiveCount is read before the last clear, so a drop of one shows that the final release
  // destroyed the object.
  const long live = TestCalculator::LiveCount();
  VariantClear(&source);
  EXPECT_EQ(TestCalculator::LiveCount(), live - 1);
}

TEST(ComVariantTest, CopyReplacesWhatTheDestinationOwned) {
  VARIANT destination = MakeText(L"old");
  VARIANT source;
  VariantInit(&source);
  source.vt = VT_I4;
  source.lVal = 7;
  ASSERT_EQ(VariantCopy(&destination, &source), S_OK);  // the old text is freed (the sanitizer build checks)
  EXPECT_EQ(destination.vt, VT_I4);
  EXPECT_EQ(destination.lVal, 7);
}

TEST(ComVariantTest, CopyOfArrayIsDeep) {
  VARIANT source;
  VariantInit(&source);
  source.vt = VT_ARRAY | VT_BSTR;
  source.parray = SafeArrayCreateVector(VT_BSTR, 0, 1);
  LONG index = 0;
  BSTR text = SysAllocString(L"cell");
  // SafeArrayPutElement stores its own copy of a BSTR, so the local string can be freed at once.
  SafeArrayPutElement(source.parray, &index, text);
  SysFreeString(text);
  VARIANT copy;
  VariantInit(&copy);
  ASSERT_EQ(VariantCopy(&copy, &source), S_OK);
  // The copy gets a new array with its own strings, so it still reads "cell" after the source
  // array is destroyed.
  EXPECT_NE(copy.parray, source.parray);
  VariantClear(&source);
  BSTR read = nullptr;
  // SafeArrayGetElement hands back a copy of the BSTR, which the caller frees.
  ASSERT_EQ(SafeArrayGetElement(copy.parray, &index, &read), S_OK);
  EXPECT_STREQ(read, L"cell");
  SysFreeString(read);
  VariantClear(&copy);
}

TEST(ComVariantTest, CopyIndFollowsReferencesAndCopyKeepsThem) {
  LONG number = 41;
  VARIANT reference;
  VariantInit(&reference);
  reference.vt = VT_BYREF | VT_I4;
  reference.plVal = &number;

  VARIANT shallow;
  VariantInit(&shallow);
  // VariantCopy keeps VT_BYREF and the same pointer. The copy aliases number and owns nothing, so
  // it needs no clearing.
  ASSERT_EQ(VariantCopy(&shallow, &reference), S_OK);
  EXPECT_EQ(shallow.vt, VT_BYREF | VT_I4);
  EXPECT_EQ(shallow.plVal, &number);

  VARIANT value;
  VariantInit(&value);
  // VariantCopyInd dereferences the pointer, so value gets VT_I4 holding 41.
  ASSERT_EQ(VariantCopyInd(&value, &reference), S_OK);
  EXPECT_EQ(value.vt, VT_I4);
  EXPECT_EQ(value.lVal, 41);

  BSTR text = SysAllocString(L"by reference");
  reference.vt = VT_BYREF | VT_BSTR;
  reference.pbstrVal = &text;
  // The old VT_I4 in value has nothing to free. The string behind the reference is duplicated, so
  // the test still owns text and frees it.
  ASSERT_EQ(VariantCopyInd(&value, &reference), S_OK);
  EXPECT_EQ(value.vt, VT_BSTR);
  EXPECT_NE(value.bstrVal, text);
  EXPECT_STREQ(value.bstrVal, L"by reference");
  VariantClear(&value);
  SysFreeString(text);
}

TEST(ComVariantTest, ReferencesToValuesOfEveryWidthReadWhole) {
  BYTE byte = 0xAB;
  VARIANT_BOOL flag = VARIANT_TRUE;
  FLOAT single = 1.5f;
  LONGLONG wide = -0x123456789ALL;
  DOUBLE real = 2.25;
  DECIMAL decimal{};
  decimal.scale = 2;
  decimal.Lo64 = 12345;
  struct Case {
    VARTYPE vt;
    void* target;
    std::function<bool(const VARIANT&)> holdsTarget;
  };
  // Each referenced value has a different width, so a copy that read the wrong number of bytes
  // would fail the comparison of that case's field.
  const Case cases[] = {
      {VT_UI1, &byte, [&](const VARIANT& v) { return v.bVal == byte; }},
      {VT_BOOL, &flag, [&](const VARIANT& v) { return v.boolVal == flag; }},
      {VT_R4, &single, [&](const VARIANT& v) { return v.fltVal == single; }},
      {VT_I8, &wide, [&](const VARIANT& v) { return v.llVal == wide; }},
      {VT_R8, &real, [&](const VARIANT& v) { return v.dblVal == real; }},
      {VT_DECIMAL, &decimal,
       [&](const VARIANT& v) { return v.decVal.scale == decimal.scale && v.decVal.Lo64 == decimal.Lo64; }},
  };
  for (const Case& c : cases) {
    // Failures are labelled with the numeric type.
    SCOPED_TRACE(c.vt);
    VARIANT reference;
    VariantInit(&reference);
    // Assigning through byref works for every case because the typed pointer members share one
    // slot of the union.
    reference.vt = VT_BYREF | c.vt;
    reference.byref = c.target;
    VARIANT value;
    VariantInit(&value);
    ASSERT_EQ(VariantCopyInd(&value, &reference), S_OK);
    EXPECT_EQ(value.vt, c.vt);
    EXPECT_TRUE(c.holdsTarget(value));
  }
}

TEST(ComVariantTest, UnknownTypesAreRefused) {
  VARIANT bad;
  VariantInit(&bad);
  // Both copy and clear are expected to refuse this type number.
  bad.vt = 0x0FFF;
  VARIANT copy;
  VariantInit(&copy);
  EXPECT_EQ(VariantCopy(&copy, &bad), DISP_E_BADVARTYPE);
  EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
  bad.vt = VT_VARIANT;  // a VARIANT never holds a VARIANT by value
  EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
  VARIANT nullReference;
  VariantInit(&nullReference);
  nullReference.vt = VT_BYREF | VT_I4;
  // A by-reference VARIANT whose pointer is null has nothing to read, and VariantCopyInd rejects
  // it with E_INVALIDARG.
  EXPECT_EQ(VariantCopyInd(&copy, &nullReference), E_INVALIDARG);
}

}  // namespace
