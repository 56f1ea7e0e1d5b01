/*
 * Builds raster attachments for models: a file-name moniker goes into open params,
 * DgnRaster::Create checks that the named file exists relative to the model's design file, and the
 * raster then adds, replaces or deletes its attachment data in the model. Querying a model yields
 * a fresh raster object for each attachment it holds.
 */
#include <algorithm>
#include <filesystem>

#include <standin/SimHome.h>
#include "RasterCore/DgnRaster.h"
#include "Session.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

namespace {

// The file a moniker names: a relative path is taken from the folder of the model's design
// file; backslashes separate folders as they do on Windows.
std::filesystem::path ResolveMoniker(WString name, DgnModelRefP modelRef) {
  std::filesystem::path path = standin::NativePath(name);
  if (path.is_absolute()) return path;
  DgnFileP file = tsim::mstn::ResolveFile(modelRef);
  // With no design file the base is empty, so a relative moniker stays relative to the working
  // directory.
  std::filesystem::path base = file ? standin::NativePath(file->GetFileName()) : std::filesystem::path();
  return base.parent_path() / path;
}

}  // namespace

DgnDocumentMonikerPtr DgnDocumentMoniker::CreateFromFileName(WCharCP fileName, WCharCP searchPath) {
  (void)searchPath;  // monikers here name files by path only
  auto moniker = std::make_shared<DgnDocumentMoniker>();
  // A null file name becomes empty, which DgnRaster::Create later refuses.
  moniker->m_fileName = fileName ? fileName : L"";
  return DgnDocumentMonikerPtr(moniker);
}

DgnRasterOpenParamsPtr DgnRasterOpenParams::Create(DgnDocumentMonikerPtr moniker, bool readOnly) {
  (void)readOnly;  // attachments never write their image
  auto params = std::make_shared<DgnRasterOpenParams>();
  params->m_moniker = std::move(moniker);
  return DgnRasterOpenParamsPtr(params);
}

StatusInt DgnRaster::Create(DgnRasterPtr& raster, DgnRasterOpenParams const& params, DgnModelRefR modelRef) {
  if (!params.GetMoniker().IsValid() || !modelRef.GetDgnModelP()) return ERROR;
  WString const& name = params.GetMoniker()->GetFileName();
  std::error_code error;
  // The resolved path is only checked; the attachment stores the moniker's original text.
  if (name.empty() || !std::filesystem::is_regular_file(ResolveMoniker(name, &modelRef), error)) return ERROR;
  RasterAttachmentData data;
  data.fileMoniker = name;
  // Nothing is written to the model here; AddToModel does that.
  raster = DgnRasterPtr(std::make_shared<DgnRaster>(data, &modelRef));
  return SUCCESS;
}

void DgnRaster::GetGeoReference(DgnRasterGeoReference& geoReference) const {
  geoReference.origin = m_data.origin;
  geoReference.extent = m_data.extent;
  geoReference.rotationDegrees = m_data.rotationDegrees;
}

void DgnRaster::SetGeoReference(DgnRasterGeoReference const& geoReference) {
  m_data.origin = geoReference.origin;
  m_data.extent = geoReference.extent;
  m_data.rotationDegrees = geoReference.rotationDegrees;
}

StatusInt DgnRaster::AddToModel() {
  DgnModelP model = m_modelRef ? m_modelRef->GetDgnModelP() : nullptr;
  if (!model) return ERROR;
  // An attached raster rewrites its existing entry; otherwise the model assigns an element id that
  // later calls use.
  if (IsAttached()) return model->ReplaceRaster(m_data);
  m_data.elementId = model->AddRaster(m_data);
  return SUCCESS;
}

StatusInt DgnRaster::DeleteFromModel() {
  DgnModelP model = m_modelRef ? m_modelRef->GetDgnModelP() : nullptr;
  if (!model || !IsAttached() || model->DeleteRaster(m_data.elementId) != SUCCESS) return ERROR;
  // The id is cleared only once the model has deleted the entry; on failure the raster keeps it.
  m_data.elementId = INVALID_ELEMENTID;
  return SUCCESS;
}

StatusInt DgnRasterCollection::QueryRastersOrderedList(std::vector<DgnRasterPtr>& rasters,
                                                       DgnModelRefP modelRef, int viewOrder,
                                                       int includeNested) {
  (void)viewOrder;
  (void)includeNested;
  // Cleared first, so an unresolved model leaves the list empty; view order and nesting do not
  // change the result.
  rasters.clear();
  DgnModelP model = tsim::mstn::ResolveModel(modelRef);
  if (!model) return ERROR;
  for (auto const& data : model->GetRasters())
    rasters.push_back(DgnRasterPtr(std::make_shared<DgnRaster>(data, model)));
  return SUCCESS;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE
