#pragma once
// A design file: its path, models, levels, colour table, font numbers, text styles and the
// active settings that new elements take.

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "DgnPlatform/DgnColorMap.h"
#include "DgnPlatform/DgnFontManager.h"
#include "DgnPlatform/DgnModel.h"
#include "DgnPlatform/DgnTextStyle.h"
#include "DgnPlatform/LevelCache.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

struct ActiveSettings {
  LevelId level = LEVEL_DEFAULT_LEVEL_ID;
  UInt32 color = 0;
  UInt32 weight = 0;
  Int32 lineStyle = 0;
  UInt32 font = 0;
  bool operator==(ActiveSettings const&) const = default;
};

class DgnFile {
 public:
  // A new design file with one model named "Default" in metres, 2D unless asked for 3D.
  explicit DgnFile(WCharCP fileName, bool defaultModelIs3d = false);
  DgnFile(DgnFile const&) = delete;
  DgnFile& operator=(DgnFile const&) = delete;

  WCharCP GetFileName() const { return m_fileName.c_str(); }
  void SetFileName(WCharCP fileName) { m_fileName = fileName; }

  std::vector<DgnModelP> GetModels() const;
  DgnModelP GetDefaultModel() const { return m_models.front().get(); }
  DgnModelP FindModelByName(WCharCP name) const;
  // Null when a model of that name exists.
  DgnModelP CreateModel(WCharCP name, bool is3d);

  FileLevelCache& GetLevelCacheR() { return m_levels; }
  FileLevelCache const& GetLevelCache() const { return m_levels; }

  DgnFontNumMap& GetDgnFontMapR() { return m_fonts; }
  DgnFontNumMap const& GetDgnFontMap() const { return m_fonts; }

  // The file's own colour table when it has one, else the default table (null, with the
  // reason in `error`, when that cannot be read).
  DgnColorTable const* GetColorTable(WString* error = nullptr) const;
  std::optional<DgnColorTable> const& GetOwnColorTable() const { return m_ownColors; }
  void SetOwnColorTable(std::optional<DgnColorTable> const& table) { m_ownColors = table; }

  // Text styles by name; "Default" exists in every new file and is active.
  std::vector<DgnTextStyle> const& GetTextStyles() const { return m_textStyles; }
  // Adds the style, or replaces the one of the same name.
  void SaveTextStyle(DgnTextStyle const& style);
  DgnTextStyle const* FindTextStyle(WCharCP name) const;
  bool SetActiveTextStyle(WCharCP name);
  DgnTextStyle const& GetActiveTextStyle() const;

  ActiveSettings& GetActiveSettingsR() { return m_active; }
  ActiveSettings const& GetActiveSettings() const { return m_active; }

  // Kept as long as the file is: what the file's reader needs later (where it set aside the
  // children of the cells it read, to read them back into the file's models).
  void KeepReaderState(std::shared_ptr<void const> state) { m_readerState = std::move(state); }

  // Element ids are unique in a file and never reused, also after a deletion.
  ElementId AllocateElementId();
  // Takes a given id (a file being loaded); false when it is taken or invalid.
  bool ClaimElementId(ElementId id);

 private:
  WString m_fileName;
  std::vector<std::unique_ptr<DgnModel>> m_models;
  FileLevelCache m_levels;
  DgnFontNumMap m_fonts;
  std::optional<DgnColorTable> m_ownColors;
  mutable DgnColorTable const* m_defaultColors = nullptr;  // found once: colour searches read it often
  std::vector<DgnTextStyle> m_textStyles;
  size_t m_activeTextStyle = 0;
  ActiveSettings m_active;
  std::shared_ptr<void const> m_readerState;
  std::set<ElementId> m_usedIds;
  ElementId m_nextId = 1;
};

END_BENTLEY_DGNPLATFORM_NAMESPACE
