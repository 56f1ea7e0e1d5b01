/*
 * Tests COleDispatchDriver against a calculator COM class that the test process registers itself
 * with CoRegisterClassObject and names through a ProgID key written under the per-user
 * Software\Classes key. SetUp maps the ProgID to CLSID_TestCalculator, registers the factory,
 * records the live calculator count and then creates the dispatch. TearDown releases the dispatch
 * and requires the count to be back at that figure, so each test must give back every reference it
 * takes, including child objects. The tests cover property coercion to the caller's type, VTS_
 * parameter strings for method arguments, by-reference write-back, the mapping of failures to
 * COleException and COleDispatchException, and reference ownership across attach, detach and copy.
 */
#include <afxdisp.h>
#include <comdef.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/comserver/TestCalculator.h"

namespace {

using namespace tessarine::test;

// The name CreateDispatch resolves through the ProgID key that SetUp writes; it must match the
// subkey written there.
constexpr wchar_t kProgId[] = L"Tessarine.DriverCalculator";

// Writes text as the unnamed default value of HKCU\Software\Classes\<subKey> and creates the key
// if it is missing; writing it again overwrites the value.
void SetClassesText(const std::wstring& subKey, const std::wstring& text) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (L"Software\\Classes\\" + subKey).c_str(), 0, nullptr, 0,
                            KEY_READ | KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // The byte count includes the terminating null: a 38-character CLSID string is stored as 39
  // WCHARs, which is 78 bytes.
  ASSERT_EQ(RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                           static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR))),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

// The calculator class registered in-process under its ProgID, as Excel's stand-in registers
// "Excel.Application".
class DispatchDriverTest : public testing::Test {
 protected:
  // The order matters: COM must be initialised before anything else, the ProgID key and the class
  // object must both exist before CreateDispatch can resolve and create the object.
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    // A braced GUID string is 38 characters, so 39 leaves room for the null.
    OLECHAR clsid[39];
    StringFromGUID2(CLSID_TestCalculator, clsid, 39);
    SetClassesText(std::wstring(kProgId) + L"\\CLSID", clsid);
    // TearDown gives up this reference with Release only after the class object has been revoked.
    m_factory = new TestCalculatorFactory();
    ASSERT_EQ(CoRegisterClassObject(CLSID_TestCalculator, m_factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE,
                                    &m_cookie),
              S_OK);
    // The count is taken before CreateDispatch, so TearDown's check after ReleaseDispatch demands
    // that the driver's calculator and any objects it handed out are gone.
    m_live = TestCalculator::LiveCount();
    ASSERT_TRUE(m_driver.CreateDispatch(kProgId));
  }
  // Release comes before the count check, revoking comes before releasing the factory, and
  // CoUninitialize comes last.
  void TearDown() override {
    m_driver.ReleaseDispatch();
    EXPECT_EQ(TestCalculator::LiveCount(), m_live) << "every calculator was released";
    CoRevokeClassObject(m_cookie);
    m_factory->Release();
    CoUninitialize();
  }

  // Asks for the Value property as VT_R8; the driver converts to the requested type, so the same
  // property can also be read as VT_I4, VT_BSTR or VT_BOOL.
  double Value() {
    double value = 0;
    m_driver.GetProperty(kDispValue, VT_R8, &value);
    return value;
  }

  COleDispatchDriver m_driver;
  TestCalculatorFactory* m_factory = nullptr;
  DWORD m_cookie = 0;
  long m_live = 0;
};

// Runs action and returns the pointer MFC throws if it is an Exception*, or nullptr if nothing is
// thrown; other exception types propagate. The caller owns a returned exception and must call
// Delete on it.
template <class Exception>
Exception* Caught(void (*action)(COleDispatchDriver&), COleDispatchDriver& driver) {
  try {
    action(driver);
  } catch (Exception* e) {
    return e;
  }
  return nullptr;
}

