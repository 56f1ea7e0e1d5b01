// Apartments: each thread enters COM with CoInitialize(Ex) and leaves with as many
// CoUninitialize calls; the first entry fixes the thread's threading model.
#include <objbase.h>

#include "com/Apartment.h"

namespace {

struct ThreadApartment {
  unsigned entries = 0;
  DWORD model = 0;
};
thread_local ThreadApartment t_apartment;

DWORD ModelOf(DWORD dwCoInit) {
  return dwCoInit & COINIT_APARTMENTTHREADED;
}

}  // namespace

namespace standin::com {

bool IsThreadInitialized() {
  return t_apartment.entries > 0;
}

}  // namespace standin::com

extern "C" HRESULT CoInitializeEx(LPVOID, DWORD dwCoInit) {
  if (t_apartment.entries > 0) {
    if (t_apartment.model != ModelOf(dwCoInit)) return RPC_E_CHANGED_MODE;
    ++t_apartment.entries;
    return S_FALSE;
  }
  t_apartment.entries = 1;
  t_apartment.model = ModelOf(dwCoInit);
  return S_OK;
}

extern "C" HRESULT CoInitialize(LPVOID pvReserved) {
  return CoInitializeEx(pvReserved, COINIT_APARTMENTTHREADED);
}

extern "C" void CoUninitialize() {
  if (t_apartment.entries > 0) --t_apartment.entries;
}
