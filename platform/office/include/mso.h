#pragma once
// Office's shared types that Excel's add-ins use: the COM add-in objects of the host, the ribbon's
// extensibility and control interfaces, and Office's enumerations of shapes and formats.

#include <ole2.h>

inline constexpr IID IID_COMAddIn = {0x000C033A, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_COMAddIns = {0x000C0339, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IRibbonControl = {0x000C0395, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IRibbonExtensibility = {0x000C0396, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// One COM add-in as its host lists it. Object is what the add-in chooses to show to others.
struct COMAddIn : IDispatch {
  STDMETHOD(get_Description)(BSTR* RetValue) PURE;
  STDMETHOD(put_Description)(BSTR RetValue) PURE;
  STDMETHOD(get_ProgId)(BSTR* RetValue) PURE;
  STDMETHOD(get_Guid)(BSTR* RetValue) PURE;
  STDMETHOD(get_Connect)(VARIANT_BOOL* RetValue) PURE;
  STDMETHOD(put_Connect)(VARIANT_BOOL RetValue) PURE;
  STDMETHOD(get_Object)(IDispatch** RetValue) PURE;
  STDMETHOD(put_Object)(IDispatch* RetValue) PURE;
  STDMETHOD(get_Parent)(IDispatch** RetValue) PURE;

 protected:
  ~COMAddIn() = default;
};
STANDIN_INTERFACE_ID(COMAddIn, IID_COMAddIn);

// Dispatch ids of COMAddIns and COMAddIn.
enum : DISPID {
  DISPID_COMADDINS_ITEM = 0,
  DISPID_COMADDINS_COUNT = 1,
  DISPID_COMADDIN_DESCRIPTION = 0,
  DISPID_COMADDIN_PROGID = 3,
  DISPID_COMADDIN_GUID = 4,
  DISPID_COMADDIN_CONNECT = 6,
  DISPID_COMADDIN_OBJECT = 7,
  DISPID_COMADDIN_PARENT = 8,
};

struct IRibbonControl : IDispatch {
  STDMETHOD(get_Id)(BSTR* Id) PURE;
  STDMETHOD(get_Context)(IDispatch** Context) PURE;
  STDMETHOD(get_Tag)(BSTR* Tag) PURE;

 protected:
  ~IRibbonControl() = default;
};
STANDIN_INTERFACE_ID(IRibbonControl, IID_IRibbonControl);

struct IRibbonExtensibility : IDispatch {
  STDMETHOD(GetCustomUI)(BSTR RibbonID, BSTR* RibbonXml) PURE;

 protected:
  ~IRibbonExtensibility() = default;
};
STANDIN_INTERFACE_ID(IRibbonExtensibility, IID_IRibbonExtensibility);

enum MsoTriState {
  msoTrue = -1,
  msoFalse = 0,
  msoCTrue = 1,
  msoTriStateToggle = -3,
  msoTriStateMixed = -2,
};

// Office's enumerations of drawing objects, under the names and with the values of Office's type
// library. Office's object model passes them as longs; the enumerations are based on long so that
// they pass and compare as the longs they stand for.

enum MsoShapeType : long {
  msoShapeTypeMixed = -2,
  msoAutoShape = 1,
  msoChart = 3,
  msoFreeform = 5,
  msoGroup = 6,
  msoLine = 9,
  msoPicture = 13,
  msoTextBox = 17,
  msoTable = 19,
  msoSmartArt = 24,
};

enum MsoAutoShapeType : long {
  msoShapeMixed = -2,
  msoShapeRectangle = 1,
  msoShapeRoundedRectangle = 5,
  msoShapeOctagon = 6,
  msoShapeIsoscelesTriangle = 7,
  msoShapeOval = 9,
  msoShapeHexagon = 10,
  msoShapeArc = 25,
  msoShapeRightArrow = 33,
  msoShapeLeftArrow = 34,
  msoShapeUpArrow = 35,
  msoShapeDownArrow = 36,
  msoShapeNotPrimitive = 138,
};

enum MsoConnectorType : long {
  msoConnectorTypeMixed = -2,
  msoConnectorStraight = 1,
  msoConnectorElbow = 2,
  msoConnectorCurve = 3,
};

enum MsoLineDashStyle : long {
  msoLineDashStyleMixed = -2,
  msoLineSolid = 1,
  msoLineSquareDot = 2,
  msoLineRoundDot = 3,
  msoLineDash = 4,
  msoLineDashDot = 5,
  msoLineDashDotDot = 6,
  msoLineLongDash = 7,
  msoLineLongDashDot = 8,
};

enum MsoArrowheadStyle : long {
  msoArrowheadStyleMixed = -2,
  msoArrowheadNone = 1,
  msoArrowheadTriangle = 2,
  msoArrowheadOpen = 3,
  msoArrowheadStealth = 4,
  msoArrowheadDiamond = 5,
  msoArrowheadOval = 6,
};

enum MsoArrowheadWidth : long {
  msoArrowheadWidthMixed = -2,
  msoArrowheadNarrow = 1,
  msoArrowheadWidthMedium = 2,
  msoArrowheadWide = 3,
};

enum MsoArrowheadLength : long {
  msoArrowheadLengthMixed = -2,
  msoArrowheadShort = 1,
  msoArrowheadLengthMedium = 2,
  msoArrowheadLong = 3,
};

enum MsoBulletType : long {
  msoBulletMixed = -2,
  msoBulletNone = 0,
  msoBulletUnnumbered = 1,
  msoBulletNumbered = 2,
};

// The numbered bullet styles the product writes as text.
enum MsoNumberedBulletStyle : long {
  msoBulletArabicParenRight = 2,
  msoBulletArabicPeriod = 3,
};
