/*
 * Tests raster attachment in the active design file. MakePicture puts a file in a Pictures folder
 * beside that design file. Attach turns a path into a file-name moniker and creates a raster
 * against Model(); that raster is not in the model until AddToModel. LogicalNames lists the
 * attached rasters' logical names in list order. The tests check that a name, flags and a
 * geo-reference set on a raster reach the model's attachment data, that relative monikers start at
 * the design file's folder, and that deletion and rewriting act on the ordered list.
 */
#include <filesystem>
#include <fstream>

#include "MstnTestSession.h"
#include "support/FreshSimHome.h"

namespace {

// A picture file in a folder beside the active design file.
std::filesystem::path MakePicture(const char* name) {
  // The folder comes from the active design file's name, so a session with a file open must exist
  // before this runs.
  std::filesystem::path folder = std::filesystem::path(File().GetFileName()).parent_path() / "Pictures";
  std::filesystem::create_directories(folder);
  // The three bytes are not a real PNG image; the attach tests below still expect success, so only
  // the file's presence matters to them.
  std::ofstream(folder / name) << "png";
  return folder / name;
}

StatusInt Attach(WCharCP path, DgnRasterPtr& raster) {
  DgnRasterOpenParamsPtr params =
      DgnRasterOpenParams::Create(DgnDocumentMoniker::CreateFromFileName(path, nullptr));
  return DgnRaster::Create(raster, *params, Model());
}

std::vector<std::wstring> LogicalNames() {
  std::vector<DgnRasterPtr> rasters;
  // An EXPECT failure here is recorded, but the names gathered so far are still returned.
  EXPECT_EQ(SUCCESS, DgnRasterCollection::QueryRastersOrderedList(rasters, mdlModelRef_getActive(), 3, 0));
  std::vector<std::wstring> names;
  for (auto const& raster : rasters) names.push_back(raster->GetLogicalName());
  return names;
}

}  // namespace

using RastersTest = MstnTest;

TEST_F(RastersTest, AttachmentCarriesNameFlagsAndGeoReference) {
  std::filesystem::path picture = MakePicture("chart.png");
  DgnRasterPtr raster;
  ASSERT_EQ(SUCCESS, Attach(picture.wstring().c_str(), raster));
  raster->SetLogicalName(L"1A2B_0");
  raster->SetClipState(true);
  raster->SetPrintState(true);
  DgnRasterGeoReference geo;
  raster->GetGeoReference(geo);
  geo.origin = DPoint3d::From(10, -20, 0);
  geo.extent = DPoint2d::From(300, 150);
  geo.rotationDegrees = 30;
  raster->SetGeoReference(geo);
  // Creating a raster does not attach it; only AddToModel below does.
  EXPECT_FALSE(raster->IsAttached());
  ASSERT_EQ(SUCCESS, raster->AddToModel());
  EXPECT_TRUE(raster->IsAttached());

  ASSERT_EQ(1u, Model().GetRasters().size());
  RasterAttachmentData const& attached = Model().GetRasters()[0];
  EXPECT_EQ(picture.wstring(), attached.fileMoniker);
  EXPECT_EQ(L"1A2B_0", attached.logicalName);
  EXPECT_EQ(DPoint3d::From(10, -20, 0), attached.origin);
  EXPECT_EQ(DPoint2d::From(300, 150), attached.extent);
  EXPECT_EQ(30.0, attached.rotationDegrees);
  EXPECT_TRUE(attached.clipping);
  EXPECT_TRUE(attached.printing);
  // The element id is assigned by AddToModel, so the stored attachment must carry a real one.
  EXPECT_NE(INVALID_ELEMENTID, attached.elementId);
}

TEST_F(RastersTest, RelativeMonikersAreTakenFromTheDesignFilesFolder) {
  MakePicture("a.png");
  DgnRasterPtr raster;
  // Backslash and forward-slash relative forms both resolve from the design file's folder. The
  // same raster pointer is reused for every attempt.
  EXPECT_EQ(SUCCESS, Attach(L"Pictures\\a.png", raster));
  EXPECT_EQ(SUCCESS, Attach(L"./Pictures/a.png", raster));
  // A missing file, an empty path and a path naming the folder itself all fail.
  EXPECT_NE(SUCCESS, Attach(L"Pictures\\missing.png", raster));
  EXPECT_NE(SUCCESS, Attach(L"", raster));
  EXPECT_NE(SUCCESS, Attach(L"Pictures", raster));
}

TEST_F(RastersTest, ListKeepsAttachOrderAndDeletionRemovesOne) {
  std::filesystem::path picture = MakePicture("p.png");
  for (const wchar_t* name : {L"1A_0", L"1A_1", L"2B_2"}) {
    DgnRasterPtr raster;
    ASSERT_EQ(SUCCESS, Attach(picture.wstring().c_str(), raster));
    raster->SetLogicalName(name);
    ASSERT_EQ(SUCCESS, raster->AddToModel());
  }
  EXPECT_EQ((std::vector<std::wstring>{L"1A_0", L"1A_1", L"2B_2"}), LogicalNames());

  std::vector<DgnRasterPtr> rasters;
  // The later expectations show that rasters[1] is "1A_1", so a null model ref gives the same
  // order as the active model.
  ASSERT_EQ(SUCCESS, DgnRasterCollection::QueryRastersOrderedList(rasters, nullptr, 3, 0));
  ASSERT_EQ(SUCCESS, rasters[1]->DeleteFromModel());
  // Deleting a raster twice fails the second time.
  EXPECT_NE(SUCCESS, rasters[1]->DeleteFromModel());
  EXPECT_EQ((std::vector<std::wstring>{L"1A_0", L"2B_2"}), LogicalNames());

  // A change to a listed raster is written back in place.
  rasters[2]->SetLogicalName(L"renamed");
  // rasters[2] is "2B_2". AddToModel on a raster that is already listed rewrites its entry, so the
  // list keeps two names rather than growing to three.
  ASSERT_EQ(SUCCESS, rasters[2]->AddToModel());
  EXPECT_EQ((std::vector<std::wstring>{L"1A_0", L"renamed"}), LogicalNames());
}