// Uses a local driver, not the fixture's. An unknown ProgID fails with CO_E_CLASSSTRING, while a
// ProgID that has a CLSID key but no registered class object fails with REGDB_E_CLASSNOTREG, and
// neither leaves a dispatch pointer behind.
TEST_F(DispatchDriverTest, CreateDispatchFailsWithTheCodeInTheExceptionRecord) {
  COleDispatchDriver driver;
  COleException error;
  EXPECT_FALSE(driver.CreateDispatch(L"No.Such.Application", &error));
  EXPECT_EQ(error.m_sc, CO_E_CLASSSTRING);
  SetClassesText(L"Known.ButNotServed\\CLSID", L"{1E2D3C4B-5A69-4788-9900-AABBCCDDEEFF}");
  EXPECT_FALSE(driver.CreateDispatch(L"Known.ButNotServed", &error));
  EXPECT_EQ(error.m_sc, REGDB_E_CLASSNOTREG);
  EXPECT_EQ(driver.m_lpDispatch, nullptr);
  // With no exception record passed, the failure is reported only through the FALSE return.
  EXPECT_FALSE(driver.CreateDispatch(L"No.Such.Application"));  // without a record
}

// The property holds a double. Reading 2.5 back as VT_I4 is expected to give 2, and reading it as
// VT_BSTR gives "2.5".
TEST_F(DispatchDriverTest, PropertiesAreSetAndReadInTheCallersTypes) {
  m_driver.SetProperty(kDispValue, VT_R8, 2.5);
  EXPECT_DOUBLE_EQ(Value(), 2.5);
  LONG rounded = 0;
  m_driver.GetProperty(kDispValue, VT_I4, &rounded);
  EXPECT_EQ(rounded, 2);
  std::wstring text;
  m_driver.GetProperty(kDispValue, VT_BSTR, &text);
  EXPECT_EQ(text, L"2.5");

  m_driver.SetProperty(kDispLabel, VT_BSTR, L"Sheet1");
  m_driver.GetProperty(kDispLabel, VT_BSTR, &text);
  EXPECT_EQ(text, L"Sheet1");
  // TRUE sent as VT_BOOL is stored in the double as -1, and reading it back as VT_BOOL turns the
  // nonzero value into TRUE.
  m_driver.SetProperty(kDispValue, VT_BOOL, TRUE);
  EXPECT_DOUBLE_EQ(Value(), -1.0);
  BOOL flag = FALSE;
  m_driver.GetProperty(kDispValue, VT_BOOL, &flag);
  EXPECT_EQ(flag, TRUE);
  // Asking for VT_VARIANT requests no conversion, so the LONG 1950 comes back as the VT_R8 the
  // property stores.
  m_driver.SetProperty(kDispValue, VT_I4, LONG(1950));
  VARIANT any;
  VariantInit(&any);
  m_driver.GetProperty(kDispValue, VT_VARIANT, &any);
  EXPECT_EQ(any.vt, VT_R8);
  EXPECT_DOUBLE_EQ(any.dblVal, 1950.0);
}

// The parameter string declares a double and then a variant; passing &vtMissing marks the second
// argument as omitted. Starting from 0, Add(1.5, missing) gives 1.5, Add(0.5, 4) gives 1.5 + 0.5*4
// = 3.5, and Add(1) with only one argument gives 4.5.
TEST_F(DispatchDriverTest, MethodTakesArgumentsInOrderAndTheOmittedMarker) {
  static const BYTE params[] = VTS_R8 VTS_VARIANT;
  double result = 0;
  m_driver.InvokeHelper(kDispAdd, DISPATCH_METHOD, VT_R8, &result, params, 1.5, &vtMissing);
  EXPECT_DOUBLE_EQ(result, 1.5);
  const _variant_t times(LONG(4));
  m_driver.InvokeHelper(kDispAdd, DISPATCH_METHOD, VT_R8, &result, params, 0.5, &times);
  EXPECT_DOUBLE_EQ(result, 3.5);
  // VT_EMPTY throws away the return value, so the effect is checked through the Value property.
  m_driver.InvokeHelper(kDispAdd, DISPATCH_METHOD, VT_EMPTY, nullptr, (const BYTE*)VTS_I4, LONG(1));
  EXPECT_DOUBLE_EQ(Value(), 4.5);
}

// One row per argument type: call invokes Echo with a single typed argument and writes the
// returned variant; expected is compared with _variant_t equality.
struct ArgumentCase {
  const char* name;
  void (*call)(COleDispatchDriver&, VARIANT*);
  _variant_t expected;
};

