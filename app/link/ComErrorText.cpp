#include "app/link/ComErrorText.h"

#include <afxdisp.h>

SCODE ComErrorCode(CException* e) {
  // A dispatch exception carries the code Excel raised; Process reads an OLE exception's.
  if (const auto* dispatch = dynamic_cast<const COleDispatchException*>(e)) return dispatch->m_scError;
  return COleException::Process(e);
}

std::wstring ComErrorText(CException* e) {
  return _com_error(ComErrorCode(e)).ErrorMessage();
}

std::wstring ComErrorText(const _com_error& error) {
  return error.ErrorMessage();
}
