#pragma once
// Text styles of a design file. Text created from the active style takes from it every
// property it does not set itself.

#include "DgnPlatform/DgnPlatform.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

class DgnTextStyle;
typedef RefCountedPtr<DgnTextStyle> DgnTextStylePtr;

class DgnTextStyle {
 public:
  // A copy of the active design file's active text style; null without a design file.
  static DgnTextStylePtr GetActive();

  WString name = L"Default";
  UInt32 fontNumber = 0;
  double height = 10000;   // UORs
  double width = 10000;    // UORs
  double lineSpacing = 0;  // UORs
  Int32 justification = 0;
  UInt32 color = 0;
  bool isBold = false;
  bool isItalic = false;
  bool isUnderlined = false;
  bool operator==(DgnTextStyle const&) const = default;
};

END_BENTLEY_DGNPLATFORM_NAMESPACE
