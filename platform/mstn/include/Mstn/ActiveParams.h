#pragma once
// The active parameters that new elements take, kept by the active design file.

#include "DgnPlatform/DgnPlatform.h"

BEGIN_BENTLEY_MSTNPLATFORM_NAMESPACE

enum ActiveParam {
  ACTIVEPARAM_COLOR = 1,
  ACTIVEPARAM_LINESTYLE = 2,
  ACTIVEPARAM_LINEWEIGHT = 3,
  ACTIVEPARAM_LEVEL = 5,
  ACTIVEPARAM_FONT = 6,
};

class ActiveParams {
 public:
  // ERROR for a parameter this list does not hold or without a design file.
  static StatusInt GetValue(UInt32& value, ActiveParam param);
  static StatusInt GetValue(Int32& value, ActiveParam param);
  static StatusInt SetValue(UInt32 value, ActiveParam param);
};

END_BENTLEY_MSTNPLATFORM_NAMESPACE
