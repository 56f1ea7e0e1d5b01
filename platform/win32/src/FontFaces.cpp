#include "standin/FontFaces.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

#include "FontFiles.h"

namespace standin {

namespace {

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

// One font file. Latin-1 advances are read when the face is opened, so the characters of most
// texts are measured without a lock; other characters are read on first use and kept.
class LoadedFace final : public FontFace {
 public:
  LoadedFace(FT_Library library, FontFile const& file, LoadedFace const* fallback)
      : m_family(file.family), m_fallback(fallback) {
    if (FT_New_Face(library, file.path.c_str(), 0, &m_face) != 0)
      throw std::runtime_error("FreeType cannot read the font file " + file.path + ".");
    if (m_face->units_per_EM == 0) {
      FT_Done_Face(m_face);
      throw std::runtime_error("The font file " + file.path + " is not a scalable font.");
    }
    m_unitsPerEm = m_face->units_per_EM;
    for (size_t code = 0; code < m_latin.size(); ++code) m_latin[code] = Measure(static_cast<wchar_t>(code));
  }
  ~LoadedFace() override { FT_Done_Face(m_face); }
  LoadedFace(LoadedFace const&) = delete;
  LoadedFace& operator=(LoadedFace const&) = delete;

  std::string const& Family() const override { return m_family; }

  double Advance(wchar_t character) const override {
    auto code = static_cast<std::make_unsigned_t<wchar_t>>(character);
    if (code < m_latin.size()) return m_latin[code];
    std::lock_guard lock(m_lock);
    auto [at, added] = m_others.try_emplace(character, 0.0);
    if (added) at->second = Measure(character);
    return at->second;
  }

 private:
  std::string m_family;
  LoadedFace const* m_fallback;
  FT_Face m_face = nullptr;
  double m_unitsPerEm = 1;
  std::array<double, 256> m_latin{};
  mutable std::mutex m_lock;
  mutable std::unordered_map<wchar_t, double> m_others;

  bool Has(wchar_t character) const {
    return FT_Get_Char_Index(m_face, static_cast<FT_ULong>(character)) != 0;
  }

  double GlyphAdvance(FT_UInt glyph) const {
    FT_Fixed advance = 0;
    if (FT_Get_Advance(m_face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
    return static_cast<double>(advance) / m_unitsPerEm;
  }

  double Measure(wchar_t character) const {
    FT_UInt glyph = FT_Get_Char_Index(m_face, static_cast<FT_ULong>(character));
    if (glyph == 0 && m_fallback != nullptr && m_fallback->Has(character))
      return m_fallback->Advance(character);
    return GlyphAdvance(glyph);
  }
};

struct Faces {
  std::mutex lock;
  std::unique_ptr<FreeTypeLibrary> library;
  std::map<std::string, std::unique_ptr<LoadedFace>> byPath;
  std::map<std::tuple<std::wstring, bool, bool>, LoadedFace const*> byFont;

  LoadedFace const& Open(FontFile const& file, LoadedFace const* fallback) {
    auto at = byPath.find(file.path);
    if (at == byPath.end())
      at = byPath.emplace(file.path, std::make_unique<LoadedFace>(library->Get(), file, fallback)).first;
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
  if (!faces.library) faces.library = std::make_unique<FreeTypeLibrary>();
  FontFile fallbackFile = FindFallbackFontFile(bold, italic);
  LoadedFace const* fallback = nullptr;
  if (!fallbackFile.path.empty() && fallbackFile.path != file.path)
    fallback = &faces.Open(fallbackFile, nullptr);
  LoadedFace const& face = faces.Open(file, fallback);
  faces.byFont.emplace(std::move(key), &face);
  return face;
}

void SetFontFolders(std::vector<std::string> folders) {
  Faces& faces = AllFaces();
  std::lock_guard lock(faces.lock);
  SetFontFileFolders(std::move(folders));
  faces.byFont.clear();
  faces.byPath.clear();
}

}  // namespace standin