// Each VTS_ code becomes its own one-entry, null-terminated parameter string. They are static so
// that the capture-less lambdas below can refer to them.
TEST_F(DispatchDriverTest, EachArgumentTypeArrivesAsItsVariant) {
  static const BYTE i2[] = VTS_I2, i4[] = VTS_I4, r4[] = VTS_R4, r8[] = VTS_R8, date[] = VTS_DATE,
                    bstr[] = VTS_BSTR, scode[] = VTS_SCODE, boolean[] = VTS_BOOL, variant[] = VTS_VARIANT,
                    ui1[] = VTS_UI1, i8[] = VTS_I8, cy[] = VTS_CY;
  CY amount;
  amount.int64 = 12345;
  const std::vector<ArgumentCase> cases = {
      {"short",
       [](COleDispatchDriver& d, VARIANT* r) {
         d.InvokeHelper(kDispEcho, DISPATCH_METHOD, VT_VARIANT, r, i2, SHORT(-3));
       },
       _variant_t(SHORT(-3))},
      {"long",
       [](COleDispatchDriver& d, VARIANT* r) {
         d.InvokeHelper(kDispEcho, DISPATCH_METHOD, VT_VARIANT, r, i4, LONG(70000));
       },
       _variant_t(LONG(70000))},
      {"float",
       [](COleDispatchDriver& d, VARIANT* r) {
         d.InvokeHelper(kDispEcho, DISPATCH_METHOD, VT_VARIANT, r, r4, 0.25f);
       },
       _variant_t(0.25f)},
      {"double",
       [](COleDispatchDriver& d, VARIANT* r) {
         d.InvokeHelper(kDispEcho, DISPATCH_METHOD, VT_VARIANT, r, r8, 0.125);
       },
       _variant_t(0.125)},
      {"date",
       [](COleDispatchDriver& d, VARIANT* r) {
         d.InvokeHelper(kDispEcho, DISPATCH_METHOD, VT_VARIANT, r, date, 45000.5);
       },
       _variant_t(45000.5, VT_DATE)},
      {"text",
       [](COleDispatchDriver& d, VARIANT* r) {
         d.InvokeHelper(kDispEcho, DISPATCH_METHOD, VT_VARIANT, r, bstr, L"$B$3");
       },
       _variant_t(L"$B$3")},
      {"error code",
       [](COleDispatchDriver& d, VARIANT* r) {
         // An SCODE is passed as VT_ERROR, and VT_ERROR carrying DISP_E_PARAMNOTFOUND is exactly
         // what vtMissing holds, so the echo compares equal to it.
         d.InvokeHelper(kDispEcho, DISPATCH_METHOD, VT_VARIANT, r, scode, SCODE(DISP_E_PARAMNOTFOUND));
       },
       vtMissing},
      {"bool",
       [](COleDispatchDriver& d, VARIANT* r) {
         d.InvokeHelper(kDispEcho, DISPATCH_METHOD, VT_VARIANT, r, boolean, TRUE);
       },
       _variant_t(true)},
      {"variant",
       [](COleDispatchDriver& d, VARIANT* r) {
         const _variant_t name(L"TessarineMSCE.XTSAddinMS");
         // VTS_VARIANT takes a pointer to a VARIANT, and its contents are what arrive at the
         // server.
         d.InvokeHelper(kDispEcho, DISPATCH_METHOD, VT_VARIANT, r, variant, &name);
       },
       _variant_t(L"TessarineMSCE.XTSAddinMS")},
      {"byte",
       [](COleDispatchDriver& d, VARIANT* r) {
         d.InvokeHelper(kDispEcho, DISPATCH_METHOD, VT_VARIANT, r, ui1, BYTE(200));
       },
       _variant_t(BYTE(200))},
      {"64-bit",
       [](COleDispatchDriver& d, VARIANT* r) {
         // 1 << 40 does not fit in 32 bits, so the echo proves that the whole 64-bit value makes
         // the trip.
         d.InvokeHelper(kDispEcho, DISPATCH_METHOD, VT_VARIANT, r, i8, LONGLONG(1) << 40);
       },
       _variant_t(LONGLONG(1) << 40)},
      {"currency",
       [](COleDispatchDriver& d, VARIANT* r) {
         // The lambda cannot capture, so it builds its own CY instead of using amount, which only
         // feeds the expected value.
         CY value;
         value.int64 = 12345;
         d.InvokeHelper(kDispEcho, DISPATCH_METHOD, VT_VARIANT, r, cy, &value);
       },
       _variant_t(amount)},
  };
  // echoed is fresh for each case, so a case that fills nothing fails instead of passing with the
  // previous case's value; the message prints the vt that arrived.
  for (const ArgumentCase& c : cases) {
    _variant_t echoed;
    c.call(m_driver, &echoed);
    EXPECT_TRUE(echoed == c.expected) << c.name << ": got type " << echoed.vt;
  }
}

