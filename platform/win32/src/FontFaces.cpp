/*
 * Measures text for fonts found by name, boldness and slant, using FreeType to read glyph advances
 * and vertical extents in ems. FaceFor resolves a font to its file and opens that file and the
 * fallback files once each. It joins them into a chain that answers for any character with the
 * first face that has it. Opened faces, chains and lookups are cached under one lock.
 * SetFontFolders clears all three caches, so a reference returned by FaceFor must not be used
 * after that call.
 */
#include "standin/FontFaces.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "FontFiles.h"

namespace standin {

namespace {

// FreeType's library and faces may not be used from two threads at once: every call into them
// holds this lock.
std::mutex g_freeTypeLock;

class FreeTypeLibrary {
 public:
  FreeTypeLibrary() {
    if (FT_Init_FreeType(&m_library) != 0) throw std::runtime_error("FreeType could not be started.");
  }
  ~FreeTypeLibrary() { FT_Done_FreeType(m_library); }
  FreeTypeLibrary(FreeTypeLibrary const&) = delete;
  FreeTypeLibrary& operator=(FreeTypeLibrary const&) = delete;
  FT_Library Get() const { return m_library; }

 private:
  FT_Library m_library = nullptr;
};

// One face of a font file. Callers hold g_freeTypeLock.
class FileFace {
 public:
  FileFace(FT_Library library, FontFile const& file) : m_family(file.family) {
    if (FT_New_Face(library, file.path.c_str(), file.index, &m_face) != 0)
      throw std::runtime_error("FreeType cannot read the font file " + file.path + ".");
    if (m_face->units_per_EM == 0) {
      FT_Done_Face(m_face);
      throw std::runtime_error("The font file " + file.path + " is not a scalable font.");
    }
    m_unitsPerEm = m_face->units_per_EM;
    // FreeType gives the descender as negative font units below the baseline, so it is negated to
    // make the descent positive. Both values are divided by the units per em.
    m_extent = VerticalExtent{m_face->ascender / m_unitsPerEm, -m_face->descender / m_unitsPerEm};
  }
  ~FileFace() { FT_Done_Face(m_face); }
  FileFace(FileFace const&) = delete;
  FileFace& operator=(FileFace const&) = delete;

  std::string const& Family() const { return m_family; }
  VerticalExtent const& Extent() const { return m_extent; }
  bool Has(wchar_t character) const { return Glyph(character) != 0; }
  // In ems; the missing glyph's advance for a character the face lacks.
  double Advance(wchar_t character) const {
    FT_Fixed advance = 0;
    // FT_LOAD_NO_SCALE gives font units, so an advance of 1229 units in a 2048-unit em is 0.6 em.
    // A failed read counts as 0.
    if (FT_Get_Advance(m_face, Glyph(character), FT_LOAD_NO_SCALE, &advance) != 0) return 0;
    return static_cast<double>(advance) / m_unitsPerEm;
  }

 private:
  std::string m_family;
  FT_Face m_face = nullptr;
  double m_unitsPerEm = 1;
  VerticalExtent m_extent;

  FT_UInt Glyph(wchar_t character) const {
    return FT_Get_Char_Index(m_face, static_cast<FT_ULong>(character));
  }
};

// A font's own face and the fallback faces tried after it for a character it lacks. Latin-1
// advances are read when the face is made, so the characters of most texts are measured without
// a lock; other characters are read on first use and kept.
class ChainedFace final : public FontFace {
 public:
  explicit ChainedFace(std::vector<FileFace const*> faces) : m_faces(std::move(faces)) {
    // This runs once per chain while FaceFor holds the cache lock, measuring codes 0 to 255
    // through Measure.
    for (size_t code = 0; code < m_latin.size(); ++code) m_latin[code] = Measure(static_cast<wchar_t>(code));
  }

  std::string const& Family() const override { return m_faces.front()->Family(); }
  double Advance(wchar_t character) const override { return Lookup(character).advance; }
  std::string const& FamilyOf(wchar_t character) const override {
    return m_faces[Lookup(character).face]->Family();
  }
  VerticalExtent ExtentOf(std::wstring_view text) const override {
    VerticalExtent extent;
    for (wchar_t character : text) {
      VerticalExtent const& face = m_faces[Lookup(character).face]->Extent();
      extent.ascent = std::max(extent.ascent, face.ascent);
      extent.descent = std::max(extent.descent, face.descent);
    }
    return extent;
  }

