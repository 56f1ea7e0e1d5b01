#pragma once
// Changes to the extended attributes of elements that are in a model.

#include "DgnPlatform/XAttributeHandler.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

class ITxn {
 public:
  // ERROR when the element is not in a model (deleted or null) or already has that attribute.
  StatusInt AddXAttribute(ElementRefP element, XAttributeHandlerId handlerId, UInt32 xAttrId,
                          void const* data, UInt32 size);
  // ERROR for an invalid handle.
  StatusInt ReplaceXAttributeData(XAttributeHandleCR attribute, void const* data, UInt32 size);
  StatusInt DeleteXAttribute(XAttributeHandleCR attribute);
};

class ITxnManager {
 public:
  static ITxn& GetCurrentTxn();
};

END_BENTLEY_DGNPLATFORM_NAMESPACE
