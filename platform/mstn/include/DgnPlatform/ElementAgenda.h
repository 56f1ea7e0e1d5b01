#pragma once
// A list of element handles that a command collects and then works through in order.

#include <vector>

#include "DgnPlatform/ElementHandle.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

class ElementAgenda {
 public:
  // Adds a handle on the element; null (nothing added) for a null or deleted element.
  EditElementHandle* Insert(ElementRefP element, DgnModelRefP modelRef);
  EditElementHandle* Insert(ElementHandleCR element);

  size_t GetCount() const { return m_entries.size(); }
  bool IsEmpty() const { return m_entries.empty(); }
  void Empty() { m_entries.clear(); }
  EditElementHandle& operator[](size_t index) { return m_entries.at(index); }
  std::vector<EditElementHandle>::iterator begin() { return m_entries.begin(); }
  std::vector<EditElementHandle>::iterator end() { return m_entries.end(); }

 private:
  std::vector<EditElementHandle> m_entries;
};

typedef ElementAgenda& ElementAgendaR;

END_BENTLEY_DGNPLATFORM_NAMESPACE
