/*
 * Decides whether an element is a linked table and whether its workbook can be reached.
 * HasValidLink reads the link in the new form, then the older one, and hands the stored path to
 * CheckLinkSource, which resolves it through ResolveLinkedWorkbookPath and tests the file system.
 * FilterTableElement accepts older tables before it checks a cell's name and link record.
 */
#include "app/link/LinkChecks.h"

#include "app/link/LegacyLinkage.h"
#include "app/link/LinkPaths.h"
#include "app/link/TableCellStore.h"
#include "app/model/table/XlsLinkInfo.h"
#include "app/session/UserMessages.h"
#include "common/NoCase.h"

#include <DgnPlatform/CellHeaderHandler.h>
#include <windows.h>
#include <Mstn/MdlApi/msdialog.fdf>

#include <cwchar>

namespace {

constexpr size_t kCellNameChars = 512;
constexpr wchar_t kTableCellName[] = L"Cell_Tessarine";

}  // namespace

bool CheckLinkSource(const std::wstring& storedPath) {
  if (storedPath.empty()) return false;
  if (storedPath.find(L'*') != std::wstring::npos || storedPath.find(L"https://") != std::wstring::npos)
    return true;
  const std::wstring path = ResolveLinkedWorkbookPath(storedPath);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // The attributes are read at the resolved path, so a bare name found in a reference folder
  // passes.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return true;
  // A workbook whose path now names a folder is as unreachable as a missing one, and the user is
  // told alike.
  const std::wstring message = attributes == INVALID_FILE_ATTRIBUTES
                                   ? L"Unable to update. Cannot find " + storedPath + L".\n"
                                   : L"Unable to update. " + storedPath + L" is a folder, not a workbook.\n";
  mdlDialog_openAdvisoryBox(DIALOGID_MsgBoxOK, kMessageBoxTitle, message.c_str(), MSGBOX_ICON_INFORMATION);
  return false;
}

bool HasValidLink(Bentley::DgnPlatform::ElementHandleCR element) {
  CXlsLinkInfo link;
  // The new record is tried first and the older linkages only when it gives 0. Both reads run
  // without options, so the current setup is left alone.
  if (ReadLinkData(element, &link, 0) == 0 && ReadLegacyLinkData(element, &link, 0) == 0) return false;
  return CheckLinkSource(link.m_workbookPath);
}

bool FilterTableElement(Bentley::DgnPlatform::ElementHandleCR element, std::wstring& reason) {
  if (element.GetElementType() != Bentley::DgnPlatform::CELL_HEADER_ELM) {
    reason = L"Please select an Tessarine.";
    return false;
  }
  CXlsLinkInfo link;
  // Older link data is enough on its own; such cells are not required to carry the table cell
  // name.
  if (ReadLegacyLinkData(element, &link, 0) != 0) return true;
  Bentley::WString name;
  Bentley::DgnPlatform::NormalCellHeaderHandler::GetInstance().ExtractName(name, element);
  // Only the first 512 characters of the cell name are compared, ignoring letter case.
  if (!EqualsNoCase(name.substr(0, kCellNameChars), kTableCellName)) {
    reason = L"This cell isn't an Tessarine.";
    return false;
  }
  // Only the presence of the link XAttribute is tested; its content is not read here.
  if (Bentley::DgnPlatform::XAttributeHandle(element.GetElementRef(), TableXAttributeHandlerId,
                                             table_xattr::kLink)
          .IsValid())
    return true;
  reason = L"Can't find the link information in the selected table.";
  return false;
}