// Pointer parameter types let the server write back into the caller's storage: Double turns 21
// into 42 and "ab" into "abab", and the caller frees the BSTR afterwards.
TEST_F(DispatchDriverTest, ReferenceArgumentsAreWrittenBack) {
  static const BYTE pi4[] = VTS_PI4, pbstr[] = VTS_PBSTR, pvariant[] = VTS_PVARIANT;
  LONG number = 21;
  m_driver.InvokeHelper(kDispDouble, DISPATCH_METHOD, VT_EMPTY, nullptr, pi4, &number);
  EXPECT_EQ(number, 42);
  BSTR text = SysAllocString(L"ab");
  m_driver.InvokeHelper(kDispDouble, DISPATCH_METHOD, VT_EMPTY, nullptr, pbstr, &text);
  EXPECT_STREQ(text, L"abab");
  SysFreeString(text);
  _variant_t holder(L"held");
  _variant_t echoed;
  // A by-reference variant echoes the value it points to.
  m_driver.InvokeHelper(kDispEcho, DISPATCH_METHOD, VT_VARIANT, &echoed, pvariant, &holder);
  EXPECT_STREQ(echoed.bstrVal, L"held");
}

// A server failure that carries exception info becomes a COleDispatchException. Its m_scError is
// built from the wCode 1001 with WCodeToHRESULT, Process returns that same code, and
// GetErrorMessage yields the description.
TEST_F(DispatchDriverTest, ServerExceptionBecomesADispatchException) {
  COleDispatchException* e = Caught<COleDispatchException>(
      [](COleDispatchDriver& d) { d.InvokeHelper(kDispFail, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); },
      m_driver);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->m_wCode, 1001);
  EXPECT_EQ(e->m_scError, _com_error::WCodeToHRESULT(1001)) << "a failure, never S_OK";
  EXPECT_EQ(COleException::Process(e), _com_error::WCodeToHRESULT(1001));
  EXPECT_EQ(e->m_strDescription, L"Calculator refused");
  EXPECT_EQ(e->m_strSource, L"Test.Calculator");
  WCHAR message[64];
  EXPECT_TRUE(e->GetErrorMessage(message, 64));
  EXPECT_STREQ(message, L"Calculator refused");
  e->Delete();
}

struct FailureCase {
  const char* name;
  void (*call)(COleDispatchDriver&);
  SCODE expected;
};

// Each case must throw a COleException whose m_sc and Process result match. The fixture's driver
// is shared by all cases, so a case that sets Label changes it for the cases that follow.
TEST_F(DispatchDriverTest, FailedCallsThrowTheirCode) {
  const FailureCase cases[] = {
      {"unknown member",
       [](COleDispatchDriver& d) { d.InvokeHelper(99, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); },
       DISP_E_MEMBERNOTFOUND},
      {"result not convertible",
       [](COleDispatchDriver& d) {
         d.SetProperty(kDispLabel, VT_BSTR, L"seven");
         LONG number = 0;
         // The text "seven" cannot become a LONG, so reading the result fails rather than the
         // call.
         d.GetProperty(kDispLabel, VT_I4, &number);
       },
       DISP_E_TYPEMISMATCH},
      {"argument not convertible",
       [](COleDispatchDriver& d) {
         d.InvokeHelper(kDispAdd, DISPATCH_METHOD, VT_EMPTY, nullptr, (const BYTE*)VTS_BSTR, L"x");
       },
       DISP_E_TYPEMISMATCH},
      {"missing required argument",
       [](COleDispatchDriver& d) { d.InvokeHelper(kDispAdd, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); },
       DISP_E_BADPARAMCOUNT},
      {"unknown parameter type",
       [](COleDispatchDriver& d) {
         // The byte here is not a parameter type the driver accepts, so the call fails before
         // anything is sent.
         d.InvokeHelper(kDispAdd, DISPATCH_METHOD, VT_EMPTY, nullptr, (const BYTE*)"\x0E", 1);
       },
       DISP_E_BADVARTYPE},
      {"no object",
       [](COleDispatchDriver&) {
         // A driver with no dispatch fails with E_POINTER; this case ignores the driver it is
         // given.
         COleDispatchDriver empty;
         double value;
         empty.GetProperty(kDispValue, VT_R8, &value);
       },
       E_POINTER},
  };
  for (const FailureCase& c : cases) {
    COleException* e = Caught<COleException>(c.call, m_driver);
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(e->m_sc, c.expected) << c.name;
    EXPECT_EQ(COleException::Process(e), c.expected) << c.name;
    e->Delete();
  }
}

