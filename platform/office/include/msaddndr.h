/*
 * Declares the five pure methods a COM add-in implements for its host, from connection through
 * start-up completion to shutdown and disconnection, and the modes passed to connection and
 * disconnection.
 */
#pragma once
// Office's add-in connection interface, as COM add-ins of every Office host implement it.

#include <ole2.h>

enum ext_ConnectMode {
  ext_cm_AfterStartup = 0,
  ext_cm_Startup = 1,
  ext_cm_External = 2,
  ext_cm_CommandLine = 3,
};

enum ext_DisconnectMode {
  ext_dm_HostShutdown = 0,
  ext_dm_UserClosed = 1,
};

inline constexpr IID IID__IDTExtensibility2 = {
    0xB65AD801, 0xABAF, 0x11D0, {0xBB, 0x8B, 0x00, 0xA0, 0xC9, 0x0F, 0x27, 0x44}};

struct _IDTExtensibility2 : IDispatch {
  STDMETHOD(OnConnection)
  (IDispatch* Application, ext_ConnectMode ConnectMode, IDispatch* AddInInst, SAFEARRAY** custom) PURE;
  STDMETHOD(OnDisconnection)(ext_DisconnectMode RemoveMode, SAFEARRAY** custom) PURE;
  STDMETHOD(OnAddInsUpdate)(SAFEARRAY** custom) PURE;
  STDMETHOD(OnStartupComplete)(SAFEARRAY** custom) PURE;
  STDMETHOD(OnBeginShutdown)(SAFEARRAY** custom) PURE;

 protected:
  // The protected destructor keeps callers from deleting through this interface; such objects end
  // through IUnknown's Release.
  ~_IDTExtensibility2() = default;
};
STANDIN_INTERFACE_ID(_IDTExtensibility2, IID__IDTExtensibility2);
