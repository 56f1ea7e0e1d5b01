/*
 * Sorts the OLE and dispatch exceptions out from the class library's other exceptions and gives
 * the message text of their HRESULT.
 */
#include "addin/export/ComErrors.h"

#include <afxdisp.h>
#include <comdef.h>

bool IsComError(CException* e) {
  return dynamic_cast<COleException*>(e) != nullptr || dynamic_cast<COleDispatchException*>(e) != nullptr;
}

std::wstring ComErrorText(CException* e) {
  return _com_error(COleException::Process(e)).ErrorMessage();
}
