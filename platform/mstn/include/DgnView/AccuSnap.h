#pragma once
// AccuSnap: snapping of the cursor to elements, switched on and off by tools.

#include "Bentley/Bentley.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

class AccuSnap {
 public:
  static AccuSnap& GetInstance();
  void EnableSnap(bool yesNo) { m_enabled = yesNo; }
  bool IsSnapEnabled() const { return m_enabled; }

 private:
  bool m_enabled = false;
};

END_BENTLEY_DGNPLATFORM_NAMESPACE

void mdlAccuSnap_enableSnap(bool yesNo);
bool mdlAccuSnap_isSnapEnabled();