// When Fail is given an SCODE, the exception keeps that code as it is in m_scError and m_wCode
// stays 0.
TEST_F(DispatchDriverTest, ServerErrorCodeIsKeptByTheDispatchException) {
  COleDispatchException* e = Caught<COleDispatchException>(
      [](COleDispatchDriver& d) {
        d.InvokeHelper(kDispFail, DISPATCH_METHOD, VT_EMPTY, nullptr, (const BYTE*)VTS_SCODE,
                       SCODE(0x800A03EC));
      },
      m_driver);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->m_wCode, 0);
  EXPECT_EQ(e->m_scError, (SCODE)0x800A03EC);
  e->Delete();
  try {
    // Neither a wCode nor an SCODE is given here, so the exception falls back to E_UNEXPECTED and
    // keeps the description.
    AfxThrowOleDispatchException(0, L"no code");
  } catch (COleDispatchException* thrown) {
    EXPECT_EQ(thrown->m_scError, E_UNEXPECTED);
    EXPECT_EQ(thrown->m_strDescription, L"no code");
    thrown->Delete();
  }
}

// For a plain COleException, GetErrorMessage gives the system's text for its SCODE.
TEST_F(DispatchDriverTest, OleExceptionGivesTheSystemText) {
  COleException error(REGDB_E_CLASSNOTREG);
  WCHAR message[64];
  EXPECT_TRUE(error.GetErrorMessage(message, 64));
  EXPECT_STREQ(message, L"Class not registered");
}

// Child hands out a new calculator, which lifts the live count to the fixture's plus 2.
// AttachDispatch with its default takes over that reference, and the copy holds a reference of its
// own, so the child goes only when the last of the two drivers is destroyed.
TEST_F(DispatchDriverTest, ObjectResultsAreOwnedByTheDriverThatAttachesThem) {
  LPDISPATCH child = nullptr;
  m_driver.GetProperty(kDispChild, VT_DISPATCH, &child);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(TestCalculator::LiveCount(), m_live + 2);
  {
    COleDispatchDriver childDriver;
    childDriver.AttachDispatch(child);
    childDriver.SetProperty(kDispValue, VT_R8, 7.0);
    COleDispatchDriver copy(childDriver);
    double value = 0;
    copy.GetProperty(kDispValue, VT_R8, &value);
    EXPECT_DOUBLE_EQ(value, 7.0);
  }
  EXPECT_EQ(TestCalculator::LiveCount(), m_live + 1) << "the child went with its last driver";
}

// DetachDispatch passes the reference to the caller and clears the driver. A borrower attached
// with FALSE does not release on destruction, so the count stays at 1. Attaching again at the end
// returns ownership, so that TearDown's release frees the object.
TEST_F(DispatchDriverTest, DetachAndNonOwningAttachLeaveTheReference) {
  LPDISPATCH held = m_driver.DetachDispatch();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(m_driver.m_lpDispatch, nullptr);
  {
    COleDispatchDriver borrower;
    borrower.AttachDispatch(held, FALSE);
  }
  EXPECT_EQ(static_cast<TestCalculator*>(held)->RefCount(), 1u);
  m_driver.AttachDispatch(held);
}

// The server keeps a reference to the object that is put, so the count goes from 1 to 2; the test
// then drops its own. For TearDown's count to match, the reference the server keeps must go when
// the fixture's calculator is released.
TEST_F(DispatchDriverTest, ObjectPropertyIsPutByReference) {
  auto* owner = new TestCalculator();
  m_driver.SetProperty(kDispOwner, VT_DISPATCH, static_cast<IDispatch*>(owner));
  EXPECT_EQ(owner->RefCount(), 2u);
  owner->Release();
}

}  // namespace
