/*
 * Drives VariantChangeType and VarBstrFromDate through a table of conversions and a few targeted
 * cases, covering rounding, overflow, text parsing and formatting, date serials, empty and null
 * sources, references and objects. The helpers build currency, null and decimal sources.
 * Conversions lists each source with its target type, its expected HRESULT and, for a success, its
 * expected value. ConvertsAsAutomationDoes runs every row into a freshly initialised destination.
 * The object tests use TestCalculator's RefCount to check that a conversion leaves the reference
 * count as it found it.
 */
#include <comdef.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/comserver/TestCalculator.h"

namespace {

using tessarine::test::TestCalculator;

// CY holds a 64-bit integer in ten-thousandths, so Currency(12345) is 1.2345 and Currency(25000)
// is 2.5.
_variant_t Currency(LONGLONG scaled) {
  CY cy;
  cy.int64 = scaled;
  return _variant_t(cy);
}

// VT_NULL carries no payload, so the raw VARIANT needs no clearing after _variant_t copies it.
_variant_t Null() {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_NULL;
  return _variant_t(v);
}

// The value is the magnitude divided by ten to the power of the scale: Decimal(12345, 2, false) is
// 123.45 and Decimal(1500, 3, true) is -1.500, formatted as "-1.5". Value-initialising d zeroes
// the high 32 bits.
_variant_t Decimal(ULONGLONG magnitude, BYTE scale, bool negative) {
  DECIMAL d{};
  d.Lo64 = magnitude;
  d.scale = scale;
  d.sign = negative ? DECIMAL_NEG : 0;
  return _variant_t(d);
}

// One table row. The result field is the HRESULT that VariantChangeType must return.
struct ConversionCase {
  std::string name;
  _variant_t source;
  VARTYPE target;
  HRESULT result;
  _variant_t expected;  // checked only when the conversion succeeds
};

// Halves round to even: 2.5 becomes 2, 3.5 becomes 4 and -2.5 becomes -2. Currency follows the
// same rule, so 25000 (2.5) and 15000 (1.5) both become 2. For 1.23456 to currency, the value
// scales to 12345.6, which rounds to 12346. True converts to -1 and to the text "-1". In a date
// serial the fraction is the time of day, so .25 is 6 AM, .5 is noon and .75 is 18:00.
std::vector<ConversionCase> Conversions() {
  // The default _variant_t is VT_EMPTY. It serves as the placeholder expected value of failing
  // rows and as an empty source.
  const _variant_t none;
  return {
      {"long to double", _variant_t(LONG(42)), VT_R8, S_OK, _variant_t(42.0)},
      {"half rounds to even down", _variant_t(2.5), VT_I4, S_OK, _variant_t(LONG(2))},
      {"half rounds to even up", _variant_t(3.5), VT_I4, S_OK, _variant_t(LONG(4))},
      {"negative half rounds to even", _variant_t(-2.5), VT_I4, S_OK, _variant_t(LONG(-2))},
      {"double too big for short", _variant_t(40000.0), VT_I2, DISP_E_OVERFLOW, none},
      {"double too big for long", _variant_t(1e10), VT_I4, DISP_E_OVERFLOW, none},
      {"negative to unsigned", _variant_t(LONG(-1)), VT_UI4, DISP_E_OVERFLOW, none},
      {"byte to signed char", _variant_t(BYTE(255)), VT_I1, DISP_E_OVERFLOW, none},
      {"64-bit to long", _variant_t(LONGLONG(1) << 40), VT_I4, DISP_E_OVERFLOW, none},
      {"text with separators", _variant_t(L"1,234.5"), VT_R8, S_OK, _variant_t(1234.5)},
      {"text with blanks", _variant_t(L" 42 "), VT_I4, S_OK, _variant_t(LONG(42))},
      {"text with exponent", _variant_t(L"-1.5E+3"), VT_I4, S_OK, _variant_t(LONG(-1500))},
      {"text beyond the double range", _variant_t(L"1e400"), VT_R8, DISP_E_OVERFLOW, none},
      {"word to number", _variant_t(L"abc"), VT_I4, DISP_E_TYPEMISMATCH, none},
      {"empty text to number", _variant_t(L""), VT_R8, DISP_E_TYPEMISMATCH, none},
      {"number then word", _variant_t(L"12abc"), VT_R8, DISP_E_TYPEMISMATCH, none},
      {"tenth to text", _variant_t(0.1), VT_BSTR, S_OK, _variant_t(L"0.1")},
      {"large double to text", _variant_t(1e20), VT_BSTR, S_OK, _variant_t(L"1E+20")},
      {"small double to text", _variant_t(1.5e-7), VT_BSTR, S_OK, _variant_t(L"1.5E-07")},
      {"negative double to text", _variant_t(-1234.5), VT_BSTR, S_OK, _variant_t(L"-1234.5")},
      {"float to text", _variant_t(0.1f), VT_BSTR, S_OK, _variant_t(L"0.1")},
      {"long to text", _variant_t(LONG(-7)), VT_BSTR, S_OK, _variant_t(L"-7")},
      {"true to long", _variant_t(true), VT_I4, S_OK, _variant_t(LONG(-1))},
      {"number to bool", _variant_t(LONG(5)), VT_BOOL, S_OK, _variant_t(true)},
      {"zero to bool", _variant_t(0.0), VT_BOOL, S_OK, _variant_t(false)},
      {"true to text", _variant_t(true), VT_BSTR, S_OK, _variant_t(L"-1")},
      {"True text to bool", _variant_t(L"True"), VT_BOOL, S_OK, _variant_t(true)},
      {"false text to bool", _variant_t(L"false"), VT_BOOL, S_OK, _variant_t(false)},
      {"numeric text to bool", _variant_t(L"0"), VT_BOOL, S_OK, _variant_t(false)},
      {"yes text to bool", _variant_t(L"yes"), VT_BOOL, DISP_E_TYPEMISMATCH, none},
      {"currency to double", Currency(12345), VT_R8, S_OK, _variant_t(1.2345)},
      {"double to currency rounds", _variant_t(1.23456), VT_CY, S_OK, Currency(12346)},
      {"currency half to even down", Currency(25000), VT_I4, S_OK, _variant_t(LONG(2))},
      {"currency half to even up", Currency(15000), VT_I4, S_OK, _variant_t(LONG(2))},
      {"currency to text", Currency(-15000), VT_BSTR, S_OK, _variant_t(L"-1.5")},
      {"date and time to text", _variant_t(45000.5, VT_DATE), VT_BSTR, S_OK,
       _variant_t(L"3/15/2023 12:00:00 PM")},
      {"date alone to text", _variant_t(45000.0, VT_DATE), VT_BSTR, S_OK, _variant_t(L"3/15/2023")},
      {"time alone to text", _variant_t(0.25, VT_DATE), VT_BSTR, S_OK, _variant_t(L"6:00:00 AM")},
      {"day zero to text", _variant_t(0.0, VT_DATE), VT_BSTR, S_OK, _variant_t(L"12:00:00 AM")},
      {"text to date", _variant_t(L"3/15/2023"), VT_DATE, S_OK, _variant_t(45000.0, VT_DATE)},
      {"ISO text with time to date", _variant_t(L"2023-03-15 18:00"), VT_DATE, S_OK,
       _variant_t(45000.75, VT_DATE)},
      {"impossible date", _variant_t(L"2/30/2023"), VT_DATE, DISP_E_TYPEMISMATCH, none},
      {"date text is no number", _variant_t(L"3/15/2023"), VT_R8, DISP_E_TYPEMISMATCH, none},
      {"date to double", _variant_t(45000.5, VT_DATE), VT_R8, S_OK, _variant_t(45000.5)},
      {"empty to long", none, VT_I4, S_OK, _variant_t(LONG(0))},
      {"empty to text", none, VT_BSTR, S_OK, _variant_t(L"")},
      {"null to long", Null(), VT_I4, DISP_E_TYPEMISMATCH, none},
      {"null to text", Null(), VT_BSTR, DISP_E_TYPEMISMATCH, none},
      {"error to long", vtMissing, VT_I4, DISP_E_TYPEMISMATCH, none},
      {"long to error", _variant_t(LONG(1)), VT_ERROR, DISP_E_TYPEMISMATCH, none},
      {"double to decimal", _variant_t(-1.5), VT_DECIMAL, S_OK, Decimal(15, 1, true)},
      {"decimal to double", Decimal(12345, 2, false), VT_R8, S_OK, _variant_t(123.45)},
      {"decimal to text", Decimal(1500, 3, true), VT_BSTR, S_OK, _variant_t(L"-1.5")},
  };
}

TEST(ComVariantChangeTypeTest, ConvertsAsAutomationDoes) {
  // Conversions() returns a temporary, which the range-for keeps alive for the whole loop.
  for (const ConversionCase& c : Conversions()) {
    VARIANT result;
    // VariantInit makes the result VT_EMPTY, and the failure branch relies on that to see whether
    // anything was written.
    VariantInit(&result);
    const HRESULT hr = VariantChangeType(&result, &c.source, 0, c.target);
    EXPECT_EQ(hr, c.result) << c.name;
    // Values are compared only when both the call and the row succeed, because a row that expects
    // failure has no value to compare.
    if (SUCCEEDED(hr) && SUCCEEDED(c.result)) {
      // _variant_t equality compares type and value. For text, the EXPECT_STREQ below repeats the
      // check so that a mismatch prints both strings.
      EXPECT_TRUE(_variant_t(result) == c.expected) << c.name;
      if (result.vt == VT_BSTR && c.expected.vt == VT_BSTR) {
        EXPECT_STREQ(result.bstrVal, c.expected.bstrVal) << c.name;
      }
    } else {
      EXPECT_EQ(result.vt, VT_EMPTY) << c.name << ": a failed conversion leaves the destination as it was";
    }
    // Frees any BSTR or interface that the conversion left in the result before the next row
    // reuses it.
    VariantClear(&result);
  }
}

TEST(ComVariantChangeTypeTest, BooleanTextFollowsTheAlphaFlag) {
  _variant_t flag(true);
  VARIANT text;
  VariantInit(&text);
  // With VARIANT_ALPHABOOL, true becomes "True" instead of the "-1" that the table expects without
  // the flag.
  ASSERT_EQ(VariantChangeType(&text, &flag, VARIANT_ALPHABOOL, VT_BSTR), S_OK);
  EXPECT_STREQ(text.bstrVal, L"True");
  VariantClear(&text);
}

TEST(ComVariantChangeTypeTest, InPlaceConversionReplacesTheSource) {
  _variant_t value(L"17");
  // Source and destination may be the same VARIANT; on success the BSTR is replaced by the number.
  ASSERT_EQ(VariantChangeType(&value, &value, 0, VT_I4), S_OK);
  EXPECT_EQ(value.vt, VT_I4);
  EXPECT_EQ(value.lVal, 17);
  _variant_t word(L"seventeen");
  // When the in-place conversion fails, the source keeps its type and its text.
  EXPECT_EQ(VariantChangeType(&word, &word, 0, VT_I4), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(word.vt, VT_BSTR);
  EXPECT_STREQ(word.bstrVal, L"seventeen");
}

TEST(ComVariantChangeTypeTest, ReferencesAreFollowed) {
  double number = 2.75;
  VARIANT reference;
  VariantInit(&reference);
  // The conversion reads through the pointer, so the result reflects the value of number at the
  // time of the call.
  reference.vt = VT_BYREF | VT_R8;
  reference.pdblVal = &number;
  VARIANT result;
  VariantInit(&result);
  ASSERT_EQ(VariantChangeType(&result, &reference, 0, VT_BSTR), S_OK);
  EXPECT_STREQ(result.bstrVal, L"2.75");
  VariantClear(&result);
}

TEST(ComVariantChangeTypeTest, ObjectConvertsThroughItsDefaultValue) {
  auto* calculator = new TestCalculator();
  // Passing false attaches the pointer without AddRef, so object holds the creation reference and
  // releases it when destroyed.
  _variant_t object(static_cast<IDispatch*>(calculator), false);
  _variant_t amount(4.5);
  // The DISPPARAMS fields are, in order: the arguments, the named ids, the argument count and the
  // named count. The named id and its count are set on the next lines.
  DISPPARAMS put{&amount, nullptr, 1, 0};
  // A property put passes its value as the named argument DISPID_PROPERTYPUT.
  DISPID named = DISPID_PROPERTYPUT;
  put.rgdispidNamedArgs = &named;
  put.cNamedArgs = 1;
  // Stores 4.5 under kDispValue; the conversion below reads it back.
  ASSERT_EQ(calculator->Invoke(tessarine::test::kDispValue, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr,
                               nullptr, nullptr),
            S_OK);

  VARIANT result;
  VariantInit(&result);
  // Converting an object to a simple type reads its default value through IDispatch, here 4.5, and
  // then formats it.
  ASSERT_EQ(VariantChangeType(&result, &object, 0, VT_BSTR), S_OK);
  EXPECT_STREQ(result.bstrVal, L"4.5");
  VariantClear(&result);
  // VARIANT_NOVALUEPROP forbids reading the default value, so the object cannot become a number.
  EXPECT_EQ(VariantChangeType(&result, &object, VARIANT_NOVALUEPROP, VT_R8), DISP_E_TYPEMISMATCH);
  // One reference is left, the one held by object, so the conversions released whatever they
  // acquired.
  EXPECT_EQ(calculator->RefCount(), 1u);
}

TEST(ComVariantChangeTypeTest, InterfacesConvertByQuery) {
  auto* calculator = new TestCalculator();
  _variant_t object(static_cast<IDispatch*>(calculator), false);
  VARIANT unknown;
  VariantInit(&unknown);
  // The conversion obtains IUnknown from the object and adds a reference, hence the count of 2
  // until unknown is cleared.
  ASSERT_EQ(VariantChangeType(&unknown, &object, 0, VT_UNKNOWN), S_OK);
  EXPECT_EQ(unknown.punkVal, static_cast<IUnknown*>(calculator));
  EXPECT_EQ(calculator->RefCount(), 2u);
  VariantClear(&unknown);
  EXPECT_EQ(calculator->RefCount(), 1u);

  _variant_t none;
  VARIANT nothing;
  VariantInit(&nothing);
  // An empty source becomes a null dispatch pointer instead of failing.
  ASSERT_EQ(VariantChangeType(&nothing, &none, 0, VT_DISPATCH), S_OK);
  EXPECT_EQ(nothing.vt, VT_DISPATCH);
  EXPECT_EQ(nothing.pdispVal, nullptr);
  _variant_t number(1.0);
  // A number has no interface to give, so the conversion is refused.
  EXPECT_EQ(VariantChangeType(&nothing, &number, 0, VT_DISPATCH), DISP_E_TYPEMISMATCH);
}

TEST(ComVariantChangeTypeTest, DateTextOfVarBstrFromDate) {
  BSTR text = nullptr;
  // The fraction is seconds past midnight divided by 86400: 13:04:05 is 47045 seconds, printed as
  // 1:04:05 PM.
  ASSERT_EQ(VarBstrFromDate(45000.0 + (13 * 3600 + 4 * 60 + 5) / 86400.0, LOCALE_USER_DEFAULT, 0, &text),
            S_OK);
  EXPECT_STREQ(text, L"3/15/2023 1:04:05 PM");
  SysFreeString(text);
  // For -1.25 the integer part counts one day back from day zero, while the fraction still counts
  // forward from midnight, giving 6:00:00 AM on the day before day zero.
  ASSERT_EQ(VarBstrFromDate(-1.25, LOCALE_USER_DEFAULT, 0, &text), S_OK);
  EXPECT_STREQ(text, L"12/29/1899 6:00:00 AM");
  SysFreeString(text);
  // A serial this far beyond the range the formatter accepts is rejected with E_INVALIDARG.
  EXPECT_EQ(VarBstrFromDate(1e9, LOCALE_USER_DEFAULT, 0, &text), E_INVALIDARG);
}

}  // namespace
