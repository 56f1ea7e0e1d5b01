/*
 * Changes the link of a table already in the model through the current transaction.
 * WriteLinkToElement encodes the link record and replaces or adds its attribute, reporting a
 * refusal to a window or the message center. RemoveLinkFromElement deletes that attribute and also
 * strips the older string linkages, so no earlier link survives on the element.
 */
#include "app/link/TableLinkEdits.h"

#include "app/link/LegacyLinkage.h"
#include "app/link/SaveTimeText.h"
#include "app/link/TableCellStore.h"
#include "app/link/TableLinkRecord.h"
#include "app/model/table/XlsLinkInfo.h"
#include "app/session/UserMessages.h"

#include <DgnPlatform/XAttributeTxn.h>
#include <windows.h>
#include <Mstn/MdlApi/mslinkge.fdf>
#include <Mstn/MdlApi/msoutput.fdf>

#include <cinttypes>
#include <cwchar>
#include <vector>

using namespace Bentley::DgnPlatform;

namespace {

// One of the four older linkages is enough to require rewriting the element.
bool HasOlderLinkLinkage(ElementHandleCR element) {
  Bentley::WString text;
  for (Bentley::UInt16 key :
       {legacy_key::kWorkbookPath, legacy_key::kWorksheet, legacy_key::kRange, legacy_key::kSaveTime})
    if (mdlLinkage_extractNamedStringLinkageByIndex(text, key, 0, element) == Bentley::SUCCESS) return true;
  return false;
}

}  // namespace

void ReportLinkNotStored(const CXlsLinkInfo& link, std::uint64_t elementId, int status, HWND owner) {
  // The buffer is sized from both strings plus room for the fixed text, a 20-digit id and the
  // status, so the message fits whole.
  std::vector<wchar_t> text(link.m_workbookPath.size() + link.m_worksheet.size() + 96);
  std::swprintf(text.data(), text.size(), L"Can't update %ls[%ls] to element %" PRIu64 L": %d",
                link.m_workbookPath.c_str(), link.m_worksheet.c_str(), elementId, status);
  if (owner != nullptr)
    MessageBoxW(owner, text.data(), kMessageBoxTitle, MB_OK | MB_ICONERROR);
  else
    mdlOutput_messageCenter(OutputMessagePriority::Error, text.data(), text.data(), OutputMessageAlert::None);
}

bool WriteLinkToElement(const CXlsLinkInfo& link, ElementHandleCR element, HWND owner) {
  if (!link.m_workbookPath.empty() && link.m_workbookPath.back() == L'\\') return false;
  TableLinkRecord record;
  // Unlike WriteLinkData, the path is stored as given, with no LinkPathType reshaping.
  record.workbookPath = link.m_workbookPath;
  record.worksheet = link.m_worksheet;
  record.range = link.m_range;
  record.saveTime = SaveTimeToText(link.m_lastSaveTime);
  const std::vector<BYTE> bytes = EncodeTableLinkRecord(record);
  const auto size = static_cast<Bentley::UInt32>(bytes.size());

  ITxn& txn = ITxnManager::GetCurrentTxn();
  const XAttributeHandle stored(element.GetElementRef(), TableXAttributeHandlerId, table_xattr::kLink);
  // An existing record is replaced in place; an element without one gets a new attribute.
  const Bentley::StatusInt status = stored.IsValid()
                                        ? txn.ReplaceXAttributeData(stored, bytes.data(), size)
                                        : txn.AddXAttribute(element.GetElementRef(), TableXAttributeHandlerId,
                                                            table_xattr::kLink, bytes.data(), size);
  if (status == Bentley::SUCCESS) return true;
  ReportLinkNotStored(link, static_cast<std::uint64_t>(element.GetElementId()), status, owner);
  return false;
}

bool RemoveLinkFromElement(ElementHandleCR element) {
  // A non-persistent element gives false with nothing changed.
  if (!element.IsPersistent()) return false;
  const XAttributeHandle stored(element.GetElementRef(), TableXAttributeHandlerId, table_xattr::kLink);
  if (stored.IsValid() && ITxnManager::GetCurrentTxn().DeleteXAttribute(stored) != Bentley::SUCCESS)
    return false;
  // Without an older linkage, the element itself is not rewritten.
  if (!HasOlderLinkLinkage(element)) return true;

  EditElementHandle changed(element.GetElementRef(), element.GetModelRef());
  for (Bentley::UInt16 key :
       {legacy_key::kWorkbookPath, legacy_key::kWorksheet, legacy_key::kRange, legacy_key::kSaveTime})
    while (mdlLinkage_deleteStringLinkage(changed, key, 0) == Bentley::SUCCESS) {
    }
  return changed.ReplaceInModel(element.GetElementRef()) == Bentley::SUCCESS;
}
