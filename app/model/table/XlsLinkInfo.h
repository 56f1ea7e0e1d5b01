#pragma once

#include <ATLComTime.h>

#include <cstdint>
#include <string>
#include <vector>

// Ids of the table elements that share one link.
using CElementIdArray = std::vector<std::uint64_t>;

// The link of one or more tables to their Excel source.
class CXlsLinkInfo {
 public:
  // A full path, an "https://" address or a ProjectWise document path.
  std::wstring m_workbookPath;
  std::wstring m_worksheet;
  // A range address or range name; empty means the used range of the sheet.
  std::wstring m_range;
  CElementIdArray m_elementIds;
  // The workbook's save time stored with the link: zero and valid until set.
  COleDateTime m_lastSaveTime{0.0};
};
