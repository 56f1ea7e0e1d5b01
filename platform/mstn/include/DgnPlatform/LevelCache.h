#pragma once
// The levels of a design file: id, name and by-level symbology, kept in creation order.

#include <deque>

#include "DgnPlatform/DgnPlatform.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

typedef Int32 LevelCode;
constexpr LevelCode LEVEL_NULL_CODE = -1;

struct LevelDefinition {
  LevelId id = LEVEL_NULL_ID;
  WString name;
  LevelCode code = LEVEL_NULL_CODE;
  UInt32 color = 0;  // what COLOR_BYLEVEL, WEIGHT_BYLEVEL and STYLE_BYLEVEL stand for
  UInt32 weight = 0;
  Int32 style = 0;
  bool operator==(LevelDefinition const&) const = default;
};

// A view of one level; invalid when no level was found or created.
class LevelHandle {
 public:
  LevelHandle() = default;
  explicit LevelHandle(LevelDefinition const* level) : m_level(level) {}

  bool IsValid() const { return m_level != nullptr; }
  LevelId GetLevelId() const { return m_level ? m_level->id : LEVEL_NULL_ID; }
  WCharCP GetName() const { return m_level ? m_level->name.c_str() : L""; }
  LevelCode GetLevelCode() const { return m_level ? m_level->code : LEVEL_NULL_CODE; }
  LevelDefinition const* GetDefinition() const { return m_level; }

 private:
  LevelDefinition const* m_level = nullptr;
};

typedef LevelHandle EditLevelHandle;

class FileLevelCache {
 public:
  class const_iterator {
   public:
    explicit const_iterator(std::deque<LevelDefinition>::const_iterator at) : m_at(at) {}
    LevelHandle operator*() const { return LevelHandle(&*m_at); }
    const_iterator& operator++() {
      ++m_at;
      return *this;
    }
    bool operator==(const_iterator const&) const = default;

   private:
    std::deque<LevelDefinition>::const_iterator m_at;
  };

  FileLevelCache();

  // Levels in creation order; "Default" (LEVEL_DEFAULT_LEVEL_ID) first.
  const_iterator begin() const { return const_iterator(m_levels.begin()); }
  const_iterator end() const { return const_iterator(m_levels.end()); }
  size_t GetLevelCount() const { return m_levels.size(); }

  LevelHandle GetLevel(LevelId id) const;
  // Level names are compared without regard to case, as MicroStation compares them.
  LevelHandle GetLevelByName(WCharCP name) const;
  // A new level with the next free id; invalid when the name is empty or already used, or
  // when level creation has been made to fail.
  EditLevelHandle CreateLevel(WCharCP name, LevelCode code = LEVEL_NULL_CODE);
  // Adds a level exactly as given (a design file being loaded); false for a used id or name.
  bool AddLevel(LevelDefinition const& level);
  // Changes the name, code or by-level symbology of the level with that id; false for an unknown
  // id or a name another level has.
  bool UpdateLevel(LevelDefinition const& level);

  // Makes every later CreateLevel fail, as a full or read-only level table does.
  void SetCreationFails(bool fails) { m_creationFails = fails; }

 private:
  std::deque<LevelDefinition> m_levels;  // a deque keeps handles valid as levels are added
  bool m_creationFails = false;
};

typedef FileLevelCache LevelCache;

END_BENTLEY_DGNPLATFORM_NAMESPACE
