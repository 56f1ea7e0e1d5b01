#pragma once
// Fonts: the fonts the system knows (RSC, TrueType, SHX), and each design file's font number
// map, which gives a font a number the first time the file uses it.

#include <memory>
#include <string>
#include <vector>

#include "DgnPlatform/DgnPlatform.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

enum class DgnFontType : Int32 { None = 0, Rsc = 1, TrueType = 2, Shx = 3 };

// Bit set of font kinds; 11 (Rsc | TrueType | Shx) selects the three kinds MicroStation draws.
enum class DgnFontFilter : UInt32 { None = 0, Rsc = 1, TrueType = 2, ShxBig = 4, Shx = 8, All = 15 };

bool FontFilterAccepts(DgnFontFilter filter, DgnFontType type);

class DgnFont {
 public:
  DgnFont(WCharCP name, DgnFontType type, bool isValid = true)
      : m_name(name), m_type(type), m_valid(isValid) {}
  WCharCP GetName() const { return m_name.c_str(); }
  DgnFontType GetType() const { return m_type; }
  // False for a font whose file the system cannot read.
  bool IsValid() const { return m_valid; }
  bool operator==(DgnFont const&) const = default;

 private:
  WString m_name;
  DgnFontType m_type;
  bool m_valid;
};

typedef DgnFont const* DgnFontCP;
typedef DgnFont const& DgnFontCR;

// A design file's font numbers. Number 0 is the RSC font "STANDARD" in every new file. The fonts
// belong to the font manager, which keeps each one for the life of the process.
class DgnFontNumMap {
 public:
  struct Entry {
    UInt32 number;
    DgnFontCP font;
  };

  DgnFontNumMap();

  DgnFontCP FindFontByNumber(UInt32 number) const;
  // A numbered font of that name (without regard to case) whose kind the filter accepts.
  DgnFontCP FindFont(WCharCP name, DgnFontFilter filter) const;
  // The number of a font (matched by name without regard to case, and kind); with
  // createIfNotFound a font without a number gets the next free one. ERROR when it has none.
  StatusInt GetFontNumber(UInt32& number, DgnFontCR font, bool createIfNotFound);
  // Sets a number as a stored design file holds it; false when the number is taken.
  bool AddEntry(UInt32 number, DgnFontCR font);
  std::vector<Entry> const& GetEntries() const { return m_entries; }

 private:
  std::vector<Entry> m_entries;
};

typedef DgnFontNumMap* DgnFontNumMapP;

// A list of fonts, from the system's known fonts (no design file) or from a design file's
// numbered fonts, filtered by kind.
class DgnFontList {
 public:
  static RefCountedPtr<DgnFontList> Create(DgnFileP file, DgnFontFilter filter);

  // Order 0: by name without regard to case, then by kind.
  void Sort(int sortOrder);
  size_t GetCount() const { return m_fonts.size(); }
  DgnFontCP GetFont(size_t index) const { return index < m_fonts.size() ? m_fonts[index] : nullptr; }
  std::vector<DgnFontCP>::const_iterator begin() const { return m_fonts.begin(); }
  std::vector<DgnFontCP>::const_iterator end() const { return m_fonts.end(); }

 private:
  std::vector<DgnFontCP> m_fonts;
};

typedef RefCountedPtr<DgnFontList> DgnFontListPtr;

class DgnFontManager {
 public:
  // The fonts the system knows, in the order they were installed.
  static std::vector<DgnFontCP> GetKnownFonts();
  static DgnFontCP FindSystemFont(WCharCP name, DgnFontFilter filter);
  // The font number map of the model's design file, or null without one.
  static DgnFontNumMapP GetDgnFontMapP(DgnModelRefP modelRef);
  // The font a number stands for in the model's design file, or null for a number it lacks.
  static DgnFontCP GetFontByNumber(UInt32 number, DgnModelRefP modelRef);

  // The stand-in's font installation: tests and the simulator add fonts (valid or not) or go
  // back to the fonts installed at start.
  static DgnFontCP InstallFont(DgnFont const& font);
  static void ResetKnownFonts();

  // The stand-in's font files. Text is measured and drawn with a face whose advance widths are
  // those of the font: Liberation Sans for Arial and Helvetica, Liberation Sans Narrow for Arial
  // Narrow, Liberation Serif for Times New Roman, Liberation Mono for Courier New; DejaVu Sans
  // for every other font, RSC and SHX fonts included, and for a face whose file is missing.
  // The family of the face that measures `font` in the style; throws std::runtime_error naming
  // the packages to install when no font file is found.
  static std::string GetMeasuringFamily(DgnFontCR font, bool bold, bool italic);
  // Folders searched for the font files (an empty list: Debian's folders); faces already read
  // are forgotten.
  static void SetFontFileFolders(std::vector<std::string> folders);
};

END_BENTLEY_DGNPLATFORM_NAMESPACE
