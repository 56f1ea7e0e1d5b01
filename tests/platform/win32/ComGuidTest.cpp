/*
 * Checks GUID text. A GUID formats as the braced registry form in upper case and reads back in
 * either case. Formatting needs an exact buffer size. Malformed text is refused, and the test
 * checks the outputs left behind. It also checks the text of well-known interface ids.
 */
#include <gtest/gtest.h>
#include <objbase.h>

#include <string>

namespace {

constexpr GUID kSample = {0x3C8E51A7, 0x6B2F, 0x4D90, {0x8E, 0x1C, 0x5A, 0x7F, 0x2B, 0x94, 0xD0, 0xE6}};

TEST(ComGuidTest, TextIsTheRegistryFormInUpperCase) {
  OLECHAR text[39];
  // 38 characters plus the terminator need 39, and the count returned includes the terminator. A
  // buffer one shorter makes the call fail with 0.
  EXPECT_EQ(StringFromGUID2(kSample, text, 39), 39);
  EXPECT_STREQ(text, L"{3C8E51A7-6B2F-4D90-8E1C-5A7F2B94D0E6}");
  OLECHAR shortBuffer[38];
  EXPECT_EQ(StringFromGUID2(kSample, shortBuffer, 38), 0);
}

TEST(ComGuidTest, TextReadsBackInEitherCase) {
  for (const wchar_t* text :
       {L"{3C8E51A7-6B2F-4D90-8E1C-5A7F2B94D0E6}", L"{3c8e51a7-6b2f-4d90-8e1c-5a7f2b94d0e6}"}) {
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromString(text, &clsid), S_OK) << text;
    EXPECT_EQ(clsid, kSample) << text;
    IID iid{};
    EXPECT_EQ(IIDFromString(text, &iid), S_OK) << text;
    EXPECT_EQ(iid, kSample) << text;
  }
  LPOLESTR allocated = nullptr;
  // COM's task allocator supplies the text, so CoTaskMemFree frees it.
  ASSERT_EQ(StringFromCLSID(kSample, &allocated), S_OK);
  EXPECT_STREQ(allocated, L"{3C8E51A7-6B2F-4D90-8E1C-5A7F2B94D0E6}");
  CoTaskMemFree(allocated);
}

TEST(ComGuidTest, MalformedTextIsRefused) {
  const wchar_t* const malformed[] = {
      L"3C8E51A7-6B2F-4D90-8E1C-5A7F2B94D0E6",     // no braces
      L"{3C8E51A7-6B2F-4D90-8E1C-5A7F2B94D0E}",    // one digit short
      L"{3C8E51A7-6B2F-4D90-8E1C-5A7F2B94D0E6}x",  // trailing text
      L"{3C8E51A7+6B2F-4D90-8E1C-5A7F2B94D0E6}",   // wrong separator
      L"{3C8E51G7-6B2F-4D90-8E1C-5A7F2B94D0E6}",   // not hex
      L"",
  };
  for (const wchar_t* text : malformed) {
    // Preset to kSample so the check shows a refusal overwrites it with CLSID_NULL.
    CLSID clsid = kSample;
    EXPECT_EQ(CLSIDFromString(text, &clsid), CO_E_CLASSSTRING) << text;
    EXPECT_EQ(clsid, CLSID_NULL) << text;
    IID iid{};
    // IIDFromString reports malformed text as E_INVALIDARG rather than CO_E_CLASSSTRING.
    EXPECT_EQ(IIDFromString(text, &iid), E_INVALIDARG) << text;
  }
}

TEST(ComGuidTest, InterfaceIdsAreThePlatformValues) {
  OLECHAR text[39];
  StringFromGUID2(IID_IUnknown, text, 39);
  EXPECT_STREQ(text, L"{00000000-0000-0000-C000-000000000046}");
  StringFromGUID2(IID_IDispatch, text, 39);
  EXPECT_STREQ(text, L"{00020400-0000-0000-C000-000000000046}");
  StringFromGUID2(IID_IClassFactory, text, 39);
  EXPECT_STREQ(text, L"{00000001-0000-0000-C000-000000000046}");
  // __uuidof reads the id attached to the interface and must agree with the header constant.
  EXPECT_EQ(__uuidof(IDispatch), IID_IDispatch);
}

}  // namespace
