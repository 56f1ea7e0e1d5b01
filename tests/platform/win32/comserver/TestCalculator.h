#pragma once
// A small automation object for the COM tests: a calculator behind IDispatch, with one table of
// member names and dispatch ids that both GetIDsOfNames and Invoke use, and its class factory.
//
//   Value  (1) get/put  double, also the default value (0)
//   Label  (2) get/put  text
//   Add    (3) method   (amount, [times = 1]) -> the new Value
//   Fail   (4) method   ([code]) raises an exception (DISP_E_EXCEPTION, "Calculator refused") with
//                       the given error code, or with wCode 1001 without one
//   Child  (5) get      a new calculator
//   Echo   (6) method   (anything) -> a copy of it, references followed
//   Double (7) method   (by-reference number or text) doubles it in place
//   Owner  (8) put-ref  an object kept by the calculator

#include <ole2.h>
#include <standin/ComObject.h>

#include <atomic>

namespace tessarine::test {

// {6B1D2C4E-8F3A-4B5C-9D7E-0A1B2C3D4E5F}
inline constexpr CLSID CLSID_TestCalculator = {
    0x6B1D2C4E, 0x8F3A, 0x4B5C, {0x9D, 0x7E, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F}};

enum TestCalculatorDispId : DISPID {
  kDispValue = 1,
  kDispLabel = 2,
  kDispAdd = 3,
  kDispFail = 4,
  kDispChild = 5,
  kDispEcho = 6,
  kDispDouble = 7,
  kDispOwner = 8,
};

class TestCalculator final : public standin::ComObject<IDispatch> {
 public:
  TestCalculator();
  TestCalculator(const TestCalculator&) = delete;
  TestCalculator& operator=(const TestCalculator&) = delete;

  // Calculators alive in this module, so tests can see that every reference was released.
  static long LiveCount();
  // The reference count after one AddRef and Release, for tests that check balance.
  ULONG RefCount();

  STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override;
  STDMETHODIMP GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
  STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                             DISPID* rgDispId) override;
  STDMETHODIMP Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                      VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

 private:
  ~TestCalculator();

  HRESULT Get(DISPID id, VARIANT* result);
  HRESULT Put(DISPID id, DISPPARAMS& params, UINT* puArgErr);
  HRESULT Call(DISPID id, DISPPARAMS& params, VARIANT* result, EXCEPINFO* info, UINT* puArgErr);

  double m_value = 0;
  BSTR m_label = nullptr;
  IDispatch* m_owner = nullptr;
};

class TestCalculatorFactory final : public standin::ComObject<IClassFactory> {
 public:
  TestCalculatorFactory() = default;
  TestCalculatorFactory(const TestCalculatorFactory&) = delete;
  TestCalculatorFactory& operator=(const TestCalculatorFactory&) = delete;

  ULONG RefCount();
  LONG Locks() const { return m_locks; }

  STDMETHODIMP CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) override;
  STDMETHODIMP LockServer(BOOL fLock) override;

 private:
  ~TestCalculatorFactory() = default;

  std::atomic<LONG> m_locks{0};
};

}  // namespace tessarine::test
