/*
 * Keeps the distinct links of the tables in m_entries and applies each change both to the entries
 * and to the link stored on the listed elements of the active model. AddLink only records.
 * UpdateLink and BreakLink first write or remove each element's link, then let an entry follow
 * only the elements that succeeded, so entries and elements still agree after a partial failure.
 * ReplaceFolder rewrites the entries' paths alone.
 */
#include "app/link/CXlsLinkMan.h"

#include "app/link/TableLinkEdits.h"
#include "common/NoCase.h"

#include <DgnPlatform/ElementHandle.h>
#include <Mstn/ISessionMgr.h>

#include <algorithm>

using namespace Bentley::DgnPlatform;

namespace {

// An id with every bit set names no element, and AddLink ignores it.
constexpr std::uint64_t kNoElement = ~std::uint64_t{0};

// The handle is looked up in the active model; its IsValid tells whether the id still names an
// element there.
ElementHandle ActiveModelElement(std::uint64_t id) {
  return ElementHandle(static_cast<ElementId>(id),
                       Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP());
}

// An element deleted since it was picked cannot take the link either.
bool WriteLinkToElementWithId(const CXlsLinkInfo& link, std::uint64_t id, HWND owner) {
  const ElementHandle element = ActiveModelElement(id);
  if (element.IsValid()) return WriteLinkToElement(link, element, owner);
  // A vanished element is reported with the platform's generic error code, cast to the int the
  // report takes.
  ReportLinkNotStored(link, id, static_cast<int>(Bentley::ERROR), owner);
  return false;
}

// Copies only the path, sheet and range; the entry's element ids and every other field stay, which
// lets UpdateLink give an entry the new texts while it keeps its own ids.
void TakeLinkTexts(CXlsLinkInfo& entry, const CXlsLinkInfo& link) {
  entry.m_workbookPath = link.m_workbookPath;
  entry.m_worksheet = link.m_worksheet;
  entry.m_range = link.m_range;
}

}  // namespace

bool IsSameLink(const CXlsLinkInfo& a, const CXlsLinkInfo& b) {
  return EqualsNoCase(a.m_workbookPath, b.m_workbookPath) && EqualsNoCase(a.m_worksheet, b.m_worksheet) &&
         EqualsNoCase(a.m_range, b.m_range);
}

std::wstring PathInNewFolder(const std::wstring& path, const std::wstring& oldFolder,
                             const std::wstring& newFolder) {
  // For example, path "C:\Old\a.xlsx", old folder "c:\old" and new folder "D:\New" give
  // "D:\New\a.xlsx"; a path shorter than the old folder cannot begin with it and is returned as it
  // is.
  if (path.size() < oldFolder.size() ||
      !EqualsNoCase(std::wstring_view(path).substr(0, oldFolder.size()), oldFolder))
    return path;
  return newFolder + path.substr(oldFolder.size());
}

void CXlsLinkMan::AddLink(const CXlsLinkInfo& link, std::uint64_t elementId) {
  if (link.m_workbookPath.empty() || elementId == kNoElement) return;
  // Only the first entry of the same link is searched, since entries are kept distinct; the id is
  // added there at most once and the loop returns.
  for (CXlsLinkInfo& entry : m_entries) {
    if (!IsSameLink(entry, link)) continue;
    CElementIdArray& ids = entry.m_elementIds;
    if (std::find(ids.begin(), ids.end(), elementId) == ids.end()) ids.push_back(elementId);
    return;
  }
  CXlsLinkInfo entry;
  TakeLinkTexts(entry, link);
  entry.m_elementIds.push_back(elementId);
  m_entries.push_back(std::move(entry));
}

bool CXlsLinkMan::UpdateLink(const CXlsLinkInfo& newLink, const CXlsLinkInfo& oldLink, HWND owner) {
  if (newLink.m_workbookPath.empty() || oldLink.m_workbookPath.empty()) return false;
  // A folder is never stored as a workbook: refused before any table is written.
  if (newLink.m_workbookPath.back() == L'\\') return false;
  bool allWritten = true;
  // Entries split off are gathered here and appended after the loop, because pushing into
  // m_entries while the range-for walks it could move its storage under the loop.
  std::vector<CXlsLinkInfo> split;
  for (CXlsLinkInfo& entry : m_entries) {
    if (!IsSameLink(entry, oldLink)) continue;
    CElementIdArray written;
    CElementIdArray failed;
    // Each id is written separately and sorted by outcome. For example, ids {5, 7, 9} with 7
    // failing leave this entry on the old link with {7} and add an entry with the new link and {5,
    // 9}; the result is false.
    for (std::uint64_t id : entry.m_elementIds)
      (WriteLinkToElementWithId(newLink, id, owner) ? written : failed).push_back(id);
    if (failed.empty()) {
      TakeLinkTexts(entry, newLink);
      continue;
    }
    allWritten = false;
    entry.m_elementIds = failed;
    if (written.empty()) continue;
    // The copy keeps the entry's other fields, such as the save time, and takes only the new texts
    // and the written ids.
    CXlsLinkInfo moved = entry;
    TakeLinkTexts(moved, newLink);
    moved.m_elementIds = written;
    split.push_back(std::move(moved));
  }
  m_entries.insert(m_entries.end(), split.begin(), split.end());
  return allWritten;
}

bool CXlsLinkMan::BreakLink(const CXlsLinkInfo& link, HWND owner) {
  if (link.m_workbookPath.empty()) return false;
  bool allUnlinked = true;
  // Walked from the back. An erase returns the forward iterator after the removed entry, and the
  // reverse iterator made from it points at the entry before, which is the next one to visit.
  for (auto entry = m_entries.rbegin(); entry != m_entries.rend();) {
    if (!IsSameLink(*entry, link)) {
      ++entry;
      continue;
    }
    CElementIdArray kept;
    for (std::uint64_t id : entry->m_elementIds) {
      if (RemoveLinkFromElement(ActiveModelElement(id))) continue;
      ReportLinkNotStored(*entry, id, static_cast<int>(Bentley::ERROR), owner);
      kept.push_back(id);
    }
    if (kept.empty()) {
      // std::next(entry).base() is the forward iterator at *entry. With entries A, B, C and C
      // erased, erase gives end(), whose reverse iterator is rbegin(), now at B.
      entry = std::make_reverse_iterator(m_entries.erase(std::next(entry).base()));
      continue;
    }
    // The tables that could not be unlinked keep their link and its entry.
    allUnlinked = false;
    entry->m_elementIds = kept;
    ++entry;
  }
  return allUnlinked;
}

bool CXlsLinkMan::ReplaceFolder(const std::wstring& oldFolder, const std::wstring& newFolder) {
  for (CXlsLinkInfo& entry : m_entries)
    entry.m_workbookPath = PathInNewFolder(entry.m_workbookPath, oldFolder, newFolder);
  return true;
}
