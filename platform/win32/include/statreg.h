#pragma once
// The registrar of in-process servers: applies a registration script to the registry, or removes
// what it wrote. A script names keys under a root ("HKCR", "HKCU", "HKLM"), each with an optional
// default value ("= s 'text'"), named values ("val Name = s 'text'" or "= d 3") and sub-keys in
// braces. Keywords before a key name: NoRemove (never removed), ForceRemove (removed with all it
// holds before it is written, and whole when unregistering) and Delete (removed when registering).
// "%NAME%" is replaced by the text given for NAME; "%%" stands for "%".

#include <ole2.h>
#include <windows.h>

#include <map>
#include <string>

namespace ATL {

class CRegObject {
 public:
  HRESULT AddReplacement(LPCOLESTR lpszKey, LPCOLESTR lpszItem);
  HRESULT ClearReplacements();

  // The script held by a module's resource (the module's file name, the resource's id and type).
  HRESULT ResourceRegister(LPCOLESTR resFileName, UINT nID, LPCOLESTR szType);
  HRESULT ResourceUnregister(LPCOLESTR resFileName, UINT nID, LPCOLESTR szType);
  HRESULT StringRegister(LPCOLESTR data);
  HRESULT StringUnregister(LPCOLESTR data);

 private:
  HRESULT Apply(const std::wstring& script, bool registering);
  HRESULT ApplyResource(LPCOLESTR resFileName, UINT nID, LPCOLESTR szType, bool registering);

  std::map<std::wstring, std::wstring> m_replacements;
};

}  // namespace ATL
