#pragma once
// The add-in object's own dual interface: the ribbon's callbacks and the import that the
// application calls through Excel's COM add-in object.

#include <ole2.h>
#include <olectl.h>

#include "addin/export/AddinIds.h"

struct IXTSAddin : IDispatch {
  STDMETHOD(GetButtonImage)(IDispatch* pControl, IPictureDisp** ppdispImage) PURE;
  STDMETHOD(OnRibbonFinish)(IDispatch* pIDispControl) PURE;
  STDMETHOD(OnRibbonRangeImport)(IDispatch* control) PURE;
  STDMETHOD(OnRibbonOptions)(IDispatch* control) PURE;
  STDMETHOD(OnRibbonHelp)(IDispatch* control) PURE;
  STDMETHOD(ImportWorksheet)(long bSelectedRange) PURE;

 protected:
  ~IXTSAddin() = default;
};
STANDIN_INTERFACE_ID(IXTSAddin, IID_IXTSAddin);
