/*
 * Checks one-dimensional SAFEARRAY handling: creation with a given lower bound and count, bound
 * queries, element put and get with bounds checks, and direct data access under a lock. It also
 * checks how owned element types such as BSTR and IDispatch are copied and reference-counted. Each
 * test creates and destroys its own array.
 */
#include <gtest/gtest.h>
#include <oleauto.h>

#include "platform/win32/comserver/TestCalculator.h"

namespace {

using tessarine::test::TestCalculator;

TEST(ComSafeArrayTest, VectorReportsItsShapeAndBounds) {
  // A lower bound of 1 with 3 elements gives bounds 1 to 3, since the upper bound is lower plus
  // count minus one.
  SAFEARRAY* array = SafeArrayCreateVector(VT_R8, 1, 3);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(SafeArrayGetDim(array), 1u);
  EXPECT_EQ(SafeArrayGetElemsize(array), sizeof(double));
  VARTYPE vt = VT_EMPTY;
  EXPECT_EQ(SafeArrayGetVartype(array, &vt), S_OK);
  EXPECT_EQ(vt, VT_R8);
  LONG lower = 0, upper = 0;
  EXPECT_EQ(SafeArrayGetLBound(array, 1, &lower), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(array, 1, &upper), S_OK);
  EXPECT_EQ(lower, 1);
  EXPECT_EQ(upper, 3);
  // Only dimension 1 exists, so asking for dimension 2 fails.
  EXPECT_EQ(SafeArrayGetLBound(array, 2, &lower), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayDestroy(array), S_OK);
}

TEST(ComSafeArrayTest, EmptyVectorHasUpperBoundBelowLowerBound) {
  // Lower bound 0 and count 0 give an upper bound of 0 + 0 - 1 = -1, so no index is valid.
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, 0);
  ASSERT_NE(array, nullptr);
  LONG upper = 0;
  EXPECT_EQ(SafeArrayGetUBound(array, 1, &upper), S_OK);
  EXPECT_EQ(upper, -1);
  LONG index = 0;
  VARIANT element;
  EXPECT_EQ(SafeArrayGetElement(array, &index, &element), DISP_E_BADINDEX);
  SafeArrayDestroy(array);
}

TEST(ComSafeArrayTest, ElementsOutsideTheBoundsAreRefused) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 1, 2);
  LONG value = 5;
  // The bounds are 1 to 2, so 0 and 3 sit just outside and -1 well outside; both put and get
  // refuse them.
  for (LONG index : {0, 3, -1}) {
    EXPECT_EQ(SafeArrayPutElement(array, &index, &value), DISP_E_BADINDEX) << index;
    EXPECT_EQ(SafeArrayGetElement(array, &index, &value), DISP_E_BADINDEX) << index;
  }
  SafeArrayDestroy(array);
}

TEST(ComSafeArrayTest, PlainValuesAreStoredAndVisibleThroughAccessData) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 0, 3);
  for (LONG index = 0; index < 3; ++index) {
    LONG value = (index + 1) * 10;
    ASSERT_EQ(SafeArrayPutElement(array, &index, &value), S_OK);
  }
  void* data = nullptr;
  // AccessData locks the array and exposes the elements in order, so values[0] and values[2] are
  // the 10 and 30 put above.
  ASSERT_EQ(SafeArrayAccessData(array, &data), S_OK);
  const LONG* values = static_cast<const LONG*>(data);
  EXPECT_EQ(values[0], 10);
  EXPECT_EQ(values[2], 30);
  // A locked array cannot be destroyed. One unlock balances the one lock, and a second has nothing
  // to undo.
  EXPECT_EQ(SafeArrayDestroy(array), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayUnaccessData(array), S_OK);
  EXPECT_EQ(SafeArrayUnaccessData(array), E_UNEXPECTED);
  EXPECT_EQ(SafeArrayDestroy(array), S_OK);
}

TEST(ComSafeArrayTest, OwnedElementsAreCopiedInAndOut) {
  SAFEARRAY* texts = SafeArrayCreateVector(VT_BSTR, 0, 1);
  LONG index = 0;
  BSTR text = SysAllocString(L"row");
  // Put copies the string, so the original can be freed straight away.
  ASSERT_EQ(SafeArrayPutElement(texts, &index, text), S_OK);
  SysFreeString(text);
  BSTR read = nullptr;
  ASSERT_EQ(SafeArrayGetElement(texts, &index, &read), S_OK);
  EXPECT_STREQ(read, L"row");
  BSTR again = nullptr;
  // Each get hands out a fresh copy, so the two pointers differ and both must be freed.
  SafeArrayGetElement(texts, &index, &again);
  EXPECT_NE(read, again);
  SysFreeString(read);
  SysFreeString(again);
  SafeArrayDestroy(texts);

  // A new calculator starts with one reference; the counts below trace the array's own reference
  // handling.
  auto* calculator = new TestCalculator();
  SAFEARRAY* variants = SafeArrayCreateVector(VT_VARIANT, 0, 2);
  VARIANT object;
  VariantInit(&object);
  object.vt = VT_DISPATCH;
  object.pdispVal = calculator;
  // index is still 0 from above. Storing copies the VARIANT and adds a reference, making 2.
  // Getting copies it out and adds another, making 3. Clearing the copy and destroying the array
  // give both back.
  ASSERT_EQ(SafeArrayPutElement(variants, &index, &object), S_OK);
  EXPECT_EQ(calculator->RefCount(), 2u);
  VARIANT out;
  ASSERT_EQ(SafeArrayGetElement(variants, &index, &out), S_OK);
  EXPECT_EQ(out.vt, VT_DISPATCH);
  EXPECT_EQ(calculator->RefCount(), 3u);
  VariantClear(&out);
  // Element 1 was never set and reads back as VT_EMPTY.
  LONG unset = 1;
  ASSERT_EQ(SafeArrayGetElement(variants, &unset, &out), S_OK);
  EXPECT_EQ(out.vt, VT_EMPTY);
  SafeArrayDestroy(variants);
  EXPECT_EQ(calculator->RefCount(), 1u);
  calculator->Release();
}

TEST(ComSafeArrayTest, OnlyOneDimensionIsMade) {
  // Each bound is the element count followed by the lower bound, so {2, 1} means two elements
  // starting at 1, with an upper bound of 2.
  SAFEARRAYBOUND bounds[2] = {{2, 1}, {3, 1}};
  // Two dimensions are refused with a null array.
  EXPECT_EQ(SafeArrayCreate(VT_VARIANT, 2, bounds), nullptr);
  SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, 1, bounds);
  ASSERT_NE(array, nullptr);
  LONG upper = 0;
  SafeArrayGetUBound(array, 1, &upper);
  EXPECT_EQ(upper, 2);
  SafeArrayDestroy(array);
  // VT_NULL is refused as an element type, so no vector is made.
  EXPECT_EQ(SafeArrayCreateVector(VT_NULL, 0, 1), nullptr);
}

}  // namespace
