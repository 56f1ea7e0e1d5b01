#pragma once
// The add-in object Excel loads: it connects to Excel, publishes itself as the COM add-in's Object
// (so that the application finds ImportWorksheet), offers the "Tessarine" ribbon tab, answers the
// four buttons and disconnects. Every entry from COM switches to the add-in's own module state.

#include <CApplication.h>
#include <msaddndr.h>
#include <mso.h>
#include <ole2.h>

#include <atomic>
#include <string>

#include "addin/export/IXTSAddin.h"

class CSignalDialog;

class CXTSAddin : public ISupportErrorInfo,
                  public IXTSAddin,
                  public _IDTExtensibility2,
                  public IRibbonExtensibility {
 public:
  CXTSAddin();
  CXTSAddin(const CXTSAddin&) = delete;
  CXTSAddin& operator=(const CXTSAddin&) = delete;

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;

  // ISupportErrorInfo
  STDMETHODIMP InterfaceSupportsErrorInfo(REFIID riid) override;

  // IDispatch, shared by the three dispatch interfaces: the members of IXTSAddin by id and name.
  STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override;
  STDMETHODIMP GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
  STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                             DISPID* rgDispId) override;
  STDMETHODIMP Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                      VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

  // IXTSAddin
  STDMETHODIMP GetButtonImage(IDispatch* pControl, IPictureDisp** ppdispImage) override;
  STDMETHODIMP OnRibbonFinish(IDispatch* pIDispControl) override;
  STDMETHODIMP OnRibbonRangeImport(IDispatch* control) override;
  STDMETHODIMP OnRibbonOptions(IDispatch* control) override;
  STDMETHODIMP OnRibbonHelp(IDispatch* control) override;
  STDMETHODIMP ImportWorksheet(long bSelectedRange) override;

  // _IDTExtensibility2
  STDMETHODIMP OnConnection(IDispatch* Application, ext_ConnectMode ConnectMode, IDispatch* AddInInst,
                            SAFEARRAY** custom) override;
  STDMETHODIMP OnDisconnection(ext_DisconnectMode RemoveMode, SAFEARRAY** custom) override;
  STDMETHODIMP OnAddInsUpdate(SAFEARRAY** custom) override;
  STDMETHODIMP OnStartupComplete(SAFEARRAY** custom) override;
  STDMETHODIMP OnBeginShutdown(SAFEARRAY** custom) override;

  // IRibbonExtensibility
  STDMETHODIMP GetCustomUI(BSTR RibbonID, BSTR* RibbonXml) override;

  // The import: 0, a code of a failure before anything was sent, or the step code at which a COM
  // error was caught.
  int DoImportWorksheet(int bSelectedRange);
  // Offers to save a workbook that has no lasting file yet.
  void ConfirmFinish();

  int GetStepCode() const { return m_stepCode; }
  int GetExcelVersion() const { return m_excelVersion; }
  CSignalDialog* GetSignalDialog() const { return m_signal; }

 private:
  virtual ~CXTSAddin();
  // Finish and Range Import: the checks, then the import.
  void ImportFromRibbon(int bSelectedRange);
  // Step 2 of the import: the option template due for this session, if any.
  void LoadOptionTemplate();
  // The import with this object held and its signal window kept while it runs, so that a
  // disconnection in the middle (Excel quitting) frees neither under it.
  int RunImport(int bSelectedRange);
  void DeleteSignalDialog();

  std::atomic<ULONG> m_refs{1};
  CApplication m_application;
  int m_stepCode = 0;
  int m_excelVersion = 9;
  int m_supportRibbon = 1;
  CSignalDialog* m_signal = nullptr;
  bool m_importing = false;
  bool m_disconnectedWhileImporting = false;
};
