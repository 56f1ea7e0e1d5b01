#pragma once
// The COM runtime: apartments, class objects found through the registry (HKEY_CLASSES_ROOT) or
// registered in-process, object creation, ProgIDs, GUID texts and task memory.

#include <unknwn.h>

#include <oaidl.h>
#include <objidl.h>
#include <windows.h>

enum COINIT : DWORD {
  COINIT_MULTITHREADED = 0x0,
  COINIT_APARTMENTTHREADED = 0x2,
  COINIT_DISABLE_OLE1DDE = 0x4,
  COINIT_SPEED_OVER_MEMORY = 0x8,
};

enum CLSCTX : DWORD {
  CLSCTX_INPROC_SERVER = 0x1,
  CLSCTX_INPROC_HANDLER = 0x2,
  CLSCTX_LOCAL_SERVER = 0x4,
  CLSCTX_REMOTE_SERVER = 0x10,
};
#define CLSCTX_INPROC (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)
#define CLSCTX_SERVER (CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)
#define CLSCTX_ALL (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)

enum REGCLS : DWORD {
  REGCLS_SINGLEUSE = 0,
  REGCLS_MULTIPLEUSE = 1,
  REGCLS_MULTI_SEPARATE = 2,
  REGCLS_SUSPENDED = 4,
};

// Apartments: the first call on a thread gives S_OK, further ones S_FALSE (each is balanced by
// CoUninitialize); asking for the other threading model gives RPC_E_CHANGED_MODE.
extern "C" HRESULT CoInitialize(LPVOID pvReserved);
extern "C" HRESULT CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit);
extern "C" void CoUninitialize();

// Class objects. A class registered in-process with CoRegisterClassObject (a program standing in
// for a local server registers with CLSCTX_LOCAL_SERVER) is found first when the asked context
// includes its own; otherwise HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32 names a shared library
// whose exported DllGetClassObject gives the class object. The library stays loaded. No program is
// ever started: a class with only a LocalServer32 key and no registered class object gives
// CO_E_SERVER_EXEC_FAILURE. All of these, and the running-object table, need a thread that
// entered COM (else CO_E_NOTINITIALIZED).
extern "C" HRESULT CoRegisterClassObject(REFCLSID rclsid, IUnknown* pUnk, DWORD dwClsContext, DWORD flags,
                                         LPDWORD lpdwRegister);
extern "C" HRESULT CoRevokeClassObject(DWORD dwRegister);
extern "C" HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, LPVOID pvReserved, REFIID riid,
                                    LPVOID* ppv);
extern "C" HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid,
                                    LPVOID* ppv);

// The signature of the export that CoGetClassObject calls in an in-process server.
typedef HRESULT(STDMETHODCALLTYPE* LPFNGETCLASSOBJECT)(REFCLSID, REFIID, LPVOID*);

// ProgIDs: HKEY_CLASSES_ROOT\<ProgID>\CLSID (following CurVer when a ProgID has no CLSID of its
// own), and back through HKEY_CLASSES_ROOT\CLSID\{clsid}\ProgID.
extern "C" HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid);
extern "C" HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* lplpszProgID);

// GUID texts in the registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (39 characters with
// the NUL). CLSIDFromString also accepts a ProgID, as on Windows.
extern "C" int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax);
extern "C" HRESULT StringFromCLSID(REFCLSID rclsid, LPOLESTR* lplpsz);
extern "C" HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid);
extern "C" HRESULT IIDFromString(LPCOLESTR lpsz, LPIID lpiid);

extern "C" LPVOID CoTaskMemAlloc(SIZE_T cb);
extern "C" LPVOID CoTaskMemRealloc(LPVOID pv, SIZE_T cb);
extern "C" void CoTaskMemFree(LPVOID pv);

// A stream over a global memory block: the block's bytes are the stream's first contents (a new,
// empty block when hGlobal is null); writing past the end grows the block. With fDeleteOnRelease
// the block is freed when the last stream on it (clones included) is released.
extern "C" HRESULT CreateStreamOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease, LPSTREAM* ppstm);
extern "C" HRESULT GetHGlobalFromStream(LPSTREAM pstm, HGLOBAL* phglobal);
