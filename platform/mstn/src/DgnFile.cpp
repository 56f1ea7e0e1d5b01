/*
 * A design file owns its models and text styles, resolves its colour table, and hands out element
 * ids from one set shared by all its models. Model names and style names are compared ignoring
 * case.
 */
#include "DgnPlatform/DgnFile.h"
#include <standin/NoCase.h>

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

DgnFile::DgnFile(WCharCP fileName, bool defaultModelIs3d) : m_fileName(fileName ? fileName : L"") {
  // Every file starts with a model named "Default" and one default text style at index 0, so the
  // style list does not start empty.
  m_models.push_back(std::make_unique<DgnModel>(*this, L"Default", defaultModelIs3d));
  m_textStyles.push_back(DgnTextStyle{});
}

std::vector<DgnModelP> DgnFile::GetModels() const {
  std::vector<DgnModelP> models;
  for (auto const& model : m_models) models.push_back(model.get());
  return models;
}

DgnModelP DgnFile::FindModelByName(WCharCP name) const {
  for (auto const& model : m_models)
    if (name && standin::EqualNoCase(model->GetModelName(), name)) return model.get();
  return nullptr;
}

DgnModelP DgnFile::CreateModel(WCharCP name, bool is3d) {
  if (!name || !*name || FindModelByName(name)) return nullptr;
  m_models.push_back(std::make_unique<DgnModel>(*this, name, is3d));
  return m_models.back().get();
}

DgnColorTable const* DgnFile::GetColorTable(WString* error) const {
  if (m_ownColors) return &*m_ownColors;
  // A default table that is found is kept, while a null result is not, so the next call tries
  // again.
  if (!m_defaultColors) m_defaultColors = DgnColorMap::GetDefaultTable(error);
  return m_defaultColors;
}

void DgnFile::SaveTextStyle(DgnTextStyle const& style) {
  for (auto& existing : m_textStyles)
    if (standin::EqualNoCase(existing.name, style.name)) {
      existing = style;
      return;
    }
  m_textStyles.push_back(style);
}

DgnTextStyle const* DgnFile::FindTextStyle(WCharCP name) const {
  for (auto const& style : m_textStyles)
    if (name && standin::EqualNoCase(style.name, name)) return &style;
  return nullptr;
}

bool DgnFile::SetActiveTextStyle(WCharCP name) {
  for (size_t i = 0; i < m_textStyles.size(); ++i)
    if (name && standin::EqualNoCase(m_textStyles[i].name, name)) {
      m_activeTextStyle = i;
      return true;
    }
  return false;
}

DgnTextStyle const& DgnFile::GetActiveTextStyle() const {
  return m_textStyles[m_activeTextStyle];
}

ElementId DgnFile::AllocateElementId() {
  while (m_usedIds.count(m_nextId)) ++m_nextId;
  m_usedIds.insert(m_nextId);
  return m_nextId++;
}

bool DgnFile::ClaimElementId(ElementId id) {
  if (id == INVALID_ELEMENTID) return false;
  // False for an id this file has already used.
  return m_usedIds.insert(id).second;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE
