/*
 * Lists the active model's raster attachments through an ordered query and deletes each one whose
 * logical name carries the table's id prefix.
 */
#include "app/link/TableRasters.h"

#include "common/NoCase.h"

#include <RasterCore/DgnRaster.h>
#include <Mstn/MdlApi/msmodel.fdf>

#include <cinttypes>
#include <cwchar>
#include <vector>

int DeleteTableRasters(std::uint64_t elementId) {
  wchar_t prefix[32];
  // For id 255 the prefix is "FF_"; 32 units hold the 16 hex digits of any 64-bit id, the "_" and
  // the terminator.
  std::swprintf(prefix, 32, L"%" PRIX64 L"_", elementId);
  const std::wstring_view prefixView(prefix);

  std::vector<Bentley::DgnPlatform::DgnRasterPtr> rasters;
  Bentley::DgnPlatform::DgnRasterCollection::QueryRastersOrderedList(rasters, mdlModelRef_getActive(), 3, 0);
  for (auto& raster : rasters) {
    const std::wstring& name = raster->GetLogicalName();
    if (name.size() >= prefixView.size() &&
        EqualsNoCase(std::wstring_view(name).substr(0, prefixView.size()), prefixView))
      raster->DeleteFromModel();
  }
  return 1;
}
