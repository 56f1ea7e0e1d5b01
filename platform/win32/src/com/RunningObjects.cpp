// The running-object table as automation uses it: one entry per RegisterActiveObject, found by
// class id (the earliest registration of a class wins, as with the platform's table).
#include <oleauto.h>

#include <mutex>
#include <vector>

#include "com/Apartment.h"

using standin::com::IsThreadInitialized;

namespace {

// A strong entry holds a reference on object that RevokeActiveObject releases; a weak entry holds
// none.
struct ActiveObject {
  DWORD cookie;
  CLSID clsid;
  IUnknown* object;
  bool strong;
};

struct ActiveTable {
  std::mutex lock;
  std::vector<ActiveObject> entries;
  // Cookies start at 1 and only grow, so a revoked cookie is not handed out again.
  DWORD nextCookie = 1;
};

ActiveTable& Active() {
  static ActiveTable* table = new ActiveTable();  // outlives every static object that may revoke into it
  return *table;
}

}  // namespace

extern "C" HRESULT RegisterActiveObject(IUnknown* punk, REFCLSID rclsid, DWORD dwFlags, DWORD* pdwRegister) {
  if (punk == nullptr || pdwRegister == nullptr) return E_INVALIDARG;
  if (!IsThreadInitialized()) return CO_E_NOTINITIALIZED;
  const bool strong = (dwFlags & ACTIVEOBJECT_WEAK) == 0;
  if (strong) punk->AddRef();
  ActiveTable& table = Active();
  std::lock_guard<std::mutex> guard(table.lock);
  *pdwRegister = table.nextCookie++;
  table.entries.push_back({*pdwRegister, rclsid, punk, strong});
  return S_OK;
}

extern "C" HRESULT RevokeActiveObject(DWORD dwRegister, void*) {
  ActiveObject revoked{};
  {
    ActiveTable& table = Active();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.entries.begin();
    while (it != table.entries.end() && it->cookie != dwRegister) ++it;
    // An unknown or already revoked cookie gives E_INVALIDARG.
    if (it == table.entries.end()) return E_INVALIDARG;
    revoked = *it;
    table.entries.erase(it);
  }
  // The release runs after the lock is dropped, so an object whose destruction registers or
  // revokes entries does not deadlock on the table's mutex.
  if (revoked.strong) revoked.object->Release();
  return S_OK;
}

extern "C" HRESULT GetActiveObject(REFCLSID rclsid, void*, IUnknown** ppunk) {
  if (ppunk == nullptr) return E_INVALIDARG;
  *ppunk = nullptr;
  if (!IsThreadInitialized()) return CO_E_NOTINITIALIZED;
  IUnknown* object = nullptr;
  {
    ActiveTable& table = Active();
    std::lock_guard<std::mutex> guard(table.lock);
    for (const ActiveObject& entry : table.entries) {
      if (entry.clsid != rclsid) continue;
      object = entry.object;
      // The extra reference is taken under the lock so a concurrent revoke cannot free the object
      // before QueryInterface runs. It is dropped once ppunk holds its own reference.
      object->AddRef();
      break;
    }
  }
  if (object == nullptr) return MK_E_UNAVAILABLE;
  const HRESULT hr = object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(ppunk));
  object->Release();
  return hr;
}