 private:
  struct Measured {
    double advance = 0;
    size_t face = 0;  // in m_faces
  };
  std::vector<FileFace const*> m_faces;
  std::array<Measured, 256> m_latin{};
  mutable std::mutex m_lock;
  mutable std::unordered_map<wchar_t, Measured> m_others;

  Measured Lookup(wchar_t character) const {
    // The unsigned cast sends any negative wchar_t to the map rather than to a negative index.
    auto code = static_cast<std::make_unsigned_t<wchar_t>>(character);
    if (code < m_latin.size()) return m_latin[code];
    std::lock_guard lock(m_lock);
    // try_emplace inserts an empty entry first, so Measure runs only once per character while
    // m_lock is held.
    auto [at, added] = m_others.try_emplace(character);
    if (added) at->second = Measure(character);
    return at->second;
  }

  // The first face with a glyph for the character wins. When no face has one, the font's own face
  // supplies its missing glyph's advance and counts as the face used.
  Measured Measure(wchar_t character) const {
    std::lock_guard lock(g_freeTypeLock);
    for (size_t face = 0; face < m_faces.size(); ++face)
      if (m_faces[face]->Has(character)) return Measured{m_faces[face]->Advance(character), face};
    return Measured{m_faces.front()->Advance(character), 0};
  }
};

struct Faces {
  std::mutex lock;
  std::unique_ptr<FreeTypeLibrary> library;
  // Keyed by path and face index, so fonts that share a file share one FreeType face. Chains point
  // into this map.
  std::map<std::pair<std::string, long>, std::unique_ptr<FileFace>> byFile;
  std::map<std::string, std::unique_ptr<ChainedFace>> byOwnFile;
  std::map<std::tuple<std::wstring, bool, bool>, ChainedFace const*> byFont;

  // Callers hold the cache lock, which guards byFile. Only the FreeType call that opens the face
  // also takes g_freeTypeLock. A face that fails to open throws and is not added.
  FileFace const& Open(FontFile const& file) {
    auto key = std::make_pair(file.path, file.index);
    auto at = byFile.find(key);
    if (at == byFile.end()) {
      std::lock_guard freeType(g_freeTypeLock);
      at = byFile.emplace(key, std::make_unique<FileFace>(library->Get(), file)).first;
    }
    return *at->second;
  }
};

Faces& AllFaces() {
  static Faces faces;
  return faces;
}

}  // namespace

FontFace const& FaceFor(std::wstring const& trueTypeName, bool bold, bool italic) {
  Faces& faces = AllFaces();
  std::lock_guard lock(faces.lock);
  auto key = std::make_tuple(trueTypeName, bold, italic);
  if (auto known = faces.byFont.find(key); known != faces.byFont.end()) return *known->second;
  FontFile file = FindFontFile(trueTypeName, bold, italic);
  // The library is made before the first Open, which needs it.
  if (!faces.library) faces.library = std::make_unique<FreeTypeLibrary>();
  auto chain = faces.byOwnFile.find(file.path);
  if (chain == faces.byOwnFile.end()) {
    std::vector<FileFace const*> chained{&faces.Open(file)};
    for (FontFile const& fallback : FindFallbackFontFiles(bold, italic))
      if (fallback.path != file.path) chained.push_back(&faces.Open(fallback));
    chain = faces.byOwnFile.emplace(file.path, std::make_unique<ChainedFace>(std::move(chained))).first;
  }
  faces.byFont.emplace(std::move(key), chain->second.get());
  return *chain->second;
}

void SetFontFolders(std::vector<std::string> folders) {
  Faces& faces = AllFaces();
  std::lock_guard lock(faces.lock);
  SetFontFileFolders(std::move(folders));
  // The maps are cleared from those holding pointers toward those they point into. byFont points
  // into byOwnFile, whose chains point into byFile, whose faces are closed under g_freeTypeLock.
  faces.byFont.clear();
  faces.byOwnFile.clear();
  std::lock_guard freeType(g_freeTypeLock);
  faces.byFile.clear();
}

}  // namespace standin
