#pragma once
// The distinct links of a set of tables, each with the ids of the table elements that use it, and
// the changes the Link Manager makes to them. Every change is written straight into the link
// stored on those elements of the active model.

#include "app/model/table/XlsLinkInfo.h"

#include <windef.h>

#include <cstdint>
#include <string>
#include <vector>

// Workbook path, worksheet and range equal, ignoring case; the save time does not count.
bool IsSameLink(const CXlsLinkInfo& a, const CXlsLinkInfo& b);

// The path with the folder it begins with (ignoring case) replaced by the new folder; any other
// path unchanged.
std::wstring PathInNewFolder(const std::wstring& path, const std::wstring& oldFolder,
                             const std::wstring& newFolder);

class CXlsLinkMan {
 public:
  // Adds one element's link: its id joins the entry of the same link (once), or a new entry is
  // appended with the link's path, sheet and range and a zero save time. Ignored for an empty path
  // or an element id with all bits set.
  void AddLink(const CXlsLinkInfo& link, std::uint64_t elementId);

  // Writes the new link onto every element of the entries that are the old link, and those
  // entries take it. An element whose write failed keeps the old link, and so does its entry:
  // the ids that were written move to an entry of their own. False when either path is empty or
  // a write failed; nothing is written for a new path ending in "\" (a folder).
  bool UpdateLink(const CXlsLinkInfo& newLink, const CXlsLinkInfo& oldLink, HWND owner);

  // Unlinks every element of the entries that are this link and removes those entries. An element
  // that could not be unlinked is reported (owned by owner, or in the message center without one)
  // and keeps its link and its entry. False for an empty path or when an element kept its link.
  bool BreakLink(const CXlsLinkInfo& link, HWND owner);

  // Every path that begins with the old folder (ignoring case) begins with the new one instead.
  // Only the entries change; the elements are rewritten by the dialog's own scan.
  bool ReplaceFolder(const std::wstring& oldFolder, const std::wstring& newFolder);

  std::vector<CXlsLinkInfo> m_entries;
};
