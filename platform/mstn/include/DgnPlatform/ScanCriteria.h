#pragma once
// Element scans: visit the elements of a model that pass a type test, in model order, calling a
// function for each.

#include <set>

#include "DgnPlatform/DgnModel.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

class ScanCriteria;
typedef RefCountedPtr<ScanCriteria> ScanCriteriaPtr;

// Called for each element found; a non-zero result stops the scan.
typedef int (*PFScanElemRefCallback)(ElementRefP element, void* callbackArg, ScanCriteria* criteria);

class ScanCriteria {
 public:
  static ScanCriteriaPtr Create() { return ScanCriteriaPtr(std::make_shared<ScanCriteria>()); }

  void SetModelRef(DgnModelRefP modelRef) { m_modelRef = modelRef; }
  DgnModelRefP GetModelRef() const { return m_modelRef; }
  // Without a type test every type passes; each call adds one type.
  void AddSingleElementTypeTest(MSElementTypes type) { m_types.insert(type); }
  void ClearElementTypeTest() { m_types.clear(); }
  // Every element of a model here is a drawn (graphic) element, so this narrows nothing.
  void SetDrawnElements() {}
  void SetElemRefCallback(PFScanElemRefCallback callback, void* callbackArg) {
    m_callback = callback;
    m_callbackArg = callbackArg;
  }

  // SUCCESS after the last element or when a callback stopped the scan; ERROR without a model or
  // a callback. Elements added or deleted by a callback do not change the elements visited.
  StatusInt Scan();

 private:
  DgnModelRefP m_modelRef = nullptr;
  std::set<int> m_types;
  PFScanElemRefCallback m_callback = nullptr;
  void* m_callbackArg = nullptr;
};

END_BENTLEY_DGNPLATFORM_NAMESPACE
