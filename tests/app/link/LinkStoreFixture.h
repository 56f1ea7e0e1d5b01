#pragma once

// A fresh session for the tests of what a table cell stores: a new design file, a current setup,
// the registry root set, an empty transcript, and helpers to make "Cell_Tessarine" cells.

#include "app/model/options/TessarineSetup.h"
#include "app/model/table/XlsLinkInfo.h"
#include "app/session/CurrentSetup.h"
#include "app/session/FunctionState.h"
#include "app/session/RegistryRoot.h"
#include "common/CRegistry.h"

#include <DgnPlatform/CellHeaderHandler.h>
#include <DgnPlatform/ElementHandle.h>
#include <DgnPlatform/XAttributeHandler.h>
#include <Mstn/ISessionMgr.h>
#include <gtest/gtest.h>
#include <standin/Transcript.h>
#include <Mstn/MdlApi/mslinkge.fdf>

#include <string>
#include <utility>
#include <vector>

namespace tessarine::test {

// A link to a range of a workbook, saved at a fixed time.
inline CXlsLinkInfo MakeLink(std::wstring path, std::wstring sheet = L"Costs",
                             std::wstring range = L"$A$1:$D$9") {
  CXlsLinkInfo link;
  link.m_workbookPath = std::move(path);
  link.m_worksheet = std::move(sheet);
  link.m_range = std::move(range);
  link.m_lastSaveTime = COleDateTime(2024, 3, 4, 10, 5, 0);
  return link;
}

class LinkStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    Bentley::MstnPlatform::ISessionMgr::ResetSession();
    SetNorvoRegistryRoot();
    CRegistry::WriteInt(kOptionsBaseKey, L"SaveFontMapToCell", 0);
    CRegistry::WriteInt(kOptionsBaseKey, L"LinkPathType", 0);
    SetFunctionState(kFuncCreate);
    SetCurrentSetup(&m_setup);
    standin::TranscriptClear();
  }
  void TearDown() override { SetCurrentSetup(nullptr); }

  // An orphan "Cell_Tessarine" cell, completed and ready to be added.
  static Bentley::DgnPlatform::EditElementHandle NewCell(const wchar_t* name = L"Cell_Tessarine") {
    Bentley::DgnPlatform::EditElementHandle cell;
    auto* model = Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP();
    Bentley::DgnPlatform::NormalCellHeaderHandler::CreateCellElement(cell, name, Bentley::DPoint3d{},
                                                                     Bentley::RotMatrix{}, false, *model);
    Bentley::DgnPlatform::NormalCellHeaderHandler::AddChildComplete(cell);
    return cell;
  }

  // The cell added to the active model, as a reader sees it.
  static Bentley::DgnPlatform::ElementHandle Place(Bentley::DgnPlatform::EditElementHandle& cell) {
    EXPECT_EQ(cell.AddToModel(), Bentley::SUCCESS);
    return Bentley::DgnPlatform::ElementHandle(cell.GetElementRef());
  }

  // A placed cell carrying these string linkages, as older versions wrote them.
  static Bentley::DgnPlatform::ElementHandle PlaceWithLinkages(
      const std::vector<std::pair<int, std::wstring>>& linkages, const wchar_t* name = L"Cell_Tessarine") {
    auto cell = NewCell(name);
    for (const auto& [key, text] : linkages)
      mdlLinkage_appendStringLinkage(cell, static_cast<Bentley::UInt16>(key), text.c_str());
    return Place(cell);
  }

  // The bytes of one of the table's attributes; empty when the element has none.
  static std::vector<std::uint8_t> Attribute(const Bentley::DgnPlatform::ElementHandle& element,
                                             Bentley::UInt32 id, bool* present = nullptr) {
    Bentley::DgnPlatform::XAttributeHandle attribute(element.GetElementRef(),
                                                     Bentley::DgnPlatform::XAttributeHandlerId(3900, 0), id);
    if (present != nullptr) *present = attribute.IsValid();
    if (!attribute.IsValid()) return {};
    const auto* data = static_cast<const std::uint8_t*>(attribute.PeekData());
    return {data, data + attribute.GetSize()};
  }

  static int Shown(const std::wstring& text) {
    int count = 0;
    for (const auto& line : standin::TranscriptLines())
      count += line.find(text) != std::wstring::npos ? 1 : 0;
    return count;
  }

  TessarineSetup m_setup;
};

}  // namespace tessarine::test
