/*
 * Checks DeleteTableRasters against rasters attached to the active model. It removes those whose
 * logical name starts with the table id in hex and an underscore, in either letter case. It
 * reports 1 even when nothing matches. Each test resets the session, attaches one placeholder file
 * under several logical names and reads back the names left.
 */
#include "app/link/TableRasters.h"
#include "support/FreshSimHome.h"

#include <DgnPlatform/DgnFile.h>
#include <Mstn/ISessionMgr.h>
#include <RasterCore/DgnRaster.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace tessarine::test {
namespace {

using namespace Bentley::DgnPlatform;
using Bentley::MstnPlatform::ISessionMgr;

void AttachRaster(const std::wstring& file, const wchar_t* name) {
  DgnRasterPtr raster;
  auto params = DgnRasterOpenParams::Create(DgnDocumentMoniker::CreateFromFileName(file.c_str()));
  ASSERT_EQ(DgnRaster::Create(raster, *params, *ISessionMgr::GetActiveDgnModelRefP()), 0);
  raster->SetLogicalName(name);
  ASSERT_EQ(raster->AddToModel(), 0);
}

std::vector<std::wstring> RasterNames() {
  std::vector<std::wstring> names;
  for (const auto& raster : ISessionMgr::GetActiveDgnModelP()->GetRasters())
    names.push_back(raster.logicalName);
  return names;
}

TEST(TableRastersTest, OnlyTheRastersNamedForTheTableAreRemoved) {
  ISessionMgr::ResetSession();
  const std::filesystem::path picture = SimHome() / "picture.png";
  std::ofstream(picture) << "png";
  // Only 1A_0 and 1a_3 carry the prefix 1A_. The others differ before the underscore, have no
  // underscore, or hold 1A inside a longer id.
  for (const wchar_t* name : {L"1A_0", L"1A2_0", L"1a_3", L"21A_0", L"1B_0", L"1A"})
    AttachRaster(picture.wstring(), name);
  EXPECT_EQ(DeleteTableRasters(0x1A), 1);
  EXPECT_EQ(RasterNames(), (std::vector<std::wstring>{L"1A2_0", L"21A_0", L"1B_0", L"1A"}));
  EXPECT_EQ(DeleteTableRasters(0xFFFFFFFFFFull), 1);
  EXPECT_EQ(RasterNames().size(), 4u);
}

TEST(TableRastersTest, TheWholeSixtyFourBitIdFormsThePrefix) {
  ISessionMgr::ResetSession();
  const std::filesystem::path picture = SimHome() / "picture.png";
  std::ofstream(picture) << "png";
  // This name is only the low 32 bits of the id in hex, so it stays only if the whole 64-bit id is
  // formatted.
  AttachRaster(picture.wstring(), L"1234567890ABCDEF_0");
  AttachRaster(picture.wstring(), L"90ABCDEF_0");
  DeleteTableRasters(0x1234567890ABCDEFull);
  EXPECT_EQ(RasterNames(), std::vector<std::wstring>{L"90ABCDEF_0"});
}

}  // namespace
}  // namespace tessarine::test
