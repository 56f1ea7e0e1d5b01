/*
 * Keeps a table's link record, setup blocks and font map on its cell as extended attributes and
 * reads them back. The writers only schedule attributes on a cell that is about to be added, with
 * the workbook path shaped by the registry's LinkPathType. The readers decode the link record and,
 * when options are asked for, load the stored blocks into a copy of the current setup that
 * replaces it only after every check passes. Cells without block 1 fall back to older string
 * linkages. The font map is stored and read only when the registry flag is set and the setup maps
 * fonts.
 */
#include "app/link/TableCellStore.h"

#include "app/link/FontMapBlob.h"
#include "app/link/LegacyLinkage.h"
#include "app/link/SaveTimeText.h"
#include "app/link/TableLinkRecord.h"
#include "app/model/options/OptionRanges.h"
#include "app/model/options/TessarineSetup.h"
#include "app/model/table/XlsLinkInfo.h"
#include "app/session/CurrentSetup.h"
#include "app/session/FunctionState.h"
#include "app/session/RegistryRoot.h"
#include "app/session/UserMessages.h"
#include "common/CRegistry.h"

#include <DgnPlatform/DgnFile.h>
#include <Mstn/ISessionMgr.h>
#include <shlwapi.h>
#include <windows.h>

#include <cinttypes>
#include <cwchar>
#include <optional>

using Bentley::DgnPlatform::EditElementHandleR;
using Bentley::DgnPlatform::ElementHandleCR;
using Bentley::DgnPlatform::XAttributeHandle;

