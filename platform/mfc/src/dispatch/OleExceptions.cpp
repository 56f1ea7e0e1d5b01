// The OLE exceptions of the class library: an HRESULT failure, and an exception raised by the
// server inside IDispatch::Invoke (DISP_E_EXCEPTION with its EXCEPINFO).
#include <afxdisp.h>
#include <comdef.h>

BOOL COleException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext != nullptr) *pnHelpContext = 0;
  // The text comes from _com_error for m_sc, and the help context is always 0.
  return CopyErrorText(_com_error(m_sc).ErrorMessage(), lpszError, nMaxError);
}

SCODE COleException::Process(const CException* pAnyException) {
  // Maps any exception to an SCODE: OLE exceptions give their code, dispatch exceptions give
  // m_scError, memory exceptions give E_OUTOFMEMORY, and everything else gives E_UNEXPECTED.
  if (const auto* ole = dynamic_cast<const COleException*>(pAnyException)) return ole->m_sc;
  if (const auto* dispatch = dynamic_cast<const COleDispatchException*>(pAnyException))
    return dispatch->m_scError;
  if (dynamic_cast<const CMemoryException*>(pAnyException) != nullptr) return E_OUTOFMEMORY;
  return E_UNEXPECTED;
}

COleDispatchException::COleDispatchException(const std::wstring& description, UINT nHelpID, WORD wCode)
    : m_wCode(wCode),
      m_scError(wCode != 0 ? _com_error::WCodeToHRESULT(wCode) : E_UNEXPECTED),
      m_strDescription(description),
      m_dwHelpContext(nHelpID) {}

BOOL COleDispatchException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext != nullptr) *pnHelpContext = m_dwHelpContext;
  return CopyErrorText(m_strDescription, lpszError, nMaxError);
}

void AfxThrowOleException(SCODE sc) {
  // Both helpers throw heap-allocated exceptions by pointer.
  throw new COleException(sc);
}

void AfxThrowOleDispatchException(WORD wCode, const std::wstring& description, UINT nDescriptionID) {
  throw new COleDispatchException(description, nDescriptionID, wCode);
}
