// The in-process server around TestCalculator: the module's exports as COM finds them.
#include "platform/win32/comserver/TestCalculator.h"

using tessarine::test::CLSID_TestCalculator;
using tessarine::test::TestCalculator;
using tessarine::test::TestCalculatorFactory;

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid,
                                                                            LPVOID* ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  if (rclsid != CLSID_TestCalculator) return CLASS_E_CLASSNOTAVAILABLE;
  auto* factory = new TestCalculatorFactory();
  const HRESULT hr = factory->QueryInterface(riid, ppv);
  factory->Release();
  return hr;
}

// Calculators alive in this module.
extern "C" __attribute__((visibility("default"))) long ComTestServerLiveObjects() {
  return TestCalculator::LiveCount();
}