namespace {

// Values of the registry's LinkPathType; any other value stores the path as held.
constexpr int kLinkPathRelative = 1;
constexpr int kLinkPathFileNameOnly = 2;

std::span<const BYTE> DataOf(const XAttributeHandle& attribute) {
  return {static_cast<const BYTE*>(attribute.PeekData()), attribute.GetSize()};
}

XAttributeHandle TableAttribute(ElementHandleCR element, Bentley::UInt32 id) {
  return XAttributeHandle(element.GetElementRef(), TableXAttributeHandlerId, id);
}

void ShowForElement(const wchar_t* format, ElementHandleCR element) {
  wchar_t message[128];
  std::swprintf(message, 128, format, static_cast<std::uint64_t>(element.GetElementId()));
  ShowMicroStationMessageBox(message);
}

std::wstring FileNameOf(const std::wstring& path) {
  // Either separator counts: "C:\a/b.xlsx" gives "b.xlsx", and a path with neither comes back
  // whole.
  const size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

// The workbook path in the form "LinkPathType" asks for; an update keeps the path as held.
std::wstring WorkbookPathToStore(const std::wstring& path) {
  if (GetFunctionState() == kFuncUpdate || path.empty()) return path;
  switch (CRegistry::ReadInt(kOptionsBaseKey, L"LinkPathType", 0)) {
    case kLinkPathRelative: {
      const auto* file = Bentley::MstnPlatform::ISessionMgr::GetActiveDgnFile();
      WCHAR relative[MAX_PATH] = {};
      // Design "C:\p\d.dgn" and workbook "C:\p\x\t.xlsx" give ".\x\t.xlsx". When there is no
      // active file, or the two paths share no root (for example on different drives), the
      // absolute path is kept.
      if (file != nullptr && PathRelativePathToW(relative, file->GetFileName(), FILE_ATTRIBUTE_NORMAL,
                                                 path.c_str(), FILE_ATTRIBUTE_NORMAL))
        return relative;
      return path;
    }
    case kLinkPathFileNameOnly:
      return FileNameOf(path);
    default:
      return path;
  }
}

}  // namespace

bool IsFontMapSavedToCell() {
  // The root is set first so the flag is read from the product's options key, whatever root an
  // earlier call left.
  SetNorvoRegistryRoot();
  return CRegistry::ReadInt(kOptionsBaseKey, L"SaveFontMapToCell", 0) != 0;
}

void ReportCorruptFontMap(ElementHandleCR element) {
  ShowForElement(L"The font map in the table corrupted. Element Id: %" PRIu64 L".", element);
}

void ReportCorruptProperties(ElementHandleCR element) {
  ShowForElement(L"The properties of the table corrupted. Element Id: %" PRIu64 L".", element);
}

int WriteLinkData(EditElementHandleR cell, const CXlsLinkInfo* link) {
  if (link == nullptr) return 0;
  if (!link->m_workbookPath.empty() && link->m_workbookPath.back() == L'\\') return 0;
  // WorkbookPathToStore reads LinkPathType from the registry, so the root is set before it runs.
  SetNorvoRegistryRoot();

  TableLinkRecord record;
  record.workbookPath = WorkbookPathToStore(link->m_workbookPath);
  record.worksheet = link->m_worksheet;
  record.range = link->m_range;
  record.saveTime = SaveTimeToText(link->m_lastSaveTime);
  const std::vector<BYTE> bytes = EncodeTableLinkRecord(record);
  cell.ScheduleWriteXAttribute(TableXAttributeHandlerId, table_xattr::kLink, bytes.size(), bytes.data());

  WriteTableProperties(cell);
  if (IsFontMapSavedToCell()) WriteFontMapToCell(cell);
  return 1;
}

int WriteTableProperties(EditElementHandleR cell) {
  const TessarineSetup* setup = GetCurrentSetup();
  if (!cell.IsValid() || setup == nullptr) return 0;
  // Block 2 is scheduled first, but only block 1's status decides the result, because a read with
  // options needs block 1.
  const std::vector<std::uint8_t> block2 = setup->StoreBlock2();
  cell.ScheduleWriteXAttribute(TableXAttributeHandlerId, table_xattr::kSetupBlock2, block2.size(),
                               block2.data());
  const std::vector<std::uint8_t> block1 = setup->StoreBlock1();
  return cell.ScheduleWriteXAttribute(TableXAttributeHandlerId, table_xattr::kSetupBlock1, block1.size(),
                                      block1.data()) == Bentley::SUCCESS
             ? 1
             : 0;
}

int WriteFontMapToCell(EditElementHandleR cell) {
  const TessarineSetup* setup = GetCurrentSetup();
  if (!cell.IsValid() || setup == nullptr || setup->UseFontOpt != 0) return 0;
  const std::vector<BYTE> bytes = StoreFontMapBlob(setup->FontMap);
  cell.ScheduleWriteXAttribute(TableXAttributeHandlerId, table_xattr::kFontMap, bytes.size(), bytes.data());
  return 1;
}

int ReadLinkData(ElementHandleCR element, CXlsLinkInfo* link, int withOptions) {
  if (link == nullptr) return 0;
  const XAttributeHandle linkAttribute = TableAttribute(element, table_xattr::kLink);
  if (!linkAttribute.IsValid()) return 0;
  // Data the decoder cannot read, such as a record of the wrong size, is reported and leaves the
  // link untouched.
  const std::optional<TableLinkRecord> record = DecodeTableLinkRecord(DataOf(linkAttribute));
  if (!record) {
    ShowForElement(L"The link information corrupted. Element Id: %" PRIu64 L".", element);
    return 0;
  }

  TessarineSetup* setup = GetCurrentSetup();
  const XAttributeHandle block1 = TableAttribute(element, table_xattr::kSetupBlock1);
  // Both stored blocks are read and checked before anything changes, so a block of the wrong size
  // or holding values no table can be drawn with leaves link and setup as they were.
  std::optional<TessarineSetup> stored;
  // Without a current setup, the link is still read and 1 returned, but nothing of the options is
  // loaded.
  if (withOptions != 0 && block1.IsValid() && setup != nullptr) {
    // The copy starts from the current setup, so values that block 2 does not carry keep their
    // present state.
    stored = *setup;
    const XAttributeHandle block2 = TableAttribute(element, table_xattr::kSetupBlock2);
    // A block 2 of another size is passed over and the setup keeps its own.
    if (block2.IsValid()) stored->LoadBlock2(DataOf(block2));
    if (!stored->LoadBlock1(DataOf(block1)) || !HasUsableOptions(*stored)) {
      ReportCorruptProperties(element);
      return 0;
    }
  }
  // A table placed by an older version keeps its options in string linkages; its link is the
  // record's, which the Link Manager may have changed since, not the older linkages'.
  if (withOptions != 0 && !block1.IsValid() && !ReadLegacyOptions(element)) return 0;

  // Only the text before the first '|' is kept: "C:\t.xlsx|x" gives "C:\t.xlsx", and a path
  // without '|' stays whole.
  link->m_workbookPath = record->workbookPath.substr(0, record->workbookPath.find(L'|'));
  link->m_range = record->range;
  link->m_worksheet = record->worksheet;
  link->m_lastSaveTime = SaveTimeFromText(record->saveTime);
  if (withOptions == 0) return 1;

  if (stored) *setup = std::move(*stored);
  // The font map's result does not change the return; ReadFontMapFromCell reports a bad map
  // itself, and the link and setup stay loaded.
  if (IsFontMapSavedToCell()) ReadFontMapFromCell(element);
  return 1;
}

int ReadFontMapFromCell(ElementHandleCR element) {
  TessarineSetup* setup = GetCurrentSetup();
  if (!element.IsValid() || setup == nullptr || setup->UseFontOpt != 0) return 0;
  const XAttributeHandle fontMap = TableAttribute(element, table_xattr::kFontMap);
  // A missing attribute, one of size zero and data that LoadFontMapBlob refuses are all reported
  // the same way.
  if (!fontMap.IsValid() || fontMap.GetSize() == 0 || !LoadFontMapBlob(DataOf(fontMap), setup->FontMap)) {
    ReportCorruptFontMap(element);
    return 0;
  }
  return 1;
}
